// The wheel model: wheel colours, resolving, schemes, the key and its lock, names and callbacks.
#include <gtest/gtest.h>

#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "PTWheel.h"
#include "PTWheelColor.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>

using platform::Color;

namespace {

// Counts callbacks by kind and ignores the wheel passed in. The counters never go back, so tests
// either compare running totals or attach a new delegate once their setup is done.
struct CountingDelegate : PTWheelDelegate {
    int angle = 0, offset = 0, mode = 0, scheme = 0, selected = 0, spin = 0, saturation = 0;
    void colorWheelDidChangeWheelAngle(PTWheel&) override { ++angle; }
    void colorWheelDidChangeOffsetAngle(PTWheel&) override { ++offset; }
    void colorWheelDidChangeMode(PTWheel&) override { ++mode; }
    void colorWheelDidChangeColorScheme(PTWheel&) override { ++scheme; }
    void colorWheelDidChangeSelectedColor(PTWheel&) override { ++selected; }
    void colorWheelDidChangeSpinMode(PTWheel&) override { ++spin; }
    void colorWheelDidChangeSaturation(PTWheel&) override { ++saturation; }
};

// Returns the first match in list order and null when no colour has the name, so callers that are
// not sure of the name check the result before using it.
PTWheelColorRef colorNamed(PTWheel& wheel, const QString& name)
{
    for (const auto& c : wheel.colors())
        if (c->name() == name) return c;
    return nullptr;
}

// The range rule written out as a loop: the reference for values small enough for it to end.
float loopWrap(float v, float lo, float hi)
{
    // Both ends belong to the range: 360 stays 360 and 720 stops at 360, not at 0. The span must
    // be positive and the value finite, because infinity minus a span is still infinity and the
    // loop would not end.
    const float span = hi - lo;
    while (v > hi) v -= span;
    while (v < lo) v += span;
    return v;
}

} // namespace

// --- Types and naming -----------------------------------------------------------------------------

TEST(WheelColorTypes, NamesOfTypesAndSchemes)
{
    struct Case { int type; const char* name; };
    // Types 128 and 129 share the name of type 7, while their neighbours 8 and 130 have none. A
    // null name in the table stands for a null string as the expected result.
    const Case cases[] = {{0, "Key"}, {1, "Monochromatic"}, {2, "Analogous"}, {3, "Complementary"},
                          {4, "Split Complementary"}, {5, "Triadic"}, {6, "Tetradic"}, {7, "Square"},
                          {128, "Square"}, {129, "Square"}, {8, nullptr}, {-1, nullptr}, {130, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        if (c.name) EXPECT_EQ(PTWheelColor::nameOfType(c.type), QString::fromUtf8(c.name));
        else EXPECT_TRUE(PTWheelColor::nameOfType(c.type).isNull());
    }

    struct SchemeCase { int scheme; int type; };
    // Each scheme is a single bit and its type is the position of that bit counted from one: 16 is
    // the fifth bit and gives type 5. Zero, two bits at once (3) and a bit past the last scheme
    // (128) give no colour, marked here by type -1.
    const SchemeCase schemes[] = {{1, 1}, {2, 2}, {4, 3}, {8, 4}, {16, 5}, {32, 6}, {64, 7}, {0, -1}, {3, -1}, {128, -1}};
    for (const SchemeCase& s : schemes) {
        SCOPED_TRACE(s.scheme);
        const auto c = PTWheelColor::colorWithScheme(s.scheme);
        if (s.type < 0) {
            EXPECT_EQ(c, nullptr);
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the colour.
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->type(), s.type);
        }
    }
}

TEST(WheelColorTypes, NewColourIsNamedAfterItsTypeAndTypeChangeResetsAngle)
{
    PTWheelColor c(PTWheelColorTypeComplementary);
    EXPECT_EQ(c.name(), QStringLiteral("Unnamed Complementary color"));
    EXPECT_EQ(c.saturation(), 0.0f);
    EXPECT_EQ(c.brightness(), 0.0f);
    EXPECT_EQ(c.offsetPosition(), 0);
    EXPECT_FALSE(c.usesAbsoluteSaturation() || c.usesAbsoluteBrightness());

    c.setWheelAngle(45);
    // The angle of 45 is set first so that a reset would show. Setting the type it already has
    // must leave the angle alone; only a real change of type takes it back to 0.
    c.setType(PTWheelColorTypeComplementary);
    EXPECT_EQ(c.wheelAngle(), 45.0f) << "the same type again changes nothing";
    c.setType(PTWheelColorTypeAbsoluteAngle);
    EXPECT_EQ(c.wheelAngle(), 0.0f);
    EXPECT_TRUE(c.wheelAngleIsAbsolute());
    EXPECT_FALSE(c.wheelAngleIsRelative());
}

