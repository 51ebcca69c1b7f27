/*
 * Draws a placeholder over an empty text view: the setters ask for a redraw when the placeholder
 * changes or starts or stops showing, and drawRect paints the base view first, then the
 * placeholder.
 */
#include "ZVTextView.h"

#include <QPainter>
#include <QTextOption>

ZVTextView::ZVTextView(const QRectF& frame, QWidget* parent) : platform::TextView(frame, parent) {}

ZVTextView::~ZVTextView() = default;

void ZVTextView::setPlaceholder(const QString& placeholder)
{
    if (placeholder == _placeholder) return;
    _placeholder = placeholder;
    setNeedsDisplay();
}

void ZVTextView::setText(const QString& text)
{
    // Compared before the base class stores the new text, while text() still returns the old one.
    if (text.isEmpty() != this->text().isEmpty()) setNeedsDisplay();
    platform::TextView::setText(text);
}

QRectF ZVTextView::placeholderRect(const QRectF& bounds, qreal pointSize)
{
    // A height of 100 and a size of 16 put the top at 34.
    const qreal top = bounds.height() / 2 - pointSize;
    return QRectF(bounds.x(), bounds.y() + top, bounds.width(), bounds.height() - top);
}

void ZVTextView::drawRect(QPainter& painter, const QRectF& rect)
{
    platform::TextView::drawRect(painter, rect);
    if (!text().isEmpty() || _placeholder.isEmpty()) return;
    painter.save();
    painter.setFont(font());
    painter.setPen(platform::Color(0, 0, 0, 0.3f).toQColor());
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    // pointSizeF is -1 for a font set in pixels.
    const qreal size = font().pointSizeF() > 0 ? font().pointSizeF() : font().pixelSize();
    painter.drawText(placeholderRect(bounds(), size), _placeholder, option);
    painter.restore();
}
