/*
 * Turns touch sets into highlight changes, tracking calls and Qt signals for one followed finger.
 * touchesBegan records the touch's id, and the later handlers look for that id until an end, a
 * cancel or disabling clears m_touchActive. Target actions are lambdas connected to the same
 * signals, so one emission reaches them and plain Qt connections alike. Tracking hooks and actions
 * can delete or disable the control, so the handlers recheck a QPointer and their flags before
 * touching members again.
 */
#include "Control.h"

#include <QEvent>

#include <algorithm>

namespace platform {

namespace {
using Signal = void (Control::*)();
struct EventSignal {
    Control::ControlEvent event;
    Signal signal;
};
// Both connectTarget and sendActionsForControlEvents walk this table, so an event bit without a
// row is silently ignored, and the row order is the order of emission.
constexpr EventSignal kEventSignals[] = {
    {Control::EventTouchDown, &Control::touchDown},
    {Control::EventTouchDownRepeat, &Control::touchDownRepeat},
    {Control::EventTouchDragInside, &Control::touchDragInside},
    {Control::EventTouchDragOutside, &Control::touchDragOutside},
    {Control::EventTouchDragEnter, &Control::touchDragEnter},
    {Control::EventTouchDragExit, &Control::touchDragExit},
    {Control::EventTouchUpInside, &Control::touchUpInside},
    {Control::EventTouchUpOutside, &Control::touchUpOutside},
    {Control::EventTouchCancel, &Control::touchCancel},
    {Control::EventValueChanged, &Control::valueChanged},
    {Control::EventEditingDidBegin, &Control::editingDidBegin},
    {Control::EventEditingChanged, &Control::editingChanged},
    {Control::EventEditingDidEnd, &Control::editingDidEnd},
    {Control::EventEditingDidEndOnExit, &Control::editingDidEndOnExit},
};
} // namespace

QFont systemFontOfSize(qreal size)
{
    QFont f; // the default sans font
    f.setStyleHint(QFont::SansSerif);
    return fontWithSize(f, size);
}

QFont boldSystemFontOfSize(qreal size)
{
    QFont f = systemFontOfSize(size);
    f.setBold(true);
    return f;
}

QFont fontWithSize(const QFont& font, qreal size)
{
    QFont f(font);
    // QFont rejects pixel sizes of zero or less, hence the floor of 1. Sizes are rounded to whole
    // pixels: 12.4 becomes 12 and 0.3 becomes 1.
    f.setPixelSize(std::max(1, qRound(size)));
    return f;
}

qreal fontPointSize(const QFont& font)
{
    // pixelSize() is -1 for a font whose size was set in points, and then the point size is
    // returned.
    return font.pixelSize() > 0 ? qreal(font.pixelSize()) : font.pointSizeF();
}

Control::Control(QWidget* parent) : View(parent) {}

Control::Control(const QRectF& frame, QWidget* parent) : View(frame, parent) {}

Control::~Control() = default;

void Control::setEnabled(bool enabled)
{
    if (enabled == QWidget::isEnabled()) return;
    QWidget::setEnabled(enabled); // changeEvent restyles
}

void Control::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (m_selected == selected) return;
    m_selected = selected;
    stateDidChange();
}

Control::States Control::state() const
{
    States s = StateNormal;
    // The virtual getters are used instead of the fields, so a subclass that keeps its own
    // highlighted or selected state is reported correctly.
    if (isHighlighted()) s |= StateHighlighted;
    if (!isEnabled()) s |= StateDisabled;
    if (isSelected()) s |= StateSelected;
    return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a)
{
    m_hAlign = a;
    setNeedsLayout();
    update();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment a)
{
    m_vAlign = a;
    setNeedsLayout();
    update();
}

void Control::changeEvent(QEvent* event)
{
    View::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled() && m_touchActive) {
            // A control disabled under the finger stops tracking without further events.
            m_touchActive = false;
            // m_touchActive is already false here, so a touch handler that is waiting on a hook
            // sees that tracking has stopped and returns. This path calls cancelTracking but does
            // not itself send EventTouchCancel.
            if (m_tracking) cancelTracking();
            m_tracking = false;
            m_touchInside = false;
            setHighlighted(false);
        }
        stateDidChange();
    }
}

void Control::stateDidChange()
{
    setNeedsLayout();
    update();
}

bool Control::beginTracking(const Touch&) { return true; }
bool Control::continueTracking(const Touch&) { return true; }
void Control::endTracking(const Touch&) {}
void Control::cancelTracking() {}

bool Control::isPointInsideForTracking(const QPointF& p) const
{
    // With a slop of 70, a 100 by 40 control counts x from -70 to 170 and y from -70 to 110 as
    // inside.
    return bounds().adjusted(-kTouchSlop, -kTouchSlop, kTouchSlop, kTouchSlop).contains(p);
}

const Touch* Control::trackedTouch(const TouchSet& touches) const
{
    for (const Touch& t : touches)
        if (t.id == m_touchId) return &t;
    return nullptr;
}

