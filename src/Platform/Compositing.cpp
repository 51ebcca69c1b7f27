/*
 * Darkens an image by painting a source onto a transparent layer and subtracting, pixel by pixel,
 * what that source lacks from white. Both images share one size and premultiplied format, so their
 * rows can be walked in step.
 */
#include "Compositing.h"

#include <algorithm>

namespace platform {

QRgb plusDarker(QRgb d, QRgb s)
{
    const int sa = qAlpha(s);
    // A black source with sa = 128 and sc = 0 takes a channel of 200 down to 72, while one of 100
    // stops at 0.
    auto channel = [sa](int dc, int sc) { return std::max(0, dc - (sa - sc)); };
    return qRgba(channel(qRed(d), qRed(s)), channel(qGreen(d), qGreen(s)), channel(qBlue(d), qBlue(s)),
                 std::min(255, qAlpha(d) + sa));
}

void drawPlusDarker(QImage& target, const std::function<void(QPainter&)>& draw)
{
    if (target.isNull() || !draw) return;
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        target = target.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage layer(target.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(target.devicePixelRatio());
    layer.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the layer's rows are read.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    for (int y = 0; y < target.height(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(y));
        const auto* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < target.width(); ++x)
            if (qAlpha(src[x]) != 0) dst[x] = plusDarker(dst[x], src[x]);
    }
}

} // namespace platform
