#pragma once

#include "View.h"

#include <optional>
#include <vector>

// A saved wheel's colours as stripes side by side, overlapping by half a point so that no seam shows;
// a missing colour leaves its stripe unpainted.
class PTWheelOpenTableViewColorsSubview : public platform::View {
    Q_OBJECT
public:
    using ColorList = std::vector<std::optional<platform::Color>>;

    explicit PTWheelOpenTableViewColorsSubview(const QRectF& frame = QRectF(), QWidget* parent = nullptr);
    ~PTWheelOpenTableViewColorsSubview() override;

    const ColorList& colors() const { return m_colors; }
    void setColors(const ColorList& colors);
    void setColors(const std::vector<platform::Color>& colors);

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    ColorList m_colors;
};
