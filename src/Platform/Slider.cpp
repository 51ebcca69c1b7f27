/*
 * Turns a value into a thumb position and a finger position back into a value. thumbRectForBounds
 * is the forward mapping, and valueForLocation inverts it by asking where the thumb would sit at
 * both limits, so the two stay in step. The value that callers read changes at once, while a
 * separate shown value, used for painting, may trail behind it during an animation. Touches go
 * through setValueFromTouch, which is also where a continuous slider sends its events; otherwise
 * one event is sent when tracking ends or is cancelled.
 */
#include "Slider.h"

#include "RunLoop.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr qreal kTrackHeight = 9;
constexpr qreal kThumbSize = 23;
constexpr qreal kValueImageGap = 5;
constexpr double kAnimationDuration = 0.2;
constexpr Color kMinimumTrack(0.16f, 0.42f, 0.86f, 1.0f);
constexpr Color kTrackBorder(0.45f, 0.45f, 0.48f, 1.0f);

// Looks for the exact combination of states first, then for single states in the order disabled,
// highlighted, selected, then for the normal image. With an image stored just for selected, a
// highlighted and selected control finds that one. The result is a null image when nothing
// matches, which callers take as the sign to use the built-in look.
QImage imageFor(const std::map<Control::States, QImage>& m, Control::States s)
{
    auto it = m.find(s);
    if (it != m.end()) return it->second;
    for (Control::States single : {s & Control::StateDisabled, s & Control::StateHighlighted, s & Control::StateSelected}) {
        if (!single) continue;
        it = m.find(single);
        if (it != m.end()) return it->second;
    }
    it = m.find(Control::StateNormal);
    return it != m.end() ? it->second : QImage();
}

QSizeF pointSize(const QImage& image)
{
    return image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();
}
} // namespace

Slider::Slider(QWidget* parent) : Control(parent) {}

Slider::Slider(const QRectF& frame, QWidget* parent) : Control(frame, parent) {}

Slider::~Slider() = default;

float Slider::clamped(float v) const
{
    // std::clamp is undefined when the upper limit is below the lower one, so the upper limit is
    // raised to at least the minimum.
    const float hi = std::max(m_minimum, m_maximum);
    return std::clamp(v, m_minimum, hi);
}

void Slider::setValue(float value)
{
    setValue(value, false);
}

// Sends no event; the touch methods do that themselves. m_value takes the new value immediately
// even when animated, and just m_shownValue travels. A call during a running animation starts
// again from the position now on screen, so the thumb doesn't jump.
void Slider::setValue(float value, bool animated)
{
    if (std::isnan(value)) return; // a NaN has no place on the track; keep the value
    const float v = clamped(value);
    if (animated && v != m_shownValue) {
        m_animationFrom = m_shownValue;
        m_animationStart = RunLoop::main().now();
        m_value = v;
        if (!m_animation.isRunning()) m_animation.start([this](double now) { return animationStep(now); });
        m_animation.requestFrameAt(m_animationStart + kAnimationDuration);
    } else {
        // Also reached by an animated call whose target is already shown; stopping the timer keeps
        // an earlier animation from going on.
        m_value = v;
        m_shownValue = v;
        m_animation.stop();
    }
    update();
}

bool Slider::animationStep(double now)
{
    const double t = (now - m_animationStart) / kAnimationDuration;
    const bool done = t >= 1.0 - 1e-9;
    const double eased = Animation::ease(AnimationCurve::EaseInOut, t);
    // The last step copies m_value itself, so no rounding from the interpolation remains. Before
    // that, going from 0.2 to 0.8 at eased 0.5 shows 0.5.
    m_shownValue = done ? m_value : float(m_animationFrom + (m_value - m_animationFrom) * eased);
    update();
    return !done;
}

// The limits may not cross, so the newest one wins and pushes the other: with a range of 0 to 1, a
// minimum of 5 makes both 5. Setting the value again brings it into the new range and ends any
// running animation, without an event.
void Slider::setMinimumValue(float v)
{
    if (std::isnan(v)) return;
    m_minimum = v;
    if (m_maximum < m_minimum) m_maximum = m_minimum;
    setValue(m_value);
}

void Slider::setMaximumValue(float v)
{
    if (std::isnan(v)) return;
    m_maximum = v;
    if (m_minimum > m_maximum) m_minimum = m_maximum;
    setValue(m_value);
}

