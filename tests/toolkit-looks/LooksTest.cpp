// What a person sees: the toolkit's views rendered and read back at chosen pixels.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>

#include <algorithm>
#include <optional>

#include "AlertView.h"
#include "Label.h"
#include "ListTestSupport.h"
#include "PageControl.h"
#include "PickerView.h"
#include "TableView.h"
#include "TextView.h"

using namespace platform;
using namespace listtest;

namespace {

constexpr double kScale = 2.0;

QImage render(View& v)
{
    QImage img(QSize(int(v.width() * kScale), int(v.height() * kScale)), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(kScale);
    img.fill(Qt::magenta);
    v.render(&img, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    return img;
}

QColor at(const QImage& img, const QPointF& p) { return img.pixelColor(int(p.x() * kScale), int(p.y() * kScale)); }

// The darkest pixel within a rectangle of view points, as the largest of its three channels.
int darkest(const QImage& img, const QRectF& r)
{
    int best = 255;
    for (int y = int(r.top() * kScale); y < int(r.bottom() * kScale); ++y)
        for (int x = int(r.left() * kScale); x < int(r.right() * kScale); ++x) {
            const QColor c = img.pixelColor(std::clamp(x, 0, img.width() - 1), std::clamp(y, 0, img.height() - 1));
            best = std::min(best, std::max({c.red(), c.green(), c.blue()}));
        }
    return best;
}

// The first and last pixel rows (view points) within r that hold ink darker than `ink`.
std::optional<std::pair<double, double>> inkRows(const QImage& img, const QRectF& r, int ink = 90)
{
    std::optional<std::pair<double, double>> out;
    for (int y = int(r.top() * kScale); y < int(r.bottom() * kScale); ++y)
        for (int x = int(r.left() * kScale); x < int(r.right() * kScale); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) >= ink) continue;
            const double py = y / kScale;
            if (!out) out = std::pair{py, py};
            out->second = py;
            break;
        }
    return out;
}

void settleAndFlush()
{
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- Picker --------------------------------------------------------------------------------------

// One wheel of ten rows; only the rows in `titled` have titles, so ink below the bar is theirs alone.
struct TitledRows : PickerViewDataSource, PickerViewDelegate {
    std::vector<int> titled{0, 2};
    std::vector<int> chosen;
    int numberOfComponentsInPickerView(PickerView&) override { return 1; }
    int numberOfRowsInComponent(PickerView&, int) override { return 10; }
    QString titleForRow(PickerView&, int row, int) override
    {
        return std::find(titled.begin(), titled.end(), row) != titled.end() ? QStringLiteral("Hg") : QString();
    }
    void didSelectRow(PickerView&, int row, int) override { chosen.push_back(row); }
};

class PickerLooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        picker.setDataSource(&rows);
        picker.setDelegate(&rows);
        picker.setShowsSelectionIndicator(true);
        picker.show();
        settle();
    }
    void TearDown() override { settleAndFlush(); }
    TitledRows rows;
    PickerView picker{QRectF(0, 0, 320, PickerView::defaultHeight)};
};

TEST_F(PickerLooks, TheSelectedRowReadsBlackUnderTheBar)
{
    const QImage img = render(picker);
    const QRectF wheel = picker.rectForComponent(0);
    const QRectF band(wheel.left(), wheel.center().y() - PickerView::defaultRowHeight / 2, wheel.width(), PickerView::defaultRowHeight);
    EXPECT_LE(darkest(img, band), 20) << "the bar dims the selected title";
    // The bar's tint is still there, beside the text.
    const QColor glass = at(img, QPointF(wheel.right() - 4, wheel.center().y()));
    EXPECT_LT(glass.red(), 240);
    EXPECT_GT(glass.blue(), glass.red());
}

TEST_F(PickerLooks, RowsTowardTheEdgeAreSqueezedAndTapsFindThem)
{
    const QImage img = render(picker);
    const QRectF wheel = picker.rectForComponent(0);
    const double rh = PickerView::defaultRowHeight;
    const QRectF middle(wheel.left(), wheel.center().y() - rh / 2, wheel.width(), rh);
    const QRectF below(wheel.left(), wheel.center().y() + rh / 2, wheel.width(), wheel.bottom() - wheel.center().y() - rh / 2);
    const auto selected = inkRows(img, middle);
    const auto second = inkRows(img, below);
    ASSERT_TRUE(selected);
    ASSERT_TRUE(second) << "the row two below is not drawn";
    const double selectedHeight = selected->second - selected->first;
    const double secondHeight = second->second - second->first;
    EXPECT_LT(secondHeight, 0.8 * selectedHeight);
    EXPECT_GT(secondHeight, 0.3 * selectedHeight);
    EXPECT_LT(second->second, wheel.bottom() - 1) << "cut at the edge";
    // Closer to the bar than its flat place, two row heights down.
    const double shownCentre = (second->first + second->second) / 2;
    EXPECT_LT(shownCentre, wheel.center().y() + 2 * rh - 4);
    // A tap where that row shows turns the wheel to it.
    tap(picker, QPointF(wheel.center().x(), shownCentre));
    settle();
    EXPECT_EQ(rows.chosen, std::vector<int>{2});
}

