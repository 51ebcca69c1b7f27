/*
 * Converts float colours to and from QColor, builds them from hue, saturation and brightness, and
 * prints them as text. hsb clamps saturation and brightness but passes alpha through, so a
 * component can lie outside 0 to 1 until toQColor clamps it. description prints the stored
 * components unclamped.
 */
#include "Color.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

namespace {
float clamp01(float v)
{
    if (!(v >= 0.0f)) return 0.0f; // also catches NaN
    return v > 1.0f ? 1.0f : v;
}
} // namespace

Color Color::hsb(float hue, float saturation, float brightness, float alpha)
{
    float h = std::isfinite(hue) ? hue - std::floor(hue) : 0.0f;
    const float s = clamp01(saturation);
    const float v = clamp01(brightness);
    if (s == 0.0f) return Color(v, v, v, alpha);
    h *= 6.0f;
    // A hue of -1e-9 becomes -1e-9 + 1, which rounds to 1.0f, so h can reach 6 and has to wrap to
    // sector 0.
    if (h >= 6.0f) h = 0.0f;
    const int sector = static_cast<int>(h);
    // Hue 0.25 at full saturation and brightness gives h = 1.5, sector 1 and f = 0.5, so q = 0.5,
    // p = 0 and the result is (0.5, 1, 0).
    const float f = h - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0: return Color(v, t, p, alpha);
    case 1: return Color(q, v, p, alpha);
    case 2: return Color(p, v, t, alpha);
    case 3: return Color(p, q, v, alpha);
    case 4: return Color(t, p, v, alpha);
    default: return Color(v, p, q, alpha);
    }
}

QColor Color::toQColor() const
{
    return QColor::fromRgbF(clamp01(red), clamp01(green), clamp01(blue), clamp01(alpha));
}

Color Color::fromQColor(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return Color(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

QString Color::description() const
{
    return QStringLiteral("UIDeviceRGBColorSpace ") + shortestFloatText(red) + QLatin1Char(' ')
         + shortestFloatText(green) + QLatin1Char(' ') + shortestFloatText(blue) + QLatin1Char(' ')
         + shortestFloatText(alpha);
}

QString shortestFloatText(float value)
{
    if (std::isnan(value)) return QStringLiteral("nan"); // one spelling, whatever the sign bit says
    char buffer[32]; // the longest shortest form of a float ("-1.17549435e-38") is 15 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace platform
