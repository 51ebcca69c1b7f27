/*
 * Lays out a scrolling table of sections and rows, asking a data source for counts, titles and
 * cells and a delegate for heights and choices. A rebuild stores the tops of sections and rows in
 * content coordinates; the layout then compares them with the scroll offset, keeps cells for rows
 * in view in m_visible and gives the others to the pool. Lookups by point, row or section read the
 * same tops, so after a data change the rebuild has to come before the layout. Touches are sorted
 * by what the finger came down on, and drags and row changes shift cells through the row animator.
 */
#include "TableView.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "Control.h"
#include "Label.h"
#include "TableCellPool.h"
#include "TableRowAnimator.h"
#include "TableSectionViews.h"
#include "TableTouchTracker.h"

namespace platform {

namespace {
// Both caps limit what a data source can make the table allocate, since a rebuild takes one slot
// in rowTops and one height question per row.
constexpr int kMaxSections = 100000;
constexpr long long kMaxRows = 1000000;   // rows across all sections the table lays out
constexpr double kMaxRowHeight = 10000.0;
constexpr double kGroupedGap = 10.0;
constexpr double kGroupedHeaderWithTitle = 36.0;
constexpr double kIndexWidth = 22.0;
const Color kGroupedBackground(0.77f, 0.8f, 0.85f);

// NaN, infinity and negative lengths give the fallback, and large ones are cut, so 25000 becomes
// 10000. Zero passes unchanged: such a row takes no space and gets no cell.
double sane(double v, double fallback)
{
    if (!std::isfinite(v) || v < 0) return fallback;
    return std::min(v, kMaxRowHeight);
}
} // namespace

double TableViewDelegate::heightForRowAtIndexPath(TableView& tableView, IndexPath) { return tableView.rowHeight(); }

// Follows the same choice rebuildSections makes for a table without a delegate, so the two have to
// change together.
double TableViewDelegate::heightForHeaderInSection(TableView& tableView, int)
{
    return tableView.style() == TableView::Style::Grouped ? kGroupedHeaderWithTitle : tableView.sectionHeaderHeight();
}

TableView::TableView(const QRectF& frame, Style style, QWidget* parent)
    : ScrollView(parent), m_style(style), m_pool(std::make_unique<TableCellPool>()),
      m_rows(std::make_unique<TableRowAnimator>(this)), m_touch(std::make_unique<TableTouchTracker>())
{
    setBackgroundColor(style == Style::Grouped ? kGroupedBackground : Color::whiteColor());
    setAlwaysBounceVertical(true);
    setShowsHorizontalScrollIndicator(false);
    if (!frame.isNull()) setFrame(frame);
}

// The pool, the animator and the tracker are held by unique_ptr, which needs their full types to
// destroy them; this is where they are included.
TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource* ds)
{
    m_dataSource = ds;
    // A hidden table puts off its questions: the load happens when it is laid out or shown, or
    // when a row is selected or scrolled to.
    m_loaded = false;
    if (isVisible()) reloadData();
}

void TableView::setDelegate(TableViewDelegate* d)
{
    m_delegate = d;
    setScrollDelegate(d);
    // The stored row tops came from the old delegate's heights, so they have to be worked out
    // again.
    if (m_loaded) reloadData();
}

void TableView::setRowHeight(double h)
{
    m_rowHeight = sane(h, defaultRowHeight);
    // Without loaded rows there is no geometry to rebuild, but drawRect spaces its empty lines by
    // this height.
    if (m_loaded) reloadData();
    else update();
}

void TableView::setSectionHeaderHeight(double h)
{
    m_sectionHeaderHeight = sane(h, 22.0);
    if (m_loaded) reloadData();
}

void TableView::setSeparatorColor(const Color& c)
{
    m_separatorColor = c;
    for (auto& [p, cell] : m_visible)
        if (cell) cell->m_separatorColor = c, cell->update();
    update();
}

// Answers from the counts stored by the last rebuild. Rows the data source has gained or lost
// since then do not show here until the table is reloaded or told of the change.
int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections()) return 0;
    return m_sections[static_cast<size_t>(section)].rows;
}

bool TableView::isValid(IndexPath p) const
{
    return p.section >= 0 && p.section < numberOfSections() && p.row >= 0 && p.row < m_sections[static_cast<size_t>(p.section)].rows;
}

double TableView::rowHeightFor(IndexPath p)
{
    // A bad height from the delegate falls back to the table's own, which setRowHeight has already
    // put in range.
    return sane(m_delegate ? m_delegate->heightForRowAtIndexPath(*this, p) : m_rowHeight, m_rowHeight);
}

void TableView::rebuildGeometry()
{
    // The data source's answers may ask for a reload; it comes once these questions are done.
    const bool wasInLayout = m_inLayout;
    // The flag also makes layoutVisibleCells return at once, so no cells are placed from
    // half-filled sections. The earlier value is put back rather than false, so that a rebuild
    // started inside a layout would not end that layout's protection.
    m_inLayout = true;
    rebuildSections();
    m_inLayout = wasInLayout;
}

