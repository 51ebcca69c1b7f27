#pragma once

#include <QImage>

#include "Slider.h"

// A slider over the hue circle: its whole track shows the hue gradient from red round to red, whatever
// the value. The track image is shared by every hue slider and drawn again when the bounds change.
class PTHueSlider : public platform::Slider {
    Q_OBJECT
public:
    explicit PTHueSlider(QWidget* parent = nullptr);
    explicit PTHueSlider(const QRectF& frame, QWidget* parent = nullptr);
    ~PTHueSlider() override;

    QRectF trackRectForBounds(const QRectF& bounds) const override;
    QRectF thumbRectForBounds(const QRectF& bounds, const QRectF& trackRect, float value) const override;
    QImage minimumTrackImageForState(States state) const override;
    QImage maximumTrackImageForState(States state) const override;

    QImage trackImage() const;
    static void invalidateTrackImage();
    // The track picture for a track rectangle at a pixel density (the cache's drawing).
    static QImage drawTrackImage(const QRectF& track, qreal scale);
};
