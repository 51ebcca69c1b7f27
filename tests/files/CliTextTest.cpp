// pallanto-cli prints names from libraries and documents with their control characters escaped, refuses
// names no document can hold, and reports a save that did not happen.
#include <gtest/gtest.h>

#include "CliRun.h"

#include "FileFixtures.h"

#include "Command.h"
#include "PTSwatchLibraryController.h"
#include "PTWheelFileController.h"
#include "Paths.h"
#include "PropertyList.h"
#include "RunLoop.h"
#include "TextEscaping.h"

#include <QTemporaryDir>

using namespace filetest;
using pallanto::cli::escapedText;

namespace {

using cli_test::CliRun;
using cli_test::run;

// Every character a terminal or a line-based reader would act on.
bool holdsControlCharacters(const QString& text)
{
    // The ranges are the control characters below the space, DEL with the C1 block at 0x7F to
    // 0x9F, and the Unicode line and paragraph separators. Tabs and line feeds count too, so
    // callers take out those the output format puts there itself.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c.unicode() == 0x2028 || c.unicode() == 0x2029;
    });
}

// 0x9B is appended as a character because in a literal the digits of "31m" would be read as part
// of the hexadecimal escape.
const QString kHostile = QStringLiteral("Evil\x1b]0;owned\x07\x1b[2J\nInjected\tcolumn") + QChar(0x9B) + QStringLiteral("31m");

// Gives a test its own empty data directory. The library controller is shared by the whole
// process, so its colours are dropped before and after each test; otherwise one test could see the
// library of another.
class CliText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::Paths::setDataDirectory(dir.path());
        PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();
    }
    void TearDown() override
    {
        // Runs while the temporary directory still exists; the member removes it later, when the
        // fixture is destroyed.
        platform::Paths::setDataDirectory(QString());
        PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();
    }
    QTemporaryDir dir;
};

} // namespace

TEST(CliEscaping, ControlCharactersBecomeEscapesAndTheRestStays)
{
    const struct {
        const char* name;
        QString text;
        QString printed;
    } cases[] = {
        {"plain", QStringLiteral("PANTONE 185 C"), QStringLiteral("PANTONE 185 C")},
        {"accents and emoji", QString::fromUtf8("Gr\xc3\xbcn \xf0\x9f\x8c\x85"), QString::fromUtf8("Gr\xc3\xbcn \xf0\x9f\x8c\x85")},
        {"escape sequence", QStringLiteral("\x1b[2J"), QStringLiteral("\\x1b[2J")},
        {"line feed, carriage return, tab", QStringLiteral("a\nb\rc\td"), QStringLiteral("a\\x0ab\\x0dc\\x09d")},
        {"NUL and DEL", QString(QChar(0)) + QStringLiteral("\x7f"), QStringLiteral("\\x00\\x7f")},
        {"C1 control sequence introducer", QString(QChar(0x9B)) + QStringLiteral("31m"), QStringLiteral("\\u009b31m")},
        {"line and paragraph separators", QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("\\u2028\\u2029")},
        {"lone surrogate", QString(QChar(0xD800)), QStringLiteral("\\ud800")},
        {"backslash stays unambiguous", QStringLiteral("a\\x1b"), QStringLiteral("a\\\\x1b")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapedText(c.text), c.printed);
        EXPECT_FALSE(holdsControlCharacters(escapedText(c.text)));
    }
}

TEST_F(CliText, WheelPrintsHostileNamesOfADocumentEscapedOneLineEach)
{
    QVariantList colors;
    for (int i = 0; i < 3; ++i)
        colors << QVariantMap{{"Type", qint64(i == 0 ? 0 : 1)}, {"Name", kHostile + QString::number(i)}, {"Saturation", 100.0}, {"Brightness", 100.0}};
    const QVariantMap doc{{"Version", QStringLiteral("1.0")}, {"Wheel Name", kHostile}, {"Colors", colors}};
    // Binary documents can hold control characters, so a hand-made one carries them to the command.
    const QString path = dir.filePath("hostile.pallantowheel");
    ASSERT_TRUE(writeBytes(path, platform::PropertyList::binaryData(doc)));
    const CliRun r = run("wheel", {path});
    ASSERT_EQ(r.status, 0) << r.error.toStdString();
    // The lines are counted before first() is called further down, which needs a list that is not
    // empty.
    ASSERT_FALSE(r.lines.isEmpty());
    for (const QString& line : r.lines) {
        // Tabs are removed first because the output uses them between columns.
        EXPECT_FALSE(holdsControlCharacters(QString(line).remove(QLatin1Char('\t')))) << line.toStdString();
        // Three tabs make four columns at most. The name itself contains a tab, so an unescaped
        // one would push the count up.
        EXPECT_LE(line.count(QLatin1Char('\t')), 3) << "a name split a column: " << line.toStdString();
    }
    EXPECT_TRUE(r.lines.first().startsWith(QStringLiteral("wheel ") + escapedText(kHostile) + QLatin1Char('\t')))
        << r.lines.first().toStdString();
}

