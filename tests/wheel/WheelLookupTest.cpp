// Library-name lookups of wheel colours: the spooled request on the manual clock, the ranking on real
// background threads, stale answers, the cache, and colours or wheels that go away mid-lookup.
#include <gtest/gtest.h>

#include "NotificationCenter.h"
#include "Paths.h"
#include "PTSwatchLibraryController.h"
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "RunLoop.h"

#include <QDir>
#include <QFile>
#include <QObject>

#include <algorithm>
#include <memory>

using platform::RunLoop;

namespace {

// The fixture gives each test a reset main loop, freshly copied library files and an empty list of
// notifications. Time moves only when a test advances the loop, so a test can place a change
// before or after the spool, while the rankings themselves run on real threads and have to be
// waited for.
class WheelLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunLoop::main().reset();
        // Two small libraries in the user's library folder stand in for the shipped ones of those names.
        const QString folder = platform::Paths::libraryDirectory() + QStringLiteral("/Swatch Libraries/");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : {library, otherLibrary}) {
            // QFile::copy refuses to overwrite, so a copy left by an earlier test has to go first.
            // The result is ignored because there may be nothing to remove.
            QFile::remove(folder + name + ".plist");
            ASSERT_TRUE(QFile::copy(QStringLiteral(PALLANTO_SOURCE_DIR "/tests/wheel/fixtures/") + name + ".plist",
                                    folder + name + ".plist"));
        }
        // The controller is shared by the whole process, so this comes after the copying: data
        // read earlier must not answer for the new files.
        PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();
        platform::NotificationCenter::defaultCenter().addObserver(
            &observer, PTWheelColorDidUpdateLibraryColorNotification, nullptr,
            [this](const platform::Notification& n) { posted.push_back(n.object); });
    }
    void TearDown() override
    {
        // The registered block captures this fixture, so it has to be unregistered before the
        // fixture is destroyed.
        platform::NotificationCenter::defaultCenter().removeObserver(&observer);
        RunLoop::main().reset();
    }

    // Lets the spool fall due and the background ranking hand its answer back.
    void finishLookups(double seconds = 0.05)
    {
        // The order matters: advancing lets the spool fall due, which starts the ranking, and only
        // then is there background work to wait for. A failed ASSERT here leaves just this helper;
        // the calling test goes on.
        RunLoop::main().advance(seconds);
        ASSERT_TRUE(RunLoop::main().waitForBackgroundWork(30000));
    }

    // Asks the store directly, without the colour's cache or the spool. The colour must belong to
    // a wheel, since the preview of a loose colour is empty and is dereferenced here.
    static QString nearest(PTWheelColor& c, const QString& lib)
    {
        return PTSwatchLibraryController::sharedLibraryController()->nameOfColorClosestToColor(*c.previewColor(), lib);
    }

    const QString library = QStringLiteral("HTML Colors");
    const QString otherLibrary = QStringLiteral("Web Safe Colors");
    // Serves only as the address under which the notification block is registered and removed.
    QObject observer;
    // Addresses of the notifying colours in order of arrival. They are compared but not
    // dereferenced, so an entry may outlive its colour.
    std::vector<const void*> posted;
};

} // namespace

