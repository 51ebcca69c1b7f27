// The menu's and the splash screen's images: the two utilities' icons (a red-yellow-blue wheel with its
// scheme markers, a fan of swatch cards), the about button's plate in both states, the product's logo
// and the maker's mark. One style with the rest: soft shading, white strokes with a dark rim, colours
// from the wheel's own red-yellow-blue circle.
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace artwork {

namespace {

constexpr qreal kPi = std::numbers::pi;

// Twelve hues of the red-yellow-blue circle, from red round through orange, yellow, green, blue, violet.
const QColor kRYB[12] = {QColor(254, 39, 18),  QColor(253, 83, 8),   QColor(251, 153, 2),  QColor(250, 188, 2),
                         QColor(254, 254, 51), QColor(208, 234, 43), QColor(102, 176, 50), QColor(3, 145, 206),
                         QColor(2, 71, 254),   QColor(61, 1, 164),   QColor(134, 1, 175),  QColor(167, 25, 75)};

QPointF onCircle(const QPointF& c, qreal r, qreal degrees)
{
    const qreal a = (degrees - 90) * kPi / 180.0;
    return c + QPointF(std::cos(a) * r, std::sin(a) * r);
}

// A wheel of twelve wedges with a soft white middle, a rim and a gloss; r is its radius.
void drawRYBWheel(QPainter& p, const QPointF& c, qreal r)
{
    p.save();
    // The shadow under the disc.
    QRadialGradient shadow(c + QPointF(0, r * 0.08), r * 1.12);
    shadow.setColorAt(0.82, QColor(0, 0, 0, 110));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(0, r * 0.08), r * 1.12, r * 1.12);
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    for (int i = 0; i < 12; ++i) {
        QPainterPath wedge;
        wedge.moveTo(c);
        wedge.arcTo(box, 90 - i * 30 + 15, -30);
        wedge.closeSubpath();
        p.setBrush(kRYB[i]);
        p.drawPath(wedge);
    }
    // Paler towards the middle, as the wheel's saturation falls.
    QRadialGradient pale(c, r);
    pale.setColorAt(0.0, QColor(255, 255, 255, 235));
    pale.setColorAt(0.35, QColor(255, 255, 255, 120));
    pale.setColorAt(0.8, QColor(255, 255, 255, 0));
    p.setBrush(pale);
    p.drawEllipse(c, r, r);
    // Thin separators between the wedges.
    p.setPen(QPen(QColor(255, 255, 255, 70), std::max<qreal>(0.6, r * 0.015)));
    for (int i = 0; i < 12; ++i) p.drawLine(onCircle(c, r * 0.42, i * 30 + 15), onCircle(c, r, i * 30 + 15));
    // Rim and gloss.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 120), std::max<qreal>(1.0, r * 0.04)));
    p.drawEllipse(c, r, r);
    QLinearGradient gloss(box.topLeft(), QPointF(box.left(), c.y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QRectF(c.x() - r * 0.82, c.y() - r * 0.96, r * 1.64, r * 1.1));
    p.restore();
}

// A scheme marker: a ring with a dark rim, filled with its colour; the key marker is larger.
void drawMarker(QPainter& p, const QPointF& at, qreal r, const QColor& fill)
{
    p.setPen(QPen(QColor(0, 0, 0, 150), r * 0.55));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, r, r);
    p.setPen(QPen(Qt::white, r * 0.32));
    p.setBrush(fill);
    p.drawEllipse(at, r, r);
}

void drawMenuIconColorWheel(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s.width() / 2, s.height() / 2);
    const qreal r = s.width() * 0.38;
    drawRYBWheel(p, c, r);
    // A triadic scheme: the key on red, the others a third of the way round.
    drawMarker(p, onCircle(c, r * 0.72, 0), s.width() * 0.075, kRYB[0]);
    drawMarker(p, onCircle(c, r * 0.62, 120), s.width() * 0.055, kRYB[4]);
    drawMarker(p, onCircle(c, r * 0.66, 240), s.width() * 0.055, kRYB[8]);
    p.setPen(QPen(QColor(255, 255, 255, 200), s.width() * 0.012, Qt::DashLine, Qt::RoundCap));
    QPolygonF tri({onCircle(c, r * 0.72, 0), onCircle(c, r * 0.62, 120), onCircle(c, r * 0.66, 240)});
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(tri);
}

