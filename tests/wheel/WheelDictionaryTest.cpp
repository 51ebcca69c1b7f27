// The wheel dictionary and its colour entries, both ways: round trips, other writers' documents and
// hostile input.
#include <gtest/gtest.h>

#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PropertyList.h"
#include "UIColor-ArchivingExtensions.h"

#include <QFile>
#include <QVariantList>

#include <cmath>
#include <limits>

using platform::Color;

namespace {

// The path starts at the source directory given by the build, so the tests find their fixtures
// from whatever directory they are started in.
const QString kFixtures = QStringLiteral(PALLANTO_SOURCE_DIR "/tests/wheel/fixtures/");

// The map is taken by value, so the caller's dictionary keeps its version entry and only the
// returned copy lacks it.
QVariantMap withoutVersion(QVariantMap d)
{
    d.remove(PTWheelPropertyNameVersion);
    return d;
}

bool finiteColor(const Color& c)
{
    // The isfinite test is needed beside the range test: NaN compares false with both 0 and 1 and
    // would otherwise pass as a valid component.
    for (float v : {c.red, c.green, c.blue, c.alpha})
        if (!std::isfinite(v) || v < 0.0f || v > 1.0f) return false;
    return true;
}

// Everything a wheel shows, so that two wheels can be compared as a user would.
void expectSameWheel(PTWheel& a, PTWheel& b)
{
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.description(), b.description());
    EXPECT_EQ(a.mode(), b.mode());
    EXPECT_EQ(a.colorScheme(), b.colorScheme());
    EXPECT_EQ(a.wheelAngle(), b.wheelAngle());
    EXPECT_EQ(a.offsetAngle(), b.offsetAngle());
    EXPECT_EQ(a.realSwatchLibrary(), b.realSwatchLibrary());
    // The loop indexes both lists by the count of the first, so a difference has to stop here.
    // ASSERT only leaves this helper; the calling test goes on with its next line.
    ASSERT_EQ(a.numberOfColors(), b.numberOfColors());
    for (int i = 0; i < a.numberOfColors(); ++i) {
        SCOPED_TRACE(i);
        const auto& ca = a.colors()[std::size_t(i)];
        const auto& cb = b.colors()[std::size_t(i)];
        EXPECT_EQ(ca->name(), cb->name());
        EXPECT_EQ(ca->type(), cb->type());
        // Colours of two wheels are separate objects and their pointers never match, so what is
        // compared is whether the key sits at the same position in both.
        EXPECT_EQ(ca == a.keyColor(), cb == b.keyColor());
        EXPECT_EQ(a.previewColorForWheelColor(ca), b.previewColorForWheelColor(cb));
    }
    EXPECT_EQ(a.keyLockedPreviewColor(), b.keyLockedPreviewColor());
}

} // namespace

// --- Colour entries -------------------------------------------------------------------------------

