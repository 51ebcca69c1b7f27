#pragma once

#include <QImage>

#include <climits>
#include <optional>

#include "Color.h"
#include "Control.h"

// The Basic mode's grid: N x N cells of one hue, saturation rising to the right and brightness falling
// downwards (the last row is one black bar). One finger chooses a cell; two fingers that spread make the
// cells larger (N halves, down to 5), two that pinch make them smaller (N doubles, up to 80). A new colour
// is reported with a value-changed event. On a desktop the trackpad's pinch and Ctrl + wheel reach it as
// two-finger pinches.
class PTBasicSpectrumControl : public platform::Control {
    Q_OBJECT
public:
    static constexpr int NoCell = INT_MAX;
    static constexpr int MinimumSegments = 5;
    static constexpr int MaximumSegments = 80;
    static constexpr int PinchThreshold = 6; // city-block points the fingers must move

    explicit PTBasicSpectrumControl(QWidget* parent = nullptr);
    explicit PTBasicSpectrumControl(const QRectF& frame, QWidget* parent = nullptr);
    ~PTBasicSpectrumControl() override;

    float hue() const { return m_hue; }
    void setHue(float hue);
    int numberOfSaturationSegments() const { return m_saturationSegments; }
    void setNumberOfSaturationSegments(int n);
    int numberOfBrightnessSegments() const { return m_brightnessSegments; }
    void setNumberOfBrightnessSegments(int n);
    std::optional<platform::Color> color() const { return m_color; }
    void setColor(const std::optional<platform::Color>& color);

    QRectF _rectForCellAtRow(int row, int column) const;
    int _rowAtPoint(const QPointF& p) const;
    int _columnAtPoint(const QPointF& p) const;
    float _brightnessForCellAtRow(int row) const;
    float _saturationForCellAtColumn(int column) const;
    platform::Color colorForCell(int row, int column) const;
    void _setColorFromPoint(const QPointF& p);

    // The two-finger distances of the last pinch (when they landed, when they lifted).
    int originalTouchDistance() const { return m_origTouchDistance; }
    int lastTouchDistance() const { return m_lastTouchDistance; }

    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesMoved(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;

    // Draws from the cached picture of the cells, made again only when the hue, the cell count, the size
    // or the pixel density changes; the marker goes on top.
    void drawRect(QPainter& painter, const QRectF& rect) override;
    // Every cell painted afresh, as a grid without its cache would (the benchmark's yardstick).
    void drawUncached(QPainter& painter);
    QString describeContent() const override;

private:
    void setUp();
    void setSegments(int n);
    void pinchedBy(int spread);
    void drawCells(QPainter& painter) const;
    void drawMarker(QPainter& painter) const;
    // The cell whose colour is the held colour, or (NoCell, NoCell).
    std::pair<int, int> markedCell() const;
    QRectF markerRect() const;
    void redrawMarkerChange(const QRectF& before);

    float m_hue = 0.0f;
    int m_saturationSegments = 10;
    int m_brightnessSegments = 10;
    std::optional<platform::Color> m_color;
    std::optional<platform::Color> m_origColor; // the colour when a one-finger touch began
    int m_origTouchDistance = 0;
    int m_lastTouchDistance = 0;

    QImage m_cells;
    float m_cellsHue = -1;
    int m_cellsSegments = 0;
    mutable std::optional<std::pair<int, int>> m_marked;
};
