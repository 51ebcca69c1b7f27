// The colour description text: writing it, reading it back, and the shortest float text under it.
#include <gtest/gtest.h>

#include "Color.h"
#include "UIColor-ArchivingExtensions.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

using platform::Color;

namespace {

// Stricter than ==, which takes -0 and 0 for equal; a lost sign of zero has to show in the round
// trips.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// A spread of finite floats: the usual components, their neighbours, and random bit patterns that
// reach subnormals, huge values and negatives.
std::vector<float> floatSweep()
{
    std::vector<float> values = {0.0f, -0.0f, 1.0f, 0.5f, 0.1f, 0.2f, 1.0f / 3, 2.0f / 3, 0.998f, 0.002f,
                                 std::nextafter(1.0f, 0.0f), std::nextafter(0.0f, 1.0f),
                                 std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                                 123456792.0f, 1e-10f, -2.5f};
    // These are the components that colours made from bytes have.
    for (int v = 0; v < 256; ++v) values.push_back(v / 255.0f);
    std::mt19937 random(2026);
    while (values.size() < 20000) {
        // The engine's result type may be wider than 32 bits, and bit_cast needs both sides to
        // have the same size, hence the cast first.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Infinities and NaNs are dropped and drawn again, as the loop counts accepted values; the
        // sweep ends with exactly 20000.
        if (std::isfinite(f)) values.push_back(f);
    }
    return values;
}

} // namespace