// Walks the sections once with a running y in content coordinates. A plain section at 100 with a
// header of 22 and three rows of 44 gets top 100 and rowTops 122, 166, 210 and 254. The last entry
// is the bottom of the last row, so a row's height is the difference of two neighbours.
void TableView::rebuildSections()
{
    m_sections.clear();
    m_contentHeight = 0;
    if (!m_dataSource) {
        setContentSize(QSizeF(bounds().width(), 0));
        return;
    }
    const int sections = std::clamp(m_dataSource->numberOfSectionsInTableView(*this), 0, kMaxSections);
    m_sections.resize(static_cast<size_t>(sections));
    // The sections share this budget: after one with 900000 rows the next can have at most 100000,
    // and once it is spent later sections are laid out empty.
    long long budget = kMaxRows;
    const bool grouped = m_style == Style::Grouped;
    double y = grouped ? kGroupedGap : 0.0;
    for (int s = 0; s < sections; ++s) {
        Section& sec = m_sections[static_cast<size_t>(s)];
        const long long asked = m_dataSource->numberOfRowsInSection(*this, s);
        sec.rows = static_cast<int>(std::clamp<long long>(asked, 0, budget));
        budget -= sec.rows;
        sec.header = m_dataSource->titleForHeaderInSection(*this, s);
        // Without a title there is no header, and the delegate is not asked for a height. A bad
        // height from the delegate gives zero here, not the default header height.
        if (sec.header.isEmpty()) sec.headerHeight = 0;
        else sec.headerHeight = sane(m_delegate ? m_delegate->heightForHeaderInSection(*this, s)
                                                : (grouped ? kGroupedHeaderWithTitle : m_sectionHeaderHeight), 0);
        if (grouped && sec.header.isEmpty() && s > 0) sec.headerHeight = 0;
        sec.top = y;
        y += sec.headerHeight;
        // The extra entry means that rowTops.front() and back() exist even for an empty section,
        // where they are the same y. Other methods call them without checking for rows.
        sec.rowTops.resize(static_cast<size_t>(sec.rows) + 1);
        for (int r = 0; r < sec.rows; ++r) {
            sec.rowTops[static_cast<size_t>(r)] = y;
            y += rowHeightFor(IndexPath(s, r));
        }
        sec.rowTops[static_cast<size_t>(sec.rows)] = y;
        sec.footerHeight = grouped ? kGroupedGap : 0.0;
        y += sec.footerHeight;
    }
    m_contentHeight = y;
    setContentSize(QSizeF(bounds().width(), m_contentHeight));
    const QStringList titles = sections > 0 ? m_dataSource->sectionIndexTitlesForTableView(*this) : QStringList();
    // The strip is made when titles first arrive and then kept, hidden while there are none.
    if (!titles.isEmpty() && !m_indexStrip) m_indexStrip = new IndexStrip(this);
    if (m_indexStrip) {
        m_indexStrip->setTitles(titles);
        m_indexStrip->setHidden(titles.isEmpty());
        layoutIndexStrip();
    }
}

void TableView::layoutIndexStrip()
{
    if (!m_indexStrip || m_indexStrip->isHidden()) return;
    // Allows 18 for each title, up to the table's height less 8, and centres the strip. Ten titles
    // in a table 480 high give a strip of 180 starting at 150.
    const double h = std::min(bounds().height() - 8, 18.0 * std::max<qsizetype>(1, titlesCount()));
    m_indexStrip->setFrame(QRectF(bounds().width() - kIndexWidth, (bounds().height() - h) / 2, kIndexWidth, h));
    m_indexStrip->raise();
}

QRectF TableView::sectionIndexRect() const
{
    return m_indexStrip && !m_indexStrip->isHidden() ? m_indexStrip->frame() : QRectF();
}

View* TableView::headerViewForSection(int section) const
{
    if (section < 0 || section >= numberOfSections()) return nullptr;
    const QString& title = m_sections[static_cast<size_t>(section)].header;
    // Header views are handed round between sections as the table scrolls, so the title is
    // compared as well as the section number. A section whose header is out of view has no view to
    // return.
    for (HeaderView* h : m_headerViews)
        if (!h->isHidden() && h->section() == section && h->title() == title) return h;
    return nullptr;
}

int TableView::titlesCount() const
{
    return m_indexStrip ? m_indexStrip->titleCount() : 0;
}

void TableView::scrollToIndexAt(double stripY)
{
    if (!m_indexStrip) return;
    // Title i leads to section i directly, so the titles have to be listed in the order of the
    // sections.
    const int i = m_indexStrip->indexAt(stripY);
    if (i < 0 || numberOfSections() == 0) return;
    // Titles beyond the sections lead to the last one.
    const int section = std::min(i, numberOfSections() - 1);
    // The last sections may start further down than the table can scroll; the clamp stops at the
    // furthest offset.
    const double y = std::clamp(m_sections[static_cast<size_t>(section)].top, 0.0, maximumContentOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), false);
}

// The result is in content coordinates and does not move with scrolling; cellFrame turns it into a
// place in the view. A path outside the stored counts gives an empty rectangle.
QRectF TableView::rectForRowAtIndexPath(IndexPath p) const
{
    if (!isValid(p)) return QRectF();
    const Section& s = m_sections[static_cast<size_t>(p.section)];
    const double top = s.rowTops[static_cast<size_t>(p.row)];
    const double inset = m_style == Style::Grouped ? groupedInset : 0.0;
    return QRectF(inset, top, bounds().width() - 2 * inset, s.rowTops[static_cast<size_t>(p.row) + 1] - top);
}

QRectF TableView::rectForSection(int section) const
{
    if (section < 0 || section >= numberOfSections()) return QRectF();
    const Section& s = m_sections[static_cast<size_t>(section)];
    // Covers the header, the rows and, in a grouped table, the gap below them.
    return QRectF(0, s.top, bounds().width(), s.rowTops.back() + s.footerHeight - s.top);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point) const
{
    for (int si = 0; si < numberOfSections(); ++si) {
        const Section& s = m_sections[static_cast<size_t>(si)];
        if (s.rows == 0 || point.y() < s.rowTops.front() || point.y() >= s.rowTops.back()) continue;
        // With rowTops 122, 166, 210 and 254, a y of 166 belongs to row 1: the first top above it
        // is 210 at index 2, and the row is one less. A y in a header or a gap matches no
        // section's rows and ends as nullopt. The x of the point plays no part.
        auto it = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), point.y());
        const int row = static_cast<int>(it - s.rowTops.begin()) - 1;
        if (row >= 0 && row < s.rows) return IndexPath(si, row);
    }
    return std::nullopt;
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    return m_pool->take(identifier);
}

