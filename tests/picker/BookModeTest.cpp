/*
 * Drives the colour-book screens through their controllers: a table of libraries, then a list of
 * the chosen library's colours that scrolls to the nearest one, ticks an exact match and filters
 * by name. Before each test the fixture writes a property list of eight known colours where the
 * library store looks for it, and removes it afterwards; both times the store is told to drop what
 * it has read. A test calls open, then openLibrary, and then inspects the list, because the list
 * takes its contents from the chosen row. The same list controller serves one library after
 * another, so several tests check what carries over between visits.
 */
#include "PickerFixture.h"

#include <QDir>
#include <QFile>

#include "Paths.h"
#include "PTColorPickerBookModeController.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchListTableViewCell.h"
#include "PTSwatchWellView.h"
#include "PropertyList.h"

using platform::Color;
using platform::IndexPath;

namespace {

// The file name without its extension has to equal the title in row 2 of the library table. That
// is why openLibrary(mode, 2) reaches the eight colours written below.
const QString kGoeCoated = QStringLiteral("PANTONE\u00AE Goe\u2122 coated");

// A small colour book the user supplied for a library that ships without data.
class BookMode : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        const QString folder = platform::Paths::libraryDirectory() + QStringLiteral("/Swatch Libraries");
        QDir().mkpath(folder);
        bookPath = folder + QStringLiteral("/") + kGoeCoated + QStringLiteral(".plist");
        QVariantMap info;
        // Twin A and Twin B share 200, 30, 30 to force a tie on distance, and the names mix upper
        // and lower case for the search. A component of -1 marks a record that is to have no
        // numbers.
        const struct {
            const char* name;
            int r, g, b;
        } colours[] = {
            {"Light Blue", 173, 216, 230}, {"BLUEBERRY", 79, 134, 247}, {"Navy", 0, 0, 128},
            {"Twin A", 200, 30, 30},       {"Twin B", 200, 30, 30},     {"Dark red", 139, 0, 0},
            {"Red wine", 114, 47, 55},     {"No numbers", -1, -1, -1},
        };
        // The order of the rows comes from this list. The info map cannot give it, since a
        // QVariantMap sorts its keys.
        QVariantList names;
        for (const auto& c : colours) {
            names << QString::fromLatin1(c.name);
            QVariantMap record;
            // With a negative red the record stays an empty map: the name is still listed and
            // still has an entry, but without Red, Green or Blue.
            if (c.r >= 0) record = {{"Red", c.r}, {"Green", c.g}, {"Blue", c.b}};
            info.insert(QString::fromLatin1(c.name), record);
        }
        ASSERT_TRUE(platform::PropertyList::writeToFile({{"Color Names", names}, {"Color Info", info}}, bookPath));
        // This has to follow the write, so that colours read from an earlier file do not hide the
        // new one.
        PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();
    }
    void TearDown() override
    {
        // The file goes before the store is told to forget it. The other way round, a read in
        // between could bring the eight colours back into the next test.
        QFile::remove(bookPath);
        PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();
        PickerTest::TearDown();
    }
    PTColorPickerBookModeController* open(const Color& color)
    {
        picker = presentPicker(color);
        // Mode 3 is the book mode, and false switches to it without a fade.
        picker->setMode(3, false);
        settle();
        return picker->bookModeController();
    }
    // Opens a library from the table as a tap does, and lets the list arrive.
    PTColorPickerBookListController* openLibrary(PTColorPickerBookModeController* mode, int row)
    {
        mode->didSelectRowAtIndexPath(*mode->libraryView(), IndexPath(0, row));
        settle();
        // Tests go on using the pointer from their first call after opening a library again, so
        // this must stay the same controller.
        return mode->listViewViewController();
    }
    static int topRow(PTColorPickerBookListController* list)
    {
        // An empty list gives -1, which no real row can equal.
        const auto rows = list->listView()->indexPathsForVisibleRows();
        return rows.empty() ? -1 : rows.front().row;
    }
    static void search(PTColorPickerBookListController* list, const QString& text)
    {
        list->nameSearchField()->becomeFirstResponder();
        list->nameSearchField()->setText(text);
        // The filter is applied through the handler of the return key, and the run loop then moves
        // on so that work the search has queued is done before the caller looks.
        list->textFieldShouldReturn(*list->nameSearchField());
        platform::RunLoop::main().advance(1);
    }
    QString bookPath;
    // Null until open() has run.
    PTColorPicker* picker = nullptr;
};

