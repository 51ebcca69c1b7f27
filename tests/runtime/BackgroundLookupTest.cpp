/*
 * Reads one library file, the bundle's identifier and a missing image from sixteen background
 * tasks and counts those that got the expected answers. The file is written to a temporary data
 * folder before the first task starts, so the tasks themselves only read.
 */
#include <gtest/gtest.h>

#include "Bundle.h"
#include "Image.h"
#include "Paths.h"
#include "PropertyList.h"
#include "RunLoop.h"

#include <QDir>
#include <QTemporaryDir>

#include <atomic>

using namespace platform;

// Library name lookups read library files from background threads while the main thread goes on.
TEST(BackgroundLookup, ResourcesAndLibraryFilesReadFromManyThreadsAgree)
{
    QTemporaryDir dir;
    Paths::setDataDirectory(dir.path());
    const QString folder = Paths::libraryDirectory() + "/Swatch Libraries";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QVariantMap library{{"Color Names", QVariantList{QString("Red"), QString("Blue")}}};
    ASSERT_TRUE(PropertyList::writeToFile(library, folder + "/Mine.plist"));
    const QString expectedPath = folder + "/Mine.plist";

    std::atomic<int> agreed{0};
    constexpr int tasks = 16;
    for (int i = 0; i < tasks; ++i) {
        // Captures locals by reference, so the wait below must see all tasks finished before the
        // test returns.
        RunLoop::performInBackground([&] {
            const QString path = Bundle::main().pathForResource("Mine", "plist", "Swatch Libraries");
            const auto read = PropertyList::dictionaryWithContentsOfFile(path);
            const bool infoOk = Bundle::main().bundleIdentifier() == QLatin1String("com.pallanto.Pallanto");
            // The result is ignored; the call just makes image lookups run alongside the others.
            Image::imageNamed("no-such-image");
            if (path == expectedPath && read == library && infoOk) ++agreed;
        });
    }
    ASSERT_TRUE(RunLoop::main().waitForBackgroundWork(60000));
    EXPECT_EQ(agreed.load(), tasks);
    // Drops the folder setting, which would otherwise point later tests at a deleted directory.
    Paths::setDataDirectory(QString());
}
