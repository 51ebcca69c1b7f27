#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The main run loop: delayed operations, hand-offs between threads, and the one clock that every timer
// and animation of the system reads. In the app the clock is real time; tests and headless runs use a
// manual clock that moves only when advance() is called, so nothing depends on how fast a machine is.
class RunLoop {
public:
    using TaskId = std::uint64_t;

    static RunLoop& main();

    // --- Clock -------------------------------------------------------------------------------------
    void setManualClock(bool manual);
    bool isManualClock() const;
    double now() const; // seconds since the run loop started
    // Manual clock: moves the clock forward, running every delayed operation that falls due, in order of
    // due time (then of scheduling). Operations scheduled meanwhile run too when they fall inside the
    // span. Also runs what background threads handed to the main thread. No effect on a real clock.
    void advance(double seconds);

    // --- Delayed operations (main thread) ----------------------------------------------------------
    // Runs fn on the main thread after `seconds` (0 = the next pass). When receiver is given and is
    // destroyed first, fn never runs.
    TaskId performAfterDelay(double seconds, QObject* receiver, std::function<void()> fn);
    TaskId performAfterDelay(double seconds, std::function<void()> fn) { return performAfterDelay(seconds, nullptr, std::move(fn)); }
    void cancel(TaskId id);
    void cancelAll(QObject* receiver);
    bool isScheduled(TaskId id) const;
    int pendingCount() const;

    // --- Threads -----------------------------------------------------------------------------------
    static bool isMainThread();
    // Runs fn on a background thread of the run loop's own pool.
    static void performInBackground(std::function<void()> fn);
    // Runs fn on the main thread: directly when already there; otherwise queued, and with waitUntilDone
    // the caller blocks until it has run.
    static void performOnMainThread(std::function<void()> fn, bool waitUntilDone = false);
    // Runs what background threads handed to the main thread so far (main thread only). The Qt event
    // loop calls it by itself; tests without one call it, or advance().
    void processMainThreadQueue();
    // Waits for every background operation to end, running main-thread hand-offs meanwhile so that a
    // background operation waiting on the main thread cannot deadlock. msTimeout < 0 waits for ever;
    // answers whether all work ended.
    bool waitForBackgroundWork(int msTimeout = -1);

    // Drops every delayed operation and waits for background work: used at termination and between tests.
    void reset();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

private:
    RunLoop();
    ~RunLoop();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