void Slider::setMinimumValueImage(const QImage& image)
{
    m_minimumValueImage = image;
    update();
}

void Slider::setMaximumValueImage(const QImage& image)
{
    m_maximumValueImage = image;
    update();
}

void Slider::setMinimumTrackImage(const QImage& image, States state)
{
    // A null image removes the entry rather than being stored, because imageFor would return a
    // stored null instead of falling back to another state.
    if (image.isNull()) m_minimumTrack.erase(state);
    else m_minimumTrack[state] = image;
    update();
}

void Slider::setMaximumTrackImage(const QImage& image, States state)
{
    if (image.isNull()) m_maximumTrack.erase(state);
    else m_maximumTrack[state] = image;
    update();
}

void Slider::setThumbImage(const QImage& image, States state)
{
    if (image.isNull()) m_thumb.erase(state);
    else m_thumb[state] = image;
    update();
}

QImage Slider::minimumTrackImageForState(States state) const { return imageFor(m_minimumTrack, state); }
QImage Slider::maximumTrackImageForState(States state) const { return imageFor(m_maximumTrack, state); }
QImage Slider::thumbImageForState(States state) const { return imageFor(m_thumb, state); }

QRectF Slider::minimumValueImageRectForBounds(const QRectF& b) const
{
    const QSizeF s = pointSize(m_minimumValueImage);
    if (s.isEmpty()) return QRectF();
    return QRectF(b.left(), b.center().y() - s.height() / 2, s.width(), s.height());
}

QRectF Slider::maximumValueImageRectForBounds(const QRectF& b) const
{
    const QSizeF s = pointSize(m_maximumValueImage);
    if (s.isEmpty()) return QRectF();
    return QRectF(b.right() - s.width(), b.center().y() - s.height() / 2, s.width(), s.height());
}

// Each value image takes its width and a gap from its end: in bounds 200 wide, a minimum image of
// 20 leaves a track from 25 to 200. The width stops at 0 when the images leave no room. The height
// comes from the minimum side's track image, and drawRect stretches the maximum side's image to
// the same rectangle.
QRectF Slider::trackRectForBounds(const QRectF& b) const
{
    qreal left = b.left(), right = b.right();
    const QRectF minImage = minimumValueImageRectForBounds(b);
    if (!minImage.isEmpty()) left = minImage.right() + kValueImageGap;
    const QRectF maxImage = maximumValueImageRectForBounds(b);
    if (!maxImage.isEmpty()) right = maxImage.left() - kValueImageGap;
    qreal h = kTrackHeight;
    const QImage track = currentMinimumTrackImage();
    if (!track.isNull()) h = pointSize(track).height();
    return QRectF(left, b.center().y() - h / 2, std::max<qreal>(0, right - left), h);
}

QRectF Slider::thumbRectForBounds(const QRectF&, const QRectF& track, float value) const
{
    QSizeF s(kThumbSize, kThumbSize);
    const QImage thumb = currentThumbImage();
    if (!thumb.isNull()) s = pointSize(thumb);
    const float span = m_maximum - m_minimum;
    const qreal fraction = span > 0 ? std::clamp<qreal>((value - m_minimum) / span, 0, 1) : 0;
    const qreal x = track.left() + (track.width() - s.width()) * fraction;
    return QRectF(x, track.center().y() - s.height() / 2, s.width(), s.height());
}

// Measures between the thumb's centres at the two limits, not between the track's ends. In the
// same 200 wide example those are 11.5 and 188.5, so x = 100 gives the middle of the range and
// anything beyond either centre gives the limit.
float Slider::valueForLocation(qreal x) const
{
    const QRectF b = bounds();
    const QRectF track = trackRectForBounds(b);
    const qreal c0 = thumbRectForBounds(b, track, m_minimum).center().x();
    const qreal c1 = thumbRectForBounds(b, track, m_maximum).center().x();
    // Happens when the limits are equal or the track is no wider than the thumb; keeping the value
    // also avoids a division by zero.
    if (!(c1 > c0)) return m_value; // no track to slide along
    const qreal fraction = std::clamp<qreal>((x - c0) / (c1 - c0), 0, 1);
    return clamped(float(m_minimum + fraction * (double(m_maximum) - m_minimum)));
}

