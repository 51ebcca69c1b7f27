#pragma once

#include <QPointer>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "FrameTimer.h"
#include "IndexPath.h"
#include "TableView.h"

namespace platform {

class TableViewCell;

// How a table's rows move: changes gathered between beginUpdates and endUpdates, rows sliding to their
// new places while inserted rows fade in and deleted ones fade out, and the rows making room under a
// row dragged by its reorder grip, with the list scrolling while the finger rests near an edge.
class TableRowAnimator {
public:
    static constexpr double Duration = 0.3;

    explicit TableRowAnimator(QObject* owner) : m_timer(owner), m_edgeScroll(owner) {}

    // --- Gathered changes ---
    struct Batch {
        std::vector<IndexPath> deleted, inserted;
        TableView::RowAnimation animation = TableView::RowAnimation::None;
    };
    void beginUpdates() { ++m_depth; }
    // The gathered changes once the outermost endUpdates comes; nothing for an inner or unmatched one.
    std::optional<Batch> endUpdates();
    bool isGathering() const { return m_depth > 0; }
    void gather(const std::vector<IndexPath>& deleted, const std::vector<IndexPath>& inserted, TableView::RowAnimation animation);

    // Where a row of before the change is now (nothing when deleted): deletions count on the old
    // rows, insertions on the new. Both lists sorted.
    static std::optional<IndexPath> placeAfterChange(IndexPath p, const std::vector<IndexPath>& deleted,
                                                     const std::vector<IndexPath>& inserted);
    // Where a row is after the row at `from` moved to `to`. The selection follows a move within its
    // own section only (`withinSectionOnly`), as it always has.
    static IndexPath placeAfterMove(IndexPath p, IndexPath from, IndexPath to, bool withinSectionOnly);

    // --- Rows moving after a change ---
    bool isMoving() const { return m_timer.isRunning(); }
    // A cell whose row went: it fades where it is, then is released.
    void addLeaving(TableViewCell* cell) { m_leaving.emplace_back(cell); }
    // Each cell in `offsets` starts that far from its place (old top minus new top).
    void setOffsets(std::unordered_map<TableViewCell*, double> offsets);
    // Starts the move; `appearing` cells fade in. `relayout` runs on every frame; `release` gets each
    // leaving cell at the end.
    void start(std::vector<QPointer<TableViewCell>> appearing, std::function<void()> relayout,
               std::function<void(TableViewCell*)> release);
    // Where the cell shows now, relative to its place.
    double offsetFor(const TableViewCell* cell) const;
    void forget(const TableViewCell* cell) { m_offsets.erase(const_cast<TableViewCell*>(cell)); }
    // Ends the move at once; answers the cells that were leaving.
    std::vector<QPointer<TableViewCell>> stop();

    // --- Reordering ---
    bool isReordering() const { return m_reorder.cell != nullptr; }
    IndexPath reorderFrom() const { return m_reorder.from; }
    IndexPath reorderTo() const { return m_reorder.to; }
    TableViewCell* reorderCell() const { return m_reorder.cell; }
    void beginReorder(IndexPath from, TableViewCell* cell, double grabOffset, double fingerY);
    void setReorderTarget(IndexPath to) { m_reorder.to = to; }
    void setFingerY(double y) { m_reorder.fingerY = y; }
    // The dragged cell's top for the finger, kept within the table's height.
    double draggedTop(double cellHeight, double tableHeight) const;
    // How far rows between the dragged row's place and its target stand from their own (by the
    // dragged row's height).
    double displacement(IndexPath p, double draggedHeight) const;
    // Points a frame the list scrolls while the finger rests near its top or bottom edge.
    double edgeSpeed(double tableHeight) const;
    // While the finger stays near an edge, `step` runs every frame; it answers whether to go on.
    void keepScrolling(std::function<bool()> step);
    // The drag ends: answers what it was.
    struct Reorder {
        IndexPath from, to;
        QPointer<TableViewCell> cell;
        double grabOffset = 0;
        double fingerY = 0;
    };
    Reorder endReorder();

private:
    int m_depth = 0;
    Batch m_batch;

    FrameTimer m_timer;
    std::unordered_map<TableViewCell*, double> m_offsets;
    std::vector<QPointer<TableViewCell>> m_leaving;
    double m_progress = 1.0;

    Reorder m_reorder;
    FrameTimer m_edgeScroll;
};

} // namespace platform