void Control::touchesBegan(const TouchSet& touches)
{
    // While one finger is followed, further fingers are ignored and m_touchId stays as it is.
    if (touches.empty() || m_touchActive) return;
    // The m_forwarding flag outlasts the disabled state: a control enabled in mid-touch keeps
    // passing events on until touchesEnded or touchesCancelled clears it, so the view behind gets
    // the whole sequence.
    if (!isEnabled() || m_forwarding) {
        // A disabled control lets the touch through to the view behind, as the mouse does.
        m_forwarding = true;
        View::touchesBegan(touches);
        return;
    }
    const Touch& touch = touches.front();
    m_touchId = touch.id;
    m_touchActive = true;
    m_touchInside = true;
    setHighlighted(true);
    QPointer<Control> self(this);
    const bool tracking = beginTracking(touch);
    // beginTracking may have sent actions that deleted or disabled the control.
    if (!self || !m_touchActive) return;
    // Stored only after the check, because writing it earlier would turn tracking back on for a
    // control that changeEvent has just stopped.
    m_tracking = tracking;
    ControlEvents events = EventTouchDown;
    // A second tap sends both events, touchDown first by table order.
    if (touch.tapCount > 1) events |= EventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void Control::touchesMoved(const TouchSet& touches)
{
    if (m_forwarding) return View::touchesMoved(touches);
    if (!m_touchActive) return;
    const Touch* touch = trackedTouch(touches);
    if (!touch) return;
    // The old value is kept to tell a crossing from a plain drag: inside then outside sends
    // EventTouchDragExit, while outside twice sends EventTouchDragOutside.
    const bool wasInside = m_touchInside;
    m_touchInside = isPointInsideForTracking(touch->locationInView(this));
    setHighlighted(m_touchInside);
    if (m_tracking) {
        QPointer<Control> self(this);
        const bool tracking = continueTracking(*touch);
        if (!self || !m_touchActive) return;
        m_tracking = tracking;
    }
    if (wasInside != m_touchInside)
        sendActionsForControlEvents(m_touchInside ? EventTouchDragEnter : EventTouchDragExit);
    else
        sendActionsForControlEvents(m_touchInside ? EventTouchDragInside : EventTouchDragOutside);
}

void Control::touchesEnded(const TouchSet& touches)
{
    if (m_forwarding) {
        m_forwarding = false;
        return View::touchesEnded(touches);
    }
    if (!m_touchActive) return;
    const Touch* touch = trackedTouch(touches);
    if (!touch) return;
    // Cleared before endTracking runs, so a control disabled inside that hook does not get
    // cancelTracking as well.
    m_touchActive = false;
    const bool inside = isPointInsideForTracking(touch->locationInView(this));
    // Holds the final position while endTracking runs, so an override can read isTouchInside().
    // The event below uses the local copy, since the field is reset first.
    m_touchInside = inside;
    setHighlighted(false);
    if (m_tracking) {
        m_tracking = false;
        QPointer<Control> self(this);
        endTracking(*touch);
        if (!self) return;
    }
    m_touchInside = false;
    // Last: the action may delete the control.
    sendActionsForControlEvents(inside ? EventTouchUpInside : EventTouchUpOutside);
}

void Control::touchesCancelled(const TouchSet& touches)
{
    if (m_forwarding) {
        m_forwarding = false;
        return View::touchesCancelled(touches);
    }
    if (!m_touchActive) return;
    // An empty set cancels whichever touch is followed; a set that holds only other touches leaves
    // tracking alone.
    if (!touches.empty() && !trackedTouch(touches)) return;
    m_touchActive = false;
    setHighlighted(false);
    m_touchInside = false;
    if (m_tracking) {
        m_tracking = false;
        QPointer<Control> self(this);
        cancelTracking();
        if (!self) return;
    }
    sendActionsForControlEvents(EventTouchCancel);
}

void Control::addTarget(QObject* receiver, std::function<void(QObject*)> action, ControlEvents events)
{
    if (!action) return;
    Target t;
    t.receiver = receiver;
    t.action = std::move(action);
    t.events = events;
    m_targets.push_back(std::move(t));
    connectTarget(m_targets.back());
}

void Control::connectTarget(Target& t)
{
    // Qt drops a connection when its context object is destroyed, so the action stops with its
    // receiver. Without a receiver it lasts as long as the control.
    QObject* context = t.receiver ? t.receiver.data() : this;
    // Each lambda owns a copy of the action, so it stays valid when m_targets reallocates or the
    // entry is erased.
    auto action = t.action;
    for (const EventSignal& es : kEventSignals) {
        if (!(t.events & es.event)) continue;
        t.connections.push_back(connect(this, es.signal, context, [this, action] { action(this); }));
    }
}

void Control::removeTarget(QObject* receiver, ControlEvents events)
{
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        // A null receiver matches every target; otherwise only entries registered for that
        // receiver are changed.
        if (it->receiver.data() != receiver && !(receiver == nullptr)) {
            ++it;
            continue;
        }
        // Connections are not recorded by event, so all are dropped and the remaining bits
        // connected afresh. Removing touchDown from a target for touchDown and touchUpInside
        // leaves one new connection, and a target with no bits left is erased.
        for (auto& c : it->connections) disconnect(c);
        it->connections.clear();
        it->events &= ~events;
        if (it->events) {
            connectTarget(*it);
            ++it;
        } else {
            it = m_targets.erase(it);
        }
    }
}

void Control::sendActionsForControlEvents(ControlEvents events)
{
    QPointer<Control> self(this);
    for (const EventSignal& es : kEventSignals) {
        if (!(events & es.event)) continue;
        (this->*es.signal)();
        if (!self) return; // an action may delete its sender
    }
}

} // namespace platform
