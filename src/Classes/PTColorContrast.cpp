/*
 * Makes colour components linear, weights them into a luminance, and turns two luminances into the
 * ratio that the level and text functions take.
 */
#include "PTColorContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linearComponent(float value)
{
    const double c = std::isfinite(value) ? std::clamp(double(value), 0.0, 1.0) : 0.0;
    // Undoes the sRGB curve, with a straight piece near black: 0.5 becomes about 0.214.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double PTColorContrastRelativeLuminance(const platform::Color& color)
{
    return 0.2126 * linearComponent(color.red) + 0.7152 * linearComponent(color.green)
           + 0.0722 * linearComponent(color.blue);
}

double PTColorContrastRatio(const platform::Color& first, const platform::Color& second)
{
    const double a = PTColorContrastRelativeLuminance(first);
    const double b = PTColorContrastRelativeLuminance(second);
    // The 0.05 keeps the divisor above zero for black; white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QStringList PTColorContrastLevelsForRatio(double ratio)
{
    QStringList levels;
    if (ratio >= 3.0) levels << QStringLiteral("AA large");
    if (ratio >= 4.5) levels << QStringLiteral("AA");
    if (ratio >= 7.0) levels << QStringLiteral("AAA");
    return levels;
}

QString PTColorContrastRatioText(double ratio, int decimals)
{
    // With one decimal, 4.48 scales to 44.8, is floored to 44 and shows as "4.4:1".
    const double scale = std::pow(10.0, decimals);
    // The small allowance keeps 21 from showing as 20.9 through the last bit of a double.
    const double cut = std::floor(ratio * scale + 1e-9) / scale;
    return QString::number(cut, 'f', decimals) + QStringLiteral(":1");
}
