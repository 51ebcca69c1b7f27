/*
 * Holds the bookkeeping and timing for moving table rows, while the table itself does the layout
 * through callbacks. Changes are gathered between nested begin and end calls, and the static
 * functions map old index paths to new ones. For a move, the leaving cells and offsets are set
 * first, then start drives m_progress from 0 to 1, and layout reads offsetFor on each frame.
 * Reordering has its own state and a second timer for edge scrolling.
 */
#include "TableRowAnimator.h"

#include "Animation.h"
#include "RunLoop.h"
#include "TableViewCell.h"

#include <algorithm>

namespace platform {

std::optional<TableRowAnimator::Batch> TableRowAnimator::endUpdates()
{
    // An unmatched call stops at the first test, so the depth never goes below zero. After two
    // begins, the first end leaves 1 and gives nothing; the second reaches 0 and hands over the
    // batch.
    if (m_depth == 0 || --m_depth > 0) return std::nullopt;
    Batch b = std::move(m_batch);
    m_batch = Batch();
    return b;
}

std::optional<IndexPath> TableRowAnimator::placeAfterChange(IndexPath p, const std::vector<IndexPath>& deleted,
                                                            const std::vector<IndexPath>& inserted)
{
    if (std::binary_search(deleted.begin(), deleted.end(), p)) return std::nullopt;
    int row = p.row;
    // Deletions are compared with the old row, insertions with the row as shifted so far, which is
    // why those must come in ascending order. Row 5 with 1 and 3 deleted becomes 3; inserting 2
    // and 4 then makes it 4 and 5.
    for (const IndexPath& d : deleted)
        if (d.section == p.section && d.row < p.row) --row;
    for (const IndexPath& i : inserted)
        if (i.section == p.section && i.row <= row) ++row;
    return IndexPath(p.section, row);
}

IndexPath TableRowAnimator::placeAfterMove(IndexPath p, IndexPath from, IndexPath to, bool withinSectionOnly)
{
    IndexPath q = p;
    if (p == from) return to;
    // Only rows between the two places shift: moving row 2 to 5 turns 4 into 3, and moving 5 to 2
    // turns 3 into 4. Across sections, the gap closes in one and opens in the other.
    if (from.section == to.section && p.section == from.section) {
        if (from < p && p <= to) q.row -= 1;
        else if (to <= p && p < from) q.row += 1;
    } else if (!withinSectionOnly) {
        if (p.section == from.section && p.row > from.row) q.row -= 1;
        if (p.section == to.section && p.row >= to.row) q.row += 1;
    }
    return q;
}

void TableRowAnimator::gather(const std::vector<IndexPath>& deleted, const std::vector<IndexPath>& inserted,
                              TableView::RowAnimation animation)
{
    // Lists are appended in call order and not sorted here, though placeAfterChange needs them
    // sorted. The last animation other than None holds for the whole batch.
    m_batch.deleted.insert(m_batch.deleted.end(), deleted.begin(), deleted.end());
    m_batch.inserted.insert(m_batch.inserted.end(), inserted.begin(), inserted.end());
    if (animation != TableView::RowAnimation::None) m_batch.animation = animation;
}

void TableRowAnimator::setOffsets(std::unordered_map<TableViewCell*, double> offsets)
{
    m_offsets = std::move(offsets);
    // Zero progress makes offsetFor give the full offset, so cells show at their old places before
    // the first frame.
    m_progress = 0.0;
}

void TableRowAnimator::start(std::vector<QPointer<TableViewCell>> appearing, std::function<void()> relayout,
                             std::function<void(TableViewCell*)> release)
{
    for (auto& c : appearing)
        if (c) c->setAlpha(0.0f);
    for (auto& c : m_leaving)
        if (c) c->raise();
    const double start = RunLoop::main().now();
    m_timer.start([this, start, appearing, relayout, release](double now) {
        const double t = std::clamp((now - start) / Duration, 0.0, 1.0);
        // Progress is set before relayout runs, so that offsets read during the layout belong to
        // this frame.
        m_progress = Animation::ease(AnimationCurve::EaseInOut, t);
        for (auto& c : appearing)
            if (c) c->setAlpha(static_cast<float>(m_progress));
        for (auto& c : m_leaving)
            if (c) c->setAlpha(static_cast<float>(1.0 - m_progress));
        if (relayout) relayout();
        if (t < 1.0) return true;
        m_offsets.clear();
        // The list is emptied before any release call, so a callback that reaches back into this
        // object does not meet cells already being released.
        auto leaving = std::move(m_leaving);
        m_leaving.clear();
        for (auto& c : leaving)
            if (c && release) release(c);
        return false;
    });
    m_timer.requestFrameAt(start + Duration);
}

double TableRowAnimator::offsetFor(const TableViewCell* cell) const
{
    auto it = m_offsets.find(const_cast<TableViewCell*>(cell));
    // An offset of 40 at progress 0.25 still shows 30; a cell without an offset is at its place.
    return it == m_offsets.end() ? 0.0 : it->second * (1.0 - m_progress);
}

std::vector<QPointer<TableViewCell>> TableRowAnimator::stop()
{
    m_timer.stop();
    m_offsets.clear();
    m_progress = 1.0;
    // The release callback is not run here; the caller takes over the cells that were fading out.
    auto leaving = std::move(m_leaving);
    m_leaving.clear();
    return leaving;
}

void TableRowAnimator::beginReorder(IndexPath from, TableViewCell* cell, double grabOffset, double fingerY)
{
    m_reorder.from = m_reorder.to = from;
    m_reorder.cell = cell;
    m_reorder.grabOffset = grabOffset;
    m_reorder.fingerY = fingerY;
}

double TableRowAnimator::draggedTop(double cellHeight, double tableHeight) const
{
    // Half of the cell may pass either end: a 44 high cell in a 400 high table keeps its top
    // between -22 and 378.
    return std::clamp(m_reorder.fingerY - m_reorder.grabOffset, -cellHeight / 2, tableHeight - cellHeight / 2);
}

double TableRowAnimator::displacement(IndexPath p, double draggedHeight) const
{
    if (!m_reorder.cell) return 0.0;
    const IndexPath& from = m_reorder.from;
    const IndexPath& to = m_reorder.to;
    // Rows shift as placeAfterMove will number them: dragging row 2 to 5 lifts rows 3 to 5. The
    // dragged row's own place gives 0.
    if (from < p && p <= to) return -draggedHeight;
    if (to <= p && p < from) return draggedHeight;
    return 0.0;
}

double TableRowAnimator::edgeSpeed(double tableHeight) const
{
    // Deeper into the edge band, faster.
    const double edge = 30.0;
    const double y = m_reorder.fingerY;
    // At y 10 the speed is -10, and past the edge it is held at -15; negative scrolls towards the
    // top.
    if (y < edge) return -std::min(edge, edge - y) / 2;
    if (y > tableHeight - edge) return std::min(edge, y - (tableHeight - edge)) / 2;
    return 0;
}

void TableRowAnimator::keepScrolling(std::function<bool()> step)
{
    // A running scroll keeps its first step, so this can be called on every finger move.
    if (m_edgeScroll.isRunning()) return;
    m_edgeScroll.start([step = std::move(step)](double) { return step(); });
}

TableRowAnimator::Reorder TableRowAnimator::endReorder()
{
    m_edgeScroll.stop();
    Reorder r = m_reorder;
    m_reorder = Reorder();
    return r;
}

} // namespace platform
