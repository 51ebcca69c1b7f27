#include "PTSwatchLibraryViewController.h"

#include "BarButtonItem.h"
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

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

using platform::Color;
using platform::IndexPath;
using platform::TableView;

namespace {

const Color kBackground(0.13f, 0.13f, 0.14f, 1.0f);
const QString kLibraryCell = QStringLiteral("LibraryCell");

PTSwatchLibraryViewController::FileChooser& chooserOverride()
{
    static PTSwatchLibraryViewController::FileChooser chooser;
    return chooser;
}

std::shared_ptr<PTSwatchLibraryController> store() { return PTSwatchLibraryController::sharedLibraryController(); }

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

PTSwatchLibraryViewController::~PTSwatchLibraryViewController()
{
    if (m_choiceAlert) m_choiceAlert->setDelegate(nullptr);
}

void PTSwatchLibraryViewController::setFileChooser(FileChooser chooser) { chooserOverride() = std::move(chooser); }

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
    m_importButton = new platform::BarButtonItem(platform::localizedString("Import\u2026"), platform::BarButtonItem::Style::Bordered,
                                                 navigationItem());
    connect(m_importButton, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* b) { importLibrary(b); });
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
    const QString identifier = indexPath.row >= 0 && indexPath.row < identifiers.size() ? identifiers[indexPath.row] : QString();
    cell->setText(store()->libraryNameForIdentifier(identifier));
    // The second line says what the row holds, so an empty book is not mistaken for a broken one.
    const int count = store()->numberOfColorsInLibrary(identifier);
    QString detail = count == 0 ? platform::localizedString("No colors") : platform::localizedString("%1 colors").arg(count);
    if (hasUserLibrary(identifier)) detail += QStringLiteral(" \u00B7 ") + platform::localizedString("imported");
    if (cell->detailTextLabel()) {
        cell->detailTextLabel()->setText(detail);
        cell->detailTextLabel()->setTextColor(Color::white(1.0f, 0.5f));
    }
    const bool current = m_swatchListController && m_swatchListController->libraryIdentifier() == identifier;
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
    if (m_swatchListController) m_swatchListController->setLibraryIdentifier(identifiers[indexPath.row]);
    tableView.deselectRowAtIndexPath(indexPath, true);
    tableView.reloadData();
    if (platform::NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

bool PTSwatchLibraryViewController::canEditRowAtIndexPath(TableView&, IndexPath indexPath)
{
    const QStringList identifiers = store()->libraryIdentifiers();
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
        m_swatchListController->libraryDataDidChange();
    }
    tableView.reloadData();
}

// --- Import ------------------------------------------------------------------------------------------

void PTSwatchLibraryViewController::importLibrary(QObject*)
{
    QString path;
    if (chooserOverride()) {
        path = chooserOverride()(view());
    } else if (!platform::RunLoop::main().isManualClock()) {
        path = QFileDialog::getOpenFileName(view(), platform::localizedString("Import Color Book"),
                                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                            platform::localizedString("Color books") + QStringLiteral(" (*.ase *.gpl *.csv)"));
    }
    if (path.isEmpty()) return;
    const PTSwatchLibraryImporter::Result result = PTSwatchLibraryImporter::libraryFromFile(path);
    const QString fileName = QFileInfo(path).fileName();
    if (!result.library) {
        showAlert(platform::localizedString("Cannot Import \u201C%1\u201D").arg(fileName), result.error);
        return;
    }
    m_pendingPath = path;
    m_pendingLibrary = *result.library;
    auto* alert = new platform::AlertView(platform::localizedString("Import \u201C%1\u201D").arg(fileName),
                                          platform::localizedString("%1 colors. Which library do they replace?").arg(result.numberOfColors),
                                          this, platform::localizedString("Cancel"), store()->libraryNames());
    m_choiceAlert = alert;
    alert->show();
}

void PTSwatchLibraryViewController::clickedButtonAtIndex(platform::AlertView& alert, int buttonIndex)
{
    if (&alert != m_choiceAlert) return;
    m_choiceAlert = nullptr;
    const QStringList identifiers = store()->libraryIdentifiers();
    const int library = buttonIndex - 1; // the cancel button comes first
    if (buttonIndex == alert.cancelButtonIndex() || library < 0 || library >= identifiers.size()) {
        m_pendingPath.clear();
        m_pendingLibrary.clear();
        return;
    }
    QString error;
    const QVariantMap pending = std::exchange(m_pendingLibrary, QVariantMap());
    m_pendingPath.clear();
    if (!PTSwatchLibraryImporter::installLibrary(pending, identifiers[library], &error)) {
        showAlert(platform::localizedString("Cannot Import"), error);
        return;
    }
    finishImport(identifiers[library]);
}

bool PTSwatchLibraryViewController::importLibraryFromFile(const QString& path, const QString& identifier)
{
    const QString error = PTSwatchLibraryImporter::importFile(path, identifier);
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
