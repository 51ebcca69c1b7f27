/*
 * Paints one flat colour with a white border and, on request, a key mark and a selection frame.
 * setColor stores the colour and schedules a repaint; drawRect then has drawWell build the whole
 * picture in a layer of the view's size. The mark flags are read at paint time.
 */
#include "PTSwatchWellView.h"

#include <QImage>
#include <QPainter>

#include <cmath>

#include "PTColorConversion.h"
#include "Drawing.h"

using platform::Color;

PTSwatchWellView::PTSwatchWellView(QWidget* parent) : View(parent)
{
    // Touches go to whatever holds the well (a table row, a detail screen).
    setUserInteractionEnabled(false);
}

PTSwatchWellView::PTSwatchWellView(const QRectF& frame, QWidget* parent) : PTSwatchWellView(parent)
{
    setFrame(frame);
}

PTSwatchWellView::~PTSwatchWellView() = default;

void PTSwatchWellView::setColor(const std::optional<Color>& color)
{
    if (color == m_color) return;
    m_color = color;
    setNeedsDisplay();
}

QString PTSwatchWellView::describeContent() const
{
    QString out = m_color ? QStringLiteral("color=#") + PTColorConversionHexStringFromColor(m_color) : QStringLiteral("color=none");
    if (m_drawsKeyIndicator) out += QStringLiteral(" key");
    if (m_drawsSelectionIndicator) out += QStringLiteral(" selected");
    return out;
}

void PTSwatchWellView::drawRect(QPainter& painter, const QRectF&)
{
    platform::drawInLayer(painter, bounds().size(), [this](QPainter& p) { drawWell(p); });
}

void PTSwatchWellView::drawWell(QPainter& p) const
{
    const QRectF b = bounds();
    // Without a colour the swatch stays transparent (the screens give it one before showing it).
    if (m_color) {
        // Source copies the fill's alpha as it is instead of blending it with what the layer held.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(b, m_color->toQColor());
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_drawsKeyIndicator) {
        p.setPen(Qt::NoPen);
        p.setBrush(Color::whiteColor().toQColor());
        // Centred on the top edge, so 8 of its 16 points reach into the well; the 3 extra points
        // on each side keep the cap about 4 points deep at the edges of a 40-point-wide well.
        p.drawEllipse(QRectF(-3, -8, b.width() + 6, 16));
        p.setBrush(Qt::NoBrush);
    }
    if (m_drawsSelectionIndicator)
        platform::frameRect(p, b.adjusted(2, 2, -2, -2), PTColorConversionLabelColorForBackgroundColor(m_color));
    platform::frameRect(p, b, Color::whiteColor());
}
