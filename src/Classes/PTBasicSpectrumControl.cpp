/*
 * Turns touches into colours of a saturation and brightness grid at one hue, and paints that grid
 * with a marker. A touch point becomes a row and column, then that cell's colour, which setColor
 * stores before value-changed is sent. The marker goes the other way, from the held colour to the
 * cell that equals it. That answer is kept in m_marked, so a change of hue, segments or colour
 * must reset it.
 */
#include "PTBasicSpectrumControl.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

#include "PTColorConversion.h"

using platform::Color;
using platform::Touch;
using platform::TouchSet;

namespace {

constexpr double kMarkerSide = 12;

// Horizontal plus vertical distance, cut to a whole number: from (0, 0) to (3.5, 4) is 7.
int cityBlock(const QPointF& a, const QPointF& b)
{
    return static_cast<int>(std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()));
}

} // namespace

PTBasicSpectrumControl::PTBasicSpectrumControl(QWidget* parent) : Control(parent)
{
    setUp();
}

PTBasicSpectrumControl::PTBasicSpectrumControl(const QRectF& frame, QWidget* parent) : Control(parent)
{
    setUp();
    setFrame(frame);
}

PTBasicSpectrumControl::~PTBasicSpectrumControl() = default;

void PTBasicSpectrumControl::setUp()
{
    setMultipleTouchEnabled(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Red is full saturation and brightness at the initial hue 0, the top right cell.
    m_color = Color(1, 0, 0);
    setAccessibleName(QStringLiteral("Saturation and brightness"));
}

void PTBasicSpectrumControl::setHue(float hue)
{
    // The held colour is kept, so after a change of hue the marker shows only if a cell of the new
    // grid has exactly that colour.
    if (hue == m_hue) return;
    m_hue = hue;
    m_marked.reset();
    setNeedsDisplay();
}

void PTBasicSpectrumControl::setNumberOfSaturationSegments(int n)
{
    // Counts below 1 are ignored, so the cell sizes never divide by zero.
    if (n == m_saturationSegments || n < 1) return;
    m_saturationSegments = n;
    m_marked.reset();
    setNeedsDisplay();
}

void PTBasicSpectrumControl::setNumberOfBrightnessSegments(int n)
{
    if (n == m_brightnessSegments || n < 1) return;
    m_brightnessSegments = n;
    m_marked.reset();
    setNeedsDisplay();
}

void PTBasicSpectrumControl::setSegments(int n)
{
    setNumberOfSaturationSegments(n);
    setNumberOfBrightnessSegments(n);
}

void PTBasicSpectrumControl::setColor(const std::optional<Color>& color)
{
    // Once a colour is held it can be replaced but not cleared.
    if (m_color && !color) return;
    if (m_color && color && *m_color == *color) return;
    // Must be taken before m_color changes, since markerRect works from the held colour.
    const QRectF before = markerRect();
    m_color = color;
    m_marked.reset();
    redrawMarkerChange(before);
}

float PTBasicSpectrumControl::_saturationForCellAtColumn(int column) const
{
    const int n = m_saturationSegments;
    if (n <= 1) return 1.0f;
    // Dividing by n - 1 makes the last column reach 1: of 10 columns, column 3 gives 3 / 9, about
    // 0.33.
    return static_cast<float>(static_cast<double>(column) / static_cast<double>(n - 1));
}

float PTBasicSpectrumControl::_brightnessForCellAtRow(int row) const
{
    const int n = m_brightnessSegments;
    if (n <= 1) return 1.0f;
    // Row 0 has full brightness and the last row none: of 10 rows, row 3 gives 1 - 3 / 9, about
    // 0.67.
    return static_cast<float>(1.0 - static_cast<double>(row) / static_cast<double>(n - 1));
}

Color PTBasicSpectrumControl::colorForCell(int row, int column) const
{
    return Color::hsb(m_hue, _saturationForCellAtColumn(column), _brightnessForCellAtRow(row), 1.0f);
}

QRectF PTBasicSpectrumControl::_rectForCellAtRow(int row, int column) const
{
    const QRectF b = bounds();
    const double w = b.width(), h = b.height();
    const int columns = m_saturationSegments, rows = m_brightnessSegments;
    const double cellHeight = h / rows;
    const double y = row * h / rows;
    // The last row is one black bar: its first cell spans the grid, the others lie beyond its edge.
    if (row >= rows - 1) return QRectF(column * w, y, w, cellHeight);
    return QRectF(column * w / columns, y, w / columns, cellHeight);
}

// Takes the first column whose right edge reaches the point. In a grid 300 wide with 10 columns, x
// = 65 passes the edges at 30 and 60 and gives column 2. A point on a shared edge belongs to the
// left cell, one left of the grid to column 0, and one beyond the right edge to NoCell.
int PTBasicSpectrumControl::_columnAtPoint(const QPointF& p) const
{
    for (int c = 0; c < m_saturationSegments; ++c) {
        const QRectF cell = _rectForCellAtRow(0, c);
        if (cell.x() + cell.width() >= p.x()) return c;
    }
    return NoCell;
}

// Works like _columnAtPoint: above the grid gives row 0, below it NoCell.
int PTBasicSpectrumControl::_rowAtPoint(const QPointF& p) const
{
    for (int r = 0; r < m_brightnessSegments; ++r) {
        const QRectF cell = _rectForCellAtRow(r, 0);
        if (cell.y() + cell.height() >= p.y()) return r;
    }
    return NoCell;
}

void PTBasicSpectrumControl::_setColorFromPoint(const QPointF& p)
{
    const int row = _rowAtPoint(p), column = _columnAtPoint(p);
    // Past the right or bottom edge the colour stays as it was; the touch handlers send
    // value-changed all the same.
    if (row == NoCell || column == NoCell) return;
    setColor(colorForCell(row, column));
}

// --- Touches -------------------------------------------------------------------------------------------

void PTBasicSpectrumControl::touchesBegan(const TouchSet& touches)
{
    m_lastTouchDistance = 0;
    if (touches.size() == 1) {
        // Saved before a cell is chosen, so that touchesCancelled can restore it.
        m_origColor = m_color;
        _setColorFromPoint(touches[0].locationInView(this));
        sendActionsForControlEvents(EventValueChanged);
    } else if (touches.size() == 2) {
        m_origTouchDistance = cityBlock(touches[0].locationInView(this), touches[1].locationInView(this));
    }
}

void PTBasicSpectrumControl::touchesMoved(const TouchSet& touches)
{
    if (touches.size() != 1) return;
    _setColorFromPoint(touches[0].locationInView(this));
    sendActionsForControlEvents(EventValueChanged);
}

void PTBasicSpectrumControl::touchesEnded(const TouchSet& touches)
{
    if (touches.size() == 1) {
        _setColorFromPoint(touches[0].locationInView(this));
        sendActionsForControlEvents(EventValueChanged);
    } else if (touches.size() == 2) {
        // The pinch takes effect only here, from the distance at landing and the distance at
        // lifting.
        m_lastTouchDistance = cityBlock(touches[0].locationInView(this), touches[1].locationInView(this));
        pinchedBy(m_lastTouchDistance - m_origTouchDistance);
    }
    m_origColor.reset();
}

void PTBasicSpectrumControl::touchesCancelled(const TouchSet&)
{
    // The system took the touch away: the colour goes back to what it was before the finger landed.
    if (m_origColor && m_color != m_origColor) {
        setColor(m_origColor);
        sendActionsForControlEvents(EventValueChanged);
    }
    m_origColor.reset();
}

// A spread of up to PinchThreshold either way does nothing. Fingers landing 20 apart and lifting
// 27 apart give 7, so 20 segments become 10. The limits are tested before the step: from the
// initial 10, doubling stops at 80 and halving at 5. Both counts are set from the saturation
// count.
void PTBasicSpectrumControl::pinchedBy(int spread)
{
    const int n = m_saturationSegments;
    if (spread > PinchThreshold) {
        if (m_saturationSegments > MinimumSegments && m_brightnessSegments > MinimumSegments) setSegments(n / 2);
    } else if (spread < -PinchThreshold) {
        if (m_saturationSegments < MaximumSegments && m_brightnessSegments < MaximumSegments) setSegments(n * 2);
    }
}

// --- Drawing ---------------------------------------------------------------------------------------------

std::pair<int, int> PTBasicSpectrumControl::markedCell() const
{
    if (m_marked) return *m_marked;
    std::pair<int, int> found{NoCell, NoCell};
    if (m_color) {
        // Columns are the outer loop, so black, shared by the cells of the last row, is found in
        // column 0, whose rectangle is the full-width bar; the marker then sits at the bar's
        // middle.
        for (int c = 0; c < m_saturationSegments && found.first == NoCell; ++c)
            for (int r = 0; r < m_brightnessSegments; ++r)
                if (colorForCell(r, c) == *m_color) {
                    found = {r, c};
                    break;
                }
    }
    // A failed search is stored too, so a colour outside the grid is not searched for again at
    // each repaint.
    m_marked = found;
    return found;
}

QRectF PTBasicSpectrumControl::markerRect() const
{
    const auto [row, column] = markedCell();
    // An empty rectangle means no marker, and both callers test for it.
    if (row == NoCell) return QRectF();
    const QPointF centre = _rectForCellAtRow(row, column).center();
    return QRectF(centre.x() - kMarkerSide / 2, centre.y() - kMarkerSide / 2, kMarkerSide, kMarkerSide);
}

void PTBasicSpectrumControl::redrawMarkerChange(const QRectF& before)
{
    // Only the old and the new marker change; the cells beneath come from the cache.
    const QRectF after = markerRect();
    if (!before.isEmpty()) setNeedsDisplay(before.adjusted(-2, -2, 2, 2));
    if (!after.isEmpty()) setNeedsDisplay(after.adjusted(-2, -2, 2, 2));
}

// Each cell grows by half a point per side so that fractional cell sizes leave no gaps. Callers
// must clip to the bounds, because this growth and the last row's extra cells reach beyond them.
void PTBasicSpectrumControl::drawCells(QPainter& p) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int c = 0; c < m_saturationSegments; ++c)
        for (int r = 0; r < m_brightnessSegments; ++r)
            p.fillRect(_rectForCellAtRow(r, c).adjusted(-0.5, -0.5, 0.5, 0.5), colorForCell(r, c).toQColor());
    p.restore();
}

