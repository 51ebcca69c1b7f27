#include "PTSwatchWellView.h"

#include <QImage>
#include <QPainter>

#include <cmath>

#include "PTColorConversion.h"

using platform::Color;

namespace {

// The well draws into a layer of its own, as the toolkit's views do, so that replacing and clearing show
// what lies beneath rather than the window's backing store.
template <typename Draw>
void _drawInLayer(QPainter& target, const QSizeF& size, Draw draw)
{
    const QTransform t = target.deviceTransform();
    const qreal scale = std::max<qreal>(1.0, std::sqrt(std::abs(t.determinant())));
    const QSize pixels(std::max(1, qCeil(size.width() * scale)), std::max(1, qCeil(size.height() * scale)));
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    target.save();
    target.setCompositionMode(QPainter::CompositionMode_SourceOver);
    target.drawImage(QPointF(0, 0), layer);
    target.restore();
}

// The inside of r framed with a 1-point line; the sides do not overlap, so a translucent colour stays even.
void _frameRect(QPainter& p, const QRectF& r, const Color& c)
{
    if (r.width() <= 0 || r.height() <= 0) return;
    const QColor q = c.toQColor();
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), q);
    if (r.height() > 1) p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), q);
    if (r.height() > 2) {
        p.fillRect(QRectF(r.left(), r.top() + 1, 1, r.height() - 2), q);
        if (r.width() > 1) p.fillRect(QRectF(r.right() - 1, r.top() + 1, 1, r.height() - 2), q);
    }
}

} // namespace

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

void PTSwatchWellView::drawRect(QPainter& painter, const QRectF&)
{
    _drawInLayer(painter, bounds().size(), [this](QPainter& p) { drawWell(p); });
}

void PTSwatchWellView::drawWell(QPainter& p) const
{
    const QRectF b = bounds();
    // Without a colour the swatch stays transparent (the screens give it one before showing it).
    if (m_color) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(b, m_color->toQColor());
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_drawsKeyIndicator) {
        p.setPen(Qt::NoPen);
        p.setBrush(Color::whiteColor().toQColor());
        p.drawEllipse(QRectF(-3, -8, b.width() + 6, 16));
        p.setBrush(Qt::NoBrush);
    }
    if (m_drawsSelectionIndicator)
        _frameRect(p, b.adjusted(2, 2, -2, -2), PTColorConversionLabelColorForBackgroundColor(m_color));
    _frameRect(p, b, Color::whiteColor());
}
