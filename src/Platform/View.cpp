/*
 * Implements a widget that keeps a fractional frame and an alpha in two versions: the model value
 * callers set, and the presentation value on screen. setFrame and setAlpha first offer a change to
 * Animation; if it is taken, the animation later feeds steps back through the setPresentation
 * methods, otherwise the change is applied at once. Input events go to the enclosing Window, or
 * straight to this view's touch methods when there is none, and unhandled touches climb the
 * superviews. Painting multiplies the alphas up the parent chain. Stacking order is the order of
 * Qt's child list, which hit testing and the insert methods rely on.
 */
#include "View.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "Animation.h"
#include "RunLoop.h"
#include "Window.h"

namespace platform {

QPointF Touch::locationInView(const View* view) const
{
    return view ? view->convertPointFromWindow(windowLocation) : windowLocation;
}

QPointF Touch::previousLocationInView(const View* view) const
{
    return view ? view->convertPointFromWindow(previousWindowLocation) : previousWindowLocation;
}

View::View(QWidget* parent) : QWidget(parent)
{
    // Without this attribute Qt does not send touch events to the widget, and event() would see
    // none.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

View::View(const QRectF& frame, QWidget* parent) : View(parent)
{
    // A virtual call in a constructor does not reach a subclass, so this runs View's own setFrame
    // even where it is overridden.
    setFrame(frame);
}

View::~View() = default;

namespace {
// The whole-pixel geometry that shows a frame in points.
QRect geometryForFrame(const QRectF& frame)
{
    // Adding 0.5 and taking the floor rounds halves upwards on both sides of zero: 10.5 gives 11
    // and -2.5 gives -2. Position and size are rounded separately, so x 10.4 with width 20.4 is
    // shown from 10 to 30, although the exact right edge is 30.8.
    return QRect(QPoint(static_cast<int>(std::floor(frame.x() + 0.5)), static_cast<int>(std::floor(frame.y() + 0.5))),
                 QSize(static_cast<int>(std::floor(frame.width() + 0.5)), static_cast<int>(std::floor(frame.height() + 0.5))));
}
} // namespace

QRectF View::frame() const
{
    // During an animation the geometry lies between the old and new frames, so the comparison
    // below would mistake it for one set by Qt.
    if (m_frameAnimating) return m_frame;
    // A geometry set by Qt (layouts, the window) rather than by setFrame wins; the frame's own
    // fractions stay while the geometry is the one it was shown with.
    if (geometryForFrame(m_frame) != geometry() && QRectF(geometry()) != m_frame) return QRectF(geometry());
    // A frame at x 10.4 is shown at 10 and still answers 10.4; once a layout moves the widget to
    // 12, the answer is 12.
    return m_frame;
}

void View::setFrame(const QRectF& frame)
{
    // Subviews follow first, so that layoutSubviews, run by the resize, sees them in place.
    const QRectF old = this->frame();
    // A view that had no size gives no proportions to share out, so its first sizing leaves the
    // subviews where they are.
    if (frame.size() != old.size() && !old.isNull()) autoresizeSubviews(old.size(), frame.size());
    // Starting from what is on screen lets a change made in the middle of an animation carry on
    // from there without a jump.
    const QRectF from = presentationFrame();
    if (Animation::captureFrame(this, from, frame)) {
        m_frame = frame;
        m_frameAnimating = true;
        return;
    }
    // A change that is not animated ends the running animation first, so that no later step of it
    // moves the view away from the new frame.
    if (m_frameAnimating) Animation::cancelFrame(this);
    m_frameAnimating = false;
    m_presentation = QRectF();
    applyGeometry(frame);
}

QRectF View::presentationFrame() const
{
    if (!m_frameAnimating) return frame();
    return m_presentation.isNull() ? QRectF(geometry()) : m_presentation;
}

void View::setPresentationFrame(const QRectF& frame)
{
    // applyGeometry overwrites m_frame, so the model value is saved and put back afterwards. In
    // between, a layout run by the resize sees the frame of this step, not the final one. The step
    // that equals the model frame ends the animating state.
    const QRectF model = m_frame;
    const bool last = frame == model;
    applyGeometry(frame);
    m_presentation = frame;
    m_frame = model;
    if (last) {
        m_frameAnimating = false;
        m_presentation = QRectF();
    }
}

namespace {
// One axis: the flexible parts of (leading margin, size, trailing margin) share the change.
void resizeAxis(double& origin, double& size, double parent, double delta, bool lead, bool flex, bool trail)
{
    // The trailing margin is what the parent has left over. With a parent of 100, origin 10 and
    // size 60 it is 30. If the parent grows by 30 and size and trailing margin are flexible, they
    // share it 60 to 30: the size becomes 80, and the margin becomes 40 without being stored.
    const double parts[3] = {origin, size, parent - origin - size};
    const bool flexible[3] = {lead, flex, trail};
    double total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (flexible[i]) {
            // A negative margin, from a view reaching past its parent's edge, counts as zero so
            // that it cannot reverse the shares. If all flexible parts are zero, the change is
            // split evenly between them.
            total += std::max(0.0, parts[i]);
            ++count;
        }
    if (count == 0) return;
    auto share = [&](int i) { return total > 0 ? delta * std::max(0.0, parts[i]) / total : delta / count; };
    const double dOrigin = lead ? share(0) : 0;
    const double dSize = flex ? share(1) : 0;
    origin += dOrigin;
    // A parent that shrinks by more than the view can give up leaves it at size zero, not below.
    size = std::max(0.0, size + dSize);
}
} // namespace

QRectF View::autoresizedFrame(const QRectF& f, AutoresizingMask mask, const QSizeF& from, const QSizeF& to)
{
    const double dw = to.width() - from.width(), dh = to.height() - from.height();
    // An infinite or NaN value would spread through the shares into the whole frame, so such input
    // returns the frame unchanged.
    if (!std::isfinite(dw) || !std::isfinite(dh) || !std::isfinite(f.x()) || !std::isfinite(f.y()) ||
        !std::isfinite(f.width()) || !std::isfinite(f.height()))
        return f;
    double x = f.x(), y = f.y(), w = f.width(), h = f.height();
    resizeAxis(x, w, from.width(), dw, mask & FlexibleLeftMargin, mask & FlexibleWidth, mask & FlexibleRightMargin);
    resizeAxis(y, h, from.height(), dh, mask & FlexibleTopMargin, mask & FlexibleHeight, mask & FlexibleBottomMargin);
    return QRectF(x, y, w, h);
}

void View::autoresizeSubviews(const QSizeF& from, const QSizeF& to)
{
    if (!m_autoresizesSubviews) return;
    for (View* child : subviews()) {
        const AutoresizingMask mask = child->autoresizingMask();
        if (mask == AutoresizingNone) continue;
        const QRectF next = autoresizedFrame(child->frame(), mask, from, to);
        // Unchanged children are skipped because setFrame outside an animation block would cancel
        // an animation they have running. Those that do change pass the resize on to their own
        // subviews through setFrame.
        if (next != child->frame()) child->setFrame(next);
    }
}

void View::applyGeometry(const QRectF& frame)
{
    // Set before setGeometry because the resize can run layoutSubviews inside that call, which
    // must read the new frame; set again afterwards in case code run by the resize changed it.
    m_frame = frame;
    setGeometry(geometryForFrame(frame));
    m_frame = frame;
}

void View::setCenter(const QPointF& c)
{
    QRectF f = frame();
    f.moveCenter(c);
    setFrame(f);
}

void View::setBackgroundColor(const Color& c)
{
    m_backgroundColor = c;
    update();
}

void View::setAlpha(float a)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also becomes 0.
    if (!(a >= 0.0f)) a = 0.0f;
    if (a > 1.0f) a = 1.0f;
    // The fade starts from the opacity on screen, while alpha() answers the new value from the
    // next line on.
    const float from = m_presentationAlpha;
    m_alpha = a;
    if (Animation::captureAlpha(this, from, a)) return;
    if (Animation::isAnimating(this)) Animation::cancelAlpha(this);
    setPresentationAlpha(a);
}

void View::setPresentationAlpha(float a)
{
    if (!(a >= 0.0f)) a = 0.0f;
    if (a > 1.0f) a = 1.0f;
    if (a == m_presentationAlpha) return;
    m_presentationAlpha = a;
    repaintSubtree();
}

float View::effectiveAlpha() const
{
    // Plain widgets in the chain are passed over without ending the walk. A view at 0.5 in a
    // superview at 0.5 is drawn at 0.25.
    float a = m_presentationAlpha;
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* v = qobject_cast<const View*>(w)) a *= v->m_presentationAlpha;
    return a;
}

