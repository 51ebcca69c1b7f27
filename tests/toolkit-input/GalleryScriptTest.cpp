// The gallery driven as a process through its scripted face: names, the described tree, a photo
// handed over by choose, links written out, and the demo tour.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Runs the gallery program as a separate process on a script and judges it by exit code, printed
// text and the files it leaves. The process works in the fixture's temporary directory, so
// relative names in a script, such as photo.png or tree.txt, resolve there: inputs must exist
// before run() and results are read after it returns. Each test gets its own directory, while
// several runs within one test share it.
struct Outcome {
    int status = -1;
    QString out;
    QString errors;
};

class GalleryScriptTest : public ::testing::Test {
protected:
    Outcome run(const QString& script, const QString& scriptPath = {})
    {
        const QString path = scriptPath.isEmpty() ? dir.filePath("script.txt") : scriptPath;
        if (scriptPath.isEmpty()) {
            // Leaving this block closes the file, which puts the whole script on disk before the
            // process starts to read it.
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(script.toUtf8());
        }
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(PALLANTO_BINARY_DIR "/pallanto-gallery"), {"--headless", "--script", path, "--data-dir", dir.filePath("data")});
        EXPECT_TRUE(p.waitForFinished(60000));
        // An exit code means something only after a normal exit; a crash becomes -1, which matches
        // none of the statuses the tests expect.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(GalleryScriptTest, ChosenPhotoReachesThePageAndTheTreeSaysSo)
{
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(dir.filePath("photo.png")));
    // A bare describe prints the tree to standard output, and describe with a name writes it to
    // that file, so the two passes are checked in different places.
    const Outcome r = run("tap Photo chooser\nwait 1\nchoose photo.png\ntap Choose without editing\nwait 1\ndescribe\n"
                          "tap Choose without editing\nwait 1\ndescribe tree.txt\n");
    ASSERT_EQ(r.status, 0) << qPrintable(r.errors);
    EXPECT_TRUE(r.out.contains("Label 10,384 300x50 \"Photo 40 x 30\"")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("ImageView 60,174 200x200 image 40x30")) << qPrintable(r.out);
    QFile tree(dir.filePath("tree.txt"));
    ASSERT_TRUE(tree.open(QIODevice::ReadOnly));
    EXPECT_TRUE(tree.readAll().contains("\"Cancelled\"")); // the second chooser had no choose line
}

TEST_F(GalleryScriptTest, FifoOrFolderChosenAsAPhotoIsRefusedAtOnce)
{
    // Opening a FIFO for reading blocks while nobody writes to it, so a chooser that simply tried
    // to load it would hang until the time limit in run().
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.png")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    for (const char* file : {"pipe.png", "folder.png"}) {
        const Outcome r = run(QStringLiteral("tap Photo chooser\nwait 1\nchoose %1\ntap Choose a photo\nwait 1\ndescribe\n").arg(file));
        ASSERT_EQ(r.status, 0) << file << qPrintable(r.errors);
        // Refused for what it is, before any read.
        EXPECT_TRUE(r.out.contains("message=\"That is not a photo file.\"")) << file << qPrintable(r.out);
        EXPECT_TRUE(r.out.contains("part 10,416 100x34 \"Cancel\"")) << file << qPrintable(r.out);
    }
}

TEST_F(GalleryScriptTest, LinksHandedToTheSystemAreWrittenOutAndNotOpened)
{
    const Outcome r = run("tap Files and links\nwait 1\ntap Write to us\ntap Write to us\n");
    ASSERT_EQ(r.status, 0) << qPrintable(r.errors);
    const QString line = "open mailto:gallery@example.org?subject=Pallanto%20Gallery\n";
    // The whole output is compared, so each tap must write exactly one line and nothing else may
    // be printed.
    EXPECT_EQ(r.out, line + line);
}

TEST_F(GalleryScriptTest, NameNotOnTheScreenIsABadLine)
{
    const Outcome r = run("wait 0.1\ntap Navigation and bars\nwait 1\ntap Photo chooser\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.errors.contains("line 4: tap: nothing named \"Photo chooser\" is on the screen")) << qPrintable(r.errors);
}

TEST_F(GalleryScriptTest, DemoTourRunsToTheEndWithItsShots)
{
    const Outcome r = run({}, QStringLiteral(PALLANTO_SOURCE_DIR "/scripts/demo-gallery.txt"));
    ASSERT_EQ(r.status, 0) << qPrintable(r.errors);
    // Every shot the tour names was taken: no line stopped it half way.
    QFile tour(QStringLiteral(PALLANTO_SOURCE_DIR "/scripts/demo-gallery.txt"));
    ASSERT_TRUE(tour.open(QIODevice::ReadOnly));
    int shots = 0;
    for (const QByteArray& line : tour.readAll().split('\n')) {
        if (!line.startsWith("shot ")) continue;
        // The prefix "shot " is five characters long, and the rest of the line is the file's name.
        const QString file = QString::fromUtf8(line.mid(5).trimmed());
        EXPECT_FALSE(QImage(dir.filePath(file)).isNull()) << qPrintable(file);
        ++shots;
    }
    // Without this, a tour with no shot lines would pass with nothing checked.
    EXPECT_GT(shots, 0);
}
