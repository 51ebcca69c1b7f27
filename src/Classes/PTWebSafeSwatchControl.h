#pragma once

#include <optional>

#include "Color.h"
#include "Control.h"

// The 216 web-safe colours as a 12 x 18 grid of six 6 x 6 blocks, each block of one red value. A finger
// chooses a cell (value-changed); the cell of the held colour is marked with a ring.
class PTWebSafeSwatchControl : public platform::Control {
    Q_OBJECT
public:
    static constexpr int Rows = 12;
    static constexpr int Columns = 18;

    explicit PTWebSafeSwatchControl(QWidget* parent = nullptr);
    explicit PTWebSafeSwatchControl(const QRectF& frame, QWidget* parent = nullptr);
    ~PTWebSafeSwatchControl() override;

    std::optional<platform::Color> color() const { return m_color; }
    void setColor(const std::optional<platform::Color>& color);

    static platform::Color colorForRow(int row, int column);
    QRectF rectOfRow(int row, int column) const;
    void _setColorFromPoint(const QPointF& p);

    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesMoved(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    QString describeContent() const override;

private:
    std::optional<platform::Color> m_color;
    std::optional<platform::Color> m_origColor;
    bool m_tracking = false;
};
