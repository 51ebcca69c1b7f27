/*
 * Drives the swatch list screen through a live navigation stack, library store and colour picker,
 * and checks mostly the order of names it ends up showing. A typical test installs a small
 * library, shows the screen, switches to that library, then filters by name or sorts by colour and
 * compares the names joined with bars. Delegate methods are often called directly in place of
 * taps. Where a change is animated or posted, the run loop has to be advanced before the result is
 * read. Defaults, picker and library store are shared by the whole process, so the tests rely on
 * the fixture to reset them.
 */
#include "SwatchScreensFixture.h"

#include "BarButtonItem.h"
#include "FileChooser.h"
#include "Keyboard.h"
#include "NotificationCenter.h"
#include "PTSwatchDetailViewController.h"
#include "PTSwatchLibraryViewController.h"
#include "PTSwatchListTableViewCell.h"
#include "PTSwatchWellControl.h"
#include "SegmentedControl.h"
#include "TableView.h"
#include "TextField.h"
#include "Toolbar.h"

#include <QPointer>
#include <QTemporaryDir>

using namespace swatchtest;
using platform::Color;
using platform::IndexPath;

namespace {

// The names mix upper and lower case and hold dots, a star and brackets, and they are not in
// alphabetical order. A filter that respects case, reads patterns or sorts its result would
// therefore show.
const std::vector<Swatch> kBlues = {
    {"Light Blue", rgb(173, 216, 230)}, {"BLUEBERRY", rgb(79, 134, 247)}, {"Navy", rgb(0, 0, 128)},
    {"Blue Jay", rgb(43, 84, 126)},     {"a.b*c", rgb(1, 2, 3)},          {"Sky blue (light)", rgb(135, 206, 235)},
};

// For a target of pure red: Red (0), Maroon (brightness 0.5 off: 0.0625), Amber (hue 37.6 degrees off:
// 0.078), a name without a record (black: 0.25), Navy (hue a third away and half as bright: 0.3125).
const std::vector<Swatch> kReds = {
    {"Navy", rgb(0, 0, 128)}, {"No Record", {}}, {"Amber", rgb(255, 160, 0)}, {"Maroon", rgb(128, 0, 0)}, {"Red", rgb(255, 0, 0)},
};

// The mode is set before the text because the field's text filters the list only in name search.
// The last call reports the end of editing to the list directly, with no keyboard involved.
void nameSearch(PTSwatchListViewController* list, const QString& text)
{
    list->setSearchMode(PTSwatchListViewController::NameSearch, false);
    list->nameSearchField()->setText(text);
    list->textFieldDidEndEditing(*list->nameSearchField());
}

// The row at the top edge of the list.
int topRow(PTSwatchListViewController* list)
{
    // The point lies one unit below the visible edge, so it falls inside a row and not on the
    // border between two. With no row there, as in an empty list, the result is -1.
    const auto p = list->listView()->indexPathForRowAtPoint(list->listView()->contentOffset() + QPointF(10, 1));
    return p ? p->row : -1;
}

// Flattens the toolbar into one string so that contents and order are compared together. An item
// with a custom view is named by that view's accessible name.
QString toolbarText(platform::Toolbar* toolbar)
{
    QStringList parts;
    for (platform::BarButtonItem* item : toolbar->items()) {
        if (item->isFlexibleSpace()) parts << "space";
        else if (item->customView()) parts << item->customView()->accessibleName();
        else parts << item->title();
    }
    return parts.join('|');
}

using SwatchList = SwatchScreens;

// The fixture has removed the stored library, so the screen must choose one by itself.
TEST_F(SwatchList, FirstLaunchShowsTheFirstLibraryInLibraryOrder)
{
    showList();
    const auto store = PTSwatchLibraryController::sharedLibraryController();
    EXPECT_EQ(list->libraryIdentifier(), kCoated);
    EXPECT_EQ(list->title(), store->libraryNameForIdentifier(kCoated));
    EXPECT_EQ(list->searchMode(), PTSwatchListViewController::ColorSearch);
    EXPECT_EQ(names(), *store->colorNamesForLibrary(kCoated));
    // The table's own row count is compared as well, since the names could be right while the
    // table still shows old rows.
    EXPECT_EQ(list->listView()->numberOfRowsInSection(0), names().size());
    EXPECT_EQ(toolbarText(list->searchToolbar()), "Search Names|space|Color Search|Clear");
    EXPECT_EQ(list->nameSearchField()->keyboardType(), platform::TextField::KeyboardType::NumbersAndPunctuation);

    auto* cell = qobject_cast<PTSwatchListTableViewCell*>(list->listView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), names().first());
    EXPECT_EQ(cell->properties(), *store->colorInfoForLibrary(kCoated, names().first()));
}

