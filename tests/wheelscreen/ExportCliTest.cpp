// pallanto-cli email and export, run through the command registry as the tool runs them.
#include <gtest/gtest.h>

#include "CliRun.h"

#include "Command.h"
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PTWheelEmailExport.h"
#include "PTWheelFileController.h"
#include "RunLoop.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using cli_test::CliRun;
using cli_test::run;

// Writes one complementary wheel through the shared file controller before each test, then runs
// the commands on its path and compares what they print, write and return. The expected mail
// address comes from the wheel in memory while the command starts from the saved document, so the
// two agree only if saving keeps what the address is made of. The refused inputs share one
// contract: status 2, nothing on standard output and a single line of error.
class ExportCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        PTWheel wheel(QRectF(0, 0, 320, 320));
        wheel.setColorScheme(PTWheelColorSchemeComplementary);
        wheel.matchKeyColorToColor(platform::Color(0.2f, 0.4f, 0.6f, 1.0f));
        wheel.setName(QStringLiteral("Spring & Fall"));
        path = PTWheelFileController::sharedFileController()->pathWithFilename(QStringLiteral("Spring & Fall"));
        ASSERT_TRUE(PTWheelFileController::sharedFileController()->saveColorWheelRepresentation(wheel.dictionaryRepresentation(), path));
        expectedURL = PTWheelEmailURLString(wheel);
    }
    // GoogleTest calls this even when an ASSERT ends SetUp early, so the shared main loop is reset
    // before the next test either way.
    void TearDown() override { platform::RunLoop::main().reset(); }

    QString path;
    QString expectedURL;
};

} // namespace

TEST_F(ExportCli, EmailPrintsTheScreensURL)
{
    const CliRun r = run("email", {path});
    ASSERT_EQ(r.status, 0) << r.error.toStdString();
    EXPECT_EQ(r.out, expectedURL.toUtf8() + '\n');
    EXPECT_TRUE(r.out.startsWith("mailto:?subject=Spring%20%26%20Fall&body="));
}

TEST_F(ExportCli, ExportWritesStandardOutputOrAFile)
{
    const CliRun gpl = run("export", {path, "--format", "GPL"});
    ASSERT_EQ(gpl.status, 0) << gpl.error.toStdString();
    EXPECT_TRUE(gpl.out.startsWith("GIMP Palette\nName: Spring & Fall\n"));
    // The key (0.2, 0.4, 0.6) times 255 gives 51, 102 and 153; the leading space pads 51 to three
    // places and the tab ends the numbers.
    EXPECT_TRUE(gpl.out.contains(" 51 102 153\t")) << gpl.out.toStdString();

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("w.ase"));
    // The options stand on both sides of the path here, so the parser may not depend on the path
    // coming first.
    const CliRun ase = run("export", {"--format", "ase", path, "--output", out});
    ASSERT_EQ(ase.status, 0) << ase.error.toStdString();
    EXPECT_TRUE(ase.out.isEmpty());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith(QByteArray("ASEF\0\1\0\0", 8)));
}

TEST_F(ExportCli, BadInputExitsTwoWithOneLine)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("junk.pallantowheel")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a property list");
    junk.close();
    // The ase case without --output is refused although gpl in the test above goes to standard
    // output. The last two rows fail on a path below a regular file and on a second document.
    const struct {
        const char* command;
        QStringList args;
    } cases[] = {
        {"email", {}},
        {"email", {dir.filePath("missing.pallantowheel")}},
        {"email", {junk.fileName()}},
        {"email", {dir.path()}},
        {"export", {path}},
        {"export", {path, "--format", "pdf"}},
        {"export", {path, "--format", "ase"}},
        {"export", {path, "--format"}},
        {"export", {junk.fileName(), "--format", "css"}},
        {"export", {path, "--format", "css", "--output", junk.fileName() + "/w.css"}},
        {"export", {path, path, "--format", "css"}},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.command, c.args);
        EXPECT_EQ(r.status, 2) << c.command << " " << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.error.count(QLatin1Char('\n')), 1) << r.error.toStdString();
    }
}
