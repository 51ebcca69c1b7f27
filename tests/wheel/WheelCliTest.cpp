// pallanto-cli's scheme and wheel commands, run through the command registry as the tool runs them.
#include <gtest/gtest.h>

#include "CliRun.h"

#include "Command.h"
#include "PTSwatchLibraryController.h"
#include "PTWheelFileController.h"
#include "Paths.h"
#include "RunLoop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using cli_test::CliRun;
using cli_test::run;

class WheelCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A small library under a table identifier, so that nearest names are known.
        const QString folder = platform::Paths::libraryDirectory() + QStringLiteral("/Swatch Libraries/");
        ASSERT_TRUE(QDir().mkpath(folder));
        // QFile::copy does not overwrite and would return false on a file left by an earlier test,
        // so the old one goes first. The result is not checked, because on a first run there is
        // nothing to remove.
        QFile::remove(folder + "HTML Colors.plist");
        ASSERT_TRUE(QFile::copy(QStringLiteral(PALLANTO_SOURCE_DIR "/tests/wheel/fixtures/HTML Colors.plist"),
                                folder + "HTML Colors.plist"));
        // The controller is shared between tests, so it is told about the new file only after the
        // copy is in place.
        PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();
    }
    // This also runs when a test stopped early at a failed ASSERT, so the main run loop is reset
    // for the next test either way.
    void TearDown() override { platform::RunLoop::main().reset(); }
};

} // namespace

TEST_F(WheelCli, SchemeBuildsANewWheelThenAppliesTheOptions)
{
    const CliRun plain = run("scheme", {"--library", "HTML Colors"});
    ASSERT_EQ(plain.status, 0) << plain.error.toStdString();
    ASSERT_EQ(plain.lines.size(), 5);
    EXPECT_EQ(plain.lines[2], QStringLiteral("Key Color\tKey\tFF0000\tLookup Red"));
    EXPECT_TRUE(plain.lines[0].startsWith(QStringLiteral("Color 1\tAnalogous\t"))) << plain.lines[0].toStdString();

    // The key is matched last and with the lock: it shows exactly the colour asked for.
    const CliRun full = run("scheme", {"--scheme", "complementary", "--mode", "RGB", "--angle", "30", "--key", "3366CC",
                                    "--library", "HTML Colors"});
    ASSERT_EQ(full.status, 0) << full.error.toStdString();
    ASSERT_EQ(full.lines.size(), 5);
    // The hex field is the requested colour itself, while the last field is only the nearest entry
    // of the library: 3366CC stays 3366CC but is named after Navy.
    EXPECT_EQ(full.lines[2], QStringLiteral("Key Color\tKey\t3366CC\tLookup Navy"));
    // The four fields are name, type, hex value and nearest library name, separated by tabs.
    for (const QString& line : full.lines) EXPECT_EQ(line.split('\t').size(), 4) << line.toStdString();

    struct Case { const char* scheme; int lines; const char* type; };
    // A scheme may be given by name in any case or by its stored number, so "16" and "Triadic"
    // give the same result. The schemes 0 and 64 leave the key alone on the wheel, hence one line
    // of type Key instead of five.
    const Case cases[] = {{"Triadic", 5, "Triadic"}, {"16", 5, "Triadic"}, {"NONE", 1, "Key"}, {"0", 1, "Key"},
                          {"split complementary", 5, "Split Complementary"}, {"64", 1, "Key"}};
    for (const Case& c : cases) {
        const CliRun r = run("scheme", {"--scheme", c.scheme});
        ASSERT_EQ(r.status, 0) << c.scheme;
        EXPECT_EQ(r.lines.size(), c.lines) << c.scheme;
        EXPECT_EQ(r.lines.first().split('\t').value(1), QString::fromUtf8(c.type)) << c.scheme;
    }
}

TEST_F(WheelCli, BadOptionsAreRefusedWithoutOutput)
{
    // Besides unknown words, the list holds values that parse but are out of bounds, such as 4000
    // points at scale 4, which would be 16000 pixels a side. An option without its value, a stray
    // argument and names that are blank or hold a slash or a tab are refused too.
    const QStringList cases[] = {
        {"--mode", "cmyk"}, {"--scheme", "3"}, {"--scheme", "Pentadic"}, {"--angle", "nan"}, {"--angle", "north"},
        {"--key", "not a colour"}, {"--library", "Nope"}, {"--size", "10", "--png", "x.png"}, {"--scale", "0"},
        {"--size", "4000", "--scale", "4"}, {"stray"}, {"--mode"}, {"--save", "a/b"},
        {"--save", ""}, {"--save", " \n "}, {"--save", "Two\tparts"},
    };
    for (const QStringList& args : cases) {
        const CliRun r = run("scheme", args);
        EXPECT_EQ(r.status, pallanto::cli::ExitUsage) << args.join(' ').toStdString();
        // A refusal must leave the output empty and explain itself in the error text only, so that
        // a script reading the lines never gets half a result.
        EXPECT_TRUE(r.lines.isEmpty()) << args.join(' ').toStdString();
        EXPECT_FALSE(r.error.isEmpty()) << args.join(' ').toStdString();
    }
}