TEST_F(CliText, NearestPrintsHostileLibraryNamesEscaped)
{
    const QString folder = platform::Paths::libraryDirectory() + QStringLiteral("/Swatch Libraries/");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The colour name is both the key here and an entry in the list of names below; the two must
    // be the same string for the entry to be found.
    const QVariantMap info{{kHostile, QVariantMap{{"Red", qint64(255)}, {"Green", qint64(0)}, {"Blue", qint64(0)}}}};
    const QVariantMap library{{PTSwatchLibraryKeyColorNames, QVariantList{kHostile}}, {PTSwatchLibraryKeyColorInfo, info}};
    ASSERT_TRUE(writeBytes(folder + "HTML Colors.plist", platform::PropertyList::binaryData(library)));
    // The file is written after SetUp, so colours loaded in the meantime must be dropped again for
    // the command to read it.
    PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();

    const CliRun r = run("nearest", {"--library", "HTML Colors", "FF0000"});
    ASSERT_EQ(r.status, 0) << r.error.toStdString();
    ASSERT_EQ(r.lines.size(), 1);
    // The columns are name, colour and distance. The library colour is 255, 0, 0, the same as
    // FF0000, so the distance is 0.
    EXPECT_EQ(r.lines[0], escapedText(kHostile) + QStringLiteral("\tFF0000\t0"));
}

TEST_F(CliText, SaveRefusesNamesNoDocumentCanHold)
{
    // XML 1.0 text has no place for these: two control characters, the noncharacter U+FFFE and
    // half of a surrogate pair.
    const QString names[] = {
        QStringLiteral("Sun\x01set"), QStringLiteral("\x1b[2J"), QStringLiteral("a") + QChar(0xFFFE), QStringLiteral("b") + QChar(0xD800),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(escapedText(name).toStdString());
        const CliRun r = run("scheme", {"--save", name});
        EXPECT_EQ(r.status, pallanto::cli::ExitUsage);
        // The refused name goes into the message, so a line feed in addition to the final one
        // would mean it was printed raw.
        EXPECT_EQ(r.error.count(QLatin1Char('\n')), 1) << "one line";
        EXPECT_TRUE(r.error.contains("control character")) << r.error.toStdString();
        // The last character is the line feed that ends the message and would itself count as a
        // control character.
        EXPECT_FALSE(holdsControlCharacters(r.error.chopped(1))) << r.error.toStdString();
        // The refusal has to come before anything is written, so the list of documents stays
        // empty.
        EXPECT_TRUE(PTWheelFileController::sharedFileController()->savedFilePaths().isEmpty());
    }
}

// A save that cannot be completed is reported with status 2, and the earlier document stays whole.
TEST_F(CliText, SaveOnAFullDiskFailsAndKeepsTheEarlierDocument)
{
    ASSERT_EQ(run("scheme", {"--save", "Keep"}).status, 0);
    const QString path = PTWheelFileController::sharedFileController()->pathWithFilename("Keep");
    const QByteArray earlier = readBytes(path);
    // An empty file would make the limit below zero and the comparison at the end meaningless.
    ASSERT_FALSE(earlier.isEmpty());
    CliRun r;
    {
        // Half the size of the earlier document lets a new one of similar size start but not
        // finish. The limit lives only in this block, so the checks below run after it has been
        // destroyed.
        FileSizeLimit limit(rlim_t(earlier.size() / 2));
        // Without a working limit the save would succeed, and the failures below would point to
        // the wrong cause.
        ASSERT_TRUE(limit.armed());
        // Another scheme is saved under the same name, so a file that was replaced or partly
        // overwritten would differ from the earlier bytes.
        r = run("scheme", {"--scheme", "triadic", "--save", "Keep"});
    }
    EXPECT_EQ(r.status, pallanto::cli::ExitUsage);
    EXPECT_TRUE(r.error.startsWith("pallanto-cli: cannot save")) << r.error.toStdString();
    EXPECT_EQ(readBytes(path), earlier);
    // The list holds just the earlier path, so the failed save left no second document behind in
    // it.
    EXPECT_EQ(PTWheelFileController::sharedFileController()->savedFilePaths(), QStringList{path});
}