TableViewCell* TableView::cellForRowAtIndexPath(IndexPath p) const
{
    // A valid row gives nullptr too when it is out of view or its cell has been destroyed, so
    // callers have to check.
    auto it = m_visible.find(p);
    return it == m_visible.end() ? nullptr : it->second.data();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    std::vector<IndexPath> out;
    for (const auto& [p, cell] : m_visible)
        if (cell) out.push_back(p);
    // The map keeps its entries in no useful order, so the paths are sorted here; visibleCells
    // relies on it to list cells from top to bottom.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<TableViewCell*> TableView::visibleCells() const
{
    std::vector<TableViewCell*> out;
    for (const IndexPath& p : indexPathsForVisibleRows()) out.push_back(cellForRowAtIndexPath(p));
    return out;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const
{
    for (const auto& [p, c] : m_visible)
        if (c && c == cell) return p;
    return std::nullopt;
}

int TableView::numberOfCellObjects() const
{
    // Goes by parentage and not by m_visible, so a hidden cell that is still a child of the table
    // is counted too.
    return static_cast<int>(findChildren<TableViewCell*>(QString(), Qt::FindDirectChildrenOnly).size());
}

// Takes a cell out of use and puts it in the pool. The wait out of sight ends when the finger
// goes: touchesEnded and touchesCancelled then have the pool hide its cells.
void TableView::enqueue(TableViewCell* cell)
{
    if (!cell) return;
    // A finger that started on this cell keeps sending it its moves while it is hidden only if it stays
    // shown, so during a touch the cell waits out of sight instead.
    if (m_touch->isTracking()) cell->setFrame(QRectF(0, -100000, cell->frame().width(), cell->frame().height()));
    else cell->hide();
    // A selection fade still running, or an alpha left from a fade, would otherwise show on the
    // next row that gets this cell.
    cell->m_selectionFade.stop();
    cell->setAlpha(1.0f);
    m_rows->forget(cell);
    m_pool->put(cell);
}

void TableView::adopt(TableViewCell* cell)
{
    // A cell handed back without going through dequeue leaves the pool, and one still showing another
    // row leaves that row.
    m_pool->remove(cell);
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        // Entries whose cell has been destroyed are cleared out in the same pass.
        if (it->second == cell || !it->second) it = m_visible.erase(it);
        else ++it;
    }
    if (cell->parentWidget() != this) {
        cell->setParent(this);
    }
    cell->show();
    cell->stackUnder(firstOverlay());
}

// Qt keeps child widgets in stacking order, lowest first, so the first overlay met is the lowest
// one, and a cell placed under it is below the others as well.
QWidget* TableView::firstOverlay() const
{
    // Headers and indicators stay above the rows.
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (isIndicator(w) || dynamic_cast<HeaderView*>(w) || dynamic_cast<IndexStrip*>(w))) return w;
    }
    return nullptr;
}

bool TableView::cellAllowsEditing(IndexPath p)
{
    // The path is checked before the data source is asked, so this question does not reach it with
    // a row outside the stored counts.
    if (!m_dataSource || !isValid(p) || !m_dataSource->canEditRowAtIndexPath(*this, p)) return false;
    return true;
}

bool TableView::cellAllowsMove(IndexPath p)
{
    return m_dataSource && isValid(p) && m_dataSource->canMoveRowAtIndexPath(*this, p);
}

// Brings a cell in line with the table's state for row p. It runs for new cells, after rows have
// shifted and when editing changes, so it also has to undo what an earlier row left on the cell.
void TableView::configureCell(TableViewCell* cell, IndexPath p, bool animated)
{
    cell->m_separatorColor = m_separatorColor;
    if (m_style == Style::Grouped) {
        const int rows = numberOfRowsInSection(p.section);
        // Single is tested first, because the one row of such a section is both its first and its
        // last. With three rows, row 0 is Top, 1 is Middle and 2 is Bottom.
        cell->m_group = rows == 1 ? TableViewCell::GroupPosition::Single
                      : p.row == 0 ? TableViewCell::GroupPosition::Top
                      : p.row == rows - 1 ? TableViewCell::GroupPosition::Bottom
                                          : TableViewCell::GroupPosition::Middle;
    }
    if (m_delegate) {
        // An empty answer leaves the choice to the cell's own accessory type, and that branch also
        // removes an override set for an earlier row.
        if (auto t = m_delegate->accessoryTypeForRowWithIndexPath(*this, p)) {
            cell->m_accessoryOverridden = true;
            cell->setEffectiveAccessoryType(*t);
        } else {
            cell->m_accessoryOverridden = false;
            cell->setEffectiveAccessoryType(cell->accessoryType());
        }
    }
    TableViewCell::EditingStyle style = TableViewCell::EditingStyle::None;
    if (cellAllowsEditing(p))
        style = m_delegate ? m_delegate->editingStyleForRowAtIndexPath(*this, p) : TableViewCell::EditingStyle::Delete;
    cell->setEditingStyle(style);
    cell->setShowsReorderGrip(cell->showsReorderControl() && cellAllowsMove(p));
    if (cell->isEditing() != m_editing) cell->setEditing(m_editing, animated);
    cell->setShowingDeleteConfirmation(m_confirming && *m_confirming == p);
    // Selection is kept by path and not in the cell, so a row scrolled out and back in gets its
    // selected look here.
    const bool selected = m_selected && *m_selected == p;
    if (cell->isSelected() != selected) cell->setSelected(selected, false);
}

QRectF TableView::cellFrame(IndexPath p) const
{
    // A row at 500 in the content with the table scrolled by 420 is placed at 80.
    QRectF r = rectForRowAtIndexPath(p).translated(0, -contentOffset().y());
    // finishReorder ends the drag and resets the gesture, after which rows return to their plain
    // places.
    if (m_touch->gesture() == TableTouchTracker::Gesture::Reorder && m_rows->isReordering()) {
        // Rows between the dragged row's place and its target make room for it.
        r.translate(0, m_rows->displacement(p, rectForRowAtIndexPath(m_rows->reorderFrom()).height()));
    }
    return r;
}

