/*
 * Exercises the wheel document store against the real file system: property-list documents and the
 * JPEG reference images filed beside them. Tests get a path from the store, save to it, then judge
 * the result through the store, from the raw bytes on disk, or both. Each test begins with the
 * documents folder absent, so one that needs the folder saves first or makes it by hand. The
 * failure tests share one rule: a save that reports false must leave what was on disk untouched.
 * The last group passes documents through another property-list implementation and back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "Image.h"
#include "PTWheelFileController.h"
#include "PropertyList.h"

namespace {

// A wheel dictionary as the wheel writes it, with every kind of value a document holds.
QVariantMap sampleWheel(const QString& name = QStringLiteral("Sunset"))
{
    auto entry = [](qint64 type, const QString& n, qint64 offset, double saturation, double brightness) {
        QVariantMap e;
        e["Type"] = type;
        e["Name"] = n;
        e["Offset Position"] = offset;
        e["Saturation"] = saturation;
        e["Brightness"] = brightness;
        e["Preview Color"] = QStringLiteral("UIDeviceRGBColorSpace 1 0.5 0.25 1");
        return e;
    };
    // This entry has two keys more than the others, so the colour list holds dictionaries of
    // different shapes. The fractions in the sample are halves and quarters, exact in binary, so
    // the comparison after a round trip needs no tolerance.
    QVariantMap absolute = entry(129, QStringLiteral("Accent"), 0, 62.5, 80);
    absolute["Wheel Angle"] = 212.75;
    absolute["Uses Absolute Saturation"] = true;
    QVariantMap wheel;
    wheel["Version"] = QStringLiteral("1.0");
    wheel["Wheel Name"] = name;
    // A non-ASCII letter, angle brackets, an ampersand and quotes: the text survives only if the
    // writer escapes and encodes it for XML and the reader undoes both.
    wheel["Wheel Description"] = QStringLiteral("Warm \u00e9vening <tones> & \"more\"");
    wheel["Wheel Mode"] = qint64(1);
    wheel["Wheel Color Scheme"] = qint64(2);
    wheel["Offset Angle"] = 30.0;
    wheel["Wheel Angle"] = -17.25;
    wheel["Swatch Library"] = QStringLiteral("Web Safe Colors");
    wheel["Colors"] = QVariantList{entry(1, "Color 1", -1, 100, 100), entry(0, "Key Color", 0, 100, 100), absolute};
    return wheel;
}

// Fills the image from a fixed seed with a linear congruential generator that wraps at 32 bits, so
// the same size gives the same pixels on each run. Red takes the top 4 bits and stays within 200
// to 215, green takes 6 bits and spans 40 to 103, blue covers 0 to 255.
QImage noisyImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, qRgb(200 + (seed >> 28), 40 + ((seed >> 20) & 0x3f), (seed >> 12) & 0xff));
        }
    return image;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Fixture that starts each test without a documents folder. The controller is a shared instance,
// fetched rather than built, so the reset between tests is done on disk alone.
class WheelFileStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an aborted earlier run may have left, since TearDown does not run after a
        // crash.
        QDir(PTWheelFileController::pathForStoredDocumentsFolder()).removeRecursively();
        store = PTWheelFileController::sharedFileController();
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override
    {
        // One test takes the write permission off this folder; without it back, the entries inside
        // could not be removed and would reach the next test.
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(folder()).removeRecursively();
    }
    static QString folder() { return PTWheelFileController::pathForStoredDocumentsFolder(); }

    PTWheelFileController* store = nullptr;
};

// --- Paths -----------------------------------------------------------------------------------------

TEST_F(WheelFileStore, DocumentsFolderLiesInTheDocumentsArea)
{
    EXPECT_TRUE(folder().endsWith("/Saved Color Wheels")) << folder().toStdString();
    EXPECT_EQ(PTWheelFileController::fileExtensionForWheelDocument(), "pallantowheel");
}

// The match on the extension needs the dot and the exact case, so "Sunset.PALLANTOWHEEL" gets a
// second extension. The name ".." becomes the plain file name "...pallantowheel", no longer the
// parent folder, while a name with a slash gives a null path.
TEST_F(WheelFileStore, PathWithFilenameAppendsTheExtensionOnlyWhenMissing)
{
    const struct {
        const char* name;
        const char* fileName; // nullptr: no path
    } cases[] = {
        {"Sunset", "Sunset.pallantowheel"},
        {"Sunset.pallantowheel", "Sunset.pallantowheel"},
        {"Sunset.PALLANTOWHEEL", "Sunset.PALLANTOWHEEL.pallantowheel"},
        {"Sunset.old", "Sunset.old.pallantowheel"},
        {"Sunsetpallantowheel", "Sunsetpallantowheel.pallantowheel"},
        {"pallantowheel", "pallantowheel.pallantowheel"},
        {"My Wheel \u00e9t\u00e9", "My Wheel \u00e9t\u00e9.pallantowheel"},
        {"..", "...pallantowheel"},
        {"../Escaped", nullptr},
        {"a/b", nullptr},
        {"/etc/passwd", nullptr},
    };
    for (const auto& c : cases) {
        const QString path = store->pathWithFilename(QString::fromUtf8(c.name));
        if (!c.fileName)
            EXPECT_TRUE(path.isNull()) << c.name << " -> " << path.toStdString();
        else
            EXPECT_EQ(path, folder() + "/" + QString::fromUtf8(c.fileName)) << c.name;
    }
}

// The image name replaces only the last extension: "Sunset.old.pallantowheel" becomes
// "Sunset.old.jpg". Documents in a subfolder or elsewhere have no image place, and the null path
// says so.
TEST_F(WheelFileStore, ReferenceImagePathOnlyForDocumentsDirectlyInTheFolder)
{
    const struct {
        QString document;
        QString image; // null: none
    } cases[] = {
        {folder() + "/Sunset.pallantowheel", folder() + "/Wheel Reference Images/Sunset.jpg"},
        {folder() + "/Sunset.old.pallantowheel", folder() + "/Wheel Reference Images/Sunset.old.jpg"},
        {folder() + "/Sub/Sunset.pallantowheel", QString()},
        {QDir::tempPath() + "/Sunset.pallantowheel", QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        const QString image = store->pathForReferenceImageForWheelDocumentAtPath(c.document);
        // In Qt a null string equals an empty one, so EXPECT_EQ could not tell them apart; null is
        // asked for by name.
        if (c.image.isNull())
            EXPECT_TRUE(image.isNull()) << c.document.toStdString() << " -> " << image.toStdString();
        else
            EXPECT_EQ(image, c.image);
    }
}

// --- Documents -------------------------------------------------------------------------------------

TEST_F(WheelFileStore, SavedWheelReadsBackEqualAndCreatesMissingFolders)
{
    ASSERT_FALSE(QFileInfo::exists(folder()));
    const QString path = store->pathWithFilename("Sunset");
    ASSERT_TRUE(store->saveColorWheelRepresentation(sampleWheel(), path));
    EXPECT_TRUE(store->fileExistsAtPath("Sunset"));
    EXPECT_TRUE(store->fileExistsAtPath("Sunset.pallantowheel"));
    EXPECT_FALSE(store->fileExistsAtPath("Sunrise"));
    EXPECT_TRUE(readAll(path).startsWith("<?xml")) << "documents are XML property lists";

    const auto back = store->colorWheelRepresentationWithPath(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sampleWheel());

    // A removed documents folder is made again by the next save; so are folders further up.
    QDir(folder()).removeRecursively();
    EXPECT_TRUE(store->saveColorWheelRepresentation(sampleWheel(), path));
    const QString nested = folder() + "/deeper/still/Other.pallantowheel";
    EXPECT_TRUE(store->saveColorWheelRepresentation(sampleWheel("Other"), nested));
    EXPECT_EQ(store->colorWheelRepresentationWithPath(nested), sampleWheel("Other"));
}

TEST_F(WheelFileStore, SaveWithoutDictionaryOrPathWritesNothing)
{
    const QString path = store->pathWithFilename("Nothing");
    EXPECT_FALSE(store->saveColorWheelRepresentation(std::nullopt, path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(store->saveColorWheelRepresentation(sampleWheel(), QString()));
    // pathWithFilename gives null for a name with a slash, so the save is refused for lack of a
    // path. The check below looks where the file would have landed, one level above the documents
    // folder.
    EXPECT_FALSE(store->saveColorWheelRepresentation(sampleWheel(), store->pathWithFilename("../Escaped")));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder()).path() + "/Escaped.pallantowheel"));
}

TEST_F(WheelFileStore, ReplacingADocumentKeepsOnlyTheNewContent)
{
    const QString path = store->pathWithFilename("Sunset");
    ASSERT_TRUE(store->saveColorWheelRepresentation(sampleWheel("First"), path));
    ASSERT_TRUE(store->saveColorWheelRepresentation(sampleWheel("Second"), path));
    EXPECT_EQ(store->colorWheelRepresentationWithPath(path), sampleWheel("Second"));
    EXPECT_EQ(store->savedFilePaths(), QStringList{path}) << "no temporary file is left behind";
}

// Bad bytes, a well-formed list whose root is no dictionary, a missing file, a folder and a null
// path must all read as an empty optional, so the caller has a single failure to handle.
TEST_F(WheelFileStore, UnreadableDocumentsGiveNothing)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const struct {
        const char* name;
        // Held as QByteArray, with explicit lengths for the binary cases: the garbage starts with
        // a NUL byte, and a length taken from the C string would be 0.
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\x00\xff\x13garbage\x01", 12)},
        {"truncated xml", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Wheel Mode</key><integer>1")},
        {"array root", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>")},
        {"string root", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><string>x</string></plist>")},
        {"truncated binary", QByteArray("bplist00\xd1\x01\x02", 11)},
    };
    for (const auto& c : cases) {
        const QString path = folder() + "/" + c.name + ".pallantowheel";
        ASSERT_TRUE(writeAll(path, c.bytes));
        EXPECT_FALSE(store->colorWheelRepresentationWithPath(path).has_value()) << c.name;
    }
    EXPECT_FALSE(store->colorWheelRepresentationWithPath(store->pathWithFilename("Missing")).has_value());
    EXPECT_FALSE(store->colorWheelRepresentationWithPath(folder()).has_value()) << "a folder";
    EXPECT_FALSE(store->colorWheelRepresentationWithPath(QString()).has_value());
}

// A pipe or device under a document's or image's name is no file to read: reading it would wait for a
// writer that never comes.
TEST_F(WheelFileStore, PipesInTheStoreReadAsNothingWithoutWaiting)
{
    const QString document = store->pathWithFilename("Pipe");
    const QString image = store->pathForReferenceImageForWheelDocumentAtPath(document);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(image).path()));
    for (const QString& path : {document, image}) ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(store->savedFilePaths(), QStringList{document}) << "still listed, as every entry is";
    // Opening a pipe for reading blocks until a writer appears, so a store that tried it would
    // hang the test here instead of failing it.
    EXPECT_FALSE(store->colorWheelRepresentationWithPath(document).has_value());
    EXPECT_TRUE(store->referenceImageForWheelDocumentAtPath(document).isNull());
}

// --- Failed saves keep the earlier document -----------------------------------------------------------

TEST_F(WheelFileStore, SaveIntoReadOnlyFolderFailsAndKeepsEarlierDocument)
{
    const QString path = store->pathWithFilename("Sunset");
    ASSERT_TRUE(store->saveColorWheelRepresentation(sampleWheel("Earlier"), path));
    const QByteArray earlier = readAll(path);
    // Read and enter stay allowed, so the earlier document can still be compared; only creating,
    // renaming and removing entries is barred.
    ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
    // An account such as root ignores permission bits, and the save would succeed. The probe finds
    // that out by trying, and is removed again; TearDown still runs after the skip.
    QFile probe(folder() + "/probe");
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        GTEST_SKIP() << "this account writes into read-only folders";
    }
    EXPECT_FALSE(store->saveColorWheelRepresentation(sampleWheel("Later"), path));
    EXPECT_EQ(readAll(path), earlier);
    EXPECT_FALSE(store->saveColorWheelRepresentation(sampleWheel(), folder() + "/New Folder/New.pallantowheel"));
}

TEST_F(WheelFileStore, SaveThatCannotBeWrittenFailsAndKeepsWhatWasThere)
{
    // A folder occupies the very name the document needs, so a save cannot put a file there.
    ASSERT_TRUE(QDir().mkpath(folder() + "/Taken.pallantowheel"));
    EXPECT_FALSE(store->saveColorWheelRepresentation(sampleWheel(), store->pathWithFilename("Taken")))
        << "the document path is a folder";
    EXPECT_TRUE(QFileInfo(folder() + "/Taken.pallantowheel").isDir());

    ASSERT_TRUE(writeAll(folder() + "/plain file", "keep me"));
    EXPECT_FALSE(store->saveColorWheelRepresentation(sampleWheel(), folder() + "/plain file/Inner.pallantowheel"))
        << "the parent folder cannot be made";
    EXPECT_EQ(readAll(folder() + "/plain file"), QByteArray("keep me"));
}

// A disk that fills up half-way through the write: the write fails, and the earlier document stays whole.
TEST_F(WheelFileStore, SaveOnAFullDiskFailsAndKeepsEarlierDocument)
{
    const QString path = store->pathWithFilename("Sunset");
    ASSERT_TRUE(store->saveColorWheelRepresentation(sampleWheel("Earlier"), path));
    const QByteArray earlier = readAll(path);

    QVariantMap large = sampleWheel("Later");
    QVariantList colors;
    for (int i = 0; i < 400; ++i) colors << sampleWheel()["Colors"].toList().front();
    large["Colors"] = colors;

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error the store can report.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered, as a process without privileges may raise it again up to the
    // hard one. The room left, the earlier size plus 512 bytes, lets a write begin and fail
    // part-way, as on a full disk.
    limited.rlim_cur = static_cast<rlim_t>(earlier.size() + 512);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved_ok = store->saveColorWheelRepresentation(large, path);
    // Both settings act on the whole process, so they are put back before any check can write
    // output or leave the test. The limit goes first, while the signal is still ignored.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(readAll(path), earlier);
    EXPECT_EQ(store->savedFilePaths(), QStringList{path});
}

// --- Listing and deleting ----------------------------------------------------------------------------

TEST_F(WheelFileStore, SavedFilePathsListsOnlyDocuments)
{
    EXPECT_TRUE(store->savedFilePaths().isEmpty()) << "before the first save";
    const QString a = store->pathWithFilename("Alpha");
    const QString b = store->pathWithFilename("Beta.old");
    ASSERT_TRUE(store->saveColorWheelRepresentation(sampleWheel("Alpha"), a));
    ASSERT_TRUE(store->saveColorWheelRepresentation(sampleWheel("Beta"), b));
    ASSERT_TRUE(store->saveReferenceImage(noisyImage(8, 8), a)); // makes "Wheel Reference Images"
    ASSERT_TRUE(writeAll(folder() + "/notes.txt", "x"));
    // Near misses of the extension: wrong case here, and next a name that is the extension without
    // its dot.
    ASSERT_TRUE(writeAll(folder() + "/Shout.PALLANTOWHEEL", "x"));
    ASSERT_TRUE(writeAll(folder() + "/pallantowheel", "x"));

    QStringList listed = store->savedFilePaths();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{a, b}));
}

TEST_F(WheelFileStore, DeleteFileAnswersWhetherADocumentWasRemoved)
{
    const QString path = store->pathWithFilename("Sunset");
    ASSERT_TRUE(store->saveColorWheelRepresentation(sampleWheel(), path));
    ASSERT_TRUE(QDir().mkpath(folder() + "/Folder.pallantowheel"));

    EXPECT_TRUE(store->deleteFileAtPath(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(store->deleteFileAtPath(path)) << "already gone";
    EXPECT_FALSE(store->deleteFileAtPath(folder() + "/Folder.pallantowheel"));
    EXPECT_TRUE(QFileInfo(folder() + "/Folder.pallantowheel").isDir());
    EXPECT_FALSE(store->deleteFileAtPath(QString()));
}

// --- Reference images -------------------------------------------------------------------------------

TEST_F(WheelFileStore, ReferenceImageRoundTripAsJpegAtQualityNinetyPercent)
{
    const QString path = store->pathWithFilename("Sunset");
    const QImage photo = noisyImage(64, 48);
    ASSERT_TRUE(store->saveReferenceImage(photo, path));

    const QString imagePath = store->pathForReferenceImageForWheelDocumentAtPath(path);
    const QByteArray bytes = readAll(imagePath);
    ASSERT_TRUE(bytes.startsWith("\xff\xd8\xff")) << "a JPEG file";
    // Equal bytes pin both the encoder and the quality of 0.9. The next line shows that the
    // quality changes the bytes, so the match is no accident.
    EXPECT_EQ(bytes, platform::Image::jpegData(photo, 0.9f));
    EXPECT_NE(bytes, platform::Image::jpegData(photo, 0.5f));

    const QImage back = store->referenceImageForWheelDocumentAtPath(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), photo.size());
    // JPEG is lossy, so the pixel only has to come back near. noisyImage keeps red between 200 and
    // 215, and 24 levels leave room for the coding loss.
    EXPECT_NEAR(qRed(back.pixel(10, 10)), qRed(photo.pixel(10, 10)), 24);

    EXPECT_TRUE(store->deleteReferenceImageForWheelDocumentAtPath(path));
    EXPECT_FALSE(QFileInfo::exists(imagePath));
    EXPECT_TRUE(store->referenceImageForWheelDocumentAtPath(path).isNull());
    EXPECT_FALSE(store->deleteReferenceImageForWheelDocumentAtPath(path)) << "no image left to remove";
}

// The first case has a good path but no image; the rest have an image but no place for it. In
// each, the save must fail, and delete and read must then find nothing.
TEST_F(WheelFileStore, ReferenceImageRefusedWithoutImageOrPlace)
{
    const QImage photo = noisyImage(16, 16);
    const QString outside = QDir::tempPath() + "/Outside.pallantowheel";
    const struct {
        const char* what;
        QImage image;
        QString path;
    } cases[] = {
        {"null image", QImage(), store->pathWithFilename("Sunset")},
        {"null path", photo, QString()},
        {"outside the documents folder", photo, outside},
        {"in a subfolder", photo, folder() + "/Sub/Sunset.pallantowheel"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(store->saveReferenceImage(c.image, c.path)) << c.what;
        EXPECT_FALSE(store->deleteReferenceImageForWheelDocumentAtPath(c.path.isEmpty() ? QString() : c.path))
            << c.what;
        EXPECT_TRUE(store->referenceImageForWheelDocumentAtPath(c.path).isNull()) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(folder() + "/Wheel Reference Images/Sunset.jpg"));
    // A store that built the image path from the document's own folder, without checking it, would
    // have written here.
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/Wheel Reference Images/Outside.jpg"));
}

TEST_F(WheelFileStore, UndecodableReferenceImageReadsAsNothing)
{
    const QString path = store->pathWithFilename("Sunset");
    ASSERT_TRUE(QDir().mkpath(folder() + "/Wheel Reference Images"));
    // The first three bytes are a JPEG signature, so a check of the file's start passes and only
    // decoding shows that there is no picture.
    ASSERT_TRUE(writeAll(store->pathForReferenceImageForWheelDocumentAtPath(path), "\xff\xd8\xff not really"));
    EXPECT_TRUE(store->referenceImageForWheelDocumentAtPath(path).isNull());
}

// --- Other property-list writers ------------------------------------------------------------------------

class WheelFileStoreWithPython : public WheelFileStore {
protected:
    void SetUp() override
    {
        // The override hides the base's SetUp, which clears the folder and fetches the store, so
        // it is called by name.
        WheelFileStore::SetUp();
        python = QStandardPaths::findExecutable("python3");
        // A skip in SetUp keeps the test body from running, so convert() is never called without
        // an interpreter.
        if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    }
    // Converts a property list with plistlib, writing keys in reverse order; answers plistlib's success.
    bool convert(const QString& from, const QString& to, const char* format)
    {
        QProcess p;
        p.start(python, {QStringLiteral(PALLANTO_SOURCE_DIR "/tests/filestore/fixtures/plistconvert.py"), from, to,
                         QString::fromLatin1(format)});
        // False also when the process never started or has not ended in a minute; QProcess kills
        // one still running when p goes out of scope.
        if (!p.waitForFinished(60000)) return false;
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString python;
};

TEST_F(WheelFileStoreWithPython, DocumentsRoundTripThroughPlistlibInEitherFormat)
{
    // For each format: the store writes, plistlib converts, the store reads, the store writes
    // again and plistlib reads once more. Reversed keys make no difference to the comparison,
    // because QVariantMap keeps its keys sorted.
    const QString ours = store->pathWithFilename("Sunset");
    ASSERT_TRUE(store->saveColorWheelRepresentation(sampleWheel(), ours));
    for (const char* format : {"xml", "binary"}) {
        const QString theirs = store->pathWithFilename(QStringLiteral("From plistlib ") + format);
        ASSERT_TRUE(convert(ours, theirs, format)) << "plistlib reads our document";
        if (QByteArrayView(format) == "binary") EXPECT_TRUE(readAll(theirs).startsWith("bplist00"));
        const auto back = store->colorWheelRepresentationWithPath(theirs);
        ASSERT_TRUE(back.has_value()) << format;
        EXPECT_EQ(*back, sampleWheel()) << format;
        // And what we write of their document is again readable by them.
        const QString again = store->pathWithFilename(QStringLiteral("Again ") + format);
        ASSERT_TRUE(store->saveColorWheelRepresentation(*back, again));
        EXPECT_TRUE(convert(again, folder() + "/check.plist", "xml")) << format;
    }
}

} // namespace
