// The wheel screen's images: the spin lock's button and indicator in both states, the options control's
// glyph, the save dialog's edit and clear buttons and the open dialog's check marks. One style throughout:
// round-capped white strokes with a soft dark rim where they lie over colours, dark strokes on the light
// dialogs.
#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {

namespace {

constexpr qreal kPi = std::numbers::pi;

// Angles run counter-clockwise from three o'clock, the way QPainterPath measures arcs, so the sine
// is negated because y grows downwards. For example, 90 degrees gives the point r above c.
QPointF onCircle(const QPointF& c, qreal r, qreal degrees)
{
    const qreal a = degrees * kPi / 180.0;
    return c + QPointF(std::cos(a) * r, -std::sin(a) * r);
}

// An arc from `from` to `to` degrees (counter-clockwise) with an arrow head at its end.
QPainterPath arrowArc(const QPointF& c, qreal r, qreal from, qreal to, qreal head)
{
    QPainterPath path;
    // arcMoveTo sets the start point first; without it arcTo would draw a line from the path's
    // origin to the arc.
    path.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), from);
    // The sweep is the plain difference, so `to` must exceed `from` for the arrow head to point
    // along the travel. An arc that passes three o'clock therefore ends beyond 360: 280 to 420
    // sweeps 140 degrees, while 280 to 60 would run 220 degrees the other way.
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), from, to - from);
    const QPointF tip = onCircle(c, r, to);
    const qreal a = to * kPi / 180.0;
    const QPointF tangent(-std::sin(a), -std::cos(a)); // direction of travel in screen coordinates
    const QPointF normal(std::cos(a), -std::sin(a));
    // The head is a separate open stroke of two wings meeting at a point. It reaches a full `head`
    // beyond the arc's end, so the drawn arrow is longer than the angles alone suggest.
    path.moveTo(tip + tangent * head * 0.2 + normal * head * 0.75);
    path.lineTo(tip + tangent * head);
    path.lineTo(tip + tangent * head * 0.2 - normal * head * 0.75);
    return path;
}

void strokeWithRim(QPainter& p, const QPainterPath& path, qreal width, const QColor& ink, const QColor& rim)
{
    p.setBrush(Qt::NoBrush);
    // The rim is stroked first and under the full width, so half of the extra shows on each side
    // and translucent ink is darkened by it. A width of 2.4 would add 1.08, so the minimum of 1.5
    // applies; a width of 7.2 adds 3.24.
    p.setPen(QPen(rim, width + std::max<qreal>(1.5, width * 0.45), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// A padlock centred on c whose body is `w` wide.
void drawPadlock(QPainter& p, const QPointF& c, qreal w, const QColor& ink, const QColor& rim)
{
    const qreal h = w * 0.78;
    // The body sits low around c to leave room for the shackle: the whole lock reaches about 0.64
    // w above c and 0.62 w below it.
    const QRectF body(c.x() - w / 2, c.y() - h * 0.2, w, h);
    QPainterPath shackle;
    const qreal sr = w * 0.3;
    shackle.moveTo(c.x() - sr, body.top());
    shackle.lineTo(c.x() - sr, body.top() - sr * 0.6);
    // The box's centre lies 0.6 sr above the body, level with the end of the left leg, so the half
    // turn over the top joins both legs without a step.
    shackle.arcTo(QRectF(c.x() - sr, body.top() - sr * 1.6, 2 * sr, 2 * sr), 180, -180);
    shackle.lineTo(c.x() + sr, body.top());
    // The shackle goes first so that the body, painted next, covers its rounded feet.
    strokeWithRim(p, shackle, w * 0.14, ink, rim);
    QPainterPath box;
    box.addRoundedRect(body, w * 0.12, w * 0.12);
    p.setPen(QPen(rim, std::max<qreal>(1.5, w * 0.08)));
    p.setBrush(ink);
    p.drawPath(box);
    // The keyhole.
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    const QPointF hole(c.x(), body.top() + h * 0.42);
    p.drawEllipse(hole, w * 0.09, w * 0.09);
    p.drawRect(QRectF(hole.x() - w * 0.035, hole.y(), w * 0.07, h * 0.28));
}

const QColor kInk(255, 255, 255);
const QColor kRim(0, 0, 0, 110);
const QColor kDialogInk(72, 72, 72);

void drawRotateFree(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s.width() / 2, s.height() / 2);
    const qreal r = s.width() * 0.32;
    // The 230 degree sweep runs from just left of the top, down the left side and under to the
    // lower right, leaving the upper right open for the head.
    strokeWithRim(p, arrowArc(c, r, 110, 340, s.width() * 0.16), s.width() * 0.085, kInk, kRim);
}

void drawRotateLocked(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s.width() / 2, s.height() / 2);
    const qreal r = s.width() * 0.38;
    QPainterPath ring;
    ring.addEllipse(c, r, r);
    QColor dim = kInk;
    dim.setAlphaF(0.55);
    strokeWithRim(p, ring, s.width() * 0.06, dim, kRim);
    drawPadlock(p, c + QPointF(0, s.height() * 0.03), s.width() * 0.36, kInk, kRim);
}

void drawIndicatorFree(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s.width() / 2, s.height() / 2);
    const qreal r = s.width() * 0.36;
    const qreal head = s.width() * 0.12;
    const qreal width = s.width() * 0.06;
    QColor ink = kInk;
    ink.setAlphaF(0.92);
    strokeWithRim(p, arrowArc(c, r, 100, 240, head), width, ink, kRim);
    // This is the first arrow turned by 180 degrees; 420 is 60 degrees plus a full turn, which
    // keeps the sweep positive.
    strokeWithRim(p, arrowArc(c, r, 280, 420, head), width, ink, kRim);
}

