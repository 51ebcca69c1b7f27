#pragma once

#include "Slider.h"

// The slider of the detail screens: the toolkit's slider, under a name of its own so that a layout can
// give it a look of its own without changing what it does.
class ZVCustomSlider : public platform::Slider {
    Q_OBJECT
public:
    explicit ZVCustomSlider(QWidget* parent = nullptr);
    explicit ZVCustomSlider(const QRectF& frame, QWidget* parent = nullptr);
    ~ZVCustomSlider() override;
};
