/*
 * Draws a centred row of dots, one for each page, and turns a tap into a page change. m_current is
 * the chosen page and m_displayed the dot drawn bright; with m_defers set, a tap moves only the
 * first until updateCurrentPageDisplay() is called. Setting the page from code sends no event, a
 * tap that changes it does.
 */
#include "PageControl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr qreal kDot = 6;
constexpr qreal kSpacing = 10;
constexpr qreal kHeight = 36;
} // namespace

PageControl::PageControl(QWidget* parent) : Control(parent) {}

PageControl::PageControl(const QRectF& frame, QWidget* parent) : Control(frame, parent) {}

PageControl::~PageControl() = default;

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp is undefined if
    // the bound falls below the lower one.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    m_displayed = std::clamp(m_displayed, 0, std::max(0, m_pages - 1));
    updateVisibility();
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    m_displayed = m_current;
    update();
}

void PageControl::setHidesForSinglePage(bool on)
{
    m_hidesForSinglePage = on;
    updateVisibility();
}

void PageControl::updateVisibility()
{
    if (m_hidesForSinglePage) Control::setVisible(m_pages > 1);
}

void PageControl::setVisible(bool visible)
{
    Control::setVisible(visible && !(m_hidesForSinglePage && m_pages <= 1));
}

void PageControl::updateCurrentPageDisplay()
{
    m_displayed = m_current;
    update();
}

QSizeF PageControl::sizeForNumberOfPages(int pages)
{
    pages = std::max(0, pages);
    // Gaps lie only between dots: five pages take 5 * 6 + 4 * 10 = 70 points.
    return QSizeF(pages > 0 ? pages * kDot + (pages - 1) * kSpacing : 0, kHeight);
}

QRectF PageControl::rectForDot(int page) const
{
    if (page < 0 || page >= m_pages) return QRectF();
    const QRectF b = bounds();
    const qreal width = sizeForNumberOfPages(m_pages).width();
    // In bounds 100 wide starting at 0, three pages take 38 points, so the dots start at x = 31,
    // 47 and 63.
    const qreal x = b.center().x() - width / 2 + page * (kDot + kSpacing);
    return QRectF(x, b.center().y() - kDot / 2, kDot, kDot);
}

int PageControl::pageForPoint(const QPointF& point) const
{
    if (m_pages <= 0) return -1;
    const qreal first = rectForDot(0).center().x();
    // Rounds to the nearest dot centre, 16 points apart. With the first centre at 34, a tap at 60
    // gives 1.625 and so page 2; taps beyond the row go to the end pages.
    const int page = int(std::lround((point.x() - first) / (kDot + kSpacing)));
    return std::clamp(page, 0, m_pages - 1);
}

void PageControl::endTracking(const Touch& touch)
{
    const QPointF p = touch.locationInView(this);
    if (!bounds().contains(p) || m_pages <= 0) return;
    // Outside Direct mode the left half steps back and the right half forward; at either end the
    // page stays the same and no event is sent.
    const int page = m_tapMode == TapMode::Direct ? pageForPoint(p)
                                                  : std::clamp(m_current + (p.x() < bounds().center().x() ? -1 : 1), 0, m_pages - 1);
    if (page == m_current) return;
    m_current = page;
    if (!m_defers) m_displayed = page;
    update();
    sendActionsForControlEvents(EventValueChanged);
}

void PageControl::drawRect(QPainter& p, const QRectF&)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_pages; ++i) {
        p.setBrush(QColor(255, 255, 255, i == m_displayed ? 255 : 77));
        p.drawEllipse(rectForDot(i));
    }
    p.restore();
}

} // namespace platform
