// pallanto-cli's scheme and wheel commands in a process without the graphical application object, as
// the tool runs them unless it draws: a widget made here would abort the program.
#include <gtest/gtest.h>

#include "CliRun.h"

#include "Command.h"
#include "PTWheelFileController.h"
#include "RunLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using cli_test::CliRun;
using cli_test::run;

} // namespace

// These checks only look at the argument lists and never run a command, so rows that ask for a
// drawing can stand here without aborting the process.
TEST(WheelCliWithoutWidgets, OnlyDrawingNeedsTheGraphicalApplication)
{
    ASSERT_EQ(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    struct Case { const char* command; QStringList args; bool widgets; };
    // In the row with "--", the "--png" after it counts as a plain argument and not as an option,
    // so no widgets are needed although the text is in the list.
    const Case cases[] = {
        {"scheme", {}, false},
        {"scheme", {"--scheme", "triadic", "--save", "Dusk"}, false},
        {"scheme", {"--png", "wheel.png"}, true},
        {"scheme", {"--scheme", "none", "--png", "wheel.png", "--size", "100"}, true},
        {"scheme", {"--save", "x", "--", "--png"}, false},
        {"wheel", {"some.pallantowheel"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.args.join(' ').toStdString());
        const CliCommand* command = pallanto::cli::findCommand(QString::fromUtf8(c.command));
        ASSERT_TRUE(command);
        EXPECT_EQ(pallanto::cli::commandNeedsWidgets(*command, c.args), c.widgets);
    }
}

TEST(WheelCliWithoutWidgets, SchemeSavesAndWheelShowsTheDocument)
{
    const CliRun saved = run("scheme", {"--scheme", "triadic", "--key", "2A9D8F", "--save", "Lagoon"});
    ASSERT_EQ(saved.status, 0) << saved.error.toStdString();
    // Triadic gives five colour lines, and --save adds the path of the written document as the
    // sixth and last.
    ASSERT_EQ(saved.lines.size(), 6);
    EXPECT_TRUE(saved.lines[2].startsWith(QStringLiteral("Key Color\tKey\t2A9D8F\t"))) << saved.lines[2].toStdString();
    const QString path = saved.lines.last();
    ASSERT_TRUE(QFile::exists(path));

    const CliRun shown = run("wheel", {path});
    ASSERT_EQ(shown.status, 0) << shown.error.toStdString();
    ASSERT_EQ(shown.lines.size(), 6);
    EXPECT_EQ(shown.lines[0], QStringLiteral("wheel Lagoon\tTriadic\tRYB"));
    // The two outputs are shifted against each other: wheel prints its heading first and then the
    // five colours, scheme prints the five colours first and then the path.
    EXPECT_EQ(shown.lines.mid(1), saved.lines.mid(0, 5));
}

TEST(WheelCliWithoutWidgets, DrawingWithoutTheGraphicalApplicationIsRefusedQuietly)
{
    // A fresh directory means wheel.png cannot exist beforehand, so the last check speaks for this
    // run alone.
    QTemporaryDir dir;
    const QString png = dir.filePath("wheel.png");
    const CliRun r = run("scheme", {"--png", png});
    EXPECT_EQ(r.status, pallanto::cli::ExitUsage);
    EXPECT_TRUE(r.lines.isEmpty());
    EXPECT_TRUE(r.error.contains(QStringLiteral("--png"))) << r.error.toStdString();
    EXPECT_FALSE(QFile::exists(png));
}
