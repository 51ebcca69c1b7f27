// The application driven as a process: the demo tour compared with the screens it must show, a second
// launch that finds the state the tour left, one copy per data folder, kills at any moment, and the
// command line's own answers.
#include <gtest/gtest.h>

#include "PTAppInstanceLock.h"
#include "PTPreferenceKeys.h"
#include "Paths.h"
#include "PropertyList.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {

const QString App = QStringLiteral(PALLANTO_BINARY_DIR "/pallanto");
const QString Source = QStringLiteral(PALLANTO_SOURCE_DIR);

struct Outcome {
    int status = -1;
    QString out;
    QString errors;
};

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(missing %1)").arg(path);
    return QString::fromUtf8(f.readAll());
}

class AppProcessTest : public ::testing::Test {
protected:
    Outcome run(const QStringList& arguments)
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(App, arguments);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    Outcome runScript(const QString& script)
    {
        return run({QStringLiteral("--headless"), QStringLiteral("--data-dir"), data(), QStringLiteral("--script"), script});
    }
    QString data() const { return dir.filePath(QStringLiteral("data")); }
    QString settingsFile() const
    {
        return QDir(data()).filePath(QStringLiteral("Library/Preferences/com.pallanto.Pallanto.plist"));
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(AppProcessTest, VersionAndHelpAnswerBeforeAnythingStarts)
{
    Outcome v = run({QStringLiteral("--version")});
    EXPECT_EQ(v.status, 0);
    EXPECT_TRUE(v.out.startsWith(QStringLiteral("pallanto 1."))) << qPrintable(v.out);
    Outcome h = run({QStringLiteral("--help")});
    EXPECT_EQ(h.status, 0);
    EXPECT_TRUE(h.out.startsWith(QStringLiteral("Usage: pallanto"))) << qPrintable(h.out);
    EXPECT_TRUE(h.out.contains(QStringLiteral("--scale N")));
    EXPECT_FALSE(QDir(data()).exists()); // nothing was read or written
    Outcome bad = run({QStringLiteral("--scale"), QStringLiteral("9")});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.errors.contains(QStringLiteral("--scale")));
}

// The tour of the whole app shows the screens it must, and a second launch finds the utility, the
// wheel, the library and the picker mode the tour left. When a screen changes on purpose, its expected
// description is the `describe` file of the same name a run of scripts/demo-app.txt leaves.
TEST_F(AppProcessTest, DemoTourShowsItsScreensAndASecondLaunchBringsTheStateBack)
{
    const Outcome tour = runScript(Source + QStringLiteral("/scripts/demo-app.txt"));
    ASSERT_EQ(tour.status, 0) << qPrintable(tour.errors);
    for (const char* name : {"app-menu", "app-tour-1", "app-swatch-final", "app-picker-final", "app-wheel-final"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readText(dir.filePath(QString::fromLatin1(name) + ".txt")).toStdString(),
                  readText(Source + "/tests/app/expected/" + name + ".txt").toStdString());
    }
    for (const char* shot : {"app-splash.png", "app-menu.png", "app-wheel.png", "app-picker.png", "app-save-dialog.png",
                             "app-open-dialog.png", "app-swatch-list.png", "app-help.png", "app-tour-6.png", "app-photo-picker.png"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(shot)))) << shot;

    const auto settings = platform::PropertyList::dictionaryWithContentsOfFile(settingsFile());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->value(PTAppPrefLastUtility).toString(), PTAppPrefLastUtilityValueColorWheel);

    const Outcome again = runScript(Source + QStringLiteral("/tests/app/fixtures/relaunch.txt"));
    ASSERT_EQ(again.status, 0) << qPrintable(again.errors);
    EXPECT_EQ(readText(dir.filePath("relaunch-wheel.txt")).toStdString(), readText(dir.filePath("app-wheel-final.txt")).toStdString());
    EXPECT_EQ(readText(dir.filePath("relaunch-picker.txt")).toStdString(), readText(dir.filePath("app-picker-final.txt")).toStdString());
    EXPECT_EQ(readText(dir.filePath("relaunch-swatch.txt")).toStdString(), readText(dir.filePath("app-swatch-final.txt")).toStdString());
}