// Finds the rows that meet the view, gives back the other cells, asks for the missing ones and
// then places what is shown. With force the cells still in view are given back too, so their rows
// are asked for afresh. Calls to the data source and delegate can lead back here, and the flag
// turns such a nested call away.
void TableView::layoutVisibleCells(bool force)
{
    if (m_inLayout) return;
    m_inLayout = true;
    const double top = contentOffset().y();
    const double bottom = top + bounds().height();

    std::vector<IndexPath> wanted;
    for (int si = 0; si < numberOfSections(); ++si) {
        const Section& s = m_sections[static_cast<size_t>(si)];
        if (s.rows == 0 || s.rowTops.back() <= top || s.rowTops.front() >= bottom) continue;
        // With rowTops 0, 44, 88 and 132 and the view's top at 50, the first top above 50 is 88 at
        // index 2, so r starts at 1, the row cut by the upper edge. When the section starts below
        // the edge the sum gives -1, which max raises to 0.
        auto first = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), top);
        int r = std::max(0, static_cast<int>(first - s.rowTops.begin()) - 1);
        for (; r < s.rows && s.rowTops[static_cast<size_t>(r)] < bottom; ++r) {
            // A row of no height is left out, so the data source is not asked for a cell that
            // would show nothing.
            if (s.rowTops[static_cast<size_t>(r) + 1] > s.rowTops[static_cast<size_t>(r)]) wanted.emplace_back(si, r);
        }
    }
    // During a reorder the dragged row keeps its cell wherever it is.
    auto isWanted = [&](IndexPath p) {
        // The binary search needs wanted in order, which it is because sections and rows were
        // added from first to last.
        return std::binary_search(wanted.begin(), wanted.end(), p)
            || (m_touch->gesture() == TableTouchTracker::Gesture::Reorder && p == m_rows->reorderFrom());
    };
    // Cells are given back before new ones are asked for, so that the data source can dequeue them
    // again in the same pass.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!it->second) {
            it = m_visible.erase(it);
        } else if (!isValid(it->first) || !isWanted(it->first) || force) {
            TableViewCell* cell = it->second;
            it = m_visible.erase(it);
            enqueue(cell);
        } else {
            ++it;
        }
    }
    if (m_dataSource) {
        for (const IndexPath& p : wanted) {
            if (m_visible.count(p)) continue;
            QPointer<TableViewCell> cell = m_dataSource->cellForRowAtIndexPath(*this, p);
            // A cell that contains the table cannot become its child, so it is refused as well.
            if (!cell || !isValid(p) || cell->isAncestorOf(this)) continue; // no cell: the row stays blank
            // Has to run before the new entry is stored, because it erases the entries that hold
            // this cell.
            adopt(cell);
            m_visible[p] = cell;
            configureCell(cell, p, false);
            cell->setFrame(cellFrame(p));
            if (m_delegate) m_delegate->willDisplayCell(*this, cell, p);
        }
    }
    for (auto& [p, cell] : m_visible) {
        if (!cell) continue;
        QRectF f = cellFrame(p);
        // The dragged cell follows the finger; updateReorder sets its frame.
        if (cell == m_rows->reorderCell()) continue;
        // While a row change is animated, this offset holds the cell back toward the place it came
        // from; applyRowChanges sets it up.
        f.translate(0, m_rows->offsetFor(cell));
        if (cell->frame() != f) cell->setFrame(f);
    }
    layoutHeaders();
    m_inLayout = false;
    update();
}

// Deals out the header views from the front of m_headerViews to the sections in view and makes
// another when they run out. A view therefore serves different sections as the table scrolls, and
// its title, section and frame are set on each layout.
void TableView::layoutHeaders()
{
    const double top = contentOffset().y();
    const double bottom = top + bounds().height();
    size_t used = 0;
    for (int si = 0; si < numberOfSections(); ++si) {
        const Section& s = m_sections[static_cast<size_t>(si)];
        if (s.headerHeight <= 0 || s.header.isEmpty()) continue;
        const double end = s.rowTops.back() + s.footerHeight;
        if (end <= top || s.top >= bottom) continue;
        // Take a plain section at 100 that ends at 254, with a header of 22. With the view's top
        // at 150, y is -50 and is raised to 0, so the header sticks. At 240 there is room for 254
        // - 240 - 22 = -8, so the header has been pushed 8 above the edge.
        double y = s.top - top;
        // Plain headers stay at the top while their section scrolls under them, until the next one
        // pushes them away.
        if (m_style == Style::Plain) y = std::min(std::max(y, 0.0), end - top - s.headerHeight);
        if (used == m_headerViews.size()) m_headerViews.push_back(new HeaderView(m_style, this));
        HeaderView* h = m_headerViews[used++];
        h->setTitle(s.header);
        h->setSection(si);
        h->setFrame(QRectF(0, y, bounds().width(), s.headerHeight));
        h->show();
        h->raise();
    }
    // Spare views keep an old title and section, but headerViewForSection passes over hidden ones.
    for (size_t i = used; i < m_headerViews.size(); ++i) m_headerViews[i]->hide();
    // The index stays readable over the headers that float under it.
    if (m_indexStrip && !m_indexStrip->isHidden()) m_indexStrip->raise();
}

void TableView::reloadData()
{
    if (m_inLayout) {
        // Asked from inside a data-source call: done once that call has returned. A data source that
        // asks again while that reload runs is not heard, so the two cannot chase each other for ever.
        if (!m_reloadPending && !m_inDeferredReload) {
            m_reloadPending = true;
            RunLoop::main().performAfterDelay(0, this, [this] {
                m_reloadPending = false;
                m_inDeferredReload = true;
                reloadData();
                m_inDeferredReload = false;
            });
        }
        return;
    }
    // Set before the work starts, so that layoutSubviews or showEvent running meanwhile does not
    // ask for a first load of its own.
    m_loaded = true;
    // Fading cells, a drag and an open confirmation are ended while the old geometry still stands,
    // because ending a drag lays the rows out by their old paths.
    for (auto& leaving : m_rows->stop())
        if (leaving) enqueue(leaving);
    if (m_touch->gesture() == TableTouchTracker::Gesture::Reorder) finishReorder(false);
    m_confirming.reset();
    rebuildGeometry();
    // The selection stays with the section and row number, whatever data is there now, and is
    // dropped if that row no longer exists.
    if (m_selected && !isValid(*m_selected)) m_selected.reset();
    layoutVisibleCells(true);
}

void TableView::scrollContentsBy(const QPointF&)
{
    // Cell frames have the scroll offset worked into them, so scrolling has to set them anew as
    // well as bring in new rows.
    if (m_loaded) layoutVisibleCells(false);
}

void TableView::layoutSubviews()
{
    if (!m_loaded && m_dataSource) {
        reloadData();
        return;
    }
    if (!m_loaded) return;
    // A new width changes the content size alone: the row tops are kept, and the delegate is not
    // asked for heights again. The small tolerance ignores rounding differences.
    if (std::abs(contentSize().width() - bounds().width()) > 0.01) setContentSize(QSizeF(bounds().width(), m_contentHeight));
    for (auto& [p, cell] : m_visible)
        if (cell) cell->setFrame(cellFrame(p));
    layoutVisibleCells(false);
    layoutIndexStrip();
}