// One swatch card: a colour field with a white label strip below, a fine border and a soft shadow.
void drawSwatchCard(QPainter& p, const QRectF& card, const QColor& colour, qreal angle, const QPointF& pivot)
{
    p.save();
    p.translate(pivot);
    p.rotate(angle);
    p.translate(-pivot);
    const qreal radius = card.width() * 0.08;
    QPainterPath outline;
    outline.addRoundedRect(card, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(outline.translated(card.width() * 0.04, card.width() * 0.06));
    p.setBrush(QColor(250, 250, 247));
    p.drawPath(outline);
    const QRectF field = card.adjusted(card.width() * 0.1, card.width() * 0.1, -card.width() * 0.1, -card.height() * 0.3);
    QLinearGradient shade(field.topLeft(), field.bottomLeft());
    shade.setColorAt(0.0, colour.lighter(112));
    shade.setColorAt(1.0, colour.darker(108));
    p.setBrush(shade);
    p.drawRect(field);
    // The name lines of the label.
    p.setBrush(QColor(160, 160, 160));
    const qreal lineH = card.height() * 0.035;
    p.drawRect(QRectF(field.left(), field.bottom() + card.height() * 0.07, field.width() * 0.7, lineH));
    p.drawRect(QRectF(field.left(), field.bottom() + card.height() * 0.15, field.width() * 0.45, lineH));
    p.setPen(QPen(QColor(0, 0, 0, 90), std::max<qreal>(0.5, card.width() * 0.012)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();
}

void drawMenuIconSwatchList(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s.width() * 0.36;
    const qreal h = s.height() * 0.62;
    const QPointF pivot(s.width() * 0.5, s.height() * 0.86);
    const QRectF card(pivot.x() - w / 2, pivot.y() - h - s.height() * 0.02, w, h);
    const QColor colours[] = {kRYB[8], kRYB[6], kRYB[3], kRYB[0]};
    const qreal angles[] = {-33, -12, 10, 30};
    for (int i = 0; i < 4; ++i) drawSwatchCard(p, card, colours[i], angles[i], pivot);
    // The rivet the fan turns on.
    p.setPen(QPen(QColor(0, 0, 0, 140), s.width() * 0.012));
    p.setBrush(QColor(210, 210, 214));
    p.drawEllipse(QPointF(pivot.x(), pivot.y() - s.height() * 0.08), s.width() * 0.035, s.width() * 0.035);
}

// The about button's plate: a glassy pill; lit, it glows.
void drawAboutPlate(QPainter& p, const QSizeF& s, bool lit)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b(QPointF(0, 0), s);
    const QRectF plate = b.adjusted(1, 1, -1, -1);
    const qreal radius = plate.height() / 2;
    QPainterPath pill;
    pill.addRoundedRect(plate, radius, radius);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    if (lit) {
        fill.setColorAt(0.0, QColor(150, 180, 235));
        fill.setColorAt(1.0, QColor(60, 96, 170));
    } else {
        fill.setColorAt(0.0, QColor(120, 124, 136));
        fill.setColorAt(1.0, QColor(52, 54, 62));
    }
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    p.setBrush(fill);
    p.drawPath(pill);
    QPainterPath top;
    top.addRoundedRect(plate.adjusted(2, 1.5, -2, -plate.height() / 2), radius - 2, radius - 2);
    QLinearGradient gloss(plate.topLeft(), QPointF(plate.left(), plate.center().y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, lit ? 150 : 110));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawPath(top);
}

void drawMenuAboutBackground(QPainter& p, const QSizeF& s) { drawAboutPlate(p, s, false); }
void drawMenuAboutBackgroundHilited(QPainter& p, const QSizeF& s) { drawAboutPlate(p, s, true); }

// The product's emblem: the wheel large in a warm halo (the splash sets the name under it).
void drawSplashLogo(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s.width() / 2, s.height() / 2);
    const qreal r = s.width() * 0.3;
    // A halo of the wheel's colours behind it.
    QRadialGradient halo(c, r * 1.6);
    halo.setColorAt(0.55, QColor(255, 200, 120, 60));
    halo.setColorAt(1.0, QColor(255, 200, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, r * 1.6, r * 1.6);
    drawRYBWheel(p, c, r);
    drawMarker(p, onCircle(c, r * 0.72, 30), s.width() * 0.03, kRYB[1]);
    drawMarker(p, onCircle(c, r * 0.66, 150), s.width() * 0.022, kRYB[5]);
    drawMarker(p, onCircle(c, r * 0.7, 270), s.width() * 0.022, kRYB[9]);
}

// The maker's mark: three overlapping translucent discs, the primaries.
void drawSplashCompanyLogo(QPainter& p, const QSizeF& s)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = s.height() * 0.26;
    const QPointF c(s.width() * 0.5, s.height() * 0.52);
    const QColor primaries[] = {QColor(254, 39, 18, 200), QColor(250, 210, 2, 200), QColor(2, 71, 254, 200)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(primaries[i]);
        p.drawEllipse(onCircle(c, r * 0.62, i * 120), r, r);
    }
}

const Registrar menuArtwork({
    {QStringLiteral("menuIconColorWheel"), QSizeF(100, 100), drawMenuIconColorWheel},
    {QStringLiteral("menuIconSwatchList"), QSizeF(100, 100), drawMenuIconSwatchList},
    {QStringLiteral("menuAboutBackground"), QSizeF(136, 48), drawMenuAboutBackground},
    {QStringLiteral("menuAboutBackgroundHilited"), QSizeF(136, 48), drawMenuAboutBackgroundHilited},
    {QStringLiteral("splashLogo"), QSizeF(200, 200), drawSplashLogo},
    {QStringLiteral("splashCompanyLogo"), QSizeF(44, 44), drawSplashCompanyLogo},
});

} // namespace

} // namespace artwork