void PTBasicSpectrumControl::drawMarker(QPainter& p) const
{
    const QRectF marker = markerRect();
    if (marker.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Color::white(1, 0.5f).toQColor());
    p.setPen(QPen(Color::white(0, 0.5f).toQColor(), 1));
    // The inset keeps the one-point outline inside the marker rectangle, the area
    // redrawMarkerChange repaints.
    p.drawEllipse(marker.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

void PTBasicSpectrumControl::drawRect(QPainter& painter, const QRectF&)
{
    // The root of the determinant is the length scale: doubling both axes gives a determinant of 4
    // and a scale of 2.
    const qreal scale = std::max<qreal>(1.0, std::sqrt(std::abs(painter.deviceTransform().determinant())));
    const QSize pixels(std::max(1, qCeil(bounds().width() * scale)), std::max(1, qCeil(bounds().height() * scale)));
    if (m_cells.isNull() || m_cells.size() != pixels || m_cells.devicePixelRatio() != scale || m_cellsHue != m_hue
        || m_cellsSegments != m_saturationSegments * 1000 + m_brightnessSegments) {
        m_cells = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_cells.setDevicePixelRatio(scale);
        m_cells.fill(Qt::transparent);
        QPainter p(&m_cells);
        p.setClipRect(bounds());
        drawCells(p);
        m_cellsHue = m_hue;
        // Packs both counts into one number, 10 x 20 becoming 10020; the test above must build it
        // the same way.
        m_cellsSegments = m_saturationSegments * 1000 + m_brightnessSegments;
    }
    // The marker stays out of the cached image, so moving it does not rebuild the cells.
    painter.drawImage(QPointF(0, 0), m_cells);
    drawMarker(painter);
}

void PTBasicSpectrumControl::drawUncached(QPainter& painter)
{
    painter.save();
    painter.setClipRect(bounds());
    drawCells(painter);
    painter.restore();
    drawMarker(painter);
}

QString PTBasicSpectrumControl::describeContent() const
{
    // The initial state reads "hue=0 cells=10x10 color=#FF0000".
    const QString colour = m_color ? QStringLiteral("#") + PTColorConversionHexStringFromColor(m_color) : QStringLiteral("none");
    return QStringLiteral("hue=%1 cells=%2x%3 color=%4")
        .arg(double(m_hue), 0, 'g', 4)
        .arg(m_saturationSegments)
        .arg(m_brightnessSegments)
        .arg(colour);
}
