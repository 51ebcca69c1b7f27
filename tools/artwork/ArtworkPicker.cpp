// The colour picker's images: the two faces of the Basic mode's hue selection toggle. Each shows the
// control a tap switches to: a row of hue segments, or the hue slider's gradient track with its knob.
// White outlines with a faint dark rim, as on the other bar buttons.
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace artwork {

namespace {

const QColor kRim(0, 0, 0, 90);

void drawHueSegments(QPainter& p, const QSizeF& size)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fills[] = {QColor(236, 48, 40), QColor(250, 214, 40), QColor(52, 190, 84), QColor(46, 110, 232)};
    const qreal gap = 1.0;
    const qreal top = size.height() * 0.25, height = size.height() * 0.5;
    const qreal width = (size.width() - 2.0 - gap * 3) / 4;
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(1.0 + i * (width + gap), top, width, height);
        p.setPen(QPen(kRim, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(cell, 1.5, 1.5);
        p.setPen(QPen(QColor(255, 255, 255), 1.0));
        p.setBrush(fills[i]);
        p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 1.2, 1.2);
    }
}

void drawHueSliderIcon(QPainter& p, const QSizeF& size)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height() * 0.3;
    const QRectF track(1.5, (size.height() - h) / 2, size.width() - 3, h);
    QLinearGradient g(track.topLeft(), track.topRight());
    const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::red};
    for (int i = 0; i < 7; ++i) g.setColorAt(i / 6.0, stops[i]);
    p.setPen(QPen(kRim, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(track, h / 2, h / 2);
    p.setPen(QPen(QColor(255, 255, 255), 0.8));
    p.setBrush(g);
    p.drawRoundedRect(track, h / 2, h / 2);
    // The knob, a little right of the middle.
    const QPointF knob(size.width() * 0.6, size.height() / 2);
    const qreal r = size.height() * 0.3;
    p.setPen(QPen(kRim, 1.6));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(knob, r, r);
    p.setPen(QPen(QColor(150, 150, 156), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(knob, r - 1.2, r - 1.2);
}

const Registrar pickerArtwork({
    {QStringLiteral("hueSelectionModeSegmented"), QSizeF(24, 20), drawHueSegments},
    {QStringLiteral("hueSelectionModeSlider"), QSizeF(24, 20), drawHueSliderIcon},
});

} // namespace

} // namespace artwork
