/*
 * Draws a row of equal colour cells along the bottom of the control, starting with six colours
 * that setPrimaryColors can replace, which also asks for a repaint.
 */
#include "PTColorPickerControl.h"

#include <QPainter>

#include "Drawing.h"

using platform::Color;

PTColorPickerControl::PTColorPickerControl(QWidget* parent)
    : Control(parent),
      m_primaryColors{Color::redColor(), Color::orangeColor(), Color::yellowColor(), Color::greenColor(),
                      Color::blueColor(), Color::purpleColor()}
{
}

PTColorPickerControl::PTColorPickerControl(const QRectF& frame, QWidget* parent) : PTColorPickerControl(parent)
{
    setFrame(frame);
}

PTColorPickerControl::~PTColorPickerControl() = default;

void PTColorPickerControl::setPrimaryColors(const std::vector<Color>& colors)
{
    m_primaryColors = colors;
    setNeedsDisplay();
}

// The tray spans the full width and ends at the bottom edge: in a control 100 high it starts at 60
// and is 40 high.
QRectF PTColorPickerControl::_rectForPrimaryColorTray() const
{
    const QRectF b = bounds();
    return QRectF(b.x(), b.height() - TrayHeight, b.width(), TrayHeight);
}

void PTColorPickerControl::drawRect(QPainter& painter, const QRectF&)
{
    // An empty list draws nothing and must return here, before the width is divided by the number
    // of colours. Six colours across 320 give cells about 53.3 wide.
    if (m_primaryColors.empty()) return;
    const QRectF tray = _rectForPrimaryColorTray();
    const double width = tray.width() / static_cast<double>(m_primaryColors.size());
    for (size_t i = 0; i < m_primaryColors.size(); ++i) {
        const QRectF cell(tray.x() + width * static_cast<double>(i), tray.y(), width, tray.height());
        painter.fillRect(cell, m_primaryColors[i].toQColor());
        platform::frameRect(painter, cell, Color::whiteColor());
    }
}
