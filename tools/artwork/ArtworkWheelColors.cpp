// The wheel colours' detail screens: the up and down arrows of the previous/next controls and the value
// picker's closing button. (The library row's chevron and the chosen library's check mark are the
// lists' own, drawn with them.) White marks with the soft dark edge the toolkit's bar symbols have.
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace artwork {

namespace {

// Filled triangles with rounded corners: previous points up, next points down, as in a list of items.
void drawArrow(QPainter& p, const QSizeF& size, bool up)
{
    const qreal w = size.width(), h = size.height();
    QPainterPath triangle;
    const qreal top = h * 0.25, bottom = h * 0.75;
    if (up) {
        triangle.moveTo(w * 0.5, top);
        triangle.lineTo(w * 0.88, bottom);
        triangle.lineTo(w * 0.12, bottom);
    } else {
        triangle.moveTo(w * 0.12, top);
        triangle.lineTo(w * 0.88, top);
        triangle.lineTo(w * 0.5, bottom);
    }
    triangle.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 110), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawPath(triangle.translated(0, -0.5));
    p.setPen(QPen(QColor(255, 255, 255), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(triangle);
}

void drawPreviousSymbol(QPainter& p, const QSizeF& size) { drawArrow(p, size, true); }
void drawNextSymbol(QPainter& p, const QSizeF& size) { drawArrow(p, size, false); }

// The closing button of the value picker: a blue bar button, lighter at the top, with a dark rim.
void drawPickerDoneButton(QPainter& p, const QSizeF& size)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, QColor(118, 156, 222));
    fill.setColorAt(0.5, QColor(63, 109, 196));
    fill.setColorAt(0.51, QColor(44, 92, 184));
    fill.setColorAt(1.0, QColor(39, 86, 176));
    p.setPen(QPen(QColor(18, 38, 80), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(r, 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
}

const Registrar wheelColorsArtwork({
    {QStringLiteral("segmentPreviousSymbol"), QSizeF(16, 12), drawPreviousSymbol},
    {QStringLiteral("segmentNextSymbol"), QSizeF(16, 12), drawNextSymbol},
    {QStringLiteral("pickerDoneButton"), QSizeF(58, 30), drawPickerDoneButton},
});

} // namespace

} // namespace artwork
