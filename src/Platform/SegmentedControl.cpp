/*
 * Lays out, paints and tracks touches on a row of segments. Painting and hit testing both take
 * their geometry from rectForSegment, which starts from targetWidths and, while the animation
 * timer runs, blends in the widths held before the change. The selected, touched and tracked
 * segments are kept as positions in m_segments, so inserting or removing has to shift them
 * together with the vector. An ordinary control selects as soon as the finger comes down; a
 * momentary one tracks the finger and reports in endTracking, where the selection exists just for
 * the length of the action.
 */
#include "SegmentedControl.h"

#include "Label.h"
#include "RunLoop.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kAnimationDuration = 0.25;
constexpr Color kBorder(0.55f, 0.55f, 0.58f, 1.0f);
constexpr Color kSelectedTop(0.30f, 0.55f, 0.93f, 1.0f);
constexpr Color kSelectedBottom(0.12f, 0.38f, 0.82f, 1.0f);
constexpr Color kPlainTitle(0.30f, 0.30f, 0.33f, 1.0f);
constexpr Color kBarTint(0.43f, 0.52f, 0.64f, 1.0f);

// Each channel is clamped because a factor above 1 can pass full intensity: at 1.25 the bar tint's
// blue goes from 0.64 to 0.80, while a white tint stays at 1. Alpha is kept.
Color scaled(const Color& c, float k)
{
    return Color(std::clamp(c.red * k, 0.0f, 1.0f), std::clamp(c.green * k, 0.0f, 1.0f),
                 std::clamp(c.blue * k, 0.0f, 1.0f), c.alpha);
}
} // namespace

SegmentedControl::SegmentedControl(QWidget* parent) : Control(parent) {}

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent) : Control(parent)
{
    // Width 0 marks a segment as automatic, so these start out sharing the control's width
    // equally.
    for (const QString& t : titles) m_segments.push_back(Segment{t, {}, true, 0});
}

SegmentedControl::SegmentedControl(const std::vector<QImage>& images, QWidget* parent) : Control(parent)
{
    for (const QImage& i : images) m_segments.push_back(Segment{{}, i, true, 0});
}

SegmentedControl::~SegmentedControl() = default;

// An index outside the segments clears the selection. Choosing the current index again sends
// nothing, so a handler that sets the same index does not loop. The action goes out last, once
// m_selected holds the new index for handlers to read. The segment's enabled flag is not consulted
// here; beginTracking checks it for touches.
void SegmentedControl::setSelectedSegmentIndex(int index)
{
    if (!valid(index)) index = NoSegment;
    if (index == m_selected) return;
    m_selected = index;
    update();
    sendActionsForControlEvents(EventValueChanged);
}

void SegmentedControl::setMomentary(bool on)
{
    m_momentary = on;
    update();
}

void SegmentedControl::setSegmentedControlStyle(Style style)
{
    m_style = style;
    update();
}

void SegmentedControl::setTintColor(std::optional<Color> tint)
{
    m_tint = tint;
    update();
}

// A segment shows one thing, and drawRect prefers the image, so a title that isn't empty must drop
// the image to be seen. An empty title leaves the image in place.
void SegmentedControl::setTitle(const QString& title, int segment)
{
    if (!valid(segment)) return;
    m_segments[segment].title = title;
    if (!title.isEmpty()) m_segments[segment].image = QImage();
    update();
}

QString SegmentedControl::titleForSegment(int segment) const
{
    return valid(segment) ? m_segments[segment].title : QString();
}

void SegmentedControl::setImage(const QImage& image, int segment)
{
    if (!valid(segment)) return;
    m_segments[segment].image = image;
    if (!image.isNull()) m_segments[segment].title.clear();
    update();
}

QImage SegmentedControl::imageForSegment(int segment) const
{
    return valid(segment) ? m_segments[segment].image : QImage();
}

void SegmentedControl::setEnabled(bool enabled, int segment)
{
    if (!valid(segment)) return;
    m_segments[segment].enabled = enabled;
    update();
}

// Answers false for NoSegment too, which lets the tracking methods pass in the result of a hit
// test unchecked.
bool SegmentedControl::isEnabledForSegment(int segment) const
{
    return valid(segment) && m_segments[segment].enabled;
}

