#include "PTColorConversion.h"

#include <cmath>
#include <cstring>

using platform::Color;

QString pallanto::_paddedHexFromInt(int value)
{
    // "%X" prints an int as its unsigned bit pattern, so negative values keep their low digits too.
    const QString text = QStringLiteral("0") + QString::number(static_cast<unsigned int>(value), 16).toUpper();
    return text.right(2);
}

namespace {

// The component's rounded value times 255, reduced to its low byte exactly as the integer's low two
// hexadecimal digits would be, without ever converting an out-of-range float to an integer.
int lowByteOfScaled(float component)
{
    const float scaled = component * 255.0f;
    if (!std::isfinite(scaled)) return 0;
    const float rounded = std::round(scaled); // halves away from zero; exact on floats
    int low = static_cast<int>(std::fmod(rounded, 256.0f)); // exact, in (-256, 256)
    return low < 0 ? low + 256 : low;
}

// Reads up to two hexadecimal digits from the start of `pair`, stopping at the first other character.
int hexPairValue(QStringView pair)
{
    int value = 0;
    for (const QChar c : pair) {
        const int digit = c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0'
                        : c >= QLatin1Char('a') && c <= QLatin1Char('f') ? c.unicode() - 'a' + 10
                        : c >= QLatin1Char('A') && c <= QLatin1Char('F') ? c.unicode() - 'A' + 10
                        : -1;
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QString PTColorConversionHexStringFromRGB(float red, float green, float blue)
{
    return pallanto::_paddedHexFromInt(lowByteOfScaled(red)) + pallanto::_paddedHexFromInt(lowByteOfScaled(green))
         + pallanto::_paddedHexFromInt(lowByteOfScaled(blue));
}

QString PTColorConversionHexStringFromColor(const std::optional<Color>& color)
{
    if (!color) return QString();
    return PTColorConversionHexStringFromRGB(color->red, color->green, color->blue);
}

void PTColorConversionRGB2HSB(float r, float g, float b, float* hue, float* saturation, float* brightness)
{
    float h = 0.0f;
    float s = 0.0f;
    float min = r > g ? g : r;
    if (min > b) min = b;
    float max = r < g ? g : r;
    if (max < b) max = b;
    const float v = max;
    const float delta = max - min;
    if (max != 0.0f) {
        s = delta / max;
        if (delta != 0.0f) {
            // Exact comparisons in this order: a tie between red and green goes to red.
            if (max == r) h = (g - b) / delta;
            else if (max == g) h = (b - r) / delta + 2.0f;
            else h = (r - g) / delta + 4.0f;
            h = h / 6.0f;
            if (h < 0.0f) h += 1.0f;
        }
    }
    if (hue) *hue = h;
    if (saturation) *saturation = s;
    if (brightness) *brightness = v;
}

void PTColorConversionColor2RGB(const std::optional<Color>& color, float* red, float* green, float* blue)
{
    if (!color) return;
    if (red) *red = color->red;
    if (green) *green = color->green;
    if (blue) *blue = color->blue;
}

namespace {

// The dictionary formulation's arithmetic, shared by the dictionary and the hue reader so that the hue
// alone costs no dictionary.
void componentsFromRGB(float r, float g, float b, float& hue, float& saturation, float& brightness)
{
    hue = 0.0f;
    saturation = 0.0f;
    brightness = r;
    if (g > brightness) brightness = g;
    if (b > brightness) brightness = b;
    if (brightness == 0.0f) return;
    const float rq = r / brightness;
    const float gq = g / brightness;
    const float bq = b / brightness;
    float m = rq;
    if (gq < m) m = gq;
    if (bq < m) m = bq;
    float largest = rq;
    if (gq > largest) largest = gq;
    if (bq > largest) largest = bq;
    saturation = largest - m;
    if (saturation == 0.0f) return;
    const float rp = (rq - m) / saturation;
    const float gp = (gq - m) / saturation;
    const float bp = (bq - m) / saturation;
    float x = rp;
    if (gp > x) x = gp;
    if (bp > x) x = bp;
    float h;
    if (rp == x) {
        h = static_cast<float>(60.0 * (static_cast<double>(gp) - bp));
        if (h < 0.0f) h += 360.0f;
    } else if (gp == x) {
        h = static_cast<float>(120.0 + 60.0 * (static_cast<double>(bp) - rp));
    } else {
        h = static_cast<float>(240.0 + 60.0 * (static_cast<double>(rp) - gp));
    }
    hue = h / 360.0f;
}

} // namespace

QVariantMap PTColorConversionHSBComponentsFromRGB(float r, float g, float b)
{
    float hue, saturation, brightness;
    componentsFromRGB(r, g, b, hue, saturation, brightness);
    return QVariantMap{
        {PTColorConversionComponentHue, QVariant::fromValue(hue)},
        {PTColorConversionComponentSaturation, QVariant::fromValue(saturation)},
        {PTColorConversionComponentBrightness, QVariant::fromValue(brightness)},
    };
}

std::optional<QVariantMap> PTColorConversionHSBComponentsFromColor(const std::optional<Color>& color)
{
    if (!color) return std::nullopt;
    return PTColorConversionHSBComponentsFromRGB(color->red, color->green, color->blue);
}

float PTColorConversionHueFromColor(const std::optional<Color>& color)
{
    if (!color) return 0.0f;
    float hue, saturation, brightness;
    componentsFromRGB(color->red, color->green, color->blue, hue, saturation, brightness);
    return hue;
}

float PTColorConversionCompareHSBPairs(float hue1, float saturation1, float brightness1,
                                       float hue2, float saturation2, float brightness2)
{
    const float d = hue1 - hue2;
    float hueDistance = std::fabs(d);
    const float plusOne = std::fabs(d + 1.0f);
    const float minusOne = std::fabs(d - 1.0f);
    if (plusOne < hueDistance) hueDistance = plusOne;
    if (minusOne < hueDistance) hueDistance = minusOne;
    return 0.75f * hueDistance + 0.125f * std::fabs(brightness1 - brightness2)
         + 0.125f * std::fabs(saturation1 - saturation2);
}

Color PTColorConversionLabelColorForBackgroundRGB(float red, float green, float blue)
{
    // The sum stays single precision; only the comparison is widened, so 0.5 + 0.5 + 0.8 is below 1.8
    // and 0.6 + 0.6 + 0.6 above it.
    const float sum = red + green + blue;
    if (static_cast<double>(sum) >= 1.8) return Color(0.0f, 0.0f, 0.0f, 0.4f);
    return Color::whiteColor();
}

Color PTColorConversionLabelColorForBackgroundColor(const std::optional<Color>& color)
{
    if (!color) return Color::whiteColor();
    return PTColorConversionLabelColorForBackgroundRGB(color->red, color->green, color->blue);
}

Color PTColorConversionColorFromHexString(const QString& text)
{
    QString hex = text.trimmed();
    qsizetype hashes = 0;
    while (hashes < hex.size() && hex[hashes] == QLatin1Char('#')) ++hashes;
    hex = (QStringLiteral("000000") + hex.mid(hashes)).right(6);
    const QStringView digits(hex);
    return Color(static_cast<float>(hexPairValue(digits.mid(0, 2))) / 255.0f,
                 static_cast<float>(hexPairValue(digits.mid(2, 2))) / 255.0f,
                 static_cast<float>(hexPairValue(digits.mid(4, 2))) / 255.0f, 1.0f);
}

bool PTColorConversionEqualColors(const std::optional<Color>& a, const std::optional<Color>& b)
{
    if (!a || !b) return !a && !b;
    // The same colour is equal to itself even where float comparison is not (NaN components).
    if (std::memcmp(&*a, &*b, sizeof(Color)) == 0) return true;
    return a->red == b->red && a->green == b->green && a->blue == b->blue;
}
