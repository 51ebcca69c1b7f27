/*
 * Shows a window onto larger content by moving the child views themselves: each change of offset
 * shifts them the opposite way, places the indicator bars again and tells the delegate. Offsets
 * come from a finger's drag, the wheel, direct calls, or a motion on the run loop's clock. The
 * eased move and the flick share one motion timer, so a new touch, wheel step or direct call first
 * stops the one running. A drag ends by turning its latest samples into a velocity, which becomes
 * a flick, a spring back from past an edge, or nothing. A second timer fades the bars once neither
 * a drag nor a motion needs them.
 */
#include "ScrollView.h"

#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kIndicatorThickness = 7.0;
constexpr double kIndicatorInset = 2.0;
constexpr double kIndicatorMinLength = 14.0;
constexpr double kRubberBand = 0.5;          // content follows the finger at half speed past an edge
// At 0.998 a flick of 1000 points per second is down to about 135 after one second; at 0.96, past
// an edge, it falls to about 17 in a tenth of a second.
constexpr double kDecelerationPerMs = 0.998; // velocity kept per millisecond of a flick
constexpr double kBounceDamping = 0.96;      // per millisecond past an edge
constexpr double kStopSpeed = 8.0;           // points per second under which a flick ends
constexpr double kMaxSpeed = 6000.0;
// Both durations are in seconds, the unit of RunLoop's now().
constexpr double kScrollAnimation = 0.3;
constexpr double kBounceBack = 0.35;

bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }
} // namespace

// One bar of the scroll indicators: a rounded, half-transparent dark bar that ignores touches.
class ScrollView::Indicator : public View {
public:
    explicit Indicator(QWidget* parent) : View(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setUserInteractionEnabled(false);
        // Zero alpha also means "not in use" to updateIndicators, so the bars stay hidden until
        // showIndicators raises it.
        setAlpha(0.0f);
        hide();
    }
    void drawRect(QPainter& p, const QRectF&) override
    {
        // The pen is centred on the outline, so half a point on each side keeps the one-point
        // stroke from being cut off by the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = std::min(r.width(), r.height()) / 2.0;
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
        p.setBrush(QColor(0, 0, 0, 128));
        p.drawRoundedRect(r, radius, radius);
    }
};

ScrollView::ScrollView(QWidget* parent) : View(parent), m_motion(this), m_indicatorFade(this) { init(); }

ScrollView::ScrollView(const QRectF& frame, QWidget* parent) : View(parent), m_motion(this), m_indicatorFade(this)
{
    // The bars must exist before setFrame, which places them through updateIndicators.
    init();
    setFrame(frame);
}

ScrollView::~ScrollView()
{
    // The delayed hide captures this view, so it must not outlive it.
    if (m_indicatorHide) RunLoop::main().cancel(m_indicatorHide);
}

void ScrollView::init()
{
    // The bars are child widgets: Qt deletes them with this view, and code that walks the subviews
    // has to skip them with isIndicator.
    m_vertical = new Indicator(this);
    m_horizontal = new Indicator(this);
}

bool ScrollView::isIndicator(const QWidget* w) const { return w == m_vertical || w == m_horizontal; }

void ScrollView::setContentSize(const QSizeF& size)
{
    // NaN, infinite and negative sizes count as 0, which keeps the offset limits finite and never
    // below zero.
    const double w = std::isfinite(size.width()) ? std::max(0.0, size.width()) : 0.0;
    const double h = std::isfinite(size.height()) ? std::max(0.0, size.height()) : 0.0;
    m_contentSize = QSizeF(w, h);
    // A shrunk content must not leave the view scrolled into nothing.
    if (!m_tracking && !m_motion.isRunning()) {
        // With a view 400 high, content cut from 1000 to 700 lowers the limit from 600 to 300, so
        // an offset of 600 becomes 300. During a drag or flick this step is skipped, because each
        // move or tick clamps against the new size anyway.
        const QPointF c = clampedOffset(m_contentOffset);
        if (c != m_contentOffset) applyContentOffset(c);
    }
    updateIndicators();
}

QPointF ScrollView::maximumContentOffset() const
{
    const QSizeF s = bounds().size();
    // Content that fits gives 0, never a negative limit; std::clamp in clampedOffset needs its
    // upper bound to be no lower than its lower one.
    return QPointF(std::max(0.0, m_contentSize.width() - s.width()), std::max(0.0, m_contentSize.height() - s.height()));
}

