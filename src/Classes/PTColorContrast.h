#pragma once
// Contrast between two colours as the Web Content Accessibility Guidelines (2.x) measure it: relative
// luminance of the sRGB components, and the ratio (L1 + 0.05) / (L2 + 0.05) of the lighter to the
// darker, from 1:1 to 21:1.

#include "Color.h"

#include <QString>
#include <QStringList>

// 0 for black to 1 for white; components are clamped to 0 to 1, non-finite ones count as 0.
double PTColorContrastRelativeLuminance(const platform::Color& color);
// From 1 to 21; the same whichever colour is given first.
double PTColorContrastRatio(const platform::Color& first, const platform::Color& second);

// The levels a ratio passes, strictest last: "AA large" (3:1), "AA" (4.5:1), "AAA" (7:1).
QStringList PTColorContrastLevelsForRatio(double ratio);

// The ratio as shown, "4.4:1": cut (never rounded up) to `decimals` places, so a ratio shown as
// reaching a level does reach it (4.48 is not shown as 4.5).
QString PTColorContrastRatioText(double ratio, int decimals = 1);