TEST(WheelColorTypes, DescriptionKeepsPlaceholdersInTheName)
{
    PTWheelColor c(PTWheelColorTypeAnalogous);
    // The name holds a Qt and a Cocoa placeholder. Were the description built with chained arg()
    // calls, the "%1" brought in by the name could be filled by a later value, so the name has to
    // come out unchanged.
    c.setName(QStringLiteral("50%1 off %@"));
    c.setSaturation(12.5f);
    const QString text = c.description();
    EXPECT_TRUE(text.contains(QStringLiteral("name = 50%1 off %@,"))) << text.toStdString();
    // 12.5 is exact in binary, so the six decimals are not subject to rounding.
    EXPECT_TRUE(text.contains(QStringLiteral("saturation = 12.500000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("uses absolute sat = NO"))) << text.toStdString();
}

// --- Range wrapping -------------------------------------------------------------------------------

TEST(WheelWrap, MatchesTheLoopForFiniteValues)
{
    struct Range { float lo, hi; };
    // The last range does not start at zero: its span is 80, so a formula that takes the remainder
    // without first shifting by the lower end would fail there.
    const Range ranges[] = {{0, 360}, {0, 100}, {20, 100}};
    for (const Range& r : ranges) {
        // The step of 0.37 is not exact in float, so the values drift over many different
        // fractions, both signs and several turns of each range.
        for (float v = -2000.0f; v <= 2000.0f; v += 0.37f) {
            // Exact equality, not nearness: the wrapped value must be the very float the loop
            // reaches. ASSERT stops at the first mismatch, since one range alone has more than ten
            // thousand values.
            ASSERT_EQ(PTWheelWrapValue(v, r.lo, r.hi), loopWrap(v, r.lo, r.hi)) << v << " in " << r.lo << ".." << r.hi;
        }
        // Large values, where the loop takes many steps and each step is still exact (below 2^26).
        for (float v : {123456.789f, -98765.4321f, 1.0e7f + 0.5f, -3.3e7f, 6.0e7f, 36000.0f, -36000.0f})
            EXPECT_EQ(PTWheelWrapValue(v, r.lo, r.hi), loopWrap(v, r.lo, r.hi)) << v << " in " << r.lo << ".." << r.hi;
    }
}

TEST(WheelWrap, EdgesHugeAndNonFiniteValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float v, lo, hi, expected; };
    // Values on an end stay there: 180 in 20..100 gives 180 - 80 = 100, and -60 gives 20. NaN and
    // both infinities fall to the lower end. For 1e30 the expected value comes from fmod in
    // double, as the loop would never get there; the negative one has a negative remainder and
    // needs 360 added.
    const Case cases[] = {
        {370, 0, 360, 10}, {-30, 0, 360, 330}, {360, 0, 360, 360}, {720, 0, 360, 360}, {-360, 0, 360, 0},
        {0, 0, 360, 0}, {110, 20, 100, 30}, {5, 20, 100, 85}, {180, 20, 100, 100}, {-60, 20, 100, 20},
        {-10, 0, 100, 90}, {1e30f, 0, 360, float(std::fmod(double(1e30f), 360.0))},
        {-1e30f, 0, 360, float(360.0 + std::fmod(double(-1e30f), 360.0))},
        {nan, 0, 360, 0}, {inf, 0, 360, 0}, {-inf, 20, 100, 20}, {nan, 20, 100, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " in " << c.lo << ".." << c.hi);
        const float w = PTWheelWrapValue(c.v, c.lo, c.hi);
        EXPECT_EQ(w, c.expected);
        // EXPECT_EQ takes -0 and 0 as equal, so the sign is checked separately. The case of -360
        // is where it matters: fmod(-360, 360) is -0.
        EXPECT_FALSE(std::signbit(w)) << "never -0";
    }
}

// --- Resolving ------------------------------------------------------------------------------------

TEST(WheelResolve, SaturationAndBrightnessWrap)
{
    // One key value and one colour value are used for both saturation and brightness, so each row
    // shows how the two differ: a relative saturation wraps within 0 to 100, a relative brightness
    // within 20 to 100.
    struct Case { float keyValue, relative; bool absolute; float expectedSaturation, expectedBrightness; };
    const Case cases[] = {
        {20, -30, false, 90, 70},  // saturation wraps by 100; brightness -10 wraps up by 80
        {10, -5, false, 5, 85},    // brightness 5 wraps up to 85
        {100, 10, false, 10, 30},  // 110 wraps down to 10 and, for brightness, to 30
        {50, 30, false, 80, 80},
        {50, -30, true, 70, 70},   // absolute colours wrap their own value into 0 to 100
        {50, 130, true, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keyValue << " " << c.relative << " " << c.absolute);
        PTWheel wheel;
        wheel.keyColor()->setSaturation(c.keyValue);
        wheel.keyColor()->setBrightness(c.keyValue);
        // The first colour of a new wheel is a derived one, not the key, so its values are added
        // to the key's unless it is marked absolute. With 50 on the key and an absolute 130 the
        // result is 30, and the key plays no part.
        auto color = wheel.colors().front();
        color->setSaturation(c.relative);
        color->setBrightness(c.relative);
        color->setUsesAbsoluteSaturation(c.absolute);
        color->setUsesAbsoluteBrightness(c.absolute);
        EXPECT_EQ(wheel.absoluteSaturationOfColor(color), c.expectedSaturation);
        EXPECT_EQ(wheel.absoluteBrightnessOfColor(color), c.expectedBrightness);
    }
}

TEST(WheelResolve, AnglesOfRelativeAndAbsoluteColours)
{
    PTWheel wheel; // Analogous, offset 30
    wheel.setWheelAngle(10);
    const auto c1 = colorNamed(wheel, "Color 1"); // position -2
    const auto c4 = colorNamed(wheel, "Color 4"); // position 2
    ASSERT_TRUE(c1 && c4);
    // Position -2 times the offset of 30 gives -60. The wheel subtracts this from its own angle,
    // so the colour stands at 10 + 60 = 70, and a positive position lies at a smaller angle.
    EXPECT_EQ(c1->relativeWheelAngle(), -60.0f);
    EXPECT_EQ(wheel.absoluteAngleOfColor(c1), 70.0f);
    EXPECT_EQ(wheel.absoluteAngleOfColor(c4), 310.0f) << "10 - 60 brought into range";

    // Type 129 sits at its own angle whatever the wheel angle, and takes its hue there.
    auto absolute = PTWheelColor::colorWithType(PTWheelColorTypeAbsoluteAngle);
    absolute->setWheelAngle(-120); // 240 on the disc: blue
    absolute->setSaturation(100);
    absolute->setBrightness(100);
    absolute->setUsesAbsoluteSaturation(true);
    absolute->setUsesAbsoluteBrightness(true);
    // The colour is put into the list by hand instead of through addColor, so its wheel has to be
    // set here too; without one it has no preview.
    absolute->setWheel(&wheel);
    wheel.colors().push_back(absolute);
    // The relative angle of an absolute colour is its own angle as stored, -120. Bringing it into
    // range, to 240, is left to absoluteAngleOfColor.
    EXPECT_EQ(absolute->relativeWheelAngle(), -120.0f);
    // Two wheel angles with the same expected result show that the wheel's angle does not enter.
    for (float angle : {0.0f, 95.0f}) {
        wheel.setWheelAngle(angle);
        EXPECT_EQ(wheel.absoluteAngleOfColor(absolute), 240.0f);
        const auto p = absolute->previewColor();
        ASSERT_TRUE(p);
        EXPECT_EQ(PTColorConversionHexStringFromColor(p), QStringLiteral("0000FF"));
    }
}

TEST(WheelResolve, NegativeOffsetAngleGivesEveryRelativeColourTheWheelAngle)
{
    PTWheel wheel;
    // With a negative offset angle the positions no longer count: position -2 would otherwise give
    // 60, but the relative angle is 0 and the colour stands where the key does.
    wheel.setOffsetAngle(-30);
    wheel.setWheelAngle(77);
    for (const auto& c : wheel.colors()) {
        EXPECT_EQ(c->relativeWheelAngle(), 0.0f);
        EXPECT_EQ(wheel.absoluteAngleOfColor(c), 77.0f);
    }
    // A colour without a wheel has no offset angle to multiply its position by, so position 3
    // still gives 0, and there is nothing to resolve a preview against.
    PTWheelColor loose(PTWheelColorTypeAnalogous);
    loose.setOffsetPosition(3);
    EXPECT_EQ(loose.relativeWheelAngle(), 0.0f) << "no wheel";
    EXPECT_FALSE(loose.previewColor());
}

TEST(WheelResolve, HueAngleMappingRoundTrips)
{
    struct Case { float angle; int mode; float hueDegrees; };
    // Mode 0 stretches the hues piece by piece: the first 120 degrees of the wheel cover 60 of
    // hue, the next 60 cover 60, the 60 after that cover 120, and from 240 on angle and hue agree.
    // So 210 gives 120 + 30 * 2 = 180. Mode 1 maps one to one. Angles out of range are wrapped
    // first: 480 is 120 and gives 60.
    const Case cases[] = {{0, 0, 0}, {60, 0, 30}, {120, 0, 60}, {150, 0, 90}, {180, 0, 120}, {210, 0, 180},
                          {240, 0, 240}, {300, 0, 300}, {120, 1, 120}, {-60, 0, 300}, {480, 0, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " mode " << c.mode);
        // The function returns the hue as a fraction of a turn, hence the factor of 360.
        EXPECT_NEAR(pallanto::_hueForAngleAndMode(c.angle, c.mode) * 360.0f, c.hueDegrees, 1e-3);
    }
    // Goes from hue to angle and back in both modes, which ties the two functions together:
    // changing the stretch in one without the other fails here. The loop stops short of 1, which
    // is the same hue as 0.
    for (int mode : {0, 1})
        for (float hue = 0.0f; hue < 1.0f; hue += 0.01f)
            EXPECT_NEAR(pallanto::_hueForAngleAndMode(pallanto::_angleForHueAndMode(hue, mode), mode), hue, 1e-5) << hue << " mode " << mode;
}

// --- Schemes --------------------------------------------------------------------------------------

TEST(WheelSchemes, NewWheelIsAnalogousWithFiveNamedColours)
{
    PTWheel wheel;
    EXPECT_EQ(wheel.colorScheme(), PTWheelColorSchemeAnalogous);
    EXPECT_EQ(wheel.mode(), PTWheelModeRYB);
    EXPECT_EQ(wheel.offsetAngle(), 30.0f);
    EXPECT_EQ(wheel.wheelAngle(), 0.0f);
    EXPECT_EQ(wheel.spinMode(), 0);
    EXPECT_EQ(wheel.selectedColor(), nullptr);
    EXPECT_TRUE(wheel.name().isNull());
    ASSERT_EQ(wheel.numberOfColors(), 5);
    // The key stands in the middle of the list, at index 2, not at its front. Other tests rely on
    // that index when they skip the key or pick it.
    const QStringList names = {"Color 1", "Color 2", "Key Color", "Color 3", "Color 4"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(wheel.colors()[i]->name(), names[i]);
    // Compares the pointers: the entry in the list and the key must be the same object, not two
    // equal colours, or changes to one would not show in the other.
    EXPECT_EQ(wheel.colors()[2], wheel.keyColor());
    // At angle 0 with full saturation and brightness the key is pure red; the later angle checks
    // start from this state.
    EXPECT_EQ(wheel.previewColorForWheelColor(wheel.keyColor()), Color(1, 0, 0));
    EXPECT_EQ(wheel.primaryColor(), Color(1, 0, 0));
}

TEST(WheelSchemes, DefaultColoursOfEachScheme)
{
    // The arrays of four hold the derived colours in list order with the key left out. Saturation
    // and brightness are differences from the key, which is why they are zero or negative.
    struct Case { int scheme; int type; float offsetAngle; int positions[4]; float sat[4]; float bri[4]; };
    const Case cases[] = {
        {1, 1, 0, {0, 0, 0, 0}, {-30, 0, -30, 0}, {0, -50, -50, -20}},
        {2, 2, 30, {-2, -1, 1, 2}, {-5, -5, -5, -5}, {0, -10, 0, -10}},
        {4, 3, 180, {0, 0, 1, 1}, {-10, 0, 0, 0}, {0, -30, -30, 0}},
        {8, 4, 150, {-1, 0, 1, 1}, {-10, -10, -10, -5}, {0, -30, -20, -30}},
        {16, 5, 120, {-1, 0, 1, 1}, {-10, -10, -10, -5}, {0, -30, -20, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        PTWheel wheel;
        // A new wheel is Analogous already, and setting the scheme it has does nothing. Going
        // through None first makes each row, the Analogous one included, a real change that builds
        // the colours anew.
        wheel.setColorScheme(PTWheelColorSchemeNone);
        wheel.setColorScheme(c.scheme);
        EXPECT_EQ(wheel.offsetAngle(), c.offsetAngle);
        ASSERT_EQ(wheel.numberOfColors(), 5);
        // List indexes of the derived colours; index 2 is the key and is checked on its own below.
        const int derived[4] = {0, 1, 3, 4};
        for (int i = 0; i < 4; ++i) {
            const auto& color = wheel.colors()[derived[i]];
            EXPECT_EQ(color->type(), c.type);
            EXPECT_EQ(color->offsetPosition(), c.positions[i]);
            EXPECT_EQ(color->saturation(), c.sat[i]);
            EXPECT_EQ(color->brightness(), c.bri[i]);
            EXPECT_EQ(color->wheel(), &wheel);
        }
        EXPECT_EQ(wheel.colors()[2], wheel.keyColor());
    }

    PTWheel none;
    none.setColorScheme(PTWheelColorSchemeNone);
    ASSERT_EQ(none.numberOfColors(), 1);
    EXPECT_EQ(none.colors().front(), none.keyColor());
    // The key alone still counts as one colour at position 0.
    EXPECT_EQ(none.offsetPositions(), QList<int>{0});
}

TEST(WheelSchemes, SchemeChangeRenamesAndKeepsTheKeysLook)
{
    struct Case { const char* name; int from; int to; const char* expected; };
    // A null expectation means the name is cleared. A name that is exactly the old scheme's name
    // becomes the new one's; a name that starts with it and goes on is dropped; elsewhere in the
    // name each occurrence is replaced whatever its case, as in "my triadic"; and a name without
    // it stays.
    const Case cases[] = {
        {"Analogous (6-1-09 10:30 AM)", 2, 16, nullptr},
        {"Analogous", 2, 16, "Triadic"},
        {"Sunset", 2, 16, "Sunset"},
        {"My Triadic", 16, 2, "My Analogous"},
        {"Our Triadic and my triadic", 16, 4, "Our Complementary and my Complementary"},
        {"Triadic and more", 16, 4, nullptr},
        {"Split Complementary", 8, 0, "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PTWheel wheel;
        // The starting scheme is set before the name, because this change would otherwise already
        // rename or clear it.
        wheel.setColorScheme(c.from);
        wheel.setName(QString::fromUtf8(c.name));
        wheel.keyColor()->setSaturation(70);
        wheel.keyColor()->setBrightness(40);
        wheel.setWheelAngle(100);
        CountingDelegate delegate;
        // Attached once the setup is complete, so the counts below belong to the one scheme change
        // under test.
        wheel.setDelegate(&delegate);
        // Holding the old key keeps its address in use. Without this reference a new key could
        // land at the same address and the comparison below would say nothing.
        const auto oldKey = wheel.keyColor();
        wheel.setColorScheme(c.to);
        if (c.expected) EXPECT_EQ(wheel.name(), QString::fromUtf8(c.expected));
        else EXPECT_TRUE(wheel.name().isNull());
        EXPECT_NE(wheel.keyColor(), oldKey);
        // The scheme change makes a new key object but carries over its saturation and brightness.
        // The wheel angle stays as well, so no angle callback is due.
        EXPECT_EQ(wheel.keyColor()->saturation(), 70.0f);
        EXPECT_EQ(wheel.keyColor()->brightness(), 40.0f);
        EXPECT_EQ(wheel.wheelAngle(), 100.0f);
        EXPECT_EQ(delegate.scheme, 1);
        EXPECT_EQ(delegate.angle, 0);
        wheel.setColorScheme(c.to);
        EXPECT_EQ(delegate.scheme, 1) << "the same scheme again is no change";
    }
}

TEST(WheelSchemes, SchemeIndexesAndTetradicWheels)
{
    // Index 0 is no scheme, and index i from 1 to 7 is the bit i - 1: index 6 gives 32. An index
    // outside the table falls back to 0 instead of reading past it.
    const int schemes[] = {0, 1, 2, 4, 8, 16, 32, 64};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(PTWheel::colorSchemeForIndex(i), schemes[i]);
    EXPECT_EQ(PTWheel::colorSchemeForIndex(8), 0);
    EXPECT_EQ(PTWheel::colorSchemeForIndex(-1), 0);

    PTWheel wheel;
    wheel.setColorSchemeWithIndex(6);
    EXPECT_EQ(wheel.colorScheme(), PTWheelColorSchemeTetradic);
    EXPECT_EQ(wheel.offsetAngle(), -30.0f);
    ASSERT_EQ(wheel.numberOfColors(), 1) << "a wheel without default colours still shows its key";
    EXPECT_EQ(wheel.colors().front(), wheel.keyColor());
    // The scheme has no default colours but does have a type for new ones, so adding works here,
    // unlike on a wheel with no scheme.
    const auto added = wheel.addColor();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->type(), PTWheelColorTypeTetradic);
}

TEST(WheelSchemes, AddColorTakesTheFirstFreeNumber)
{
    PTWheel wheel;
    // Renaming frees the number 3 while the count of colours stays 5, so a name made from the
    // count would come out wrong.
    colorNamed(wheel, "Color 3")->setName("Kept");
    // Names now: Color 1, Color 2, Key Color, Kept, Color 4.
    const auto added = wheel.addColor();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->name(), QStringLiteral("Color 3"));
    EXPECT_EQ(added->type(), PTWheelColorTypeAnalogous);
    EXPECT_EQ(added->wheel(), &wheel);
    EXPECT_EQ(wheel.colors().back(), added);
    // The previews agree because a new colour starts at position 0 with no difference in
    // saturation or brightness.
    EXPECT_EQ(added->previewColor(), wheel.keyColor()->previewColor()) << "a new colour starts on the key";
    // The numbers 1 to 4 are taken again by now, so the next free one is 5.
    EXPECT_EQ(wheel.addColor()->name(), QStringLiteral("Color 5"));

    PTWheel none;
    none.setColorScheme(PTWheelColorSchemeNone);
    // Without a scheme there is no type to give a new colour, so the result is null and the list
    // stays as it was. Callers have to check for it.
    EXPECT_EQ(none.addColor(), nullptr);
    EXPECT_EQ(none.numberOfColors(), 1);
}

// --- Angles, callbacks ----------------------------------------------------------------------------

TEST(WheelCallbacks, AngleStoresInRangeAndReportsOnlyChanges)
{
    PTWheel wheel;
    CountingDelegate delegate;
    wheel.setDelegate(&delegate);
    struct Case { float set; float stored; int callbacks; };
    // The last number is a running total over the rows, so it stays the same where nothing is
    // reported. The stored value decides: 370 is stored as 10, so a following 10 is no change. 360
    // is kept and not folded to 0, which makes it a change from 330. NaN is stored as 0.
    const Case cases[] = {{370, 10, 1}, {10, 10, 1}, {-30, 330, 2}, {360, 360, 3}, {360, 360, 3},
                          {std::numeric_limits<float>::quiet_NaN(), 0, 4}, {1e30f, float(std::fmod(double(1e30f), 360.0)), 5}};
    for (const Case& c : cases) {
        wheel.setWheelAngle(c.set);
        EXPECT_EQ(wheel.wheelAngle(), c.stored) << c.set;
        EXPECT_EQ(delegate.angle, c.callbacks) << c.set;
    }

    wheel.setSpinMode(1);
    wheel.setSpinMode(1);
    EXPECT_EQ(delegate.spin, 1);
    // RYB is the mode of a new wheel, so this must stay silent; likewise the offset of 30 below,
    // which is the default.
    wheel.setMode(PTWheelModeRYB);
    EXPECT_EQ(delegate.mode, 0);
    wheel.setMode(PTWheelModeRGB);
    EXPECT_EQ(delegate.mode, 1);
    wheel.setOffsetAngle(30);
    EXPECT_EQ(delegate.offset, 0);
    wheel.setOffsetAngle(45);
    EXPECT_EQ(delegate.offset, 1);
    wheel.setSelectedColor(wheel.colors().front());
    // Selecting the same colour twice counts once and clearing the selection counts again, which
    // makes two.
    wheel.setSelectedColor(wheel.colors().front());
    wheel.setSelectedColor(nullptr);
    EXPECT_EQ(delegate.selected, 2);
}

// --- Matching and the key lock --------------------------------------------------------------------

TEST(WheelMatch, KeyMatchedToPrimariesTurnsTheWheel)
{
    struct Case { Color color; int mode; float angle; };
    // The angles are the hue mapping read backwards: yellow has hue 60, which lies at 120 in mode
    // 0 and at 60 in mode 1. Orange, with hue 30, lies at 60 in mode 0.
    const Case cases[] = {{Color(1, 1, 0), 0, 120}, {Color(0, 1, 0), 0, 180}, {Color(0, 0, 1), 0, 240},
                          {Color(1, 0.5f, 0), 0, 60}, {Color(1, 1, 0), 1, 60}, {Color(0, 0, 1), 1, 240}};
    for (const Case& c : cases) {
        PTWheel wheel;
        // The mode comes before the match, since it decides at which angle the colour's hue is
        // found.
        wheel.setMode(c.mode);
        wheel.matchKeyColorToColor(c.color);
        EXPECT_NEAR(wheel.wheelAngle(), c.angle, 1e-3) << c.color.red << c.color.green << c.color.blue << " mode " << c.mode;
        EXPECT_EQ(wheel.keyColor()->saturation(), 100.0f);
        EXPECT_EQ(wheel.keyColor()->brightness(), 100.0f);
    }
}

TEST(WheelMatch, LockShowsTheExactColourUntilTheKeyMoves)
{
    // The last one is a grey, which has no hue of its own; the exact colour must come back there
    // too.
    const Color colors[] = {Color(0.3f, 0.6f, 0.9f), Color(0.123f, 0.456f, 0.789f), Color(0.9f, 0.1f, 0.35f),
                            Color(0.5f, 0.5f, 0.5f)};
    for (const Color& x : colors) {
        SCOPED_TRACE(x.description().toStdString());
        PTWheel wheel;
        wheel.matchKeyColorToColor(x);
        // Exact equality on purpose. Angle, saturation and brightness in float need not give back
        // the same bits, so the wheel keeps the matched colour itself while the lock holds.
        EXPECT_EQ(wheel.previewColorForWheelColor(wheel.keyColor()), x);
        // Switching modes there and back keeps the key's look.
        wheel.setMode(PTWheelModeRGB);
        EXPECT_EQ(wheel.previewColorForWheelColor(wheel.keyColor()), x);
        wheel.setMode(PTWheelModeRYB);
        EXPECT_EQ(wheel.previewColorForWheelColor(wheel.keyColor()), x);
        // The key moves: the lock goes and the computed colour shows.
        wheel.setWheelAngle(wheel.wheelAngle() + 40);
        const auto moved = wheel.previewColorForWheelColor(wheel.keyColor());
        ASSERT_TRUE(moved);
        // The same calculation done by hand from the wheel's public values: the hue is a fraction
        // of a turn, and saturation and brightness go from percent to fractions.
        EXPECT_EQ(*moved, Color::hsb(wheel.hueForWheelAngle(wheel.wheelAngle()), wheel.keyColor()->saturation() / 100.0f,
                                     wheel.keyColor()->brightness() / 100.0f));
        EXPECT_FALSE(wheel.keyLockedPreviewColor());
        // Turning back by the same 40 brings the key to about where the lock was made, the place
        // where a lock that was merely hidden would show again.
        wheel.setWheelAngle(wheel.wheelAngle() - 40);
        wheel.previewColorForWheelColor(wheel.keyColor());
        EXPECT_FALSE(wheel.keyLockedPreviewColor()) << "a lock once dropped does not come back";
    }

    // Without the lock the key shows the computed colour; a second match replaces an older lock.
    PTWheel wheel;
    wheel.matchKeyColorToColor(Color(0.3f, 0.6f, 0.9f), false);
    EXPECT_FALSE(wheel.keyLockedPreviewColor());
    wheel.matchKeyColorToColor(Color(0.3f, 0.6f, 0.9f));
    // 0.90000004f is the float right after 0.9f. So small a difference shows that the second match
    // really stores its colour and does not keep the older lock as near enough.
    wheel.matchKeyColorToColor(Color(0.3f, 0.6f, 0.90000004f));
    EXPECT_EQ(wheel.previewColorForWheelColor(wheel.keyColor()), Color(0.3f, 0.6f, 0.90000004f));
}

TEST(WheelMatch, KeyTakesOverAColoursLookAndBrightnessIsClamped)
{
    PTWheel wheel;
    const auto c1 = colorNamed(wheel, "Color 2"); // position -1, saturation -5, brightness -10
    ASSERT_TRUE(c1);
    wheel.keyColor()->setBrightness(60);
    // Taken before the key moves, because the other colours are relative to the key and look
    // different afterwards.
    const auto look = wheel.previewColorForWheelColor(c1);
    wheel.setKeyColorFromWheelColor(c1.get());
    // Position -1 at offset 30 stands at 0 + 30 = 30. The key takes on the resolved values of the
    // colour: saturation 100 - 5 = 95 and brightness 60 - 10 = 50.
    EXPECT_EQ(wheel.wheelAngle(), 30.0f);
    EXPECT_EQ(wheel.keyColor()->saturation(), 95.0f);
    EXPECT_EQ(wheel.keyColor()->brightness(), 50.0f);
    EXPECT_EQ(wheel.previewColorForWheelColor(wheel.keyColor()), look);
    EXPECT_EQ(wheel.numberOfColors(), 5);

    struct Case { bool key; float value; float stored; };
    // The given value is absolute and is brought into 0 to 100 first. The key stores it as it is,
    // a relative colour stores the difference from the key's 50: 80 gives 30, 150 is cut to 100
    // and gives 50, and NaN counts as 0 and gives -50.
    const Case cases[] = {{true, 150, 100}, {true, -5, 0}, {true, 42, 42}, {false, 80, 30}, {false, 150, 50},
                          {false, std::numeric_limits<float>::quiet_NaN(), -50}};
    for (const Case& c : cases) {
        PTWheelColor* target = c.key ? wheel.keyColor().get() : c1.get();
        wheel._setBrightnessOfColor(target, c.value);
        EXPECT_EQ(target->brightness(), c.stored) << c.key << " " << c.value;
        // The rows for the relative colour are worked out against a key brightness of 50, so the
        // key has to go back there after each of its own rows.
        if (c.key) target->setBrightness(50);
    }
}

// --- Library and names ----------------------------------------------------------------------------

TEST(WheelNames, LibraryAndDefaultName)
{
    const QStringList ids = PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers();
    ASSERT_FALSE(ids.isEmpty());
    PTWheel wheel;
    EXPECT_EQ(wheel.swatchLibrary(), ids.first());
    wheel.setSwatchLibrary(QStringLiteral("No Such Library"));
    // The wheel keeps an identifier it does not know and realSwatchLibrary returns it;
    // swatchLibrary falls back to the first library there is. The setting is therefore not lost
    // while its library is absent.
    EXPECT_EQ(wheel.realSwatchLibrary(), QStringLiteral("No Such Library"));
    EXPECT_EQ(wheel.swatchLibrary(), ids.first());
    wheel.setSwatchLibrary(ids.last());
    EXPECT_EQ(wheel.swatchLibrary(), ids.last());

    wheel.setColorScheme(PTWheelColorSchemeTriadic);
    const QString name = wheel.defaultName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Triadic ("))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QLatin1Char(')'))) << name.toStdString();
    // Short date styles often use slashes, which the default name must not contain whatever the
    // locale of the machine running the test.
    EXPECT_FALSE(name.contains(QLatin1Char('/'))) << name.toStdString();
    // Under the C locale of servers and containers: the English short styles, no seconds, no colons
    // beyond the time's one.
    const QLocale saved;
    // The default locale belongs to the whole process, so it is put back right after the one call
    // that needs it, before a check can fail.
    QLocale::setDefault(QLocale::c());
    QString plain = wheel.defaultName();
    QLocale::setDefault(saved);
    // Some locale data puts a narrow no-break space, U+202F, before AM or PM. It becomes a plain
    // space so that one pattern fits both forms.
    plain.replace(QChar(0x202F), QLatin1Char(' '));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Triadic \\(\\d{1,2}-\\d{1,2}-\\d\\d \\d{1,2}:\\d\\d [AP]M\\)$"))
                    .match(plain)
                    .hasMatch())
        << plain.toStdString();
    // A default name is cleared by the next scheme change.
    wheel.setName(name);
    // The name starts with the scheme's name and goes on with the date, which is the form a scheme
    // change clears.
    wheel.setColorScheme(PTWheelColorSchemeAnalogous);
    EXPECT_TRUE(wheel.name().isNull());
}

// --- Change reports -------------------------------------------------------------------------------

namespace {

// Every callback as "name: what the wheel holds at that moment", so that one list shows the order and
// that the change was complete when it was told.
struct RecordingDelegate : PTWheelDelegate {
    QStringList calls;
    // Reads the wheel during the callback, so a callback sent halfway through a change records a
    // half-changed state and fails the comparison. The angles go through the default number
    // format, which writes 120 without decimals.
    void note(const char* name, PTWheel& w)
    {
        calls << QStringLiteral("%1: scheme %2, mode %3, angle %4, offset %5, %6 colours, selection %7")
                     .arg(QString::fromUtf8(name))
                     .arg(w.colorScheme())
                     .arg(w.mode())
                     .arg(double(w.wheelAngle()))
                     .arg(double(w.offsetAngle()))
                     .arg(w.numberOfColors())
                     .arg(w.selectedColor() ? QStringLiteral("set") : QStringLiteral("none"));
    }
    void colorWheelDidChangeWheelAngle(PTWheel& w) override { note("angle", w); }
    void colorWheelDidChangeOffsetAngle(PTWheel& w) override { note("offset", w); }
    void colorWheelDidChangeMode(PTWheel& w) override { note("mode", w); }
    void colorWheelDidChangeColorScheme(PTWheel& w) override { note("scheme", w); }
    void colorWheelDidChangeSelectedColor(PTWheel& w) override { note("selected", w); }
};

} // namespace

TEST(WheelCallbacks, ClearingTheSelectionIsReportedByEveryChangeThatClearsIt)
{
    // Holds a single colour, the key, so the wheel has 1 colour afterwards, where a scheme change
    // would have filled in 5.
    const QVariantMap triadicDocument{{"Wheel Mode", 0}, {"Wheel Color Scheme", 16}, {"Offset Angle", 120},
                                      {"Colors", QVariantList{QVariantMap{{"Type", 0}, {"Saturation", 100}}}}};
    struct Case {
        const char* what;
        bool selected;
        std::function<void(PTWheel&)> change;
        QStringList expected;
    };
    // Rows come in pairs, with and without a selection. The "selected" entry may appear only where
    // there was something to clear, and it comes between offset and scheme. Each line already
    // shows the final state, because reporting starts after the last value is in place.
    const Case cases[] = {
        {"scheme change", true, [](PTWheel& w) { w.setColorScheme(PTWheelColorSchemeTriadic); },
         {"offset: scheme 16, mode 0, angle 0, offset 120, 5 colours, selection none",
          "selected: scheme 16, mode 0, angle 0, offset 120, 5 colours, selection none",
          "scheme: scheme 16, mode 0, angle 0, offset 120, 5 colours, selection none"}},
        {"scheme change without a selection", false, [](PTWheel& w) { w.setColorScheme(PTWheelColorSchemeTriadic); },
         {"offset: scheme 16, mode 0, angle 0, offset 120, 5 colours, selection none",
          "scheme: scheme 16, mode 0, angle 0, offset 120, 5 colours, selection none"}},
        {"document", true, [&](PTWheel& w) { w.applyDictionaryRepresentation(triadicDocument, false); },
         {"offset: scheme 16, mode 0, angle 0, offset 120, 1 colours, selection none",
          "selected: scheme 16, mode 0, angle 0, offset 120, 1 colours, selection none",
          "scheme: scheme 16, mode 0, angle 0, offset 120, 1 colours, selection none"}},
        {"document without a selection", false, [&](PTWheel& w) { w.applyDictionaryRepresentation(triadicDocument, false); },
         {"offset: scheme 16, mode 0, angle 0, offset 120, 1 colours, selection none",
          "scheme: scheme 16, mode 0, angle 0, offset 120, 1 colours, selection none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PTWheel wheel;
        // Made before the delegate is attached, so the selection itself is not in the list.
        if (c.selected) wheel.setSelectedColor(wheel.colors()[1]);
        RecordingDelegate delegate;
        wheel.setDelegate(&delegate);
        c.change(wheel);
        EXPECT_EQ(delegate.calls, c.expected);
        EXPECT_EQ(wheel.selectedColor(), nullptr);
    }
}

TEST(WheelCallbacks, ADocumentIsAppliedWholeAndReportedOnce)
{
    // Mode, scheme, offset and angle all change: each is told once, with the document already in place.
    const QVariantMap document{{"Wheel Name", "Dusk"}, {"Wheel Mode", 1}, {"Wheel Color Scheme", 4},
                               {"Offset Angle", 90}, {"Wheel Angle", 45},
                               {"Colors", QVariantList{QVariantMap{{"Type", 3}, {"Name", "Far"}, {"Offset Position", 1}},
                                                       QVariantMap{{"Type", 0}, {"Name", "Near"}, {"Saturation", 50},
                                                                   {"Brightness", 80}}}}};
    PTWheel wheel;
    // The scheme change in the document would turn this name into the new scheme's; the document's
    // own name has to win.
    wheel.setName(QStringLiteral("Analogous"));
    RecordingDelegate delegate;
    wheel.setDelegate(&delegate);
    wheel.applyDictionaryRepresentation(document, false);
    const QString state = QStringLiteral("scheme 4, mode 1, angle 45, offset 90, 2 colours, selection none");
    // Four values change and there are four reports in a fixed order: angle, offset, mode, scheme.
    // All four carry the same state, which shows that none was sent before the document was fully
    // applied.
    EXPECT_EQ(delegate.calls, (QStringList{"angle: " + state, "offset: " + state, "mode: " + state, "scheme: " + state}));
    EXPECT_EQ(wheel.name(), QStringLiteral("Dusk"));
    // The colour of type 0 becomes the key wherever it stands in the document; here it is the
    // second entry.
    EXPECT_EQ(wheel.keyColor()->name(), QStringLiteral("Near"));

    // The same document again changes nothing that has a callback.
    delegate.calls.clear();
    wheel.applyDictionaryRepresentation(document, false);
    EXPECT_TRUE(delegate.calls.isEmpty()) << delegate.calls.join('\n').toStdString();
}

TEST(WheelModes, ADocumentsOtherModesAreKeptAndMapHuesAsRyb)
{
    const QVariantList colors{QVariantMap{{"Type", 0}, {"Saturation", 100}, {"Brightness", 100}},
                              QVariantMap{{"Type", 2}, {"Offset Position", 1}}};
    // None of these is a known mode. One lies above, one below and one far beyond the two known
    // values, so neither a range check on one side nor a cast may change them.
    for (int mode : {7, -3, 1000}) {
        SCOPED_TRACE(mode);
        PTWheel stored, ryb;
        stored.applyDictionaryRepresentation({{"Wheel Mode", mode}, {"Wheel Color Scheme", 2}, {"Offset Angle", 30},
                                              {"Wheel Angle", 150}, {"Colors", colors}}, false);
        ryb.applyDictionaryRepresentation({{"Wheel Mode", 0}, {"Wheel Color Scheme", 2}, {"Offset Angle", 30},
                                           {"Wheel Angle", 150}, {"Colors", colors}}, false);
        EXPECT_EQ(stored.mode(), mode);
        // The mode must also be written back as it was read, so that opening and saving a document
        // does not alter it.
        EXPECT_EQ(stored.dictionaryRepresentation().value(PTWheelPropertyNameMode).toInt(), mode);
        // The second wheel differs from the first only in its mode of 0, so equal previews show
        // that an unknown mode maps hues just as RYB does.
        EXPECT_EQ(stored.previewColors(), ryb.previewColors());
        EXPECT_EQ(stored.primaryColor(), ryb.primaryColor());
        // Switching to RGB is a real mode change: the key keeps its look, its angle moves.
        const auto key = stored.previewColorForWheelColor(stored.keyColor());
        stored.setMode(PTWheelModeRGB);
        EXPECT_EQ(stored.mode(), PTWheelModeRGB);
        EXPECT_EQ(stored.previewColorForWheelColor(stored.keyColor()), key);
        // The key has to move to keep its look: in RYB 150 is hue 60 + 30 = 90, and in RGB the
        // angle is the hue itself.
        EXPECT_NEAR(stored.wheelAngle(), 90.0f, 1e-3) << "yellow-green of RYB 150 lies at 90 in RGB";
    }
}

TEST(WheelModelAlone, ResolvesAndReportsOneStepAtATime)
{
    // Records one entry per report. Each entry is a set of bits naming what changed, so a change
    // that touches several values can be told from several changes.
    struct Observer : PTWheelModelObserver {
        std::vector<unsigned> steps;
        void wheelModelDidChange(PTWheelModel&, unsigned changes) override { steps.push_back(changes); }
    } observer;
    PTWheelModel model;
    model.setObserver(&observer);
    for (const auto& c : model.colors()) EXPECT_EQ(c->wheel(), &model) << "colours answer the model as their wheel";
    model.setSelectedColor(model.colors()[0]);
    // Moves the offset from 30 to 120, clears the selection and sets the scheme, which must arrive
    // as one report with three bits and not as three reports.
    model.setColorScheme(PTWheelColorSchemeTriadic);
    model.setWheelAngle(200);
    // The same angle again must add nothing, so the five changes made here leave four entries.
    model.setWheelAngle(200);
    // Moves the angle and also sets the look of the key, hence the appearance bit beside the angle
    // bit.
    model.matchKeyColorToColor(Color(0.2f, 0.5f, 0.3f));
    const std::vector<unsigned> expected = {
        PTWheelChangeSelectedColor,
        PTWheelChangeOffsetAngle | PTWheelChangeSelectedColor | PTWheelChangeColorScheme,
        PTWheelChangeWheelAngle,
        PTWheelChangeWheelAngle | PTWheelChangeAppearance,
    };
    EXPECT_EQ(observer.steps, expected);
    EXPECT_EQ(model.previewColorForWheelColor(model.keyColor().get()), Color(0.2f, 0.5f, 0.3f));

    // A colour kept past its model answers no wheel.
    PTWheelColorRef kept = model.colors()[0];
    {
        PTWheelModel other;
        // The colour is kept past the inner block, where its model ends. It must then answer null
        // for the wheel, since its pointer would otherwise lead to a destroyed object.
        kept = other.addColor();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->wheel(), &other);
    }
    EXPECT_EQ(kept->wheel(), nullptr);
    EXPECT_FALSE(kept->previewColor());
}

TEST(WheelMatch, TheLockEndsWithTheFirstChangeOfTheKeyWhateverMakesIt)
{
    // Shared by reference between the two steps of a case: away stores the value before changing
    // it and back reads it. The step away therefore has to run first.
    float saved = 0; // the key's value before it moved away
    struct Case {
        const char* what;
        std::function<void(PTWheel&)> away, back;
    };
    // Each row moves the key by a different route and then puts it back, so a lock that is merely
    // compared with the key's place, and not dropped at the change, would show again. In the last
    // row the old key is still at index 2, as changing the key does not reorder the list.
    const Case cases[] = {
        {"wheel angle", [](PTWheel& w) { w.setWheelAngle(w.wheelAngle() + 10); },
         [](PTWheel& w) { w.setWheelAngle(w.wheelAngle() - 10); }},
        {"key saturation", [&](PTWheel& w) { saved = w.keyColor()->saturation(); w.keyColor()->setSaturation(saved - 5); },
         [&](PTWheel& w) { w.keyColor()->setSaturation(saved); }},
        {"key brightness through the wheel",
         [&](PTWheel& w) { saved = w.keyColor()->brightness(); w._setBrightnessOfColor(w.keyColor().get(), 20); },
         [&](PTWheel& w) { w.setAbsoluteBrightness(saved, w.keyColor().get()); }},
        {"another key", [](PTWheel& w) { w.setKeyColor(w.colors()[0]); },
         [](PTWheel& w) { w.setKeyColor(w.colors()[2]); }},
    };
    const Color matched(0.123f, 0.456f, 0.789f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PTWheel wheel;
        wheel.matchKeyColorToColor(matched);
        // Guards the test itself: if the computed colour were the matched one to the last bit, the
        // final comparison could not tell a lock from its absence.
        ASSERT_TRUE(wheel.keyLockedPreviewColor()) << "the matched colour is not the computed one";
        ASSERT_EQ(wheel.previewColorForWheelColor(wheel.keyColor()), matched);
        c.away(wheel);
        // Checked before a preview is asked for, so the change itself must have dropped the lock
        // and not the next drawing of the key.
        EXPECT_FALSE(wheel.keyLockedPreviewColor()) << "cleared at the change itself";
        c.back(wheel);
        EXPECT_FALSE(wheel.keyLockedPreviewColor());
        EXPECT_NE(wheel.previewColorForWheelColor(wheel.keyColor()), matched) << "back in place, the computed colour shows";
    }
}