QPointF ScrollView::clampedOffset(const QPointF& p) const
{
    const QPointF m = maximumContentOffset();
    return QPointF(std::clamp(p.x(), 0.0, m.x()), std::clamp(p.y(), 0.0, m.y()));
}

bool ScrollView::canScrollVertically() const
{
    return m_contentSize.height() > bounds().height() || m_alwaysBounceVertical;
}

bool ScrollView::canScrollHorizontally() const
{
    return m_contentSize.width() > bounds().width() || m_alwaysBounceHorizontal;
}

// The offset is not clamped, so a caller can place the content past an edge; scrollRectToVisible
// clamps before it calls. A NaN or infinite offset changes nothing and leaves a running motion
// alone.
void ScrollView::setContentOffset(const QPointF& offset, bool animated)
{
    if (!finite(offset)) return;
    stopScrolling();
    if (animated) {
        animateOffsetTo(offset, kScrollAnimation, true);
        return;
    }
    applyContentOffset(offset);
}

void ScrollView::scrollRectToVisible(const QRectF& r, bool animated)
{
    // Only a rectangle with no extent either way is ignored; one of zero width but some height,
    // such as a text caret, is still scrolled to.
    if (!r.isValid() && r.height() <= 0 && r.width() <= 0) return;
    const QSizeF s = bounds().size();
    QPointF o = m_contentOffset;
    // The far edge is tested before the near one, so a rectangle too big for the view ends aligned
    // at its top or left. In a view 400 high at offset 0, a rectangle from 100 to 700 first gives
    // 300, then 100.
    if (r.bottom() > o.y() + s.height()) o.setY(r.bottom() - s.height());
    if (r.top() < o.y()) o.setY(r.top());
    if (r.right() > o.x() + s.width()) o.setX(r.right() - s.width());
    if (r.left() < o.x()) o.setX(r.left());
    setContentOffset(clampedOffset(o), animated);
}

void ScrollView::applyContentOffset(const QPointF& offset)
{
    if (offset == m_contentOffset) return;
    const QPointF delta = offset - m_contentOffset;
    // Stored before the children move and the delegate is told, so code called from here reads the
    // new offset.
    m_contentOffset = offset;
    scrollContentsBy(delta);
    updateIndicators();
    if (m_scrollDelegate) m_scrollDelegate->scrollViewDidScroll(*this);
}

void ScrollView::scrollContentsBy(const QPointF& delta)
{
    for (View* child : subviews()) {
        if (isIndicator(child)) continue;
        // Going from offset 0 to 10 moves a child at y 50 to y 40. A child's frame therefore
        // changes with scrolling and is not a fixed place in the content.
        child->setFrame(child->frame().translated(-delta));
    }
}

void ScrollView::stopScrolling()
{
    // Read before it is cleared: the stopped flick will not reach its own end, so its bars have to
    // be hidden from here.
    const bool wasDecelerating = m_decelerating;
    m_motion.stop();
    m_decelerating = false;
    if (wasDecelerating) hideIndicatorsSoon(0.0);
}

void ScrollView::animateOffsetTo(const QPointF& target, double duration, bool tellEnd)
{
    const QPointF from = m_contentOffset;
    const double start = RunLoop::main().now();
    // With no distance to cover no timer starts, and the delegate hears of the end before this
    // call returns.
    if (from == target) {
        if (tellEnd && m_scrollDelegate) m_scrollDelegate->scrollViewDidEndScrollingAnimation(*this);
        return;
    }
    showIndicators();
    m_motion.start([this, from, target, start, duration, tellEnd](double now) {
        const double t = duration > 0 ? (now - start) / duration : 1.0;
        const double e = easeInOut(t);
        // The last tick uses the target itself, so rounding cannot leave the offset slightly off
        // it. A duration of 0 gets there on the first tick.
        applyContentOffset(t >= 1.0 ? target : from + (target - from) * e);
        if (t < 1.0) return true;
        // A spring back after a flick reports the end of deceleration, a requested animation the
        // end of the animation, and a move with neither flag ends silently. The state is cleared
        // first, so the delegate sees a finished scroll.
        const bool wasDecelerating = m_decelerating;
        m_decelerating = false;
        hideIndicatorsSoon(0.0);
        if (m_scrollDelegate) {
            if (wasDecelerating) m_scrollDelegate->scrollViewDidEndDecelerating(*this);
            else if (tellEnd) m_scrollDelegate->scrollViewDidEndScrollingAnimation(*this);
        }
        return false;
    });
}

