#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "Animation.h"
#include "RunLoop.h"

namespace platform {

// Drives an animation on the run loop's clock: calls step(now) about 60 times a second until it answers
// false or stop() is called. Bound to an owner, so it never outlives the view it animates.
//
// Every running timer steps on the same frames of one shared frame clock, so all that moves on the
// screen (controls, scrolling, view animations, transitions) is seen at the same instants. A timer
// started between frames takes its first step on the clock's next frame.
class FrameTimer {
public:
    explicit FrameTimer(QObject* owner) : m_owner(owner) {}
    ~FrameTimer()
    {
        if (m_destroyed) *m_destroyed = true;
        stop();
    }
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    void start(std::function<bool(double now)> step);
    void stop();
    bool isRunning() const { return m_running; }

    // Asks the clock for a frame no later than `time` (an animation's start after a delay, or its end),
    // so it can land exactly there. Every running timer steps on that frame too.
    void requestFrameAt(double time);

    static constexpr double interval = 1.0 / 60.0;

    // How many timers run now (tests and benchmarks).
    static int runningCount();

private:
    friend class FrameClock;
    bool frame(double now); // false once this timer is done

    QObject* m_owner;
    bool m_ownerSet = false;
    QPointer<QObject> m_ownerGuard;
    std::function<bool(double)> m_step;
    bool m_running = false;
    unsigned m_generation = 0; // bumped by start(), so a step that restarts its timer keeps it
    bool* m_destroyed = nullptr; // set while a step runs: the step may delete this timer's owner
};

// The toolkit's curves, for code that eases by hand.
inline double easeInOut(double t) { return Animation::ease(AnimationCurve::EaseInOut, t); }
inline double easeOut(double t) { return Animation::ease(AnimationCurve::EaseOut, t); }

} // namespace platform
