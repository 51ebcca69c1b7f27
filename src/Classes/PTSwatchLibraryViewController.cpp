/*
 * Lists the colour libraries in a table and swaps imported colour books in and out of them. The
 * state turns on m_pendingPath: while it is empty, a tapped row sets that library on the swatch
 * list and leaves the screen; while it holds a path, m_pendingLibrary holds the book already read,
 * and the tap first installs it under the tapped identifier. Files are read, written and removed
 * through PTSwatchLibraryImporter, while names, counts and row order come from the shared
 * PTSwatchLibraryController. The swatch list is told when the library it shows gets other data.
 */
#include "PTSwatchLibraryViewController.h"

#include "AlertView.h"
#include "BarButtonItem.h"
#include "FileChooser.h"
#include "Image.h"
#include "ImageView.h"
#include "Localization.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchLibraryImporter.h"
#include "PTSwatchListViewController.h"
#include "PTSwatchTableViewCell.h"
#include "RunLoop.h"

#include <QFileInfo>

using platform::Color;
using platform::IndexPath;
using platform::TableView;

namespace {

const Color kBackground(0.13f, 0.13f, 0.14f, 1.0f);
const QString kLibraryCell = QStringLiteral("LibraryCell");

std::shared_ptr<PTSwatchLibraryController> store() { return PTSwatchLibraryController::sharedLibraryController(); }

// exists() follows a symbolic link and is false when its target is gone, so isSymLink() is asked
// too: a dangling link at the user path still counts as an imported library and keeps its delete
// action.
bool hasUserLibrary(const QString& identifier)
{
    const QFileInfo info(PTSwatchLibraryImporter::userLibraryPath(identifier));
    return info.exists() || info.isSymLink();
}

} // namespace

PTSwatchLibraryViewController::PTSwatchLibraryViewController(const QString& nibName, QObject* parent)
    : ViewController(nibName, parent)
{
    setTitle(platform::localizedString("Select Swatch Library"));
}

PTSwatchLibraryViewController::~PTSwatchLibraryViewController() = default;

void PTSwatchLibraryViewController::loadView()
{
    m_listView = new TableView(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    m_listView->setBackgroundColor(kBackground);
    m_listView->setSeparatorColor(Color::white(1.0f, 0.12f));
    m_listView->setDataSource(this);
    m_listView->setDelegate(this);
    setView(m_listView);
}

void PTSwatchLibraryViewController::viewDidLoad()
{
    // One button serves two roles, chosen at the moment of the tap by m_pendingPath.
    // importChosenFile and cancelImport change its title together with that path, so new code that
    // sets or clears the path has to change the title as well.
    m_importButton = new platform::BarButtonItem(platform::localizedString("Import\u2026"), platform::BarButtonItem::Style::Bordered,
                                                 navigationItem());
    connect(m_importButton, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* b) {
        if (m_pendingPath.isEmpty()) importLibrary(b);
        else cancelImport();
    });
    navigationItem()->setRightBarButtonItem(m_importButton);
}

int PTSwatchLibraryViewController::numberOfRowsInSection(TableView&, int) { return store()->numberOfLibraries(); }

platform::TableViewCell* PTSwatchLibraryViewController::cellForRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    auto* cell = qobject_cast<PTSwatchTableViewCell*>(tableView.dequeueReusableCellWithIdentifier(kLibraryCell));
    if (!cell) {
        cell = new PTSwatchTableViewCell(platform::TableViewCell::Style::Subtitle, kLibraryCell);
        cell->setBackgroundColor(Color::clearColor());
        cell->setTextColor(Color::whiteColor());
    }
    const QStringList identifiers = store()->libraryIdentifiers();
    // A row outside the current list gives a null identifier instead of an index past the end.
    const QString identifier = indexPath.row >= 0 && indexPath.row < identifiers.size() ? identifiers[indexPath.row] : QString();
    cell->setText(store()->libraryNameForIdentifier(identifier));
    // The second line says what the row holds, so an empty book is not mistaken for a broken one.
    const int count = store()->numberOfColorsInLibrary(identifier);
    // For 1200 colours in an imported library the English line reads "1200 colors · imported".
    QString detail = count == 0 ? platform::localizedString("No colors") : platform::localizedString("%1 colors").arg(count);
    if (hasUserLibrary(identifier)) detail += QStringLiteral(" \u00B7 ") + platform::localizedString("imported");
    if (cell->detailTextLabel()) {
        cell->detailTextLabel()->setText(detail);
        cell->detailTextLabel()->setTextColor(Color::white(1.0f, 0.5f));
    }
    const bool current = m_swatchListController && m_swatchListController->libraryIdentifier() == identifier;
    // Both branches set the accessory view because cells are reused: a cell that last carried the
    // tick would otherwise keep it when dequeued for another library.
    if (current) {
        auto* check = new platform::ImageView(platform::Image::imageNamed(QStringLiteral("checkMarkSymbolWhite.png")));
        cell->setAccessoryView(check);
    } else {
        cell->setAccessoryView(nullptr);
    }
    cell->setAccessoryType(platform::TableViewCell::AccessoryType::None);
    return cell;
}