TEST_F(BookMode, TheTableListsTheSixLibrariesInItsOwnOrder)
{
    PTColorPickerBookModeController* mode = open(Color(0, 0, 0));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->libraryView()->numberOfRowsInSection(0), 6);
    QStringList shown;
    for (int r = 0; r < 6; ++r) shown << mode->cellForRowAtIndexPath(*mode->libraryView(), IndexPath(0, r))->text();
    EXPECT_EQ(shown.join(" | ").toStdString(),
              "PANTONE\u00AE solid coated | PANTONE\u00AE solid uncoated | PANTONE\u00AE Goe\u2122 coated | "
              "PANTONE\u00AE Goe\u2122 uncoated | HTML Colors | Web Safe Colors");
    // Row 6 is one past the last title. The cell is still built, with a fixed text, instead of
    // reading beyond the end of the titles.
    EXPECT_EQ(mode->cellForRowAtIndexPath(*mode->libraryView(), IndexPath(0, 6))->text(), "Unknown");
}

TEST_F(BookMode, ArrivingScrollsToTheNearestAndTicksAnExactColour)
{
    // CC, 66 and FF are all multiples of 33 in hex, so this colour is itself a member of the web
    // safe set and its distance is zero.
    PTColorPickerBookModeController* mode = open(Color(0xCC / 255.0f, 0x66 / 255.0f, 1.0f));
    PTColorPickerBookListController* list = openLibrary(mode, 5);
    EXPECT_EQ(picker->pickerNavigationController()->topViewController(), list);
    EXPECT_EQ(list->title(), "Web Safe Colors");
    const int exact = static_cast<int>(list->colorNames().indexOf("CC66FF"));
    ASSERT_GE(exact, 0);
    EXPECT_EQ(topRow(list), exact);
    ASSERT_TRUE(list->selectedIndexPath().has_value());
    EXPECT_EQ(list->selectedIndexPath()->row, exact);
    platform::TableViewCell* cell = list->listView()->cellForRowAtIndexPath(IndexPath(0, exact));
    ASSERT_NE(cell, nullptr);
    // The tick is one view shared by the class, so comparing pointers is enough to tell which row
    // carries it.
    EXPECT_EQ(cell->accessoryView(), PTColorPickerBookListController::_imageCheckView());
    EXPECT_EQ(hex(static_cast<PTSwatchListTableViewCell*>(cell)->wellView()->color()), "CC66FF");

    // Back, another colour, the same library again: the nearest at the top, nothing ticked.
    picker->pickerNavigationController()->popViewController(false);
    settle();
    // This is about 207, 105, 250, which lies 3, 3 and 5 away from CC66FF. The set has steps of
    // 51, so the nearest row stays the same, but the match is no longer exact.
    picker->setColor(Color(0.81f, 0.41f, 0.98f));
    openLibrary(mode, 5);
    EXPECT_EQ(topRow(list), exact);
    EXPECT_FALSE(list->selectedIndexPath().has_value());
    for (platform::TableViewCell* c : list->listView()->visibleCells())
        EXPECT_NE(c->accessoryView(), PTColorPickerBookListController::_imageCheckView());
}

