/*
 * Checks a settings store that keeps values by key, writes its property list at each change and
 * loads it again in a later run. Every test works in its own temporary data folder, and
 * UserDefaults::resetStandard() stands for the end of a run: what is read after it has to come
 * from the file, what is read before it may come from memory. PropertyList is used beside the
 * store to look at the file directly. Fixture files put in place of the settings cover both stored
 * forms, values of an unknown kind and files that cannot be read.
 */
#include <gtest/gtest.h>

#include "Paths.h"
#include "PTPreferenceKeys.h"
#include "PropertyList.h"
#include "UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointF>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace platform;

namespace {

// Gives the path in the source tree. Tests work on copies of these files, because the store may
// move or rewrite its own.
QString fixture(const QString& name)
{
    return QStringLiteral(PALLANTO_SOURCE_DIR "/tests/runtime/fixtures/") + name;
}

// Each test gets its own data folder and a settings store that has not read anything yet.
class UserDefaultsTest : public ::testing::Test {
protected:
    // The folder is set before the store is reset, so that a store created afterwards takes its
    // path from this test's folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Paths::setDataDirectory(dir.path());
        UserDefaults::resetStandard();
    }
    void TearDown() override
    {
        // The store is dropped while the folder is still the one it used, and then the override is
        // cleared for the next test. The folder itself is deleted later, when the dir member is
        // destroyed.
        UserDefaults::resetStandard();
        Paths::setDataDirectory(QString());
    }
    QString settingsFile() const { return UserDefaults::standard().filePath(); }
    void installSettingsFile(const QString& fixtureName)
    {
        // Asking for the path already creates the store, which may have looked at the old file.
        // That is why the last step resets it, so that the copied file gets read.
        const QString path = settingsFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        // QFile::copy refuses to overwrite, so a file from an earlier loop step has to go first.
        // The result is ignored since there may be none.
        QFile::remove(path);
        // A failed ASSERT leaves this helper but not the calling test, which carries on with its
        // own checks.
        ASSERT_TRUE(QFile::copy(fixture(fixtureName), path));
        UserDefaults::resetStandard();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(UserDefaultsTest, SettingsLiveInThePreferencesFolder)
{
    EXPECT_EQ(QFileInfo(settingsFile()).absolutePath(), QDir(dir.filePath("Library/Preferences")).absolutePath());
    EXPECT_TRUE(settingsFile().endsWith(".plist"));
}

TEST_F(UserDefaultsTest, EveryKindOfValueReadsBackInThisRunAndTheNext)
{
    const QVariantMap wheel{{"Colors", QVariantList{QVariantMap{{"Type", qint64(0)}, {"Angle", 37.5}}}}, {"Wheel Mode", qint64(1)}};
    const struct { QString key; QVariant value; } cases[] = {
        {PTAppPrefLastUtility, PTAppPrefLastUtilityValueSwatchList},
        {PTAppPrefLastDisplayedStartupDate, QDateTime(QDate(2026, 12, 18), QTime(9, 10, 10), QTimeZone::utc())},
        {PTWheelPrefLastState, wheel},
        {PTWheelColorListPrefLastDetailMode, qint64(2)},
        {PTSwatchPrefLastLibrary, QString::fromUtf8("PANTONE® solid coated")},
        {PTColorPickerPrefLastMode, int(4)},
        {"Data", QByteArray("\0\xff", 2)},
        {"Flag", true},
    };
    // All values are stored before any is read, so a later change that damaged an earlier key
    // would be noticed.
    for (const auto& c : cases) UserDefaults::standard().setObject(c.value, c.key);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "same run" : "next run");
        // The int stored as 4 may come back as a 64-bit integer, and QVariant still finds the two
        // equal because it compares numbers by value.
        for (const auto& c : cases) EXPECT_EQ(UserDefaults::standard().objectForKey(c.key), c.value) << c.key.toStdString();
        // After the first pass this drops what is in memory, so the second pass reads from the
        // file.
        UserDefaults::resetStandard();
    }
}

