#pragma once

#include "Control.h"

// The round control on the wheel screen that opens the wheel options panel: a dark disc with a shaded
// upper rim and a faint light outline. Never opaque.
class PTWheelOptionsControl : public platform::Control {
    Q_OBJECT
public:
    explicit PTWheelOptionsControl(QWidget* parent = nullptr);
    explicit PTWheelOptionsControl(const QRectF& frame, QWidget* parent = nullptr);
    ~PTWheelOptionsControl() override;

    bool isOpaque() const { return false; }
    void drawRect(QPainter& painter, const QRectF& rect) override;
};
