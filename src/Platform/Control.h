#pragma once

#include "View.h"

#include <QFont>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace platform {

// Margins around content, in points.
struct EdgeInsets {
    qreal top = 0, left = 0, bottom = 0, right = 0;
    constexpr EdgeInsets() = default;
    constexpr EdgeInsets(qreal t, qreal l, qreal b, qreal r) : top(t), left(l), bottom(b), right(r) {}
    QRectF inset(const QRectF& r) const { return r.adjusted(left, top, -right, -bottom); }
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// The toolkit's fonts. Sizes are in points of the screen (the view coordinates), so a font keeps its
// size whatever the display density or font DPI; fontPointSize reads it back.
QFont systemFontOfSize(qreal size);
QFont boldSystemFontOfSize(qreal size);
QFont fontWithSize(const QFont& font, qreal size);
qreal fontPointSize(const QFont& font);

// The base of every control: highlighted, enabled and selected states, touch tracking, and events
// reported as Qt signals. Subclasses refine tracking through beginTracking/continueTracking/endTracking/
// cancelTracking; the touches* handlers turn touch sets into those calls and into the events.
class Control : public View {
    Q_OBJECT
public:
    // A control's state, as used to look up per-state titles and images. Normal is 0.
    enum State : unsigned {
        StateNormal = 0,
        StateHighlighted = 1u << 0,
        StateDisabled = 1u << 1,
        StateSelected = 1u << 2,
    };
    using States = unsigned;

    enum ControlEvent : unsigned {
        EventTouchDown = 1u << 0,
        EventTouchDownRepeat = 1u << 1,
        EventTouchDragInside = 1u << 2,
        EventTouchDragOutside = 1u << 3,
        EventTouchDragEnter = 1u << 4,
        EventTouchDragExit = 1u << 5,
        EventTouchUpInside = 1u << 6,
        EventTouchUpOutside = 1u << 7,
        EventTouchCancel = 1u << 8,
        EventValueChanged = 1u << 12,
        EventEditingDidBegin = 1u << 16,
        EventEditingChanged = 1u << 17,
        EventEditingDidEnd = 1u << 18,
        EventEditingDidEndOnExit = 1u << 19,
        EventAllTouchEvents = 0x00000FFFu,
        EventAllEditingEvents = 0x000F0000u,
        EventAllEvents = 0xFFFFFFFFu,
    };
    using ControlEvents = unsigned;

    enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
    enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

    // How far outside its bounds a finger may stray and still count as inside, as on the device.
    static constexpr qreal kTouchSlop = 70.0;

    explicit Control(QWidget* parent = nullptr);
    explicit Control(const QRectF& frame, QWidget* parent = nullptr);
    ~Control() override;

    // Enabled is the widget's own enabled state (a disabled control neither tracks nor sends events).
    bool isEnabled() const { return QWidget::isEnabled(); }
    void setEnabled(bool enabled);

    // Virtual so that a subclass can keep its own highlighted state in place of the control's.
    virtual bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    States state() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_hAlign; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment a);
    ContentVerticalAlignment contentVerticalAlignment() const { return m_vAlign; }
    void setContentVerticalAlignment(ContentVerticalAlignment a);

    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }

    // Tracking of the one finger the control follows. beginTracking and continueTracking answer
    // whether to go on tracking; the touch-up and drag events are sent whatever they answer.
    virtual bool beginTracking(const Touch& touch);
    virtual bool continueTracking(const Touch& touch);
    virtual void endTracking(const Touch& touch);
    virtual void cancelTracking();

    // Whether a point (in this control's coordinates) counts as inside for tracking: the bounds grown
    // by the touch slop.
    virtual bool isPointInsideForTracking(const QPointF& p) const;

    // Target-action in the toolkit's form: the action receives the sender. Removed when receiver goes.
    void addTarget(QObject* receiver, std::function<void(QObject* sender)> action, ControlEvents events);
    void removeTarget(QObject* receiver, ControlEvents events = EventAllEvents);
    // Emits the signal of each event named, in the order of the ControlEvent values.
    void sendActionsForControlEvents(ControlEvents events);

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

signals:
    void touchDown();
    void touchDownRepeat();
    void touchDragInside();
    void touchDragOutside();
    void touchDragEnter();
    void touchDragExit();
    void touchUpInside();
    void touchUpOutside();
    void touchCancel();
    void valueChanged();
    void editingDidBegin();
    void editingChanged();
    void editingDidEnd();
    void editingDidEndOnExit();

protected:
    void changeEvent(QEvent* event) override;
    // Called when highlighted, selected or enabled change, so subclasses can restyle; repaints by default.
    virtual void stateDidChange();
    // The touch of the set this control follows, or nullptr.
    const Touch* trackedTouch(const TouchSet& touches) const;

private:
    struct Target {
        QPointer<QObject> receiver;
        std::function<void(QObject*)> action;
        ControlEvents events = 0;
        std::vector<QMetaObject::Connection> connections;
    };
    void connectTarget(Target& t);

    bool m_highlighted = false;
    bool m_selected = false;
    bool m_tracking = false;
    bool m_touchInside = false;
    bool m_touchActive = false;
    bool m_forwarding = false; // touches that began while disabled go to the superview
    int m_touchId = -1;
    ContentHorizontalAlignment m_hAlign = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment m_vAlign = ContentVerticalAlignment::Center;
    std::vector<Target> m_targets;
};

} // namespace platform