TEST_F(WheelLookup, DeferredRequestSpoolsRanksInBackgroundAndCaches)
{
    PTWheel wheel;
    PTWheelColor& key = *wheel.keyColor();
    const QString expected = QStringLiteral("Lookup Red");
    ASSERT_EQ(nearest(key, library), expected);
    EXPECT_EQ(key.swatchLibraryColorNameWithLibraryIdentifier(library), expected) << "the immediate form";

    // Null here means "not known yet". The immediate call above did not fill the cache for this
    // form, so this request has to go through the spool.
    EXPECT_TRUE(key.swatchLibraryColorNameWithLibraryIdentifier(library, true).isNull());
    RunLoop::main().advance(0.04);
    ASSERT_TRUE(RunLoop::main().waitForBackgroundWork(30000));
    EXPECT_TRUE(posted.empty()) << "nothing before the spool has passed";
    // 0.04 and 0.011 make 0.051, just past the 0.05 spool, so the notification must come from this
    // step.
    finishLookups(0.011);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], &key);

    // The count is taken before the call, because a returned name alone would not show whether
    // another lookup had also been scheduled.
    const int pending = RunLoop::main().pendingCount();
    EXPECT_EQ(key.swatchLibraryColorNameWithLibraryIdentifier(library, true), expected);
    EXPECT_EQ(RunLoop::main().pendingCount(), pending) << "a cache hit schedules nothing";
    finishLookups();
    EXPECT_EQ(posted.size(), 1u);

    // Another library is another lookup.
    EXPECT_TRUE(key.swatchLibraryColorNameWithLibraryIdentifier(otherLibrary, true).isNull());
    finishLookups();
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(key.swatchLibraryColorNameWithLibraryIdentifier(otherLibrary, true), QStringLiteral("Safe Crimson"));
}