TEST_F(BookMode, EqualDistancesTakeTheEarlierColourAndMissingNumbersCountAsZero)
{
    PTColorPickerBookModeController* mode = open(Color(200 / 255.0f, 30 / 255.0f, 30 / 255.0f));
    PTColorPickerBookListController* list = openLibrary(mode, 2);
    ASSERT_EQ(list->colorNames().size(), 8);
    ASSERT_TRUE(list->selectedIndexPath().has_value());
    // Both twins are at distance 0, so the one that comes first in the list has to win.
    EXPECT_EQ(list->colorNames()[list->selectedIndexPath()->row], "Twin A");
    // The record without numbers shows black.
    EXPECT_EQ(hex(Color(0, 0, 0)), hex([&] {
                  // A cell built on its own takes its colour from the record alone, whichever rows
                  // are on screen. The lambda returns the colour by value, so it outlives the
                  // cell.
                  PTSwatchListTableViewCell cell;
                  cell.setProperties(list->colorInfoForColorName("No numbers"));
                  return cell.wellView()->color();
              }()));
}

TEST_F(BookMode, NameSearchFiltersAndClearingLandsOnTheFirstMatch)
{
    PTColorPickerBookModeController* mode = open(Color(0, 0, 0));
    PTColorPickerBookListController* list = openLibrary(mode, 2);
    // The searches run in order on one list, each starting from the matches of the one before.
    // "red " with its space finds "Red wine" but not "Dark red", where nothing follows the word,
    // while three spaces count as no search at all and give back all eight names.
    const struct {
        const char* text;
        const char* names;
    } searches[] = {
        {"blue", "Light Blue|BLUEBERRY"},
        {"RED", "Dark red|Red wine"},
        {"red ", "Red wine"},          // the text as typed, trailing space and all
        {"   ", "Light Blue|BLUEBERRY|Navy|Twin A|Twin B|Dark red|Red wine|No numbers"},
        {"purple", ""},
        {"twin", "Twin A|Twin B"},
        {"twin b", "Twin B"},          // one more letter narrows the last matches
        {"twin", "Twin A|Twin B"},     // and one fewer widens them again
    };
    for (const auto& s : searches) {
        search(list, QString::fromLatin1(s.text));
        EXPECT_EQ(list->colorNames().join('|').toStdString(), s.names) << '"' << s.text << '"';
        EXPECT_EQ(list->listView()->numberOfRowsInSection(0), list->colorNames().size());
        EXPECT_EQ(list->emptyListLabel()->isHidden(), !list->colorNames().isEmpty());
    }
    // This leaves "Red wine" alone in the list. Counted from 0 in the full list it is row 6, the
    // row looked for after clearing.
    search(list, "wine");
    list->clearCurrentSearch();
    settle();
    EXPECT_EQ(list->nameSearchField()->text(), "");
    EXPECT_EQ(list->colorNames().size(), 8);
    // Eight rows fit, so the first match cannot reach the top; it is at least shown.
    const auto visible = list->listView()->indexPathsForVisibleRows();
    EXPECT_TRUE(std::any_of(visible.begin(), visible.end(), [](const IndexPath& p) { return p.row == 6; }));
}

TEST_F(BookMode, ASearchAfterTheLibraryWasReadAgainSeesTheNewNames)
{
    PTColorPickerBookModeController* mode = open(Color(0, 0, 0));
    PTColorPickerBookListController* list = openLibrary(mode, 2);
    search(list, "twin");
    EXPECT_EQ(list->colorNames().join('|').toStdString(), "Twin A|Twin B");
    // The same number of colours, other names: the user replaced the file and the store read it again.
    QVariantList names;
    QVariantMap info;
    for (const char* n : {"Twine", "Twin C", "A", "B", "C", "D", "E", "F"}) {
        names << QString::fromLatin1(n);
        info.insert(QString::fromLatin1(n), QVariantMap{{"Red", 1}, {"Green", 2}, {"Blue", 3}});
    }
    ASSERT_TRUE(platform::PropertyList::writeToFile({{"Color Names", names}, {"Color Info", info}}, bookPath));
    PTSwatchLibraryController::sharedLibraryController()->invalidateColorDataForLibrary();
    // A longer text may narrow the last matches, as "twin b" does after "twin". Here those matches
    // are Twin A and Twin B from the old file, and narrowing them would find nothing, so the
    // search has to start again from the new names.
    search(list, "twin c");
    EXPECT_EQ(list->colorNames().join('|').toStdString(), "Twin C");
    search(list, "twin");
    EXPECT_EQ(list->colorNames().join('|').toStdString(), "Twine|Twin C");
    // A memory warning while the list is off the stack keeps its screen and search; the names come
    // back on the next use.
    picker->pickerNavigationController()->popViewController(false);
    settle();
    // This guards the premise of the test: the warning must reach a list whose view is loaded but
    // not on screen.
    ASSERT_EQ(list->view()->parentWidget(), nullptr);
    platform::ViewController::sendMemoryWarningToAll();
    EXPECT_TRUE(list->isViewLoaded());
    EXPECT_EQ(list->nameSearchField()->text(), "twin");
    EXPECT_EQ(list->colorNames().join('|').toStdString(), "Twine|Twin C");
}

