#include "FrameTimer.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

// One run-loop task at a time steps every running timer. Frames come one interval apart while anything
// runs; a timer may ask for an earlier one (an exact end), which every timer then shares.
class FrameClock {
public:
    static FrameClock& instance()
    {
        // Never destroyed: timers of static owners may stop during exit.
        static FrameClock* c = new FrameClock;
        return *c;
    }

    void add(FrameTimer* t)
    {
        if (std::find(m_timers.begin(), m_timers.end(), t) == m_timers.end()) m_timers.push_back(t);
        scheduleAt(armed() ? m_nextFrame : RunLoop::main().now() + FrameTimer::interval);
    }

    void remove(FrameTimer* t)
    {
        auto it = std::find(m_timers.begin(), m_timers.end(), t);
        if (it == m_timers.end()) return;
        // Inside a frame the slot is cleared, so the loop over the timers stays valid.
        if (m_inFrame) *it = nullptr;
        else m_timers.erase(it);
        if (!m_inFrame && m_timers.empty()) cancel();
    }

    void requestAt(double time)
    {
        const double now = RunLoop::main().now();
        time = std::max(time, now);
        if (m_inFrame && time <= now) time = now; // a frame asked for from inside a frame: the next pass
        if (armed() && m_nextFrame <= time) return;
        scheduleAt(time);
    }

    int count() const
    {
        return int(std::count_if(m_timers.begin(), m_timers.end(), [](FrameTimer* t) { return t != nullptr; }));
    }

private:
    // Whether the next frame's task is still on the run loop: a reset of the loop drops it behind the
    // clock's back, and the timers still running then go on from the next frame anyone asks for.
    bool armed() const { return m_task && RunLoop::main().isScheduled(m_task); }

    void scheduleAt(double time)
    {
        RunLoop& loop = RunLoop::main();
        if (m_inFrame) {
            // The frame reschedules when it ends; keep the earliest wish.
            m_wanted = std::min(m_wanted, time);
            return;
        }
        if (m_task && loop.isScheduled(m_task)) {
            if (m_nextFrame <= time) return;
            loop.cancel(m_task);
        }
        m_nextFrame = time;
        m_task = loop.performAfterDelay(std::max(0.0, time - loop.now()), [this] { frame(); });
    }

    void cancel()
    {
        if (m_task) RunLoop::main().cancel(m_task);
        m_task = 0;
        m_nextFrame = 0;
    }

    void frame()
    {
        m_task = 0;
        m_nextFrame = 0;
        const double now = RunLoop::main().now();
        m_inFrame = true;
        m_wanted = std::numeric_limits<double>::infinity();
        // Timers started by a step join on the next frame.
        const size_t count = m_timers.size();
        for (size_t i = 0; i < count && i < m_timers.size(); ++i) {
            FrameTimer* t = m_timers[i];
            if (t && !t->frame(now)) m_timers[i] = nullptr;
        }
        m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), nullptr), m_timers.end());
        m_inFrame = false;
        if (m_timers.empty()) return;
        scheduleAt(std::min(m_wanted, now + FrameTimer::interval));
    }

    std::vector<FrameTimer*> m_timers;
    RunLoop::TaskId m_task = 0;
    double m_nextFrame = 0;
    double m_wanted = std::numeric_limits<double>::infinity();
    bool m_inFrame = false;
};

void FrameTimer::start(std::function<bool(double)> step)
{
    m_step = std::move(step);
    ++m_generation;
    m_ownerSet = m_owner != nullptr;
    m_ownerGuard = m_owner;
    m_running = true;
    FrameClock::instance().add(this);
}

void FrameTimer::stop()
{
    m_step = nullptr;
    if (!m_running) return;
    m_running = false;
    FrameClock::instance().remove(this);
}

void FrameTimer::requestFrameAt(double time)
{
    if (m_running) FrameClock::instance().requestAt(time);
}

int FrameTimer::runningCount() { return FrameClock::instance().count(); }

bool FrameTimer::frame(double now)
{
    if (!m_running || !m_step || (m_ownerSet && !m_ownerGuard)) {
        m_running = false;
        m_step = nullptr;
        return false;
    }
    // The step may stop or restart this timer; keep the function alive while it runs.
    auto step = m_step;
    const unsigned generation = m_generation;
    bool destroyed = false;
    bool* outer = m_destroyed;
    m_destroyed = &destroyed;
    const bool more = step(now);
    if (destroyed) {
        if (outer) *outer = true;
        return false; // gone with its owner; the clock already let it go
    }
    m_destroyed = outer;
    if (!m_running) return false; // stopped inside its step (the clock already let it go)
    if (generation != m_generation) return true; // restarted with a new step
    if (!more) {
        m_running = false;
        m_step = nullptr;
        return false;
    }
    return true;
}

} // namespace platform
