// pallanto-cli email and export in a process without the graphical application object, as the tool runs
// them: they read the wheel's model only, and a widget made here would abort the program.
#include <gtest/gtest.h>

#include "CliRun.h"

#include "Command.h"
#include "PTWheelColor.h"
#include "PTWheelFileController.h"
#include "PTWheelModel.h"
#include "RunLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using cli_test::CliRun;
using cli_test::run;

} // namespace

// Saves a wheel built from the model alone through the shared file controller, then runs both
// commands on that path inside this process and compares exit status and the start of the output.
// The document must be on disk before a command runs, since the path is the one thing that links
// the two.
TEST(ExportCliWithoutWidgets, EmailAndEveryFormatRunWithoutTheGraphicalApplication)
{
    // A null cast means that no QApplication exists, whether the instance is a plain
    // QCoreApplication or there is none.
    ASSERT_EQ(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    PTWheelModel wheel;
    wheel.setColorScheme(PTWheelColorSchemeTriadic);
    wheel.matchKeyColorToColor(platform::Color(1.0f, 0.5f, 0.0f, 1.0f));
    wheel.setName(QStringLiteral("Core & <Tool>"));
    PTWheelFileController* store = PTWheelFileController::sharedFileController();
    const QString path = store->pathWithFilename(QStringLiteral("Core"));
    ASSERT_TRUE(store->saveColorWheelRepresentation(wheel.dictionaryRepresentation(), path));

    for (const char* command : {"email", "export"})
        EXPECT_FALSE(pallanto::cli::commandNeedsWidgets(*pallanto::cli::findCommand(command), {path})) << command;

    const CliRun email = run("email", {path});
    ASSERT_EQ(email.status, 0) << email.error.toStdString();
    EXPECT_TRUE(email.out.startsWith("mailto:?subject=Core%20%26%20%3CTool%3E&body=")) << email.out.left(80).toStdString();
    // The key's 0.5 green is 127.5 of 255 and is written as 80 (128), so (1, 0.5, 0) becomes
    // FF8000 with its # escaped as %23.
    EXPECT_TRUE(email.out.contains("%23FF8000")) << "the key colour's hexadecimal text";

    QTemporaryDir dir;
    // The starts are QByteArray because the ase header holds NUL bytes: its length of 8 is given
    // outright, or the array would end after ASEF.
    const struct {
        const char* format;
        QByteArray start;
    } cases[] = {{"gpl", "GIMP Palette\nName: Core & <Tool>\n"},
                 {"css", "/* Core & <Tool> (Triadic) */\n:root {\n"},
                 {"json", "{\n"},
                 {"html", "<!DOCTYPE html>"},
                 {"ase", QByteArray("ASEF\0\1\0\0", 8)}};
    for (const auto& c : cases) {
        const QString out = dir.filePath(QStringLiteral("w.") + QString::fromLatin1(c.format));
        const CliRun r = run("export", {path, "--format", c.format, "--output", out});
        ASSERT_EQ(r.status, 0) << c.format << " " << r.error.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.format;
        EXPECT_TRUE(f.readAll().startsWith(c.start)) << c.format;
    }
}