void Slider::setValueFromTouch(const Touch& touch)
{
    const float before = m_value;
    setValue(valueForLocation(touch.locationInView(this).x() - m_grabOffset));
    // Compares clamped values, so dragging on past the end of the track sends no repeated events.
    if (m_continuous && m_value != before) sendActionsForControlEvents(EventValueChanged);
}

// Remembers the starting value so that a slider that isn't continuous can tell at the end whether
// anything changed. The grab area is wider than the thumb by 4 at the sides and 8 above and below.
// Catching a thumb centred at 100 from x = 106 stores an offset of 6, so moving to 126 puts the
// centre at 120.
bool Slider::beginTracking(const Touch& touch)
{
    m_valueAtBegin = m_value;
    const QRectF b = bounds();
    const QRectF thumb = thumbRectForBounds(b, trackRectForBounds(b), m_value);
    const QPointF p = touch.locationInView(this);
    // A finger on the thumb keeps its hold on it; elsewhere the thumb comes to the finger.
    m_grabOffset = thumb.adjusted(-4, -8, 4, 8).contains(p) ? p.x() - thumb.center().x() : 0;
    // A zero offset means the finger missed the thumb, or hit its exact centre, where moving the
    // thumb to the finger leaves it in place.
    if (m_grabOffset == 0) setValueFromTouch(touch);
    return true;
}

bool Slider::continueTracking(const Touch& touch)
{
    setValueFromTouch(touch);
    return true;
}

void Slider::endTracking(const Touch& touch)
{
    setValueFromTouch(touch);
    // A continuous slider has already reported its changes on the way, the last one in the call
    // above.
    if (!m_continuous && m_value != m_valueAtBegin) sendActionsForControlEvents(EventValueChanged);
}

// The value reached so far is kept, not put back, so a slider that reports once still has to
// announce it.
void Slider::cancelTracking()
{
    if (!m_continuous && m_value != m_valueAtBegin) sendActionsForControlEvents(EventValueChanged);
}

void Slider::drawRect(QPainter& p, const QRectF&)
{
    const QRectF b = bounds();
    const QRectF track = trackRectForBounds(b);
    const QRectF thumb = thumbRectForBounds(b, track, m_shownValue);
    // The two sides meet under the centre of the thumb, which is painted last and covers the seam.
    const qreal split = thumb.center().x();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled()) p.setOpacity(p.opacity() * 0.5);

    if (!m_minimumValueImage.isNull()) p.drawImage(minimumValueImageRectForBounds(b), m_minimumValueImage);
    if (!m_maximumValueImage.isNull()) p.drawImage(maximumValueImageRectForBounds(b), m_maximumValueImage);

    // Each track image spans the whole track and shows on its side of the thumb, so one image used for
    // both sides reads as a single picture.
    const QImage minTrack = currentMinimumTrackImage();
    const QImage maxTrack = currentMaximumTrackImage();
    const QRectF minPart(track.left(), track.top(), std::max<qreal>(0, split - track.left()), track.height());
    const QRectF maxPart(split, track.top(), std::max<qreal>(0, track.right() - split), track.height());
    const qreal radius = track.height() / 2;
    // Draws the full track but clips it to one part, so the rounded corners show at the outer ends
    // and not beside the thumb. The inner save and restore drop the clip before the other side is
    // drawn.
    auto drawSide = [&](const QImage& image, const QRectF& part, const Color& fill) {
        p.save();
        p.setClipRect(part);
        if (!image.isNull()) {
            p.drawImage(track, image);
        } else {
            p.setPen(QPen(kTrackBorder.toQColor(), 1));
            p.setBrush(fill.toQColor());
            p.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        }
        p.restore();
    };
    drawSide(minTrack, minPart, kMinimumTrack);
    drawSide(maxTrack, maxPart, Color::whiteColor());

    const QImage thumbImage = currentThumbImage();
    if (!thumbImage.isNull()) {
        p.drawImage(thumb, thumbImage);
    } else {
        QLinearGradient g(thumb.topLeft(), thumb.bottomLeft());
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, isHighlighted() ? QColor(200, 200, 205) : QColor(228, 228, 232));
        p.setPen(QPen(kTrackBorder.toQColor(), 1));
        p.setBrush(g);
        p.drawEllipse(thumb.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.restore();
}

} // namespace platform