void TableView::showEvent(QShowEvent* event)
{
    ScrollView::showEvent(event);
    // Picks up the load that setDataSource put off while the table was hidden.
    if (!m_loaded && m_dataSource) reloadData();
}

// --- Selection and scrolling -----------------------------------------------------------------------

void TableView::selectRowAtIndexPath(std::optional<IndexPath> p, bool animated, ScrollPosition position)
{
    if (!m_loaded && m_dataSource) reloadData(); // a screen may select before its table first shows
    if (!p) {
        if (m_selected) deselectRowAtIndexPath(*m_selected, animated);
        return;
    }
    // Selecting from code does not ask or tell the delegate; for a tap, touchesEnded does that
    // around this call.
    if (!isValid(*p)) return;
    if (m_selected && *m_selected != *p) {
        if (TableViewCell* old = cellForRowAtIndexPath(*m_selected)) old->setSelected(false, false);
    }
    // Stored before scrolling, so that a cell fetched on the way is configured as selected. The
    // last step then covers a cell that was already showing.
    m_selected = *p;
    if (position != ScrollPosition::None) scrollToRowAtIndexPath(*p, position, animated);
    if (TableViewCell* cell = cellForRowAtIndexPath(*p)) cell->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath p, bool animated)
{
    if (m_selected && *m_selected == p) m_selected.reset();
    // The cell is told even when p is not the stored selection, so a selected look without a
    // matching m_selected is removed too.
    if (TableViewCell* cell = cellForRowAtIndexPath(p)) cell->setSelected(false, animated);
}

void TableView::scrollToRowAtIndexPath(IndexPath p, ScrollPosition position, bool animated)
{
    if (!m_loaded && m_dataSource) reloadData();
    if (!isValid(p)) return;
    const QRectF r = rectForRowAtIndexPath(p);
    const double h = bounds().height();
    double y = contentOffset().y();
    switch (position) {
    case ScrollPosition::Top: y = r.top(); break;
    case ScrollPosition::Middle: y = r.center().y() - h / 2; break;
    case ScrollPosition::Bottom: y = r.bottom() - h; break;
    // Moves no further than needed. With y at 100 and a height of 480 the view ends at 580, so a
    // row from 560 to 604 gives y 124, while a row already in full view leaves y alone.
    case ScrollPosition::None:
        if (r.top() < y) y = r.top();
        else if (r.bottom() > y + h) y = r.bottom() - h;
        break;
    }
    // Rows near either end cannot reach the wanted position. Centring a first row of 44 in a view
    // of 480 asks for 22 - 240 = -218, which becomes 0.
    y = std::clamp(y, 0.0, maximumContentOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

// --- Row changes -----------------------------------------------------------------------------------

void TableView::beginUpdates() { m_rows->beginUpdates(); }

void TableView::endUpdates()
{
    // The gathered deletions and insertions are applied as one change, so shown cells are moved to
    // their new rows once, with both lists in hand.
    if (auto batch = m_rows->endUpdates()) applyRowChanges(std::move(batch->deleted), std::move(batch->inserted), batch->animation);
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, RowAnimation animation)
{
    // Outside a batch the change is applied at once and the row counts are read again, so the data
    // source must already hold the new rows when this is called. Inside a batch that is put off
    // until endUpdates.
    if (m_rows->isGathering()) m_rows->gather({}, paths, animation);
    else applyRowChanges({}, paths, animation);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, RowAnimation animation)
{
    if (m_rows->isGathering()) m_rows->gather(paths, {}, animation);
    else applyRowChanges(paths, {}, animation);
}

// Gives back the cells of the listed rows, and the layout then asks for them again. Rows without a
// cell need nothing, since they are asked for when they scroll into view. The stored row heights
// stay as they are.
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, RowAnimation)
{
    if (!m_loaded) return;
    for (const IndexPath& p : paths) {
        auto it = m_visible.find(p);
        if (it == m_visible.end()) continue;
        TableViewCell* cell = it->second;
        m_visible.erase(it);
        enqueue(cell);
    }
    layoutVisibleCells(false);
}

// Carries the shown cells over a change of rows without a full reload. Cells are filed under their
// new paths, the geometry is rebuilt from the new counts, and the difference between old and new
// tops becomes the start of a slide. The old frames have to be read before the layout moves them.
void TableView::applyRowChanges(std::vector<IndexPath> deleted, std::vector<IndexPath> inserted, RowAnimation animation)
{
    if (!m_loaded) {
        reloadData();
        return;
    }
    if (m_touch->gesture() == TableTouchTracker::Gesture::Reorder) finishReorder(false);
    // unique drops only neighbouring duplicates, so the paths are sorted first.
    std::sort(deleted.begin(), deleted.end());
    deleted.erase(std::unique(deleted.begin(), deleted.end()), deleted.end());
    std::sort(inserted.begin(), inserted.end());
    inserted.erase(std::unique(inserted.begin(), inserted.end()), inserted.end());

    auto remap = [&](IndexPath p) { return TableRowAnimator::placeAfterChange(p, deleted, inserted); };

    const bool animate = animation != RowAnimation::None && isVisible();
    std::unordered_map<IndexPath, QPointer<TableViewCell>> moved;
    std::unordered_map<TableViewCell*, double> oldTops;
    for (auto& [p, cell] : m_visible) {
        if (!cell) continue;
        // A row with no new place was deleted: its cell goes to the animator to fade out, or
        // straight to the pool when nothing is animated.
        if (auto q = remap(p)) {
            moved[*q] = cell;
            // Read from the frame and not from the old row tops, so a change made during a running
            // slide starts from where the cell is seen.
            oldTops[cell] = cell->frame().top();
        } else if (animate) {
            m_rows->addLeaving(cell);
        } else {
            enqueue(cell);
        }
    }
    m_visible = std::move(moved);
    if (m_selected) m_selected = remap(*m_selected);
    // Cleared before the cells are configured below, which takes the confirmation off the cell
    // that showed it.
    if (m_confirming) m_confirming.reset();

    rebuildGeometry();
    if (m_selected && !isValid(*m_selected)) m_selected.reset();
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!isValid(it->first)) {
            // The data source's counts disagree with the change it announced.
            TableViewCell* cell = it->second;
            it = m_visible.erase(it);
            enqueue(cell);
        } else {
            // The cell is the same but its path may be new, and the position in a group, the
            // editing style and the grip depend on it.
            configureCell(it->second, it->first, false);
            ++it;
        }
    }
    if (!animate) {
        layoutVisibleCells(false);
        return;
    }
    std::unordered_map<TableViewCell*, double> offsets;
    for (auto& [p, cell] : m_visible) {
        const double newTop = cellFrame(p).top();
        auto old = oldTops.find(cell);
        // A cell that stood at 132 and now belongs at 88 gets an offset of 44, so it starts where
        // it was and has 44 to travel.
        if (old != oldTops.end() && old->second != newTop) offsets[cell] = old->second - newTop;
    }
    // Notes the cells that had a row before the layout, so that those fetched by it can be told
    // apart and faded in.
    std::vector<TableViewCell*> before;
    for (auto& [p, cell] : m_visible) before.push_back(cell);
    // The offsets have to be in place before the layout; otherwise the cells would jump to their
    // new places first.
    m_rows->setOffsets(std::move(offsets));
    layoutVisibleCells(false);
    // Rows that came in fade in; rows that went fade out.
    std::vector<QPointer<TableViewCell>> appearing;
    for (auto& [p, cell] : m_visible)
        if (std::find(before.begin(), before.end(), cell.data()) == before.end()) appearing.push_back(cell);
    // The animator gets two ways back into the table: one to lay the rows out, one to return a
    // cell to the pool.
    m_rows->start(std::move(appearing), [this] { layoutVisibleCells(false); }, [this](TableViewCell* c) { enqueue(c); });
}

