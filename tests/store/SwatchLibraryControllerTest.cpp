/*
 * Checks the swatch store from its table of libraries down to the order of ranked colours, using
 * both the shipped libraries and small property lists written into the user library folder. A
 * typical case builds name and record maps, serialises them, writes the file under a library's
 * identifier and then asks the store about that identifier. The store caches what it has read, so
 * a case that rewrites a file must invalidate that library before the new content can show.
 * Rankings are compared with hand-worked orders and with a separate plain ranking that serves as
 * the reference.
 */
#include "LiteralRanking.h"

#include "Bundle.h"
#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "Paths.h"
#include "PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <cmath>
#include <random>

using platform::Color;
using pallanto::reference::literalRanking;
using pallanto::reference::namesOf;

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Each of these strings is identifier, file name and display name at once. The registered and
// trademark signs are part of the key, so they must survive as UTF-8 for a lookup to match.
const QString kCoated = QString::fromUtf8("PANTONE\u00AE solid coated");
const QString kUncoated = QString::fromUtf8("PANTONE\u00AE solid uncoated");
const QString kGoeCoated = QString::fromUtf8("PANTONE\u00AE Goe\u2122 coated");
const QString kGoeUncoated = QString::fromUtf8("PANTONE\u00AE Goe\u2122 uncoated");
const QString kWebSafe = QStringLiteral("Web Safe Colors");
const QString kHtml = QStringLiteral("HTML Colors");

QString userLibraryFolder() { return platform::Paths::libraryDirectory() + QStringLiteral("/Swatch Libraries"); }