TEST(WheelColorEntry, WritesWhatItHasAndReadsItBack)
{
    PTWheel wheel;
    auto c = PTWheelColor::colorWithType(PTWheelColorTypeAbsoluteAngle);
    c->setName("Pinned");
    // The numbers set here, 42.5, -7.25 and 211.125, are exact in binary, so the checks below can
    // ask for equality after the way through the dictionary and back.
    c->setOffsetPosition(-3);
    c->setSaturation(42.5f);
    c->setBrightness(-7.25f);
    c->setWheelAngle(211.125f);
    c->setUsesAbsoluteSaturation(true);
    // The preview colour is worked out by the wheel, so the colour needs its back pointer before
    // the dictionary is made; without it the entry would have no preview, as the loose colour at
    // the end shows.
    c->setWheel(&wheel);
    wheel.colors().push_back(c);

    const QVariantMap d = c->dictionaryRepresentation();
    // 129 is the number that stands in saved documents for this type. Changing the constant would
    // change how existing documents are read.
    EXPECT_EQ(d.value(PTWheelColorPropertyNameType).toInt(), 129);
    EXPECT_EQ(d.value(PTWheelColorPropertyNameWheelAngle).toDouble(), 211.125);
    EXPECT_TRUE(d.value(PTWheelColorPropertyNameUsesAbsoluteSaturation).toBool());
    EXPECT_FALSE(d.contains(PTWheelColorPropertyNameUsesAbsoluteBrightness)) << "flags only when true";
    // The entry carries its finished preview colour, so it can be shown without building a wheel
    // first.
    EXPECT_EQ(PTWheelColor::previewColorWithDictionaryRepresentation(d), c->previewColor());

    const auto back = PTWheelColor::colorWithDictionaryRepresentation(d);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), QStringLiteral("Pinned"));
    EXPECT_EQ(back->offsetPosition(), -3);
    EXPECT_EQ(back->saturation(), 42.5f);
    EXPECT_EQ(back->brightness(), -7.25f);
    EXPECT_EQ(back->wheelAngle(), 211.125f);
    EXPECT_TRUE(back->usesAbsoluteSaturation());
    EXPECT_FALSE(back->usesAbsoluteBrightness());
    // The link to the wheel is not part of the entry. Whoever reads a colour back has to attach it
    // before asking for anything that depends on a wheel.
    EXPECT_EQ(back->wheel(), nullptr);

    // A relative colour writes no angle, and a colour off any wheel no preview colour.
    PTWheelColor loose(PTWheelColorTypeAnalogous);
    // The angle is set on purpose, to show that it is the type that decides whether an angle is
    // written and not whether one is present.
    loose.setWheelAngle(33);
    const QVariantMap ld = loose.dictionaryRepresentation();
    EXPECT_FALSE(ld.contains(PTWheelColorPropertyNameWheelAngle));
    EXPECT_FALSE(ld.contains(PTWheelColorPropertyNamePreviewColor));
    EXPECT_EQ(ld.value(PTWheelColorPropertyNameName).toString(), QStringLiteral("Unnamed Analogous color"));
}

TEST(WheelColorEntry, LenientAndHostileEntries)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        QVariantMap entry;
        bool valid;
        int type, offset;
        float saturation, brightness;
        bool absSat;
        const char* name;
    };
    // Only a missing type makes an entry invalid; other bad values fall back one by one. NaN and
    // infinity become 0, while 1e300 as an offset is held at the largest int, 2147483647. Text is
    // read up to the first character that does not belong to a number, so "3rd" gives 3 and "-20
    // pt" gives -20. "YES" and "T" count as true, "maybe" as false, and a name that is not text is
    // ignored in favour of the default for the type.
    const Case cases[] = {
        {"no type", {{"Name", "X"}}, false, 0, 0, 0, 0, false, nullptr},
        {"only type", {{"Type", 3}}, true, 3, 0, 0, 0, false, "Unnamed Complementary color"},
        {"numbers as text", {{"Type", "2"}, {"Offset Position", "-2"}, {"Saturation", " 12.5"}, {"Brightness", "-4"},
                             {"Uses Absolute Saturation", "YES"}}, true, 2, -2, 12.5f, -4, true, "Unnamed Analogous color"},
        {"non-finite and huge", {{"Type", 1}, {"Offset Position", 1e300}, {"Saturation", nan}, {"Brightness", inf},
                                 {"Wheel Angle", -inf}}, true, 1, std::numeric_limits<int>::max(), 0, 0, false, "Unnamed Monochromatic color"},
        {"wrong types", {{"Type", 0}, {"Name", 17}, {"Saturation", QVariantList{1, 2}}, {"Offset Position", QVariantMap{}},
                         {"Uses Absolute Saturation", "maybe"}}, true, 0, 0, 0, 0, false, "Unnamed Key color"},
        {"unknown type", {{"Type", 77}, {"Name", "Odd"}}, true, 77, 0, 0, 0, false, "Odd"},
        {"unknown type without a name", {{"Type", 77}}, true, 77, 0, 0, 0, false, "Unnamed color"},
        {"numbers before units", {{"Type", "3rd"}, {"Offset Position", "1x"}, {"Saturation", "12.5%"}, {"Brightness", "-20 pt"},
                                  {"Uses Absolute Saturation", "T"}}, true, 3, 1, 12.5f, -20, true, "Unnamed Complementary color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PTWheelColor::dictionaryRepresentationIsValid(c.entry), c.valid);
        const auto color = PTWheelColor::colorWithDictionaryRepresentation(c.entry);
        if (!c.valid) {
            // An invalid entry gives no colour at all, so callers have to test the pointer before
            // they use it.
            EXPECT_EQ(color, nullptr);
            continue;
        }
        ASSERT_TRUE(color);
        EXPECT_EQ(color->type(), c.type);
        EXPECT_EQ(color->offsetPosition(), c.offset);
        EXPECT_EQ(color->saturation(), c.saturation);
        EXPECT_EQ(color->brightness(), c.brightness);
        // No row leads to an angle other than 0, not even the one that stores minus infinity.
        EXPECT_EQ(color->wheelAngle(), 0.0f);
        EXPECT_EQ(color->usesAbsoluteSaturation(), c.absSat);
        EXPECT_EQ(color->name(), QString::fromUtf8(c.name));
    }

    // A missing text, a text that is no colour and a value that is no text all give an empty
    // result and not some default colour, so a caller can tell that there was no preview.
    EXPECT_FALSE(PTWheelColor::previewColorWithDictionaryRepresentation({}));
    EXPECT_FALSE(PTWheelColor::previewColorWithDictionaryRepresentation({{"Preview Color", "not a colour"}}));
    EXPECT_FALSE(PTWheelColor::previewColorWithDictionaryRepresentation({{"Preview Color", 12}}));
    EXPECT_EQ(PTWheelColor::previewColorWithDictionaryRepresentation({{"Preview Color", "UIDeviceRGBColorSpace 0.2 0.4 0.6 1"}}),
              Color(0.2f, 0.4f, 0.6f, 1));
}

