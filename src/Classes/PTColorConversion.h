#pragma once
// Conversions between colours and the forms the system shows or ranks them in: HSB triples, six-digit
// hexadecimal text, the HSB distance, and the readable label colour over a background. Single-precision
// arithmetic throughout, double only where a step narrows from it.

#include "Color.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// Keys of the HSB components dictionary; each value is a QVariant holding a float from 0 to 1.
inline const QString PTColorConversionComponentHue = QStringLiteral("Hue");
inline const QString PTColorConversionComponentSaturation = QStringLiteral("Saturation");
inline const QString PTColorConversionComponentBrightness = QStringLiteral("Brightness");

namespace pallanto {
// The last two characters of "0%X" of `value`: its low two upper-case hexadecimal digits ("0A", "FF").
QString _paddedHexFromInt(int value);
} // namespace pallanto

// Six upper-case hexadecimal digits, red, green, blue, no "#": each component times 255, rounded with
// halves away from zero, low two digits (0.5 gives "80", 1 gives "FF"). Non-finite components give "00".
QString PTColorConversionHexStringFromRGB(float red, float green, float blue);
// A null QString for a nil colour.
QString PTColorConversionHexStringFromColor(const std::optional<platform::Color>& color);

// Hue (0 red, 1/3 green, 2/3 blue), saturation and brightness, each 0 to 1; a grey has hue 0. Null
// output pointers are left alone.
void PTColorConversionRGB2HSB(float red, float green, float blue, float* hue, float* saturation, float* brightness);
// The colour's red, green and blue; a nil colour leaves the outputs untouched.
void PTColorConversionColor2RGB(const std::optional<platform::Color>& color, float* red, float* green, float* blue);

// A second formulation of RGB to HSB that agrees with PTColorConversionRGB2HSB up to rounding, as a
// dictionary under the PTColorConversionComponent keys.
QVariantMap PTColorConversionHSBComponentsFromRGB(float red, float green, float blue);
// std::nullopt for a nil colour.
std::optional<QVariantMap> PTColorConversionHSBComponentsFromColor(const std::optional<platform::Color>& color);
// The "Hue" entry of the dictionary above; 0 for a nil colour.
float PTColorConversionHueFromColor(const std::optional<platform::Color>& color);

// Distance between two HSB colours (0 for equal ones, smaller is closer): 0.75 x the circular hue
// difference + 0.125 x the brightness difference + 0.125 x the saturation difference.
float PTColorConversionCompareHSBPairs(float hue1, float saturation1, float brightness1,
                                       float hue2, float saturation2, float brightness2);

// Colour for text or lines over a background: black at alpha 0.4 when r + g + b (summed in single
// precision) is at least 1.8, else opaque white.
platform::Color PTColorConversionLabelColorForBackgroundRGB(float red, float green, float blue);
// The same from a colour; a nil colour counts as a black background (opaque white).
platform::Color PTColorConversionLabelColorForBackgroundColor(const std::optional<platform::Color>& color);

// An opaque colour from hexadecimal text. Never fails: the text is trimmed, leading "#"s dropped, padded
// with zeros on the left or cut to its last six characters; each pair is read as far as it holds
// hexadecimal digits (either case), a pair that starts with something else counts as 0.
platform::Color PTColorConversionColorFromHexString(const QString& text);

// Both nil, or the same red, green and blue as floats (alpha not compared). A colour always equals
// itself, even one with NaN components.
bool PTColorConversionEqualColors(const std::optional<platform::Color>& a, const std::optional<platform::Color>& b);