TEST_F(BookMode, KeyboardsFollowTheLibrary)
{
    PTColorPickerBookModeController* mode = open(Color(0, 0, 0));
    PTColorPickerBookListController* list = mode->listViewViewController();
    // Rows 0 and 1 are PANTONE books, rows 4 and 5 the HTML and web safe sets. The last case goes
    // back to a PANTONE book, so a keyboard that changes once and then sticks would be noticed.
    const struct {
        int row;
        platform::TextField::KeyboardType keyboard;
    } cases[] = {
        {0, platform::TextField::KeyboardType::NumbersAndPunctuation},
        {4, platform::TextField::KeyboardType::ASCIICapable},
        {5, platform::TextField::KeyboardType::ASCIICapable},
        {1, platform::TextField::KeyboardType::NumbersAndPunctuation},
    };
    for (const auto& c : cases) {
        list->setLibraryIdentifier(PTColorPickerBookModeController::libraryTitles()[c.row]);
        EXPECT_EQ(list->nameSearchField()->keyboardType(), c.keyboard) << c.row;
    }
}

TEST_F(BookMode, ChoosingAColourSetsThePickersAndReturnsToTheLibraries)
{
    PTColorPickerBookModeController* mode = open(Color(0, 0, 0));
    PTColorPickerBookListController* list = openLibrary(mode, 4);
    const int row = static_cast<int>(list->colorNames().indexOf("Tomato"));
    ASSERT_GE(row, 0);
    list->listView()->scrollToRowAtIndexPath(IndexPath(0, row), platform::TableView::ScrollPosition::Top, false);
    list->didSelectRowAtIndexPath(*list->listView(), IndexPath(0, row));
    // Checked before settle(), because the colour is set at once and not when the list has
    // finished leaving the screen.
    EXPECT_EQ(hex(picker->color()), "FF6347");
    settle();
    EXPECT_EQ(picker->pickerNavigationController()->topViewController(), picker);
    // Back in the same library: that row is ticked.
    openLibrary(mode, 4);
    ASSERT_TRUE(list->selectedIndexPath().has_value());
    EXPECT_EQ(list->selectedIndexPath()->row, row);
    EXPECT_EQ(list->listView()->cellForRowAtIndexPath(IndexPath(0, row))->accessoryView(),
              PTColorPickerBookListController::_imageCheckView());
}

TEST_F(BookMode, ALibraryWithoutDataShowsAnEmptyList)
{
    PTColorPickerBookModeController* mode = open(Color(0.3f, 0.3f, 0.3f));
    // Row 3 has no file from the fixture, so the search for the nearest colour runs over zero
    // colours and must select nothing.
    PTColorPickerBookListController* list = openLibrary(mode, 3);
    EXPECT_EQ(list->colorNames().size(), 0);
    EXPECT_EQ(list->listView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(list->selectedIndexPath().has_value());
    EXPECT_FALSE(list->emptyListLabel()->isHidden());
    EXPECT_EQ(list->emptyListLabel()->text(), "This library has no colors.");
}

} // namespace
