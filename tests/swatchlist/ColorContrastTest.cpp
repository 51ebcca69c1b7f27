/*
 * Tests contrast in three steps: the ratio of two colours, the text shown for it and the levels it
 * earns. Cases sit in tables whose loops trace each row, so a failure names the pair or text at
 * fault.
 */
#include "PTColorContrast.h"
#include "PTColorConversion.h"

#include <gtest/gtest.h>

namespace {

platform::Color hex(const char* text) { return PTColorConversionColorFromHexString(QString::fromLatin1(text)); }

// Published WCAG 2.x ratios (as contrast checkers print them, two decimals).
TEST(ColorContrast, RatiosMatchPublishedValues)
{
    const struct {
        const char* foreground;
        const char* background;
        double ratio;
    } cases[] = {
        {"FFFFFF", "000000", 21.00},
        {"777777", "FFFFFF", 4.48},
        {"767676", "FFFFFF", 4.54},
        {"0000FF", "FFFFFF", 8.59},
        {"FF0000", "FFFFFF", 4.00},
        {"595959", "FFFFFF", 7.00},
        {"FFFFFF", "FFFFFF", 1.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.foreground) + " on " + c.background);
        // The expected values carry two decimals, so half a unit there plus a little slack is
        // allowed: a true 4.478 passes against 4.48.
        EXPECT_NEAR(PTColorContrastRatio(hex(c.foreground), hex(c.background)), c.ratio, 0.006);
        EXPECT_DOUBLE_EQ(PTColorContrastRatio(hex(c.foreground), hex(c.background)),
                         PTColorContrastRatio(hex(c.background), hex(c.foreground)));
    }
}

TEST(ColorContrast, ShownRatiosNeverRoundUpToALevel)
{
    // The telling row is 4.4799: rounded to one decimal it would read 4.5:1 and seem to earn AA,
    // so the text is cut to 4.4:1 instead.
    const struct {
        double ratio;
        int decimals;
        const char* text;
        const char* levels;
    } cases[] = {
        {21.0, 1, "21.0:1", "AA large|AA|AAA"},
        {4.4799, 1, "4.4:1", "AA large"},
        {4.4799, 2, "4.47:1", "AA large"},
        {4.5, 1, "4.5:1", "AA large|AA"},
        {2.999, 2, "2.99:1", ""},
        {7.0, 2, "7.00:1", "AA large|AA|AAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PTColorContrastRatioText(c.ratio, c.decimals).toStdString(), c.text);
        EXPECT_EQ(PTColorContrastLevelsForRatio(c.ratio).join('|').toStdString(), c.levels);
    }
}

TEST(ColorContrast, NonFiniteComponentsCountAsBlack)
{
    // White on black gives 1.05 / 0.05 = 21, so the result shows that the NaN, the infinity and
    // the negative component all count as 0.
    const platform::Color bad(std::nanf(""), INFINITY, -1.0f, 1.0f);
    EXPECT_DOUBLE_EQ(PTColorContrastRatio(bad, platform::Color::whiteColor()), 21.0);
}

} // namespace
