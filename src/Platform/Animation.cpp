/*
 * Animates the frames and alphas of views, and runs picture transitions over whole views, on the
 * run loop clock. beginAnimations opens a block, setters and captures fill the innermost open one,
 * and commitAnimations moves its pending tracks to the running list, where step writes
 * presentation values until a track ends or a newer one replaces it. Transitions work apart from
 * the blocks: an overlay on the host blends or slides a picture from before the change and one
 * from after it, then removes itself. Stop callbacks go through the run loop, so they never run
 * inside the call that caused them.
 */
#include "Animation.h"

#include "FrameTimer.h"
#include "RunLoop.h"
#include "View.h"
#include "Window.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace platform {

namespace {

// The settings and callbacks of one begin and commit pair. Its tracks and the queued callbacks
// share ownership, so it lives until the last of them is gone.
struct Block {
    QString identifier;
    void* context = nullptr;
    double duration = Animation::DefaultDuration;
    double delay = 0.0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    AnimationDidStop didStop;
    QPointer<QObject> receiver;
    // A QPointer is null both when no receiver was given and when the receiver has been destroyed;
    // this flag tells the two apart.
    bool hasReceiver = false;
    std::function<void(const QString&, void*)> willStart;
    // Raised by capture and lowered by finishTrack; reaching zero queues didStop.
    int tracksLeft = 0;
    // One superseded track is enough to make the whole block report that it did not finish.
    bool cut = false;
    bool started = false;
    bool committed = false;
};

// The change of one property of one view. The start is a time on the run loop clock and is filled
// in by commit.
struct Track {
    enum class Property { Frame, Alpha };
    QPointer<View> view;
    Property property = Property::Frame;
    QRectF fromFrame, toFrame;
    float fromAlpha = 1.0f, toAlpha = 1.0f;
    double start = 0.0;
    std::shared_ptr<Block> block;
};

QRectF lerp(const QRectF& a, const QRectF& b, double t)
{
    return QRectF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, a.width() + (b.width() - a.width()) * t,
                  a.height() + (b.height() - a.height()) * t);
}

// Holds the animation state shared by the whole program. A track goes from pending to running at
// commit, and leaves running when it ends, is superseded or loses its view.
class Engine {
public:
    static Engine& instance()
    {
        static Engine e;
        return e;
    }

    std::vector<std::shared_ptr<Block>> recording; // open blocks, innermost last
    std::vector<Track> pending;                    // recorded, waiting for their block's commit
    std::vector<Track> running;
    bool enabled = true;
    FrameTimer timer{nullptr};

    bool isRecording() const { return enabled && !recording.empty(); }

