#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {

namespace {

// The search well's magnifying glass: a round lens at the upper left with a short, thick handle towards
// the lower right. The search well draws it at (6, 8) over colours of any kind, so each tone gets a thin
// rim of the opposite tone to keep its edge when the colour beneath comes close to it.
void drawMagnifyingGlass(QPainter& p, const QSizeF& size, const QColor& ink, const QColor& rim)
{
    const qreal unit = std::min(size.width(), size.height()) / 18.0;
    const QPointF lensCentre(7.0 * unit, 7.0 * unit);
    const qreal lensRadius = 5.0 * unit;
    const qreal ring = 2.0 * unit;
    const qreal angle = std::numbers::pi / 4;
    const QPointF handleStart = lensCentre + QPointF(std::cos(angle), std::sin(angle)) * (lensRadius + ring / 2);
    const QPointF handleEnd(15.75 * unit, 15.75 * unit);

    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);

    auto strokeShape = [&](qreal widen, const QColor& colour) {
        p.setPen(QPen(colour, ring + widen, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(lensCentre, lensRadius, lensRadius);
        p.setPen(QPen(colour, 3.0 * unit + widen, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(handleStart, handleEnd);
    };
    strokeShape(1.0 * unit, rim);

    // The lens catches a little light: a faint tint of the ink inside the ring.
    QColor glass = ink;
    glass.setAlphaF(0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(lensCentre, lensRadius - ring / 2, lensRadius - ring / 2);
    p.setBrush(Qt::NoBrush);

    strokeShape(0.0, ink);
}

void drawWhiteMagnifyingGlass(QPainter& p, const QSizeF& size)
{
    drawMagnifyingGlass(p, size, QColor(255, 255, 255), QColor(0, 0, 0, 64));
}

void drawBlackMagnifyingGlass(QPainter& p, const QSizeF& size)
{
    drawMagnifyingGlass(p, size, QColor(0, 0, 0), QColor(255, 255, 255, 64));
}

const Registrar wellsArtwork({
    {QStringLiteral("searchWellWhiteMagnifyingGlass"), QSizeF(18, 18), drawWhiteMagnifyingGlass},
    {QStringLiteral("searchWellBlackMagnifyingGlass"), QSizeF(18, 18), drawBlackMagnifyingGlass},
});

// A function-local static, so that registrars in other files may run in any order.
std::vector<Artwork>& storage()
{
    static std::vector<Artwork> all;
    return all;
}

} // namespace

Registrar::Registrar(std::initializer_list<Artwork> images)
{
    auto& all = storage();
    all.insert(all.end(), images.begin(), images.end());
    std::stable_sort(all.begin(), all.end(), [](const Artwork& a, const Artwork& b) { return a.name < b.name; });
}

const std::vector<Artwork>& catalogue()
{
    return storage();
}

QImage render(const Artwork& art, int scale)
{
    const QSize pixels(qRound(art.size.width() * scale), qRound(art.size.height() * scale));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.scale(scale, scale);
        art.draw(p, art.size);
    }
    image.setDevicePixelRatio(scale);
    return image;
}

QString fileName(const Artwork& art, int scale)
{
    return scale == 1 ? art.name + QStringLiteral(".png") : art.name + QStringLiteral("@%1x.png").arg(scale);
}

} // namespace artwork