void PTSwatchLibraryViewController::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    const QStringList identifiers = store()->libraryIdentifiers();
    if (indexPath.row < 0 || indexPath.row >= identifiers.size()) return;
    if (!m_pendingPath.isEmpty()) {
        // The book takes this library's place; the list then shows its colours.
        const QVariantMap pending = m_pendingLibrary;
        // cancelImport empties m_pendingLibrary, hence the copy taken before it. The pending state
        // is gone whether or not the install succeeds, so after a failure the book has to be
        // chosen again.
        cancelImport();
        QString error;
        if (!PTSwatchLibraryImporter::installLibrary(pending, identifiers[indexPath.row], &error)) {
            tableView.deselectRowAtIndexPath(indexPath, true);
            showAlert(platform::localizedString("Cannot Import"), error);
            return;
        }
        finishImport(identifiers[indexPath.row]);
    }
    // After an import, finishImport has already put this identifier on the swatch list and this
    // call returns early as unchanged; for a plain tap it is the call that changes the library.
    if (m_swatchListController) m_swatchListController->setLibraryIdentifier(identifiers[indexPath.row]);
    tableView.deselectRowAtIndexPath(indexPath, true);
    tableView.reloadData();
    if (platform::NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

bool PTSwatchLibraryViewController::canEditRowAtIndexPath(TableView&, IndexPath indexPath)
{
    const QStringList identifiers = store()->libraryIdentifiers();
    // Only a row backed by an entry at the user path can be edited, which keeps the delete action
    // away from libraries with nothing of the user's to remove.
    return indexPath.row >= 0 && indexPath.row < identifiers.size() && hasUserLibrary(identifiers[indexPath.row]);
}

void PTSwatchLibraryViewController::commitEditingStyle(TableView& tableView, platform::TableViewCell::EditingStyle style,
                                                        IndexPath indexPath)
{
    const QStringList identifiers = store()->libraryIdentifiers();
    if (style != platform::TableViewCell::EditingStyle::Delete || indexPath.row < 0 || indexPath.row >= identifiers.size()) return;
    const QString identifier = identifiers[indexPath.row];
    QString error;
    if (!PTSwatchLibraryImporter::removeLibrary(identifier, &error)) {
        showAlert(platform::localizedString("Cannot Remove Library"), error);
    } else if (m_swatchListController && m_swatchListController->libraryIdentifier() == identifier) {
        // The identifier is the same as before, so setLibraryIdentifier would return without doing
        // anything; libraryDataDidChange makes the list drop its names and records and read them
        // again.
        m_swatchListController->libraryDataDidChange();
    }
    tableView.reloadData();
}

// --- Import ------------------------------------------------------------------------------------------

void PTSwatchLibraryViewController::importLibrary(QObject*)
{
    platform::FileChooser::chooseFileToOpen(platform::localizedString("Import Color Book"),
                                            {platform::localizedString("Color books") + QStringLiteral(" (*.ase *.gpl *.csv)")}, this,
                                            [this](const QString& path) { importChosenFile(path); });
}

void PTSwatchLibraryViewController::importChosenFile(const QString& path)
{
    if (path.isEmpty()) return;
    const PTSwatchLibraryImporter::Result result = PTSwatchLibraryImporter::libraryFromFile(path);
    const QString fileName = QFileInfo(path).fileName();
    if (!result.library) {
        showAlert(platform::localizedString("Cannot Import \u201C%1\u201D").arg(fileName), result.error);
        return;
    }
    // The rows now choose the library the book replaces; "Cancel" leaves everything as it was.
    m_pendingPath = path;
    m_pendingLibrary = *result.library;
    m_importButton->setTitle(platform::localizedString("Cancel"));
    // The reload brings up the header, since titleForHeaderInSection gives a text only while
    // m_pendingPath is set; the path therefore has to be stored first.
    if (m_listView) m_listView->reloadData();
}

void PTSwatchLibraryViewController::cancelImport()
{
    m_pendingPath.clear();
    m_pendingLibrary.clear();
    if (m_importButton) m_importButton->setTitle(platform::localizedString("Import\u2026"));
    if (m_listView) m_listView->reloadData();
}

QString PTSwatchLibraryViewController::titleForHeaderInSection(TableView&, int)
{
    if (m_pendingPath.isEmpty()) return QString();
    // Short enough for one line of the header; the row then says how many colours it holds.
    return platform::localizedString("Tap the library to replace");
}

bool PTSwatchLibraryViewController::importLibraryFromFile(const QString& path, const QString& identifier)
{
    const QString error = PTSwatchLibraryImporter::importFile(path, identifier);
    // Success is a null string, not merely an empty one: an empty but non-null error would still
    // count as a refusal.
    if (!error.isNull()) {
        showAlert(platform::localizedString("Cannot Import \u201C%1\u201D").arg(QFileInfo(path).fileName()), error);
        return false;
    }
    finishImport(identifier);
    return true;
}

void PTSwatchLibraryViewController::finishImport(const QString& identifier)
{
    if (m_swatchListController) {
        // A replaced library that is already shown needs its data read again; any other one is
        // switched to, and the switch fetches the new data itself.
        if (m_swatchListController->libraryIdentifier() == identifier) m_swatchListController->libraryDataDidChange();
        else m_swatchListController->setLibraryIdentifier(identifier);
    }
    if (m_listView) m_listView->reloadData();
}

void PTSwatchLibraryViewController::showAlert(const QString& title, const QString& message)
{
    auto* alert = new platform::AlertView(title, message, nullptr, platform::localizedString("OK"));
    alert->show();
}