TEST(ShortestFloatText, Examples)
{
    // The text needs only enough digits to find the same float again: the smallest subnormal is
    // about 1.4e-45, but "1e-45" already reads back to it, while a third needs eight digits. Zero
    // keeps its sign and NaN drops it.
    const struct { float value; const char* text; } cases[] = {
        {1.0f, "1"}, {0.0f, "0"}, {-0.0f, "-0"}, {0.5f, "0.5"}, {0.1f, "0.1"}, {0.2f, "0.2"},
        {1.0f / 3, "0.33333334"}, {1e-10f, "1e-10"}, {-2.5f, "-2.5"}, {1e20f, "1e+20"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"}, {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"}, {-std::numeric_limits<float>::quiet_NaN(), "nan"},
        {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::shortestFloatText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(ShortestFloatText, ReadsBackAndNoShorterTextDoes)
{
    for (const float f : floatSweep()) {
        const QByteArray text = platform::shortestFloatText(f).toLatin1();
        // Reading back comes first and stops the test on failure, since the length of a text that
        // names another float means nothing.
        ASSERT_TRUE(sameBits(std::strtof(text.constData(), nullptr), f)) << text.constData();
        // Nine significant digits are enough to identify any float, so only one to eight can be
        // shorter. Counting upwards finds the first precision that reads back, and the search ends
        // there.
        for (int digits = 1; digits < 9; ++digits) {
            char shorter[64];
            std::snprintf(shorter, sizeof shorter, "%.*g", digits, static_cast<double>(f));
            if (sameBits(std::strtof(shorter, nullptr), f)) {
                // Whole texts are compared, sign, point and exponent included, so the choice
                // between plain and exponent notation counts too. Equal length is fine.
                EXPECT_LE(text.size(), static_cast<qsizetype>(std::strlen(shorter))) << text.constData() << " vs " << shorter;
                break;
            }
        }
    }
}

TEST(Description, WriterForm)
{
    // The order is red, green, blue, alpha, and whole numbers carry no decimal point.
    EXPECT_EQ(Color::orangeColor().description(), QStringLiteral("UIDeviceRGBColorSpace 1 0.5 0 1"));
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 1).description(), QStringLiteral("UIDeviceRGBColorSpace 0.2 0.4 0.6 1"));
    EXPECT_EQ(Color::clearColor().description(), QStringLiteral("UIDeviceRGBColorSpace 0 0 0 0"));
}

TEST(Description, RoundTripKeepsEveryFloat)
{
    const std::vector<float> values = floatSweep();
    // The step is three but four values are used, so the alpha of one colour is the red of the
    // next. The bound on i + 3 keeps the last index inside the vector.
    for (size_t i = 0; i + 3 < values.size(); i += 3) {
        const Color colour(values[i], values[i + 1], values[i + 2], values[i + 3]);
        const QString text = colour.description();
        const std::optional<Color> back = colorWithDescription(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        // The bits are compared because Color's components may be -0 here, and a text that lost
        // the sign would still pass with ==.
        EXPECT_TRUE(sameBits(back->red, colour.red) && sameBits(back->green, colour.green)
                    && sameBits(back->blue, colour.blue) && sameBits(back->alpha, colour.alpha))
            << text.toStdString();
    }
}

TEST(ColorWithDescription, Accepts)
{
    // Some text must stand before "RGB", "ColorSpace" after it may be absent, and four numbers
    // follow, separated by white space of any kind. Whatever comes after the fourth number is
    // ignored.
    const struct { const char* text; Color expected; } cases[] = {
        {"UIDeviceRGBColorSpace 0.2 0.4 0.6 1", Color(0.2f, 0.4f, 0.6f, 1)},
        {"kCGColorSpaceDeviceRGB 0.2 0.4 0.6 1", Color(0.2f, 0.4f, 0.6f, 1)},   // any word ending in RGB
        {"UIDeviceRGB 0.2 0.4 0.6 1", Color(0.2f, 0.4f, 0.6f, 1)},
        {"x rgb 0.2 0.4 0.6 1", Color(0.2f, 0.4f, 0.6f, 1)},                    // case-insensitive
        {"  uidevicergbcolorspace\n0.2\t0.4\r\n0.6 1", Color(0.2f, 0.4f, 0.6f, 1)},
        {"UIDeviceRGBColorSpace 1 0 0 1 trailing words", Color(1, 0, 0, 1)},
        {"UIDeviceRGBColorSpace +1 .5 5. 1e-1", Color(1, 0.5f, 5, 0.1f)},
        {"UIDeviceRGBColorSpace 2 -1 0.5 0.25", Color(2, -1, 0.5f, 0.25f)},    // no clamping
        {"UIDeviceRGBColorSpace 1e-50 0 0 1", Color(0, 0, 0, 1)},              // underflow reads as zero
    };
    for (const auto& c : cases) {
        const std::optional<Color> colour = colorWithDescription(QString::fromLatin1(c.text));
        // Stops here if there is no colour, as the next line dereferences the optional.
        ASSERT_TRUE(colour.has_value()) << c.text;
        EXPECT_EQ(*colour, c.expected) << c.text;
    }
}

TEST(ColorWithDescription, Rejects)
{
    // A comma does not separate numbers, and hexadecimal is not read: taking the 0 of "0x1" alone
    // would leave "x1" where the second number should start. Overflow is refused, whereas
    // underflow, in the test above, is accepted as zero.
    const char* const cases[] = {
        "",
        "   ",
        "UIDeviceRGBColorSpace 0.2 0.4 0.6",      // three numbers
        "RGB 0.2 0.4 0.6 1",                      // nothing before RGB
        "  RGB 0.2 0.4 0.6 1",
        "UIDeviceWhiteColorSpace 0.5 1",
        "UIDeviceRGBColorSpace 1, 0, 0, 1",
        "UIDeviceRGBColorSpace one 0 0 1",
        "UIDeviceRGBColorSpace 1e39 0 0 1",       // beyond single precision
        "UIDeviceRGBColorSpace 0 -1e39 0 1",
        "UIDeviceRGBColorSpace nan 0 0 1",
        "UIDeviceRGBColorSpace inf 0 0 1",
        "UIDeviceRGBColorSpace 0x1 0 0 1",
        "UIDeviceRGBColor 1 0 0 1",               // "RGB" found, then "Color" is no number
    };
    for (const char* text : cases) EXPECT_FALSE(colorWithDescription(QString::fromLatin1(text)).has_value()) << text;
    // A null QString is tried apart from the empty text in the table, as Qt tells the two apart.
    EXPECT_FALSE(colorWithDescription(QString()).has_value());
}

TEST(ColorWithDescription, PropertyListValues)
{
    EXPECT_EQ(colorWithDescription(QVariant(QStringLiteral("UIDeviceRGBColorSpace 1 0.5 0 1"))), Color::orangeColor());
    EXPECT_EQ(colorWithDescription("UIDeviceRGBColorSpace 0 0 1 1"), Color::blueColor());
    // The byte array holds a valid description and QVariant could convert it to a string, so the
    // check must be on the stored type and not on whether a conversion works.
    const QVariant notStrings[] = {QVariant(), QVariant(42), QVariant(1.5), QVariant(QVariantMap()),
                                   QVariant(QByteArray("UIDeviceRGBColorSpace 1 0 0 1"))};
    for (const QVariant& value : notStrings) EXPECT_FALSE(colorWithDescription(value).has_value()) << value.typeName();
}