void ScrollView::startDeceleration(const QPointF& velocity)
{
    QPointF v(canScrollHorizontally() ? std::clamp(velocity.x(), -kMaxSpeed, kMaxSpeed) : 0.0,
              canScrollVertically() ? std::clamp(velocity.y(), -kMaxSpeed, kMaxSpeed) : 0.0);
    const QPointF clamped = clampedOffset(m_contentOffset);
    // Below 32 points per second (four times kStopSpeed) there is no flick: content past an edge
    // springs back, and otherwise only the bars go. A cancelled touch comes here with zero
    // velocity for just that.
    if (std::hypot(v.x(), v.y()) < kStopSpeed * 4) {
        if (clamped != m_contentOffset) {
            m_decelerating = true;
            animateOffsetTo(clamped, kBounceBack, false);
        } else {
            hideIndicatorsSoon(0.0);
        }
        return;
    }
    m_decelerating = true;
    // The tick callback changes these from one call to the next, so they live behind shared
    // pointers rather than as captured copies, which a plain lambda may not modify.
    auto last = std::make_shared<double>(RunLoop::main().now());
    auto vel = std::make_shared<QPointF>(v);
    m_motion.start([this, last, vel](double now) {
        // A negative step would turn the damping power below into a speed-up, so time never runs
        // backwards here.
        const double dtMs = std::max(0.0, (now - *last) * 1000.0);
        *last = now;
        // At 1000 points per second a 16 ms tick moves 16 points, then leaves a speed of about 968
        // inside the content or 520 past an edge. Using the elapsed time keeps the slowdown
        // independent of the tick rate.
        QPointF o = m_contentOffset + *vel * (dtMs / 1000.0);
        const QPointF c = clampedOffset(o);
        const bool outside = c != o;
        // Without bouncing the flick ends at the edge: the zero speed fails the kStopSpeed test
        // below in this same tick.
        if (outside && !m_bounces) {
            o = c;
            *vel = QPointF();
        } else {
            *vel *= std::pow(outside ? kBounceDamping : kDecelerationPerMs, dtMs);
        }
        applyContentOffset(o);
        if (std::hypot(vel->x(), vel->y()) >= kStopSpeed) return true;
        // m_decelerating stays set during the spring back, so the delegate hears that deceleration
        // ended only when the content is back in range.
        const QPointF back = clampedOffset(m_contentOffset);
        if (back != m_contentOffset) {
            // Spring back from past the edge; animateOffsetTo takes over this timer.
            animateOffsetTo(back, kBounceBack, false);
            return false;
        }
        m_decelerating = false;
        hideIndicatorsSoon(0.0);
        if (m_scrollDelegate) m_scrollDelegate->scrollViewDidEndDecelerating(*this);
        return false;
    });
}

void ScrollView::touchesBegan(const TouchSet& touches)
{
    // One finger scrolls at a time; -1 means none, and further fingers are ignored until the
    // tracked one lifts or is cancelled.
    if (touches.empty() || m_trackedTouch >= 0) return;
    const Touch& t = touches.front();
    m_trackedTouch = t.id;
    if (m_motion.isRunning()) {
        // A finger on moving content stops it where it is; springing back resumes on release.
        m_motion.stop();
        m_decelerating = false;
    }
    m_tracking = true;
    m_dragging = false;
    m_dragRefused = false;
    // Kept in window coordinates, which stay put while the content moves under the finger.
    m_touchStart = t.windowLocation;
    m_offsetAtTouchStart = m_contentOffset;
    m_samples.clear();
    m_samples.push_back({t.timestamp, m_contentOffset});
}

