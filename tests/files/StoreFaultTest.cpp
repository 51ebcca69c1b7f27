// Faults met by the stores' public save and load operations: a full or read-only disk, a file-size
// limit, links at the path, special files and expansion bombs in place of the file. A failed save
// keeps the earlier file byte for byte and leaves nothing behind; a load of anything but a regular
// file of its kind's size gives nothing at once.
#include <gtest/gtest.h>

#include "FileFixtures.h"

#include "AtomicFile.h"
#include "PTPreferenceKeys.h"
#include "PTWheelFileController.h"
#include "Paths.h"
#include "PropertyList.h"
#include "UserDefaults.h"

#include <QTemporaryDir>

using namespace filetest;

namespace {

QVariantMap wheel(const QString& name, int colors)
{
    QVariantList list;
    for (int i = 0; i < colors; ++i)
        list << QVariantMap{{"Type", qint64(i % 8)}, {"Name", QStringLiteral("Color %1").arg(i)}, {"Saturation", 62.5},
                            {"Preview Color", QStringLiteral("UIDeviceRGBColorSpace 1 0.5 0.25 1")}};
    return {{"Version", QStringLiteral("1.0")}, {"Wheel Name", name}, {"Colors", list}};
}

// A store as its callers see it: save a dictionary, load it back (a later run, for settings).
struct Store {
    const char* name;
    qint64 sizeCap;
    QString (*path)();
    bool (*save)(const QVariantMap&);
    std::optional<QVariantMap> (*load)();
    bool answersFailure; // settings writes through without an answer; the file tells
    QVariantMap (*onDisk)(const QVariantMap&); // the file's root dictionary for a saved one
};

QVariantMap asItself(const QVariantMap& d) { return d; }

void PrintTo(const Store& store, std::ostream* os) { *os << store.name; }

QString documentPath() { return PTWheelFileController::sharedFileController()->pathWithFilename("Keep"); }
QString settingsPath() { return platform::UserDefaults::standard().filePath(); }
QString plistPath() { return platform::Paths::libraryDirectory() + "/Imported/Keep.plist"; }

const Store kStores[] = {
    {"document", platform::FileLimits::wheelDocument, documentPath,
     [](const QVariantMap& d) { return PTWheelFileController::sharedFileController()->saveColorWheelRepresentation(d, documentPath()); },
     [] { return PTWheelFileController::sharedFileController()->colorWheelRepresentationWithPath(documentPath()); }, true,
     asItself},
    {"settings", platform::FileLimits::settings, settingsPath,
     [](const QVariantMap& d) {
         platform::UserDefaults::standard().setObject(d, PTWheelPrefLastState);
         return true;
     },
     []() -> std::optional<QVariantMap> {
         platform::UserDefaults::resetStandard();
         const QVariant v = platform::UserDefaults::standard().objectForKey(PTWheelPrefLastState);
         if (!v.isValid()) return std::nullopt;
         return v.toMap();
     },
     false, [](const QVariantMap& d) { return QVariantMap{{PTWheelPrefLastState, d}}; }},
    {"property list", platform::FileLimits::library, plistPath,
     [](const QVariantMap& d) { return platform::PropertyList::writeToFile(d, plistPath()); },
     [] { return platform::PropertyList::dictionaryWithContentsOfFile(plistPath()); }, true, asItself},
};

class StoreFaults : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        use(dir.path());
    }
    void TearDown() override
    {
        platform::UserDefaults::resetStandard();
        platform::Paths::setDataDirectory(QString());
    }
    void use(const QString& dataFolder)
    {
        platform::Paths::setDataDirectory(dataFolder);
        platform::UserDefaults::resetStandard();
    }
    const Store& store() const { return GetParam(); }
    QString folder() const { return QFileInfo(store().path()).absolutePath(); }
    // Saves the earlier content and answers the file's bytes.
    QByteArray saveEarlier()
    {
        EXPECT_TRUE(store().save(wheel("Earlier", 3)));
        const QByteArray bytes = readBytes(store().path());
        EXPECT_FALSE(bytes.isEmpty());
        return bytes;
    }
    QTemporaryDir dir;
};

// --- Writes that cannot complete ------------------------------------------------------------------

enum class WriteFault { FullDisk, FileSizeLimit, ReadOnlyDisk };

struct WriteFaultCase {
    const char* name;
    WriteFault fault;
};

