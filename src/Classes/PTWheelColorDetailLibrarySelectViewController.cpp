/*
 * Lists the swatch libraries by name and writes the picked one to the colour wheel. A row number
 * indexes both libraryNames() and libraryIdentifiers() of the shared controller, so these lists
 * and numberOfLibraries() must agree in order and length. The wheel and the detail screen are set
 * from outside and may be null, in which case their steps are skipped.
 */
#include "PTWheelColorDetailLibrarySelectViewController.h"

#include "Image.h"
#include "ImageView.h"
#include "Localization.h"
#include "NavigationController.h"
#include "PTSwatchLibraryController.h"
#include "PTWheel.h"
#include "PTWheelColorDetailViewController.h"
#include "TableViewCell.h"

using platform::Color;
using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace {
const QString kLibraryCellIdentifier = QStringLiteral("LibraryCell");
constexpr Color kBackground = Color::white(0.16f);
} // namespace

PTWheelColorDetailLibrarySelectViewController::PTWheelColorDetailLibrarySelectViewController(const QString& nibName, QObject* parent)
    : ViewController(nibName, parent)
{
}

PTWheelColorDetailLibrarySelectViewController::~PTWheelColorDetailLibrarySelectViewController() = default;

// The layout "PTWheelColorDetailLibrarySelectView": one table over the content area.
void PTWheelColorDetailLibrarySelectViewController::loadView()
{
    m_listView = new TableView(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    m_listView->setBackgroundColor(kBackground);
    m_listView->setSeparatorColor(Color::white(1.0f, 0.12f));
    m_listView->setDataSource(this);
    m_listView->setDelegate(this);
    // The table itself is the controller's view, with no container around it.
    setView(m_listView);
}

void PTWheelColorDetailLibrarySelectViewController::viewDidLoad()
{
    setTitle(platform::localizedString("Select Library"));
}

int PTWheelColorDetailLibrarySelectViewController::numberOfRowsInSection(TableView&, int)
{
    return PTSwatchLibraryController::sharedLibraryController()->numberOfLibraries();
}

TableViewCell* PTWheelColorDetailLibrarySelectViewController::cellForRowAtIndexPath(TableView& tableView, IndexPath p)
{
    TableViewCell* cell = tableView.dequeueReusableCellWithIdentifier(kLibraryCellIdentifier);
    // The fixed look is set once, when a cell is built. Reused cells get only new text here, and
    // willDisplayCell() takes care of the check mark.
    if (!cell) {
        cell = new TableViewCell(QRectF(), kLibraryCellIdentifier);
        cell->setTextColor(Color::whiteColor());
        cell->setAccessoryView(nullptr);
        cell->setBackgroundColor(Color::clearColor());
    }
    const QStringList names = PTSwatchLibraryController::sharedLibraryController()->libraryNames();
    // A row outside the list clears the text, so a reused cell does not keep its former name.
    cell->setText(p.row >= 0 && p.row < names.size() ? names.at(p.row) : QString());
    return cell;
}

void PTWheelColorDetailLibrarySelectViewController::willDisplayCell(TableView&, TableViewCell* cell, IndexPath p)
{
    if (!cell) return;
    const QStringList identifiers = PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers();
    // This is -1 without a wheel, and also when the wheel's library is not in the list; no row is
    // marked then.
    const int current = m_colorWheel ? int(identifiers.indexOf(m_colorWheel->realSwatchLibrary())) : -1;
    if (p.row == current && current >= 0) {
        // One check mark, moved to whichever row shows the wheel's library.
        if (!m_checkMark) m_checkMark = new platform::ImageView(platform::Image::imageNamed(QStringLiteral("checkMarkSymbolWhite.png")));
        cell->setAccessoryView(m_checkMark);
    } else if (cell->accessoryView()) {
        // A reused cell may still carry the mark from the row it showed before.
        cell->setAccessoryView(nullptr);
    }
}

void PTWheelColorDetailLibrarySelectViewController::didSelectRowAtIndexPath(TableView& tableView, IndexPath p)
{
    const QStringList identifiers = PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers();
    if (m_colorWheel && p.row >= 0 && p.row < identifiers.size()) m_colorWheel->setSwatchLibrary(identifiers.at(p.row));
    tableView.deselectRowAtIndexPath(p, true);
    // Reloading comes after the wheel has its new library, so that willDisplayCell() marks the new
    // row.
    tableView.reloadData();
    // The detail screen is refreshed before the pop, so it already has the new choice when it
    // reappears.
    if (m_detailViewController) m_detailViewController->updateInformation();
    if (platform::NavigationController* nav = navigationController()) nav->popViewController(true);
}