// --- Editing ---------------------------------------------------------------------------------------

void TableView::setEditing(bool editing, bool animated)
{
    if (m_touch->gesture() == TableTouchTracker::Gesture::Reorder) finishReorder(false);
    // configureCell reads both members, so they are set before the loop; turning editing on or off
    // also closes an open confirmation.
    m_confirming.reset();
    m_editing = editing;
    for (auto& [p, cell] : m_visible)
        if (cell) configureCell(cell, p, animated);
}

// Keeps the confirmation to one row: the old row's cell is reset before the new path is stored.
// Passing nullopt just puts it away. The path is kept even if the row has no cell, and
// configureCell shows the confirmation once it gets one.
void TableView::showDeleteConfirmation(std::optional<IndexPath> p)
{
    if (m_confirming) {
        if (TableViewCell* old = cellForRowAtIndexPath(*m_confirming)) old->setShowingDeleteConfirmation(false);
    }
    m_confirming = p;
    if (p) {
        if (TableViewCell* cell = cellForRowAtIndexPath(*p)) cell->setShowingDeleteConfirmation(true);
    }
}

// One step of a drag, run when the finger moves and repeated while it rests near an edge. It
// scrolls first, because the row under the dragged cell depends on the new offset, then moves the
// cell, picks the target and lays out the other rows to make room.
void TableView::updateReorder()
{
    TableViewCell* cell = m_rows->reorderCell();
    if (!cell) return;
    if (const double scroll = m_rows->edgeSpeed(bounds().height()); scroll != 0) {
        const double y = std::clamp(contentOffset().y() + scroll, 0.0, maximumContentOffset().y());
        applyContentOffset(QPointF(contentOffset().x(), y));
    }
    QRectF f = cell->frame();
    const double top = m_rows->draggedTop(f.height(), bounds().height());
    f.moveTop(top);
    cell->setFrame(f);
    const IndexPath from = m_rows->reorderFrom();
    // The middle of the dragged row decides, in content coordinates: a cell of 44 at 100 in a
    // table scrolled by 200 points at 322.
    IndexPath proposed = reorderTarget(top + contentOffset().y() + f.height() / 2);
    if (m_delegate) proposed = m_delegate->targetIndexPathForMoveFromRowAtIndexPath(*this, from, proposed);
    const bool sameSection = proposed.section == from.section;
    // Within its own section the row can take the places there are; another section gains it and
    // so has one more, which for 3 rows allows 0 to 3. An answer from the delegate outside these
    // limits is passed over, and the earlier target stays.
    const int limit = numberOfRowsInSection(proposed.section) + (sameSection ? 0 : 1);
    if (proposed.section >= 0 && proposed.section < numberOfSections() && proposed.row >= 0 && proposed.row < limit)
        m_rows->setReorderTarget(proposed);
    layoutVisibleCells(false);
}

IndexPath TableView::reorderTarget(double contentY) const
{
    // The row whose place the dragged row's middle is over, within the table's rows.
    for (int si = 0; si < numberOfSections(); ++si) {
        const Section& s = m_sections[static_cast<size_t>(si)];
        const bool last = si == numberOfSections() - 1;
        const bool sameSection = si == m_rows->reorderFrom().section;
        const int rows = sameSection ? s.rows : s.rows + 1; // another section gains a row
        if (rows <= 0) continue;
        // A middle over the section's header gives row 0, and one below its last row gives the
        // last place, which is row 3 in another section of 3 rows. The last section also takes
        // what lies below it, so dragging past the end still finds a target.
        if (contentY < s.rowTops.back() + s.footerHeight || last) {
            auto it = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), contentY);
            int row = static_cast<int>(it - s.rowTops.begin()) - 1;
            if (contentY >= s.rowTops.back()) row = rows - 1;
            row = std::clamp(row, 0, rows - 1);
            if (contentY < s.rowTops.front()) row = 0;
            return IndexPath(si, row);
        }
    }
    return m_rows->reorderFrom();
}