TEST_F(UserDefaultsTest, DatesReadBackEqualInThisRunAndToTheSecondInTheNext)
{
    // The XML settings file keeps whole seconds; within the run the store answers the date it was given.
    const struct { QDateTime date; QDateTime nextRun; } cases[] = {
        {QDateTime(QDate(2026, 12, 18), QTime(9, 10, 10, 999), QTimeZone::utc()),
         QDateTime(QDate(2026, 12, 18), QTime(9, 10, 10), QTimeZone::utc())},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 1), QTimeZone::utc()),
         QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), QTimeZone::utc())},
        {QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 500), QTimeZone(3600)),
         QDateTime(QDate(2026, 6, 1), QTime(11, 0, 0), QTimeZone::utc())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODateWithMs).toStdString());
        UserDefaults::standard().setObject(c.date, PTAppPrefLastDisplayedStartupDate);
        // Within the run the list already reads back as a QVariantList, as it will from the file,
        // while the date keeps its milliseconds until the reset.
        UserDefaults::standard().setObject(QStringList{"a", "b"}, "List");
        EXPECT_EQ(UserDefaults::standard().objectForKey(PTAppPrefLastDisplayedStartupDate), QVariant(c.date));
        EXPECT_EQ(UserDefaults::standard().objectForKey("List"), QVariant(QVariantList{QString("a"), QString("b")}));
        UserDefaults::resetStandard();
        // Fractions are cut, so 9:10:10.999 becomes 9:10:10 and not 9:10:11. The third date,
        // 12:00:00.500 at one hour east of UTC, comes back as 11:00:00 UTC.
        EXPECT_EQ(UserDefaults::standard().objectForKey(PTAppPrefLastDisplayedStartupDate), QVariant(c.nextRun));
        EXPECT_EQ(UserDefaults::standard().objectForKey("List"), QVariant(QVariantList{QString("a"), QString("b")}));
    }
}

TEST_F(UserDefaultsTest, RemovedAndNeverSetKeysReadAsNothing)
{
    EXPECT_FALSE(UserDefaults::standard().objectForKey(PTSwatchPrefLastLibrary).isValid());
    UserDefaults::standard().setObject(QString("Web Safe Colors"), PTSwatchPrefLastLibrary);
    UserDefaults::standard().setObject(qint64(3), PTColorPickerPrefLastMode);
    // Both keys were stored first, so their removal also has to reach the file; the reads after
    // the reset would otherwise find the old values.
    UserDefaults::standard().removeObjectForKey(PTSwatchPrefLastLibrary);
    UserDefaults::standard().setObject(QVariant(), PTColorPickerPrefLastMode); // nothing = removal
    EXPECT_FALSE(UserDefaults::standard().objectForKey(PTSwatchPrefLastLibrary).isValid());
    UserDefaults::resetStandard();
    EXPECT_FALSE(UserDefaults::standard().objectForKey(PTSwatchPrefLastLibrary).isValid());
    EXPECT_FALSE(UserDefaults::standard().objectForKey(PTColorPickerPrefLastMode).isValid());
}

TEST_F(UserDefaultsTest, EveryChangeIsOnDiskAtOnceWithNoTemporaryFilesLeft)
{
    UserDefaults::standard().setObject(QString("Color Wheel"), PTAppPrefLastUtility);
    // The file is read past the store and without a reset, so the value must have been written by
    // setObject itself.
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(settingsFile()),
              (QVariantMap{{PTAppPrefLastUtility, QString("Color Wheel")}}));
    UserDefaults::standard().setObject(qint64(2), PTColorPickerPrefLastMode);
    UserDefaults::standard().removeObjectForKey(PTAppPrefLastUtility);
    // The whole map is compared, which shows that the removed key is gone and that nothing else
    // was added.
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(settingsFile()),
              (QVariantMap{{PTColorPickerPrefLastMode, qint64(2)}}));
    const QStringList files = QFileInfo(settingsFile()).dir().entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files, QStringList{QFileInfo(settingsFile()).fileName()});
    // The file is an XML property list.
    QFile f(settingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("<?xml"));
}

TEST_F(UserDefaultsTest, ValueNoSettingsFileCanHoldLeavesTheKeyAsItWas)
{
    UserDefaults::standard().setObject(qint64(1), "Key");
    // A point has no property-list form. The earlier value stays, unlike with an invalid QVariant,
    // which removes the key.
    UserDefaults::standard().setObject(QVariant::fromValue(QPointF(1, 2)), "Key");
    EXPECT_EQ(UserDefaults::standard().objectForKey("Key"), QVariant(qint64(1)));
}

