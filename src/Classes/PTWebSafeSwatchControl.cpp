/*
 * Lays out a fixed grid of colours and lets one finger pick from it by touching or dragging. The
 * touch handlers turn a position into a cell's colour, store it with setColor and then report the
 * value change. Painting and hit testing share rectOfRow and colorForRow, so they agree on where
 * each colour lies.
 */
#include "PTWebSafeSwatchControl.h"

#include <QPainter>

#include <cmath>

#include "PTColorConversion.h"

using platform::Color;

PTWebSafeSwatchControl::PTWebSafeSwatchControl(QWidget* parent) : Control(parent)
{
    setAccessibleName(QStringLiteral("Web safe colors"));
}

PTWebSafeSwatchControl::PTWebSafeSwatchControl(const QRectF& frame, QWidget* parent) : PTWebSafeSwatchControl(parent)
{
    setFrame(frame);
}

PTWebSafeSwatchControl::~PTWebSafeSwatchControl() = default;

// Sends no action itself; the touch handlers do that, so code that sets the colour is not told of
// its own change.
void PTWebSafeSwatchControl::setColor(const std::optional<Color>& color)
{
    if (color == m_color) return;
    m_color = color;
    setNeedsDisplay();
}

Color PTWebSafeSwatchControl::colorForRow(int row, int column)
{
    // Green falls, rises and falls over the three blocks while blue rises and then falls over the
    // two halves, so neighbours across a block border differ only in red. Row 7, column 8 gives
    // red 0.4, green 0.4 and blue 0.8, which is #6666CC.
    const bool upper = row < 6;
    double red = 0, green = 0;
    if (column < 6) {
        red = upper ? 0.8 : 1.0;
        green = 1.0 + (-0.2 * column);
    } else if (column < 12) {
        red = upper ? 0.6 : 0.4;
        green = (column - 6) * 0.2;
    } else {
        red = upper ? 0.0 : 0.2;
        green = 1.0 + (-0.2 * (column - 12));
    }
    const double blue = upper ? row * 0.2 : 1.0 + (-0.2 * (row - 6));
    return Color(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), 1.0f);
}

QRectF PTWebSafeSwatchControl::rectOfRow(int row, int column) const
{
    const double w = bounds().width() / Columns, h = bounds().height() / Rows;
    const double x = column * w, y = row * h;
    // Whole-number edges that contain the cell.
    const double left = std::floor(x), top = std::floor(y);
    // With fractional cell sizes neighbours overlap rather than leave gaps: at a width of 320,
    // column 0 spans 0 to 18 and column 1 spans 17 to 36.
    return QRectF(left, top, std::ceil(x + w) - left, std::ceil(y + h) - top);
}

void PTWebSafeSwatchControl::_setColorFromPoint(const QPointF& p)
{
    std::optional<Color> found;
    // No early exit: where cells overlap the last match wins, which is the cell drawRect paints on
    // top. A point outside the grid leaves the colour alone.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (rectOfRow(r, c).contains(p)) found = colorForRow(r, c);
    if (found) setColor(found);
}

void PTWebSafeSwatchControl::touchesBegan(const platform::TouchSet& touches)
{
    if (touches.size() != 1) return;
    m_tracking = true;
    // Saved before the first pick, because touchesCancelled needs the earlier colour.
    m_origColor = m_color;
    _setColorFromPoint(touches[0].locationInView(this));
    sendActionsForControlEvents(EventValueChanged);
}

void PTWebSafeSwatchControl::touchesMoved(const platform::TouchSet& touches)
{
    if (touches.size() != 1 || !m_tracking) return;
    _setColorFromPoint(touches[0].locationInView(this));
    sendActionsForControlEvents(EventValueChanged);
}

void PTWebSafeSwatchControl::touchesEnded(const platform::TouchSet& touches)
{
    if (touches.size() == 1 && m_tracking) {
        _setColorFromPoint(touches[0].locationInView(this));
        sendActionsForControlEvents(EventValueChanged);
    }
    m_tracking = false;
    m_origColor.reset();
}

void PTWebSafeSwatchControl::touchesCancelled(const platform::TouchSet&)
{
    // A touch the system took away goes back to the colour from before it.
    if (m_tracking && m_origColor && m_origColor != m_color) {
        setColor(m_origColor);
        sendActionsForControlEvents(EventValueChanged);
    }
    m_tracking = false;
    m_origColor.reset();
}

void PTWebSafeSwatchControl::drawRect(QPainter& painter, const QRectF&)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) painter.fillRect(rectOfRow(r, c), colorForRow(r, c).toQColor());
    painter.restore();
    if (!m_color) return;
    // A second pass, so that no later cell paints over the ring.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            if (!PTColorConversionEqualColors(colorForRow(r, c), m_color)) continue;
            const QRectF cell = rectOfRow(r, c);
            const QRectF ring(cell.x() + cell.width() * 0.5 - 6, cell.y() + cell.height() * 0.5 - 6, 12, 12);
            painter.setBrush(Color::white(1, 0.5f).toQColor());
            painter.setPen(QPen(Color::white(0, 0.5f).toQColor(), 1));
            // The half-point inset keeps the 1-point pen inside the 12-point box.
            painter.drawEllipse(ring.adjusted(0.5, 0.5, -0.5, -0.5));
        }
}

QString PTWebSafeSwatchControl::describeContent() const
{
    return m_color ? QStringLiteral("color=#") + PTColorConversionHexStringFromColor(m_color) : QStringLiteral("color=none");
}