class StoreWriteFaults : public StoreFaults {};

TEST_P(StoreWriteFaults, FailedSaveKeepsTheEarlierFileAndLeavesNothingBehind)
{
    const WriteFaultCase cases[] = {
        {"full disk", WriteFault::FullDisk},
        {"file-size limit", WriteFault::FileSizeLimit},
        {"read-only disk", WriteFault::ReadOnlyDisk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        ASSERT_TRUE(caseDir.isValid());
        SmallFileSystem small;
        QString why;
        const bool needsMount = c.fault != WriteFault::FileSizeLimit;
        if (needsMount && !small.mount(caseDir.path(), 256, why)) {
            std::printf("[  SKIPPED ] %s / %s: %s\n", store().name, c.name, qPrintable(why));
            continue;
        }
        use(caseDir.path());
        const QByteArray earlier = saveEarlier();
        const QStringList before = entries(folder());
        // The later content is some 30 KB: more than the limit or the room left.
        const QVariantMap later = wheel("Later", 200);

        bool saved = true;
        if (c.fault == WriteFault::FileSizeLimit) {
            FileSizeLimit limit(rlim_t(earlier.size() + 512));
            ASSERT_TRUE(limit.armed());
            saved = store().save(later);
        } else {
            ASSERT_TRUE(c.fault == WriteFault::FullDisk ? small.fill() : small.makeReadOnly());
            saved = store().save(later);
        }
        if (store().answersFailure) EXPECT_FALSE(saved);
        EXPECT_EQ(readBytes(store().path()), earlier);
        QStringList after = entries(folder());
        EXPECT_EQ(after, before);
        EXPECT_EQ(store().load(), wheel("Earlier", 3));
        use(dir.path());
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreWriteFaults, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name) == "property list" ? std::string("plist") : std::string(info.param.name); });

TEST(SettingsFaults, LaterValueStaysForThisRunWhenTheFileCannotTakeIt)
{
    QTemporaryDir dir;
    platform::Paths::setDataDirectory(dir.path());
    platform::UserDefaults::resetStandard();
    auto& settings = platform::UserDefaults::standard();
    settings.setObject(wheel("Earlier", 3), PTWheelPrefLastState);
    const QByteArray earlier = readBytes(settings.filePath());
    {
        FileSizeLimit limit(rlim_t(earlier.size() + 512));
        ASSERT_TRUE(limit.armed());
        settings.setObject(wheel("Later", 200), PTWheelPrefLastState);
    }
    EXPECT_EQ(settings.objectForKey(PTWheelPrefLastState).toMap(), wheel("Later", 200));
    EXPECT_EQ(readBytes(settings.filePath()), earlier);
    platform::UserDefaults::resetStandard();
    platform::Paths::setDataDirectory(QString());
}

// --- Links at the path ------------------------------------------------------------------------------

class StoreLinks : public StoreFaults {};

// A link at the path, made before the store first loads or after: the save puts a regular file at the
// path and leaves the file the link pointed to as it was.
TEST_P(StoreLinks, SaveReplacesALinkAndNeverWritesItsTarget)
{
    for (const bool afterLoading : {false, true}) {
        SCOPED_TRACE(afterLoading ? "link made after loading" : "link made before loading");
        const QString victim = dir.filePath(afterLoading ? "after.txt" : "before.txt");
        ASSERT_TRUE(writeBytes(victim, "precious"));
        QFile::remove(store().path());
        ASSERT_TRUE(QDir().mkpath(folder()));
        if (!afterLoading) ASSERT_TRUE(QFile::link(victim, store().path()));
        store().load();
        if (afterLoading) {
            ASSERT_TRUE(store().save(wheel("Earlier", 3)));
            store().load();
            ASSERT_TRUE(QFile::remove(store().path()));
            ASSERT_TRUE(QFile::link(victim, store().path()));
        }
        ASSERT_TRUE(store().save(wheel("Later", 3)));
        EXPECT_EQ(readBytes(victim), QByteArray("precious"));
        EXPECT_TRUE(isRegularFile(store().path()));
        EXPECT_EQ(store().load(), wheel("Later", 3));
    }
}