void ScrollView::touchesMoved(const TouchSet& touches)
{
    auto it = std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.id == m_trackedTouch; });
    if (it == touches.end() || !m_tracking || !m_scrollEnabled || m_dragRefused) return;
    const QPointF translation = it->windowLocation - m_touchStart;
    if (!m_dragging) {
        if (std::hypot(translation.x(), translation.y()) < dragThreshold) return;
        if (!shouldBeginDragging(translation)) {
            // The refusal holds for the rest of this touch; the next touchesBegan clears it.
            m_dragRefused = true;
            return;
        }
        m_dragging = true;
        touchBecameDrag();
        if (m_scrollDelegate) m_scrollDelegate->scrollViewWillBeginDragging(*this);
        showIndicators();
    }
    // Worked out from the start of the touch rather than from the last move, so rounding and the
    // edge resistance do not build up. A finger moving up 50 points raises the offset by 50.
    QPointF o = m_offsetAtTouchStart - QPointF(canScrollHorizontally() ? translation.x() : 0.0,
                                               canScrollVertically() ? translation.y() : 0.0);
    // Dragged to -40, the offset becomes -20 with bouncing and 0 without.
    const QPointF c = clampedOffset(o);
    if (m_bounces) o = c + (o - c) * kRubberBand;
    else o = c;
    applyContentOffset(o);
    // Samples hold the offset as applied, so a pull past an edge also counts at its reduced speed.
    // Old ones are dropped to keep about the last 0.1 s, but two always stay, enough to measure a
    // speed.
    m_samples.push_back({it->timestamp, m_contentOffset});
    while (m_samples.size() > 2 && it->timestamp - m_samples.front().time > 0.1) m_samples.pop_front();
}

void ScrollView::touchesEnded(const TouchSet& touches)
{
    auto it = std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.id == m_trackedTouch; });
    if (it == touches.end()) return;
    m_trackedTouch = -1;
    m_tracking = false;
    if (!m_dragging) {
        // Content resting past an edge (a finger stopped a bounce) goes back.
        const QPointF c = clampedOffset(m_contentOffset);
        if (c != m_contentOffset) animateOffsetTo(c, kBounceBack, false);
        return;
    }
    m_dragging = false;
    QPointF velocity;
    if (m_samples.size() >= 2) {
        const Sample& a = m_samples.front();
        const Sample& b = m_samples.back();
        // Samples 0.08 s and 40 points apart give 500 points per second. The velocity stays zero
        // if the finger rested 0.1 s or more before lifting, or if the samples are too close in
        // time to divide by.
        const double dt = b.time - a.time;
        // A drag whose moves all carry one time (a script's drag) has no speed to carry on with.
        if (dt > 0.004 && it->timestamp - b.time < 0.1) velocity = (b.offset - a.offset) / dt;
    }
    m_samples.clear();
    // These are the conditions under which startDeceleration sets the content moving; change both
    // together, or the delegate is told the wrong thing.
    const bool willDecelerate = std::hypot(velocity.x(), velocity.y()) >= kStopSpeed * 4
                                || clampedOffset(m_contentOffset) != m_contentOffset;
    if (m_scrollDelegate) m_scrollDelegate->scrollViewDidEndDragging(*this, willDecelerate);
    startDeceleration(velocity);
}

void ScrollView::touchesCancelled(const TouchSet& touches)
{
    auto it = std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.id == m_trackedTouch; });
    if (it == touches.end()) return;
    m_trackedTouch = -1;
    m_tracking = false;
    m_dragging = false;
    m_samples.clear();
    startDeceleration(QPointF());
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled) return View::wheelEvent(event);
    QPointF delta;
    // Exact pixel distances are preferred where the device gives them. Otherwise 120 angle units,
    // one notch of a common wheel, become 40 points.
    if (!event->pixelDelta().isNull()) delta = QPointF(event->pixelDelta());
    else delta = QPointF(event->angleDelta()) / 120.0 * 40.0; // a notch scrolls about a row
    if (event->modifiers() & Qt::ShiftModifier && delta.x() == 0) delta = QPointF(delta.y(), 0);
    if (!canScrollHorizontally()) delta.setX(0);
    if (!canScrollVertically()) delta.setY(0);
    if (delta.isNull()) return View::wheelEvent(event);
    stopScrolling();
    // The wheel stops at the edges and never bounces: at offset 20, a notch of 40 towards the top
    // gives 0, not -20.
    const QPointF target = clampedOffset(m_contentOffset - delta);
    if (target == m_contentOffset) return View::wheelEvent(event); // let an outer view scroll
    applyContentOffset(target);
    showIndicators();
    // Each wheel step replaces the pending hide, so the bars stay until half a second after the
    // last one.
    hideIndicatorsSoon(0.5);
    event->accept();
}

void ScrollView::setFrame(const QRectF& frame)
{
    View::setFrame(frame);
    updateIndicators();
}

void ScrollView::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    updateIndicators();
}

void ScrollView::setShowsVerticalScrollIndicator(bool s)
{
    m_showsVertical = s;
    updateIndicators();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool s)
{
    m_showsHorizontal = s;
    updateIndicators();
}