void TableView::finishReorder(bool commit)
{
    // Takes the drag's data out first. With the drag ended and the gesture reset, cellFrame adds
    // no more displacement to the layouts below.
    const TableRowAnimator::Reorder drag = m_rows->endReorder();
    const IndexPath from = drag.from;
    const IndexPath to = drag.to;
    QPointer<TableViewCell> cell = drag.cell;
    m_touch->setGesture(TableTouchTracker::Gesture::None);
    if (cell) cell->setHighlighted(false, false);
    // A drag given up, or dropped where it started, changes no data; the cells just go back to
    // their rows, the dragged one included.
    if (!commit || from == to || !isValid(from)) {
        layoutVisibleCells(false);
        if (cell) {
            if (auto p = indexPathForCell(cell)) cell->setFrame(cellFrame(*p));
        }
        return;
    }
    // The data source's code may destroy the table during the call; the pointer then turns null,
    // and no member may be touched after that.
    QPointer<TableView> self(this);
    // Has to come before the rebuild, which asks for the counts and heights in the new order.
    if (m_dataSource) m_dataSource->moveRowAtIndexPath(*this, from, to);
    if (!self) return;
    // The rows between have moved by one; their cells show other rows now, so they are laid out again.
    if (m_selected) m_selected = TableRowAnimator::placeAfterMove(*m_selected, from, to, true);
    // The shown cells are kept and filed under new paths. Moving row 1 to row 3 of a section puts
    // its cell under 3, and those of rows 2 and 3 under 1 and 2.
    std::unordered_map<IndexPath, QPointer<TableViewCell>> moved;
    for (auto& [p, c] : m_visible)
        if (c) moved[TableRowAnimator::placeAfterMove(p, from, to, false)] = c;
    m_visible = std::move(moved);
    rebuildGeometry();
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!isValid(it->first)) {
            TableViewCell* c = it->second;
            it = m_visible.erase(it);
            enqueue(c);
        } else {
            configureCell(it->second, it->first, false);
            ++it;
        }
    }
    layoutVisibleCells(false);
}

// --- Touches ---------------------------------------------------------------------------------------

void TableView::touchesBegan(const TouchSet& touches)
{
    using Gesture = TableTouchTracker::Gesture;
    // One finger is followed at a time, so others are ignored until it lifts. The tests below run
    // in order of precedence: the index, an open confirmation, a row's controls, a list in motion
    // and last a plain tap.
    if (touches.empty() || m_touch->isTracking()) return;
    const Touch& t = touches.front();
    m_touch->begin(t);
    // Rows are looked up in content coordinates, while cells, headers and the index strip have
    // frames in the view, so both points are needed.
    const QPointF local = t.locationInView(this);
    const QPointF content = local + contentOffset();
    std::optional<IndexPath> row = indexPathForRowAtPoint(content);
    // A header floating over rows takes the touch off them.
    for (HeaderView* h : m_headerViews)
        if (!h->isHidden() && h->frame().contains(local)) row.reset();
    m_touch->setRow(row);
    TableViewCell* cell = row ? cellForRowAtIndexPath(*row) : nullptr;
    const QPointF inCell = cell ? local - cell->frame().topLeft() : QPointF();

    // The strip lies over the right edge of the rows, so it is tested before them.
    if (m_indexStrip && !m_indexStrip->isHidden() && m_indexStrip->frame().contains(local)) {
        m_touch->setGesture(Gesture::Index);
        stopScrolling();
        m_indexStrip->setTouched(true);
        scrollToIndexAt(local.y() - m_indexStrip->frame().top());
        return; // the index owns the finger
    }
    // An open confirmation takes the touch before the row's other controls are looked at.
    if (m_confirming) {
        TableViewCell* confirming = cellForRowAtIndexPath(*m_confirming);
        if (confirming && confirming == cell && cell->deleteConfirmationButtonRect().contains(inCell)) {
            m_touch->setGesture(Gesture::ConfirmButton);
        } else {
            // A touch anywhere else puts the confirmation away and does nothing more.
            showDeleteConfirmation(std::nullopt);
            m_touch->setGesture(Gesture::None);
            m_touch->setRow(std::nullopt);
        }
    } else if (cell && m_editing && cell->reorderControlRect().contains(inCell)) {
        m_touch->setGesture(Gesture::Reorder);
        // Passes how far down the cell the finger took hold and where it is in the table: a cell
        // at 80 touched at 95 gives 15 and 95.
        m_rows->beginReorder(*row, cell, local.y() - cell->frame().top(), local.y());
        cell->raise();
        return; // the grip owns the finger: no scrolling
    } else if (cell && m_editing && cell->editingStyle() != TableViewCell::EditingStyle::None
               && cell->deleteControlRect().contains(inCell)) {
        m_touch->setGesture(Gesture::DeleteControl);
    } else if (cell && !m_editing && cell->accessoryButtonRect().contains(inCell)) {
        m_touch->setGesture(Gesture::Accessory);
    } else if (isMoving()) {
        m_touch->setGesture(Gesture::None); // a touch that stops a moving list only stops it
    } else if (cell && m_allowsSelection && (!m_editing || m_allowsSelectionDuringEditing)) {
        m_touch->setGesture(Gesture::Tap);
        m_touch->highlight(cell);
    } else if (cell && !m_editing) {
        m_touch->setGesture(Gesture::Tap); // a tap that may still become a swipe
    }
    // The scroll view hears of the start here, so touchesEnded and touchesCancelled also pass it
    // the end for these gestures. Index and grip touches returned earlier and are kept from it
    // throughout.
    ScrollView::touchesBegan(touches);
}

bool TableView::shouldBeginDragging(const QPointF& translation)
{
    const std::optional<IndexPath> row = m_touch->row();
    // isSwipe is true only when a row is set, so it has to stand before the uses of *row. Since it
    // also asks for a Tap or Accessory gesture, a touch that stopped a moving list cannot open a
    // confirmation.
    if (!m_editing && m_touch->isSwipe(translation) && cellAllowsEditing(*row)) {
        const TableViewCell::EditingStyle style = m_delegate ? m_delegate->editingStyleForRowAtIndexPath(*this, *row)
                                                             : TableViewCell::EditingStyle::Delete;
        // Rows with another editing style let the drag go on as a scroll. Returning false below
        // keeps the swipe from scrolling the table.
        if (style == TableViewCell::EditingStyle::Delete) {
            m_touch->clearHighlight();
            m_touch->setGesture(TableTouchTracker::Gesture::Swipe);
            showDeleteConfirmation(*row);
            return false;
        }
    }
    return true;
}

