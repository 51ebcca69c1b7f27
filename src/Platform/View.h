#pragma once

#include "Color.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;
class QTouchEvent;

namespace platform {

class View;

// One finger on the screen. Locations are window points; locationInView converts.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Cancelled };
    int id = 0;              // stable for the finger's whole contact
    Phase phase = Phase::Began;
    QPointF windowLocation;  // current position, window points
    QPointF previousWindowLocation;
    int tapCount = 1;
    double timestamp = 0.0;  // RunLoop clock

    QPointF locationInView(const View* view) const;
    QPointF previousLocationInView(const View* view) const;
};
// The touches of one event that a view is handed: the ones that changed in this phase (the set
// itself) and, as on the device, every finger of the event, changed or not (allTouches). A set made by
// hand holds no other fingers: its allTouches are its own.
class TouchSet : public std::vector<Touch> {
public:
    using std::vector<Touch>::vector;
    TouchSet() = default;
    TouchSet(std::vector<Touch> touches) : std::vector<Touch>(std::move(touches)) {}

    const std::vector<Touch>& allTouches() const { return m_all.empty() ? *this : m_all; }
    void setAllTouches(std::vector<Touch> all) { m_all = std::move(all); }

private:
    std::vector<Touch> m_all;
};

// A piece a view draws itself that a person can tap (a bar's button, a segment, an alert's button):
// its name and where it sits, in the view's points.
struct AccessiblePart {
    QString name;
    QRectF frame;
    bool enabled = true;
};

// The toolkit's view: a QWidget whose frame is kept in points (fractions allowed) in its parent's
// coordinates. Subclasses draw in drawRect and receive touches made from the mouse (one finger) or
// from touch events (several fingers).
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    explicit View(const QRectF& frame, QWidget* parent = nullptr);
    ~View() override;

    QRectF frame() const;
    // A change of size first resizes the subviews by their autoresizing masks (inside an animation
    // block they move along with this view).
    virtual void setFrame(const QRectF& frame);
    QRectF bounds() const { return QRectF(QPointF(0, 0), frame().size()); }
    QPointF center() const { return frame().center(); }
    void setCenter(const QPointF& c);

    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const Color& c);
    bool isOpaqueBackground() const { return m_backgroundColor.alpha >= 1.0f; }

    // Inside an animation block, frame and alpha answer the new values at once while the screen shows
    // them moving; the presentation values are what the screen shows now.
    float alpha() const { return m_alpha; }
    void setAlpha(float a);
    QRectF presentationFrame() const;
    float presentationAlpha() const { return m_presentationAlpha; }
    // Set by running animations only.
    void setPresentationFrame(const QRectF& frame);
    void setPresentationAlpha(float a);
    // The opacity this view is drawn with: its own alpha times its superviews'.
    float effectiveAlpha() const;

    bool isHidden() const { return QWidget::isHidden(); }
    void setHidden(bool hidden) { setVisible(!hidden); }

    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled);
    bool isMultipleTouchEnabled() const { return m_multipleTouchEnabled; }
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }
    // The touches of a set this view is given: all of them when multiple touches are enabled, else only
    // the finger that landed first (tracked until it lifts). Used by every path that delivers touches.
    TouchSet admitTouches(const TouchSet& touches, Touch::Phase phase);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // How this view follows a change of its superview's size: the flexible parts share the change
    // in proportion to their sizes; without any on an axis, the left (top) margin and the size stay.
    enum AutoresizingFlag : unsigned {
        AutoresizingNone = 0,
        FlexibleLeftMargin = 1u << 0,
        FlexibleWidth = 1u << 1,
        FlexibleRightMargin = 1u << 2,
        FlexibleTopMargin = 1u << 3,
        FlexibleHeight = 1u << 4,
        FlexibleBottomMargin = 1u << 5,
    };
    using AutoresizingMask = unsigned;
    AutoresizingMask autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(AutoresizingMask mask) { m_autoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }
    // The frame a view with this mask gets when its superview goes from one size to another.
    static QRectF autoresizedFrame(const QRectF& frame, AutoresizingMask mask, const QSizeF& from, const QSizeF& to);

    void addSubview(View* child);
    void removeFromSuperview();
    View* superview() const;
    std::vector<View*> subviews() const;
    void bringSubviewToFront(View* child);
    void sendSubviewToBack(View* child);
    // Adds child at a place in the stacking order (0 = backmost; an index past the end puts it in
    // front), or just below or above a sibling. A sibling that is not a subview adds child in front.
    void insertSubviewAtIndex(View* child, int index);
    void insertSubviewBelowSubview(View* child, View* sibling);
    void insertSubviewAboveSubview(View* child, View* sibling);

    void setNeedsDisplay() { update(); }
    void setNeedsDisplay(const QRectF& r) { update(r.toAlignedRect()); }
    void setNeedsLayout();
    virtual void layoutSubviews() {}

    // Point conversions between this view and another (nullptr = the window).
    QPointF convertPointToView(const QPointF& p, const View* other) const;
    QPointF convertPointFromView(const QPointF& p, const View* other) const;
    QRectF convertRectToView(const QRectF& r, const View* other) const;
    QPointF convertPointToWindow(const QPointF& p) const;
    QPointF convertPointFromWindow(const QPointF& p) const;

    // Drawing: called from paintEvent with a painter already set up in points (device pixel ratio applied).
    virtual void drawRect(QPainter& painter, const QRectF& rect);

    // Touches. The default passes them on to the superview, as the toolkit does.
    virtual void touchesBegan(const TouchSet& touches);
    virtual void touchesMoved(const TouchSet& touches);
    virtual void touchesEnded(const TouchSet& touches);
    virtual void touchesCancelled(const TouchSet& touches);

    // The deepest visible, interactive descendant (or this) containing p, in this view's coordinates.
    virtual View* hitTest(const QPointF& p);
    virtual bool pointInside(const QPointF& p) const { return bounds().contains(p); }
    // Whether the hit test may stop at this view: shown, taking touches and not faded out (alpha above
    // 0.01), as on the device. Mouse, touch screen, trackpad and scripts all go through it.
    bool receivesTouches() const;

    // What this view shows, in a few words, for the headless driver's describe (a well's colour, a
    // control's value): empty by default, where the toolkit's own description of the view is used.
    virtual QString describeContent() const { return QString(); }
    // The pieces this view draws that can be tapped by name (screen readers and scripts see them).
    virtual std::vector<AccessiblePart> accessibleParts() const { return {}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void deliverTouchEventHere(QTouchEvent* event);
    void applyGeometry(const QRectF& frame);
    void repaintSubtree();
    void autoresizeSubviews(const QSizeF& from, const QSizeF& to);

    QRectF m_frame;
    Color m_backgroundColor = Color::clearColor();
    float m_alpha = 1.0f;
    float m_presentationAlpha = 1.0f;
    bool m_frameAnimating = false;
    QRectF m_presentation;
    bool m_userInteractionEnabled = true;
    bool m_multipleTouchEnabled = false;
    int m_primaryTouch = -1; // the one finger a single-touch view follows
    bool m_layoutPending = false;
    int m_tag = 0;
    AutoresizingMask m_autoresizingMask = AutoresizingNone;
    bool m_autoresizesSubviews = true;
};

} // namespace platform
