/*
 * Draws the hue gradient as a capsule and hands the same picture to both sides of the thumb, so
 * the track looks alike at every value. The picture sits in one cache for the whole program, keyed
 * by the bounds and display scale of the slider that asked last. Sliders of different sizes
 * therefore replace each other's picture in turn.
 */
#include "PTHueSlider.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Compositing.h"
#include "Image.h"

namespace {

QImage _trackImage;
QRectF _prevBounds;
qreal _prevScale = 0;

} // namespace

PTHueSlider::PTHueSlider(QWidget* parent) : Slider(parent)
{
    setMinimumValue(0);
    setMaximumValue(1);
    setAccessibleName(QStringLiteral("Hue"));
}

PTHueSlider::PTHueSlider(const QRectF& frame, QWidget* parent) : PTHueSlider(parent)
{
    setFrame(frame);
}

PTHueSlider::~PTHueSlider()
{
    // Drops the shared picture even if other sliders are still alive; the null test in
    // trackImage() makes the next one that asks draw it again.
    invalidateTrackImage();
}

QRectF PTHueSlider::trackRectForBounds(const QRectF& bounds) const
{
    return bounds.adjusted(2, 2, -2, -2);
}

QRectF PTHueSlider::thumbRectForBounds(const QRectF& bounds, const QRectF& trackRect, float value) const
{
    return Slider::thumbRectForBounds(bounds, trackRect, value).translated(0, 1);
}

QImage PTHueSlider::minimumTrackImageForState(States) const
{
    return trackImage();
}

QImage PTHueSlider::maximumTrackImageForState(States) const
{
    return trackImage();
}

void PTHueSlider::invalidateTrackImage()
{
    _trackImage = QImage();
}

QImage PTHueSlider::trackImage() const
{
    const qreal scale = platform::Image::displayScale();
    if (bounds() != _prevBounds || scale != _prevScale) {
        _prevBounds = bounds();
        _prevScale = scale;
        _trackImage = QImage();
    }
    // An empty track gives a null picture, which is not remembered as a result: the next call
    // tries again.
    if (_trackImage.isNull()) _trackImage = drawTrackImage(trackRectForBounds(bounds()), scale);
    return _trackImage;
}

QImage PTHueSlider::drawTrackImage(const QRectF& track, qreal scale)
{
    if (track.width() <= 0 || track.height() <= 0) return {};
    QImage image = platform::Image::imageContext(track.size(), false, scale);
    // Bounds of 200 by 24 give a track at (2, 2) of 196 by 20, and s is then (2, 2, 193, 17). It
    // ends at 195 and 19, one point short of the picture's right and bottom edges.
    const QRectF s(track.x(), track.y(), track.width() - 3, track.height() - 3);
    // A capsule: a circle at each end of s and the band between their centres.
    QPainterPath capsule;
    // The circles overlap the band. With the default odd-even rule the overlaps would count as
    // outside and leave holes.
    capsule.setFillRule(Qt::WindingFill);
    capsule.addEllipse(QRectF(s.left(), s.top(), s.height(), s.height()));
    capsule.addEllipse(QRectF(s.right() - s.height(), s.top(), s.height(), s.height()));
    capsule.addRect(QRectF(s.left() + s.height() / 2, s.top(), s.width() - s.height(), s.height()));

    // Padding keeps the outer 11 points at each end pure red. On a 196 point track the six steps
    // between colours are (185 - 11) / 6 = 29 points each.
    QLinearGradient gradient(QPointF(11, 0), QPointF(track.width() - 11, 0));
    gradient.setSpread(QGradient::PadSpread);
    const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::red};
    for (int i = 0; i < 7; ++i) gradient.setColorAt(i / 6.0, stops[i]);
    {
        // This painter has to end before drawPlusDarker works on the same image, hence the block
        // around it.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(capsule);
        p.fillRect(QRectF(QPointF(0, 0), track.size()), gradient);
        // A faint light line along the bottom, plus-lighter.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        // With s 17 high and starting at 2, the line covers 18 to 19, the last point inside the
        // capsule.
        p.fillRect(QRectF(0, s.height() + 1, s.width(), 1), QColor(255, 255, 255, 51));
    }
    // And a shadow line along the top, plus-darker, still inside the capsule.
    platform::drawPlusDarker(image, [&](QPainter& p) {
        // This is another painter, so the clip has to be set again.
        p.setClipPath(capsule);
        p.fillRect(QRectF(0, s.y(), s.width(), 1), QColor(0, 0, 0, 102));
    });
    return image;
}
