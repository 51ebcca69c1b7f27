/*
 * Runs functions on the main thread at a due time, passes calls between threads and keeps the
 * clock. performAfterDelay files tasks in a map sorted by due time; runDue takes them off its
 * front, driven by a Qt timer under the real clock and by advance under the manual one. Background
 * jobs run in a pool and reach the main thread through a separate queue, which
 * processMainThreadQueue empties. Clock and tasks share one lock, hand-offs have their own, and
 * both are released before a queued function is called.
 */
#include "RunLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct Task {
    QPointer<QObject> receiver;
    // A QPointer turns null when its object is destroyed, so this flag tells a task whose receiver
    // has gone, which is dropped, from one that never had a receiver and must run.
    bool hasReceiver = false;
    std::function<void()> fn;
};

// Key of the timer queue: due time, then order of scheduling.
using TaskKey = std::pair<double, RunLoop::TaskId>;

// The background pool. Built on the standard library's threads and locks rather than QThreadPool, so that
// ThreadSanitizer sees every hand-over between threads.
class WorkerPool {
public:
    explicit WorkerPool(int threads) : m_threadCount(std::max(1, threads)) {}

    // Threads start with the first job. They are created under the lock, so a new worker blocks in
    // work() until the job is queued.
    void start(std::function<void()> fn)
    {
        std::lock_guard lock(m_mutex);
        if (m_workers.empty()) {
            for (int i = 0; i < m_threadCount; ++i) {
                m_workers.emplace_back([this] { work(); });
                m_workers.back().detach(); // the pool lives as long as the process
            }
        }
        m_queue.push_back(std::move(fn));
        ++m_outstanding;
        m_wake.notify_one();
    }

    // True once nothing is queued or running; false when msTimeout ran out first.
    bool waitForDone(int msTimeout)
    {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, std::chrono::milliseconds(msTimeout), [this] { return m_outstanding == 0; });
    }

private:
    void work()
    {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_queue.empty(); });
                fn = std::move(m_queue.front());
                m_queue.pop_front();
            }
            fn();
            fn = nullptr; // release captures before reporting idle
            std::lock_guard lock(m_mutex);
            if (--m_outstanding == 0) m_idle.notify_all();
        }
    }

    const int m_threadCount;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_workers;
    // Jobs queued plus jobs running: an empty queue alone does not mean that the last job has
    // ended.
    int m_outstanding = 0;
};

} // namespace

struct RunLoop::Private {
    // Recursive because performAfterDelay and rearm call now() while holding it.
    mutable std::recursive_mutex mutex;
    bool manual = false;
    double manualNow = 0.0;
    QElapsedTimer elapsed;
    TaskId nextId = 1;
    std::map<TaskKey, Task> tasks;
    // Due time by id, which cancel needs to rebuild a TaskKey. It must hold the same ids as tasks,
    // so insertions and removals touch both maps under one lock.
    std::unordered_map<TaskId, double> dueOf;

    std::mutex handoffMutex;
    std::deque<std::function<void()>> handoffs;

    WorkerPool pool{std::max(2, QThread::idealThreadCount())};
    QObject* driver = nullptr; // lives on the main thread; carries the real-clock timer and hand-offs
    QTimer* timer = nullptr;
    std::thread::id mainThread;

    double now() const
    {
        std::lock_guard lock(mutex);
        return manual ? manualNow : static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
    }

    // Does nothing until an application exists, or off its thread. performAfterDelay calls it each
    // time, so tasks queued before the application existed get their timer with the next such
    // call.
    void ensureDriver()
    {
        if (driver || !QCoreApplication::instance()) return;
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) return;
        driver = new QObject();
        timer = new QTimer(driver);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, driver, [this] { runDue(now()); rearm(); });
        // The driver and its timer serve this application's event loop and go with it.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [this] {
            delete driver;
            driver = nullptr;
            timer = nullptr;
        });
    }

    void rearm()
    {
        if (manual || !timer) return;
        std::lock_guard lock(mutex);
        if (tasks.empty()) {
            timer->stop();
            return;
        }
        // Rounded up so that the timer does not fire before the task is due: 0.0123 s gives 13 ms,
        // where 12 would find nothing to run. An overdue task gives a negative wait, raised to 0.
        const double wait = tasks.begin()->first.first - now();
        timer->start(std::max(0, static_cast<int>(std::ceil(wait * 1000.0))));
    }

    // Runs every task due at or before `until`, advancing a manual clock to each task's time.
    void runDue(double until)
    {
        // The front is looked up afresh each round, so tasks added meanwhile can run in the same
        // pass. With a manual clock and `until` at 1, a task due at 0.4 that schedules another 0.5
        // later puts it at 0.9, and it runs too.
        for (;;) {
            Task task;
            {
                std::lock_guard lock(mutex);
                if (tasks.empty()) break;
                auto it = tasks.begin();
                if (it->first.first > until) break;
                if (manual) manualNow = std::max(manualNow, it->first.first);
                // The task leaves both maps before it runs, so within its own function isScheduled
                // is false for its id and cancel does nothing.
                task = std::move(it->second);
                dueOf.erase(it->first.second);
                tasks.erase(it);
            }
            if (task.hasReceiver && !task.receiver) continue;
            if (task.fn) task.fn();
        }
    }
};

RunLoop::RunLoop() : d(std::make_unique<Private>())
{
    d->elapsed.start();
    // The thread that first asks for the run loop is the main thread (the application's, in practice).
    // Kept as a standard thread id so that asking from a worker never touches Qt's thread bookkeeping.
    d->mainThread = std::this_thread::get_id();
}

RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main()
{
    static RunLoop* instance = new RunLoop(); // never destroyed: background work may outlive statics
    return *instance;
}