void View::repaintSubtree()
{
    // Children take their opacity from their superviews, so they repaint too.
    update();
    for (View* v : findChildren<View*>()) v->update();
}

void View::setUserInteractionEnabled(bool enabled)
{
    m_userInteractionEnabled = enabled;
    // The attribute makes Qt's own mouse delivery skip this view and its children, while the flag
    // does the same for hitTest; both must change together.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void View::addSubview(View* child)
{
    // A view cannot hold one of its own superviews: that would make the tree a loop.
    if (!child || child == this || child->isAncestorOf(this)) return;
    // Read before setParent, which moves a widget to the origin of its new parent. A view without
    // a frame of its own takes the geometry Qt gave it.
    const QRectF f = child->m_frame.isNull() ? QRectF(child->geometry()) : child->m_frame;
    const QRect shown = child->geometry();
    child->setParent(this);
    // Moving a view keeps its frame and any animation of it; it is not itself a change to animate.
    if (child->m_frameAnimating) child->setGeometry(shown);
    else child->applyGeometry(f);
    child->raise();
    // setParent hides the widget, so it has to be shown again; a child that was hidden beforehand
    // becomes visible too.
    child->show();
}

void View::removeFromSuperview()
{
    hide();
    // From here on no Qt parent deletes the view, so its lifetime is up to the caller.
    setParent(nullptr);
}

View* View::superview() const
{
    return qobject_cast<View*>(parentWidget());
}

std::vector<View*> View::subviews() const
{
    // Qt keeps its child list in stacking order, so the result runs from back to front.
    std::vector<View*> out;
    for (QObject* o : children())
        if (auto* v = qobject_cast<View*>(o)) out.push_back(v);
    return out;
}

void View::bringSubviewToFront(View* child)
{
    if (child && child->parentWidget() == this) child->raise();
}

void View::sendSubviewToBack(View* child)
{
    if (child && child->parentWidget() == this) child->lower();
}

void View::insertSubviewAtIndex(View* child, int index)
{
    addSubview(child);
    // addSubview refuses a superview of this view, and such a child must not be restacked here.
    if (!child || child->parentWidget() != this) return;
    std::vector<View*> others = subviews();
    others.erase(std::remove(others.begin(), others.end(), child), others.end());
    if (index < 0) index = 0;
    // The index counts places among the other subviews. With A and B present, index 1 puts child
    // under B, giving A, child, B; index 2 leaves it in front, where addSubview put it.
    if (index < static_cast<int>(others.size())) child->stackUnder(others[static_cast<size_t>(index)]);
}

void View::insertSubviewBelowSubview(View* child, View* sibling)
{
    addSubview(child);
    if (!child || child->parentWidget() != this || !sibling || sibling == child || sibling->parentWidget() != this) return;
    child->stackUnder(sibling);
}

void View::insertSubviewAboveSubview(View* child, View* sibling)
{
    addSubview(child);
    if (!child || child->parentWidget() != this || !sibling || sibling == child || sibling->parentWidget() != this) return;
    const std::vector<View*> all = subviews();
    auto it = std::find(all.begin(), all.end(), sibling);
    // The view just above the sibling, other than child (which addSubview put in front).
    for (++it; it != all.end(); ++it)
        if (*it != child) {
            // Going under the next view up is the same as going just above the sibling: A, S, B,
            // child becomes A, S, child, B. If no other view lies above the sibling, child is
            // already in the right place.
            child->stackUnder(*it);
            return;
        }
}

void View::setNeedsLayout()
{
    // Requests made before the pass runs are merged into one.
    if (m_layoutPending) return;
    m_layoutPending = true;
    RunLoop::main().performAfterDelay(0, this, [this] {
        // Cleared before the layout runs, so that layoutSubviews can ask for a further pass.
        m_layoutPending = false;
        layoutSubviews();
    });
}

QPointF View::convertPointToWindow(const QPointF& p) const
{
    // Only the view's origin goes through Qt's whole-pixel mapping; adding the point afterwards
    // keeps its fractions.
    return QPointF(mapTo(window(), QPoint(0, 0))) + p;
}

QPointF View::convertPointFromWindow(const QPointF& p) const
{
    return p - QPointF(mapTo(window(), QPoint(0, 0)));
}

QPointF View::convertPointToView(const QPointF& p, const View* other) const
{
    const QPointF w = convertPointToWindow(p);
    return other ? other->convertPointFromWindow(w) : w;
}

QPointF View::convertPointFromView(const QPointF& p, const View* other) const
{
    const QPointF w = other ? other->convertPointToWindow(p) : p;
    return convertPointFromWindow(w);
}

QRectF View::convertRectToView(const QRectF& r, const View* other) const
{
    // Views differ only by an offset, with no scaling or rotation, so the size carries over as it
    // is.
    return QRectF(convertPointToView(r.topLeft(), other), r.size());
}

void View::drawRect(QPainter&, const QRectF&) {}

void View::touchesBegan(const TouchSet& touches)
{
    // The set climbs until a subclass handles it or there is no superview that is a View.
    if (View* s = superview()) s->touchesBegan(touches);
}

void View::touchesMoved(const TouchSet& touches)
{
    if (View* s = superview()) s->touchesMoved(touches);
}

void View::touchesEnded(const TouchSet& touches)
{
    if (View* s = superview()) s->touchesEnded(touches);
}

void View::touchesCancelled(const TouchSet& touches)
{
    if (View* s = superview()) s->touchesCancelled(touches);
}

TouchSet View::admitTouches(const TouchSet& touches, Touch::Phase phase)
{
    if (m_multipleTouchEnabled || touches.empty()) return touches;
    // Only a landing finger can become the one followed. If finger 4 lands and then 7, finger 7 is
    // dropped; when 4 lifts, 7 is still ignored, and the next finger to land is followed.
    if (phase == Touch::Phase::Began && m_primaryTouch < 0) m_primaryTouch = touches.front().id;
    TouchSet out;
    for (const Touch& t : touches)
        if (t.id == m_primaryTouch) out.push_back(t);
    if (!out.empty() && (phase == Touch::Phase::Ended || phase == Touch::Phase::Cancelled)) m_primaryTouch = -1;
    return out;
}

bool View::receivesTouches() const
{
    // This tests the model alpha, so a view fading out to 0 stops taking touches as soon as the
    // fade is set, while it can still be seen.
    return !isHidden() && m_userInteractionEnabled && m_alpha > 0.01f;
}

View* View::hitTest(const QPointF& p)
{
    // A point outside this view ends the search, so the parts of subviews that stick out of it
    // cannot be hit.
    if (!receivesTouches() || !pointInside(p)) return nullptr;
    const auto kids = subviews();
    // Walked backwards to ask the frontmost subview first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        View* child = *it;
        // The offset comes from the presentation frame, so a moving child is hit where the screen
        // shows it.
        if (View* hit = child->hitTest(p - child->presentationFrame().topLeft())) return hit;
    }
    return this;
}

