/*
 * Paints a round translucent-rimmed disc, from a stored image where that gives the same pixels and
 * directly where it does not. drawRect() looks at the painter's transform and either copies the
 * image lookFor() keeps for this size and scale or calls paintControl() itself. Both ways run the
 * same paintControl(), so a change to the look belongs there.
 */
#include "PTWheelOptionsControl.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

PTWheelOptionsControl::PTWheelOptionsControl(QWidget* parent) : platform::Control(parent)
{
    setBackgroundColor(platform::Color::clearColor());
}

PTWheelOptionsControl::PTWheelOptionsControl(const QRectF& frame, QWidget* parent) : platform::Control(frame, parent)
{
    setBackgroundColor(platform::Color::clearColor());
}

PTWheelOptionsControl::~PTWheelOptionsControl() = default;

namespace {

void paintControl(QPainter& painter, const QRectF& b)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // The clip lies 1 point inside the bounds and the 3 point pens are centred on their ellipses.
    // The light ring therefore shows only its inner half point, and the dark ring, moved 2 points
    // down, shows at the top from about 1.5 to 3.5 points below the edge.
    clip.addEllipse(b.adjusted(1, 1, -1, -1));
    painter.setClipPath(clip);
    painter.fillRect(b, platform::Color::white(0.15f).toQColor());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(platform::Color::white(0.0f).toQColor(), 3));
    painter.drawEllipse(b.translated(0, 2));
    painter.setPen(QPen(platform::Color::white(1.0f, 0.4f).toQColor(), 3));
    painter.drawEllipse(b);
    painter.restore();
}

// Every options control looks the same at a size and density, so each look is drawn once.
struct Look {
    QSizeF size;
    qreal scale;
    QImage image;
};

// The result refers into the static vector, so it holds only until the next call that adds a look.
// A fifth look pushes out the oldest.
const QImage& lookFor(const QSizeF& size, qreal scale)
{
    static std::vector<Look> looks;
    for (const Look& look : looks)
        if (look.size == size && look.scale == scale) return look.image;
    if (looks.size() >= 4) looks.erase(looks.begin());
    // Rounding up keeps a fractional edge inside the image, and the minimum of 1 keeps an empty
    // size from giving a null image.
    QImage image(std::max(1, qCeil(size.width() * scale)), std::max(1, qCeil(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintControl(p, QRectF(QPointF(0, 0), size));
    p.end();
    looks.push_back({size, scale, image});
    return looks.back().image;
}

} // namespace

void PTWheelOptionsControl::drawRect(QPainter& painter, const QRectF& rect)
{
    Q_UNUSED(rect);
    const QRectF b = bounds();
    // The drawn look is laid pixel for pixel where the pixels line up; anywhere else it is drawn afresh.
    const QTransform t = painter.deviceTransform();
    const qreal scale = t.m11();
    // Rotation, shear, unequal scales and fractional offsets would resample the image and blur it.
    // The limits on scale and size bound the memory a stored look takes, at 4 bytes a pixel.
    const bool aligned = t.type() <= QTransform::TxScale && scale > 0 && t.m22() == scale && scale <= 8
        && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) && b.width() * scale <= 4096
        && b.height() * scale <= 4096;
    if (!aligned) {
        paintControl(painter, b);
        return;
    }
    painter.drawImage(b.topLeft(), lookFor(b.size(), scale));
}