// The three stored values are a known identifier, an unknown one and a number where text belongs.
// The last two must give the first library, and saving then replaces the bad value with the
// identifier in use.
TEST_F(SwatchList, StoredLibraryIsRestoredAndAnUnknownOneGivesTheFirst)
{
    const struct {
        QVariant stored;
        QString shown;
    } cases[] = {{kHtml, kHtml}, {QStringLiteral("Crayons"), kCoated}, {QVariant(7), kCoated}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        platform::UserDefaults::standard().setObject(c.stored, PTSwatchPrefLastLibrary);
        PTSwatchListViewController screen;
        // Asking for the view loads it, and the stored library is restored by then. The screen
        // made after the loop skips this step and so has no library to save.
        screen.view();
        EXPECT_EQ(screen.libraryIdentifier(), c.shown);
        EXPECT_EQ(screen.title(), PTSwatchLibraryController::sharedLibraryController()->libraryNameForIdentifier(c.shown));
        screen.saveState();
        EXPECT_EQ(platform::UserDefaults::standard().objectForKey(PTSwatchPrefLastLibrary).toString(), c.shown);
    }
    // The loop left a valid identifier in the defaults, so the key can only be missing afterwards
    // because this save removed it.
    PTSwatchListViewController unloaded; // no library set: the key goes
    unloaded.saveState();
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey(PTSwatchPrefLastLibrary).isValid());
}

// The cases run one after another on the same screen, so each filter must start from the whole
// library again. The search for ".b*" finds its name although " navy" just before it had emptied
// the list.
TEST_F(SwatchList, NameFilterMatchesPlainTextInLibraryOrder)
{
    useLibrary(kWebSafe, kBlues);
    showList();
    list->setLibraryIdentifier(kWebSafe);
    // Blank text, whether empty or only spaces, counts as no filter. Spaces beside other
    // characters do count: "blue " leaves out "Light Blue", where nothing follows the word, and
    // keeps "Blue Jay".
    const QString all = "Light Blue|BLUEBERRY|Navy|Blue Jay|a.b*c|Sky blue (light)";
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"blue", "Light Blue|BLUEBERRY|Blue Jay|Sky blue (light)"},
        {"BLUE J", "Blue Jay"},
        {"   ", all},
        {"", all},
        {"blue ", "Blue Jay|Sky blue (light)"}, // the trailing space is searched for
        {" navy", ""},
        {".b*", "a.b*c"},                          // pattern syntax is plain text
        {"(light", "Sky blue (light)"},
        {"[a-z]+", ""},
        {QString(1000, 'e'), ""},
        {QStringLiteral("blue\t"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        nameSearch(list, c.text);
        EXPECT_EQ(names().join('|'), c.shown);
        EXPECT_EQ(list->listView()->numberOfRowsInSection(0), names().size());
    }
    // Another mode shows the whole library, with the text still in the field.
    list->setSearchMode(PTSwatchListViewController::ColorSearch, false);
    // The field still holds the last case's text, which matches no name. Getting all six names
    // back after the list is rebuilt proves that the mode decides whether the text is used.
    list->invalidateColorNames();
    EXPECT_EQ(names().join('|'), all);
}