// --- Alert ---------------------------------------------------------------------------------------

TEST(AlertLooks, NothingBehindTheBoxShowsThroughAndItsTopIsGlossy)
{
    View host(QRectF(0, 0, 320, 460));
    host.setBackgroundColor(Color::whiteColor());
    // Black bars behind the left half of where the box will stand: the page's text at its boldest.
    for (double y = 150; y < 330; y += 20) {
        auto* bar = new View(QRectF(0, y, 160, 6), &host);
        bar->setBackgroundColor(Color::blackColor());
    }
    host.show();
    auto* alert = new AlertView("Title", "A message long enough to take a line or two of the box.", nullptr, "OK");
    alert->showInView(&host);
    settle();
    const QImage img = render(host);
    const QRectF box = alert->boxRect();
    ASSERT_FALSE(box.isEmpty());
    // Inside the box, at its side margins (no text of its own there), a point over a bar and the
    // point across the box at the same height look the same.
    int worst = 0;
    for (double y = 150; y < 330; y += 20) {
        if (y < box.top() + 12 || y + 10 > box.bottom() - 12) continue;
        const QColor over = at(img, QPointF(box.left() + 6, y + 3));
        const QColor beside = at(img, QPointF(box.right() - 6, y + 3));
        worst = std::max({worst, std::abs(over.red() - beside.red()), std::abs(over.green() - beside.green()),
                          std::abs(over.blue() - beside.blue())});
    }
    EXPECT_LE(worst, 6) << "the page shows through the box";
    // The gloss: the box's top is lighter than just below the arc.
    const QColor top = at(img, QPointF(box.center().x(), box.top() + 6));
    const QColor lower = at(img, QPointF(box.left() + 6, box.top() + std::min(56.0, box.height() * 0.45) + 8));
    EXPECT_GT(top.lightness(), lower.lightness() + 20);
    alert->dismissWithClickedButtonIndex(0, false);
    settleAndFlush();
}

// --- Text view -----------------------------------------------------------------------------------

TEST(TextViewLooks, ACaretShowsOnlyWhileEditing)
{
    TextView view(QRectF(0, 0, 300, 150));
    view.setText("Hello");
    view.show();
    auto caretPixels = [&] {
        const QImage img = render(view);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 110 && c.green() < 140) ++n;
            }
        return n;
    };
    EXPECT_EQ(caretPixels(), 0);
    ASSERT_TRUE(view.becomeFirstResponder());
    view.setSelectedRange(TextRange{5, 0});
    EXPECT_GT(caretPixels(), 20);
    // A selection shows instead of the caret; the end of editing takes it away.
    view.resignFirstResponder();
    EXPECT_EQ(caretPixels(), 0);
}

// --- Tables --------------------------------------------------------------------------------------

struct Lettered : TableViewDataSource {
    QStringList letters{"A", "B", "C", "D", "E", "F", "G", "H"};
    int numberOfSectionsInTableView(TableView&) override { return int(letters.size()); }
    int numberOfRowsInSection(TableView&, int) override { return 4; }
    QString titleForHeaderInSection(TableView&, int s) override { return letters.value(s); }
    QStringList sectionIndexTitlesForTableView(TableView&) override { return letters; }
    TableViewCell* cellForRowAtIndexPath(TableView& t, IndexPath) override
    {
        TableViewCell* c = t.dequeueReusableCellWithIdentifier("Row");
        return c ? c : new TableViewCell(TableViewCell::Style::Default, "Row");
    }
};

