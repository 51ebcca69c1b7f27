/*
 * Drives the main run loop by hand and checks when, in what order and on which thread its
 * operations run. Delayed operations wait for advance() to move the loop's clock, so timing needs
 * no real sleeping. Background work hands results back to the main thread, which serves them while
 * it waits for the workers. The loop is shared by the whole process, so the fixture resets it
 * around each test.
 */
#include <gtest/gtest.h>

#include <QObject>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "RunLoop.h"

using platform::RunLoop;

namespace {

struct RunLoopTest : ::testing::Test {
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override { RunLoop::main().reset(); }
};

TEST_F(RunLoopTest, DelayedOperationsRunInDueOrderOnlyWhenTheClockReachesThem)
{
    std::string order;
    auto& loop = RunLoop::main();
    // Scheduled out of order on purpose: the result must follow the due times and not the order of
    // the calls.
    loop.performAfterDelay(0.3, [&] { order += "c"; });
    loop.performAfterDelay(0.1, [&] { order += "a"; });
    loop.performAfterDelay(0.1, [&] { order += "b"; }); // same time: scheduling order
    loop.performAfterDelay(0.0, [&] { order += "0"; });
    loop.advance(0.0);
    EXPECT_EQ(order, "0");
    loop.advance(0.099);
    EXPECT_EQ(order, "0");
    loop.advance(0.2); // 0.299 in all: the last is not due yet
    EXPECT_EQ(order, "0ab");
    loop.advance(0.001);
    EXPECT_EQ(order, "0abc");
    EXPECT_EQ(loop.pendingCount(), 0);
}

TEST_F(RunLoopTest, OperationsScheduledWhileAdvancingRunAtTheirOwnTimeInsideTheSpan)
{
    auto& loop = RunLoop::main();
    std::vector<double> times;
    const double start = loop.now();
    // Reschedules itself through a reference, so the function object must outlive its pending
    // runs. The clock read inside shows the operation's own due time. Runs fall at 0.25, 0.5 and
    // 0.75 within the first 0.8, and the fourth at 1.0 needs the further 0.2.
    std::function<void()> tick = [&] {
        times.push_back(loop.now() - start);
        if (times.size() < 4) loop.performAfterDelay(0.25, tick);
    };
    loop.performAfterDelay(0.25, tick);
    loop.advance(0.8);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.25, 1e-9);
    EXPECT_NEAR(times[2], 0.75, 1e-9);
    loop.advance(0.2);
    EXPECT_EQ(times.size(), 4u);
}

TEST_F(RunLoopTest, CancelledOrOrphanedOperationsNeverRun)
{
    auto& loop = RunLoop::main();
    int ran = 0;
    const auto id = loop.performAfterDelay(0.05, [&] { ++ran; });
    EXPECT_TRUE(loop.isScheduled(id));
    loop.cancel(id);
    EXPECT_FALSE(loop.isScheduled(id));

    auto* receiver = new QObject;
    // Tied to a receiver that is deleted before the due time, which must drop the operation
    // without an explicit cancel.
    loop.performAfterDelay(0.05, receiver, [&] { ++ran; });
    delete receiver;

    QObject kept;
    loop.performAfterDelay(0.05, &kept, [&] { ++ran; });
    loop.performAfterDelay(0.06, &kept, [&] { ++ran; });
    loop.cancelAll(&kept);

    loop.advance(1.0);
    EXPECT_EQ(ran, 0);
}

TEST_F(RunLoopTest, BackgroundWorkHandsResultsToTheMainThread)
{
    auto& loop = RunLoop::main();
    std::atomic<int> inBackground{0};
    std::vector<int> onMain;
    for (int i = 0; i < 32; ++i) {
        RunLoop::performInBackground([&, i] {
            // Counted atomically since several workers may get here at once; the vector needs no
            // lock because the main thread does the appending.
            if (!RunLoop::isMainThread()) ++inBackground;
            RunLoop::performOnMainThread([&, i] {
                EXPECT_TRUE(RunLoop::isMainThread());
                onMain.push_back(i);
            }, /*waitUntilDone=*/i % 2 == 0);
        });
    }
    // Workers with an even i block until their result is taken, so this wait has to run the main
    // thread's queue as well, or they would never finish.
    ASSERT_TRUE(loop.waitForBackgroundWork(10000));
    EXPECT_EQ(inBackground.load(), 32);
    EXPECT_EQ(onMain.size(), 32u);
}

TEST_F(RunLoopTest, PerformOnMainThreadFromMainRunsAtOnce)
{
    bool ran = false;
    // Even without asking to wait, the call runs the function before it returns when already on
    // the main thread.
    RunLoop::performOnMainThread([&] { ran = true; }, false);
    EXPECT_TRUE(ran);
}

} // namespace