// Follows one sort colour through a pick, a return to library order and a cancelled pick.
TEST_F(SwatchList, ColourSearchOrdersByClosenessAndBack)
{
    useLibrary(kWebSafe, kReds);
    showList();
    list->setLibraryIdentifier(kWebSafe);
    list->colorPickerDidSetColor(*PTColorPicker::sharedColorPicker(), Color(1, 0, 0, 1));
    EXPECT_EQ(names().join('|'), "Red|Maroon|Amber|No Record|Navy");
    EXPECT_EQ(list->colorSearchWell()->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(list->sortColor(), Color(1, 0, 0, 1));
    // A new order puts the closest colour in the first row, so the list has to stand at its top
    // for it to be seen.
    EXPECT_EQ(list->listView()->contentOffset().y(), 0);

    list->sortColorNamesWithColor(std::nullopt); // back to library order
    EXPECT_EQ(names().join('|'), "Navy|No Record|Amber|Maroon|Red");

    // A cancelled pick (nothing) keeps the sort colour but shows an empty well and library order.
    list->colorPickerDidSetColor(*PTColorPicker::sharedColorPicker(), std::nullopt);
    EXPECT_EQ(list->colorSearchWell()->color(), std::nullopt);
    // Neither sorting with no colour nor the cancelled pick has cleared the sort colour. It is
    // kept apart from the colour shown in the well.
    EXPECT_EQ(list->sortColor(), Color(1, 0, 0, 1));
}

// Recomputes each distance with the conversion functions and checks the order on a full library,
// where the expected names could not be written out by hand. The grey target has no saturation,
// which covers colours whose hue means nothing.
TEST_F(SwatchList, OrderingAWholeLibraryPutsNearerColoursFirst)
{
    showList();
    const auto store = PTSwatchLibraryController::sharedLibraryController();
    for (const Color& target : {Color(1, 0, 0, 1), Color(0.1f, 0.6f, 0.55f, 1), Color(0.5f, 0.5f, 0.5f, 1)}) {
        list->sortColorNamesWithColor(target);
        const QStringList ordered = names();
        QStringList sortedNames = ordered;
        QStringList libraryNames = *store->colorNamesForLibrary(kCoated);
        // Both lists are sorted only to compare their contents. Without this check an order that
        // dropped or repeated names could still have rising distances.
        std::sort(sortedNames.begin(), sortedNames.end());
        std::sort(libraryNames.begin(), libraryNames.end());
        EXPECT_EQ(sortedNames, libraryNames); // every name once
        float h = 0, s = 0, b = 0;
        PTColorConversionRGB2HSB(target.red, target.green, target.blue, &h, &s, &b);
        // Starting below zero lets the first name pass at whatever distance it has.
        float previous = -1;
        int outOfOrder = 0;
        for (const QString& name : ordered) {
            // A name without a preview colour is measured as black, the same rule the small
            // library of reds expects.
            const Color c = store->previewColorForLibrary(kCoated, name).value_or(Color(0, 0, 0, 1));
            float sh = 0, ss = 0, sb = 0;
            PTColorConversionRGB2HSB(c.red, c.green, c.blue, &sh, &ss, &sb);
            const float d = PTColorConversionCompareHSBPairs(h, s, b, sh, ss, sb);
            // The small allowance absorbs float rounding between nearly equal distances. Misplaced
            // names are counted so that a broken sort gives one failure for each target and not
            // one for each name.
            if (d + 1e-6f < previous) ++outOfOrder;
            // Keeps the largest distance so far, not the last one. With 0.3, 0.1, 0.2 both later
            // names count as misplaced, while a comparison with the neighbour would miss the 0.2.
            previous = std::max(previous, d);
        }
        EXPECT_EQ(outOfOrder, 0);
    }
}

// A name filter and a colour sort work together: "Blue" stays out in both orders. "Red Dark"
// stands before "Red" in the library, so the two orders differ.
TEST_F(SwatchList, ColourSearchOrdersOnlyTheFilteredNames)
{
    useLibrary(kWebSafe, {{"Red Dark", rgb(139, 0, 0)}, {"Blue", rgb(0, 0, 255)}, {"Red", rgb(255, 0, 0)}, {"Redwood", rgb(164, 90, 82)}});
    showList();
    list->setLibraryIdentifier(kWebSafe);
    nameSearch(list, "red");
    list->sortColorNamesWithColor(Color(1, 0, 0, 1));
    EXPECT_EQ(names().join('|'), "Red|Red Dark|Redwood");
    list->sortColorNamesWithColor(std::nullopt);
    EXPECT_EQ(names().join('|'), "Red Dark|Red|Redwood");
}

TEST_F(SwatchList, AColourSearchOrdersEveryLibraryChosenLater)
{
    useLibrary(kWebSafe, kReds);
    showList();
    list->colorPickerDidSetColor(*PTColorPicker::sharedColorPicker(), Color(1, 0, 0, 1));
    // Clearing empties the well and puts the current library back in its own order, but the sort
    // colour is kept. The library chosen next is therefore sorted by red at once, although the
    // well is empty.
    list->clearCurrentSearch();
    EXPECT_EQ(list->colorSearchWell()->color(), std::nullopt);
    EXPECT_EQ(names(), *PTSwatchLibraryController::sharedLibraryController()->colorNamesForLibrary(kCoated));
    list->setLibraryIdentifier(kWebSafe);
    EXPECT_EQ(list->title(), kWebSafe);
    // The keyboard follows the library: this one asks for letters, while the solid coated one
    // shown at first launch asks for numbers and punctuation.
    EXPECT_EQ(list->nameSearchField()->keyboardType(), platform::TextField::KeyboardType::ASCIICapable);
    EXPECT_EQ(names().join('|'), "Red|Maroon|Amber|No Record|Navy");
}

// Uses 200 rows so that the match lies far below the first screenful and reaching it takes a real
// scroll.
TEST_F(SwatchList, ClearingANameSearchLandsOnItsFirstMatchInTheWholeLibrary)
{
    std::vector<Swatch> swatches;
    // Numbers are padded to three digits, as in "Grey 007". Index 119 is the 120th name, and
    // renaming it gives the search exactly one match, in row 119.
    for (int i = 1; i <= 200; ++i) swatches.push_back({QStringLiteral("Grey %1").arg(i, 3, 10, QChar('0')), rgb(i, i, i)});
    swatches[119].name = "Peacock";
    useLibrary(kWebSafe, swatches);
    showList();
    list->setLibraryIdentifier(kWebSafe);
    nameSearch(list, "peacock");
    EXPECT_EQ(names(), QStringList{"Peacock"});
    list->clearCurrentSearch();
    // The position is read only after the run loop has advanced, when any scrolling has ended.
    settle();
    EXPECT_EQ(list->nameSearchField()->text(), "");
    EXPECT_EQ(names().size(), 200);
    EXPECT_EQ(topRow(list), 119);

    nameSearch(list, "no such colour"); // nothing found: an empty list, no scrolling
    EXPECT_TRUE(names().isEmpty());
    list->clearCurrentSearch();
    settle();
    EXPECT_EQ(topRow(list), 0); // no match to land on: the full list starts at its top
}

// The button on the left names the mode a tap would switch to, and the label after the space names
// the current one. The two therefore swap at every toggle.
TEST_F(SwatchList, ToggleSwitchesBetweenColourAndNameSearch)
{
    showList();
    list->toggleSearchMode();
    EXPECT_EQ(list->searchMode(), PTSwatchListViewController::NameSearch);
    settle();
    EXPECT_EQ(toolbarText(list->searchToolbar()), "Search Colors|space|Name Search|Clear");
    list->toggleSearchMode();
    settle();
    EXPECT_EQ(toolbarText(list->searchToolbar()), "Search Names|space|Color Search|Clear");
    // This change is not animated, so the toolbar is read without advancing the run loop first.
    // With no search mode the label and the Clear button are gone.
    list->setSearchMode(PTSwatchListViewController::NoSearch, false);
    EXPECT_EQ(toolbarText(list->searchToolbar()), "Search Names|space");
    list->toggleSearchMode(); // nothing in mode 0
    EXPECT_EQ(list->searchMode(), PTSwatchListViewController::NoSearch);
}

// Posts the keyboard notifications by hand and checks the layout against the numbers they carry.
TEST_F(SwatchList, KeyboardShortensTheListAndDisablesTheToggle)
{
    showList();
    const QRectF listFrame = list->listView()->frame();
    // The keyboard's position is given in window coordinates and the list's frame in those of the
    // view, so this offset is needed to convert between them.
    const double windowTop = list->view()->convertPointToWindow(QPointF(0, 0)).y();
    // A keyboard 216 points high at the window's bottom edge.
    const QVariantMap info{{platform::UIKeyboardBoundsUserInfoKey, QRectF(0, 0, 320, 216)},
                           {platform::UIKeyboardCenterEndUserInfoKey, QPointF(160, 460 - 108)}};
    platform::NotificationCenter::defaultCenter().postNotification(platform::UIKeyboardWillShowNotification, nullptr, info);
    settle();
    EXPECT_FALSE(list->toggleSearchButton()->isEnabled());
    // The keyboard's centre is at 352 and half its height is 108, so its top edge is at 244, which
    // is 460 - 216. The view's own offset and a further 44 points come off that to give the list's
    // height.
    EXPECT_EQ(list->listView()->frame(), QRectF(listFrame.topLeft(), QSizeF(listFrame.width(), 460 - 216 - windowTop - 44)));
    EXPECT_EQ(list->colorScrollerView()->frame().height(), list->listView()->frame().height());

    const QVariantMap gone{{platform::UIKeyboardBoundsUserInfoKey, QRectF(0, 0, 320, 0)},
                           {platform::UIKeyboardCenterEndUserInfoKey, QPointF(160, 460)}};
    platform::NotificationCenter::defaultCenter().postNotification(platform::UIKeyboardWillHideNotification, nullptr, gone);
    settle();
    EXPECT_TRUE(list->toggleSearchButton()->isEnabled());
    // The whole frame is compared, so hiding the keyboard must restore the position and size
    // exactly and not just lengthen the list.
    EXPECT_EQ(list->listView()->frame(), listFrame);

    // A screen that is not shown hears nothing.
    delegate->navigation->popViewController(false);
    settle();
    platform::NotificationCenter::defaultCenter().postNotification(platform::UIKeyboardWillShowNotification, nullptr, info);
    EXPECT_TRUE(list->toggleSearchButton()->isEnabled());
}

// The detail screen steps through the names it was handed, not through the library. After
// BLUEBERRY the library continues with Navy, but the filtered list continues with Blue Jay.
TEST_F(SwatchList, OpeningAColourHandsOverTheListShownAndTheDetailStepsIt)
{
    useLibrary(kWebSafe, kBlues);
    showList();
    list->setLibraryIdentifier(kWebSafe);
    nameSearch(list, "blue");
    list->didSelectRowAtIndexPath(*list->listView(), IndexPath(0, 1));
    settle();
    PTSwatchDetailViewController* detail = list->swatchDetailViewController();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(delegate->navigation->topViewController(), detail);
    EXPECT_EQ(detail->colorNames(), names());
    EXPECT_EQ(detail->currentColorName(), "BLUEBERRY");
    EXPECT_EQ(detail->libraryIdentifier(), kWebSafe);
    detail->indexSegment()->setSelectedSegmentIndex(1); // the control reports the choice: next
    EXPECT_EQ(detail->currentColorName(), "Blue Jay");
    // The list underneath follows each step, so going back shows the colour last viewed as the
    // selected row.
    EXPECT_EQ(list->listView()->indexPathForSelectedRow(), IndexPath(0, 2));

    // The detail is reused for the next colour.
    delegate->navigation->popViewController(false);
    settle();
    list->didSelectRowAtIndexPath(*list->listView(), IndexPath(0, 0));
    EXPECT_EQ(list->swatchDetailViewController(), detail);
    EXPECT_EQ(detail->currentColorName(), "Light Blue");
}

TEST_F(SwatchList, MemoryWarningReleasesOnlyAHiddenDetail)
{
    showList();
    list->didSelectRowAtIndexPath(*list->listView(), IndexPath(0, 0));
    settle();
    // A QPointer turns null when its object is deleted, which lets the test ask whether the detail
    // still exists without touching freed memory.
    QPointer<PTSwatchDetailViewController> detail = list->swatchDetailViewController();
    platform::ViewController::sendMemoryWarningToAll();
    EXPECT_TRUE(detail);
    delegate->navigation->popViewController(false);
    // The detail has to be fully off the stack before the second warning, because the first showed
    // that one still on screen is kept.
    settle();
    platform::ViewController::sendMemoryWarningToAll();
    EXPECT_FALSE(detail);
    EXPECT_TRUE(list->isViewLoaded());
    const auto store = PTSwatchLibraryController::sharedLibraryController();
    EXPECT_EQ(names().size(), store->numberOfColorsInLibrary(kCoated));
    // The records come back from the store as rows are drawn again.
    store->invalidateColorDataForLibrary();
    list->listView()->reloadData();
    auto* cell = qobject_cast<PTSwatchListTableViewCell*>(list->listView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->properties(), *store->colorInfoForLibrary(kCoated, names().first()));
    EXPECT_EQ(list->_previewColorForColorAtIndex(0), store->previewColorForLibrary(kCoated, names().first()));
}

// Goes through the shared picker itself, where other tests call the delegate method. The colour
// has to arrive at the list after the picker is done.
TEST_F(SwatchList, ShowColorPickerMakesTheListThePickersDelegate)
{
    showList();
    list->showColorPicker();
    settle();
    EXPECT_EQ(PTColorPicker::sharedColorPicker()->delegate(), list);
    EXPECT_TRUE(PTColorPicker::sharedColorPicker()->isShown());
    PTColorPicker::sharedColorPicker()->setColor(Color(0, 0, 1, 1));
    PTColorPicker::sharedColorPicker()->done();
    settle();
    EXPECT_EQ(list->sortColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(list->colorSearchWell()->color(), Color(0, 0, 1, 1));
}

TEST_F(SwatchList, LibraryScreenTicksTheShownLibraryAndChoosingPops)
{
    showList();
    list->selectLibrary();
    settle();
    auto* selection = qobject_cast<PTSwatchLibraryViewController*>(delegate->navigation->topViewController());
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->title(), "Select Swatch Library");
    platform::TableView* table = selection->listView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 6);
    // The tick is the row's accessory view. Every row is checked, so a second tick would be found
    // too.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath(0, row))->accessoryView() != nullptr, row == 0) << row;

    const QStringList before = names();
    selection->didSelectRowAtIndexPath(*table, IndexPath(0, 0)); // the shown one again: nothing changes
    settle();
    EXPECT_EQ(delegate->navigation->topViewController(), list);
    EXPECT_EQ(names(), before);

    list->selectLibrary();
    settle();
    // Opening the library screen again may give another object, so the pointer is fetched anew
    // after the pop.
    selection = qobject_cast<PTSwatchLibraryViewController*>(delegate->navigation->topViewController());
    ASSERT_NE(selection, nullptr);
    selection->didSelectRowAtIndexPath(*selection->listView(), IndexPath(0, 3)); // a Goe book with no data
    settle();
    EXPECT_EQ(list->libraryIdentifier(), QString::fromUtf8("PANTONE\u00AE Goe\u2122 uncoated"));
    EXPECT_TRUE(names().isEmpty());
    // Searching a library without colours must give an empty list as well.
    nameSearch(list, "blue");
    EXPECT_TRUE(names().isEmpty());
}