void View::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const float opacity = effectiveAlpha();
    if (opacity <= 0.0f) return;
    // Qt paints each widget separately, so the superviews' opacity has to be applied here again
    // for every view.
    painter.setOpacity(opacity);
    if (m_backgroundColor.alpha > 0.0f) painter.fillRect(rect(), m_backgroundColor.toQColor());
    drawRect(painter, QRectF(event->rect()));
}

namespace {
// Qt holds a view's updates off while it hands over a resize that was pending when a picture of the
// view is taken, and lets them back on afterwards for that view alone. Subviews made by the layout
// pass run then would start with updates off and never draw; they get them back here, unless the
// view's own code switched them off.
bool updatesHeldForPendingResize(const QWidget* w)
{
    // setUpdatesEnabled(false) sets both attributes, so the first without the second means the
    // updates were held or inherited. The parent check below then rules out inheritance.
    if (!w->testAttribute(Qt::WA_UpdatesDisabled) || w->testAttribute(Qt::WA_ForceUpdatesDisabled)) return false;
    const QWidget* parent = w->isWindow() ? nullptr : w->parentWidget();
    return !parent || parent->updatesEnabled();
}

void releaseHeldUpdates(QWidget* w)
{
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        // A child whose own code switched updates off is skipped together with everything below
        // it.
        if (!child || child->isWindow() || child->testAttribute(Qt::WA_ForceUpdatesDisabled)) continue;
        // The attribute is cleared directly because setUpdatesEnabled(true) would also schedule a
        // repaint.
        child->setAttribute(Qt::WA_UpdatesDisabled, false);
        releaseHeldUpdates(child);
    }
}
} // namespace

