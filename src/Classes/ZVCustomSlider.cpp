/*
 * Both constructors forward their arguments unchanged to Slider, which supplies all the behaviour.
 */
#include "ZVCustomSlider.h"

ZVCustomSlider::ZVCustomSlider(QWidget* parent) : Slider(parent) {}

ZVCustomSlider::ZVCustomSlider(const QRectF& frame, QWidget* parent) : Slider(frame, parent) {}

ZVCustomSlider::~ZVCustomSlider() = default;