TEST_F(WheelCli, SavedDocumentReadsBackThroughTheWheelCommand)
{
    const CliRun saved = run("scheme", {"--scheme", "Triadic", "--mode", "rgb", "--key", "2A9D8F", "--library", "HTML Colors",
                                     "--save", "  Lagoon "});
    ASSERT_EQ(saved.status, 0) << saved.error.toStdString();
    ASSERT_EQ(saved.lines.size(), 6);
    const QString path = saved.lines.last();
    // The spaces around "  Lagoon " are trimmed before the file name is made, so the path is the
    // one the controller gives for "Lagoon".
    EXPECT_EQ(path, PTWheelFileController::sharedFileController()->pathWithFilename("Lagoon"));
    ASSERT_TRUE(QFile::exists(path));

    const CliRun shown = run("wheel", {path});
    ASSERT_EQ(shown.status, 0) << shown.error.toStdString();
    ASSERT_EQ(shown.lines.size(), 6);
    EXPECT_EQ(shown.lines[0], QStringLiteral("wheel Lagoon\tTriadic\tRGB"));
    EXPECT_EQ(shown.lines.mid(1), saved.lines.mid(0, 5)) << "the document holds the same colours";

    // Missing and unreadable documents.
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.pallantowheel");
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The XML breaks off inside a key element, so the file opens but cannot be parsed.
    f.write("<plist><dict><key>Wheel");
    f.close();
    // dir.path() is a path that exists but is a directory, which must fail in the same way as a
    // missing file.
    for (const QString& bad : {dir.filePath("missing.pallantowheel"), garbage, dir.path()}) {
        const CliRun r = run("wheel", {bad});
        EXPECT_EQ(r.status, pallanto::cli::ExitUsage) << bad.toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_FALSE(r.error.isEmpty());
    }

    // A document without a name shows the default name.
    const QString unnamed = dir.filePath("unnamed.pallantowheel");
    // The document is written through the controller because the scheme command refuses an empty
    // --save name. Its empty colour list leaves only the heading to print, hence the single line
    // below.
    ASSERT_TRUE(PTWheelFileController::sharedFileController()->saveColorWheelRepresentation(
        QVariantMap{{"Wheel Mode", 0}, {"Wheel Color Scheme", 2}, {"Colors", QVariantList{}}}, unnamed));
    const CliRun r = run("wheel", {unnamed});
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 1);
    // Only the fixed ends of the default name are compared, the scheme's name and the closing
    // bracket; the text inside the brackets is left open.
    EXPECT_TRUE(r.lines[0].startsWith(QStringLiteral("wheel Analogous ("))) << r.lines[0].toStdString();
    EXPECT_TRUE(r.lines[0].endsWith(QStringLiteral(")\tAnalogous\tRYB"))) << r.lines[0].toStdString();
}

TEST_F(WheelCli, PngIsTheWheelAsDrawn)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("wheel.png");
    const CliRun r = run("scheme", {"--scheme", "none", "--key", "00FF00", "--png", png, "--size", "200", "--scale", "1.5"});
    ASSERT_EQ(r.status, 0) << r.error.toStdString();
    const QImage image(png);
    // The size is given in points and multiplied by the scale: 200 * 1.5 = 300 pixels a side.
    ASSERT_EQ(image.size(), QSize(300, 300));
    // A green key on an RYB wheel sits at 180 degrees on the rim: R = 100 - 22 = 78 points left of the centre.
    const QColor key = image.pixelColor(QPointF((100 - 78) * 1.5, 100 * 1.5).toPoint());
    EXPECT_EQ(key, QColor(0, 255, 0));
    // The corner lies outside the round wheel and must stay transparent instead of getting a
    // background colour.
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);

    const CliRun bad = run("scheme", {"--png", dir.filePath("no/such/folder/wheel.png")});
    EXPECT_EQ(bad.status, pallanto::cli::ExitUsage);
}