void SegmentedControl::setWidth(qreal width, int segment)
{
    if (!valid(segment)) return;
    // Negative, infinite and NaN widths become 0, which puts the segment back among those that
    // share the leftover width. An infinite one would otherwise leave the sharing segments
    // nothing.
    m_segments[segment].width = std::isfinite(width) ? std::max<qreal>(0, width) : 0;
    update();
}

qreal SegmentedControl::widthForSegment(int segment) const
{
    return valid(segment) ? m_segments[segment].width : 0;
}

void SegmentedControl::insertSegment(const QString& title, int segment, bool animated)
{
    insertSegment(Segment{title, {}, true, 0}, segment, animated);
}

void SegmentedControl::insertSegment(const QImage& image, int segment, bool animated)
{
    insertSegment(Segment{{}, image, true, 0}, segment, animated);
}

// A negative index inserts at the front. The old widths are measured before the vector changes and
// get a zero for the newcomer, so it grows from nothing: in a 300 wide control with three equal
// segments, inserting at 1 goes from 100, 0, 100, 100 to 75 each.
void SegmentedControl::insertSegment(Segment s, int index, bool animated)
{
    index = std::clamp(index, 0, numberOfSegments());
    std::vector<qreal> from = targetWidths();
    m_segments.insert(m_segments.begin() + index, std::move(s));
    from.insert(from.begin() + index, 0.0);
    // Positions at or after the insertion move up by one. NoSegment is negative and index is at
    // least 0, so "none" stays "none".
    if (m_selected >= index) ++m_selected;
    if (m_touched >= index) ++m_touched;
    if (m_trackedSegment >= index) ++m_trackedSegment;
    if (animated) startWidthAnimation(std::move(from));
    update();
}

// The old widths lose the removed entry to stay matched one to one with the segments: three at 100
// become two that grow from 100 to 150. Selection changes made here are written straight to
// m_selected, so no valueChanged is sent.
void SegmentedControl::removeSegment(int segment, bool animated)
{
    if (!valid(segment)) return;
    std::vector<qreal> from = targetWidths();
    m_segments.erase(m_segments.begin() + segment);
    from.erase(from.begin() + segment);
    // The selection follows its segment; a removed selection leaves none selected.
    if (m_selected == segment) m_selected = NoSegment;
    else if (m_selected > segment) --m_selected;
    if (m_touched == segment) m_touched = NoSegment;
    else if (m_touched > segment) --m_touched;
    // With its tracked segment gone, a momentary touch can no longer fire: endTracking finds
    // either a different segment or none at all.
    if (m_trackedSegment == segment) m_trackedSegment = NoSegment;
    else if (m_trackedSegment > segment) --m_trackedSegment;
    if (animated && !m_segments.empty()) {
        // The remaining segments spread from their old widths into the freed space.
        startWidthAnimation(std::move(from));
    } else {
        // Stopping the timer makes rectForSegment use the final widths at once.
        m_animation.stop();
    }
    update();
}

void SegmentedControl::removeAllSegments()
{
    m_segments.clear();
    m_selected = NoSegment;
    m_touched = NoSegment;
    m_trackedSegment = NoSegment;
    m_animation.stop();
    update();
}

// Computes the settled widths. Fixed widths are taken as given and the rest is split evenly: at
// 320 wide, widths 80, 0, 0 give 80, 120, 120. If the fixed ones already exceed the total, the
// automatic segments get 0 and the row runs past the control's edge; with no automatic segments it
// may also end short of it.
std::vector<qreal> SegmentedControl::targetWidths() const
{
    const qreal total = bounds().width();
    qreal fixed = 0;
    int autoCount = 0;
    for (const Segment& s : m_segments) {
        if (s.width > 0) fixed += s.width;
        else ++autoCount;
    }
    const qreal share = autoCount > 0 ? std::max<qreal>(0, total - fixed) / autoCount : 0;
    std::vector<qreal> out;
    out.reserve(m_segments.size());
    for (const Segment& s : m_segments) out.push_back(s.width > 0 ? s.width : share);
    return out;
}

