/*
 * Runs a two-state control whose state and drawn knob position are held apart: m_on changes at
 * once, while m_position glides or is dragged towards it. Touches move only m_position until the
 * finger lifts; endTracking then decides the state, passes it to setOn and reports a change.
 * Animation frames and drags both write m_position, so a new touch or an unanimated setOn first
 * stops the timer. Drawing takes everything that moves from knobRect, which derives from
 * m_position.
 */
#include "Switch.h"

#include "Localization.h"
#include "RunLoop.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kAnimationDuration = 0.2;
constexpr qreal kKnobWidth = 40;
constexpr qreal kDragThreshold = 4;
constexpr Color kOnBlue(0.0f, 0.45f, 0.93f, 1.0f);
constexpr Color kBorder(0.55f, 0.55f, 0.58f, 1.0f);
} // namespace

Switch::Switch(QWidget* parent) : Control(parent)
{
    setFrame(QRectF(0, 0, DefaultWidth, DefaultHeight));
}

Switch::Switch(const QRectF& frame, QWidget* parent) : Control(parent)
{
    setFrame(frame);
}

Switch::~Switch() = default;

void Switch::setFrame(const QRectF& frame)
{
    // Only the origin of the asked frame is used; the size stays 94 by 27, which leaves the 40
    // wide knob 54 points of travel.
    Control::setFrame(QRectF(frame.topLeft(), QSizeF(DefaultWidth, DefaultHeight)));
}

void Switch::setOn(bool on)
{
    setOn(on, false);
}

void Switch::setOn(bool on, bool animated)
{
    m_on = on;
    const qreal target = on ? 1.0 : 0.0;
    if (animated) {
        animateTo(target);
    } else {
        // A glide still running would overwrite the position on its next frame, so it is stopped
        // before the knob is placed.
        m_animation.stop();
        m_position = target;
    }
    update();
}

void Switch::animateTo(qreal position)
{
    // Starting from the drawn position, not from the old state's end, lets a change in mid-glide
    // carry on without a jump.
    m_animationFrom = m_position;
    m_animationTo = position;
    m_animationStart = RunLoop::main().now();
    m_animation.start([this](double now) { return animationStep(now); });
    m_animation.requestFrameAt(m_animationStart + kAnimationDuration);
}

bool Switch::animationStep(double now)
{
    const double t = (now - m_animationStart) / kAnimationDuration;
    // The tolerance absorbs rounding: at exactly start + 0.2 the quotient can come out a hair
    // below 1. The last step then assigns the target itself, so the knob ends on exactly 0 or 1.
    const bool done = t >= 1.0 - 1e-9;
    const double eased = Animation::ease(AnimationCurve::EaseInOut, t);
    m_position = done ? m_animationTo : m_animationFrom + (m_animationTo - m_animationFrom) * eased;
    update();
    return !done;
}

QRectF Switch::knobRect() const
{
    const QRectF b = bounds();
    const qreal x = (b.width() - kKnobWidth) * m_position;
    return QRectF(x, 0, kKnobWidth, b.height());
}

bool Switch::beginTracking(const Touch& touch)
{
    m_animation.stop();
    m_touchStartX = touch.locationInView(this).x();
    m_positionAtBegin = m_position;
    m_dragged = false;
    return true;
}

bool Switch::continueTracking(const Touch& touch)
{
    const qreal dx = touch.locationInView(this).x() - m_touchStartX;
    // Once set, this holds for the rest of the touch, so a finger that returns to its starting
    // point still ends a drag and not a tap.
    if (std::abs(dx) > kDragThreshold) m_dragged = true;
    if (m_dragged) {
        const qreal travel = bounds().width() - kKnobWidth;
        // With 54 points of travel, a finger 27 points right of its start moves the knob from 0 to
        // 0.5. The clamp holds the knob at the ends when the finger goes further.
        m_position = std::clamp(m_positionAtBegin + (travel > 0 ? dx / travel : 0), 0.0, 1.0);
        update();
    }
    return true;
}

void Switch::endTracking(const Touch& touch)
{
    const bool inside = isPointInsideForTracking(touch.locationInView(this));
    bool on = m_on;
    // A drag is settled by the nearer side, with the exact middle counting as on, wherever the
    // finger lifts. A tap toggles only when it lifts inside; otherwise the state stays.
    if (m_dragged) on = m_position >= 0.5;
    else if (inside) on = !m_on;
    const bool changed = on != m_on;
    // Called even without a change, to bring a half-dragged knob back to its end. It comes before
    // the event so that receivers reading isOn() get the new state.
    setOn(on, true);
    if (changed) sendActionsForControlEvents(EventValueChanged);
}

void Switch::cancelTracking()
{
    // Dragging never touches m_on, so gliding to it undoes the drag, and no event is sent.
    setOn(m_on, true);
}

void Switch::drawRect(QPainter& p, const QRectF&)
{
    const QRectF b = bounds().adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = 5;
    p.save();
    if (!isEnabled()) p.setOpacity(p.opacity() * 0.5);
    QPainterPath outline;
    outline.addRoundedRect(b, radius, radius);
    p.setClipPath(outline);

    const QRectF knob = knobRect();
    // The on side slides in from the left of the knob, the off side from its right.
    const QRectF onPart(b.left(), b.top(), knob.center().x() - b.left(), b.height());
    const QRectF offPart(knob.center().x(), b.top(), b.right() - knob.center().x(), b.height());
    QLinearGradient blue(b.topLeft(), b.bottomLeft());
    blue.setColorAt(0, QColor(60, 140, 245));
    blue.setColorAt(1, kOnBlue.toQColor());
    p.fillRect(onPart, blue);
    QLinearGradient white(b.topLeft(), b.bottomLeft());
    white.setColorAt(0, QColor(236, 236, 236));
    white.setColorAt(1, QColor(255, 255, 255));
    p.fillRect(offPart, white);

    const QFont font = boldSystemFontOfSize(16);
    p.setFont(font);
    // Each label is as wide as the track left free by the knob and is attached to one of its
    // sides, so both travel with it and the clip cuts off what leaves the outline.
    const qreal textWidth = b.width() - kKnobWidth;
    p.setPen(Color::whiteColor().toQColor());
    p.drawText(QRectF(knob.left() - textWidth, b.top(), textWidth, b.height()), Qt::AlignCenter, localizedString("ON"));
    p.setPen(QColor(122, 122, 122));
    p.drawText(QRectF(knob.right(), b.top(), textWidth, b.height()), Qt::AlignCenter, localizedString("OFF"));

    QLinearGradient k(knob.topLeft(), knob.bottomLeft());
    k.setColorAt(0, QColor(252, 252, 252));
    k.setColorAt(1, isHighlighted() ? QColor(200, 200, 204) : QColor(222, 222, 226));
    p.setPen(QPen(kBorder.toQColor(), 1));
    p.setBrush(k);
    p.drawRoundedRect(knob.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    // The border is stroked unclipped, since the clip runs along the middle of the line and would
    // cut away its outer half.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(b, radius, radius);
    p.restore();
}

} // namespace platform