TEST(TableLooks, SectionIndexLettersStayAboveTheHeaders)
{
    Lettered source;
    TableView table(QRectF(0, 0, 320, 200));
    table.setDataSource(&source);
    table.show();
    table.reloadData();
    const QRectF index = table.sectionIndexRect();
    ASSERT_FALSE(index.isEmpty());
    // Scroll so that a header floats where the index's letters stand, whatever the offset.
    for (double y : {0.0, 30.0, 100.0, 250.0}) {
        SCOPED_TRACE(y);
        table.setContentOffset(QPointF(0, y));
        const QImage img = render(table);
        for (int s = 0; s < table.numberOfSections(); ++s) {
            View* header = table.headerViewForSection(s);
            if (!header) continue;
            const QRectF overlap = header->frame().intersected(index).adjusted(0, 2, 0, -2);
            if (overlap.height() < 10) continue;
            EXPECT_LE(darkest(img, overlap), 120) << "section " << s << " covers the index";
        }
    }
}

struct TwoGroups : TableViewDataSource {
    int numberOfSectionsInTableView(TableView&) override { return 2; }
    int numberOfRowsInSection(TableView&, int) override { return 2; }
    TableViewCell* cellForRowAtIndexPath(TableView& t, IndexPath p) override
    {
        const QString kind = p.section == 0 ? "White" : "Clear";
        TableViewCell* c = t.dequeueReusableCellWithIdentifier(kind);
        if (!c) {
            c = new TableViewCell(TableViewCell::Style::Default, kind);
            if (p.section == 1) c->setBackgroundColor(Color::clearColor());
        }
        return c;
    }
};

TEST(TableLooks, GroupedRowsFillTheirShapeWithTheirOwnBackground)
{
    TwoGroups source;
    TableView table(QRectF(0, 0, 320, 300), TableView::Style::Grouped);
    const Color backdrop(0.1f, 0.2f, 0.4f);
    table.setBackgroundColor(backdrop);
    table.setDataSource(&source);
    table.show();
    table.reloadData();
    // Twice, so rows that were configured once keep their colour on the next layout too.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        table.reloadData();
        const QImage img = render(table);
        const QPointF white = table.rectForRowAtIndexPath(IndexPath(0, 0)).center() + QPointF(60, 0);
        const QPointF clear = table.rectForRowAtIndexPath(IndexPath(1, 1)).center() + QPointF(60, 0);
        EXPECT_EQ(at(img, white).rgb(), QColor(Qt::white).rgb());
        EXPECT_EQ(at(img, clear).rgb(), backdrop.toQColor().rgb());
        EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath(0, 0))->backgroundColor(), Color::whiteColor());
    }
}

// --- Page dots -----------------------------------------------------------------------------------

TEST(PageControlModes, ATapStepsOrShowsTheTappedDotsPage)
{
    struct Case {
        PageControl::TapMode mode;
        int current;
        int tappedDot; // tapped at that dot's centre
        int expected;
        int changes; // valueChanged sent
    } cases[] = {
        {PageControl::TapMode::Step, 1, 4, 2, 1},   // the device's default: one page toward the tap
        {PageControl::TapMode::Step, 1, 0, 0, 1},
        {PageControl::TapMode::Direct, 1, 4, 4, 1}, // the tour: the tapped dot's page
        {PageControl::TapMode::Direct, 5, 0, 0, 1},
        {PageControl::TapMode::Direct, 3, 3, 3, 0}, // its own dot: nothing changes
        {PageControl::TapMode::Direct, 2, 5, 5, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.mode) << " from " << k.current << " dot " << k.tappedDot);
        PageControl pc(QRectF(0, 0, 200, 36));
        pc.setNumberOfPages(6);
        pc.setCurrentPage(k.current);
        pc.setTapMode(k.mode);
        int changes = 0;
        QObject::connect(&pc, &Control::valueChanged, [&] { ++changes; });
        tap(pc, pc.rectForDot(k.tappedDot).center());
        EXPECT_EQ(pc.currentPage(), k.expected);
        EXPECT_EQ(changes, k.changes);
    }
    // Between dots and beyond the row: the nearest dot, within the pages.
    PageControl pc(QRectF(0, 0, 200, 36));
    pc.setNumberOfPages(6);
    EXPECT_EQ(pc.pageForPoint(QPointF(0, 18)), 0);
    EXPECT_EQ(pc.pageForPoint(QPointF(199, 18)), 5);
    const QPointF nearThird = pc.rectForDot(2).center() + QPointF(pc.rectForDot(1).width(), 0);
    EXPECT_EQ(pc.pageForPoint(nearThird), 2);
    pc.setNumberOfPages(0);
    EXPECT_EQ(pc.pageForPoint(QPointF(100, 18)), -1);
}

} // namespace
