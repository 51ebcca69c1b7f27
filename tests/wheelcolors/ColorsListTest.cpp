// The colours list: its second lines by detail mode and their setting, the swatches band, selecting,
// opening the detail, adding, deleting and reordering, and wheels of 0, 1 and 500 colours.
#include "WheelColorsTestSupport.h"

#include "BarButtonItem.h"
#include "NavigationItem.h"
#include "PTSwatchWellView.h"
#include "PTWheelSwatchesView.h"
#include "SegmentedControl.h"

#include <QPainter>

using namespace wheelcolors_test;
using platform::IndexPath;
using platform::TableViewCell;

namespace {

// Fixture for the list. Unlike the detail tests it does not push the list in SetUp, so each test
// can first prepare the wheel or the stored settings that the list reads when it loads.
class ColorsListTest : public WheelColorsTest {};

TEST_F(ColorsListTest, LoadsInListModeWithItsControlsInTheBars)
{
    pushList();
    // Mode 1 is the list and mode 2 the swatches, so the segment chosen in the mode control is the
    // mode less one.
    EXPECT_EQ(list->mode(), 1);
    EXPECT_EQ(list->title(), "Colors");
    EXPECT_EQ(list->navigationItem()->titleView(), list->modeSegmented());
    EXPECT_EQ(list->navigationItem()->rightBarButtonItem(), list->editButton());
    EXPECT_EQ(list->modeSegmented()->selectedSegmentIndex(), 0);
    EXPECT_EQ(table()->numberOfRowsInSection(0), wheel->numberOfColors());
    EXPECT_EQ(rows(), plainRows());
    ASSERT_TRUE(cell(keyRow()));
    EXPECT_TRUE(cell(keyRow())->wellView()->drawsKeyIndicator());
    // The row after the key, wrapping to row 0 when the key is last. This needs at least two
    // colours, or it would be the key's own row.
    EXPECT_FALSE(cell((keyRow() + 1) % wheel->numberOfColors())->wellView()->drawsKeyIndicator());
    EXPECT_EQ(cell(keyRow())->wellView()->color(), wheel->previewColorForWheelColor(wheel->keyColor()));
    EXPECT_EQ(cell(0)->accessoryType(), TableViewCell::AccessoryType::DetailDisclosureButton);
}

TEST_F(ColorsListTest, SecondLineShowsNothingRgbOrTheLibraryNameOnceLookedUp)
{
    // Done before the list is pushed, so the first load already shows this key.
    wheel->matchKeyColorToColor(platform::Color(1, 0.5f, 0), false);
    pushList();
    const int key = keyRow();
    list->setDetailMode(1);
    EXPECT_EQ(cell(key)->subtitleLabel()->text(), "RGB 255, 128, 0") << "127.5 rounds to the even neighbour";
    EXPECT_EQ(list->detailSegmented()->selectedSegmentIndex(), 1);
    // A row is 84 high with a second line and 60 without one, so changing the detail mode also has
    // to change the row heights.
    EXPECT_EQ(table()->rectForRowAtIndexPath(IndexPath(0, 0)).height(), 84);

    list->setDetailMode(2);
    // The cell is kept to compare its address after the lookup: the result has to arrive in this
    // same object.
    PTWheelColorsListTableViewCell* shown = cell(key);
    EXPECT_EQ(shown->subtitleLabel()->text(), QStringLiteral("Calculating\u2026"));
    // Until the lookup ends the small swatch has no colour, so it cannot show one that belongs to
    // an earlier name.
    EXPECT_FALSE(shown->swatchWellView()->color());
    finishLookups();
    EXPECT_EQ(cell(key), shown) << "filled in place, without a reload";
    EXPECT_EQ(shown->subtitleLabel()->text(), nearest(*wheel, wheel->keyColor()));
    // The swatch shows the library's own colour for the name found, not the wheel colour that was
    // looked up.
    EXPECT_EQ(shown->swatchWellView()->color(),
              PTSwatchLibraryController::sharedLibraryController()->previewColorForLibrary(kLibrary, shown->subtitleLabel()->text()));
    EXPECT_FALSE(shown->swatchWellView()->isHidden());
    const QRectF swatch = shown->swatchWellView()->frame(), line = shown->subtitleLabel()->frame();
    // The text starts 18.5 to the right of the swatch's left edge, and the swatch begins 5 below
    // the middle of the cell.
    EXPECT_EQ(line.left(), swatch.left() + 18.5);
    EXPECT_EQ(swatch.top(), shown->contentView()->bounds().height() / 2 + 5);

    list->setDetailMode(0);
    EXPECT_EQ(cell(key)->subtitleLabel()->text(), "");
    // With no second line the label gives up its space too; clearing its text alone would not
    // pass.
    EXPECT_TRUE(cell(key)->subtitleLabel()->frame().isEmpty());
    EXPECT_EQ(table()->rectForRowAtIndexPath(IndexPath(0, 0)).height(), 60);
}

// A value as it might lie in the settings, and the detail mode it should lead to. The value is a
// QVariant because the entry can hold a type that the list did not write.
struct StoredModeCase {
    const char* name;
    QVariant stored;
    int expected;
    friend void PrintTo(const StoredModeCase& c, std::ostream* os) { *os << c.name; }
};

class ColorsListStoredMode : public WheelColorsTest, public ::testing::WithParamInterface<StoredModeCase> {};

TEST_P(ColorsListStoredMode, RestoresValidModesAndFallsBackToNone)
{
    const StoredModeCase& c = GetParam();
    // An invalid variant stands for an entry that is absent, so nothing is written for it.
    if (c.stored.isValid()) platform::UserDefaults::standard().setObject(c.stored, PTWheelColorListPrefLastDetailMode);
    pushList();
    EXPECT_EQ(list->detailMode(), c.expected);
    // Modes 1 and 2 have the same number as their segment. Mode 0 is shown by having no segment
    // chosen, not by choosing segment 0.
    EXPECT_EQ(list->detailSegmented()->selectedSegmentIndex(), c.expected == 0 ? platform::SegmentedControl::NoSegment : c.expected);
}

// Text is accepted when it reads as a valid number, such as "2". A fraction is refused and not cut
// down, so 1.5 gives 0 and not 1; numbers outside 0 to 2 give 0 as well.
INSTANTIATE_TEST_SUITE_P(Values, ColorsListStoredMode,
                         ::testing::Values(StoredModeCase{"Absent", QVariant(), 0}, StoredModeCase{"Rgb", QVariant(qint64(1)), 1},
                                           StoredModeCase{"LibraryName", QVariant(qint64(2)), 2},
                                           StoredModeCase{"NumericText", QVariant(QStringLiteral("2")), 2},
                                           StoredModeCase{"OutOfRange", QVariant(qint64(7)), 0},
                                           StoredModeCase{"Negative", QVariant(qint64(-1)), 0},
                                           StoredModeCase{"Fraction", QVariant(1.5), 0},
                                           StoredModeCase{"Text", QVariant(QStringLiteral("RGB")), 0},
                                           StoredModeCase{"Dictionary", QVariant(QVariantMap{{"a", 1}}), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorsListTest, DetailModeIsStoredWhenTheListGoesAndNoneLeavesNoEntry)
{
    pushList();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // With nothing chosen the control reports NoSegment, which must not be taken for a mode.
    list->setDetailModeWithControl(list->detailSegmented()); // no segment chosen: nothing changes
    tapSegment(list->detailSegmented(), 2);
    EXPECT_EQ(list->detailMode(), 2);
    // Leaving the list is what writes the setting, so the stored value is read only after the pop.
    nav->popViewController(false);
    settle();
    EXPECT_EQ(defaults.objectForKey(PTWheelColorListPrefLastDetailMode).toInt(), 2);

    // The list goes back on the stack in swatches mode, so the next save happens while the table
    // is not the view shown.
    list->setMode(2, false);
    nav->pushViewController(list, false);
    settle();
    list->setDetailMode(0);
    nav->popViewController(false);
    settle();
    // Mode 0 removes the entry instead of storing a zero, and reading it then gives an invalid
    // variant, just as before the first save.
    EXPECT_FALSE(defaults.objectForKey(PTWheelColorListPrefLastDetailMode).isValid());

    // A new screen (as after a restart) starts in list mode with the stored detail mode.
    defaults.setObject(qint64(1), PTWheelColorListPrefLastDetailMode);
    // The old list is already off the stack, so a new one can take its place in the fixture before
    // it is gone.
    list->deleteLater();
    list = new PTWheelColorsListViewController(QStringLiteral("PTWheelColorsListView"), screen);
    list->setColorWheel(wheel);
    pushList();
    // The old list was left in swatches mode, yet the new one starts in mode 1: of the two modes
    // only the detail mode is kept.
    EXPECT_EQ(list->mode(), 1);
    EXPECT_EQ(list->detailMode(), 1);
}

TEST_F(ColorsListTest, SwatchesModeAskedBeforeTheLayoutLoadsIsShown)
{
    // The mode is set without pushing the list first, so it has to be remembered and applied when
    // the view is made.
    list->setMode(2, false);
    EXPECT_EQ(list->mode(), 2);
    EXPECT_EQ(list->swatchView()->superview(), list->view());
    EXPECT_FALSE(list->swatchView()->isHidden());
    EXPECT_EQ(list->modeSegmented()->selectedSegmentIndex(), 1);
}

TEST_F(ColorsListTest, ModeSwitchShowsTheStripesAndFadesOnlyOnAChange)
{
    pushList();
    platform::View* root = list->view();
    tapSegment(list->modeSegmented(), 1);
    EXPECT_EQ(list->mode(), 2);
    EXPECT_EQ(list->swatchView()->superview(), root);
    EXPECT_EQ(list->swatchView()->frame(), root->bounds());
    // Rows cannot be edited in swatches mode, so the edit button leaves the bar and comes back
    // with the list.
    EXPECT_EQ(list->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_TRUE(platform::Transition::isRunning(root, "transitionViewAnimation"));
    // Lets the first fade end, so that one seen after the next call could only have been started
    // by it.
    settle();
    list->setMode(2);
    EXPECT_FALSE(platform::Transition::isRunning(root, "transitionViewAnimation")) << "the mode shown: nothing happens";
    list->setMode(1);
    EXPECT_TRUE(list->swatchView()->isHidden());
    EXPECT_EQ(list->primaryView()->superview(), root);
    EXPECT_EQ(list->navigationItem()->rightBarButtonItem(), list->editButton());
    settle();

    // Shows how the two setters differ: setMode() ignores the mode already shown, while
    // setDetailMode() runs its fade again for the same value.
    list->setDetailMode(1);
    settle();
    list->setDetailMode(1);
    EXPECT_TRUE(platform::Transition::isRunning(table(), "transitionViewAnimation")) << "the detail mode shown replays the fade";
}

// The swatches band drawn at 1x into an image of the view's size.
QImage renderSwatches(PTWheelSwatchesView& view)
{
    QImage image(view.bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // Clear pixels to begin with, so a place that the view does not paint keeps an alpha of 0,
    // which a test below relies on.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Called directly, so the view needs no window or event loop to be drawn.
    view.drawRect(p, view.bounds());
    return image;
}

// Expected geometry in a view of 320 by 416. stripe is the width of one colour, 320 / 4 = 80 or
// 320 / 2 = 160, and keyBand is the height at which the key's band ends and the stripes begin.
struct StripesCase {
    const char* name;
    int colors;
    int stripe;
    int keyBand;
    friend void PrintTo(const StripesCase& c, std::ostream* os) { *os << c.name; }
};

class SwatchesStripes : public WheelColorsTest, public ::testing::WithParamInterface<StripesCase> {};

TEST_P(SwatchesStripes, StripesShareTheWidthUnderTheKeyBand)
{
    const StripesCase& c = GetParam();
    // Brings the wheel up to the number wanted; the loop below takes off any colours beyond it, as
    // the scheme may have given more.
    fillWheel(c.colors);
    while (wheel->numberOfColors() > c.colors) wheel->colors().pop_back();
    ASSERT_EQ(wheel->numberOfColors(), c.colors);
    PTWheelSwatchesView view(QRectF(0, 0, 320, 416));
    view.setColorWheel(wheel);
    const QImage image = renderSwatches(view);
    // Both sides are reduced to 8-bit colours before they are compared, so an exact match can be
    // asked for.
    const auto colorAt = [&](int x, int y) { return platform::Color::fromQColor(image.pixelColor(x, y)).toQColor().rgb(); };
    const auto preview = [&](const PTWheelColorRef& col) { return wheel->previewColorForWheelColor(col)->toQColor().rgb(); };
    for (int i = 0; i < c.colors; ++i) {
        // Each stripe is probed near its left edge at the bottom and near its right edge just
        // under the band. With four colours, stripe 1 is read at x 81 and x 159, so a stripe off
        // by more than a pixel or so would show its neighbour.
        EXPECT_EQ(colorAt(i * c.stripe + 1, 410), preview(wheel->colors()[size_t(i)])) << "stripe " << i;
        EXPECT_EQ(colorAt((i + 1) * c.stripe - 1, c.keyBand + 1), preview(wheel->colors()[size_t(i)])) << "stripe " << i;
    }
    // Read in the last column, just above the end of the band, so the key has to fill the whole
    // width.
    EXPECT_EQ(colorAt(319, c.keyBand - 1), preview(wheel->keyColor())) << "key band";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SwatchesStripes,
                         ::testing::Values(StripesCase{"FourColours", 4, 80, 80}, StripesCase{"TwoColours", 2, 160, 104}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorsListTest, SwatchesOfAWheelWithoutColoursShowTheKeyOrNothing)
{
    PTWheelSwatchesView view(QRectF(0, 0, 320, 416));
    view.setColorWheel(wheel);
    // Empties the list of colours only. The wheel still has its key, which then fills the place
    // where the stripes would be.
    wheel->colors().clear();
    EXPECT_EQ(renderSwatches(view).pixelColor(160, 300).rgb(), wheel->previewColorForWheelColor(wheel->keyColor())->toQColor().rgb());
    // With neither colours nor a key there is nothing to paint, and the picture stays transparent.
    wheel->setKeyColor(nullptr);
    EXPECT_EQ(renderSwatches(view).pixelColor(160, 300).alpha(), 0);
}

TEST_F(ColorsListTest, AddButtonFollowsTheSchemeAndAddsAColourIntoItsDetail)
{
    wheel->setColorScheme(PTWheelColorSchemeNone);
    pushList();
    EXPECT_FALSE(list->addButton()->isEnabled());
    // The scheme is changed while the list is off the screen, so the button has to be brought up
    // to date when the list appears again and not just when it loads.
    nav->popViewController(false);
    settle();
    wheel->setColorScheme(PTWheelColorSchemeAnalogous);
    nav->pushViewController(list, false);
    settle();
    ASSERT_TRUE(list->addButton()->isEnabled());
    const int before = wheel->numberOfColors();
    list->addButton()->trigger();
    settle();
    ASSERT_EQ(wheel->numberOfColors(), before + 1);
    ASSERT_EQ(nav->topViewController(), list->detailViewController());
    // New colours go to the end of the wheel, and the detail opens on the one just made.
    EXPECT_EQ(list->detailViewController()->color(), wheel->colors().back());
}

TEST_F(ColorsListTest, SelectingARowSelectsItsColourAndReturnsToTheWheel)
{
    pushList();
    // Marks the row and then calls the handler, the two steps that a tap on the row consists of.
    table()->selectRowAtIndexPath(IndexPath(0, 2), false, platform::TableView::ScrollPosition::None);
    list->didSelectRowAtIndexPath(*table(), IndexPath(0, 2));
    EXPECT_EQ(wheel->selectedColor(), wheel->colors()[2]);
    settle();
    // The list leaves by itself after a choice; the test made no call to pop it.
    EXPECT_EQ(nav->topViewController(), screen);
    nav->pushViewController(list, false);
    settle();
    EXPECT_TRUE(cell(2)->wellView()->drawsSelectionIndicator());
    EXPECT_FALSE(cell(1)->wellView()->drawsSelectionIndicator());
}

TEST_F(ColorsListTest, DetailButtonOpensTheColourAndLeavesTheRowMarkedUntilTheListReturns)
{
    pushList();
    list->accessoryButtonTappedForRowWithIndexPath(*table(), IndexPath(0, 2));
    settle();
    ASSERT_EQ(nav->topViewController(), list->detailViewController());
    EXPECT_EQ(list->detailViewController()->color(), wheel->colors()[2]);
    // The detail is given the list's table, and through it the row can be marked for the colour
    // shown last.
    EXPECT_EQ(list->detailViewController()->parentTableView(), table());
    EXPECT_EQ(table()->indexPathForSelectedRow(), IndexPath(0, 2));
    nav->popViewController(false);
    settle();
    // The mark is dropped once the list is back, so it does not look like a lasting choice.
    EXPECT_FALSE(table()->indexPathForSelectedRow());
}

TEST_F(ColorsListTest, DeletingAnyColourButTheKeyKeepsTheSelectionUnlessItWasSelected)
{
    fillWheel(5);
    pushList();
    // The key first, so that the rows below it are the others in order.
    list->moveRowAtIndexPath(*table(), IndexPath(0, keyRow()), IndexPath(0, 0));
    // The move was made through the data source alone, so the table has to read its rows again.
    table()->reloadData();
    const QStringList names = colorNames().split('|');
    list->beginEditingListView();
    EXPECT_TRUE(table()->isEditing());
    EXPECT_EQ(list->navigationItem()->rightBarButtonItem(), list->doneButton());
    EXPECT_FALSE(list->canEditRowAtIndexPath(*table(), IndexPath(0, 0)));
    EXPECT_TRUE(list->canEditRowAtIndexPath(*table(), IndexPath(0, 1)));

    // The row refuses editing, but the commit is called regardless and has to guard the key on its
    // own.
    list->commitEditingStyle(*table(), TableViewCell::EditingStyle::Delete, IndexPath(0, 0));
    EXPECT_EQ(wheel->numberOfColors(), 5) << "the key is never deleted";

    // Index 3 is names[3]. After row 1 is deleted it lies at row 2, where it must still be the
    // wheel's selected colour.
    const PTWheelColorRef selected = wheel->colors()[3];
    wheel->setSelectedColor(selected);
    list->commitEditingStyle(*table(), TableViewCell::EditingStyle::Delete, IndexPath(0, 1));
    EXPECT_EQ(wheel->selectedColor(), selected);
    EXPECT_EQ(colorNames(), QStringList({names[0], names[2], names[3], names[4]}).join('|'));
    list->commitEditingStyle(*table(), TableViewCell::EditingStyle::Insert, IndexPath(0, 1));
    EXPECT_EQ(wheel->numberOfColors(), 4) << "only the delete style deletes";
    // Row 2 now holds the selected colour, so this deletion has to clear the selection as well.
    list->commitEditingStyle(*table(), TableViewCell::EditingStyle::Delete, IndexPath(0, 2));
    EXPECT_EQ(wheel->selectedColor(), nullptr);
    EXPECT_EQ(colorNames(), QStringList({names[0], names[2], names[4]}).join('|'));
    // Compared without a reload, so each deletion must also have removed its row from the table.
    EXPECT_EQ(rows(), plainRows());

    list->endEditingListView();
    EXPECT_FALSE(table()->isEditing());
    EXPECT_EQ(list->navigationItem()->rightBarButtonItem(), list->editButton());
}

TEST_F(ColorsListTest, TheKeyMovesAnywhereAndRowsFollowTheWheel)
{
    fillWheel(6);
    pushList();
    // The same moves on a plain list of the names.
    QStringList expected = colorNames().split('|');
    // Makes each move on the wheel and on the list of names, then compares the two. The
    // destination is the index after the element is taken out: moving 0 to 3 in a b c d e f gives
    // b c d a e f.
    const auto move = [&](int from, int to) {
        list->moveRowAtIndexPath(*table(), IndexPath(0, from), IndexPath(0, to));
        expected.move(from, to);
        EXPECT_EQ(colorNames(), expected.join('|')) << from << " to " << to;
    };
    EXPECT_TRUE(list->canMoveRowAtIndexPath(*table(), IndexPath(0, keyRow())));
    move(0, 3);
    move(4, 1);
    // The key's row is asked for anew, as the moves before it may have shifted it.
    move(keyRow(), 5);
    EXPECT_EQ(keyRow(), 5) << "the key goes where it is put";
    move(keyRow(), 0);
    EXPECT_EQ(keyRow(), 0);
    const QString before = colorNames();
    // Six colours have the rows 0 to 5, so 9 is out of range, and the order must stay as it was.
    list->moveRowAtIndexPath(*table(), IndexPath(0, 0), IndexPath(0, 9));
    EXPECT_EQ(colorNames(), before) << "a destination past the end moves nothing";
    table()->reloadData();
    // Only visible rows have cells to read, so the expected text is cut to as many names as there
    // are visible rows.
    EXPECT_EQ(rows(), plainRows().section('|', 0, int(table()->indexPathsForVisibleRows().size()) - 1));
}

struct SizeCase {
    const char* name;
    int colors;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class ColorsListSizes : public WheelColorsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ColorsListSizes, ListsScrollsAndEditsAnyNumberOfColours)
{
    const int n = GetParam().colors;
    // Three ways to reach the size: empty the wheel, use the scheme that leaves a single colour,
    // or fill up to n.
    if (n == 0) wheel->colors().clear();
    else if (n == 1) wheel->setColorScheme(PTWheelColorSchemeNone);
    else fillWheel(n);
    ASSERT_EQ(wheel->numberOfColors(), n);
    pushList();
    list->setDetailMode(1, false);
    EXPECT_EQ(table()->numberOfRowsInSection(0), n);
    // Without rows there is no last one to scroll to, since n - 1 would be -1.
    if (n == 0) {
        EXPECT_EQ(rows(), "");
        return;
    }
    // Brings the last row into view first, as only rows on screen have a cell.
    table()->scrollToRowAtIndexPath(IndexPath(0, n - 1), platform::TableView::ScrollPosition::Bottom, false);
    settle();
    PTWheelColorsListTableViewCell* last = cell(n - 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text(), wheel->colors().back()->name());
    EXPECT_TRUE(last->subtitleLabel()->text().startsWith("RGB "));
    // Even 500 rows must get by with the few cells that fit on the screen.
    EXPECT_LT(table()->numberOfCellObjects(), 20) << "cells are reused";
    // With one colour there is nothing to delete or move, since the key has to stay.
    if (n > 1) {
        list->commitEditingStyle(*table(), TableViewCell::EditingStyle::Delete, IndexPath(0, n - 1));
        EXPECT_EQ(wheel->numberOfColors(), n - 1);
        const PTWheelColorRef first = wheel->colors().front();
        // After the deletion n - 1 colours are left, so the last row is n - 2; with 500 colours
        // that is row 498.
        list->moveRowAtIndexPath(*table(), IndexPath(0, 0), IndexPath(0, n - 2));
        EXPECT_EQ(wheel->colors().back(), first);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ColorsListSizes,
                         ::testing::Values(SizeCase{"None", 0}, SizeCase{"One", 1}, SizeCase{"FiveHundred", 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorsListTest, MemoryWarningReleasesOnlyAHiddenDetailScreen)
{
    pushList();
    list->accessoryButtonTappedForRowWithIndexPath(*table(), IndexPath(0, 0));
    settle();
    // A QPointer turns null when its object is deleted, so it can be asked after the warning
    // whether the detail still exists.
    QPointer<PTWheelColorDetailViewController> detail = list->detailViewController();
    list->didReceiveMemoryWarning();
    EXPECT_TRUE(detail) << "shown: kept";
    nav->popViewController(false);
    settle();
    // Now the detail is off the stack and can be let go. It has to be gone when the call returns,
    // as nothing settles before the check.
    list->didReceiveMemoryWarning();
    EXPECT_FALSE(detail);
    EXPECT_TRUE(list->isViewLoaded());
    // Opens another row than before, so the colour seen cannot be one left over from the first
    // detail.
    list->accessoryButtonTappedForRowWithIndexPath(*table(), IndexPath(0, 1));
    settle();
    EXPECT_EQ(list->detailViewController()->color(), wheel->colors()[1]) << "made again on the next use";
}

} // namespace
