#pragma once
// Small drawing helpers shared by views that paint in the toolkit's blend modes.

#include <QImage>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "Color.h"

namespace platform {

// Runs draw on a transparent layer the size of the view, at the target's pixel density, then lays the
// layer over the target. Copy and clear modes then act on the view's own pixels, not on whatever the
// window's backing store holds beneath.
template <typename Draw>
void drawInLayer(QPainter& target, const QSizeF& size, Draw draw)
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
inline void frameRect(QPainter& p, const QRectF& r, const Color& c)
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

} // namespace platform
