/*
 * Checks where the data folders lie, how the command line can move them and how bundle resources
 * are found. The data folder comes from an environment variable unless one is set in code or by
 * option, and the documents, library and preferences paths follow from it. Resource lookup first
 * tries the user's library folder and then the files built into the program. The fixture clears
 * the set folder after each test, as the setting is shared.
 */
#include <gtest/gtest.h>

#include "Bundle.h"
#include "Paths.h"
#include "PropertyList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

// Leaves the data folder as the test program set it up.
class PathsTest : public ::testing::Test {
protected:
    // An empty folder ends the override, and the environment variable applies again.
    void TearDown() override { Paths::setDataDirectory(QString()); }
    // Makes a path absolute and removes redundant parts, so that it can be compared as text with
    // what Paths returns.
    static QString clean(const QString& p) { return QDir::cleanPath(QDir(p).absolutePath()); }
};

} // namespace

TEST_F(PathsTest, DataFolderFromTheEnvironmentPutsBothFoldersUnderIt)
{
    const QString env = qEnvironmentVariable("PALLANTO_DATA_DIR");
    // The program has to be started with this variable set; without it there is no known folder to
    // compare with.
    ASSERT_FALSE(env.isEmpty());
    EXPECT_EQ(Paths::documentsDirectory(), clean(env) + "/Documents");
    EXPECT_EQ(Paths::libraryDirectory(), clean(env) + "/Library");
    EXPECT_EQ(Paths::preferencesDirectory(), clean(env) + "/Library/Preferences");
}

TEST_F(PathsTest, CommandLineOptionIsConsumedAndWinsOverTheEnvironment)
{
    // Each row gives the arguments before and after, and the folder they select, where an empty
    // folder means that the environment's stays in force. The option and its value are taken out,
    // a lone option without a value is dropped too, and everything from "--" on is left untouched.
    const struct { const char* name; QStringList args; QStringList left; QString dataDir; } cases[] = {
        {"separate value", {"pallanto-cli", "--data-dir", "/srv/one", "list"}, {"pallanto-cli", "list"}, "/srv/one"},
        {"joined value", {"pallanto-cli", "list", "--data-dir=/srv/two"}, {"pallanto-cli", "list"}, "/srv/two"},
        {"last one wins", {"p", "--data-dir=/srv/a", "--data-dir", "/srv/b"}, {"p"}, "/srv/b"},
        {"relative folder", {"p", "--data-dir", "rel/x"}, {"p"}, clean("rel/x")},
        {"after the end of options", {"p", "--", "--data-dir", "/srv/c"}, {"p", "--", "--data-dir", "/srv/c"}, QString()},
        {"missing value", {"p", "--data-dir"}, {"p"}, QString()},
        {"no option", {"p", "--other", "x"}, {"p", "--other", "x"}, QString()},
    };
    const QString env = clean(qEnvironmentVariable("PALLANTO_DATA_DIR"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder chosen by the previous case, which would otherwise show through in the
        // rows that select none.
        Paths::setDataDirectory(QString());
        // The arguments are edited in place, so a copy is handed over and the table stays
        // constant.
        QStringList args = c.args;
        Paths::applyCommandLine(args);
        EXPECT_EQ(args, c.left);
        const QString expected = c.dataDir.isEmpty() ? env : c.dataDir;
        EXPECT_EQ(Paths::documentsDirectory(), expected + "/Documents");
        EXPECT_EQ(Paths::preferencesDirectory(), expected + "/Library/Preferences");
    }
}

TEST(Bundle, InfoDictionaryValues)
{
    const struct { const char* key; QString value; } cases[] = {
        {"CFBundleVersion", "1.0"},
        {"ZVReleaseVersion", "1.0"},
        {"CFBundleIdentifier", "com.pallanto.Pallanto"},
        {"CFBundleName", "Pallanto"},
    };
    for (const auto& c : cases) EXPECT_EQ(Bundle::main().objectForInfoDictionaryKey(c.key).toString(), c.value) << c.key;
    // The stored value is the text "1.0", and its whole part is what counts as a number.
    EXPECT_EQ(PropertyList::intValue(Bundle::main().objectForInfoDictionaryKey("ZVReleaseVersion")), 1);
    EXPECT_FALSE(Bundle::main().objectForInfoDictionaryKey("NoSuchKey").isValid());
    EXPECT_EQ(Bundle::main().bundleIdentifier(), QString("com.pallanto.Pallanto"));
}

TEST(Bundle, ResourceLookup)
{
    // Paths starting with ":/" name files built in through Qt's resource system. The type may be
    // given separately or as part of the name. A name or folder containing ".." finds nothing,
    // even where the path would end at a file that exists, as "../Info" from the library folder
    // would.
    const struct { const char* name; QString resource, type, directory; QString expected; } cases[] = {
        {"top level", "Info", "plist", QString(), ":/Info.plist"},
        {"type in the name", "Info.plist", QString(), QString(), ":/Info.plist"},
        {"in a folder", "Web Safe Colors", "plist", "Swatch Libraries", ":/Swatch Libraries/Web Safe Colors.plist"},
        {"missing", "Nothing", "plist", QString(), QString()},
        {"wrong folder", "Info", "plist", "Swatch Libraries", QString()},
        {"out of its folder", "../Info", "plist", "Swatch Libraries", QString()},
        {"folder climbing out", "Info", "plist", "Swatch Libraries/..", QString()},
        {"empty", QString(), QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bundle::main().pathForResource(c.resource, c.type, c.directory), c.expected);
    }
}

TEST_F(PathsTest, LibraryFileInTheUsersFolderTakesPrecedence)
{
    QTemporaryDir dir;
    Paths::setDataDirectory(dir.path());
    const QString folder = Paths::libraryDirectory() + "/Swatch Libraries";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QVariantMap library{{"Colors", QVariantList{}}, {"Name", QString("mine")}};
    // Has the same name as a built-in library, so the lookup has to choose between the two.
    ASSERT_TRUE(PropertyList::writeToFile(library, folder + "/Web Safe Colors.plist"));
    ASSERT_TRUE(PropertyList::writeToFile(library, folder + "/My Colours.plist"));
    // A directory that merely looks like a library file must not be returned as one.
    ASSERT_TRUE(QDir().mkpath(folder + "/Folder.plist"));

    EXPECT_EQ(Bundle::main().pathForResource("Web Safe Colors", "plist", "Swatch Libraries"), folder + "/Web Safe Colors.plist");
    EXPECT_EQ(Bundle::main().pathForResource("My Colours", "plist", "Swatch Libraries"), folder + "/My Colours.plist");
    EXPECT_EQ(Bundle::main().pathForResource("Folder", "plist", "Swatch Libraries"), QString());
    // Reads the content as well, to show that the user's version is what gets loaded and not just
    // a matching path.
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(
                  Bundle::main().pathForResource("Web Safe Colors", "plist", "Swatch Libraries")), library);

    Paths::setDataDirectory(QString()); // another data folder: the shipped file again
    EXPECT_EQ(Bundle::main().pathForResource("Web Safe Colors", "plist", "Swatch Libraries"),
              QString(":/Swatch Libraries/Web Safe Colors.plist"));
}