TEST_F(UserDefaultsTest, StoredFilesInEitherFormLoad)
{
    for (const char* name : {"settings.xml", "settings.bplist"}) {
        SCOPED_TRACE(name);
        installSettingsFile(name);
        EXPECT_EQ(UserDefaults::standard().objectForKey(PTAppPrefLastUtility), QVariant(QString("Color Wheel")));
        EXPECT_EQ(UserDefaults::standard().objectForKey(PTAppPrefLastDisplayedStartupDate).toDateTime(),
                  QDateTime(QDate(2009, 6, 1), QTime(10, 30, 15), QTimeZone::utc()));
        // The lenient reader accepts the number as an integer, a real or a text, so the check does
        // not depend on how a fixture stores it.
        EXPECT_EQ(PropertyList::intValue(UserDefaults::standard().objectForKey(PTColorPickerPrefLastMode)), 3);
        EXPECT_EQ(UserDefaults::standard().objectForKey(PTWheelPrefLastState).toMap().value("Version"), QVariant(QString("1.0")));
    }
}

TEST_F(UserDefaultsTest, AValueOfAnUnknownKindLosesOnlyItsKey)
{
    installSettingsFile("settings-unrepresentable.bplist");
    // One value that cannot be represented reads as never set, and the other keys of the same file
    // stay usable; the file as a whole is not refused.
    EXPECT_FALSE(UserDefaults::standard().objectForKey(PTSwatchPrefLastLibrary).isValid());
    EXPECT_EQ(UserDefaults::standard().objectForKey(PTAppPrefLastUtility), QVariant(QString("Color Wheel")));
    EXPECT_EQ(PropertyList::intValue(UserDefaults::standard().objectForKey(PTColorPickerPrefLastMode)), 3);
}

TEST_F(UserDefaultsTest, UnreadableFileGivesDefaultsAndIsKeptAsideOnTheFirstChange)
{
    const char* fixtures[] = {
        "settings-empty.plist", "settings-truncated.xml", "settings-truncated.bplist",
        "settings-not-plist.txt", "settings-root-array.xml", "settings-unknown-element.xml",
    };
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        installSettingsFile(name);
        // The bytes come from the fixture and not from the installed copy, which the store is
        // expected to move away.
        const QByteArray original = [&] { QFile f(fixture(name)); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        EXPECT_FALSE(UserDefaults::standard().objectForKey(PTAppPrefLastUtility).isValid());
        EXPECT_FALSE(UserDefaults::standard().objectForKey(PTColorPickerPrefLastMode).isValid());

        // Reading alone came first and gave nothing; this first change is what has to save the old
        // file under the added suffix before a new one takes its place.
        UserDefaults::standard().setObject(QString("Menu"), PTAppPrefLastUtility);
        UserDefaults::resetStandard();
        // The new file has to be readable after the reset, so a bad file does not block later
        // saving.
        EXPECT_EQ(UserDefaults::standard().objectForKey(PTAppPrefLastUtility), QVariant(QString("Menu")));
        QFile kept(settingsFile() + ".unreadable");
        if (original.isEmpty()) continue; // an empty file holds nothing worth keeping
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), original);
        kept.close();
        // The copy is removed so that the next fixture is compared with its own copy and not with
        // one left from this step.
        QFile::remove(kept.fileName());
    }
}

TEST_F(UserDefaultsTest, UnwritableFolderKeepsValuesForThisRun)
{
    // With a file of this name in place, Library/Preferences cannot be created, so every attempt
    // to save fails.
    QFile blocker(dir.filePath("Library"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the library folder should be
    blocker.close();
    UserDefaults::standard().setObject(QString("Swatch List"), PTAppPrefLastUtility);
    // There is no reset before this read, since the value exists just in memory and would be lost
    // with the store.
    EXPECT_EQ(UserDefaults::standard().objectForKey(PTAppPrefLastUtility), QVariant(QString("Swatch List")));
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
    EXPECT_EQ(QFileInfo(dir.filePath("Library")).size(), 0); // nothing written over it
}