TEST_F(WheelLookup, ColourChangedWithinTheSpoolMakesTheRequestStale)
{
    PTWheel wheel;
    PTWheelColor& key = *wheel.keyColor();
    key.setSaturation(50);
    EXPECT_TRUE(key.swatchLibraryColorNameWithLibraryIdentifier(library, true).isNull());
    RunLoop::main().advance(0.03);
    // At 0.03 the request is still waiting. The next advance takes the clock to 0.06, past its due
    // time of 0.05, where it finds a different colour and gives up without a notification.
    wheel.setWheelAngle(200); // the colour moves on before the request falls due
    finishLookups(0.03);
    EXPECT_TRUE(posted.empty());
    // This check is also the second request: null shows that the stale one cached nothing, and the
    // call itself starts the lookup that is answered below.
    EXPECT_TRUE(key.swatchLibraryColorNameWithLibraryIdentifier(library, true).isNull());
    finishLookups();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(key.swatchLibraryColorNameWithLibraryIdentifier(library, true), QStringLiteral("Lookup Teal"));

    // A colour changed after the ranking started but before its answer arrived: the answer is dropped.
    key.setSaturation(20);
    EXPECT_TRUE(key.swatchLibraryColorNameWithLibraryIdentifier(library, true).isNull());
    // Scheduled after the request with the same 0.05 delay, so it runs once the spool has started
    // the ranking but before the main loop takes the answer.
    RunLoop::main().performAfterDelay(0.05, [&] { key.setSaturation(25); });
    finishLookups();
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(WheelLookup, LookupWithoutAnswerStillNotifiesAndCachesNothingFound)
{
    PTWheel wheel;
    PTWheelColor& key = *wheel.keyColor();
    const QString unknown = QStringLiteral("No Such Library");
    EXPECT_TRUE(key.swatchLibraryColorNameWithLibraryIdentifier(unknown, true).isNull());
    finishLookups();
    ASSERT_EQ(posted.size(), 1u);
    const int pending = RunLoop::main().pendingCount();
    // Null again, but now as a cached result: the pending count stays put. The return value alone
    // does not tell "nothing found" from "still looking"; the notification does.
    EXPECT_TRUE(key.swatchLibraryColorNameWithLibraryIdentifier(unknown, true).isNull());
    EXPECT_EQ(RunLoop::main().pendingCount(), pending);

    // A null library never reaches the store and never answers.
    EXPECT_TRUE(key.swatchLibraryColorNameWithLibraryIdentifier(QString(), true).isNull());
    finishLookups();
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(WheelLookup, ColoursAndWheelsThatGoAwayMidLookupAreNotTouched)
{
    enum class Gone { ColourDropped, ColourTakenOff, WheelDestroyed, WheelDestroyedBeforeSpool };
    for (Gone gone : {Gone::ColourDropped, Gone::ColourTakenOff, Gone::WheelDestroyed, Gone::WheelDestroyedBeforeSpool}) {
        SCOPED_TRACE(int(gone));
        // The four passes share one fixture, so notifications of an earlier pass must not count in
        // the next.
        posted.clear();
        auto wheel = std::make_unique<PTWheel>();
        // A weak reference, so that watching the colour does not keep it alive; the strong ones
        // are the wheel's list and kept.
        std::weak_ptr<PTWheelColor> watched = wheel->colors().front();
        PTWheelColorRef kept = wheel->colors().front();
        EXPECT_TRUE(kept->swatchLibraryColorNameWithLibraryIdentifier(library, true).isNull());
        // Finds the colour by comparing with kept, so it must run before kept is reset; afterwards
        // it would search for null and leave the colour on the wheel.
        const auto takeOff = [&] {
            auto& list = wheel->colors();
            list.erase(std::remove(list.begin(), list.end(), kept), list.end());
        };
        switch (gone) {
        case Gone::ColourDropped:
            // Runs right after the spool has handed the ranking to a background thread.
            RunLoop::main().performAfterDelay(0.05, [&] { takeOff(); kept.reset(); });
            break;
        case Gone::ColourTakenOff:
            RunLoop::main().performAfterDelay(0.05, takeOff);
            break;
        case Gone::WheelDestroyed:
            RunLoop::main().performAfterDelay(0.05, [&] { wheel.reset(); });
            break;
        case Gone::WheelDestroyedBeforeSpool:
            wheel.reset();
            break;
        }
        finishLookups();
        EXPECT_TRUE(posted.empty());
        // Both strong references are gone, so expiry shows that the finished lookup does not hold
        // on to the colour either.
        if (gone == Gone::ColourDropped) EXPECT_TRUE(watched.expired());
        if (gone == Gone::WheelDestroyed || gone == Gone::WheelDestroyedBeforeSpool) {
            // A colour may outlive its wheel. It then has to answer null for the wheel and no
            // preview instead of reaching into the destroyed one.
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept->wheel(), nullptr);
            EXPECT_FALSE(kept->previewColor());
        }
        if (gone == Gone::ColourTakenOff) {
            // Its cache was left alone: back on the wheel it asks afresh.
            wheel->colors().push_back(kept);
            // One more pending entry proves a fresh request; a cached answer would have left the
            // count unchanged.
            const int pending = RunLoop::main().pendingCount();
            EXPECT_TRUE(kept->swatchLibraryColorNameWithLibraryIdentifier(library, true).isNull());
            EXPECT_EQ(RunLoop::main().pendingCount(), pending + 1);
            finishLookups();
            EXPECT_EQ(posted.size(), 1u);
        }
    }
}

TEST_F(WheelLookup, QuittingWhileLookupsRunDoesNotHang)
{
    auto wheel = std::make_unique<PTWheel>();
    const QStringList ids = {library, otherLibrary};
    // Forty colours with varying positions and saturations alternate between the two libraries, so
    // many rankings are under way when the wheel goes.
    for (int i = 0; i < 40; ++i) {
        PTWheelColorRef c = wheel->addColor();
        c->setOffsetPosition(i);
        c->setSaturation(-float(i));
        c->swatchLibraryColorNameWithLibraryIdentifier(ids[i % ids.size()], true);
    }
    // The spools fall due and start their rankings; the wheel goes at once, as at termination.
    RunLoop::main().performAfterDelay(0.05, [&] { wheel.reset(); });
    // This one advance both starts the rankings and destroys the wheel. The wait must still end,
    // and no answer may be posted for the colours that are gone.
    RunLoop::main().advance(0.05);
    EXPECT_TRUE(RunLoop::main().waitForBackgroundWork(30000));
    RunLoop::main().reset();
    EXPECT_TRUE(posted.empty());
}
