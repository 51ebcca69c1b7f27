#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

namespace platform {

class View;

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// Ends an animation block or a transition: its identifier (the transition's key), whether it ran to
// its end (false when a newer animation of the same property or key replaced it), and its context.
using AnimationDidStop = std::function<void(const QString& identifier, bool finished, void* context)>;

// View animation blocks on the run loop's clock. Between beginAnimations and commitAnimations, frame
// and alpha changes of views are recorded (the views answer the new values at once) and then shown
// moving from where they are to there over the block's duration:
//
//     Animation::beginAnimations("fade", ctx);
//     Animation::setAnimationDuration(0.25);
//     Animation::setAnimationDidStop([](const QString& id, bool finished, void* ctx) { ... });
//     view->setAlpha(0);
//     Animation::commitAnimations();
//
// A block that changes nothing ends on the next pass, finished. Blocks nest; each commit starts its
// own. A new animation of the same property of the same view takes over from where the running one
// is, and the running one's block ends with finished=false.
class Animation {
public:
    static constexpr double DefaultDuration = 0.2;
    static constexpr double FrameInterval = 1.0 / 60.0;

    static void beginAnimations(const QString& identifier = QString(), void* context = nullptr);
    static void setAnimationDuration(double seconds);
    static void setAnimationDelay(double seconds);
    static void setAnimationCurve(AnimationCurve curve);
    // With a receiver, the end operation is skipped once the receiver is gone (a screen that went away
    // while its animation ran).
    static void setAnimationDidStop(AnimationDidStop didStop, QObject* receiver = nullptr);
    // Called when the block's animations start (after any delay).
    static void setAnimationWillStart(std::function<void(const QString& identifier, void* context)> willStart);
    static void commitAnimations();

    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);
    static bool isRecording(); // inside a begin/commit pair with animations enabled

    // A whole block in one call.
    static void animate(double duration, const std::function<void()>& changes, AnimationDidStop didStop = {},
                        const QString& identifier = QString(), void* context = nullptr);

    // How many property animations run now (tests and benchmarks).
    static int runningCount();
    static bool isAnimating(const View* view);

    // Eased progress for t in [0, 1].
    static double ease(AnimationCurve curve, double t);

    // Hooks for View: a recorded change answers true and is animated; otherwise the caller applies it.
    static bool captureFrame(View* view, const QRectF& from, const QRectF& to);
    static bool captureAlpha(View* view, float from, float to);
    // A change made outside any block takes over from a running animation of that property, which
    // ends unfinished.
    static void cancelFrame(View* view);
    static void cancelAlpha(View* view);
};

// A layer transition: the view's old look gives way to its new one. The old look is the last frame
// the window presented (Window::presentFrame, or the screen's pixels), so it may be added before or
// after the change on the same pass; the view as it is on the next pass is what it moves to.
struct Transition {
    enum class Type { Fade, Push, MoveIn, Reveal };
    enum class Subtype { FromLeft, FromRight, FromTop, FromBottom };
    Type type = Type::Fade;
    Subtype subtype = Subtype::FromRight;
    double duration = 0.25;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    AnimationDidStop didStop;
    QPointer<QObject> receiver; // when set, didStop is skipped once it is gone
    void* context = nullptr;

    // Adds the transition to `view` under `key`. One running under the same key on that view ends
    // (finished=false) and the new one starts from what the screen showed at that moment.
    static void add(View* view, const Transition& transition, const QString& key);
    static void remove(View* view, const QString& key);
    static bool isRunning(const View* view, const QString& key);
    static int runningCount();
};

} // namespace platform