TEST_F(AppProcessTest, ASecondCopyOverTheSameDataFolderSaysSoAndTouchesNothing)
{
    QFile script(dir.filePath("quit.txt"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("wait 2\ntap Swatch List\nwait 1\nquit\n");
    script.close();
    {
        platform::Paths::setDataDirectory(data());
        PTAppInstanceLock held;
        ASSERT_TRUE(held.tryLock());
        const Outcome second = runScript(script.fileName());
        EXPECT_EQ(second.status, 3);
        EXPECT_TRUE(second.errors.contains(QStringLiteral("another copy of Pallanto"))) << qPrintable(second.errors);
        EXPECT_FALSE(QFile::exists(settingsFile()));
        // The same process cannot take it twice either.
        PTAppInstanceLock another;
        EXPECT_FALSE(another.tryLock());
    }
    const Outcome alone = runScript(script.fileName());
    EXPECT_EQ(alone.status, 0) << qPrintable(alone.errors);
    const auto settings = platform::PropertyList::dictionaryWithContentsOfFile(settingsFile());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->value(PTAppPrefLastUtility).toString(), PTAppPrefLastUtilityValueSwatchList);
    platform::Paths::setDataDirectory(QString());
}

// A kill at any moment of a run leaves each settings and document file whole: old or new, never torn,
// and the next launch is not kept out by the dead copy's lock.
TEST_F(AppProcessTest, KillAtAnyMomentLeavesEveryFileWhole)
{
    QFile script(dir.filePath("busy.txt"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    QByteArray text = "wait 2\n";
    for (int i = 0; i < 20; ++i)
        text += "tap Color Wheel\nwait 1\ntap Options\nwait 1\ntap RGB\nwait 0.5\ntap RYB\nwait 0.5\ntap Done\nwait 1\n"
                "tap Menu\nwait 1\ntap Swatch List\nwait 1\ntap Menu\nwait 1\nmemwarn\n";
    text += "quit\n";
    script.write(text);
    script.close();
    const int killAfterMs[] = {30, 80, 150, 250, 400, 600, 900};
    for (int ms : killAfterMs) {
        SCOPED_TRACE(ms);
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(App, {QStringLiteral("--headless"), QStringLiteral("--data-dir"), data(), QStringLiteral("--script"), script.fileName()});
        ASSERT_TRUE(p.waitForStarted());
        p.waitForFinished(ms);
        if (p.state() != QProcess::NotRunning) {
            ::kill(pid_t(p.processId()), SIGKILL);
            p.waitForFinished();
        }
        QDirIterator it(data(), {QStringLiteral("*.plist"), QStringLiteral("*.pallantowheel")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            EXPECT_TRUE(platform::PropertyList::dictionaryWithContentsOfFile(path)) << qPrintable(path);
        }
    }
    // The copy that was killed left its lock; the next one takes it over and ends normally.
    QFile quit(dir.filePath("quit.txt"));
    ASSERT_TRUE(quit.open(QIODevice::WriteOnly));
    quit.write("quit\n");
    quit.close();
    const Outcome after = runScript(quit.fileName());
    EXPECT_EQ(after.status, 0) << qPrintable(after.errors);
    EXPECT_TRUE(platform::PropertyList::dictionaryWithContentsOfFile(settingsFile()));
}

// SIGTERM and SIGINT end the running app as closing its window does: every screen saves its state.
TEST_F(AppProcessTest, TerminationSignalsEndTheAppAndSaveItsState)
{
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QFile::remove(settingsFile());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PALLANTO_REPORT_FIRST_FRAME"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(App, {QStringLiteral("--data-dir"), data()});
        QByteArray out;
        while (!out.contains("first frame") && p.waitForReadyRead(30000)) out += p.readAll();
        ASSERT_TRUE(out.contains("first frame")) << out.constData();
        ::kill(pid_t(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        const auto settings = platform::PropertyList::dictionaryWithContentsOfFile(settingsFile());
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->value(PTAppPrefLastUtility).toString(), PTAppPrefLastUtilityValueMenu);
        EXPECT_EQ(settings->value(PTAppPrefLastDisplayedStartupDate).typeId(), QMetaType::QDateTime);
    }
}
