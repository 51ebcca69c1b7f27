#pragma once

#include <vector>

#include "Color.h"
#include "Control.h"

// A control showing a tray of primary colours along its bottom edge: equal cells, left to right, each
// framed in white. It draws only; what a touch does is up to the screen holding it.
class PTColorPickerControl : public platform::Control {
    Q_OBJECT
public:
    static constexpr double TrayHeight = 40;

    explicit PTColorPickerControl(QWidget* parent = nullptr);
    explicit PTColorPickerControl(const QRectF& frame, QWidget* parent = nullptr);
    ~PTColorPickerControl() override;

    const std::vector<platform::Color>& primaryColors() const { return m_primaryColors; }
    void setPrimaryColors(const std::vector<platform::Color>& colors);

    QRectF _rectForPrimaryColorTray() const;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    std::vector<platform::Color> m_primaryColors;
};