// --- Wheel dictionaries ---------------------------------------------------------------------------

TEST(WheelDictionary, NewWheelDictionary)
{
    PTWheel wheel;
    const QVariantMap d = wheel.dictionaryRepresentation();
    // A new wheel starts in mode 0, which is RYB, with the analogous scheme, number 2.
    EXPECT_EQ(d.value(PTWheelPropertyNameMode).toInt(), 0);
    EXPECT_EQ(d.value(PTWheelPropertyNameColorScheme).toInt(), 2);
    EXPECT_EQ(d.value(PTWheelPropertyNameOffsetAngle).toDouble(), 30.0);
    EXPECT_EQ(d.value(PTWheelPropertyNameWheelAngle).toDouble(), 0.0);
    EXPECT_EQ(d.value(PTWheelPropertyNameSwatchLibrary).toString(),
              PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers().value(0));
    // Name and lock are left out altogether while they are unset, so a reader has to treat an
    // absent key as "none".
    EXPECT_FALSE(d.contains(PTWheelPropertyNameName));
    EXPECT_FALSE(d.contains(PTWheelPropertyKeyLockedPreviewState));
    EXPECT_FALSE(d.contains(PTWheelPropertyKeyLockedPreviewColor));
    const QVariantList colors = d.value(PTWheelPropertyNameColors).toList();
    // The order in the list is the order around the key, which sits in the middle at index 2 with
    // two colours on each side.
    const QStringList names = {"Color 1", "Color 2", "Key Color", "Color 3", "Color 4"};
    ASSERT_EQ(colors.size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(colors[i].toMap().value(PTWheelColorPropertyNameName).toString(), names[i]);
    EXPECT_TRUE(PTWheel::dictionaryRepresentationIsValid(d));
    EXPECT_EQ(PTWheel::previewColorsWithDictionaryRepresentation(d), wheel.previewColors());
}

TEST(WheelDictionary, RoundTripThroughAFreshWheelAndAPropertyList)
{
    PTWheel wheel;
    wheel.setColorScheme(PTWheelColorSchemeTriadic);
    wheel.setMode(PTWheelModeRGB);
    // The name is set after the scheme, since a change of scheme can rename the wheel.
    wheel.setName(QStringLiteral("Harbour at dusk"));
    // Ampersand, quotes and angle brackets have to be escaped in XML, so this text fails to come
    // back if the writer or the reader misses one of them.
    wheel.setDescription(QStringLiteral("Blues & \"greys\" <for> the sea"));
    wheel.setSwatchLibrary(PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers().last());
    // Matching also locks the key to this exact colour. The colour computed from angle, saturation
    // and brightness may differ in the last digits, and the lock is what makes the exact
    // comparisons below hold.
    wheel.matchKeyColorToColor(Color(0.123f, 0.456f, 0.789f));
    ASSERT_TRUE(wheel.keyLockedPreviewColor());
    wheel.colors()[0]->setSaturation(-12.75f);
    wheel.colors()[1]->setUsesAbsoluteBrightness(true);
    // Unlike -12.75 above, 33.3 has no exact binary form, so the text form must keep enough digits
    // to give back the same float.
    wheel.colors()[1]->setBrightness(33.3f);
    wheel.addColor()->setOffsetPosition(2);
    const QVariantMap d = wheel.dictionaryRepresentation();

    PTWheel fresh;
    fresh.applyDictionaryRepresentation(d, false);
    expectSameWheel(wheel, fresh);
    EXPECT_EQ(fresh.previewColorForWheelColor(fresh.keyColor()), Color(0.123f, 0.456f, 0.789f));
    // Writing the fresh wheel must give the same entries again, so nothing is lost or added by a
    // load followed by a save. Only the version entry is kept out of the comparison.
    EXPECT_EQ(withoutVersion(fresh.dictionaryRepresentation()), withoutVersion(d));

    // The same through the XML text a document holds.
    const auto reread = platform::PropertyList::dictionaryFromData(platform::PropertyList::xmlData(d));
    ASSERT_TRUE(reread);
    PTWheel fromFile;
    // The second argument is left at its default here and was false above; the resulting wheel
    // must be the same either way.
    fromFile.applyDictionaryRepresentation(*reread);
    expectSameWheel(wheel, fromFile);
    EXPECT_EQ(fromFile.previewColorForWheelColor(fromFile.keyColor()), Color(0.123f, 0.456f, 0.789f));
}

TEST(WheelDictionary, DocumentsWrittenByPlistlib)
{
    // Both files are held to the same expectations, so the XML and the binary form must lead to
    // the same wheel.
    for (const char* file : {"plistlib-xml.pallantowheel", "plistlib-binary.pallantowheel"}) {
        SCOPED_TRACE(file);
        const auto d = platform::PropertyList::dictionaryWithContentsOfFile(kFixtures + QString::fromUtf8(file));
        ASSERT_TRUE(d);
        EXPECT_TRUE(PTWheel::dictionaryRepresentationIsValid(*d));
        PTWheel wheel;
        wheel.applyDictionaryRepresentation(*d, false);
        EXPECT_EQ(wheel.name(), QStringLiteral("Harbour"));
        EXPECT_EQ(wheel.description(), QStringLiteral("Read from a plistlib document"));
        EXPECT_EQ(wheel.mode(), PTWheelModeRGB);
        EXPECT_EQ(wheel.colorScheme(), PTWheelColorSchemeMonochromatic);
        EXPECT_EQ(wheel.wheelAngle(), 20.0f);
        EXPECT_EQ(wheel.realSwatchLibrary(), QStringLiteral("HTML Colors"));
        ASSERT_EQ(wheel.numberOfColors(), 3);
        // The key is found by its type and not by a fixed place: in this list of three it is at
        // index 1, while a new wheel has it at index 2.
        EXPECT_EQ(wheel.keyColor(), wheel.colors()[1]);
        EXPECT_EQ(wheel.keyColor()->name(), QStringLiteral("Anchor"));
        EXPECT_EQ(wheel.absoluteSaturationOfColor(wheel.colors()[0]), 40.0f);
        EXPECT_EQ(PTColorConversionHexStringFromColor(wheel.previewColorForWheelColor(wheel.colors()[2])), "0000FF");
        const auto previews = PTWheel::previewColorsWithDictionaryRepresentation(*d);
        ASSERT_EQ(previews.size(), 3u);
        EXPECT_EQ(previews[2], Color(0, 0, 1));

        // The key lock, under its keys as spelled in the document, with a state of six digits.
        EXPECT_EQ(wheel.keyLockedPreviewColor(), Color(0.69f, 0.37f, 0.2f));
        EXPECT_EQ(wheel.previewColorForWheelColor(wheel.keyColor()), Color(0.69f, 0.37f, 0.2f));
        const QVariantMap written = wheel.dictionaryRepresentation();
        // The keys are spelled out here instead of using the constants, so a changed constant
        // shows up as a failure and not as documents that quietly lose their lock.
        EXPECT_EQ(colorWithDescription(written.value(QStringLiteral("Key Locked Preview Color"))), Color(0.69f, 0.37f, 0.2f));
        // The state is the colour computed for the key, not the one shown. Angle 20 with
        // saturation and brightness 70 gives about 0.7, 0.373, 0.21, while the locked colour is
        // 0.69, 0.37, 0.2.
        EXPECT_EQ(colorWithDescription(written.value(QStringLiteral("Key Locked Preview State"))),
                  Color::hsb(20.0f / 360.0f, 0.7f, 0.7f));
    }
}

TEST(WheelDictionary, HostileDocumentsOpenWithDefaults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QVariantList many;
    // The single key stands in the middle of the list at index 10000, so it has to be found among
    // thousands of entries. The expression i % 7 - 3 runs through the offsets -3 to 3.
    for (int i = 0; i < 20000; ++i)
        many.push_back(QVariantMap{{"Type", i == 10000 ? 0 : 2}, {"Offset Position", i % 7 - 3}, {"Saturation", -5}});
    struct Case {
        const char* what;
        QVariantMap dict;
        int colors;
        bool key;
        int scheme;
        int mode = 0; // any stored integer is kept
    };
    // Entries without a type are dropped, so five wrong ones leave a single colour. An infinite
    // scheme is held at the largest int, while a NaN mode becomes 0. The value 3e38 is just below
    // the float limit of about 3.4e38, so adding the key's saturation to that of a relative
    // colour, or multiplying an offset angle by a position, would overflow to infinity unless the
    // wheel limits the result.
    const Case cases[] = {
        {"empty", {}, 0, false, 0},
        {"colours not a list", {{"Wheel Color Scheme", 2}, {"Colors", "lots"}}, 0, false, 2},
        {"entries of every wrong kind", {{"Colors", QVariantList{1, "x", QVariantList{}, QVariantMap{{"Name", "no type"}},
                                                                  QVariantMap{{"Type", 3}}}}}, 1, false, 0},
        {"numbers as text", {{"Wheel Mode", "1"}, {"Wheel Color Scheme", "16"}, {"Wheel Angle", "45.5"},
                             {"Colors", QVariantList{QVariantMap{{"Type", "0"}, {"Saturation", "80"}}}}}, 1, true, 16, 1},
        {"non-finite numbers", {{"Wheel Mode", nan}, {"Wheel Color Scheme", inf}, {"Offset Angle", nan}, {"Wheel Angle", inf},
                                {"Colors", QVariantList{QVariantMap{{"Type", 0}, {"Saturation", nan}, {"Brightness", -inf}},
                                                        QVariantMap{{"Type", 2}, {"Offset Position", 1}, {"Saturation", inf}}}}},
         2, true, std::numeric_limits<int>::max()},
        {"huge numbers", {{"Wheel Mode", 7}, {"Wheel Color Scheme", 2}, {"Offset Angle", 3e38}, {"Wheel Angle", -1e30},
                          {"Colors", QVariantList{QVariantMap{{"Type", 0}, {"Saturation", 3e38}, {"Brightness", 3e38}},
                                                  QVariantMap{{"Type", 2}, {"Offset Position", 2000000000}, {"Saturation", 3e38},
                                                              {"Brightness", -3e38}},
                                                  QVariantMap{{"Type", 129}, {"Wheel Angle", 1e300}}}}}, 3, true, 2, 7},
        {"thousands of colours, no lock texts", {{"Wheel Color Scheme", 2}, {"Colors", many},
                                                 {"Key Locked Preview State", 5}, {"Key Locked Preview Color", "RGB"}}, 20000, true, 2},
        {"unknown types and no key", {{"Colors", QVariantList{QVariantMap{{"Type", 77}}, QVariantMap{{"Type", -5}, {"Brightness", -30}}}}},
         2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PTWheel wheel;
        wheel.applyDictionaryRepresentation(c.dict);
        EXPECT_EQ(wheel.numberOfColors(), c.colors);
        EXPECT_EQ(wheel.keyColor() != nullptr, c.key);
        EXPECT_EQ(wheel.colorScheme(), c.scheme);
        EXPECT_EQ(wheel.mode(), c.mode);
        EXPECT_TRUE(std::isfinite(wheel.wheelAngle()) && wheel.wheelAngle() >= 0 && wheel.wheelAngle() <= 360);
        EXPECT_TRUE(std::isfinite(wheel.offsetAngle()));
        // The only row with lock entries holds a number and the bare text "RGB"; neither can be
        // read as a colour, so no lock may come of them.
        EXPECT_FALSE(wheel.keyLockedPreviewColor());
        for (const auto& color : wheel.colors()) {
            const float s = wheel.absoluteSaturationOfColor(color);
            const float b = wheel.absoluteBrightnessOfColor(color);
            // Saturation and brightness must be brought into 0 to 100 after the key's share is
            // added. NaN fails these comparisons as well, so no separate test for it is needed.
            EXPECT_TRUE(s >= 0 && s <= 100) << s;
            EXPECT_TRUE(b >= 0 && b <= 100) << b;
            const auto p = wheel.previewColorForWheelColor(color);
            // The check comes before the value is dereferenced, and being an ASSERT it ends the
            // test at the first bad colour instead of reporting up to 20000 of them.
            ASSERT_TRUE(p);
            ASSERT_TRUE(finiteColor(*p));
        }
        // What opened can be written and opened again.
        PTWheel again;
        // Defaults and limits applied on opening must themselves be valid input, so a second pass
        // may not drop a colour or change the mode again.
        again.applyDictionaryRepresentation(wheel.dictionaryRepresentation(), false);
        EXPECT_EQ(again.numberOfColors(), wheel.numberOfColors());
        EXPECT_EQ(again.mode(), wheel.mode()) << "a stored mode is saved back as it was";
    }
}

TEST(WheelDictionary, WithoutKeyRelativeColoursResolveAgainstZero)
{
    PTWheel wheel;
    wheel.applyDictionaryRepresentation(
        {{"Wheel Color Scheme", 2}, {"Offset Angle", 30}, {"Wheel Angle", 90},
         {"Colors", QVariantList{QVariantMap{{"Type", 2}, {"Offset Position", 1}, {"Saturation", 40}, {"Brightness", 50}}}}},
        false);
    ASSERT_EQ(wheel.numberOfColors(), 1);
    EXPECT_EQ(wheel.keyColor(), nullptr);
    const auto& c = wheel.colors().front();
    // A relative colour lies at the wheel angle minus its position times the offset angle: 90 - 1
    // * 30 = 60. Positive positions therefore go towards smaller angles.
    EXPECT_EQ(wheel.absoluteAngleOfColor(c), 60.0f);
    // Saturation and brightness of a relative colour are offsets from the key. Without a key they
    // are added to 0, so 0 + 40 and 0 + 50 come out unchanged.
    EXPECT_EQ(wheel.absoluteSaturationOfColor(c), 40.0f);
    EXPECT_EQ(wheel.absoluteBrightnessOfColor(c), 50.0f);
    // The next scheme change makes a key again.
    wheel.setColorScheme(PTWheelColorSchemeComplementary);
    ASSERT_TRUE(wheel.keyColor());
    // The scheme change does not just recolour the one entry; it fills the wheel up to the five
    // colours of the scheme, key included.
    EXPECT_EQ(wheel.numberOfColors(), 5);
}

TEST(WheelDictionary, StoredLockWithFewerDigitsStillHolds)
{
    // A state whose text matches the key's computed colour but whose floats are not exactly equal.
    PTWheel source;
    source.matchKeyColorToColor(Color(0.3f, 0.6f, 0.9f));
    QVariantMap d = source.dictionaryRepresentation();
    const auto state = colorWithDescription(d.value(PTWheelPropertyKeyLockedPreviewState));
    ASSERT_TRUE(state);
    // Six significant digits are fewer than a float can need, so a value such as 0.1234567 is
    // written as 0.123457 and reads back slightly different.
    auto shortText = [](float v) { return QString::number(double(v), 'g', 6); };
    d.insert(PTWheelPropertyKeyLockedPreviewState,
             QStringLiteral("UIDeviceRGBColorSpace %1 %2 %3 1").arg(shortText(state->red), shortText(state->green), shortText(state->blue)));
    PTWheel wheel;
    wheel.applyDictionaryRepresentation(d, false);
    // The lock applies while the stored state agrees with the key's computed colour. Comparing the
    // floats exactly would drop it here, and the key would show its computed colour instead of the
    // one it was matched to.
    EXPECT_EQ(wheel.previewColorForWheelColor(wheel.keyColor()), Color(0.3f, 0.6f, 0.9f))
        << "short state text " << d.value(PTWheelPropertyKeyLockedPreviewState).toString().toStdString();
}

TEST(WheelDictionary, DocumentKeepsItsNameWhateverSchemeTheWheelShowedBefore)
{
    // The scheme change while applying renames after the scheme being left, which belongs to the wheel
    // shown before, not to the document.
    struct Case { int shown; const char* name; int scheme; };
    // Most names contain the scheme the wheel showed before, at the start, at the end or as the
    // whole name, and "Nonesuch" merely begins with "None". If the rename reached the document's
    // name, "Analogous evening" would turn into "Triadic evening".
    const Case cases[] = {
        {PTWheelColorSchemeAnalogous, "Analogous evening", PTWheelColorSchemeTriadic},
        {PTWheelColorSchemeAnalogous, "Sunset Analogous", PTWheelColorSchemeComplementary},
        {PTWheelColorSchemeTriadic, "Triadic", PTWheelColorSchemeAnalogous},
        {PTWheelColorSchemeNone, "Nonesuch", PTWheelColorSchemeMonochromatic},
        {PTWheelColorSchemeTriadic, nullptr, PTWheelColorSchemeSplitComplementary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(no name)");
        QVariantMap d{{"Wheel Mode", 0}, {"Wheel Color Scheme", c.scheme}, {"Colors", QVariantList{QVariantMap{{"Type", 0}}}}};
        if (c.name) d.insert(PTWheelPropertyNameName, QString::fromUtf8(c.name));
        PTWheel wheel;
        wheel.setColorScheme(c.shown);
        // This follows the scheme change so that the wheel really carries this name when the
        // document is applied; a document without a name must clear it.
        wheel.setName(QStringLiteral("Shown before"));
        wheel.applyDictionaryRepresentation(d, false);
        EXPECT_EQ(wheel.colorScheme(), c.scheme);
        // A missing name has to come out as a null string, which is distinct from an empty one,
        // and not as the name of the wheel shown before.
        if (c.name) EXPECT_EQ(wheel.name(), QString::fromUtf8(c.name));
        else EXPECT_TRUE(wheel.name().isNull());
    }
}
