#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "IndexPath.h"
#include "ScrollView.h"
#include "TableViewCell.h"

namespace platform {

class TableView;
class TableCellPool;
class TableRowAnimator;
class TableTouchTracker;

// The rows a table shows. Methods without an answer of their own give the quiet default noted.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView&, int section) = 0;
    // A cell for the row, taken from dequeueReusableCellWithIdentifier or made new (the table adopts it).
    virtual TableViewCell* cellForRowAtIndexPath(TableView&, IndexPath) = 0;
    virtual QString titleForHeaderInSection(TableView&, int /*section*/) { return QString(); }
    // Rows offer the editing control and swipe-to-delete only when the data source allows it, and a
    // reorder grip only when it allows moving and the cell shows its reorder control.
    virtual bool canEditRowAtIndexPath(TableView&, IndexPath) { return false; }
    virtual bool canMoveRowAtIndexPath(TableView&, IndexPath) { return false; }
    virtual void commitEditingStyle(TableView&, TableViewCell::EditingStyle, IndexPath) {}
    // The data source moves its own data; the table has already moved the row on the screen.
    virtual void moveRowAtIndexPath(TableView&, IndexPath /*from*/, IndexPath /*to*/) {}
    // Titles of the index along the right edge; the n-th leads to section n (or the last one).
    virtual QStringList sectionIndexTitlesForTableView(TableView&) { return {}; }
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual double heightForRowAtIndexPath(TableView& tableView, IndexPath);
    virtual double heightForHeaderInSection(TableView& tableView, int section);
    // Answers the row to select instead (or nullopt to refuse the selection).
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, IndexPath p) { return p; }
    virtual void didSelectRowAtIndexPath(TableView&, IndexPath) {}
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath) {}
    // Overrides the cell's own accessory type when answered.
    virtual std::optional<TableViewCell::AccessoryType> accessoryTypeForRowWithIndexPath(TableView&, IndexPath) { return std::nullopt; }
    virtual TableViewCell::EditingStyle editingStyleForRowAtIndexPath(TableView&, IndexPath) { return TableViewCell::EditingStyle::Delete; }
    virtual void willDisplayCell(TableView&, TableViewCell*, IndexPath) {}
    // The destination a dragged row would land on; answer another to keep it out of places.
    virtual IndexPath targetIndexPathForMoveFromRowAtIndexPath(TableView&, IndexPath /*from*/, IndexPath proposed) { return proposed; }
};

// A scrolling list of rows in sections. Only the rows on the screen have cells: cells that scroll away
// go back to a pool by reuse identifier and come out again from dequeueReusableCellWithIdentifier, so a
// list of any length costs a screenful of cells. The data source is asked for counts and heights on
// reloadData; answers that change without a reload, cells that do not come, or rows that no longer
// exist leave the table drawing what is still valid.
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    // Every animation but None fades rows in and out while the others slide to their places.
    enum class RowAnimation { Fade, Right, Left, Top, Bottom, None };

    explicit TableView(const QRectF& frame = QRectF(), Style style = Style::Plain, QWidget* parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }

    TableViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource* ds);
    TableViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate* d);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double h);
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double h);
    Color separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const Color& c);

    // Asks for every count, height and visible cell again; the selected row stays selected while it exists.
    void reloadData();

    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    bool isValid(IndexPath p) const;

    // Reuse: a pooled cell of that identifier (made ready by prepareForReuse), or nullptr.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);

    // Visible rows and their cells; nullptr for a row without a cell on the screen.
    TableViewCell* cellForRowAtIndexPath(IndexPath p) const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::vector<TableViewCell*> visibleCells() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& contentPoint) const;
    QRectF rectForRowAtIndexPath(IndexPath p) const;     // content coordinates; null for a bad row
    QRectF rectForSection(int section) const;
    // Where the section index stands (table coordinates); null without index titles.
    QRectF sectionIndexRect() const;
    // The header view of a section while it is on the screen, or nullptr.
    View* headerViewForSection(int section) const;

    // Selection (one row).
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRowAtIndexPath(std::optional<IndexPath> p, bool animated, ScrollPosition position);
    void deselectRowAtIndexPath(IndexPath p, bool animated);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool a) { m_allowsSelection = a; }
    bool allowsSelectionDuringEditing() const { return m_allowsSelectionDuringEditing; }
    void setAllowsSelectionDuringEditing(bool a) { m_allowsSelectionDuringEditing = a; }

    void scrollToRowAtIndexPath(IndexPath p, ScrollPosition position, bool animated);

    // Row changes the data source has already made. Between beginUpdates and endUpdates they are
    // gathered and shown together.
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, RowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, RowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, RowAnimation animation);

    // Editing: delete controls and reorder grips on the rows the data source allows.
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing) { setEditing(editing, false); }
    void setEditing(bool editing, bool animated);
    // The row showing its "Delete" confirmation button, if any.
    std::optional<IndexPath> indexPathShowingDeleteConfirmation() const { return m_confirming; }

    // Headers and footers of the plain and grouped styles.
    static constexpr double defaultRowHeight = 44.0;
    static constexpr double groupedInset = 10.0;

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void layoutSubviews() override;

    // Cells on the screen plus cells in the pool: what the table holds.
    int numberOfCellObjects() const;

protected:
    void scrollContentsBy(const QPointF& delta) override;
    void showEvent(QShowEvent* event) override;
    bool shouldBeginDragging(const QPointF& translation) override;
    void touchBecameDrag() override;

private:
    struct Section {
        int rows = 0;
        double top = 0;          // content y of the section's header
        double headerHeight = 0;
        double footerHeight = 0;
        QString header;
        std::vector<double> rowTops; // content y of each row, plus one past the last
    };
    class HeaderView;
    class IndexStrip;

    void rebuildGeometry();
    void rebuildSections();
    void layoutVisibleCells(bool force);
    void enqueue(TableViewCell* cell);
    void adopt(TableViewCell* cell);
    void configureCell(TableViewCell* cell, IndexPath p, bool animated);
    QRectF cellFrame(IndexPath p) const;
    double rowHeightFor(IndexPath p);
    void showDeleteConfirmation(std::optional<IndexPath> p);
    void finishReorder(bool commit);
    IndexPath reorderTarget(double contentY) const;
    void updateReorder();
    void layoutHeaders();
    void layoutIndexStrip();
    int titlesCount() const;
    void scrollToIndexAt(double stripY);
    void applyRowChanges(std::vector<IndexPath> deleted, std::vector<IndexPath> inserted, RowAnimation animation);
    QWidget* firstOverlay() const;
    bool cellAllowsEditing(IndexPath p);
    bool cellAllowsMove(IndexPath p);

    Style m_style;
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    double m_rowHeight = defaultRowHeight;
    double m_sectionHeaderHeight = 22.0;
    Color m_separatorColor = Color::white(0.88f);
    std::vector<Section> m_sections;
    double m_contentHeight = 0;

    std::unordered_map<IndexPath, QPointer<TableViewCell>> m_visible;
    std::unique_ptr<TableCellPool> m_pool;
    std::unique_ptr<TableRowAnimator> m_rows;
    std::unique_ptr<TableTouchTracker> m_touch;
    std::vector<HeaderView*> m_headerViews;
    IndexStrip* m_indexStrip = nullptr;

    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_confirming;
    bool m_allowsSelection = true;
    bool m_allowsSelectionDuringEditing = false;
    bool m_editing = false;
    bool m_loaded = false;
    bool m_inLayout = false;
    bool m_reloadPending = false;
    bool m_inDeferredReload = false;
};

} // namespace platform
