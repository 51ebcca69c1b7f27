/*
 * Lists the colour libraries and opens the chosen one in a single colour list that is reused for
 * all of them. viewDidLoad makes that list and sets this mode as its delegate, so a colour tapped
 * there arrives in setColor and goes on to the picker. A tap on a library first gives the list its
 * title and library, then pushes it onto the picker's navigation stack. The list belongs to the
 * mode and is taken off the stack before it is deleted.
 */
#include "PTColorPickerBookModeController.h"

#include "Localization.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PTColorPicker.h"
#include "PTSwatchTableViewCell.h"

using platform::Color;

PTColorPickerBookModeController::PTColorPickerBookModeController(const QString& nibName, QObject* parent)
    : PTColorPickerModeController(nibName, parent)
{
}

PTColorPickerBookModeController::~PTColorPickerBookModeController()
{
    // The list goes with the mode; off the picker's stack first if it is on it.
    if (m_listViewViewController) {
        // Deleting the list while it is on the stack would leave the navigation controller with a
        // screen that no longer exists. The pop is not animated, so no transition is started for a
        // list about to be deleted.
        if (platform::NavigationController* nav = m_listViewViewController->navigationController())
            if (nav->contains(m_listViewViewController)) nav->popToRootViewController(false);
        delete m_listViewViewController.data();
    }
}

// These titles are also the identifiers given to setLibraryIdentifier. Changing one changes which
// data is looked up and, through the "PANTONE" prefix, which keyboard the search gets.
QStringList PTColorPickerBookModeController::libraryTitles()
{
    return {QStringLiteral("PANTONE\u00AE solid coated"), QStringLiteral("PANTONE\u00AE solid uncoated"),
            QStringLiteral("PANTONE\u00AE Goe\u2122 coated"), QStringLiteral("PANTONE\u00AE Goe\u2122 uncoated"),
            QStringLiteral("HTML Colors"), QStringLiteral("Web Safe Colors")};
}

void PTColorPickerBookModeController::loadView()
{
    auto* table = new platform::TableView(QRectF(0, 0, ScreenWidth, 370));
    table->setBackgroundColor(Color::white(0.12f));
    table->setSeparatorColor(Color::white(0.25f));
    table->setDataSource(this);
    table->setDelegate(this);
    m_libraryView = table;
    setView(table);
}

void PTColorPickerBookModeController::viewDidLoad()
{
    // The list comes with the mode's layout, its view loaded with it.
    m_listViewViewController = new PTColorPickerBookListController(this);
    m_listViewViewController->setDelegate(this);
    // Loads the list's view now, so its table and search field exist before the first library is
    // chosen.
    m_listViewViewController->view();
}

int PTColorPickerBookModeController::numberOfRowsInSection(platform::TableView&, int)
{
    return static_cast<int>(libraryTitles().size());
}

platform::TableViewCell* PTColorPickerBookModeController::cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path)
{
    auto* cell = qobject_cast<PTSwatchTableViewCell*>(table.dequeueReusableCellWithIdentifier(LibraryCellIdentifier));
    if (!cell) {
        cell = new PTSwatchTableViewCell(platform::TableViewCell::Style::Default, LibraryCellIdentifier);
        cell->setBackgroundColor(Color::clearColor()); // white names on the mode's dark ground
    }
    const QStringList titles = libraryTitles();
    cell->setText(path.row >= 0 && path.row < titles.size() ? titles[path.row] : platform::localizedString("Unknown"));
    cell->setImage(QImage());
    return cell;
}

void PTColorPickerBookModeController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath path)
{
    // The row's text, as its cell shows it.
    const QStringList titles = libraryTitles();
    const QString library = path.row >= 0 && path.row < titles.size() ? titles[path.row] : platform::localizedString("Unknown");
    m_listViewViewController->setTitle(library);
    // Set before the push, so that the list's viewWillAppear looks for the nearest colour in the
    // new library.
    m_listViewViewController->setLibraryIdentifier(library);
    PTColorPicker* picker = delegate();
    platform::NavigationController* nav = picker ? picker->navigationController() : nullptr;
    // A second tap while the list is already on the stack changes its library but does not push it
    // twice.
    if (nav && !nav->contains(m_listViewViewController)) nav->pushViewController(m_listViewViewController, true);
}

void PTColorPickerBookModeController::viewDidAppear(bool animated)
{
    PTColorPickerModeController::viewDidAppear(animated);
    // Coming back from the list, the row that opened it is still selected; it fades out here.
    if (const auto selected = m_libraryView->indexPathForSelectedRow()) m_libraryView->deselectRowAtIndexPath(*selected, true);
}