void View::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Read before the layout, but acted on after it, since the subviews to release may be created
    // by that pass.
    const bool held = updatesHeldForPendingResize(this);
    layoutSubviews();
    if (held) releaseHeldUpdates(this);
}

// Input from Qt goes to the window, which hands it to the view its hit test finds: a faded-out or
// untouchable view Qt picked does not keep it. A view outside any window is its own screen.
namespace {
Window* windowOf(View* view)
{
    return qobject_cast<Window*>(view->window());
}

Touch mouseTouch(const View* view, QMouseEvent* e, Touch::Phase phase)
{
    // Shared by all views outside a window, in window points. A press starts from its own
    // location, so the end of an earlier drag does not show up as movement.
    static QPointF previous;
    Touch t;
    t.id = Window::MouseTouchId;
    t.phase = phase;
    t.windowLocation = view->convertPointToWindow(e->position());
    t.previousWindowLocation = phase == Touch::Phase::Began ? t.windowLocation : previous;
    previous = t.windowLocation;
    t.timestamp = RunLoop::main().now();
    return t;
}
} // namespace

void View::mousePressEvent(QMouseEvent* e)
{
    if (Window* w = windowOf(this)) {
        // An event the window does not take goes to QWidget, whose default ignores it so that Qt
        // can offer it to the parent.
        if (!w->handleMouseEvent(e, this)) return QWidget::mousePressEvent(e);
    } else {
        if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
        touchesBegan({mouseTouch(this, e, Touch::Phase::Began)});
    }
    e->accept();
}

