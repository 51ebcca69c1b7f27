// The 2,000-row table: detail buttons and disclosure indicators on alternate rows, selection shown
// above the list, Edit and Done for delete and reorder controls, and swipe-to-delete outside editing.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include "AlertView.h"
#include "BarButtonItem.h"
#include "Label.h"
#include "NavigationItem.h"
#include "TableView.h"

using namespace platform;

namespace {

// The page keeps the row names in m_rows and serves the table from it, with a path's row used
// directly as the index. Deleting and moving change m_rows and report in m_status, and a selection
// is shown there too. The navigation bar's right item switches editing on and off by replacing
// itself. Whatever changes the table's rows must change m_rows in step.
class TablePage : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    // The names are made before any view exists, so the table finds its rows ready when it first
    // asks.
    TablePage()
    {
        m_rows.reserve(2000);
        for (int i = 1; i <= 2000; ++i) m_rows.push_back(localizedString("Row %1").arg(i));
    }

    void viewDidLoad() override
    {
        View* v = view();
        const QRectF b = v->bounds();
        m_status = new Label(QRectF(0, 0, b.width(), 28));
        m_status->setBackgroundColor(Color::white(0.93f));
        m_status->setTextAlignment(TextAlignment::Center);
        m_status->setFont(systemFontOfSize(14));
        v->addSubview(m_status);
        m_table = new TableView(QRectF(0, 28, b.width(), b.height() - 28));
        m_table->setDataSource(this);
        m_table->setDelegate(this);
        v->addSubview(m_table);
        showEditButton();
        // Comes last because it writes to m_status and reads the selection from m_table.
        updateStatus();
    }

    void viewDidAppear(bool animated) override
    {
        ViewController::viewDidAppear(animated);
        m_table->flashScrollIndicators();
    }

    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(m_rows.size()); }

    // Style and reorder control are set once, when a cell is made. Text, detail text and accessory
    // depend on the row and are set every time, because a dequeued cell still shows its former
    // row.
    TableViewCell* cellForRowAtIndexPath(TableView& table, IndexPath p) override
    {
        TableViewCell* cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Subtitle, "Row");
            cell->setShowsReorderControl(true);
        }
        const QString& name = m_rows[static_cast<size_t>(p.row)];
        cell->setText(name);
        // The parity comes from the number in the name, not from the row index, so a row keeps its
        // accessory after others are moved or deleted. "Row 7" gives "7", and 7 % 2 is 1, hence a
        // detail button; "Row 8" gets the disclosure indicator. A last word that is no number
        // converts to 0 and counts as even.
        const bool detail = name.section(' ', -1).toInt() % 2 == 1;
        cell->detailTextLabel()->setText(detail ? localizedString("Detail button") : localizedString("Disclosure indicator"));
        cell->setAccessoryType(detail ? TableViewCell::AccessoryType::DetailDisclosureButton
                                      : TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }

    bool canEditRowAtIndexPath(TableView&, IndexPath) override { return true; }
    bool canMoveRowAtIndexPath(TableView&, IndexPath) override { return true; }

    void commitEditingStyle(TableView& table, TableViewCell::EditingStyle style, IndexPath p) override
    {
        // Only deletion is handled, and a row at or past the end of m_rows is ignored.
        if (style != TableViewCell::EditingStyle::Delete || p.row >= static_cast<int>(m_rows.size())) return;
        // The name is read before the erase below removes it.
        m_status->setText(localizedString("Deleted %1").arg(m_rows[static_cast<size_t>(p.row)]));
        // The model shrinks before the table is told, so that a count asked for during the
        // deletion is already the new one.
        m_rows.erase(m_rows.begin() + p.row);
        table.deleteRowsAtIndexPaths({p}, TableView::RowAnimation::Fade);
    }

    // The target is an index into the list as it stands after the removal. Moving row 1 to row 3
    // in A B C D leaves A C D, and inserting at 3 gives A C D B. The caption counts from one and
    // says place 4.
    void moveRowAtIndexPath(TableView&, IndexPath from, IndexPath to) override
    {
        // A copy, not a reference, because the erase on the next line destroys the element.
        const QString moved = m_rows[static_cast<size_t>(from.row)];
        m_rows.erase(m_rows.begin() + from.row);
        m_rows.insert(m_rows.begin() + to.row, moved);
        m_status->setText(localizedString("Moved %1 to place %2").arg(moved).arg(to.row + 1));
    }

    void didSelectRowAtIndexPath(TableView&, IndexPath) override { updateStatus(); }

    void accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath p) override
    {
        auto* alert = new AlertView(m_rows[static_cast<size_t>(p.row)], localizedString("The detail button of this row was tapped."),
                                    nullptr, localizedString("OK"));
        alert->show();
    }

private:
    void updateStatus()
    {
        // With no table yet, or nothing selected, the caption falls back to the row count. %L1
        // writes the number in the locale's manner, such as 2,000 in English.
        const auto selected = m_table ? m_table->indexPathForSelectedRow() : std::nullopt;
        m_status->setText(selected ? localizedString("Selected: %1").arg(m_rows[static_cast<size_t>(selected->row)])
                                   : localizedString("%L1 rows").arg(m_rows.size()));
    }

    // Edit and Done take turns: a tap on Edit starts editing and puts a new Done item in its
    // place, and a tap on Done ends editing and calls this method again for a new Edit item.
    void showEditButton()
    {
        auto* edit = new BarButtonItem(BarButtonItem::SystemItem::Edit, this);
        QObject::connect(edit, &BarButtonItem::triggered, this, [this] {
            m_table->setEditing(true, true);
            auto* done = new BarButtonItem(BarButtonItem::SystemItem::Done, this);
            QObject::connect(done, &BarButtonItem::triggered, this, [this] {
                m_table->setEditing(false, true);
                showEditButton();
            });
            navigationItem()->setRightBarButtonItem(done, true);
        });
        navigationItem()->setRightBarButtonItem(edit, true);
    }

    std::vector<QString> m_rows;
    TableView* m_table = nullptr;
    Label* m_status = nullptr;
};

const gallery::PageRegistrar registrar("Table", 50, [] { return new TablePage; });

} // namespace
