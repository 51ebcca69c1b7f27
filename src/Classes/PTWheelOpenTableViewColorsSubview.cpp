/*
 * Keeps a list of optional colours and paints it left to right in list order. Both setColors()
 * overloads end in the one that compares the new list with the stored one, so a repaint is
 * scheduled only when something differs. drawRect() works from the stored list and the current
 * bounds, and an empty list paints nothing.
 */
#include "PTWheelOpenTableViewColorsSubview.h"

#include <QPainter>

PTWheelOpenTableViewColorsSubview::PTWheelOpenTableViewColorsSubview(const QRectF& frame, QWidget* parent)
    : platform::View(frame, parent)
{
    setBackgroundColor(platform::Color::clearColor());
}

PTWheelOpenTableViewColorsSubview::~PTWheelOpenTableViewColorsSubview() = default;

void PTWheelOpenTableViewColorsSubview::setColors(const ColorList& colors)
{
    // The sizes are compared first because std::equal reads as many items from m_colors as colors
    // holds. Two missing colours count as equal.
    const bool same = colors.size() == m_colors.size()
                      && std::equal(colors.begin(), colors.end(), m_colors.begin(), [](const auto& a, const auto& b) {
                             if (a.has_value() != b.has_value()) return false;
                             return !a || (a->red == b->red && a->green == b->green && a->blue == b->blue && a->alpha == b->alpha);
                         });
    if (same) return;
    m_colors = colors;
    setNeedsDisplay();
}

void PTWheelOpenTableViewColorsSubview::setColors(const std::vector<platform::Color>& colors)
{
    setColors(ColorList(colors.begin(), colors.end()));
}

void PTWheelOpenTableViewColorsSubview::drawRect(QPainter& painter, const QRectF& rect)
{
    Q_UNUSED(rect);
    const int n = int(m_colors.size());
    if (n < 1) return;
    const QRectF b = bounds();
    // Four colours over 296 points give a step of 74 and a fill of 74.5, so the last fill ends
    // half a point past the right edge.
    const qreal width = b.width() / n + 0.5;
    qreal x = b.x();
    for (const auto& color : m_colors) {
        if (color) painter.fillRect(QRectF(x, b.y(), width, b.height()), color->toQColor());
        x += width - 0.5;
    }
}
