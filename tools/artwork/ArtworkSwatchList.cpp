// The swatch detail's images: the up and down arrows of its previous/next control.
#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>


namespace artwork {
namespace {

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
    {QStringLiteral("segmentArrowUp"), QSizeF(14, 12), drawArrowUp},
    {QStringLiteral("segmentArrowDown"), QSizeF(14, 12), drawArrowDown},
});

} // namespace
} // namespace artwork
