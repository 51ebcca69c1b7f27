/*
 * Drives the swatch detail screen on a navigation stack and checks its value rows, the name on the
 * swatch, stepping, the full-screen swatch and sending a colour to the wheel. The base fixture
 * supplies the owner, the delegate and the list; showDetail pushes a detail, and settle lets
 * transitions and animations finish before their end state is read. A detail made by showDetail
 * belongs to the test, while one opened from the list belongs to the list.
 */
#include "SwatchScreensFixture.h"

#include "Animation.h"
#include "Label.h"
#include "PTSwatchDetailTableViewCell.h"
#include "PTSwatchDetailViewController.h"
#include "PTSwatchWellControl.h"
#include "SegmentedControl.h"
#include "TableView.h"

using namespace swatchtest;
using platform::Color;
using platform::IndexPath;

namespace {

// Tracks one detail at a time. A test that shows several in turn must delete the last one and
// clear the pointer, since showDetail overwrites it.
class SwatchDetail : public SwatchScreens {
protected:
    // A detail over these records, pushed above the root as the list pushes it.
    PTSwatchDetailViewController* showDetail(const std::vector<Swatch>& swatches, int index)
    {
        QStringList names;
        QVariantMap info;
        for (const Swatch& s : swatches) {
            names << s.name;
            // A swatch with an empty record keeps its name in the list but gets no info entry, so
            // the screen has to cope with a name alone.
            if (!s.record.isEmpty()) info.insert(s.name, s.record);
        }
        detail = new PTSwatchDetailViewController(QStringLiteral("PTSwatchDetailView"), &owner);
        detail->setLibraryIdentifier(kWebSafe);
        detail->setColorInfo(info);
        detail->setColorNames(names);
        // Set after the names, because an index outside the list is ignored, as the stepping test
        // shows.
        detail->setColorIndex(index);
        detail->updateUI();
        delegate->navigation->pushViewController(detail, false);
        settle();
        return detail;
    }
    // The value table as "Title=value" rows, read from its cells.
    QString rows()
    {
        QStringList out;
        platform::TableView* table = detail->detailView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            // Each cell is asked for directly, so rows out of view are read too; a cell of another
            // class becomes "?" and fails the comparison instead of crashing.
            auto* cell = qobject_cast<PTSwatchDetailTableViewCell*>(detail->cellForRowAtIndexPath(*table, IndexPath(0, row)));
            out << (cell ? cell->title() + '=' + cell->value() : QStringLiteral("?"));
        }
        return out.join('|');
    }
    void TearDown() override
    {
        SwatchScreens::TearDown();
        delete detail;
    }

    PTSwatchDetailViewController* detail = nullptr;
};

