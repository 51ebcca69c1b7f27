/*
 * Shows an image inside a view by working out a target rectangle and letting the painter scale
 * into it. The setters here only store state and ask for a repaint. Placement is then computed
 * afresh in drawRect from the current mode, image and bounds, so no cached geometry can go stale.
 */
#include "ImageView.h"

#include <QPainter>

#include <algorithm>

namespace platform {

QRectF contentRectForMode(ContentMode mode, const QSizeF& s, const QRectF& b)
{
    // Guards the divisions below, as a size with a zero side counts as empty.
    if (s.isEmpty()) return QRectF();
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw: return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // For a 200x100 image in 100x100 bounds at the origin, sx is 0.5 and sy is 1. Fit takes
        // 0.5 and gives 100x50 at y 25; fill takes 1 and gives 200x100 at x -50, which spills over
        // the sides.
        const qreal sx = b.width() / s.width(), sy = b.height() / s.height();
        const qreal k = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        const QSizeF scaled = s * k;
        return QRectF(b.center().x() - scaled.width() / 2, b.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
    }
    default: break;
    }
    // Unscaled modes start centred on both axes, and the switch then overrides just the axes a
    // mode pins. Center falls through to the default.
    qreal x = b.center().x() - s.width() / 2, y = b.center().y() - s.height() / 2;
    switch (mode) {
    case ContentMode::Top: y = b.top(); break;
    case ContentMode::Bottom: y = b.bottom() - s.height(); break;
    case ContentMode::Left: x = b.left(); break;
    case ContentMode::Right: x = b.right() - s.width(); break;
    case ContentMode::TopLeft: x = b.left(); y = b.top(); break;
    case ContentMode::TopRight: x = b.right() - s.width(); y = b.top(); break;
    case ContentMode::BottomLeft: x = b.left(); y = b.bottom() - s.height(); break;
    case ContentMode::BottomRight: x = b.right() - s.width(); y = b.bottom() - s.height(); break;
    default: break;
    }
    return QRectF(QPointF(x, y), s);
}

ImageView::ImageView(QWidget* parent) : View(parent)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const QImage& image, QWidget* parent) : ImageView(parent)
{
    m_image = image;
    sizeToFit();
}

ImageView::ImageView(const QRectF& frame, QWidget* parent) : ImageView(parent)
{
    setFrame(frame);
}

ImageView::~ImageView() = default;

void ImageView::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void ImageView::setHighlightedImage(const QImage& image)
{
    m_highlightedImage = image;
    update();
}

void ImageView::setHighlighted(bool on)
{
    m_highlighted = on;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::sizeToFit()
{
    QRectF f = frame();
    // The size is in device-independent units: 200x100 pixels at ratio 2 give a 100x50 frame. The
    // origin stays put.
    f.setSize(m_image.isNull() ? QSizeF(0, 0) : m_image.deviceIndependentSize());
    setFrame(f);
}

void ImageView::drawRect(QPainter& painter, const QRectF&)
{
    // A highlighted view without a highlighted image keeps showing the normal one.
    const QImage& img = m_highlighted && !m_highlightedImage.isNull() ? m_highlightedImage : m_image;
    if (img.isNull()) return;
    const QRectF r = contentRectForMode(m_mode, img.deviceIndependentSize(), bounds());
    // Keeps the smoothing hint from leaking into whatever the caller paints next.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(r, img);
    painter.restore();
}

} // namespace platform