void drawIndicatorLocked(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s.width() / 2, s.height() / 2);
    QColor ink = kInk;
    ink.setAlphaF(0.92);
    QPainterPath ring;
    ring.addEllipse(c, s.width() * 0.4, s.width() * 0.4);
    strokeWithRim(p, ring, s.width() * 0.04, ink, kRim);
    drawPadlock(p, c + QPointF(0, s.height() * 0.04), s.width() * 0.38, ink, kRim);
}

// Three slider tracks with their knobs at different places: the options of the wheel.
void drawOptions(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = s.width() / 24.0;
    const qreal knobs[] = {15, 8, 13};
    for (int i = 0; i < 3; ++i) {
        const qreal y = (6 + i * 6) * u;
        QPainterPath track;
        track.moveTo(4 * u, y);
        track.lineTo(20 * u, y);
        // The pen is set again on each pass because the knob changes it. The brush left by the
        // previous knob does no harm, as a straight track encloses no area.
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.6 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(track);
        p.setPen(QPen(QColor(0, 0, 0, 120), 1.0 * u));
        p.setBrush(kInk);
        p.drawEllipse(QPointF(knobs[i] * u, y), 2.3 * u, 2.3 * u);
    }
}

void drawTextEdit(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = s.width() / 24.0;
    // From here the origin is the centre of the image and positive x points to the upper right,
    // where the pencil's tip lies. The transform is not restored, which works because render()
    // gives each image a painter of its own.
    p.translate(12 * u, 12 * u);
    p.rotate(-45);
    QPainterPath pencil;
    pencil.addRect(QRectF(-7 * u, -2.2 * u, 11 * u, 4.4 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(kDialogInk);
    p.drawPath(pencil);
    QPainterPath tip;
    // The tip starts at 4.6 units while the shaft ends at 4, so a narrow gap separates them.
    tip.moveTo(4.6 * u, -2.2 * u);
    tip.lineTo(8.5 * u, 0);
    tip.lineTo(4.6 * u, 2.2 * u);
    tip.closeSubpath();
    p.drawPath(tip);
    p.setBrush(QColor(255, 255, 255, 160));
    p.drawRect(QRectF(-4.8 * u, -2.2 * u, 0.9 * u, 4.4 * u));
}

void drawTextClear(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = s.width() / 24.0;
    const QPointF c(12 * u, 12 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(kDialogInk);
    p.drawEllipse(c, 9 * u, 9 * u);
    p.setPen(QPen(Qt::white, 2.2 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-3.6 * u, -3.6 * u), c + QPointF(3.6 * u, 3.6 * u));
    p.drawLine(c + QPointF(3.6 * u, -3.6 * u), c + QPointF(-3.6 * u, 3.6 * u));
}

// The open dialog's mark of the chosen row, the tick of the lists' white check mark in the rows' blue.
void drawCheckMarkBlue(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s.width(), h = s.height();
    QPainterPath tick;
    tick.moveTo(w * 0.16, h * 0.54);
    tick.lineTo(w * 0.40, h * 0.78);
    tick.lineTo(w * 0.86, h * 0.2);
    p.setBrush(Qt::NoBrush);
    // The pen width is in points and does not follow `s`, unlike the tick's corners, so it suits
    // the registered 16 by 14 size.
    p.setPen(QPen(QColor(50, 79, 133), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

// Registration stores only the sizes and function pointers; the drawing happens later in render().
// Names must be unique across all the registrars, because fileName() builds the file name from the
// name and scale alone.
const Registrar wheelScreenArtwork({
    {QStringLiteral("uiRotateWheelFree"), QSizeF(40, 40), drawRotateFree},
    {QStringLiteral("uiRotateWheelLocked"), QSizeF(40, 40), drawRotateLocked},
    {QStringLiteral("uiWheelIndicatorFree"), QSizeF(120, 120), drawIndicatorFree},
    {QStringLiteral("uiWheelIndicatorLocked"), QSizeF(120, 120), drawIndicatorLocked},
    {QStringLiteral("uiWheelOptions"), QSizeF(24, 24), drawOptions},
    {QStringLiteral("uiTextViewDarkEdit"), QSizeF(24, 24), drawTextEdit},
    {QStringLiteral("uiTextViewDarkClear"), QSizeF(24, 24), drawTextClear},
    {QStringLiteral("checkMarkSymbolBlue"), QSizeF(16, 14), drawCheckMarkBlue},
});

} // namespace

} // namespace artwork
