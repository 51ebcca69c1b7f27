#pragma once

#include <QPointF>
#include <QPointer>

#include <optional>

#include "IndexPath.h"
#include "View.h"

namespace platform {

class TableViewCell;

// The one finger a table follows, from touch-down to lift: what it came down on and what it has become
// (a tap on a row, a sideways swipe, a drag of a reorder grip, a touch of a row's controls or of the
// section index). Scrolling itself is the scroll view's.
class TableTouchTracker {
public:
    enum class Gesture { None, Tap, Swipe, Reorder, DeleteControl, ConfirmButton, Accessory, Index };

    bool isTracking() const { return m_touchId >= 0; }
    // The followed finger among the touches, or nullptr.
    const Touch* find(const TouchSet& touches) const;

    void begin(const Touch& touch);
    // The finger has lifted or was cancelled: nothing is followed any more.
    void end();

    Gesture gesture() const { return m_gesture; }
    void setGesture(Gesture g) { m_gesture = g; }
    std::optional<IndexPath> row() const { return m_row; }
    void setRow(std::optional<IndexPath> row) { m_row = row; }

    // The row under the finger shows pressed until the finger lifts, moves away or starts a scroll.
    void highlight(TableViewCell* cell);
    void clearHighlight();

    // A sideways move (half again as far across as down) on a row that may become a swipe to delete.
    bool isSwipe(const QPointF& translation) const;

private:
    Gesture m_gesture = Gesture::None;
    int m_touchId = -1;
    std::optional<IndexPath> m_row;
    QPointer<TableViewCell> m_highlighted;
};

} // namespace platform