// Expects one starting width for each current segment. Progress goes back to 0 so that a paint
// before the first step still shows the old widths.
void SegmentedControl::startWidthAnimation(std::vector<qreal> from)
{
    m_fromWidths = std::move(from);
    m_animationStart = RunLoop::main().now();
    m_animationProgress = 0.0;
    m_animation.start([this](double now) { return animationStep(now); });
    m_animation.requestFrameAt(m_animationStart + kAnimationDuration);
}

bool SegmentedControl::animationStep(double now)
{
    const double t = (now - m_animationStart) / kAnimationDuration;
    // The small tolerance lets a frame that lands on the end time finish the animation even if
    // rounding leaves t just under 1.
    const bool done = t >= 1.0 - 1e-9;
    m_animationProgress = done ? 1.0 : Animation::ease(AnimationCurve::EaseInOut, t);
    update();
    return !done;
}

// Widths are worked out afresh on each call, so a resize takes effect without any cached layout to
// refresh. The left edge is the sum of the widths before the segment.
QRectF SegmentedControl::rectForSegment(int segment) const
{
    if (!valid(segment)) return QRectF();
    std::vector<qreal> widths = targetWidths();
    // The size check matters when segments were inserted without animation during a running one:
    // the old widths no longer match, and the target widths are used instead. Halfway in eased
    // progress, a segment going from 100 to 75 is 87.5 wide.
    if (m_animation.isRunning() && m_fromWidths.size() == widths.size()) {
        const double t = m_animationProgress;
        for (size_t i = 0; i < widths.size(); ++i) widths[i] = m_fromWidths[i] + (widths[i] - m_fromWidths[i]) * t;
    }
    qreal x = 0;
    for (int i = 0; i < segment; ++i) x += widths[i];
    return QRectF(x, 0, widths[segment], bounds().height());
}

int SegmentedControl::segmentIndexAtPoint(const QPointF& p) const
{
    if (p.y() < 0 || p.y() > bounds().height()) return NoSegment;
    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRectF r = rectForSegment(i);
        // The right edge is excluded, so a point on a shared border belongs to the segment on its
        // right, and a segment of zero width can't be hit.
        if (p.x() >= r.left() && p.x() < r.right()) return i;
    }
    return NoSegment;
}

int SegmentedControl::shownSegment() const
{
    if (m_momentary) return m_touched;
    return m_selected;
}

// An ordinary control is finished once the selection is set, so it answers false and asks for no
// further tracking. A touch on a disabled segment or beyond the last one is declined in both
// modes.
bool SegmentedControl::beginTracking(const Touch& touch)
{
    const int i = segmentIndexAtPoint(touch.locationInView(this));
    if (!isEnabledForSegment(i)) return false;
    if (m_momentary) {
        m_trackedSegment = i;
        m_touched = i;
        update();
        return true;
    }
    setSelectedSegmentIndex(i); // sends valueChanged when it changes
    return false;
}

bool SegmentedControl::continueTracking(const Touch& touch)
{
    if (!m_momentary) return false;
    // The touched segment shows only while the finger stays on it.
    const int i = segmentIndexAtPoint(touch.locationInView(this));
    const int shown = i == m_trackedSegment ? i : NoSegment;
    if (shown != m_touched) {
        m_touched = shown;
        update();
    }
    // Tracking goes on while the finger is off the segment, so sliding back onto it highlights it
    // again.
    return true;
}

void SegmentedControl::endTracking(const Touch& touch)
{
    if (!m_momentary) return;
    const int i = segmentIndexAtPoint(touch.locationInView(this));
    const int began = m_trackedSegment;
    m_touched = NoSegment;
    update();
    // The enabled check also catches a finger lifted outside all segments after the tracked one
    // was removed, when both indexes are NoSegment and compare equal.
    if (i != began || !isEnabledForSegment(i)) return;
    // The action reads the tapped segment; the selection clears once it has run.
    QPointer<SegmentedControl> self(this);
    // Assigned directly because setSelectedSegmentIndex would send its own action, both here and
    // when clearing. The handler may delete the control, hence the guarded pointer before the
    // member is touched again.
    m_selected = i;
    sendActionsForControlEvents(EventValueChanged);
    if (self) m_selected = NoSegment;
}

