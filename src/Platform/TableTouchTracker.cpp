/*
 * Follows one finger by its touch id and keeps the gesture, the row and the pressed cell that go
 * with it.
 */
#include "TableTouchTracker.h"

#include "TableViewCell.h"

#include <algorithm>
#include <cmath>

namespace platform {

const Touch* TableTouchTracker::find(const TouchSet& touches) const
{
    if (m_touchId < 0) return nullptr;
    auto it = std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.id == m_touchId; });
    return it == touches.end() ? nullptr : &*it;
}

void TableTouchTracker::begin(const Touch& touch)
{
    m_touchId = touch.id;
    m_gesture = Gesture::None;
    m_row.reset();
}

void TableTouchTracker::end()
{
    // The pressed look is not undone here; the caller clears the highlight itself.
    m_touchId = -1;
    m_gesture = Gesture::None;
    m_row.reset();
}

void TableTouchTracker::highlight(TableViewCell* cell)
{
    clearHighlight();
    m_highlighted = cell;
    if (cell) cell->setHighlighted(true, false);
}

void TableTouchTracker::clearHighlight()
{
    if (m_highlighted) m_highlighted->setHighlighted(false, false);
    m_highlighted = nullptr;
}

bool TableTouchTracker::isSwipe(const QPointF& translation) const
{
    // A move of 20 across and 10 down passes, since 20 is over 15; 14 across and 10 down does not.
    const bool sideways = std::abs(translation.x()) > 1.5 * std::abs(translation.y());
    return sideways && m_row && (m_gesture == Gesture::Tap || m_gesture == Gesture::Accessory);
}

} // namespace platform