// Puts a library file where the store looks for user libraries, replacing an earlier one of the
// same identifier. The ASSERTs leave only this helper: after a failure the calling test carries
// on, already marked as failed.
void writeUserLibrary(const QString& identifier, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(userLibraryFolder()));
    QFile file(userLibraryFolder() + QLatin1Char('/') + identifier + QStringLiteral(".plist"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(PALLANTO_SOURCE_DIR "/tests/store/fixtures/") + QLatin1String(name));
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    // If the file does not open, the caller gets empty bytes along with the recorded failure.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Components are QVariants so that a case can mix integers, reals and text, for example a blue of
// "lots".
QVariantMap rgb(const QVariant& r, const QVariant& g, const QVariant& b)
{
    return {{QStringLiteral("Red"), r}, {QStringLiteral("Green"), g}, {QStringLiteral("Blue"), b}};
}

// Serialises a root with the two keys the store reads. The names list carries the library order,
// while the info map is sorted by key, so a test about order has to look to the names.
QByteArray libraryData(const QStringList& names, const QVariantMap& info, bool binary = true)
{
    const QVariantMap root{{QStringLiteral("Color Names"), names}, {QStringLiteral("Color Info"), info}};
    return binary ? platform::PropertyList::binaryData(root) : platform::PropertyList::xmlData(root);
}

// Each test gets its own store and an empty user library folder.
class SwatchStore : public ::testing::Test {
protected:
    // Cleared before the test as well as after it, since a run that was cut short could leave
    // files that would take precedence over shipped libraries.
    void SetUp() override { QDir(userLibraryFolder()).removeRecursively(); }
    void TearDown() override { QDir(userLibraryFolder()).removeRecursively(); }

    // Takes the names from the raw root instead of colorNamesForLibrary, so the caching tests see
    // which version of the file is held. A library that does not load gives an empty list.
    QStringList loadedNames(const QString& identifier)
    {
        const auto data = store.colorDataForLibrary(identifier);
        return data ? data->value(QStringLiteral("Color Names")).toStringList() : QStringList();
    }

    // GoogleTest constructs a new fixture object for each test, so no cached library passes from
    // one test to the next.
    PTSwatchLibraryController store;
};

TEST(SwatchLibraryTable, ColumnsAndLookupsBetweenThem)
{
    PTSwatchLibraryController store;
    const QStringList table{kCoated, kUncoated, kGoeCoated, kGoeUncoated, kWebSafe, kHtml};
    EXPECT_EQ(store.numberOfLibraries(), 6);
    EXPECT_EQ(store.libraryIdentifiers(), table);
    EXPECT_EQ(store.libraryFilenames(), table);
    EXPECT_EQ(store.libraryNames(), table);

    struct Case {
        QString argument;
        // Because the three columns hold the same text, one expected value serves all three
        // lookups below.
        QString row; // null: not in the table
    };
    const Case cases[] = {
        {kWebSafe, kWebSafe},
        {kGoeUncoated, kGoeUncoated},
        {kHtml, kHtml},
        {QStringLiteral("web safe colors"), QString()},          // case matters
        {QStringLiteral("PANTONE solid coated"), QString()},     // so does the registered sign
        {QStringLiteral("PANTONE\u00AE Goe(TM) coated"), QString()},
        {kHtml + QLatin1Char(' '), QString()},
        {QString(""), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        EXPECT_EQ(store.libraryNameForIdentifier(c.argument), c.row);
        EXPECT_EQ(store.libraryIdentifierForName(c.argument), c.row);
        EXPECT_EQ(store.libraryFilenameForName(c.argument), c.row);
        // Qt treats a null and an empty QString as equal, so the comparisons above would accept
        // either. This line insists that a miss is null, even when the argument itself is the
        // empty string.
        EXPECT_EQ(store.libraryNameForIdentifier(c.argument).isNull(), c.row.isNull());
    }
}

TEST_F(SwatchStore, ShippedLibrariesAreCompleteAndConsistent)
{
    const struct {
        QString identifier;
        int colors;
        // Whether the records also carry L, a and b next to the RGB components.
        bool lab;
    } cases[] = {
        {kCoated, 1729, false}, {kUncoated, 1729, false}, {kGoeCoated, 0, false},
        {kGoeUncoated, 0, false}, {kWebSafe, 216, true},    {kHtml, 148, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        EXPECT_EQ(store.numberOfColorsInLibrary(c.identifier), c.colors);
        // The two Goe libraries have no colours to offer, so an absent list counts as an empty one
        // here and the loop over names does not run for them.
        const QStringList names = store.colorNamesForLibrary(c.identifier).value_or(QStringList());
        ASSERT_EQ(names.size(), c.colors);
        // Records are looked up by name, so a repeated name would make two entries share one
        // record. The set collapses repeats and its size then falls short of the count.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), c.colors) << "names repeat";
        for (const QString& name : names) {
            const auto record = store.colorInfoForLibrary(c.identifier, name);
            ASSERT_TRUE(record) << name.toStdString();
            for (const char* key : {"Red", "Green", "Blue"}) {
                const QVariant v = record->value(QLatin1String(key));
                // Shipped components must be stored as whole numbers. A real or a numeric string
                // would still give a preview colour, so only the type check catches a change in
                // the data.
                ASSERT_EQ(v.typeId(), QMetaType::LongLong) << name.toStdString() << " " << key;
                EXPECT_GE(v.toLongLong(), 0);
                EXPECT_LE(v.toLongLong(), 255);
            }
            EXPECT_EQ(record->contains(QStringLiteral("L")) && record->contains(QStringLiteral("a"))
                          && record->contains(QStringLiteral("b")),
                      c.lab)
                << name.toStdString();
            const auto preview = store.previewColorForLibrary(c.identifier, name);
            ASSERT_TRUE(preview);
            // Exact float equality is intended: the test repeats the division by 255 in float, so
            // a preview that was rounded or computed along another path would differ.
            EXPECT_EQ(preview->red, float(record->value(QStringLiteral("Red")).toLongLong()) / 255.0f);
            EXPECT_EQ(preview->alpha, 1.0f);
        }
    }
}

TEST_F(SwatchStore, WebSafeAndHtmlColorsFollowTheirStandards)
{
    // Web-safe: every combination of 00, 33, 66, 99, CC, FF, named by its own hexadecimal text, ascending.
    const QStringList web = store.colorNamesForLibrary(kWebSafe).value_or(QStringList());
    ASSERT_EQ(web.size(), 216);
    for (int i = 0; i < web.size(); ++i) {
        const auto c = store.previewColorForLibrary(kWebSafe, web[i]);
        ASSERT_TRUE(c);
        EXPECT_EQ(web[i], PTColorConversionHexStringFromRGB(c->red, c->green, c->blue));
        // The index read as a three-digit number in base 6, red first. For i = 100 the digits are
        // 2, 4, 4; times 51 they give 102, 204, 204, which is 66CCCC.
        const int steps[3] = {i / 36, (i / 6) % 6, i % 6};
        EXPECT_EQ(web[i], QStringLiteral("%1%2%3")
                              .arg(steps[0] * 51, 2, 16, QLatin1Char('0'))
                              .arg(steps[1] * 51, 2, 16, QLatin1Char('0'))
                              .arg(steps[2] * 51, 2, 16, QLatin1Char('0'))
                              .toUpper());
    }

    const QStringList html = store.colorNamesForLibrary(kHtml).value_or(QStringList());
    // Sorting a copy and comparing proves the order without listing the 148 names. The comparison
    // ignores case, so capitals inside names do not affect their place.
    QStringList sorted = html;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(html, sorted);
    // Spot checks, including both spellings of grey and the Aqua and Cyan pair. Names that share a
    // colour must each keep their own entry.
    const struct {
        const char* name;
        const char* hex;
    } named[] = {{"AliceBlue", "F0F8FF"}, {"RebeccaPurple", "663399"}, {"Gray", "808080"},
                 {"Grey", "808080"},      {"DarkSlateGrey", "2F4F4F"}, {"LightGoldenrodYellow", "FAFAD2"},
                 {"YellowGreen", "9ACD32"}, {"Aqua", "00FFFF"},      {"Cyan", "00FFFF"}};
    for (const auto& n : named) {
        const auto c = store.previewColorForLibrary(kHtml, QLatin1String(n.name));
        ASSERT_TRUE(c) << n.name;
        EXPECT_EQ(PTColorConversionHexStringFromRGB(c->red, c->green, c->blue), QLatin1String(n.hex)) << n.name;
    }
    EXPECT_FALSE(html.contains(QStringLiteral("Transparent")));

    // CIELAB under D50 of well-known sRGB colours.
    const struct {
        QString library, name;
        double L, a, b;
    } lab[] = {{kHtml, QStringLiteral("White"), 100, 0, 0},
               {kHtml, QStringLiteral("Black"), 0, 0, 0},
               {kHtml, QStringLiteral("Red"), 54.29, 80.80, 69.89},
               {kWebSafe, QStringLiteral("0000FF"), 29.57, 68.30, -112.03}};
    // The tolerance of 0.05 allows for the reference values being given to two decimals at most.
    for (const auto& l : lab) {
        const QVariantMap r = store.colorInfoForLibrary(l.library, l.name).value_or(QVariantMap());
        EXPECT_NEAR(r.value(QStringLiteral("L")).toDouble(), l.L, 0.05) << l.name.toStdString();
        EXPECT_NEAR(r.value(QStringLiteral("a")).toDouble(), l.a, 0.05) << l.name.toStdString();
        EXPECT_NEAR(r.value(QStringLiteral("b")).toDouble(), l.b, 0.05) << l.name.toStdString();
    }
}

TEST_F(SwatchStore, ReadsAFileOnceUntilItsLibraryIsInvalidated)
{
    // Two libraries are loaded so that dropping one can be told apart from dropping both. Neither
    // has shipped data, so every name seen below comes from these files.
    writeUserLibrary(kGoeCoated, libraryData({QStringLiteral("First")}, {{QStringLiteral("First"), rgb(1, 2, 3)}}));
    writeUserLibrary(kGoeUncoated, libraryData({QStringLiteral("Other")}, {{QStringLiteral("Other"), rgb(1, 2, 3)}}));
    const auto first = store.colorDataForLibrary(kGoeCoated);
    ASSERT_TRUE(first);
    EXPECT_EQ(loadedNames(kGoeUncoated), QStringList{QStringLiteral("Other")});
    // The repository lists what is loaded, in key order, and at this point that is exactly the two
    // libraries that were asked for.
    EXPECT_EQ(store.libraryRepository().keys(), (QStringList{kGoeCoated, kGoeUncoated}));

    // The files change on disk; the cached data stays until its library is dropped.
    writeUserLibrary(kGoeCoated, libraryData({QStringLiteral("Second")}, {{QStringLiteral("Second"), rgb(4, 5, 6)}}));
    writeUserLibrary(kGoeUncoated, libraryData({QStringLiteral("Changed")}, {{QStringLiteral("Changed"), rgb(4, 5, 6)}}));
    // The map taken before the rewrite must still equal what the store returns. The count and the
    // nearest colour that follow must answer from the same cached data, not from the new file.
    EXPECT_EQ(store.colorDataForLibrary(kGoeCoated), first);
    EXPECT_EQ(store.numberOfColorsInLibrary(kGoeCoated), 1);
    EXPECT_EQ(store.nameOfColorClosestToColor(Color(0, 0, 0), kGoeCoated), QStringLiteral("First"));

    store.invalidateColorDataForLibrary(kHtml); // not loaded: nothing happens
    store.invalidateColorDataForLibrary(kGoeCoated);
    EXPECT_EQ(store.libraryRepository().keys(), QStringList{kGoeUncoated});
    EXPECT_EQ(loadedNames(kGoeCoated), QStringList{QStringLiteral("Second")});
    // "Changed" is already on disk for this library, so still seeing "Other" shows that the
    // earlier invalidation did not reach it.
    EXPECT_EQ(loadedNames(kGoeUncoated), QStringList{QStringLiteral("Other")}); // only one library was dropped

    // A null identifier stands for every library: the repository empties, and the next request
    // picks up "Changed".
    store.invalidateColorDataForLibrary(QString());
    EXPECT_TRUE(store.libraryRepository().isEmpty());
    EXPECT_EQ(loadedNames(kGoeUncoated), QStringList{QStringLiteral("Changed")});

    writeUserLibrary(kGoeUncoated, libraryData({QStringLiteral("Third")}, {{QStringLiteral("Third"), rgb(4, 5, 6)}}));
    store.invalidateLibraryRepository();
    EXPECT_TRUE(store.libraryRepository().isEmpty());
    // The ranking is the first request after the drop, so it has to load the file by itself,
    // without an earlier call for the data.
    EXPECT_EQ(store.nameOfColorClosestToColor(Color(0, 0, 0), kGoeUncoated), QStringLiteral("Third"));
    // The repository hands out the same root that the lookup gives, wrapped in a QVariant under
    // the library's identifier.
    EXPECT_EQ(store.libraryRepository().value(kGoeUncoated).toMap(), *store.colorDataForLibrary(kGoeUncoated));
}

TEST_F(SwatchStore, LibraryWithoutDataGivesNothingAndIsTriedAgain)
{
    // The shipped file of "HTML Colors" is also reachable by a path-like name: it must not load.
    const QString outsideTable[] = {QString(), QString(""), QStringLiteral("Nope"),
                                    QStringLiteral("../Swatch Libraries/HTML Colors"), kGoeCoated};
    for (const QString& identifier : outsideTable) {
        SCOPED_TRACE(identifier.toStdString());
        EXPECT_FALSE(store.colorDataForLibrary(identifier));
        EXPECT_EQ(store.numberOfColorsInLibrary(identifier), 0);
        EXPECT_FALSE(store.colorNamesForLibrary(identifier));
        EXPECT_FALSE(store.allColorInfoForLibrary(identifier));
        EXPECT_FALSE(store.colorInfoForLibrary(identifier, QStringLiteral("White")));
        EXPECT_FALSE(store.previewColorForLibrary(identifier, QStringLiteral("White")));
        EXPECT_TRUE(store.namesOfColorsClosestToColor(Color(1, 1, 1), identifier).isEmpty());
        EXPECT_TRUE(store.nameOfColorClosestToColor(Color(1, 1, 1), identifier).isNull());
        EXPECT_TRUE(store.rankedColorsClosestToColor(Color(1, 1, 1), identifier).empty());
    }
    // Failed loads leave no entry behind. That is what lets the file written next be found without
    // an invalidation.
    EXPECT_TRUE(store.libraryRepository().isEmpty());

    writeUserLibrary(kGoeCoated, libraryData({QStringLiteral("Late")}, {{QStringLiteral("Late"), rgb(9, 9, 9)}}));
    EXPECT_EQ(store.numberOfColorsInLibrary(kGoeCoated), 1);
}

// The parameter is a fixture file name, so the same expectations run against the XML and the
// binary encoding of one library.
class UserLibraryFormat : public SwatchStore, public ::testing::WithParamInterface<const char*> {};

TEST_P(UserLibraryFormat, UserFileIsReadAndTakesPrecedence)
{
    const QByteArray bytes = fixture(GetParam());
    // For "HTML Colors" the count of 4 instead of 148 shows that the user file replaces the
    // shipped one and is not merged with it.
    for (const QString& identifier : {kGoeCoated, kHtml}) { // a library without a shipped file, and one with
        SCOPED_TRACE(identifier.toStdString());
        writeUserLibrary(identifier, bytes);
        const QStringList expected{QStringLiteral("Sample Red"), QStringLiteral("Sample Green"),
                                   QStringLiteral("Unrecorded"), QStringLiteral("Sample Blue")};
        EXPECT_EQ(store.colorNamesForLibrary(identifier), expected);
        EXPECT_EQ(store.numberOfColorsInLibrary(identifier), 4);
        // Four names but three records: "Unrecorded" is listed without one. It counts as a colour
        // of the library, yet has no info, no preview and no place in a ranking.
        EXPECT_EQ(store.allColorInfoForLibrary(identifier).value_or(QVariantMap()).size(), 3);
        EXPECT_EQ(store.colorDataForLibrary(identifier)->value(QStringLiteral("Comment")).toString(),
                  QStringLiteral("a small user library")); // other root keys are kept
        EXPECT_FALSE(store.colorInfoForLibrary(identifier, QStringLiteral("Unrecorded")));
        EXPECT_FALSE(store.previewColorForLibrary(identifier, QStringLiteral("Unrecorded")));
        // Integers, reals and numeric strings read the same.
        EXPECT_EQ(store.previewColorForLibrary(identifier, QStringLiteral("Sample Red")), Color(1, 0, 0));
        EXPECT_EQ(store.previewColorForLibrary(identifier, QStringLiteral("Sample Green")), Color(0, 1, 0));
        EXPECT_EQ(store.previewColorForLibrary(identifier, QStringLiteral("Sample Blue")), Color(0, 0, 1));
        // A numeric string outside the colour components stays a string; reading a library does
        // not convert it.
        EXPECT_EQ(store.colorInfoForLibrary(identifier, QStringLiteral("Sample Red"))->value(QStringLiteral("Page")),
                  QVariant(QStringLiteral("1")));
        // Blue shares the target's hue. Red and green each lie a third of the hue circle away from
        // it, and red comes earlier in the library.
        EXPECT_EQ(store.namesOfColorsClosestToColor(Color(0.1f, 0.1f, 0.9f), identifier),
                  (QStringList{QStringLiteral("Sample Blue"), QStringLiteral("Sample Red"), QStringLiteral("Sample Green")}));
    }
}

INSTANTIATE_TEST_SUITE_P(XmlAndBinary, UserLibraryFormat,
                         ::testing::Values("user-library-xml.plist", "user-library-binary.plist"));

TEST_F(SwatchStore, MalformedFilesGiveQuietDefaults)
{
    // XML on purpose, to be cut in half below; the binary sample is cut near its end, which
    // removes part of its trailer.
    const QByteArray good = libraryData({QStringLiteral("A"), QStringLiteral("B")},
                                        {{QStringLiteral("A"), rgb(255, 0, 0)}, {QStringLiteral("B"), rgb(0, 0, 255)}},
                                        false);
    const QByteArray goodBinary = libraryData({QStringLiteral("A")}, {{QStringLiteral("A"), rgb(255, 0, 0)}});
    // Takes QVariants where libraryData takes typed arguments, so a case can put a string or an
    // array where the store expects something else.
    auto root = [](const QVariant& names, const QVariant& info) {
        return platform::PropertyList::binaryData(
            QVariantMap{{QStringLiteral("Color Names"), names}, {QStringLiteral("Color Info"), info}});
    };
    const QVariantMap oneRecord{{QStringLiteral("A"), rgb(255, 0, 0)}};
    // Loading and having usable content are separate outcomes. A dictionary root loads even when
    // both keys are missing, while any other root fails the whole file. For "names of other types"
    // only the string "A" survives out of four items, giving one name and one ranked colour.
    const struct {
        const char* what;
        QByteArray bytes;
        bool loads;
        std::optional<int> names; // colorNamesForLibrary's size, nothing when absent
        bool info;
        int ranked;
    } cases[] = {
        {"empty file", QByteArray(), false, std::nullopt, false, 0},
        {"not a property list", "Red Green Blue\n", false, std::nullopt, false, 0},
        {"truncated XML", good.left(good.size() / 2), false, std::nullopt, false, 0},
        {"truncated binary", goodBinary.left(goodBinary.size() - 9), false, std::nullopt, false, 0},
        {"array root", platform::PropertyList::binaryData(QVariantList{QStringLiteral("A")}), false, std::nullopt, false, 0},
        {"string root", platform::PropertyList::xmlData(QStringLiteral("Color Names")), false, std::nullopt, false, 0},
        {"no keys", platform::PropertyList::binaryData(QVariantMap{}), true, std::nullopt, false, 0},
        {"names a string", root(QStringLiteral("A"), oneRecord), true, std::nullopt, true, 0},
        {"info an array", root(QStringList{QStringLiteral("A")}, QVariantList{oneRecord}), true, 1, false, 0},
        {"names of other types", root(QVariantList{QStringLiteral("A"), 7, QVariantMap{}, true}, oneRecord), true, 1, true, 1},
        {"record a string", root(QStringList{QStringLiteral("A"), QStringLiteral("B")},
                                 QVariantMap{{QStringLiteral("A"), rgb(255, 0, 0)}, {QStringLiteral("B"), QStringLiteral("red")}}),
         true, 2, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the new file is read: the data of the previous case that loaded would
        // otherwise answer for this one.
        store.invalidateColorDataForLibrary(QString());
        writeUserLibrary(kGoeCoated, c.bytes);
        EXPECT_EQ(store.colorDataForLibrary(kGoeCoated).has_value(), c.loads);
        const auto names = store.colorNamesForLibrary(kGoeCoated);
        // Turns the list into its size but keeps absence apart from zero, since std::nullopt and 0
        // are different results in the table.
        EXPECT_EQ(names ? std::optional<int>(int(names->size())) : std::nullopt, c.names);
        EXPECT_EQ(store.numberOfColorsInLibrary(kGoeCoated), c.names.value_or(0));
        EXPECT_EQ(store.allColorInfoForLibrary(kGoeCoated).has_value(), c.info);
        // Holds in each case: "B" either has no record in what was loaded or has a string in place
        // of one, and a string is not accepted as a record.
        EXPECT_FALSE(store.colorInfoForLibrary(kGoeCoated, QStringLiteral("B")));
        EXPECT_EQ(store.namesOfColorsClosestToColor(Color(1, 0, 0), kGoeCoated).size(), c.ranked);
        EXPECT_EQ(store.nameOfColorClosestToColor(Color(1, 0, 0), kGoeCoated).isNull(), c.ranked == 0);
        if (c.loads) {
            // What callers read from the root agrees with the store's own lookups, in property-list types.
            const QVariantMap data = *store.colorDataForLibrary(kGoeCoated);
            const QVariant rootNames = data.value(QStringLiteral("Color Names"));
            // A QVariant holding one string converts to a list of one, so the 0 expected for
            // "names a string" means the root does not pass the raw value through. Likewise the
            // list with mixed types must arrive already filtered, with 1 entry and not 4.
            EXPECT_EQ(rootNames.toStringList().size(), c.names.value_or(0));
            if (c.names) {
                // A QStringList would compare equal after conversion but is a different type from
                // the list a property list yields, so the type is checked on its own.
                EXPECT_EQ(rootNames.typeId(), QMetaType::QVariantList);
                EXPECT_EQ(rootNames.toStringList(), *names);
            }
            if (c.info) EXPECT_EQ(data.value(QStringLiteral("Color Info")).typeId(), QMetaType::QVariantMap);
        }
    }
}

TEST_F(SwatchStore, MissingOrUnusableComponents)
{
    // "No Blue" lacks a component and "Text Blue" holds no number: neither has a preview colour, yet both
    // rank as if the component were 0. "Huge" overflows a float; it ranks, last.
    const QStringList names{QStringLiteral("Blue"), QStringLiteral("Huge"), QStringLiteral("No Blue"), QStringLiteral("Text Blue")};
    // Removing the key gives a record with two components, which is a different case from a blue
    // that is present but is not a number.
    QVariantMap noBlue = rgb(255, 128, 0);
    noBlue.remove(QStringLiteral("Blue"));
    const QVariantMap info{{QStringLiteral("Blue"), rgb(0, 0, 255)},
                           {QStringLiteral("Huge"), rgb(1e300, 0.0, 0.0)},
                           {QStringLiteral("No Blue"), noBlue},
                           {QStringLiteral("Text Blue"), rgb(255, 128, QStringLiteral("lots"))}};
    writeUserLibrary(kGoeCoated, libraryData(names, info));

    EXPECT_EQ(store.colorInfoForLibrary(kGoeCoated, QStringLiteral("No Blue")), noBlue);
    EXPECT_FALSE(store.previewColorForLibrary(kGoeCoated, QStringLiteral("No Blue")));
    EXPECT_FALSE(store.previewColorForLibrary(kGoeCoated, QStringLiteral("Text Blue")));
    EXPECT_TRUE(store.previewColorForLibrary(kGoeCoated, QStringLiteral("Blue")));

    // Equals both incomplete swatches once their missing blue counts as 0, so each is at distance
    // exactly 0 and library order decides between them.
    const Color target(1, 128 / 255.0f, 0);
    const auto ranking = store.rankedColorsClosestToColor(target, kGoeCoated);
    ASSERT_EQ(ranking.size(), 4u);
    EXPECT_EQ(ranking[0].name, QStringLiteral("No Blue"));
    EXPECT_EQ(ranking[0].distance, 0.0f);
    EXPECT_EQ(ranking[1].name, QStringLiteral("Text Blue"));
    EXPECT_EQ(ranking[1].distance, 0.0f);
    EXPECT_EQ(ranking[2].name, QStringLiteral("Blue"));
    EXPECT_EQ(ranking[3].name, QStringLiteral("Huge"));
    // The nearest-name lookup must settle the tie as the full ranking does, in favour of the
    // swatch listed first.
    EXPECT_EQ(store.nameOfColorClosestToColor(target, kGoeCoated), QStringLiteral("No Blue"));

    // Only unusable numbers: every distance is NaN, and the ranking keeps library order.
    const QStringList hugeNames{QStringLiteral("Huge 2"), QStringLiteral("Huge 1"), QStringLiteral("Huge 3")};
    // The names are out of alphabetical order while the info map sorts its keys, so a ranking that
    // walked the records instead of the names would give "Huge 1" first.
    writeUserLibrary(kGoeUncoated, libraryData(hugeNames, {{QStringLiteral("Huge 1"), rgb(1e300, 0.0, 0.0)},
                                                           {QStringLiteral("Huge 2"), rgb(0.0, 1e300, 0.0)},
                                                           {QStringLiteral("Huge 3"), rgb(0.0, 0.0, 1e300)}}));
    EXPECT_EQ(store.namesOfColorsClosestToColor(target, kGoeUncoated), hugeNames);
    EXPECT_EQ(store.nameOfColorClosestToColor(target, kGoeUncoated), hugeNames.first());
}

TEST_F(SwatchStore, DistancesWrapRoundTheHueCircle)
{
    // Builds a record from hue, saturation and brightness, keeping the components as reals.
    // Rounding them to whole numbers would shift the hue by more than the small tolerances below
    // allow.
    auto hsbRecord = [](float h, float s, float b) {
        const Color c = Color::hsb(h, s, b);
        return rgb(double(c.red) * 255.0, double(c.green) * 255.0, double(c.blue) * 255.0);
    };
    const QVariantMap info{{QStringLiteral("Black"), rgb(0, 0, 0)},
                           {QStringLiteral("Cyan"), rgb(0, 255, 255)},
                           {QStringLiteral("Hue 0.5"), hsbRecord(0.5f, 1, 1)},
                           {QStringLiteral("Hue 0.02"), hsbRecord(0.02f, 1, 1)}};
    writeUserLibrary(kGoeCoated, libraryData(info.keys(), info));
    // Finds one swatch's distance in the full ranking. ADD_FAILURE is used because a lambda that
    // returns a value cannot hold a fatal assertion; the -1 is a value no case expects.
    auto distance = [&](const Color& target, const QString& name) {
        for (const PTSwatchRank& r : store.rankedColorsClosestToColor(target, kGoeCoated))
            if (r.name == name) return r.distance;
        ADD_FAILURE() << name.toStdString() << " not ranked";
        return -1.0f;
    };
    // Hue weighs 0.75 and brightness 0.125. Opposite hues are half a circle apart, the largest
    // possible gap, giving 0.75 x 0.5 = 0.375. Hues 0.98 and 0.02 are 0.04 apart across the wrap,
    // giving 0.03. A tolerance of 0 asks for exact equality.
    const struct {
        Color target;
        QString swatch;
        float distance;
        float tolerance;
    } cases[] = {
        {Color(1, 1, 1), QStringLiteral("Black"), 0.125f, 0.0f},     // brightness 1 apart only
        {Color(1, 0, 0), QStringLiteral("Cyan"), 0.375f, 0.0f},       // opposite hue
        {Color::hsb(0.98f, 1, 1), QStringLiteral("Hue 0.02"), 0.75f * 0.04f, 2e-4f}, // not 0.75 x 0.96
        {Color::hsb(0.02f, 1, 1), QStringLiteral("Hue 0.02"), 0.0f, 2e-5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swatch.toStdString());
        EXPECT_NEAR(distance(c.target, c.swatch), c.distance, c.tolerance);
    }
    // Measured the long way round, hue 0.02 would be at 0.72 and lose to hue 0.5 at 0.75 x 0.48 =
    // 0.36, so this result depends on the wrap.
    EXPECT_EQ(store.nameOfColorClosestToColor(Color::hsb(0.98f, 1, 1), kGoeCoated), QStringLiteral("Hue 0.02"));
}

TEST_F(SwatchStore, EqualDistancesKeepLibraryOrder)
{
    // Two identical swatches listed out of alphabetical order, one listed twice, one without a record.
    const QStringList names{QStringLiteral("Zed"), QStringLiteral("Gap"), QStringLiteral("Alpha"),
                            QStringLiteral("Far"), QStringLiteral("Alpha")};
    const QVariantMap info{{QStringLiteral("Zed"), rgb(10, 200, 30)},
                           {QStringLiteral("Alpha"), rgb(10, 200, 30)},
                           {QStringLiteral("Far"), rgb(250, 0, 250)}};
    writeUserLibrary(kGoeCoated, libraryData(names, info));
    const Color target(10 / 255.0f, 200 / 255.0f, 30 / 255.0f);
    // "Alpha" appears twice because the ranking follows the names list, entry by entry, although
    // both entries share one record. "Gap" has no record and drops out, leaving 4 of the 5 names.
    const QStringList expected{QStringLiteral("Zed"), QStringLiteral("Alpha"), QStringLiteral("Alpha"), QStringLiteral("Far")};
    EXPECT_EQ(store.namesOfColorsClosestToColor(target, kGoeCoated), expected);
    // Holds the reference ranking to the same hand-written order, since the comparison over the
    // shipped libraries relies on it.
    EXPECT_EQ(namesOf(literalRanking(store, target, kGoeCoated)), expected);
    EXPECT_EQ(store.nameOfColorClosestToColor(target, kGoeCoated), QStringLiteral("Zed"));
}

TEST_F(SwatchStore, RankingMatchesThePlainRankingOverEveryShippedLibrary)
{
    // A fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(20261218);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> byte(0, 255);
    // The Goe libraries are left out because they ship no colours, and picking a random swatch
    // below takes a remainder by the number of names.
    for (const QString& library : {kCoated, kUncoated, kWebSafe, kHtml}) {
        SCOPED_TRACE(library.toStdString());
        const auto libraryNames = store.colorNamesForLibrary(library);
        ASSERT_TRUE(libraryNames && !libraryNames->isEmpty());
        const QStringList names = *libraryNames;
        std::vector<Color> targets = {Color(0, 0, 0), Color(1, 1, 1), Color(0.5f, 0.5f, 0.5f), Color(1, 0, 0)};
        // Together with the four fixed colours this makes 124 targets for each library: 60
        // anywhere in the cube, 30 on whole byte values and 30 taken from the library itself.
        for (int i = 0; i < 60; ++i) targets.emplace_back(unit(random), unit(random), unit(random));
        for (int i = 0; i < 30; ++i) targets.emplace_back(byte(random) / 255.0f, byte(random) / 255.0f, byte(random) / 255.0f);
        for (int i = 0; i < 30; ++i) // exact swatch colours, where ties at distance 0 happen
            targets.push_back(*store.previewColorForLibrary(library, names[int(random() % unsigned(names.size()))]));

        for (const Color& target : targets) {
            const auto expected = literalRanking(store, target, library);
            const auto ranked = store.rankedColorsClosestToColor(target, library);
            // Fatal, because the loop indexes both rankings with the same i.
            ASSERT_EQ(ranked.size(), expected.size());
            for (size_t i = 0; i < ranked.size(); ++i) {
                ASSERT_EQ(ranked[i].name, expected[i].name) << "position " << i;
                // Distances must agree to the last bit. A small rounding difference could swap two
                // near neighbours, so a tolerance here would hide the cause of a wrong order.
                ASSERT_EQ(ranked[i].distance, expected[i].distance) << "position " << i;
            }
            ASSERT_EQ(store.namesOfColorsClosestToColor(target, library), namesOf(expected));
            ASSERT_EQ(store.nameOfColorClosestToColor(target, library), expected.front().name);
            // With a limit, the result must be the start of the full ranking, ties included, and
            // not just five colours that are close.
            const auto top = store.rankedColorsClosestToColor(target, library, 5);
            ASSERT_EQ(namesOf(top), namesOf(expected).mid(0, 5));
        }
        // A library colour ranks itself first at distance 0.
        const Color own = *store.previewColorForLibrary(library, names.last());
        const auto first = store.rankedColorsClosestToColor(own, library, 1);
        ASSERT_EQ(first.size(), 1u);
        // Only the distance is checked, not the name: another swatch with the same colour may
        // stand earlier in the library and would rightly come first.
        EXPECT_EQ(first[0].distance, 0.0f);
    }
}

TEST(SwatchLibrarySorter, OrdersByDistanceOnly)
{
    const struct {
        float first, second;
        PTComparisonResult result;
    } cases[] = {
        {0.1f, 0.2f, PTComparisonResult::OrderedAscending},
        {0.2f, 0.1f, PTComparisonResult::OrderedDescending},
        {0.3f, 0.3f, PTComparisonResult::OrderedSame},
        {0.0f, -0.0f, PTComparisonResult::OrderedSame},
    };
    int context = 0;
    for (const auto& c : cases) {
        // The names are passed in reverse alphabetical order and must not matter. Equal distances
        // give OrderedSame, with no fallback to the name, so keeping library order is left to the
        // sort that uses this comparison.
        EXPECT_EQ(nameRanksSwatchSorter({QStringLiteral("b"), c.first}, {QStringLiteral("a"), c.second}, &context), c.result)
            << c.first << " vs " << c.second;
    }
}

TEST(SwatchLibraryShared, OneStoreUntilInvalidated)
{
    const auto first = PTSwatchLibraryController::sharedLibraryController();
    EXPECT_EQ(PTSwatchLibraryController::sharedLibraryController(), first);
    // Loads a library into the first store, so that the empty repository of the second one further
    // down means something.
    ASSERT_EQ(first->numberOfColorsInLibrary(kHtml), 148);
    EXPECT_TRUE(first->libraryRepository().contains(kHtml));
    PTSwatchLibraryController::invalidateSharedLibraryController();
    const auto second = PTSwatchLibraryController::sharedLibraryController();
    // The first pointer is still held here, so the new store cannot happen to reuse its address
    // and a difference proves a new object.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->libraryRepository().isEmpty()); // a fresh store with a fresh cache
    EXPECT_EQ(first->nameOfColorClosestToColor(Color(1, 1, 1), kHtml), QStringLiteral("White")); // still usable
}

} // namespace