void SegmentedControl::cancelTracking()
{
    m_touched = NoSegment;
    update();
}

// Ignores the proposed size and any fixed widths. The widest content plus 16 of padding is
// multiplied by the count, since equal shares must each hold it: a widest title of 40 in three
// segments asks for 168.
QSizeF SegmentedControl::sizeThatFits(const QSizeF&) const
{
    const QFont font = boldSystemFontOfSize(m_style == Style::Bar ? 12 : 13);
    const QFontMetricsF fm(font);
    qreal widest = 0;
    for (const Segment& s : m_segments) {
        const qreal w = !s.image.isNull() ? s.image.deviceIndependentSize().width() : fm.horizontalAdvance(s.title);
        widest = std::max(widest, w + 16);
    }
    return QSizeF(std::ceil(widest * numberOfSegments()), m_style == Style::Bar ? 30 : 44);
}

void SegmentedControl::drawRect(QPainter& p, const QRectF&)
{
    // The half point inset centres the one point outline on whole points and keeps it inside the
    // bounds.
    const QRectF b = bounds().adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_segments.empty() || b.isEmpty()) return;
    const bool bar = m_style == Style::Bar;
    const qreal radius = bar ? 5 : 8;
    const Color tint = m_tint.value_or(bar ? kBarTint : Color::whiteColor());
    const bool tinted = bar || m_tint.has_value();
    const int shown = shownSegment();

    p.save();
    if (!isEnabled()) p.setOpacity(p.opacity() * 0.5);
    QPainterPath outline;
    outline.addRoundedRect(b, radius, radius);
    p.setClipPath(outline);

    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRectF r = rectForSegment(i);
        const bool selected = i == shown;
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        if (selected) {
            const Color top = tinted ? scaled(tint, 0.85f) : kSelectedTop;
            const Color bottom = tinted ? scaled(tint, 0.65f) : kSelectedBottom;
            g.setColorAt(0, top.toQColor());
            g.setColorAt(1, bottom.toQColor());
        } else if (tinted) {
            g.setColorAt(0, scaled(tint, 1.25f).toQColor());
            g.setColorAt(1, tint.toQColor());
        } else {
            g.setColorAt(0, QColor(255, 255, 255));
            g.setColorAt(1, QColor(232, 232, 236));
        }
        p.fillRect(r, g);
    }
    // The clip follows the middle of the outline, so it has to be off before stroking or the outer
    // half of the line would be cut away.
    p.setClipping(false);

    // Dividers and outline.
    p.setPen(QPen((tinted ? scaled(tint, 0.6f) : kBorder).toQColor(), 1));
    for (int i = 1; i < numberOfSegments(); ++i) {
        // Segment edges can fall on fractions; rounding and adding a half keeps the divider crisp,
        // so an edge at 106.67 is drawn at 107.5.
        const qreal x = std::round(rectForSegment(i).left()) + 0.5;
        p.drawLine(QPointF(x, b.top()), QPointF(x, b.bottom()));
    }
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(b, radius, radius);

    const QFont font = boldSystemFontOfSize(bar ? 12 : 13);
    for (int i = 0; i < numberOfSegments(); ++i) {
        const Segment& s = m_segments[i];
        const QRectF r = rectForSegment(i).adjusted(4, 0, -4, 0);
        const bool selected = i == shown;
        p.save();
        // Multiplies with the control's own dimming: a disabled segment in a disabled control is
        // drawn at 0.2 of the surrounding opacity.
        if (!s.enabled) p.setOpacity(p.opacity() * 0.4);
        if (!s.image.isNull()) {
            const QSizeF is = s.image.deviceIndependentSize();
            p.drawImage(QRectF(r.center().x() - is.width() / 2, r.center().y() - is.height() / 2, is.width(), is.height()), s.image);
        } else if (!s.title.isEmpty()) {
            const bool light = selected || tinted;
            p.setPen((light ? Color::whiteColor() : kPlainTitle).toQColor());
            TextDrawing{s.title, font, TextAlignment::Center, 1, LineBreakMode::TailTruncation}.draw(p, r);
        }
        p.restore();
    }
    p.restore();
}

} // namespace platform