void RunLoop::setManualClock(bool manual)
{
    {
        std::lock_guard lock(d->mutex);
        if (manual == d->manual) return;
        if (manual) d->manualNow = static_cast<double>(d->elapsed.nsecsElapsed()) / 1e9;
        else d->elapsed.restart();
        d->manual = manual;
    }
    d->ensureDriver();
    if (!manual) d->rearm();
    else if (d->timer) d->timer->stop();
}

bool RunLoop::isManualClock() const
{
    std::lock_guard lock(d->mutex);
    return d->manual;
}

double RunLoop::now() const { return d->now(); }

void RunLoop::advance(double seconds)
{
    if (!isManualClock()) {
        processMainThreadQueue();
        return;
    }
    if (!(seconds >= 0.0)) seconds = 0.0;
    processMainThreadQueue();
    double target;
    {
        std::lock_guard lock(d->mutex);
        target = d->manualNow + seconds;
    }
    d->runDue(target + 1e-9); // sums of decimal steps may fall an ulp short of a due time
    {
        std::lock_guard lock(d->mutex);
        // The tolerance may have let a task carry the clock just past target, and time must not go
        // back. Ten steps of 0.1 from 0 reach 0.9999999999999999; a task due at 1.0 still runs and
        // leaves the clock at 1.0.
        d->manualNow = std::max(d->manualNow, target);
    }
    processMainThreadQueue();
}

RunLoop::TaskId RunLoop::performAfterDelay(double seconds, QObject* receiver, std::function<void()> fn)
{
    // NaN has to go because it would break the ordering of the map; infinity becomes 0 as well.
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    d->ensureDriver();
    TaskId id;
    {
        std::lock_guard lock(d->mutex);
        id = d->nextId++;
        const double due = d->now() + seconds;
        Task task;
        task.receiver = receiver;
        task.hasReceiver = receiver != nullptr;
        task.fn = std::move(fn);
        d->tasks.emplace(TaskKey(due, id), std::move(task));
        d->dueOf.emplace(id, due);
    }
    d->rearm();
    return id;
}

// The timer is left alone: if it was set for this task, it fires, finds nothing due and is set for
// the next one.
void RunLoop::cancel(TaskId id)
{
    std::lock_guard lock(d->mutex);
    auto it = d->dueOf.find(id);
    if (it == d->dueOf.end()) return;
    d->tasks.erase(TaskKey(it->second, id));
    d->dueOf.erase(it);
}

void RunLoop::cancelAll(QObject* receiver)
{
    if (!receiver) return;
    std::lock_guard lock(d->mutex);
    for (auto it = d->tasks.begin(); it != d->tasks.end();) {
        if (it->second.hasReceiver && it->second.receiver == receiver) {
            d->dueOf.erase(it->first.second);
            it = d->tasks.erase(it);
        } else {
            ++it;
        }
    }
}

bool RunLoop::isScheduled(TaskId id) const
{
    std::lock_guard lock(d->mutex);
    return d->dueOf.count(id) != 0;
}

int RunLoop::pendingCount() const
{
    std::lock_guard lock(d->mutex);
    return static_cast<int>(d->tasks.size());
}

bool RunLoop::isMainThread()
{
    return main().d->mainThread == std::this_thread::get_id();
}

void RunLoop::performInBackground(std::function<void()> fn)
{
    if (!fn) return;
    main().d->pool.start(std::move(fn));
}

void RunLoop::performOnMainThread(std::function<void()> fn, bool waitUntilDone)
{
    if (!fn) return;
    if (isMainThread()) {
        fn();
        return;
    }
    RunLoop& loop = main();
    std::shared_ptr<std::pair<std::mutex, std::condition_variable>> done;
    std::shared_ptr<bool> finished;
    if (waitUntilDone) {
        done = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
        finished = std::make_shared<bool>(false);
        // The flag is set under the lock the caller waits with, so completion cannot slip in
        // between its check and its sleep.
        fn = [inner = std::move(fn), done, finished] {
            inner();
            std::lock_guard lock(done->first);
            *finished = true;
            done->second.notify_all();
        };
    }
    {
        std::lock_guard lock(loop.d->handoffMutex);
        loop.d->handoffs.push_back(std::move(fn));
    }
    // Without an application the hand-off stays queued until processMainThreadQueue runs, directly
    // or through advance or waitForBackgroundWork.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, [] { RunLoop::main().processMainThreadQueue(); }, Qt::QueuedConnection);
    }
    if (waitUntilDone) {
        std::unique_lock lock(done->first);
        done->second.wait(lock, [&] { return *finished; });
    }
}

void RunLoop::processMainThreadQueue()
{
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(d->handoffMutex);
            if (d->handoffs.empty()) return;
            fn = std::move(d->handoffs.front());
            d->handoffs.pop_front();
        }
        // Called without the lock, so it may hand over more work, which this loop then picks up.
        fn();
    }
}

bool RunLoop::waitForBackgroundWork(int msTimeout)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        processMainThreadQueue();
        // The short slices let hand-offs run between waits. A timeout can therefore be overrun by
        // a slice and by the time the hand-offs take.
        if (d->pool.waitForDone(2)) break;
        if (msTimeout >= 0 && waited.elapsed() > msTimeout) return false;
    }
    // The last job may have handed something over after the drain above.
    processMainThreadQueue();
    return true;
}

void RunLoop::reset()
{
    // Waiting comes first, so that delayed operations scheduled by the remaining jobs or their
    // hand-offs are dropped too.
    waitForBackgroundWork();
    std::lock_guard lock(d->mutex);
    d->tasks.clear();
    d->dueOf.clear();
}

} // namespace platform