// The library screen stays on top of the list during the imports, and nothing reloads the list by
// hand. Its names must change because the import itself tells it to.
TEST_F(SwatchList, ImportingABookShowsItsColoursAtOnceAndARefusalKeepsTheList)
{
    showList();
    list->setLibraryIdentifier(kGoeCoated);
    EXPECT_TRUE(names().isEmpty());
    list->selectLibrary();
    settle();
    auto* selection = qobject_cast<PTSwatchLibraryViewController*>(delegate->navigation->topViewController());
    ASSERT_NE(selection, nullptr);

    QTemporaryDir dir;
    QFile good(dir.path() + "/book.gpl");
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("GIMP Palette\n255 0 0 Studio Red\n0 0 255 Studio Blue\n");
    // Closing writes the buffered text to disk. The importer opens the file by its path and could
    // otherwise find it empty.
    good.close();
    QFile bad(dir.path() + "/bad.csv");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The red value 300 lies above the 255 a channel can hold, so the file must be refused as a
    // whole.
    bad.write("Red,300,0,0\n");
    bad.close();

    EXPECT_TRUE(selection->importLibraryFromFile(good.fileName(), kGoeCoated));
    EXPECT_EQ(names().join('|'), "Studio Red|Studio Blue");
    EXPECT_FALSE(selection->importLibraryFromFile(bad.fileName(), kGoeCoated));
    EXPECT_EQ(names().join('|'), "Studio Red|Studio Blue");

    // Through "Import…": the chooser's file, then the library it replaces.
    platform::FileChooser::setResponder([&](const platform::FileChooser::Request& request, platform::FileChooser::Answer answer) {
        EXPECT_EQ(request.kind, platform::FileChooser::Request::Kind::Open);
        // Answers in place of the user with the path of the good file, so no dialog waits for
        // input.
        answer(good.fileName());
    });
    selection->importLibrary();
    settle();
    // The responder holds references to local variables, so it must be removed before the test
    // returns.
    platform::FileChooser::setResponder({});
    // Choosing a file only makes it pending. Nothing is replaced until a row is tapped, and
    // meanwhile the button and the header change to say so.
    EXPECT_EQ(selection->pendingImportPath(), good.fileName());
    EXPECT_EQ(selection->importButton()->title(), "Cancel");
    EXPECT_EQ(selection->titleForHeaderInSection(*selection->listView(), 0), "Tap the library to replace");
    selection->cancelImport(); // "Cancel" keeps every library as it was
    EXPECT_EQ(selection->importButton()->title(), QString::fromUtf8("Import\u2026"));
    // Hands over the file directly, without the chooser. The tap on row 4 then replaces that
    // library, switches the list to it and pops the screen.
    selection->importChosenFile(good.fileName());
    selection->didSelectRowAtIndexPath(*selection->listView(), IndexPath(0, 4));
    EXPECT_EQ(list->libraryIdentifier(), kWebSafe);
    EXPECT_EQ(names().join('|'), "Studio Red|Studio Blue");
    settle();
    EXPECT_EQ(delegate->navigation->topViewController(), list);
}

} // namespace
