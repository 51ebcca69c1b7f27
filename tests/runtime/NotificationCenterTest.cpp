/*
 * Checks which observers hear a posted notification, in what circumstances they stop hearing it
 * and on which thread they are called. Observers are registered with a handler that records each
 * delivery, and the tests compare the records after posting. A post from the main thread delivers
 * before it returns, while one from another thread waits in the run loop's main-thread queue until
 * that is processed. The center is shared by the process, so registrations end by removal or by
 * the observer's destruction.
 */
#include <gtest/gtest.h>

#include "NotificationCenter.h"
#include "RunLoop.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

using namespace platform;

namespace {

const QString didChange = QStringLiteral("PTTestDidChangeNotification");
const QString didOther = QStringLiteral("PTTestDidOtherNotification");

// Parallel lists: the same index in each describes one delivery, in order of arrival.
struct Received {
    QStringList names;
    QList<const void*> senders;
    QList<QVariantMap> infos;
    QList<bool> onMain;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The handler keeps a reference to the record, so the record must exist for as long as posts
    // can reach the observer.
    void observe(QObject* observer, const QString& name, const void* object, Received& into)
    {
        center.addObserver(observer, name, object, [&into](const Notification& n) {
            into.names << n.name;
            into.senders << n.object;
            into.infos << n.userInfo;
            into.onMain << RunLoop::isMainThread();
        });
    }
    // Senders are told apart by address alone; the values are never read.
    int senderA = 0, senderB = 0;
};

} // namespace

TEST_F(NotificationCenterTest, ObserversHearOnlyTheirNameAndSender)
{
    // An empty name matches any name and a null object any sender, so the two filters work
    // independently. Each case sees the same four posts, in the order A:change, B:change, A:other,
    // none:change.
    const struct { const char* name; QString observedName; const void* observedObject; QStringList heard; } cases[] = {
        {"name and sender", didChange, &senderA, {"A:change"}},
        {"name from anyone", didChange, nullptr, {"A:change", "B:change", "none:change"}},
        {"anything from one sender", QString(), &senderA, {"A:change", "A:other"}},
        {"everything", QString(), nullptr, {"A:change", "B:change", "A:other", "none:change"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so its destruction ends the registration before the next
        // case posts.
        QObject observer;
        Received r;
        observe(&observer, c.observedName, c.observedObject, r);
        center.postNotification(didChange, &senderA, {{"k", 1}});
        center.postNotification(didChange, &senderB);
        center.postNotification(didOther, &senderA);
        center.postNotification(didChange);
        QStringList heard;
        for (int i = 0; i < r.names.size(); ++i) {
            const QString who = r.senders[i] == &senderA ? "A" : r.senders[i] == &senderB ? "B" : "none";
            heard << who + ":" + (r.names[i] == didChange ? "change" : "other");
        }
        EXPECT_EQ(heard, c.heard);
        // Each of the four filters lets the first post through, and that is the one that carries
        // the extra data.
        if (!r.infos.isEmpty()) EXPECT_EQ(r.infos.first(), (QVariantMap{{"k", 1}}));
    }
}

TEST_F(NotificationCenterTest, RemovalStopsDelivery)
{
    QObject observer;
    Received r;
    observe(&observer, didChange, nullptr, r);
    observe(&observer, didOther, nullptr, r);
    // Removes by name for this observer; its registration for the other name must survive.
    center.removeObserver(&observer, didChange, nullptr);
    center.postNotification(didChange, &senderA);
    center.postNotification(didOther, &senderA);
    EXPECT_EQ(r.names, QStringList{didOther});

    // Removal for one sender leaves the registration for any sender alone.
    center.removeObserver(&observer, didOther, &senderB);
    center.postNotification(didOther, &senderA);
    EXPECT_EQ(r.names.size(), 2);

    // Without a name or sender, all of the observer's registrations go. The count therefore stays
    // at 2.
    center.removeObserver(&observer);
    center.postNotification(didOther, &senderA);
    EXPECT_EQ(r.names.size(), 2);
}

TEST_F(NotificationCenterTest, DestroyedObserverIsRemoved)
{
    Received kept;
    QObject stays;
    observe(&stays, didChange, nullptr, kept);
    auto* observer = new QObject;
    std::shared_ptr<int> captured = std::make_shared<int>(1);
    // The handler holds its own copy of the pointer, so the use count shows whether the center
    // still keeps the handler.
    center.addObserver(observer, didChange, nullptr, [captured](const Notification&) { ++*captured; });
    delete observer;
    EXPECT_EQ(captured.use_count(), 1); // the handler went with the observer
    center.postNotification(didChange);
    EXPECT_EQ(*captured, 1);
    EXPECT_EQ(kept.names.size(), 1);
}

TEST_F(NotificationCenterTest, ObserverRemovedByAnEarlierHandlerHearsNothingMore)
{
    auto* second = new QObject;
    QObject first;
    int secondCalls = 0;
    // Deletes the second observer in the middle of a post. The center must therefore check that
    // each observer is still registered just before calling it, and not trust a list made when the
    // post began. The pointer is nulled to prove that this handler ran.
    center.addObserver(&first, didChange, nullptr, [&](const Notification&) { delete second; second = nullptr; });
    center.addObserver(second, didChange, nullptr, [&](const Notification&) { ++secondCalls; });
    center.postNotification(didChange);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(second, nullptr);
}

TEST_F(NotificationCenterTest, PostedFromBackgroundArrivesOnTheMainThread)
{
    QObject observer;
    Received r;
    observe(&observer, didChange, &senderA, r);
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        center.postNotification(didChange, &senderA, {{"from", "worker"}});
        posted = true;
    });
    // Joining first rules out a race: the post is complete, so an empty record means the delivery
    // is waiting for the main thread.
    worker.join();
    ASSERT_TRUE(posted);
    EXPECT_TRUE(r.names.isEmpty()); // handed over, not delivered on the worker
    RunLoop::main().processMainThreadQueue();
    ASSERT_EQ(r.names.size(), 1);
    EXPECT_TRUE(r.onMain.first());
    EXPECT_EQ(r.infos.first().value("from").toString(), QString("worker"));

    // Many posts from the run loop's own background threads all arrive, once each.
    for (int i = 0; i < 50; ++i)
        RunLoop::performInBackground([this, i] { center.postNotification(didChange, &senderA, {{"i", i}}); });
    // The posting tasks must finish before the queue is emptied once more, or late hand-overs
    // could be missed.
    ASSERT_TRUE(RunLoop::main().waitForBackgroundWork(60000));
    RunLoop::main().processMainThreadQueue();
    // One delivery from the worker thread and fifty from the tasks.
    EXPECT_EQ(r.names.size(), 51);
    EXPECT_EQ(r.onMain.count(true), 51);
}
