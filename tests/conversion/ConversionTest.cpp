// Hexadecimal text, both HSB formulations, the HSB distance, label colours and colour equality.
#include <gtest/gtest.h>

#include "PTColorConversion.h"

#include <cmath>
#include <limits>
#include <random>

using platform::Color;

namespace {

// NaN is unequal to itself under ==, so the tests that use it check the resulting text or go
// through PTColorConversionEqualColors instead of comparing the number.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Hue is circular: 0 and 1 are the same red.
float hueGap(float a, float b)
{
    const float d = std::fabs(a - b);
    // Takes the shorter way round the circle: for 0.95 and 0.05, d is 0.9 and the result 0.1. Both
    // hues must lie in 0..1; a d above 1 would make the result negative and slip under an upper
    // bound.
    return std::min(d, 1.0f - d);
}

} // namespace

TEST(PaddedHex, KeepsLowTwoUpperCaseDigits)
{
    // The text shows the low eight bits of the int: 256 is 0x100 and leaves 00, and -1 has its low
    // bits set and leaves FF. Larger values are cut, not clamped to FF.
    const struct { int value; const char* expected; } cases[] = {
        {0, "00"}, {5, "05"}, {10, "0A"}, {171, "AB"}, {255, "FF"},
        {256, "00"}, {0x1FE, "FE"}, {-1, "FF"}, {-128, "80"},
    };
    for (const auto& c : cases) EXPECT_EQ(pallanto::_paddedHexFromInt(c.value), QString::fromLatin1(c.expected)) << c.value;
}