void View::mouseMoveEvent(QMouseEvent* e)
{
    if (Window* w = windowOf(this)) {
        if (!w->handleMouseEvent(e, this)) return QWidget::mouseMoveEvent(e);
    } else {
        // A move event reports no single button, so the set of buttons held down is tested
        // instead.
        if (!(e->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(e);
        touchesMoved({mouseTouch(this, e, Touch::Phase::Moved)});
    }
    e->accept();
}

void View::mouseReleaseEvent(QMouseEvent* e)
{
    if (Window* w = windowOf(this)) {
        if (!w->handleMouseEvent(e, this)) return QWidget::mouseReleaseEvent(e);
    } else {
        if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
        touchesEnded({mouseTouch(this, e, Touch::Phase::Ended)});
    }
    e->accept();
}

void View::deliverTouchEventHere(QTouchEvent* te)
{
    TouchSet began, moved, ended, cancelled, stationary;
    for (const QEventPoint& p : te->points()) {
        Touch t;
        t.id = p.id();
        t.windowLocation = convertPointToWindow(p.position());
        t.previousWindowLocation = convertPointToWindow(p.lastPosition());
        t.timestamp = RunLoop::main().now();
        // A cancel event ends every finger in it, whatever state the single points report.
        if (te->type() == QEvent::TouchCancel) {
            t.phase = Touch::Phase::Cancelled;
            cancelled.push_back(t);
            continue;
        }
        switch (p.state()) {
        case QEventPoint::Pressed: t.phase = Touch::Phase::Began; began.push_back(t); break;
        case QEventPoint::Released: t.phase = Touch::Phase::Ended; ended.push_back(t); break;
        case QEventPoint::Stationary: t.phase = Touch::Phase::Stationary; stationary.push_back(t); break;
        default: t.phase = Touch::Phase::Moved; moved.push_back(t); break;
        }
    }
    std::vector<Touch> all;
    // Collected before the filtering below, so that a view following one finger can still see the
    // others through allTouches. Stationary fingers appear only there and cause no call of their
    // own.
    for (const TouchSet* set : {&began, &moved, &ended, &cancelled, &stationary}) all.insert(all.end(), set->begin(), set->end());
    began = admitTouches(began, Touch::Phase::Began);
    moved = admitTouches(moved, Touch::Phase::Moved);
    ended = admitTouches(ended, Touch::Phase::Ended);
    cancelled = admitTouches(cancelled, Touch::Phase::Cancelled);
    // Done after admitTouches, because a filtered set is a new one without the list of all
    // fingers.
    for (TouchSet* set : {&began, &moved, &ended, &cancelled}) set->setAllTouches(all);
    if (!began.empty()) touchesBegan(began);
    if (!moved.empty()) touchesMoved(moved);
    if (!ended.empty()) touchesEnded(ended);
    if (!cancelled.empty()) touchesCancelled(cancelled);
}

bool View::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (Window* w = windowOf(this)) w->handleTouchEvent(static_cast<QTouchEvent*>(event), this);
        else deliverTouchEventHere(static_cast<QTouchEvent*>(event));
        // Qt sends the later updates and the end of a touch only to a widget that accepted its
        // beginning.
        event->accept();
        return true;
    case QEvent::NativeGesture:
        // Gestures and wheel turns have no touch equivalent here: without a window, or when it
        // declines them, they get QWidget's default handling.
        if (Window* w = windowOf(this); w && w->handleNativeGesture(static_cast<QNativeGestureEvent*>(event), this)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::Wheel:
        if (Window* w = windowOf(this); w && w->handleWheelEvent(static_cast<QWheelEvent*>(event), this)) {
            event->accept();
            return true;
        }
        break;
    default: break;
    }
    return QWidget::event(event);
}

} // namespace platform
