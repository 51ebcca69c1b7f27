#pragma once

#include "Control.h"

// A swatch of one pure hue (full saturation and brightness) framed in white.
class PTBasicHueControl : public platform::Control {
    Q_OBJECT
public:
    explicit PTBasicHueControl(QWidget* parent = nullptr);
    explicit PTBasicHueControl(const QRectF& frame, QWidget* parent = nullptr);
    ~PTBasicHueControl() override;

    float hue() const { return m_hue; }
    void setHue(float hue);

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    float m_hue = 0.0f;
};
