/*
 * Feeds colour books in ASE, GPL and CSV form to the importer and reads the result back through
 * the shared library controller, so parsing, storing and loading are tested together. Good files
 * must come back exactly, while bad ones must give a one-line error and leave the stored library
 * as it was. Test files live in a temporary folder, but imports land in the user library folder
 * and the controller is shared, so each test has to undo both. The last test checks the colour
 * model conversions by themselves.
 */
#include "AseWriter.h"

#include "PTSwatchLibraryController.h"
#include "PTSwatchLibraryImporter.h"
#include "PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cmath>

using pallanto::testing::AseWriter;

// GoogleTest finds this by argument-dependent lookup, so it stands in the global namespace beside
// QString. It makes a failed comparison print readable text rather than a list of characters.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QString kGoeCoated = QString::fromUtf8("PANTONE\u00AE Goe\u2122 coated");
const QString kWebSafe = QStringLiteral("Web Safe Colors");

class Importer : public ::testing::Test {
protected:
    // The files are deleted behind the controller's back, so its cache is dropped afterwards;
    // otherwise the next test could still see this one's colours. Removing a file that a test
    // never made just fails quietly.
    void TearDown() override
    {
        QFile::remove(PTSwatchLibraryImporter::userLibraryPath(kGoeCoated));
        QFile::remove(PTSwatchLibraryImporter::userLibraryPath(kWebSafe));
        PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        // Truncating lets a test write the same name twice. The file is closed when the function
        // returns, so the importer finds all the bytes on disk.
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // A record as "Name R,G,B [key=value ...]" from the store, so one comparison reads as the case.
    static QString recordText(const QString& library, const QString& name)
    {
        const auto record = PTSwatchLibraryController::sharedLibraryController()->colorInfoForLibrary(library, name);
        if (!record) return QStringLiteral("(none)");
        QStringList parts{name + QLatin1Char(' ')
                          + QStringList{record->value("Red").toString(), record->value("Green").toString(),
                                        record->value("Blue").toString()}
                                .join(',')};
        // These keys are added just where the record holds them, so a CMYK or Lab source shows its
        // original values and an RGB one shows none.
        for (const char* key : {"Cyan", "Magenta", "Yellow", "Black", "L", "a", "b"})
            if (record->contains(key)) parts << QString::fromLatin1(key) + '=' + record->value(key).toString();
        return parts.join(' ');
    }

    static QStringList libraryText(const QString& library)
    {
        QStringList out;
        // The names keep the store's order, so comparing lists checks the order too. A library the
        // store cannot find gives an empty list.
        const auto names = PTSwatchLibraryController::sharedLibraryController()->colorNamesForLibrary(library);
        for (const QString& name : names.value_or(QStringList())) out << recordText(library, name);
        return out;
    }

    QTemporaryDir m_dir;
};

TEST_F(Importer, EveryFormatReadsBackExactlyThroughTheStore)
{
    // Floats from 0 to 1 become bytes or percentages: 0.5 gives 128, and the Press Red has red 255
    // * (1 - 0) * (1 - 0.2) = 204. A stored Lab lightness of 1 reads back as 100. Group marks add
    // no colours, so five colour entries with one repeated name leave four.
    const QByteArray ase = AseWriter()
                               .color("Orange", "RGB ", {1.0f, 0.5f, 0.0f})
                               .groupStart("Process")
                               .color("Press Red", "CMYK", {0.0f, 0.5f, 1.0f, 0.2f})
                               .color("Paper", "LAB ", {1.0f, 0.0f, 0.0f})
                               .groupEnd()
                               .color("Slate", "Gray", {0.2f})
                               .color("Orange", "RGB ", {0.0f, 0.0f, 1.0f}) // a second "Orange": the first stays
                               .data();
    // The palette's third colour has no name and takes its hex value, 0A141E. The CSV covers a
    // header line, a quoted comma, doubled quotes and a hex colour, and its upper-case extension
    // must be accepted as well.
    const struct {
        const char* file;
        QByteArray bytes;
        QStringList expected;
    } cases[] = {
        {"book.ase", ase,
         {"Orange 255,128,0", "Press Red 204,102,0 Cyan=0 Magenta=50 Yellow=100 Black=20", "Paper 255,255,255 L=100 a=0 b=0",
          "Slate 51,51,51"}},
        {"book.gpl",
         "GIMP Palette\nName: Studio\nColumns: 4\n# a comment\n255   0   0\tCardinal Red\n  0 128 255 Sky \xC3\xA9t\xC3\xA9\n 10  20  30\n",
         {"Cardinal Red 255,0,0", QString::fromUtf8("Sky \u00E9t\u00E9 0,128,255"), "0A141E 10,20,30"}},
        {"book.CSV",
         "name,red,green,blue\r\n\"Smith, Deep Teal\",0,128,128\r\nMint,189,252,201\r\nLemon,#FFF44F\r\n\"Say \"\"Hi\"\"\",1,2,3\r\n",
         {"Smith, Deep Teal 0,128,128", "Mint 189,252,201", "Lemon 255,244,79", "Say \"Hi\" 1,2,3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Starts at -1 so that a count the importer never set cannot pass for a real one. An empty
        // error string means success.
        int count = -1;
        EXPECT_EQ(PTSwatchLibraryImporter::importFile(write(c.file, c.bytes), kGoeCoated, &count), QString());
        EXPECT_EQ(count, c.expected.size());
        EXPECT_EQ(libraryText(kGoeCoated), c.expected);
    }
}

TEST_F(Importer, ReplacesAShippedLibraryAndRemovingBringsItBack)
{
    const auto store = PTSwatchLibraryController::sharedLibraryController();
    const int shipped = store->numberOfColorsInLibrary(kWebSafe);
    // The replacement holds two colours, so the shipped library must hold more for the counts to
    // tell them apart.
    ASSERT_GT(shipped, 2);
    ASSERT_EQ(PTSwatchLibraryImporter::importFile(write("two.csv", "A,1,2,3\nB,4,5,6\n"), kWebSafe), QString());
    EXPECT_EQ(store->numberOfColorsInLibrary(kWebSafe), 2); // shown at once: the cache was dropped
    ASSERT_TRUE(PTSwatchLibraryImporter::removeLibrary(kWebSafe));
    EXPECT_EQ(store->numberOfColorsInLibrary(kWebSafe), shipped);
    QString error;
    // The imported file is gone by now, so a second removal must fail with a reason and not touch
    // the shipped library.
    EXPECT_FALSE(PTSwatchLibraryImporter::removeLibrary(kWebSafe, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(PTSwatchLibraryImporter::installLibrary({}, QStringLiteral("My Book"), &error));
}

TEST_F(Importer, HostileFilesAreRefusedInOneLineAndKeepTheEarlierLibrary)
{
    ASSERT_EQ(PTSwatchLibraryImporter::importFile(write("good.csv", "Kept,9,8,7\n"), kGoeCoated), QString());
    QFile stored(PTSwatchLibraryImporter::userLibraryPath(kGoeCoated));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    // Closed here because the loop below opens the same object again for each case, and opening an
    // open QFile fails.
    stored.close();

    QByteArray manyCsv;
    for (int i = 0; i < 100000; ++i) manyCsv += "C" + QByteArray::number(i) + ",1,2,3\n";
    const QString longName(10000, QLatin1Char('x'));
    const float nan = std::nanf("");
    QByteArray truncatedAse = AseWriter().color("A", "RGB ", {1, 0, 0}).color("B", "RGB ", {0, 1, 0}).data();
    // Cuts the type, the blue value and one byte of green from the second entry, leaving the first
    // entry whole: a reader that kept what it had so far would wrongly succeed.
    truncatedAse.chop(7);
    // The second block declares 2^30 bytes but carries 8, so the length must be checked against
    // the data left before it is used.
    const QByteArray pastEnd =
        AseWriter().color("A", "RGB ", {1, 0, 0}).block(0x0001, QByteArray(8, 'x'), 1 << 30).data();
    // The bytes are a two-byte length, then "a" at 2 and "b" at 4. Setting byte 4 to D8 turns 0062
    // into D862, with the closing zero after it instead of a low surrogate. The model, values and
    // type that follow are well formed, so the name alone is at fault.
    QByteArray loneSurrogate = AseWriter::nameBytes(QStringLiteral("ab"));
    loneSurrogate[4] = char(0xD8); // the second unit becomes an unpaired high surrogate
    loneSurrogate += QByteArray("RGB ") + QByteArray(12, '\0') + QByteArray(2, '\0');
    // Each row is meant to break one rule, such as a count of five blocks where one follows, or a
    // name length of 0x7FFF units in a block of four bytes.
    const struct {
        const char* label;
        const char* file;
        QByteArray bytes;
    } cases[] = {
        {"empty", "e.ase", QByteArray()},
        {"truncated ASE", "t.ase", truncatedAse},
        {"ASE header only", "h.ase", QByteArray("ASEF\0\1", 6)},
        {"block count beyond the file", "c.ase", AseWriter().color("A", "RGB ", {1, 0, 0}).data(5)},
        {"block length past the end", "p.ase", pastEnd},
        {"name length past the block", "n.ase", AseWriter().block(1, QByteArray("\x7f\xff\0A", 4)).data()},
        {"not ASE though named so", "x.ase", "GIMP Palette\n1 2 3 A\n"},
        {"not a GIMP palette", "x.gpl", "Name,1,2,3\n"},
        {"unknown colour model", "m.ase", AseWriter().color("A", "HSV ", {1, 0, 0}).data()},
        {"NaN value", "nan.ase", AseWriter().color("A", "RGB ", {nan, 0, 0}).data()},
        {"value above 1", "big.ase", AseWriter().color("A", "CMYK", {0, 0, 2, 0}).data()},
        {"Lab out of range", "lab.ase", AseWriter().color("A", "LAB ", {0.5f, 300, 0}).data()},
        {"lone surrogate in a name", "s.ase", AseWriter().block(1, loneSurrogate).data()},
        {"value 300", "v.gpl", "GIMP Palette\n300 0 0 Red\n"},
        {"negative value", "n.csv", "Red,-1,0,0\n"},
        {"out of range on the first line", "first.csv", "Red,999,2,3\n"},
        {"bad hex on the first line", "hex.csv", "Red,#FF00\n"},
        {"NaN text", "nan.csv", "Red,nan,0,0\n"},
        {"fraction", "f.csv", "Red,0.5,0,0\n"},
        {"unclosed quote", "q.csv", "\"Red,1,2,3\n"},
        {"invalid UTF-8", "u.csv", "R\xC3\x28" "d,1,2,3\n"},
        {"invalid UTF-8 palette", "u.gpl", "GIMP Palette\n1 2 3 \xFF\xFE\n"},
        {"control character", "cc.csv", "Re\x01" "d,1,2,3\n"},
        {"100,000 entries", "many.csv", manyCsv},
        {"10,000-character name", "long.gpl", "GIMP Palette\n1 2 3 " + longName.toUtf8() + "\n"},
        {"no colours", "none.gpl", "GIMP Palette\n# nothing\n"},
        {"unknown extension", "book.txt", "A,1,2,3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString error = PTSwatchLibraryImporter::importFile(write(c.file, c.bytes), kGoeCoated);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(error.contains(QLatin1Char('\n')));
        // Checked both through the store and byte by byte on disk, so neither a partial import nor
        // a rewritten file can slip through.
        EXPECT_EQ(libraryText(kGoeCoated), QStringList{"Kept 9,8,7"});
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), before);
        stored.close();
    }
    // A first line of numbers out of range is a mistake to point at, not a header to skip.
    EXPECT_TRUE(PTSwatchLibraryImporter::importFile(write("first.csv", "Red,999,2,3\n"), kGoeCoated).startsWith("line 1:"));
}

TEST_F(Importer, ReadsOnlyRegularFiles)
{
    const QString fifo = m_dir.path() + QStringLiteral("/pipe.csv");
    // No one writes to this pipe, so an importer that simply opened it for reading would block and
    // hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The folder carries a known extension, so its name cannot be the reason for the refusal.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.gpl")));
    const QString target = write("real.csv", "Linked,1,2,3\n");
    ASSERT_TRUE(QFile::link(target, m_dir.path() + QStringLiteral("/link.csv")));
    for (const QString name : {"pipe.csv", "folder.gpl", "missing.ase"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(PTSwatchLibraryImporter::importFile(m_dir.path() + '/' + name, kGoeCoated).isEmpty());
    }
    // A link to a colour book is the book: opening it is what the user asked.
    EXPECT_EQ(PTSwatchLibraryImporter::importFile(m_dir.path() + QStringLiteral("/link.csv"), kGoeCoated), QString());
    EXPECT_EQ(libraryText(kGoeCoated), QStringList{"Linked 1,2,3"});
}

TEST(ColorModelConversion, CmykAndLabReachSrgb)
{
    // CMYK inputs are percentages and Lab inputs are L, a, b with the fourth slot unused; results
    // run from 0 to 255. For the half key row, red is 255 * 0.5 = 127.5, green 255 * 0.5 * 0.5 =
    // 63.75 and blue 0. The last row lies outside sRGB and must be clipped into range.
    const struct {
        const char* label;
        bool lab;
        double in[4];
        int rgb[3];
    } cases[] = {
        {"CMYK white", false, {0, 0, 0, 0}, {255, 255, 255}},
        {"CMYK black", false, {0, 0, 0, 100}, {0, 0, 0}},
        {"CMYK cyan", false, {100, 0, 0, 0}, {0, 255, 255}},
        {"CMYK half key", false, {0, 50, 100, 50}, {128, 64, 0}},
        {"Lab white", true, {100, 0, 0}, {255, 255, 255}},
        {"Lab black", true, {0, 0, 0}, {0, 0, 0}},
        {"Lab of sRGB red (D50)", true, {54.29, 80.80, 69.89}, {255, 0, 0}},
        {"Lab of sRGB blue (D50)", true, {29.57, 68.30, -112.03}, {0, 0, 255}},
        {"Lab mid grey", true, {53.585, 0, 0}, {128, 128, 128}},
        {"Lab out of gamut clips", true, {50, 128, -128}, {216, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        double rgb[3];
        if (c.lab) PTSwatchLibraryImporter::rgbFromLab(c.in[0], c.in[1], c.in[2], rgb);
        else PTSwatchLibraryImporter::rgbFromCMYK(c.in[0], c.in[1], c.in[2], c.in[3], rgb);
        // One unit of slack covers the unrounded results and the Lab inputs, which are given to a
        // few decimals.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb[k], c.rgb[k], 1.0) << "component " << k;
    }
}

} // namespace