bool ScrollView::areScrollIndicatorsVisible() const
{
    // Qt's isVisible also needs every ancestor shown, so this is false while the scroll view
    // itself is hidden.
    return (m_vertical->isVisible() && m_vertical->alpha() > 0) || (m_horizontal->isVisible() && m_horizontal->alpha() > 0);
}

void ScrollView::flashScrollIndicators()
{
    showIndicators();
    // A drag or motion under way asks for the hide itself when it ends.
    if (!m_dragging && !m_motion.isRunning()) hideIndicatorsSoon(0.75);
}

void ScrollView::showIndicators()
{
    // A fade still running would lower the alpha again on its next tick, and a pending hide would
    // start a new one.
    m_indicatorFade.stop();
    if (m_indicatorHide) RunLoop::main().cancel(m_indicatorHide);
    m_indicatorHide = 0;
    m_vertical->setAlpha(1.0f);
    m_horizontal->setAlpha(1.0f);
    // Comes after the alpha is raised, since updateIndicators hides both bars while it is zero.
    updateIndicators();
}

void ScrollView::hideIndicatorsSoon(double delay)
{
    if (m_indicatorHide) RunLoop::main().cancel(m_indicatorHide);
    m_indicatorHide = RunLoop::main().performAfterDelay(delay, this, [this] {
        // This operation has now run, so its id must not be cancelled later.
        m_indicatorHide = 0;
        // A drag or motion begun during the delay keeps the bars.
        if (m_dragging || m_motion.isRunning()) return;
        const double start = RunLoop::main().now();
        m_indicatorFade.start([this, start](double now) {
            // The fade lasts a quarter of a second: after 0.1 s the alpha is 0.6.
            const double t = (now - start) / 0.25;
            const float a = static_cast<float>(std::clamp(1.0 - t, 0.0, 1.0));
            m_vertical->setAlpha(a);
            m_horizontal->setAlpha(a);
            if (t < 1.0) return true;
            m_vertical->hide();
            m_horizontal->hide();
            return false;
        });
    });
}

void ScrollView::updateIndicators()
{
    if (!m_vertical) return;
    const QSizeF s = bounds().size();
    // Both bars get their alpha together, so one answers for the two.
    const bool active = m_vertical->alpha() > 0.0f;
    const bool bothShown = m_showsVertical && m_showsHorizontal && m_contentSize.height() > s.height()
                           && m_contentSize.width() > s.width();
    // When both bars are wanted, each stops short of the corner so that they do not cross.
    const double corner = bothShown ? kIndicatorThickness : 0.0;

    auto place = [&](Indicator* bar, bool vertical) {
        const double visible = vertical ? s.height() : s.width();
        const double content = vertical ? m_contentSize.height() : m_contentSize.width();
        const bool wanted = vertical ? m_showsVertical : m_showsHorizontal;
        // Past this test the content is larger than the view, so maxOffset and the divisor below
        // are positive.
        if (!active || !wanted || content <= visible || visible <= 2 * kIndicatorInset) {
            bar->hide();
            return;
        }
        // For a view of 400, content of 1000 and a single bar, the track is 396 and the bar 158.4
        // long. At offset 300 of 600 it starts at 120.8; at -20 it shrinks to 138.4 and stays at
        // the top.
        const double track = visible - 2 * kIndicatorInset - corner;
        const double offset = vertical ? m_contentOffset.y() : m_contentOffset.x();
        const double maxOffset = content - visible;
        // Past an edge the bar shrinks by the overshoot, as the content stretches.
        const double overshoot = offset < 0 ? -offset : (offset > maxOffset ? offset - maxOffset : 0.0);
        double length = std::max(kIndicatorMinLength, track * visible / content - overshoot);
        // In a very small view the track can be shorter than the minimum length, and the bar must
        // not run past it.
        length = std::min(length, track);
        const double fraction = maxOffset > 0 ? std::clamp(offset / maxOffset, 0.0, 1.0) : 0.0;
        const double pos = kIndicatorInset + (track - length) * fraction;
        QRectF r = vertical ? QRectF(s.width() - kIndicatorThickness - 1, pos, kIndicatorThickness, length)
                            : QRectF(pos, s.height() - kIndicatorThickness - 1, length, kIndicatorThickness);
        bar->setFrame(r);
        bar->show();
        // Views added after the bars would otherwise be drawn over them.
        bar->raise();
    };
    place(m_vertical, true);
    place(m_horizontal, false);
}

} // namespace platform
