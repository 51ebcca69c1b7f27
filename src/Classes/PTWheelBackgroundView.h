#pragma once

#include "View.h"

// The plain view the wheel screen's layout puts behind the wheel. It keeps no state and draws nothing
// of its own; its background colour, if set, is all that shows.
class PTWheelBackgroundView : public platform::View {
    Q_OBJECT
public:
    explicit PTWheelBackgroundView(QWidget* parent = nullptr) : platform::View(parent) {}
    explicit PTWheelBackgroundView(const QRectF& frame, QWidget* parent = nullptr) : platform::View(frame, parent) {}
    ~PTWheelBackgroundView() override;

    void drawRect(QPainter& painter, const QRectF& rect) override;
};