TEST_F(SwatchDetail, ValueRowsShowWhatTheRecordHolds)
{
    // Values may be whole numbers, fractions or text, and are rounded for display: 12.4 gives 12%,
    // 99.5 gives 100%, and a Lab of 53.6, -20.2, 80 reads 54, -20, 80.
    const struct {
        const char* label;
        QVariantMap record;
        QString rows;
    } cases[] = {
        {"orange", rgb(255, 128, 0),
         QString::fromUtf8("RGB=255, 128, 0  (#FF8000)|HSB=30\u00B0, 100% sat, 100% bri|Contrast=2.5:1 on white, 8.3:1 on black")},
        {"white", rgb(255, 255, 255), QString::fromUtf8("RGB=255, 255, 255  (#FFFFFF)|HSB=0\u00B0, 0% sat, 100% bri|Contrast=1.0:1 on white, 21.0:1 on black")},
        {"page only", {{"Page", "12"}}, "Page=12"},
        {"page and row", {{"Page", "A-7"}, {"Row", 3}}, "Page=A-7 (Row 3)"},
        {"row without page", {{"Row", 3}}, ""},
        {"process and Lab, rounded",
         {{"Cyan", 12.4}, {"Magenta", 99.5}, {"Yellow", "0"}, {"Black", 7}, {"L", 53.6}, {"a", -20.2}, {"b", 80}},
         "CMYK=12%, 100%, 0%, 7%|Lab=54, -20, 80"},
        {"three of four process values", {{"Cyan", 1}, {"Magenta", 2}, {"Yellow", 3}}, ""},
        {"red and green only", {{"Red", 10}, {"Green", 20}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        showDetail({{"Swatch", c.record}}, 0);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(detail->textLabel()->text(), "Swatch");
        // The detail leaves the navigation stack before it is deleted, and the pointer is cleared
        // so that TearDown does not delete it twice.
        delegate->navigation->popViewController(false);
        settle();
        delete detail;
        detail = nullptr;
    }
}

TEST_F(SwatchDetail, ARecordWithNothingShowsTheNameABlackSwatchAndNoRows)
{
    showDetail({{"Nothing Known", {}}}, 0);
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(detail->textLabel()->text(), "Nothing Known");
    EXPECT_EQ(detail->wellControl()->color(), Color(0, 0, 0, 1));
}

TEST_F(SwatchDetail, NameOnTheSwatchTurnsDarkOnLightColours)
{
    // The switch lies between component sums of 458 and 459: 153 + 153 + 152 keeps white text, and
    // one more turns it dark. The third record would reach 460 if its values were rounded, and its
    // absent Blue adds nothing.
    const struct {
        QVariantMap record;
        Color label;
    } cases[] = {
        {rgb(153, 153, 152), Color::whiteColor()},
        {rgb(153, 153, 153), Color::white(0.0f, 0.4f)},
        {{{"Red", 255.9}, {"Green", 203.9}}, Color::whiteColor()}, // integer parts: 255 + 203 = 458
        {rgb(255, 204, 0), Color::white(0.0f, 0.4f)},
    };
    for (const auto& c : cases) {
        showDetail({{"Swatch", c.record}}, 0);
        EXPECT_EQ(detail->wellTextLabel()->textColor(), c.label);
        delegate->navigation->popViewController(false);
        settle();
        delete detail;
        detail = nullptr;
    }
}

TEST_F(SwatchDetail, SteppingMovesThroughTheListAndStopsAtItsEnds)
{
    std::vector<Swatch> swatches;
    for (int i = 0; i < 5; ++i) swatches.push_back({QStringLiteral("Swatch %1").arg(i), rgb(i * 50, 0, 0)});
    useLibrary(kWebSafe, swatches);
    showList();
    list->setLibraryIdentifier(kWebSafe);
    // Opened through the list rather than showDetail, so that the list's selection can be checked
    // as the detail steps.
    list->didSelectRowAtIndexPath(*list->listView(), IndexPath(0, 3));
    settle();
    detail = list->swatchDetailViewController();
    ASSERT_NE(detail, nullptr);
    platform::SegmentedControl* segment = detail->indexSegment();
    EXPECT_TRUE(segment->isEnabledForSegment(1));

    // Selecting segment 1 steps forward: index 3 becomes 4, the last of five, so only the way back
    // stays enabled.
    segment->setSelectedSegmentIndex(1);
    EXPECT_EQ(detail->colorIndex(), 4);
    EXPECT_TRUE(detail->isAtEndOfList());
    EXPECT_FALSE(segment->isEnabledForSegment(1));
    EXPECT_TRUE(segment->isEnabledForSegment(0));
    EXPECT_EQ(list->listView()->indexPathForSelectedRow(), IndexPath(0, 4));
    // Read before any settle, while the transition started by the step is still running.
    EXPECT_TRUE(platform::Transition::isRunning(detail->view(), PTSwatchDetailViewController::transitionKey));

    detail->setColorIndex(5); // past the end: ignored
    detail->setColorIndex(-1);
    EXPECT_EQ(detail->colorIndex(), 4);
    EXPECT_EQ(detail->currentColorName(), "Swatch 4");

    for (int i = 0; i < 4; ++i) detail->setColorIndex(detail->colorIndex() - 1);
    EXPECT_TRUE(detail->isAtBeginningOfList());
    EXPECT_FALSE(segment->isEnabledForSegment(0));
    EXPECT_EQ(list->listView()->indexPathForSelectedRow(), IndexPath(0, 0));
    detail = nullptr; // the list owns it
}

TEST_F(SwatchDetail, TappingTheSwatchFillsTheScreenAndTappingAgainShrinksIt)
{
    showDetail({{"Peach", rgb(255, 200, 160)}}, 0);
    PTSwatchWellControl* well = detail->wellControl();
    // Taken before the first toggle, because enlarging replaces the frame that shrinking has to
    // restore.
    const QRectF laidOut = well->frame();
    detail->toggleWellFullscreen(well);
    EXPECT_FALSE(well->isUserInteractionEnabled()); // touches wait for the animation
    settle();
    EXPECT_EQ(well->frame(), detail->view()->bounds());
    EXPECT_EQ(detail->wellTextLabel()->alpha(), 1.0f);
    EXPECT_TRUE(well->isUserInteractionEnabled());
    EXPECT_TRUE(well->drawsFrame());

    detail->toggleWellFullscreen(well);
    // Shrinking hides the label and the drawn frame as it starts, and the drawn frame returns at
    // its end, so both are read before settling.
    EXPECT_EQ(detail->wellTextLabel()->alpha(), 0.0f);
    EXPECT_FALSE(well->drawsFrame());
    settle();
    EXPECT_EQ(well->frame(), laidOut);
    EXPECT_EQ(PTSwatchDetailViewController::rememberedWellFrame(), laidOut);
    EXPECT_TRUE(well->drawsFrame());
    EXPECT_TRUE(well->isUserInteractionEnabled());
}

TEST_F(SwatchDetail, SendToWheelPopsToTheRootAndRoutesTheColour)
{
    showDetail({{"Teal", rgb(0, 128, 128)}}, 0);
    detail->sendToWheel(nullptr);
    settle();
    EXPECT_EQ(delegate->navigation->topViewController(), delegate->root);
    ASSERT_EQ(delegate->routed.size(), 1u);
    EXPECT_EQ(delegate->routed[0], std::make_pair(QStringLiteral("008080"), kWebSafe));

    // Without a colour on the swatch nothing happens.
    PTSwatchDetailViewController bare;
    bare.view();
    bare.sendToWheel(nullptr);
    EXPECT_EQ(delegate->routed.size(), 1u);
}

TEST_F(SwatchDetail, MemoryWarningKeepsEverything)
{
    showDetail({{"Teal", rgb(0, 128, 128)}}, 0);
    // Popped first, so the warning arrives while the detail is off screen.
    delegate->navigation->popViewController(false);
    settle();
    detail->didReceiveMemoryWarning();
    EXPECT_TRUE(detail->isViewLoaded());
    EXPECT_EQ(detail->currentColorName(), "Teal");
}

} // namespace