    // A newer animation of the same property takes over: the old track stops where it is.
    void supersede(View* view, Track::Property property)
    {
        for (auto it = running.begin(); it != running.end();) {
            if (it->view == view && it->property == property) {
                // Marked before finishTrack, and before erase makes the iterator invalid.
                it->block->cut = true;
                finishTrack(it->block);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }

    Track* pendingTrack(View* view, Track::Property property)
    {
        // Only the innermost block is searched, so a nested block records its own track for a
        // property that the outer one also changes.
        for (Track& t : pending)
            if (t.view == view && t.property == property && t.block == recording.back()) return &t;
        return nullptr;
    }

    // Returns true when the change was recorded and false when no block is recording or animations
    // are off. A second change of the same property in one block only moves the target: 0 to 100
    // and then 100 to 50 becomes a single track from 0 to 50.
    bool capture(View* view, Track::Property property, const QRectF& fromFrame, const QRectF& toFrame, float fromAlpha,
                 float toAlpha)
    {
        if (!isRecording() || !view) return false;
        if (Track* t = pendingTrack(view, property)) {
            t->toFrame = toFrame;
            t->toAlpha = toAlpha;
            return true;
        }
        Track t;
        t.view = view;
        t.property = property;
        t.fromFrame = fromFrame;
        t.toFrame = toFrame;
        t.fromAlpha = fromAlpha;
        t.toAlpha = toAlpha;
        t.block = recording.back();
        t.block->tracksLeft++;
        pending.push_back(t);
        return true;
    }

    void commit()
    {
        if (recording.empty()) return;
        std::shared_ptr<Block> block = recording.back();
        // The innermost block is closed, and its tracks start without waiting for an outer block
        // to commit.
        recording.pop_back();
        block->committed = true;
        // One start time for the whole block keeps its tracks in step with each other.
        const double start = RunLoop::main().now() + std::max(0.0, block->delay);
        std::vector<Track> mine;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->block == block) {
                mine.push_back(*it);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        for (Track& t : mine) {
            // Must come before the push below, or the new track would be found and cut as well.
            supersede(t.view, t.property);
            t.start = start;
            running.push_back(t);
        }
        if (mine.empty()) {
            // Nothing to animate: the block still ends, on the next pass, finished.
            RunLoop::main().performAfterDelay(0, [block] {
                // A receiver that died while the call was queued silences both callbacks.
                if (block->hasReceiver && !block->receiver) return;
                if (block->willStart) block->willStart(block->identifier, block->context);
                if (block->didStop) block->didStop(block->identifier, true, block->context);
            });
            return;
        }
        schedule();
    }

    void finishTrack(const std::shared_ptr<Block>& block)
    {
        // A block with three tracks passes here on the third call only, whichever way each track
        // ended.
        if (--block->tracksLeft > 0) return;
        // Told on the next pass, never from inside the change that cut it.
        RunLoop::main().performAfterDelay(0, [block] {
            if (block->hasReceiver && !block->receiver) return;
            if (block->didStop) block->didStop(block->identifier, !block->cut, block->context);
        });
    }

    // Steps on the shared frame clock, landing exactly on a delayed start and on each end.
    void schedule()
    {
        if (running.empty()) {
            timer.stop();
            return;
        }
        // The timer is started once and stops when no track is left; a later commit only asks it
        // for an earlier or further frame.
        if (!timer.isRunning()) timer.start([this](double) {
                step();
                return !running.empty();
            });
        const double now = RunLoop::main().now();
        double next = now + Animation::FrameInterval;
        // With now at 1.195, a track ending at 1.2 pulls the frame to 1.2 if the normal interval
        // would land later. A track already past its end asks for a frame at once.
        for (const Track& t : running) {
            const double end = t.start + t.block->duration;
            if (t.start > now) next = std::min(next, t.start);
            else if (end > now) next = std::min(next, end);
            else next = now;
        }
        timer.requestFrameAt(next);
    }

    void step()
    {
        const double now = RunLoop::main().now();
        // Collected during the loop and handled after it: willStart may commit or cancel
        // animations, which changes running and would break the iterator.
        std::vector<std::shared_ptr<Block>> starting;
        std::vector<Track> done;
        for (auto it = running.begin(); it != running.end();) {
            Track& t = *it;
            // The small tolerance lets a frame requested for exactly the start time count despite
            // rounding.
            if (now + 1e-9 < t.start) {
                ++it;
                continue;
            }
            // The first track to start sets the flag, so willStart is called once for the whole
            // block.
            if (!t.block->started) {
                t.block->started = true;
                starting.push_back(t.block);
            }
            const double d = t.block->duration;
            // A block starting at 2.0 and lasting 0.3 is at 0.5 when the clock shows 2.15. A
            // duration of zero goes straight to the end instead of dividing by it.
            double p = d > 0.0 ? (now - t.start) / d : 1.0;
            if (p >= 1.0 - 1e-9) p = 1.0;
            const double e = Animation::ease(t.block->curve, std::clamp(p, 0.0, 1.0));
            if (View* v = t.view) {
                // The last step writes the target itself, so no rounding from the interpolation
                // remains.
                if (t.property == Track::Property::Frame) v->setPresentationFrame(p >= 1.0 ? t.toFrame : lerp(t.fromFrame, t.toFrame, e));
                else v->setPresentationAlpha(p >= 1.0 ? t.toAlpha : float(t.fromAlpha + (t.toAlpha - t.fromAlpha) * e));
            }
            // A track whose view was destroyed ends here too, or its block would never report its
            // stop.
            if (p >= 1.0 || !t.view) {
                done.push_back(t);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto& b : starting)
            if (b->willStart) b->willStart(b->identifier, b->context);
        for (Track& t : done) finishTrack(t.block);
        // Run again after the callbacks, since they may have added or removed tracks.
        schedule();
    }
};

Engine& engine() { return Engine::instance(); }

} // namespace

// Blocks nest: each begin needs its own commit, and the setters act on the latest open block.
void Animation::beginAnimations(const QString& identifier, void* context)
{
    auto b = std::make_shared<Block>();
    b->identifier = identifier;
    b->context = context;
    engine().recording.push_back(b);
}

void Animation::setAnimationDuration(double seconds)
{
    // Negative, infinite and NaN values become zero, which keeps the time arithmetic in commit and
    // step finite. Without an open block the call does nothing.
    if (!engine().recording.empty()) engine().recording.back()->duration = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void Animation::setAnimationDelay(double seconds)
{
    if (!engine().recording.empty()) engine().recording.back()->delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void Animation::setAnimationCurve(AnimationCurve curve)
{
    if (!engine().recording.empty()) engine().recording.back()->curve = curve;
}

void Animation::setAnimationDidStop(AnimationDidStop didStop, QObject* receiver)
{
    if (engine().recording.empty()) return;
    Block& b = *engine().recording.back();
    b.didStop = std::move(didStop);
    b.receiver = receiver;
    b.hasReceiver = receiver != nullptr;
}

void Animation::setAnimationWillStart(std::function<void(const QString&, void*)> willStart)
{
    if (!engine().recording.empty()) engine().recording.back()->willStart = std::move(willStart);
}

void Animation::commitAnimations() { engine().commit(); }

bool Animation::areAnimationsEnabled() { return engine().enabled; }
// Switching off stops new recording, while running tracks go on to their end. A block committed
// without tracks still reports that it finished.
void Animation::setAnimationsEnabled(bool enabled) { engine().enabled = enabled; }
bool Animation::isRecording() { return engine().isRecording(); }

void Animation::animate(double duration, const std::function<void()>& changes, AnimationDidStop didStop,
                        const QString& identifier, void* context)
{
    beginAnimations(identifier, context);
    setAnimationDuration(duration);
    setAnimationDidStop(std::move(didStop));
    // Runs synchronously between begin and commit, so a setter called inside changes still applies
    // to this block.
    if (changes) changes();
    commitAnimations();
}

// Counts tracks, not blocks: a view moving and fading at once counts as two, and a track waiting
// for its delay is included.
int Animation::runningCount() { return int(engine().running.size()); }

bool Animation::isAnimating(const View* view)
{
    for (const Track& t : engine().running)
        if (t.view == view) return true;
    return false;
}

namespace {

// A timing curve through (0,0) and (1,1) with control points (x1,y1) and (x2,y2): y at the x given.
double cubicBezier(double x1, double y1, double x2, double y2, double x)
{
    // The same polynomial serves x and y, each with its own two control values.
    auto coord = [](double a, double b, double s) {
        // Bernstein form with end points 0 and 1.
        const double u = 1.0 - s;
        return 3.0 * u * u * s * a + 3.0 * u * s * s * b + s * s * s;
    };
    // The derivative of coord by s, needed for the Newton step.
    auto slope = [](double a, double b, double s) {
        const double u = 1.0 - s;
        return 3.0 * u * u * a + 6.0 * u * s * (b - a) + 3.0 * s * s * (1.0 - b);
    };
    // Newton from x itself, then bisection where the slope is too flat to trust.
    double s = x;
    // Finds the s whose x matches, then returns the y there. For ease in and out at x 0.5 the
    // first guess already fits: 0.1575 + 0.2175 + 0.125 = 0.5, and y is 0.5 too.
    for (int i = 0; i < 8; ++i) {
        const double err = coord(x1, x2, s) - x;
        if (std::abs(err) < 1e-9) return coord(y1, y2, s);
        const double d = slope(x1, x2, s);
        if (std::abs(d) < 1e-6) break;
        s = std::clamp(s - err / d, 0.0, 1.0);
    }
    // With control x values from 0 to 1, x never falls as s grows, so halving the interval closes
    // in on the answer.
    double lo = 0.0, hi = 1.0;
    s = x;
    for (int i = 0; i < 60; ++i) {
        const double v = coord(x1, x2, s);
        if (std::abs(v - x) < 1e-9) break;
        if (v < x) lo = s;
        else hi = s;
        s = 0.5 * (lo + hi);
    }
    return coord(y1, y2, s);
}

} // namespace

double Animation::ease(AnimationCurve curve, double t)
{
    if (!(t > 0.0)) return 0.0; // NaN too
    // Exact ends, without going through the solver.
    if (t >= 1.0) return 1.0;
    // The device's named timing curves.
    switch (curve) {
    case AnimationCurve::Linear: return t;
    case AnimationCurve::EaseIn: return cubicBezier(0.42, 0.0, 1.0, 1.0, t);
    case AnimationCurve::EaseOut: return cubicBezier(0.0, 0.0, 0.58, 1.0, t);
    case AnimationCurve::EaseInOut: break;
    }
    return cubicBezier(0.42, 0.0, 0.58, 1.0, t);
}

bool Animation::captureFrame(View* view, const QRectF& from, const QRectF& to)
{
    return engine().capture(view, Track::Property::Frame, from, to, 1.0f, 1.0f);
}

bool Animation::captureAlpha(View* view, float from, float to)
{
    return engine().capture(view, Track::Property::Alpha, {}, {}, from, to);
}

void Animation::cancelFrame(View* view)
{
    // Only running tracks are cut; one still recorded in an open block is kept. The block then
    // reports an unfinished stop.
    engine().supersede(view, Track::Property::Frame);
    // Stops the timer if that was the last running track.
    engine().schedule();
}

void Animation::cancelAlpha(View* view)
{
    engine().supersede(view, Track::Property::Alpha);
    engine().schedule();
}

// --- Layer transitions -------------------------------------------------------------------------

namespace {

double scaleFor(const View* view)
{
    if (auto* w = qobject_cast<Window*>(view->window())) return w->scale();
    return std::max(1.0, view->devicePixelRatioF());
}

Color backdropFor(const View* view)
{
    // The nearest view with a visible background wins and is made opaque, so the pictures have no
    // see-through parts.
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (auto* v = qobject_cast<const View*>(w); v && v->backgroundColor().alpha > 0.0f) return v->backgroundColor().withAlpha(1.0f);
    return Color::whiteColor();
}

// What the view shows now, children included, over its backdrop.
QImage picture(View* view, QWidget* skip)
{
    const double s = scaleFor(view);
    // Rounded up so that no edge is lost: a width of 101 at scale 1.5 gives 152 pixels. The
    // minimum of 1 keeps the image valid for an empty view.
    const QSize px(std::max(1, int(std::ceil(view->width() * s))), std::max(1, int(std::ceil(view->height() * s))));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(s);
    img.fill(backdropFor(view).toQColor());
    // The overlay is a child of the view, so without hiding it the picture would contain the
    // transition itself.
    const bool wasVisible = skip && skip->isVisible();
    if (wasVisible) skip->hide();
    view->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    if (wasVisible) skip->show();
    return img;
}

// Covers its host during a transition and paints the two pictures. As a child of the host it is
// destroyed along with it; otherwise it queues its own deletion when it ends.
class TransitionOverlay : public View {
public:
    TransitionOverlay(View* host, const Transition& t, const QString& key, QImage before)
        : View(host), m_host(host), m_transition(t), m_key(key), m_before(std::move(before))
    {
        setUserInteractionEnabled(false);
        setFrame(host->bounds());
        show();
        raise();
        m_start = RunLoop::main().now();
        // The new look is taken on the next pass, once the caller's changes are in.
        m_timer.start([this](double) { return tick(); });
        m_timer.requestFrameAt(m_start);
    }

    QString key() const { return m_key; }
    View* host() const { return m_host; }
    bool isDone() const { return m_done; }

    // Ends without finishing: a newer transition took over, or it was removed.
    void cut()
    {
        // Set first, so that runningOverlay no longer finds it while it waits for deletion.
        m_done = true;
        m_timer.stop();
        notify(false);
        hide();
        discard();
    }

    void drawRect(QPainter& painter, const QRectF&) override
    {
        const double w = width(), h = height();
        const double e = Animation::ease(m_transition.curve, m_progress);
        const QRectF r(0, 0, w, h);
        auto draw = [&](const QImage& img, double dx, double dy, double opacity) {
            // Until the first tick m_after is null, and only the old picture is painted.
            if (img.isNull()) return;
            painter.setOpacity(opacity);
            painter.drawImage(r.translated(dx, dy), img);
        };
        painter.fillRect(r, backdropFor(m_host).toQColor());
        // The offset from which the new picture comes in: one full width or height outside the
        // host.
        double ox = 0, oy = 0;
        switch (m_transition.subtype) {
        case Transition::Subtype::FromRight: ox = w; break;
        case Transition::Subtype::FromLeft: ox = -w; break;
        case Transition::Subtype::FromTop: oy = -h; break;
        case Transition::Subtype::FromBottom: oy = h; break;
        }
        switch (m_transition.type) {
        case Transition::Type::Fade:
            draw(m_after, 0, 0, 1.0);
            // The new picture below is fully opaque, so the backdrop does not shine through
            // halfway.
            draw(m_before, 0, 0, 1.0 - e);
            break;
        case Transition::Type::Push:
            // From the right with a width of 320 and e at 0.25, the old picture is at -80 and the
            // new one at 240, so their edges stay joined.
            draw(m_before, -ox * e, -oy * e, 1.0);
            draw(m_after, ox * (1.0 - e), oy * (1.0 - e), 1.0);
            break;
        case Transition::Type::MoveIn:
            draw(m_before, 0, 0, 1.0);
            draw(m_after, ox * (1.0 - e), oy * (1.0 - e), 1.0);
            break;
        case Transition::Type::Reveal:
            draw(m_after, 0, 0, 1.0);
            // The old picture slides away on top, while the new one lies still beneath it.
            draw(m_before, -ox * e, -oy * e, 1.0);
            break;
        }
        painter.setOpacity(1.0);
    }

private:
    bool tick()
    {
        if (m_done || !m_host) return false;
        // Taken once and kept, so later changes to the host show only when the overlay is gone.
        if (m_after.isNull()) m_after = picture(m_host, this);
        if (frame() != m_host->bounds()) setFrame(m_host->bounds());
        // Keeps the overlay above subviews that were added to the host in the meantime.
        raise();
        const double d = m_transition.duration;
        const double now = RunLoop::main().now();
        m_progress = d > 0.0 ? std::clamp((now - m_start) / d, 0.0, 1.0) : 1.0;
        if (m_progress >= 1.0 - 1e-9) {
            m_done = true;
            notify(true);
            hide();
            discard();
            return false;
        }
        update();
        m_timer.requestFrameAt(m_start + d);
        return true;
    }

    void notify(bool finished)
    {
        if (m_notified) return;
        // The callback is queued at most once, whether the transition was cut or ran to its end.
        m_notified = true;
        if (m_transition.didStop) {
            // Copied into locals because the overlay may already be deleted when the queued call
            // runs.
            auto fn = m_transition.didStop;
            auto key = m_key;
            auto ctx = m_transition.context;
            const bool hasReceiver = !m_transition.receiver.isNull();
            QPointer<QObject> receiver = m_transition.receiver;
            RunLoop::main().performAfterDelay(0, [fn, key, finished, ctx, hasReceiver, receiver] {
                if (hasReceiver && !receiver) return;
                fn(key, finished, ctx);
            });
        }
    }

    // Gone on the next pass of the run loop, which headless runs turn too.
    void discard()
    {
        // Deleting at once would destroy the timer inside its own callback, since tick calls this.
        // The QPointer covers a host that has deleted the overlay first.
        RunLoop::main().performAfterDelay(0, [self = QPointer<QObject>(this)] { delete self.data(); });
    }

    QPointer<View> m_host;
    Transition m_transition;
    QString m_key;
    QImage m_before, m_after;
    FrameTimer m_timer{this};
    double m_start = 0.0;
    double m_progress = 0.0;
    bool m_done = false;
    bool m_notified = false;
};

TransitionOverlay* runningOverlay(const View* view, const QString& key)
{
    if (!view) return nullptr;
    // An ended overlay stays a child until the next pass, so finished ones are skipped here. The
    // class has no Q_OBJECT of its own, hence dynamic_cast.
    for (QObject* o : view->children())
        if (auto* t = dynamic_cast<TransitionOverlay*>(o); t && !t->isDone() && t->key() == key) return t;
    return nullptr;
}

} // namespace

void Transition::add(View* view, const Transition& transition, const QString& key)
{
    if (!view) return;
    TransitionOverlay* old = runningOverlay(view, key);
    // Starts from what the screen showed last (mid-transition included), so the caller may change the
    // view before or after adding the transition; without a known frame, from what it shows now.
    QImage before;
    if (auto* w = qobject_cast<Window*>(view->window())) before = w->presentedPicture(view);
    if (before.isNull()) before = picture(view, nullptr);
    // Cut only after the picture is taken, so a new transition can start from the middle of the
    // old one.
    if (old) old->cut();
    // With animations off the view simply shows its new look, and the callback still reports a
    // finished transition on the next pass.
    if (!Animation::areAnimationsEnabled()) {
        if (transition.didStop) {
            auto fn = transition.didStop;
            const bool hasReceiver = !transition.receiver.isNull();
            QPointer<QObject> receiver = transition.receiver;
            RunLoop::main().performAfterDelay(0, [fn, key, ctx = transition.context, hasReceiver, receiver] {
                if (!hasReceiver || receiver) fn(key, true, ctx);
            });
        }
        return;
    }
    // Not stored anywhere: the host owns it as its parent, and runningOverlay finds it among the
    // children.
    new TransitionOverlay(view, transition, key, std::move(before));
}

void Transition::remove(View* view, const QString& key)
{
    // The callback is told that the transition did not finish; without a running one under this
    // key nothing happens.
    if (TransitionOverlay* t = runningOverlay(view, key)) t->cut();
}

bool Transition::isRunning(const View* view, const QString& key) { return runningOverlay(view, key) != nullptr; }

int Transition::runningCount()
{
    int n = 0;
    // Looks through the widgets of the whole application, so transitions in different windows are
    // counted together.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = dynamic_cast<TransitionOverlay*>(w); t && !t->isDone()) ++n;
    return n;
}

} // namespace platform
