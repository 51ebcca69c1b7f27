// Library names filled into the colours list by lookups on real background threads: rows that are
// deleted, moved or reused while their lookups run never show another colour's name, and a list or a
// colour that goes away first is never touched.
#include "WheelColorsTestSupport.h"

#include "ActivityIndicator.h"
#include "PTSwatchWellView.h"
#include "ScriptDriver.h"

using namespace wheelcolors_test;
using platform::IndexPath;
using platform::TableViewCell;

namespace {

class ListLookupTest : public WheelColorsTest {
protected:
    // Every visible row shows the nearest name of the colour now at its index.
    void expectRowsMatchTheirColours()
    {
        for (const IndexPath& p : table()->indexPathsForVisibleRows()) {
            PTWheelColorsListTableViewCell* c = cell(p.row);
            ASSERT_TRUE(c);
            const PTWheelColorRef colour = wheel->colors()[size_t(p.row)];
            EXPECT_EQ(c->color(), colour) << "row " << p.row;
            EXPECT_EQ(c->text(), colour->name()) << "row " << p.row;
            EXPECT_EQ(c->subtitleLabel()->text(), nearest(*wheel, colour)) << "row " << p.row;
        }
    }
};

TEST_F(ListLookupTest, EveryVisibleRowFillsInItsOwnName)
{
    fillWheel(12);
    platform::UserDefaults::standard().setObject(qint64(2), PTWheelColorListPrefLastDetailMode);
    // Shown without letting the clock run: the lookups have not started yet.
    nav->pushViewController(list, false);
    platform::RunLoop::main().advance(0);
    EXPECT_TRUE(rows().contains(QStringLiteral("Calculating\u2026")));
    finishLookups();
    expectRowsMatchTheirColours();
}

TEST_F(ListLookupTest, ScriptWaitLetsTheLookupsItStartedReport)
{
    fillWheel(6);
    window.makeKeyAndVisible();
    nav->pushViewController(list, false);
    platform::RunLoop::main().advance(0);
    list->setDetailMode(2, false);
    ASSERT_TRUE(rows().contains(QStringLiteral("Calculating\u2026")));
    // A headless run's wait: the rows it shows next are the same however fast the rankings are.
    platform::ScriptDriver driver(&window);
    ASSERT_EQ(driver.run(QStringLiteral("wait 0.1\n")), 0);
    expectRowsMatchTheirColours();
}

TEST_F(ListLookupTest, DeletesAndMovesWhileLookupsRunNeverShowANameOnTheWrongRow)
{
    fillWheel(12);
    pushList();
    list->setDetailMode(2, false);
    // Start the lookups and let their rankings begin on the background threads.
    platform::RunLoop::main().advance(0.05);
    list->moveRowAtIndexPath(*table(), IndexPath(0, 0), IndexPath(0, 4));
    list->commitEditingStyle(*table(), TableViewCell::EditingStyle::Delete, IndexPath(0, 2));
    const PTWheelColorRef removed = wheel->colors()[5] == wheel->keyColor() ? wheel->colors()[6] : wheel->colors()[5];
    list->commitEditingStyle(*table(), TableViewCell::EditingStyle::Delete,
                             IndexPath(0, int(std::find(wheel->colors().begin(), wheel->colors().end(), removed) - wheel->colors().begin())));
    ASSERT_TRUE(platform::RunLoop::main().waitForBackgroundWork(30000));
    platform::RunLoop::main().advance(0);
    finishLookups(); // the lookups the reloads asked for
    for (const IndexPath& p : table()->indexPathsForVisibleRows()) EXPECT_NE(cell(p.row)->color(), removed);
    expectRowsMatchTheirColours();
}

TEST_F(ListLookupTest, ReusedRowIgnoresTheAnswerForItsFormerColour)
{
    fillWheel(30);
    pushList();
    list->setDetailMode(2, false);
    PTWheelColorsListTableViewCell* first = cell(0);
    ASSERT_TRUE(first);
    const PTWheelColorRef former = first->color();
    // Scroll far enough that the first row's cell shows another colour before any answer arrives.
    table()->scrollToRowAtIndexPath(IndexPath(0, 29), platform::TableView::ScrollPosition::Bottom, false);
    settle(0.0);
    finishLookups();
    finishLookups();
    for (TableViewCell* visible : table()->visibleCells()) {
        auto* row = qobject_cast<PTWheelColorsListTableViewCell*>(visible);
        ASSERT_TRUE(row);
        const auto index = table()->indexPathForCell(row);
        ASSERT_TRUE(index);
        EXPECT_EQ(row->subtitleLabel()->text(), nearest(*wheel, wheel->colors()[size_t(index->row)])) << "row " << index->row;
    }
    EXPECT_NE(former, nullptr);
}

TEST_F(ListLookupTest, ListOrColourGoneBeforeTheAnswerIsNeverTouched)
{
    fillWheel(8);
    pushList();
    list->setDetailMode(2, false);
    std::vector<PTWheelColorRef> asked;
    for (platform::TableViewCell* c : table()->visibleCells()) asked.push_back(qobject_cast<PTWheelColorsListTableViewCell*>(c)->color());
    platform::RunLoop::main().advance(0.05);
    // The list leaves and is discarded while the rankings run; its rows stop observing.
    nav->popViewController(false);
    settle(0.0);
    delete list;
    list = nullptr;
    // A colour leaves the wheel and is released while its ranking runs.
    std::weak_ptr<PTWheelColor> dropped = asked.back();
    wheel->colors().erase(std::find(wheel->colors().begin(), wheel->colors().end(), asked.back()));
    asked.pop_back();
    EXPECT_TRUE(dropped.expired());
    ASSERT_TRUE(platform::RunLoop::main().waitForBackgroundWork(30000));
    platform::RunLoop::main().advance(0.1);
    // The colours still on the wheel got their answers cached.
    ASSERT_FALSE(asked.empty());
    for (const PTWheelColorRef& c : asked)
        EXPECT_EQ(c->swatchLibraryColorNameWithLibraryIdentifier(kLibrary, true), nearest(*wheel, c)) << c->name().toStdString();
}

TEST_F(ListLookupTest, DetailOfAColourWaitsForItsNameWithTheSpinner)
{
    pushList();
    list->_showDetailViewWithColor(wheel->colors()[0]);
    settle(0.0);
    PTWheelColorDetailViewController* detail = list->detailViewController();
    EXPECT_EQ(detail->libraryViewCellLabel()->text(), QStringLiteral("Calculating\u2026"));
    EXPECT_TRUE(detail->libraryActivity()->isAnimating());
    EXPECT_EQ(detail->libraryWellView()->color(), wheel->previewColorForWheelColor(wheel->colors()[0]));
    finishLookups();
    EXPECT_EQ(detail->libraryViewCellLabel()->text(), nearest(*wheel, wheel->colors()[0]));
    EXPECT_FALSE(detail->libraryActivity()->isAnimating());

    // A drag on a slider shows the colour itself until the finger lifts; then one lookup runs.
    QObject observer;
    int posted = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&observer, PTWheelColorDidUpdateLibraryColorNotification, nullptr,
                                                              [&](const platform::Notification&) { ++posted; });
    detail->slidersDidBeginEditing(detail->saturationSlider());
    for (float value : {12.0f, 14.0f, 16.0f}) {
        detail->saturationSlider()->setValue(value);
        detail->setSaturation(detail->saturationSlider());
        EXPECT_EQ(detail->libraryViewCellLabel()->text(), QStringLiteral("Calculating\u2026"));
        EXPECT_EQ(detail->libraryWellView()->color(), wheel->previewColorForWheelColor(wheel->colors()[0]));
        EXPECT_TRUE(detail->libraryActivity()->isAnimating());
        finishLookups();
    }
    EXPECT_EQ(posted, 0) << "no lookup while the finger is down";
    detail->slidersDidEndEditing(detail->saturationSlider());
    finishLookups();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(detail->libraryViewCellLabel()->text(), nearest(*wheel, wheel->colors()[0]));
}

} // namespace