TEST(HexString, FromRGB)
{
    // A component is scaled by 255 and rounded before it becomes two digits: 0.5 gives 127.5, then
    // 128, hence 80; 0.998 gives 254.49, hence FE. Out of range, 2.0 gives 510 or 0x1FE, which
    // keeps FE, and -0.5 gives -127.5, then -128, hence 80.
    const struct { float r, g, b; const char* expected; } cases[] = {
        {1, 0.5f, 0, "FF8000"},
        {0.998f, 0, 0.002f, "FE0001"},
        {0, 0, 0, "000000"},
        {1, 1, 1, "FFFFFF"},
        // Exact halves go away from zero, not to the even neighbour: 2.5 -> 3, 126.5 -> 127.
        {0x1.414142p-7f, 0x1.fbfbfcp-2f, 0, "037F00"},
        // Out-of-range components keep the low two digits of their rounded value.
        {2.0f, -1.0f / 255.0f, -0.5f, "FEFF80"},
        // Nothing sensible to round: quietly "00".
        {kNaN, kInf, -kInf, "000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PTColorConversionHexStringFromRGB(c.r, c.g, c.b), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(HexString, FromColorAndNil)
{
    EXPECT_EQ(PTColorConversionHexStringFromColor(Color(1, 0.5f, 0, 0.3f)), QStringLiteral("FF8000"));
    // Asks for a null string, not just an empty one, so callers can tell "no colour" from a text.
    EXPECT_TRUE(PTColorConversionHexStringFromColor(std::nullopt).isNull());
}

TEST(HexString, ToColor)
{
    // After trimming, the text is brought to six characters and read as three pairs. "F80" becomes
    // "000F80", so 00, 0F and 80 give 0, 15 and 128; it is not the CSS short form. "#12#456" loses
    // its first "#" and splits into "12", "#4" and "56", giving 18, 0 and 86.
    const struct { const char* text; int r, g, b; } cases[] = {
        {"FF8000", 255, 128, 0},
        {"#ff8000", 255, 128, 0},
        {"  ##FF8000 \r\n", 255, 128, 0},
        {"fF80aB", 255, 128, 171},
        {"F80", 0, 15, 128},          // padded on the left
        {"12FF8000", 255, 128, 0},    // longer texts keep their last six characters
        {"#12#456", 18, 0, 86},       // only leading "#"s are dropped; "#4" starts with no digit
        {"", 0, 0, 0},
        {"#", 0, 0, 0},
        {"GG0000", 0, 0, 0},
        {"1G2345", 1, 35, 69},        // a pair is read as far as it holds hexadecimal digits
        {"FF 0FF", 255, 0, 255},      // inner blanks are not trimmed: " 0" counts as 0
        {"\u0661\u0662FFFF", 0, 255, 255}, // other scripts' digits are not hexadecimal
    };
    for (const auto& c : cases) {
        // The row with digits of another script needs UTF-8 decoding; as Latin-1 its bytes would
        // turn into other characters and the row would test something else.
        const Color color = PTColorConversionColorFromHexString(QString::fromUtf8(c.text));
        EXPECT_EQ(color, Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f)) << c.text;
    }
}

TEST(HexString, RoundTripsEveryByte)
{
    for (int v = 0; v < 256; ++v) {
        const float c = v / 255.0f;
        const QString hex = PTColorConversionHexStringFromRGB(c, 1.0f - c, c);
        // In float, 1 - c need not equal (255 - v) / 255 exactly. Rounding to a byte on the way
        // out removes the difference, so the colour read back is compared with the fraction of the
        // byte.
        EXPECT_EQ(PTColorConversionColorFromHexString(hex), Color(c, (255 - v) / 255.0f, c)) << v;
    }
}

// Hue is a fraction of a full turn, not degrees: yellow is 1/6. Where a colour has no hue, as with
// grey and black, the expected hue is 0.
struct HSBCase {
    float r, g, b;
    float hue, saturation, brightness;
};

// Test names show the colour rather than the case's bytes.
void PrintTo(const HSBCase& c, std::ostream* os)
{
    *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class HSBFormulation : public ::testing::TestWithParam<HSBCase> {};

TEST_P(HSBFormulation, BothGiveTheExpectedTriple)
{
    const HSBCase& c = GetParam();
    // The start values lie outside the range of the expected results, so an output that is not
    // written fails the checks below.
    float h = -1, s = -1, v = -1;
    PTColorConversionRGB2HSB(c.r, c.g, c.b, &h, &s, &v);
    EXPECT_NEAR(h, c.hue, 1e-6f);
    EXPECT_NEAR(s, c.saturation, 1e-6f);
    EXPECT_NEAR(v, c.brightness, 1e-6f);

    const QVariantMap dict = PTColorConversionHSBComponentsFromRGB(c.r, c.g, c.b);
    ASSERT_EQ(dict.size(), 3);
    // The stored type is checked separately because toFloat() would also convert a double or a
    // numeric string and hide a change of type.
    for (const QString& key : {PTColorConversionComponentHue, PTColorConversionComponentSaturation,
                               PTColorConversionComponentBrightness})
        EXPECT_EQ(dict.value(key).typeId(), QMetaType::Float) << key.toStdString();
    EXPECT_NEAR(dict.value(PTColorConversionComponentHue).toFloat(), c.hue, 1e-6f);
    EXPECT_NEAR(dict.value(PTColorConversionComponentSaturation).toFloat(), c.saturation, 1e-6f);
    EXPECT_NEAR(dict.value(PTColorConversionComponentBrightness).toFloat(), c.brightness, 1e-6f);
}

// The pure colours sit at sixths of the circle, orange halfway between two of them. For (1, 0,
// 0.5) red is largest, so the raw hue is (0 - 0.5) / 6 = -1/12, and adding 1 gives 11/12. Grey and
// black have no spread between components, where a plain division would be 0 / 0.
INSTANTIATE_TEST_SUITE_P(KnownColours, HSBFormulation, ::testing::Values(
    HSBCase{1, 0, 0, 0, 1, 1},
    HSBCase{1, 1, 0, 1.0f / 6, 1, 1},
    HSBCase{0, 1, 0, 1.0f / 3, 1, 1},
    HSBCase{0, 1, 1, 0.5f, 1, 1},
    HSBCase{0, 0, 1, 2.0f / 3, 1, 1},
    HSBCase{1, 0, 1, 5.0f / 6, 1, 1},
    HSBCase{1, 0.5f, 0, 1.0f / 12, 1, 1},
    HSBCase{1, 0, 0.5f, 11.0f / 12, 1, 1},   // negative raw hue wraps round
    HSBCase{0.4f, 0.2f, 0.2f, 0, 0.5f, 0.4f},
    HSBCase{0.5f, 0.5f, 0.5f, 0, 0, 0.5f},   // grey
    HSBCase{0, 0, 0, 0, 0, 0}));             // black

TEST(HSB, FormulationsAgreeOverASweep)
{
    // The fixed seed makes the engine deliver the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Color> colours;
    // Nine levels in each channel give 729 colours, with the greys and the ties between channels
    // that random values would hardly ever hit. Eighths are exact in float.
    for (int r = 0; r <= 8; ++r)
        for (int g = 0; g <= 8; ++g)
            for (int b = 0; b <= 8; ++b) colours.emplace_back(r / 8.0f, g / 8.0f, b / 8.0f);
    for (int i = 0; i < 5000; ++i) colours.emplace_back(unit(random), unit(random), unit(random));

    for (const Color& c : colours) {
        float h, s, v;
        PTColorConversionRGB2HSB(c.red, c.green, c.blue, &h, &s, &v);
        const QVariantMap dict = PTColorConversionHSBComponentsFromRGB(c.red, c.green, c.blue);
        const float h2 = dict.value(PTColorConversionComponentHue).toFloat();
        const float s2 = dict.value(PTColorConversionComponentSaturation).toFloat();
        const float v2 = dict.value(PTColorConversionComponentBrightness).toFloat();
        // Compared without a tolerance: the hue-only function and the dictionary must give the
        // same float, while the pointer version may differ slightly from both.
        EXPECT_EQ(PTColorConversionHueFromColor(c), h2);
        // Tiny hue differences of nearly grey colours get magnified; saturation bounds them.
        EXPECT_LE(hueGap(h, h2), 1e-5f / std::max(s, 1e-3f)) << c.red << ' ' << c.green << ' ' << c.blue;
        EXPECT_NEAR(s, s2, 1e-6f);
        // Brightness is the largest component itself, so there is nothing to round; saturation is
        // a quotient and gets a tolerance.
        EXPECT_EQ(v, v2);
        EXPECT_GE(h, 0.0f);
        // 1 is allowed as well as 0, because adding 1 to a tiny negative raw hue can round to
        // exactly 1.0f.
        EXPECT_LE(h, 1.0f);

        // The triple names the same colour again.
        const Color back = Color::hsb(h, s, v);
        EXPECT_NEAR(back.red, c.red, 1e-5f);
        EXPECT_NEAR(back.green, c.green, 1e-5f);
        EXPECT_NEAR(back.blue, c.blue, 1e-5f);
    }
}

TEST(HSB, NilAndNullOutputs)
{
    EXPECT_FALSE(PTColorConversionHSBComponentsFromColor(std::nullopt).has_value());
    // A missing colour gives the same 0 as red or grey, so a caller that must tell them apart has
    // to test the optional first.
    EXPECT_EQ(PTColorConversionHueFromColor(std::nullopt), 0.0f);
    EXPECT_NEAR(PTColorConversionHueFromColor(Color(0, 0, 1)), 2.0f / 3, 1e-6f);
    const auto dict = PTColorConversionHSBComponentsFromColor(Color(0, 1, 0, 0.2f));
    ASSERT_TRUE(dict.has_value());
    EXPECT_NEAR(dict->value(PTColorConversionComponentHue).toFloat(), 1.0f / 3, 1e-6f);

    // Three different start values show both an output that was touched and outputs that were
    // mixed up.
    float r = 7, g = 8, b = 9;
    PTColorConversionColor2RGB(std::nullopt, &r, &g, &b);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(g, 8);
    EXPECT_EQ(b, 9);
    PTColorConversionColor2RGB(Color(0.1f, 0.2f, 0.3f, 0.4f), &r, &g, &b);
    EXPECT_EQ(r, 0.1f);
    EXPECT_EQ(g, 0.2f);
    EXPECT_EQ(b, 0.3f);

    // Callers that want only some outputs pass null for the rest.
    float s = -1;
    PTColorConversionRGB2HSB(1, 0.5f, 0, nullptr, &s, nullptr);
    EXPECT_EQ(s, 1.0f);
    // There is nothing to compare here; the check is that the call returns without writing through
    // the null pointers.
    PTColorConversionColor2RGB(Color(1, 1, 1), nullptr, nullptr, nullptr);
}

TEST(HSBDistance, WeightsAndWrapAround)
{
    // Hue counts 0.75, brightness and saturation 0.125 each. The hue gap is at most 0.5, so with
    // components in 0..1 the distance reaches at most 0.375 + 0.125 + 0.125 = 0.625. The last row
    // adds 0.15, 0.075 and 0.05 to 0.275.
    const struct { float h1, s1, b1, h2, s2, b2, expected; } cases[] = {
        {0.3f, 0.4f, 0.5f, 0.3f, 0.4f, 0.5f, 0},
        {0.95f, 1, 1, 0.05f, 1, 1, 0.75f * 0.1f},    // across red, not the long way
        {0.05f, 1, 1, 0.95f, 1, 1, 0.75f * 0.1f},
        {0.0f, 1, 1, 0.5f, 1, 1, 0.375f},
        {0.0f, 1, 1, 1.0f, 1, 1, 0},                 // hue 1 is hue 0
        {0.2f, 0, 1, 0.2f, 0, 0, 0.125f},            // brightness
        {0.2f, 1, 1, 0.2f, 0, 1, 0.125f},            // saturation
        {0.1f, 0.2f, 0.3f, 0.3f, 0.6f, 0.9f, 0.75f * 0.2f + 0.125f * 0.6f + 0.125f * 0.4f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(PTColorConversionCompareHSBPairs(c.h1, c.s1, c.b1, c.h2, c.s2, c.b2), c.expected, 1e-6f)
            << c.h1 << " vs " << c.h2;
    }
}

TEST(LabelColor, ThresholdInSinglePrecision)
{
    const Color black40(0, 0, 0, 0.4f);
    const Color white = Color::whiteColor();
    // The first sum is the very float that 1.8f stands for, yet it must count as below the
    // threshold, so a test for "at least 1.8f" would fail this row. The second sum is the next
    // float up.
    const struct { float r, g, b; Color expected; } cases[] = {
        {0.5f, 0.5f, 0.8f, white},   // sums to 1.79999995: below 1.8
        {0.6f, 0.6f, 0.6f, black40}, // sums to 1.80000007
        {1, 1, 1, black40},
        {0, 0, 0, white},
        {1, 1, 0, black40},
        {1, 0.5f, 0, white},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PTColorConversionLabelColorForBackgroundRGB(c.r, c.g, c.b), c.expected) << c.r << c.g << c.b;
        // The background's alpha of 0.1 must not change the choice; only red, green and blue are
        // added up.
        EXPECT_EQ(PTColorConversionLabelColorForBackgroundColor(Color(c.r, c.g, c.b, 0.1f)), c.expected);
    }
    EXPECT_EQ(PTColorConversionLabelColorForBackgroundColor(std::nullopt), white);
}

TEST(EqualColors, ComparesRedGreenBlueOnly)
{
    const Color orange(1, 0.5f, 0, 1);
    const Color nanColour(kNaN, 0, 0, 1);
    // The nextafter rows differ by one float step in a single channel, so no tolerance is allowed.
    // The last two rows rule out simpler comparisons: == alone would fail NaN, and comparing bits
    // would tell -0 from 0.
    const struct { std::optional<Color> a, b; bool equal; } cases[] = {
        {std::nullopt, std::nullopt, true},
        {orange, std::nullopt, false},
        {std::nullopt, orange, false},
        {orange, orange, true},
        {orange, orange.withAlpha(0.2f), true},
        {orange, Color(1, 0.5f, std::nextafter(0.0f, 1.0f)), false},
        {orange, Color(1, std::nextafter(0.5f, 1.0f), 0), false},
        {orange, Color(std::nextafter(1.0f, 0.0f), 0.5f, 0), false},
        {Color(0, 0, 0), Color(-0.0f, 0, 0), true},
        {nanColour, nanColour, true},           // a colour is equal to itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PTColorConversionEqualColors(c.a, c.b), c.equal);
        // Swapping the arguments must not change the answer, which matters most for the rows with
        // one missing colour.
        EXPECT_EQ(PTColorConversionEqualColors(c.b, c.a), c.equal);
    }
}