TEST_P(StoreLinks, SaveKeepsTheEarlierFilesPermissions)
{
    saveEarlier();
    ASSERT_EQ(::chmod(native(store().path()).constData(), 0640), 0);
    ASSERT_TRUE(store().save(wheel("Later", 3)));
    struct stat st {};
    ASSERT_EQ(::stat(native(store().path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreLinks, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name) == "property list" ? std::string("plist") : std::string(info.param.name); });

// --- Reads of things that are no file of the store's ---------------------------------------------

enum class Special { Fifo, DevZero, DevUrandom, Folder, OverCap, AtCap };

class StoreReads : public StoreFaults {};

TEST_P(StoreReads, AnythingButARegularFileWithinTheCapReadsAsNothingAtOnce)
{
    const struct {
        const char* name;
        Special kind;
    } cases[] = {
        {"FIFO", Special::Fifo},           {"link to /dev/zero", Special::DevZero},
        {"link to /dev/urandom", Special::DevUrandom}, {"folder", Special::Folder},
        {"one byte over the cap", Special::OverCap},   {"exactly the cap", Special::AtCap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = store().path();
        QDir(path).removeRecursively();
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(folder()));
        const QByteArray p = native(path);
        switch (c.kind) {
        case Special::Fifo: ASSERT_EQ(::mkfifo(p.constData(), 0600), 0); break;
        case Special::DevZero: ASSERT_TRUE(QFile::link("/dev/zero", path)); break;
        case Special::DevUrandom: ASSERT_TRUE(QFile::link("/dev/urandom", path)); break;
        case Special::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
        case Special::OverCap:
        case Special::AtCap: {
            // A good document padded with white space to the size.
            QByteArray xml = platform::PropertyList::xmlData(store().onDisk(wheel("Padded", 1)));
            const qint64 size = store().sizeCap + (c.kind == Special::OverCap ? 1 : 0);
            xml += QByteArray(qsizetype(size - xml.size()), ' ');
            ASSERT_TRUE(writeBytes(path, xml));
            break;
        }
        }
        const bool expectRead = c.kind == Special::AtCap;
        // In a child, so that a read that blocks or eats memory fails this case alone.
        const ChildOutcome outcome = runInChild([&] {
            const auto loaded = store().load();
            return loaded.has_value() == expectRead ? 0 : 1;
        });
        ASSERT_TRUE(outcome.exitedWith(0)) << "exit " << outcome.exitCode << ", signal " << outcome.signal;
        if (c.kind == Special::Folder) continue;
        store().load(); // the settings store here meets the file as a new run does

        // The next save replaces what was there by the document; a file of settings that could not be
        // read is kept aside first, so nothing is lost.
        ASSERT_TRUE(store().save(wheel("Later", 1)));
        EXPECT_TRUE(isRegularFile(path));
        EXPECT_EQ(store().load(), wheel("Later", 1));
        if (std::string(store().name) == "settings" && c.kind == Special::OverCap)
            EXPECT_EQ(QFileInfo(path + ".unreadable").size(), store().sizeCap + 1);
        QFile::remove(path + ".unreadable");
    }
}

// Binary documents whose one string is shared by every element of an array: a megabyte referenced
// 1,500 times, and four megabytes referenced 250,000 times (a gigabyte and a terabyte if copied).
TEST_P(StoreReads, ExpansionBombsReadAsNothingWithinBoundedMemory)
{
    const struct {
        const char* name;
        qint64 stringBytes;
        qint64 references;
    } bombs[] = {
        {"1 MB string x 1,500", 1 << 20, 1500},
        {"4 MB string x 250,000", 4 << 20, 250000},
    };
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile::remove(store().path());
        const QByteArray data = sharedStringBomb(bomb.stringBytes, bomb.references);
        ASSERT_TRUE(writeBytes(store().path(), data));
        const ChildOutcome outcome = runInChild([&] {
            const long before = peakResidentKilobytes();
            const bool loaded = store().load().has_value();
            const long grown = peakResidentKilobytes() - before;
            // Reading the file and a copy or two of it, and nothing like a copy per reference.
            const long allowed = 8 * long(data.size() / 1024) + 32 * 1024;
            if (loaded) return 1;
            return grown <= allowed ? 0 : 2;
        });
        EXPECT_TRUE(outcome.exitedWith(0)) << "exit " << outcome.exitCode << " (1 loaded, 2 too much memory), signal "
                                           << outcome.signal;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreReads, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name) == "property list" ? std::string("plist") : std::string(info.param.name); });

} // namespace
