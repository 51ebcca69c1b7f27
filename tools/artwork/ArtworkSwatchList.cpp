// The Swatch List's images: the dimmed white disclosure chevron of its rows, the white check mark of
// the library choice, the magnifying glass inside the name search field, and the up and down arrows
// of the swatch detail's previous/next control.
#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {
namespace {

// A chevron pointing right, as a disclosure indicator: two strokes meeting at a rounded point, white
// at half strength so that it sits back behind the colour's name on the dark list.
void drawDisclosureWhiteDimmed(QPainter& p, const QSizeF& size)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath chevron;
    chevron.moveTo(w * 0.28, h * 0.18);
    chevron.lineTo(w * 0.72, h * 0.5);
    chevron.lineTo(w * 0.28, h * 0.82);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 70), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron.translated(0, 0.5));
    p.setPen(QPen(QColor(255, 255, 255, 128), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);
}

// A check mark: a short stroke down to the lower left and a long one up to the upper right, white with
// a soft dark edge so it reads over light and dark rows.
void drawCheckMarkWhite(QPainter& p, const QSizeF& size)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath check;
    check.moveTo(w * 0.12, h * 0.55);
    check.lineTo(w * 0.40, h * 0.82);
    check.lineTo(w * 0.88, h * 0.16);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 80), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(check.translated(0, 0.6));
    p.setPen(QPen(Qt::white, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(check);
}

// The name field's magnifying glass: a grey lens and handle on the field's white, a little smaller
// than the search well's and without a rim, since the field behind it never changes colour.
void drawSearchFieldMagnifyingGlass(QPainter& p, const QSizeF& size)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = std::min(size.width(), size.height()) / 20.0;
    const QPointF centre(9.0 * unit, 9.0 * unit);
    const qreal radius = 5.0 * unit;
    const QColor ink(110, 110, 116);
    QColor glass = ink;
    glass.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.8 * unit));
    p.drawEllipse(centre, radius, radius);
    const qreal angle = std::numbers::pi / 4;
    const QPointF start = centre + QPointF(std::cos(angle), std::sin(angle)) * (radius + 0.9 * unit);
    p.setPen(QPen(ink, 2.6 * unit, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(start, QPointF(16.5 * unit, 16.5 * unit));
}

// A solid triangle with softened corners, pointing up or down, white with a faint shadow below.
void drawArrow(QPainter& p, const QSizeF& size, bool up)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath arrow;
    const qreal top = h * 0.22, bottom = h * 0.78;
    if (up) {
        arrow.moveTo(w * 0.5, top);
        arrow.lineTo(w * 0.86, bottom);
        arrow.lineTo(w * 0.14, bottom);
    } else {
        arrow.moveTo(w * 0.14, top);
        arrow.lineTo(w * 0.86, top);
        arrow.lineTo(w * 0.5, bottom);
    }
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 0, 90), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(arrow.translated(0, -0.8));
    p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

void drawArrowUp(QPainter& p, const QSizeF& size) { drawArrow(p, size, true); }
void drawArrowDown(QPainter& p, const QSizeF& size) { drawArrow(p, size, false); }

const Registrar swatchListArtwork({
    {QStringLiteral("disclosureSymbolWhite-dimmed"), QSizeF(10, 14), drawDisclosureWhiteDimmed},
    {QStringLiteral("checkMarkSymbolWhite"), QSizeF(14, 14), drawCheckMarkWhite},
    {QStringLiteral("searchFieldMagnifyingGlass"), QSizeF(20, 20), drawSearchFieldMagnifyingGlass},
    {QStringLiteral("segmentArrowUp"), QSizeF(14, 12), drawArrowUp},
    {QStringLiteral("segmentArrowDown"), QSizeF(14, 12), drawArrowDown},
});

} // namespace
} // namespace artwork
