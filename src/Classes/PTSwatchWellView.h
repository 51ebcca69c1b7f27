#pragma once

#include "View.h"

#include <optional>

// A plain, untouchable swatch of one colour, as in the rows of the swatch list and the wheel's colour
// list. It can carry a key mark (a white cap across the top edge: the wheel's key colour) and a
// selection mark (a frame inside the edge in a colour readable on the swatch).
class PTSwatchWellView : public platform::View {
    Q_OBJECT
public:
    explicit PTSwatchWellView(QWidget* parent = nullptr);
    explicit PTSwatchWellView(const QRectF& frame, QWidget* parent = nullptr);
    ~PTSwatchWellView() override;

    std::optional<platform::Color> color() const { return m_color; }
    // A different colour is stored and redrawn; the colour already shown is left alone.
    void setColor(const std::optional<platform::Color>& color);

    // The marks only store the flag: the caller asks for the redraw.
    bool drawsSelectionIndicator() const { return m_drawsSelectionIndicator; }
    void setDrawsSelectionIndicator(bool draws) { m_drawsSelectionIndicator = draws; }
    bool drawsKeyIndicator() const { return m_drawsKeyIndicator; }
    void setDrawsKeyIndicator(bool draws) { m_drawsKeyIndicator = draws; }

    void drawRect(QPainter& painter, const QRectF& rect) override;
    // The colour as hexadecimal text ("color=#336699", "color=none") and the marks drawn.
    QString describeContent() const override;

private:
    void drawWell(QPainter& painter) const;

    std::optional<platform::Color> m_color;
    bool m_drawsSelectionIndicator = false;
    bool m_drawsKeyIndicator = false;
};
