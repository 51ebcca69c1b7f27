/*
 * Keeps one hue and paints from it: setHue stores a changed value and asks for a repaint, and
 * drawRect fills the bounds first, then draws the frame on top.
 */
#include "PTBasicHueControl.h"

#include <QPainter>

#include "Drawing.h"

PTBasicHueControl::PTBasicHueControl(QWidget* parent) : Control(parent) {}

PTBasicHueControl::PTBasicHueControl(const QRectF& frame, QWidget* parent) : Control(parent)
{
    setFrame(frame);
}

PTBasicHueControl::~PTBasicHueControl() = default;

void PTBasicHueControl::setHue(float hue)
{
    if (hue == m_hue) return;
    m_hue = hue;
    setNeedsDisplay();
}

void PTBasicHueControl::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), platform::Color::hsb(m_hue, 1, 1).toQColor());
    platform::frameRect(painter, bounds(), platform::Color::whiteColor());
}
