#pragma once

#include <QObject>

#include <functional>

#include "RunLoop.h"

namespace platform {

// Drives an animation on the run loop's clock: calls step(now) about 60 times a second until it answers
// false or stop() is called. Bound to an owner, so it never outlives the view it animates.
class FrameTimer {
public:
    explicit FrameTimer(QObject* owner) : m_owner(owner) {}
    ~FrameTimer() { stop(); }
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    void start(std::function<bool(double now)> step);
    void stop();
    bool isRunning() const { return m_task != 0; }

    static constexpr double interval = 1.0 / 60.0;

private:
    void schedule();

    QObject* m_owner;
    std::function<bool(double)> m_step;
    RunLoop::TaskId m_task = 0;
};

// Smooth start and end, as the toolkit's animations use.
inline double easeInOut(double t)
{
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    return t * t * (3.0 - 2.0 * t);
}

inline double easeOut(double t)
{
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    return 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
}

} // namespace platform
