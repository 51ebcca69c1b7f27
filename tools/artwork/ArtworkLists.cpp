// The marks of the colour and library lists: the dimmed disclosure chevron of a row, the tick of the
// chosen row and the magnifying glass at the left of a name search field. White glyphs for the lists'
// dark backgrounds, each with a faint dark rim so that a light row behind keeps their edges.
#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {

namespace {

void strokeWithRim(QPainter& p, const QPainterPath& path, qreal width, const QColor& ink)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 70), width + 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// A chevron pointing right, at half strength: it says "more" without competing with the row's name.
void drawDisclosureDimmed(QPainter& p, const QSizeF& size)
{
    const qreal w = size.width(), h = size.height();
    QPainterPath chevron;
    chevron.moveTo(w * 0.28, h * 0.18);
    chevron.lineTo(w * 0.72, h * 0.5);
    chevron.lineTo(w * 0.28, h * 0.82);
    strokeWithRim(p, chevron, 2.4, QColor(255, 255, 255, 140));
}

// A tick: a short stroke down to the left and a long one up to the right.
void drawCheckMark(QPainter& p, const QSizeF& size)
{
    const qreal w = size.width(), h = size.height();
    QPainterPath tick;
    tick.moveTo(w * 0.16, h * 0.54);
    tick.lineTo(w * 0.40, h * 0.78);
    tick.lineTo(w * 0.86, h * 0.2);
    strokeWithRim(p, tick, 2.6, QColor(255, 255, 255));
}

// The search field's glass: a grey lens and handle, as field text is dark on the white field.
void drawSearchFieldGlass(QPainter& p, const QSizeF& size)
{
    const qreal unit = std::min(size.width(), size.height()) / 16.0;
    const QPointF centre(6.5 * unit, 6.5 * unit);
    const qreal radius = 4.3 * unit;
    const qreal angle = std::numbers::pi / 4;
    const QPointF handleStart = centre + QPointF(std::cos(angle), std::sin(angle)) * (radius + 0.8 * unit);
    const QPointF handleEnd(13.8 * unit, 13.8 * unit);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(96, 96, 102);
    QColor glass = ink;
    glass.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.7 * unit));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(ink, 2.6 * unit, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(handleStart, handleEnd);
}

const Registrar listsArtwork({
    {QStringLiteral("disclosureSymbolWhite-dimmed"), QSizeF(10, 14), drawDisclosureDimmed},
    {QStringLiteral("checkMarkSymbolWhite"), QSizeF(16, 14), drawCheckMark},
    {QStringLiteral("searchFieldMagnifyingGlass"), QSizeF(16, 16), drawSearchFieldGlass},
});

} // namespace

} // namespace artwork