void TableView::touchBecameDrag()
{
    m_touch->clearHighlight();
    // With the gesture gone, lifting the finger after a scroll is not taken for a tap on the row
    // it started on.
    m_touch->setGesture(TableTouchTracker::Gesture::None);
}

void TableView::touchesMoved(const TouchSet& touches)
{
    using Gesture = TableTouchTracker::Gesture;
    const Touch* t = m_touch->find(touches);
    if (!t) return;
    if (m_touch->gesture() == Gesture::Reorder) {
        if (!m_rows->reorderCell()) return;
        m_rows->setFingerY(t->locationInView(this).y());
        updateReorder();
        // A finger resting near an edge keeps the list scrolling under the dragged row.
        m_rows->keepScrolling([this] {
            if (m_touch->gesture() != TableTouchTracker::Gesture::Reorder || !m_rows->reorderCell()
                || m_rows->edgeSpeed(bounds().height()) == 0)
                return false;
            updateReorder();
            return true;
        });
        return;
    }
    if (m_touch->gesture() == Gesture::Index) {
        scrollToIndexAt(t->locationInView(this).y() - m_indexStrip->frame().top());
        return;
    }
    // The confirmation is already open, so the rest of the movement is kept from the scroll view.
    if (m_touch->gesture() == Gesture::Swipe) return;
    ScrollView::touchesMoved(touches);
}

void TableView::touchesEnded(const TouchSet& touches)
{
    using Gesture = TableTouchTracker::Gesture;
    const Touch* t = m_touch->find(touches);
    if (!t) return;
    const QPointF local = t->locationInView(this);
    // Copied out because end() clears both. It also stops the tracking, so cells given back from
    // here on are hidden at once.
    const Gesture gesture = m_touch->gesture();
    const std::optional<IndexPath> row = m_touch->row();
    m_touch->end();
    // Cells given back during the touch were parked out of sight, still shown; with the finger
    // gone they can be hidden.
    m_pool->hideAll();
    QPointer<TableView> self(this);

    if (gesture == Gesture::Reorder) {
        m_touch->setGesture(Gesture::Reorder); // finishReorder reads the displacement
        finishReorder(true);
        return;
    }
    if (gesture == Gesture::Index) {
        if (m_indexStrip) m_indexStrip->setTouched(false);
        return;
    }
    ScrollView::touchesEnded(touches);
    // The call above may have run code that destroyed the table.
    if (!self) return;
    // Looked up again by path, since the row may have lost its cell or been given another during
    // the touch.
    TableViewCell* cell = row ? cellForRowAtIndexPath(*row) : nullptr;
    const QPointF inCell = cell ? local - cell->frame().topLeft() : QPointF();

    // A control acts only if the finger lifts inside the rectangle it came down in, so sliding off
    // before lifting calls it off. Swipe and None need nothing more.
    switch (gesture) {
    case Gesture::DeleteControl:
        if (!row || !cell || !cell->deleteControlRect().contains(inCell)) break;
        // Deleting asks for confirmation first; inserting is done at once.
        if (cell->editingStyle() == TableViewCell::EditingStyle::Insert) {
            if (m_dataSource) m_dataSource->commitEditingStyle(*this, TableViewCell::EditingStyle::Insert, *row);
        } else {
            showDeleteConfirmation(*row);
        }
        break;
    case Gesture::ConfirmButton:
        if (row && cell && cell->deleteConfirmationButtonRect().contains(inCell)) {
            // Put away first, since the data source may answer by deleting the row, after which
            // the same path would mean another one.
            showDeleteConfirmation(std::nullopt);
            if (m_dataSource) m_dataSource->commitEditingStyle(*this, TableViewCell::EditingStyle::Delete, *row);
        }
        break;
    case Gesture::Accessory:
        if (row && cell && cell->accessoryButtonRect().contains(inCell) && m_delegate)
            m_delegate->accessoryButtonTappedForRowWithIndexPath(*this, *row);
        break;
    case Gesture::Tap: {
        m_touch->clearHighlight();
        if (!row || !cell || !cell->bounds().contains(inCell) || !m_allowsSelection || (m_editing && !m_allowsSelectionDuringEditing)) break;
        // The delegate can let the selection go ahead, send it to another row or return nothing to
        // refuse it.
        std::optional<IndexPath> target = *row;
        if (m_delegate) target = m_delegate->willSelectRowAtIndexPath(*this, *row);
        // The delegate's code has just run: the table may be gone, and the row it named may not
        // exist.
        if (!self || !target || !isValid(*target)) break;
        selectRowAtIndexPath(*target, false, ScrollPosition::None);
        if (m_delegate) m_delegate->didSelectRowAtIndexPath(*this, *target);
        break;
    }
    default: break;
    }
}

void TableView::touchesCancelled(const TouchSet& touches)
{
    using Gesture = TableTouchTracker::Gesture;
    if (!m_touch->find(touches)) return;
    const Gesture gesture = m_touch->gesture();
    m_touch->clearHighlight();
    m_touch->end();
    m_pool->hideAll();
    if (gesture == Gesture::Reorder) {
        // Set again after end() for the same reason as in touchesEnded. Passing false gives up the
        // drag, so the data source is not told of a move.
        m_touch->setGesture(Gesture::Reorder);
        finishReorder(false);
        return;
    }
    if (m_indexStrip) m_indexStrip->setTouched(false);
    if (gesture != Gesture::Index) ScrollView::touchesCancelled(touches);
}

// --- Drawing ---------------------------------------------------------------------------------------

void TableView::drawRect(QPainter& p, const QRectF&)
{
    if (m_style != Style::Plain) return;
    // Below the last row, empty rows keep the separators going.
    const double step = m_rowHeight > 1 ? m_rowHeight : defaultRowHeight;
    // The bottom edge of the first empty row, in the view. With content 132 high, no scrolling and
    // rows of 44 it is 176, and the line fills the last unit above it, from 175.
    double y = m_contentHeight - contentOffset().y() + step;
    if (y < step) y = step - std::fmod(-y, step);
    const QColor c = m_separatorColor.toQColor();
    for (; y <= bounds().height(); y += step) p.fillRect(QRectF(0, y - 1, bounds().width(), 1), c);
}

} // namespace platform
