// The gallery process driven headless: exit status and message of a bad line, repeatable shots, scale.
#include "Recorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Outcome {
    // Stays -1 for a process that did not exit normally, so it cannot be mistaken for one of the
    // exit codes the tests expect.
    int status = -1;
    QString errors;
};

class GalleryProcessTest : public ::testing::Test {
protected:
    // Writes the script into the temporary directory, runs the gallery there and waits for it to
    // end. The working directory is that same directory, so relative shot names land where read()
    // looks. Runs within one test share the directory: a later run overwrites the script and the
    // shots of an earlier one and finds its data folder.
    Outcome run(const QString& script, const QStringList& extra = {})
    {
        QFile f(dir.filePath("script.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(script.toUtf8());
        f.close();
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(PALLANTO_BINARY_DIR "/pallanto-gallery"),
                QStringList{"--headless", "--script", f.fileName(), "--data-dir", dir.filePath("data")} + extra);
        // EXPECT and not ASSERT, here and above, because ASSERT returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(p.waitForFinished(60000));
        // The exit code means something only after a normal exit, so a crash is reported as -1.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }
    // A file that is missing gives an empty array, which is how the tests check that a shot was
    // not written.
    QByteArray read(const QString& name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(GalleryProcessTest, BadLineEndsWithItsNumberAndStatusTwo)
{
    const Outcome r = run("wait 0.1\ntap 500 10\nshot never.png\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.errors.contains("line 2: tap: point 500,10 is outside the window")) << qPrintable(r.errors);
    EXPECT_TRUE(read("never.png").isEmpty());
}

TEST_F(GalleryProcessTest, SameScriptGivesByteIdenticalShotsAndScaleTwoDoublesThePixels)
{
    // The shot after quit must leave no file, which shows that quit ends the script at once.
    const QString script = "tap 160 66\nwait 1\nshot a.png\nquit\nshot after-quit.png\n";
    ASSERT_EQ(run(script).status, 0);
    // The bytes are kept in memory because the next run writes to the same a.png.
    const QByteArray first = read("a.png");
    ASSERT_EQ(run(script).status, 0);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(read("a.png"), first);
    EXPECT_TRUE(read("after-quit.png").isEmpty());

    QImage one;
    ASSERT_TRUE(one.loadFromData(first, "PNG"));
    EXPECT_EQ(one.size(), QSize(320, 460));
    ASSERT_EQ(run(script, {"--scale", "2"}).status, 0);
    QImage two;
    ASSERT_TRUE(two.loadFromData(read("a.png"), "PNG"));
    // Twice 320 by 460. The point (10, 40) of the first picture is therefore at (20, 80) in this
    // one.
    EXPECT_EQ(two.size(), QSize(640, 920));
    // The same screen: the bar's colour at the same point.
    EXPECT_EQ(two.pixelColor(20, 80), one.pixelColor(10, 40));
}

TEST_F(GalleryProcessTest, TerminationSignalEndsTheEventLoopCleanly)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The loop below waits for "first frame" on standard error, so the signal is not sent to a
    // process that is still starting. It gives up when nothing arrives for 30 seconds or the
    // process ends.
    env.insert("PALLANTO_REPORT_FIRST_FRAME", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    // waitForReadyRead watches the current read channel, which is standard output unless changed
    // here.
    p.setReadChannel(QProcess::StandardError);
    p.start(QStringLiteral(PALLANTO_BINARY_DIR "/pallanto-gallery"), {"--data-dir", dir.filePath("data")});
    QByteArray err;
    while (!err.contains("first frame") && p.waitForReadyRead(30000)) err += p.readAllStandardError();
    ASSERT_TRUE(err.contains("first frame")) << err.constData();
    p.terminate(); // SIGTERM
    ASSERT_TRUE(p.waitForFinished(30000));
    // A process killed by an unhandled SIGTERM would be reported as CrashExit, so this shows that
    // the signal was turned into an ordinary quit.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}
