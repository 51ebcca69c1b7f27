/*
 * Checks a TableView from outside: touches, mouse events and direct calls go in, and the results
 * are read from its cells, its offset and the calls it makes. Rows is both data source and
 * delegate; the table asks it for counts and cells, and it records what it is told. The fixture
 * installs a 2000 row instance through use(), and several tests pass a subclass with unusual
 * answers the same way. Model and table must change together: items is edited before the table
 * hears of an insert or delete, and other edits stay unseen until reloadData(). settle() gives
 * animations time to end before final positions are read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

#include "Label.h"
#include "ListTestSupport.h"
#include "TableView.h"

using namespace platform;
using namespace listtest;

namespace {

// Row height when the delegate gives none. Together with kHeight it fixes the expected rows: 460 /
// 44 is 10.45, so at offset 0 rows 0 to 10 show, the last one only in part.
constexpr double kRow = 44.0;
constexpr double kHeight = 460.0;

// A list of named rows that records what the table asks and tells.
struct Rows : TableViewDataSource, TableViewDelegate {
    // Row n shows items[n]. The section is ignored, so a subclass with several sections shows the
    // same texts in each.
    std::vector<QString> items;
    // Goes up only when the pool had no cell to give, which is how tests can see whether reuse
    // happens.
    int cellsMade = 0;
    std::set<int> notEditable;
    std::set<int> notMovable;
    std::map<int, TableViewCell::AccessoryType> accessories;
    std::vector<IndexPath> committed, selected, accessoryTaps, displayed;
    std::vector<std::pair<IndexPath, IndexPath>> moves;
    // Left empty, a tap selects the row that was tapped. When set, its answer replaces that row,
    // and nullopt refuses the selection.
    std::function<std::optional<IndexPath>(IndexPath)> willSelect;
    // Odd rows ask for a cell of a second kind (identifier "Detail", subtitle style) when set.
    bool twoKinds = false;
    // Static, so that tests can work out the expected kind by the same rule: with twoKinds row 3
    // gives "Detail" and row 4 "Row"; without it both give "Row".
    static QString identifierFor(bool twoKinds, int row) { return twoKinds && row % 2 ? "Detail" : "Row"; }

    explicit Rows(int n)
    {
        for (int i = 0; i < n; ++i) items.push_back(QStringLiteral("Row %1").arg(i));
    }
    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(items.size()); }
    TableViewCell* cellForRowAtIndexPath(TableView& t, IndexPath p) override
    {
        const QString identifier = identifierFor(twoKinds, p.row);
        // A pooled cell still carries the text and accessory of its former row, so both are set
        // again below for old and new cells alike.
        TableViewCell* cell = t.dequeueReusableCellWithIdentifier(identifier);
        if (!cell) {
            cell = new TableViewCell(identifier == "Row" ? TableViewCell::Style::Default : TableViewCell::Style::Subtitle, identifier);
            // This only permits a grip. It appears while the table is editing, on rows that
            // canMoveRowAtIndexPath() accepts.
            cell->setShowsReorderControl(true);
            ++cellsMade;
        }
        // A row past the end still gets a cell, with whatever text that cell had before.
        if (p.row >= 0 && p.row < static_cast<int>(items.size())) cell->setText(items[static_cast<size_t>(p.row)]);
        auto a = accessories.find(p.row);
        // None has to be written too, or a reused cell would keep the accessory of another row.
        cell->setAccessoryType(a == accessories.end() ? TableViewCell::AccessoryType::None : a->second);
        return cell;
    }
    bool canEditRowAtIndexPath(TableView&, IndexPath p) override { return !notEditable.count(p.row); }
    bool canMoveRowAtIndexPath(TableView&, IndexPath p) override { return !notMovable.count(p.row); }
    void commitEditingStyle(TableView& t, TableViewCell::EditingStyle style, IndexPath p) override
    {
        // On any other style the assertion also returns from this function, so neither items nor
        // the table is changed.
        ASSERT_EQ(style, TableViewCell::EditingStyle::Delete);
        committed.push_back(p);
        // The model shrinks first, so that the count is already right when the table handles the
        // delete.
        items.erase(items.begin() + p.row);
        t.deleteRowsAtIndexPaths({p}, TableView::RowAnimation::None);
    }
    void moveRowAtIndexPath(TableView&, IndexPath from, IndexPath to) override
    {
        moves.emplace_back(from, to);
        // The copy is needed because erase() destroys the original. The target is the row's place
        // after it has been taken out, hence erase before insert: moving 0 to 3 in A B C D leaves
        // B C D A.
        const QString item = items[static_cast<size_t>(from.row)];
        items.erase(items.begin() + from.row);
        items.insert(items.begin() + to.row, item);
    }
    std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, IndexPath p) override { return willSelect ? willSelect(p) : p; }
    void didSelectRowAtIndexPath(TableView&, IndexPath p) override { selected.push_back(p); }
    void accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath p) override { accessoryTaps.push_back(p); }
    std::vector<QString> displayedTexts;
    void willDisplayCell(TableView&, TableViewCell* cell, IndexPath p) override
    {
        // The text is read during the call itself, which shows whether the cell was filled before
        // it was announced.
        displayed.push_back(p);
        displayedTexts.push_back(cell->text());
    }
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override { use(rows); }
    void TearDown() override
    {
        // Lets motion end, then carries out deletions queued with deleteLater(). They are flushed
        // by type because processing events outside a running event loop leaves them waiting.
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void use(Rows& r)
    {
        table.setDataSource(&r);
        table.setDelegate(&r);
        // The table asks for counts and cells here, so both pointers must be in place first.
        table.reloadData();
    }
    // Centre of a row in the table's own coordinates, with the current offset taken off: row 3
    // gives y 154 at offset 0 and 54 at offset 100. It holds for a single section of 44 point rows
    // without a header.
    QPointF rowPoint(int row, double x = 160) const { return QPointF(x, row * kRow + kRow / 2 - table.contentOffset().y()); }
    std::vector<QString> visibleTexts() const
    {
        std::vector<QString> out;
        for (TableViewCell* c : table.visibleCells()) out.push_back(c->text());
        return out;
    }
    // Goes by the table's own list of visible rows, so it proves that texts match their rows, not
    // that the right rows are showing. The rows listed must exist in items.
    std::vector<QString> expectedTexts(const Rows& r) const
    {
        std::vector<QString> out;
        for (const IndexPath& p : table.indexPathsForVisibleRows()) out.push_back(r.items[static_cast<size_t>(p.row)]);
        return out;
    }
    QPointF confirmButtonCentre(int row)
    {
        TableViewCell* cell = table.cellForRowAtIndexPath(IndexPath(0, row));
        // A point outside the table: the tap then hits no button and the test fails at its next
        // check, without a null cell being used.
        if (!cell) return QPointF(-1, -1);
        // The button's rect is in cell coordinates; adding the cell's position gives the table
        // coordinates that tap() is called with.
        return cell->deleteConfirmationButtonRect().translated(cell->frame().topLeft()).center();
    }

    TableView table{QRectF(0, 0, 320, kHeight)};
    Rows rows{2000};
};

// --- Reuse -----------------------------------------------------------------------------------------

struct ReuseCase {
    // May lie past the end: 1e9 is cut down to the largest offset, 2000 * 44 - 460 = 87540.
    double offset;
    bool twoKinds; // odd rows use cells of another identifier
    friend void PrintTo(const ReuseCase& c, std::ostream* os) { *os << c.offset << (c.twoKinds ? " two kinds" : ""); }
};

class TableReuse : public TableViewTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(TableReuse, OnlyRowsOnTheScreenHaveCells)
{
    if (GetParam().twoKinds) {
        rows.twoKinds = true;
        table.reloadData();
        // Through the middle of the list, so cells of both kinds wait in the pool on the way.
        for (double y = 0; y < 44.0 * 40; y += 29) table.setContentOffset(QPointF(0, y));
    }
    const double offset = std::min(GetParam().offset, table.maximumContentOffset().y());
    table.setContentOffset(QPointF(0, offset));
    // The first row holds the top edge, the last one the final visible point. Taking ceil() less 1
    // leaves out a row that would begin exactly at the lower edge: at 87540 the edge is 88000, and
    // 88000 / 44 - 1 gives 1999. At 22021 the rows are 500 to 510.
    const int first = static_cast<int>(std::floor(offset / kRow));
    const int last = static_cast<int>(std::ceil((offset + kHeight) / kRow)) - 1;
    std::vector<IndexPath> expected;
    for (int r = first; r <= std::min(last, 1999); ++r) expected.emplace_back(0, r);
    EXPECT_EQ(table.indexPathsForVisibleRows(), expected);
    EXPECT_EQ(visibleTexts(), expectedTexts(rows));
    for (const IndexPath& p : expected)
        EXPECT_EQ(table.cellForRowAtIndexPath(p)->frame().top(), p.row * kRow - offset);
    // The row just below the screen must have no cell, or cells would pile up for rows out of
    // sight.
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath(0, last + 1)), nullptr);
    // At most 12 rows can touch a 460 point window, as rows 0 to 11 do at offset 30. One spare is
    // allowed, and double the number for two kinds, since a cell can only be reused under its own
    // identifier.
    EXPECT_LE(table.numberOfCellObjects(), GetParam().twoKinds ? 26 : 13);
    // Every row shows a cell of the kind it asked for.
    for (const IndexPath& p : expected) {
        SCOPED_TRACE(p.row);
        EXPECT_EQ(table.cellForRowAtIndexPath(p)->reuseIdentifier(), Rows::identifierFor(rows.twoKinds, p.row));
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, TableReuse,
                         ::testing::Values(ReuseCase{0.0, false}, ReuseCase{13.0, false}, ReuseCase{44.0 * 500 + 21, false},
                                           ReuseCase{1e9, false}, ReuseCase{13.0, true}, ReuseCase{44.0 * 500 + 21, true},
                                           ReuseCase{1e9, true}));

TEST_F(TableViewTest, ScrollingThroughTheWholeListReusesAScreenfulOfCells)
{
    // The first load in SetUp() has already made a screenful of cells; only those made after it
    // count against scrolling.
    const int atStart = rows.cellsMade;
    // Steps of 37 are shorter than a row, so no row is jumped over.
    for (double y = 0; y <= table.maximumContentOffset().y(); y += 37) table.setContentOffset(QPointF(0, y));
    table.setContentOffset(QPointF(0, 0));
    EXPECT_LE(rows.cellsMade, atStart + 2);
    EXPECT_LE(table.numberOfCellObjects(), 13);
    EXPECT_EQ(visibleTexts(), expectedTexts(rows));
}

TEST_F(TableViewTest, EachRowComingIntoViewIsAnnouncedOnce)
{
    // The reload in SetUp() announced the first screen; those entries would hide what scrolling
    // adds.
    rows.displayed.clear();
    rows.displayedTexts.clear();
    table.setContentOffset(QPointF(0, 3 * kRow));
    // Ten points more bring in no row: (142 + 460) / 44 is 13.7, so row 13 is still the last, and
    // it must not be announced again.
    table.setContentOffset(QPointF(0, 3 * kRow + 10));
    // Rows 0 to 10 were on the screen already; 11 to 13 came in, each filled before it is shown.
    EXPECT_EQ(rows.displayed, (std::vector<IndexPath>{IndexPath(0, 11), IndexPath(0, 12), IndexPath(0, 13)}));
    EXPECT_EQ(rows.displayedTexts, (std::vector<QString>{"Row 11", "Row 12", "Row 13"}));
}

TEST_F(TableViewTest, GroupedRowsAreInsetAndSectionsSpaced)
{
    TableView grouped(QRectF(0, 0, 320, kHeight), TableView::Style::Grouped);
    // The first section has no title and takes a 10 point gap, the second a 36 point header. Its
    // first row therefore starts at 10 + 132 + 10 + 36 = 188.
    struct Two : Rows {
        Two() : Rows(3) {}
        int numberOfSectionsInTableView(TableView&) override { return 2; }
        QString titleForHeaderInSection(TableView&, int s) override { return s == 0 ? QString() : QStringLiteral("Second"); }
    } two;
    grouped.setDataSource(&two);
    grouped.setDelegate(&two);
    grouped.reloadData();
    EXPECT_EQ(grouped.rectForRowAtIndexPath(IndexPath(0, 0)), QRectF(10, 10, 300, kRow));
    // Below the first group: its gap, then the second section's titled header.
    EXPECT_EQ(grouped.rectForRowAtIndexPath(IndexPath(1, 0)).top(), 10 + 3 * kRow + 10 + 36);
    EXPECT_EQ(grouped.cellForRowAtIndexPath(IndexPath(1, 2))->frame(), grouped.rectForRowAtIndexPath(IndexPath(1, 2)));
    // Rows begin at x 10, so x 5 is level with the first row but not on it.
    tap(grouped, QPointF(5, 10 + kRow / 2)); // beside the group
    EXPECT_TRUE(two.selected.empty());
}

TEST_F(TableViewTest, ReloadDataAsksForEveryVisibleRowAgain)
{
    rows.items[1] = "Changed";
    // The old text has to remain at this point: the table does not watch items and only asks again
    // when told to.
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath(0, 1))->text(), "Row 1");
    table.reloadData();
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath(0, 1))->text(), "Changed");
}

// --- Selection -------------------------------------------------------------------------------------

struct SelectionCase {
    const char* name;
    // The test taps row 3; this answer decides what becomes of that tap.
    std::function<std::optional<IndexPath>(IndexPath)> willSelect;
    // Row that must end up selected, or nullopt when the tap must select nothing.
    std::optional<int> expected;
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class TableSelection : public TableViewTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(TableSelection, TapAsksWillSelectThenSelects)
{
    rows.willSelect = GetParam().willSelect;
    tap(table, rowPoint(3));
    const auto expected = GetParam().expected;
    if (!expected) {
        EXPECT_TRUE(rows.selected.empty());
        EXPECT_FALSE(table.indexPathForSelectedRow());
    } else {
        EXPECT_EQ(rows.selected, std::vector<IndexPath>{IndexPath(0, *expected)});
        EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath(0, *expected));
    }
    // Looks at the other cells too, so a second selected row would fail. The highlight of the
    // touch must be gone even where the selection was refused.
    for (const IndexPath& p : table.indexPathsForVisibleRows()) {
        TableViewCell* cell = table.cellForRowAtIndexPath(p);
        EXPECT_EQ(cell->isSelected(), expected && p.row == *expected) << p.row;
        EXPECT_FALSE(cell->isHighlighted()) << p.row;
    }
}

// Row 5000 lies past the 2000 rows, so a redirect there has to end like a refusal, not as a
// selected row that does not exist.
INSTANTIATE_TEST_SUITE_P(All, TableSelection,
    ::testing::Values(SelectionCase{"AsTapped", nullptr, 3},
                      SelectionCase{"Redirected", [](IndexPath) { return std::optional<IndexPath>(IndexPath(0, 5)); }, 5},
                      SelectionCase{"Refused", [](IndexPath) { return std::optional<IndexPath>(); }, std::nullopt},
                      SelectionCase{"RedirectedNowhere", [](IndexPath) { return std::optional<IndexPath>(IndexPath(0, 5000)); }, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, SelectingBeforeTheFirstShowingLoadsTheRows)
{
    // Neither reloadData() nor show() is called on this table, so selecting must itself make it
    // fetch its rows; row 50 would otherwise be unknown. With Top the offset becomes 50 * 44 =
    // 2200.
    TableView fresh(QRectF(0, 0, 320, kHeight));
    fresh.setDataSource(&rows);
    fresh.selectRowAtIndexPath(IndexPath(0, 50), false, TableView::ScrollPosition::Top);
    EXPECT_EQ(fresh.indexPathForSelectedRow(), IndexPath(0, 50));
    EXPECT_DOUBLE_EQ(fresh.contentOffset().y(), 50 * kRow);
    ASSERT_NE(fresh.cellForRowAtIndexPath(IndexPath(0, 50)), nullptr);
    EXPECT_TRUE(fresh.cellForRowAtIndexPath(IndexPath(0, 50))->isSelected());
}

TEST_F(TableViewTest, DragIsAScrollNotASelection)
{
    // The finger moves up 4 rows, 176 points. Any highlight the touch gave its first row must be
    // withdrawn once the touch turns into a scroll.
    drag(table, rowPoint(6), rowPoint(2), 8);
    settle();
    EXPECT_TRUE(rows.selected.empty());
    EXPECT_GT(table.contentOffset().y(), 0.0);
    for (TableViewCell* c : table.visibleCells()) EXPECT_FALSE(c->isHighlighted() || c->isSelected());
}

TEST_F(TableViewTest, MouseDragFromARowThatScrollsAwayKeepsScrolling)
{
    table.show();
    QCoreApplication::processEvents(); // the offscreen window is exposed by its first events
    // Events sent to the window go through Qt's own choice of the widget under the mouse, which
    // direct calls to the touch methods would bypass.
    QWindow* window = table.windowHandle();
    ASSERT_NE(window, nullptr);
    // Through the window, as the mouse does: the press lands on a label of row 0.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 22));
    // The moves run on above the window to y -278, long after row 0 has left the screen in the
    // first 44 points. The finger travels 300 points in all; the check below leaves room for one
    // step of 20.
    for (int y = 22; y >= 22 - 300; y -= 20) QTest::mouseMove(window, QPoint(60, y));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 22 - 300));
    settle();
    // The pressed cell left the screen early and went back to the pool; the finger kept scrolling.
    EXPECT_GE(table.contentOffset().y(), 280.0);
    EXPECT_TRUE(rows.selected.empty());
    EXPECT_EQ(visibleTexts(), expectedTexts(rows));
}

TEST_F(TableViewTest, TapThatStopsAFlickSelectsNothing)
{
    drag(table, rowPoint(8), rowPoint(2), 6);
    ASSERT_TRUE(table.isDecelerating());
    settle(0.1);
    // Four rows below the first visible one is well inside the screen, wherever the flick has got
    // to by now.
    const int row = table.indexPathsForVisibleRows().front().row + 4;
    tap(table, rowPoint(row));
    // Read after the touch and compared once more time has passed, so a list that only paused and
    // then coasted on would fail.
    const double stopped = table.contentOffset().y();
    settle();
    EXPECT_TRUE(rows.selected.empty());
    EXPECT_EQ(table.contentOffset().y(), stopped);
    tap(table, rowPoint(row));
    EXPECT_EQ(rows.selected, std::vector<IndexPath>{IndexPath(0, row)}); // a list at rest selects again
}

TEST_F(TableViewTest, AnimatedDeselectFadesOnTheClock)
{
    table.selectRowAtIndexPath(IndexPath(0, 2), false, TableView::ScrollPosition::None);
    TableViewCell* cell = table.cellForRowAtIndexPath(IndexPath(0, 2));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->selectionAmount(), 1.0);
    // The selection itself ends at once. Only selectionAmount() takes time: it lies between 1 and
    // 0 after 0.15 s and is 0 after 0.45 s.
    table.deselectRowAtIndexPath(IndexPath(0, 2), true);
    EXPECT_FALSE(table.indexPathForSelectedRow());
    EXPECT_FALSE(cell->isSelected());
    settle(0.15);
    EXPECT_GT(cell->selectionAmount(), 0.0);
    EXPECT_LT(cell->selectionAmount(), 1.0);
    settle(0.3);
    EXPECT_EQ(cell->selectionAmount(), 0.0);
}

TEST_F(TableViewTest, SelectionFollowsTheRowNotTheCell)
{
    table.selectRowAtIndexPath(IndexPath(0, 1), false, TableView::ScrollPosition::None);
    // At 2000 the first visible row is 45, so row 1 has no cell and its former one may be serving
    // another row. The mark must not travel with that cell, and must return when row 1 does.
    table.setContentOffset(QPointF(0, 2000));
    for (TableViewCell* c : table.visibleCells()) EXPECT_FALSE(c->isSelected());
    table.setContentOffset(QPointF(0, 0));
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath(0, 1))->isSelected());
    const auto cells = table.visibleCells();
    // Exactly one: a cell that kept an old mark in the pool would make it two.
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](auto* c) { return c->isSelected(); }), 1);
}

TEST_F(TableViewTest, SelectedRowIsDrawnHighlighted)
{
    table.selectRowAtIndexPath(IndexPath(0, 1), false, TableView::ScrollPosition::None);
    QImage image(320, 460, QImage::Format_ARGB32_Premultiplied);
    // Black remains wherever the table paints nothing, so the exact white expected below proves
    // that the row's background was drawn.
    image.fill(Qt::black);
    table.render(&image);
    // The first two samples lie 5 points below the tops of rows 1 and 3, at y 49 and 137, and must
    // miss the text for the white to match. The third, y 131, is the last line of row 2, where the
    // separator runs.
    const QColor highlighted = image.pixelColor(100, static_cast<int>(kRow * 1 + 5));
    const QColor plain = image.pixelColor(100, static_cast<int>(kRow * 3 + 5));
    const QColor separator = image.pixelColor(100, static_cast<int>(kRow * 3 - 1));
    EXPECT_GT(highlighted.blue(), 200);
    EXPECT_LT(highlighted.red(), 60);
    EXPECT_EQ(plain, QColor(Qt::white));
    EXPECT_LT(separator.red(), 240);
}

// --- Accessories -----------------------------------------------------------------------------------

TEST_F(TableViewTest, DetailButtonCallsItsDelegateAndDisclosureIndicatorSelects)
{
    rows.accessories[1] = TableViewCell::AccessoryType::DetailDisclosureButton;
    rows.accessories[2] = TableViewCell::AccessoryType::DisclosureIndicator;
    // Cells take their accessory when they are filled, so the map has to be complete before this
    // reload.
    table.reloadData();
    tap(table, rowPoint(1, 300));
    EXPECT_EQ(rows.accessoryTaps, std::vector<IndexPath>{IndexPath(0, 1)});
    EXPECT_TRUE(rows.selected.empty());
    tap(table, rowPoint(2, 300));
    EXPECT_EQ(rows.selected, std::vector<IndexPath>{IndexPath(0, 2)});
    // Still one: a tap on the disclosure indicator counts as a tap on the row and is not reported
    // as an accessory tap.
    EXPECT_EQ(rows.accessoryTaps.size(), 1u);
}

TEST_F(TableViewTest, DelegateAccessoryTypeOverridesTheCells)
{
    // The inherited accessories map stays empty, so the cells themselves say None and the button
    // can come only from this answer.
    struct Override : Rows {
        using Rows::Rows;
        std::optional<TableViewCell::AccessoryType> accessoryTypeForRowWithIndexPath(TableView&, IndexPath) override
        {
            return TableViewCell::AccessoryType::DetailDisclosureButton;
        }
    } overriding(5);
    use(overriding);
    tap(table, rowPoint(4, 300));
    EXPECT_EQ(overriding.accessoryTaps, std::vector<IndexPath>{IndexPath(0, 4)});
}

// --- Deleting --------------------------------------------------------------------------------------

TEST_F(TableViewTest, EditingDeleteControlThenConfirmationCommits)
{
    // Row 1 may not be edited, so its delete control has an empty rect, and a tap where other rows
    // have theirs must have no effect.
    rows.notEditable = {1};
    table.setEditing(true, false);
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath(0, 1))->deleteControlRect().isEmpty());
    tap(table, rowPoint(1, 15));
    EXPECT_FALSE(table.indexPathShowingDeleteConfirmation());

    // The first tap only brings up the confirmation; the data source hears nothing until the
    // button itself is tapped.
    tap(table, rowPoint(2, 15));
    ASSERT_EQ(table.indexPathShowingDeleteConfirmation(), IndexPath(0, 2));
    EXPECT_TRUE(rows.committed.empty());
    tap(table, confirmButtonCentre(2));
    EXPECT_EQ(rows.committed, std::vector<IndexPath>{IndexPath(0, 2)});
    EXPECT_EQ(table.numberOfRowsInSection(0), 1999);
    // The following item has moved up into index 2, and the cell there must show it without a
    // reload by the test.
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath(0, 2))->text(), "Row 3");
    EXPECT_EQ(visibleTexts(), expectedTexts(rows));
    EXPECT_FALSE(table.indexPathShowingDeleteConfirmation());
}

TEST_F(TableViewTest, InsertControlCommitsAtOnce)
{
    // Here commitEditingStyle() only records. The inherited one accepts nothing but Delete and
    // would remove the row.
    struct Inserting : Rows {
        Inserting() : Rows(5) {}
        std::vector<std::pair<TableViewCell::EditingStyle, IndexPath>> commits;
        TableViewCell::EditingStyle editingStyleForRowAtIndexPath(TableView&, IndexPath p) override
        {
            return p.row == 4 ? TableViewCell::EditingStyle::Insert : TableViewCell::EditingStyle::Delete;
        }
        void commitEditingStyle(TableView&, TableViewCell::EditingStyle style, IndexPath p) override { commits.emplace_back(style, p); }
    } inserting;
    use(inserting);
    table.setEditing(true, false);
    // One tap is enough for an insert; unlike a delete it passes through no confirmation.
    tap(table, rowPoint(4, 15));
    ASSERT_EQ(inserting.commits.size(), 1u);
    EXPECT_EQ(inserting.commits[0].first, TableViewCell::EditingStyle::Insert);
    EXPECT_EQ(inserting.commits[0].second, IndexPath(0, 4));
    EXPECT_FALSE(table.indexPathShowingDeleteConfirmation());
    // A sideways swipe offers nothing while editing, so editing has to end before the two drags
    // can show how insert and delete rows differ.
    table.setEditing(false, false);
    drag(table, rowPoint(4, 100), rowPoint(4, 250), 6); // an insert row has no swipe-to-delete
    EXPECT_FALSE(table.indexPathShowingDeleteConfirmation());
    drag(table, rowPoint(3, 100), rowPoint(3, 250), 6); // a delete row has
    EXPECT_TRUE(table.indexPathShowingDeleteConfirmation());
    tap(table, rowPoint(0));
    EXPECT_FALSE(table.indexPathShowingDeleteConfirmation());
}

struct SwipeCase {
    const char* name;
    bool editable;
    bool editing;
    // Sideways travel starting from x 160; 120 points either way stay inside the 320 point width.
    double dx;
    bool confirms;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class TableSwipe : public TableViewTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(TableSwipe, SidewaysSwipeOffersDeleteOnEditableRows)
{
    const SwipeCase c = GetParam();
    if (!c.editable) rows.notEditable = {4};
    table.setEditing(c.editing, false);
    drag(table, rowPoint(4, 160), rowPoint(4, 160 + c.dx), 6);
    EXPECT_EQ(table.indexPathShowingDeleteConfirmation().has_value(), c.confirms);
    // The finger keeps to one height, and a sideways drag must not scroll the list, whether or not
    // it offers a delete.
    EXPECT_DOUBLE_EQ(table.contentOffset().y(), 0.0);
    if (!c.confirms) return;
    EXPECT_TRUE(rows.selected.empty());
    tap(table, confirmButtonCentre(4));
    EXPECT_EQ(rows.committed, std::vector<IndexPath>{IndexPath(0, 4)});
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath(0, 4))->text(), "Row 5");
}

INSTANTIATE_TEST_SUITE_P(All, TableSwipe,
    ::testing::Values(SwipeCase{"RightOnEditable", true, false, 120, true}, SwipeCase{"LeftOnEditable", true, false, -120, true},
                      SwipeCase{"NotEditable", false, false, 120, false}, SwipeCase{"WhileEditing", true, true, 120, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, TouchElsewhereWithdrawsTheConfirmation)
{
    drag(table, rowPoint(4, 100), rowPoint(4, 250), 6);
    ASSERT_TRUE(table.indexPathShowingDeleteConfirmation());
    // This touch is used up by withdrawing the button: it may neither delete row 4 nor select row
    // 7.
    tap(table, rowPoint(7));
    EXPECT_FALSE(table.indexPathShowingDeleteConfirmation());
    EXPECT_TRUE(rows.committed.empty());
    EXPECT_TRUE(rows.selected.empty());
    EXPECT_EQ(table.numberOfRowsInSection(0), 2000);
}

// --- Reordering ------------------------------------------------------------------------------------

struct ReorderCase {
    const char* name;
    int from;
    double toY;   // where the finger lifts, in table points
    // Place of the row after the move; equal to from when no move may be reported.
    int to;
};
void PrintTo(const ReorderCase& c, std::ostream* os) { *os << c.name; }

class TableReorder : public TableViewTest, public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(TableReorder, DraggingTheGripMovesTheRow)
{
    const ReorderCase c = GetParam();
    table.setEditing(true, false);
    // A copy, because a finished drag rewrites rows.items through moveRowAtIndexPath().
    const std::vector<QString> before = rows.items;
    drag(table, rowPoint(c.from, 300), QPointF(300, c.toY), 12);
    if (c.from == c.to) {
        EXPECT_TRUE(rows.moves.empty());
    } else {
        ASSERT_EQ(rows.moves.size(), 1u);
        EXPECT_EQ(rows.moves[0].first, IndexPath(0, c.from));
        EXPECT_EQ(rows.moves[0].second, IndexPath(0, c.to));
        EXPECT_EQ(rows.items[static_cast<size_t>(c.to)], before[static_cast<size_t>(c.from)]);
    }
    EXPECT_EQ(visibleTexts(), expectedTexts(rows));
    // No settle() comes first, so the cells must stand in their final places as soon as the finger
    // lifts.
    for (const IndexPath& p : table.indexPathsForVisibleRows())
        EXPECT_EQ(table.cellForRowAtIndexPath(p)->frame().top(), p.row * kRow - table.contentOffset().y()) << p.row;
    EXPECT_TRUE(rows.selected.empty());
}

// A lift in the middle of row 3 is at y 3 * 44 + 22 = 154. A lift at -30, above the table, counts
// as the first place.
INSTANTIATE_TEST_SUITE_P(All, TableReorder,
    ::testing::Values(ReorderCase{"Down", 0, 3 * kRow + 22, 3}, ReorderCase{"Up", 5, 1 * kRow + 22, 1},
                      ReorderCase{"Stays", 2, 2 * kRow + 22, 2}, ReorderCase{"AboveTheTop", 3, -30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, HoldingADraggedRowAtTheEdgeScrollsToFarPlaces)
{
    table.setEditing(true, false);
    // Holds the finger at y 455, just above the lower edge, with the touch left open so that the
    // list goes on scrolling under it.
    drag(table, rowPoint(0, 300), QPointF(300, kHeight - 5), 8, false);
    settle(2.0);
    // At an offset of 440 a finger at y 455 is over content y 895, in row 20. Scrolling beyond
    // that brings in places that could not be reached on the first screen.
    EXPECT_GT(table.contentOffset().y(), 10 * kRow);
    table.touchesEnded({touchAt(QPointF(300, kHeight - 5), Touch::Phase::Ended)});
    ASSERT_EQ(rows.moves.size(), 1u);
    const int to = rows.moves[0].second.row;
    EXPECT_GT(to, 20);
    EXPECT_EQ(rows.items[static_cast<size_t>(to)], "Row 0");
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath(0, to))->text(), "Row 0");
    // Taken after the finger has lifted; one more second must not change it, or the scrolling
    // would have outlived the drag.
    const double scrolled = table.contentOffset().y();
    settle(1.0);
    EXPECT_EQ(table.contentOffset().y(), scrolled); // lifting the finger stops the scrolling
}

TEST_F(TableViewTest, RowsTheDataSourceKeepsHaveNoGrip)
{
    // A grip needs both the consent of the data source and a table in editing mode; the checks
    // take away first the one, then the other.
    rows.notMovable = {2};
    table.setEditing(true, false);
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath(0, 2))->reorderControlRect().isEmpty());
    EXPECT_FALSE(table.cellForRowAtIndexPath(IndexPath(0, 3))->reorderControlRect().isEmpty());
    // The same drag on a movable row would reorder it. Here it may do something else, but must
    // report no move.
    drag(table, rowPoint(2, 300), rowPoint(6, 300), 8);
    EXPECT_TRUE(rows.moves.empty());
    table.setEditing(false, false);
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath(0, 3))->reorderControlRect().isEmpty());
}

// --- Scrolling to rows -----------------------------------------------------------------------------

struct ScrollCase {
    const char* name;
    int row;
    TableView::ScrollPosition position;
    double offset;
};
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class TableScrollTo : public TableViewTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(TableScrollTo, PutsTheRowWhereAsked)
{
    const ScrollCase c = GetParam();
    table.scrollToRowAtIndexPath(IndexPath(0, c.row), c.position, true);
    // The scroll is animated, so the offset is only final after this.
    settle();
    EXPECT_DOUBLE_EQ(table.contentOffset().y(), c.offset);
    EXPECT_NE(table.cellForRowAtIndexPath(IndexPath(0, c.row)), nullptr);
}

// Row 100 starts at 4400. Middle puts its centre, 4422, at half the height: 4422 - 230 = 4192.
// Bottom puts its lower edge at the table's: 4444 - 460 = 3984. Row 1999 stops at 87540, and row 0
// in the middle would need 22 - 230 = -208, so 0 is used. None moves only as far as needed: not at
// all for row 3, and to 2244 - 460 = 1784 for row 50.
INSTANTIATE_TEST_SUITE_P(All, TableScrollTo,
    ::testing::Values(ScrollCase{"Top", 100, TableView::ScrollPosition::Top, 100 * kRow},
                      ScrollCase{"Middle", 100, TableView::ScrollPosition::Middle, 100 * kRow + kRow / 2 - kHeight / 2},
                      ScrollCase{"Bottom", 100, TableView::ScrollPosition::Bottom, 101 * kRow - kHeight},
                      ScrollCase{"TopOfLastRowClamps", 1999, TableView::ScrollPosition::Top, 2000 * kRow - kHeight},
                      ScrollCase{"MiddleOfFirstRowClamps", 0, TableView::ScrollPosition::Middle, 0},
                      ScrollCase{"NoneWhenVisible", 3, TableView::ScrollPosition::None, 0},
                      ScrollCase{"NoneBelow", 50, TableView::ScrollPosition::None, 51 * kRow - kHeight}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Row changes -----------------------------------------------------------------------------------

TEST_F(TableViewTest, AnimatedDeleteAndInsertEndWithRowsInPlace)
{
    table.show();
    rows.items.erase(rows.items.begin());
    table.deleteRowsAtIndexPaths({IndexPath(0, 0)}, TableView::RowAnimation::Fade);
    settle(0.1);
    settle(1.0);
    EXPECT_EQ(visibleTexts(), expectedTexts(rows));
    // Position 2 in items and row 2 in the call below must agree, or the table would fetch the new
    // row's text for the wrong place.
    rows.items.insert(rows.items.begin() + 2, "New");
    table.beginUpdates();
    table.insertRowsAtIndexPaths({IndexPath(0, 2)}, TableView::RowAnimation::Fade);
    table.endUpdates();
    settle(1.0);
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath(0, 2))->text(), "New");
    EXPECT_EQ(visibleTexts(), expectedTexts(rows));
    // Cells that took part in a fade must end fully opaque and in their slots; one left half faded
    // would carry that into the next row it serves.
    for (const IndexPath& p : table.indexPathsForVisibleRows()) {
        TableViewCell* c = table.cellForRowAtIndexPath(p);
        EXPECT_EQ(c->frame().top(), p.row * kRow) << p.row;
        EXPECT_EQ(c->alpha(), 1.0f) << p.row;
    }
    // One more than the 13 allowed while scrolling, which leaves room for the cell of a row on its
    // way out.
    EXPECT_LE(table.numberOfCellObjects(), 14);
}

TEST_F(TableViewTest, SelectionMovesWithInsertedRows)
{
    table.selectRowAtIndexPath(IndexPath(0, 4), false, TableView::ScrollPosition::None);
    // A row added above pushes the selected item from 4 to 5, and the selection has to follow the
    // item, not the number.
    rows.items.insert(rows.items.begin(), "First");
    table.insertRowsAtIndexPaths({IndexPath(0, 0)}, TableView::RowAnimation::None);
    EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath(0, 5));
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath(0, 5))->isSelected());
    // Deleting the selected row must clear the selection and not pass it to the row that takes
    // over index 5.
    rows.items.erase(rows.items.begin() + 5);
    table.deleteRowsAtIndexPaths({IndexPath(0, 5)}, TableView::RowAnimation::None);
    EXPECT_FALSE(table.indexPathForSelectedRow());
}

// --- Sections --------------------------------------------------------------------------------------

TEST_F(TableViewTest, SectionsStackWithTheirHeaders)
{
    // The row counts are 4, 0 and 4, and a header takes 22 points only where there is a title.
    // Section 2 therefore starts at 22 + 176 + 22 = 220.
    struct Sections : Rows {
        using Rows::Rows;
        int numberOfSectionsInTableView(TableView&) override { return 3; }
        int numberOfRowsInSection(TableView&, int s) override { return s == 1 ? 0 : 4; }
        QString titleForHeaderInSection(TableView&, int s) override { return s == 2 ? QString() : QStringLiteral("Section %1").arg(s); }
    } sections(4);
    use(sections);
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath(0, 0)).top(), 22.0);
    // Section 1 has a header and no rows; section 2 no header.
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath(2, 0)).top(), 22.0 + 4 * kRow + 22.0);
    // y 10 is on the first header, where there is no row. y 270 is 50 points below the top of
    // section 2 and so in its row 1, which covers 44 to 88.
    EXPECT_EQ(table.indexPathForRowAtPoint(QPointF(10, 10)), std::nullopt);
    EXPECT_EQ(table.indexPathForRowAtPoint(QPointF(10, 22.0 + 4 * kRow + 22.0 + 50)), IndexPath(2, 1));
    // y 208 is on the header of the empty section 1, between 198 and 220, and selects nothing. The
    // later tap at 269 is 5 points into row 1 of section 2.
    tap(table, QPointF(160, 22.0 + 4 * kRow + 10));
    EXPECT_TRUE(sections.selected.empty());
    tap(table, QPointF(160, 22.0 + 4 * kRow + 22.0 + kRow + 5));
    EXPECT_EQ(sections.selected, std::vector<IndexPath>{IndexPath(2, 1)});
}

TEST_F(TableViewTest, FixedCellsWithoutIdentifierOutliveReloadsAndScrolling)
{
    // Keeps one cell for each row and returns that same pointer every time, so a cell the table
    // deleted would come back to it as a dangling pointer.
    struct Fixed : Rows {
        std::vector<TableViewCell*> cells;
        Fixed() : Rows(30)
        {
            for (int i = 0; i < 30; ++i) cells.push_back(new TableViewCell(TableViewCell::Style::Default, QString()));
        }
        TableViewCell* cellForRowAtIndexPath(TableView&, IndexPath p) override { return cells[static_cast<size_t>(p.row)]; }
    } fixed;
    use(fixed);
    // A QPointer turns null when its object is destroyed, which a plain pointer could not show.
    std::vector<QPointer<TableViewCell>> watched(fixed.cells.begin(), fixed.cells.end());
    // 1320 - 460 = 860, the end of the list: rows 19 to 29 come in and rows 0 to 10 go out of
    // sight.
    table.setContentOffset(QPointF(0, 30 * kRow - kHeight));
    table.reloadData();
    table.setContentOffset(QPointF(0, 0));
    // Carries out deletions already queued, so that a cell given up by the table is null in the
    // loop below and not merely waiting to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& c : watched) EXPECT_FALSE(c.isNull());
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath(0, 0)), fixed.cells[0]);
    // isHidden() reports the widget's own flag, so it tells the cells apart although the table is
    // never shown.
    EXPECT_FALSE(fixed.cells[0]->isHidden());
    EXPECT_TRUE(fixed.cells[29]->isHidden());
}

// --- Cells ----------------------------------------------------------------------------------------

TEST(TableViewCellTest, AccessoryViewMovedFromRowToRowSurvives)
{
    TableViewCell a, b;
    QPointer<View> tick = new View(QRectF(0, 0, 20, 20));
    a.setAccessoryView(tick);
    // Taking the view off must not leave a deletion queued for it: the flush further down would
    // then destroy it while the second cell is using it.
    a.setAccessoryView(nullptr);
    b.setAccessoryView(tick);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(tick.isNull());
    EXPECT_EQ(tick->parentWidget(), &b);
    EXPECT_FALSE(tick->isHidden());
    // The view ends 10 points short of the right edge, 320 - 10 - 20 = 290, and y 12 centres its
    // 20 points in a 44 point row.
    EXPECT_EQ(tick->frame(), QRectF(320 - 10 - 20, 12, 20, 20));
    EXPECT_LE(b.contentView()->frame().right(), tick->frame().left());
}

struct StyleCase {
    const char* name;
    TableViewCell::Style style;
};
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class CellStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(CellStyles, TextsDoNotOverlapAndStayInTheContentView)
{
    TableViewCell cell(GetParam().style, "Cell");
    cell.setFrame(QRectF(0, 0, 320, 60));
    cell.setText("Title");
    cell.setAccessoryType(TableViewCell::AccessoryType::DetailDisclosureButton);
    Label* detail = cell.detailTextLabel();
    // Only the Default style goes without a second label; the assertion settles this before the
    // pointer is used.
    ASSERT_EQ(detail == nullptr, GetParam().style == TableViewCell::Style::Default);
    if (detail) detail->setText("Detail");
    // The cell is never shown, so layout is run by hand to bring the frames up to date with the
    // texts and the accessory.
    cell.layoutSubviews();
    const QRectF content = cell.contentView()->bounds();
    EXPECT_TRUE(content.contains(cell.textLabel()->frame()));
    // The content may reach 44 - 29 = 15 points into the button's rect, but no further.
    EXPECT_LE(cell.contentView()->frame().right(), cell.accessoryButtonRect().left() + 44 - 29);
    if (!detail) return;
    EXPECT_TRUE(content.contains(detail->frame()));
    EXPECT_FALSE(cell.textLabel()->frame().intersects(detail->frame()));
}

INSTANTIATE_TEST_SUITE_P(All, CellStyles,
    ::testing::Values(StyleCase{"Default", TableViewCell::Style::Default}, StyleCase{"Value1", TableViewCell::Style::Value1},
                      StyleCase{"Value2", TableViewCell::Style::Value2}, StyleCase{"Subtitle", TableViewCell::Style::Subtitle}),
    [](const auto& info) { return std::string(info.param.name); });

// Three lettered sections of ten rows with an index that has one title too many.
struct Lettered : Rows {
    Lettered() : Rows(10) {}
    int numberOfSectionsInTableView(TableView&) override { return 3; }
    QString titleForHeaderInSection(TableView&, int s) override { return QString(QChar('A' + s)); }
    // "D" has no section of its own; touching it is expected to lead to the last section.
    QStringList sectionIndexTitlesForTableView(TableView&) override { return {"A", "B", "C", "D"}; }
};
// One section with its header is 22 + 440 = 462 points high, so section s starts at s * 462.
constexpr double kSection = 22.0 + 10 * kRow;

struct FloatCase {
    const char* name;
    double offset;
    int section;
    double headerY; // where that section's header stands on the screen
};
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class TableFloatingHeaders : public TableViewTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(TableFloatingHeaders, PlainHeadersStickUntilPushed)
{
    Lettered lettered;
    use(lettered);
    const FloatCase c = GetParam();
    table.setContentOffset(QPointF(0, c.offset));
    View* header = table.headerViewForSection(c.section);
    ASSERT_NE(header, nullptr);
    EXPECT_DOUBLE_EQ(header->frame().top(), c.headerY);
    tap(table, QPointF(100, 5)); // a touch on a header selects nothing
    EXPECT_TRUE(lettered.selected.empty());
}

// At offset 450 the header of section 1 stands at 462 - 450 = 12. The stuck header above it is 22
// high and is pushed up to 12 - 22 = -10. At 562 section 1 has passed the top, and its own header
// sticks at 0.
INSTANTIATE_TEST_SUITE_P(All, TableFloatingHeaders,
    ::testing::Values(FloatCase{"InPlace", 0, 0, 0}, FloatCase{"Stuck", 150, 0, 0}, FloatCase{"Pushed", kSection - 12, 0, -10},
                      FloatCase{"NextBelow", kSection - 12, 1, 12}, FloatCase{"NextStuck", kSection + 100, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The pair holds the title touched and the section it must lead to.
class TableIndex : public TableViewTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TableIndex, TouchingATitleScrollsToItsSection)
{
    Lettered lettered;
    use(lettered);
    const auto [title, section] = GetParam();
    const QRectF strip = table.sectionIndexRect();
    ASSERT_FALSE(strip.isNull());
    // The four titles share the strip's height equally; the touch aims at the middle of a share,
    // so title 1 is touched 1.5 steps down.
    const double step = strip.height() / 4;
    tap(table, QPointF(strip.center().x(), strip.top() + step * title + step / 2));
    // Section 2 starts at 924, just inside the largest offset of 3 * 462 - 460 = 926, so its
    // header can still reach the top.
    EXPECT_DOUBLE_EQ(table.contentOffset().y(), std::min(section * kSection, table.maximumContentOffset().y()));
    EXPECT_TRUE(lettered.selected.empty());
}

INSTANTIATE_TEST_SUITE_P(All, TableIndex, ::testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 2}));

// --- Data sources that do not add up ---------------------------------------------------------------

TEST_F(TableViewTest, CountsThatShrinkWithoutReloadLeaveBlankRows)
{
    // The inherited method would hand out a cell even for a row past the end; returning nullptr
    // there is the answer under test.
    struct Liar : Rows {
        using Rows::Rows;
        TableViewCell* cellForRowAtIndexPath(TableView& t, IndexPath p) override
        {
            if (p.row >= static_cast<int>(items.size())) return nullptr;
            return Rows::cellForRowAtIndexPath(t, p);
        }
    } liar(300);
    use(liar);
    // Without a reload the table still counts 300 rows. Offset 5000 is therefore within its range,
    // but the rows there no longer get a cell, and indexPathsForVisibleRows() must leave them out.
    liar.items.resize(3);
    table.setContentOffset(QPointF(0, 5000));
    EXPECT_TRUE(table.indexPathsForVisibleRows().empty());
    table.setContentOffset(QPointF(0, 0));
    EXPECT_EQ(table.indexPathsForVisibleRows().size(), 3u);
    // A delete announced for a row the data source never had, and counts that disagree with it.
    table.deleteRowsAtIndexPaths({IndexPath(0, 250), IndexPath(4, 0)}, TableView::RowAnimation::Fade);
    // The table must end up with the count the data source gives now, not with its old 300 less
    // the rows announced.
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    table.setContentOffset(QPointF(0, 5000));
    table.reloadData();
    // Three rows take 132 of the 460 points, so nothing is left to scroll and the offset has to
    // return to 0.
    EXPECT_EQ(table.contentOffset().y(), 0.0);
    EXPECT_EQ(visibleTexts(), (std::vector<QString>{"Row 0", "Row 1", "Row 2"}));
}

TEST_F(TableViewTest, HostileAnswersAreSurvived)
{
    struct Hostile : Rows {
        using Rows::Rows;
        // Starts below zero, which must be taken as no rows, and is later raised to 1 << 30, which
        // is 1073741824 and has to be cut down to a million at most.
        int count = -5;
        TableViewCell* shared = new TableViewCell(TableViewCell::Style::Subtitle, "Shared");
        bool reloadInside = false;
        int numberOfRowsInSection(TableView& t, int) override
        {
            // Calls back into the table while it is still waiting for this answer. A reload that
            // simply started over would ask again and never end.
            if (reloadInside) t.reloadData();
            return count;
        }
        // Gives NaN for odd rows and a negative height for even ones. The table has to use the
        // default instead, as the later check on row 1 shows.
        double heightForRowAtIndexPath(TableView&, IndexPath p) override { return p.row % 2 ? std::nan("") : -10.0; }
        TableViewCell* cellForRowAtIndexPath(TableView& t, IndexPath) override
        {
            if (reloadInside) t.reloadData();
            return shared; // the same cell for every row
        }
    } hostile(0);
    // Taken while the table still has its ordinary rows. Those cells are expected to stay, so the
    // shared one may raise the number by just one.
    const int cellsBefore = table.numberOfCellObjects();
    use(hostile);
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    EXPECT_TRUE(table.indexPathsForVisibleRows().empty());
    hostile.count = 1 << 30;
    hostile.reloadInside = true;
    table.reloadData();
    EXPECT_LE(table.numberOfRowsInSection(0), 1000000);
    EXPECT_EQ(table.indexPathsForVisibleRows().size(), 1u); // one cell can show one row
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath(0, 1)).height(), kRow);
    // Far down the list the single cell has to move to a new row, again with reloads from inside
    // the callbacks, and still count as one visible row.
    table.setContentOffset(QPointF(0, 1e7));
    settle(0.1);
    EXPECT_EQ(table.indexPathsForVisibleRows().size(), 1u);
    EXPECT_EQ(table.numberOfCellObjects(), cellsBefore + 1);
}

} // namespace
