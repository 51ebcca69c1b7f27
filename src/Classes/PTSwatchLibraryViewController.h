#pragma once

#include "TableView.h"
#include "ViewController.h"

#include <QPointer>
#include <QVariantMap>


#include "PTSwatchListViewController.h"
namespace platform {
class BarButtonItem;
}

// The library choice of the swatch list: one row per library, the shown one ticked; a tap sets it on
// the list and goes back. "Import…" makes a colour book the user owns (.ase, .gpl, .csv) one of the
// libraries: once the book is read, a tap on a row puts it in that library's place. A library the user
// replaced can be deleted again (swipe) to bring back what ships.
class PTSwatchLibraryViewController : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit PTSwatchLibraryViewController(const QString& nibName = QStringLiteral("PTSwatchLibraryView"), QObject* parent = nullptr);
    ~PTSwatchLibraryViewController() override;

    PTSwatchListViewController* swatchListController() const { return m_swatchListController; }
    void setSwatchListController(PTSwatchListViewController* controller) { m_swatchListController = controller; }

    platform::TableView* listView() const { return m_listView; }
    platform::BarButtonItem* importButton() const { return m_importButton; }

    // Asks for a colour book; the rows then choose the library it replaces.
    void importLibrary(QObject* sender = nullptr);
    // The chooser's answer: a book read whole, or an alert saying why not (an empty path cancelled).
    void importChosenFile(const QString& path);
    void cancelImport();
    // The book's colours become the library's; the list shows them. False (an alert says why) when refused.
    bool importLibraryFromFile(const QString& path, const QString& identifier);
    // Where the book chosen for import stands, waiting for the library it replaces; null when none.
    QString pendingImportPath() const { return m_pendingPath; }


    void loadView() override;
    void viewDidLoad() override;

    int numberOfRowsInSection(platform::TableView&, int) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
    void commitEditingStyle(platform::TableView& tableView, platform::TableViewCell::EditingStyle style, platform::IndexPath indexPath) override;

    QString titleForHeaderInSection(platform::TableView&, int section) override;

private:
    void showAlert(const QString& title, const QString& message);
    void finishImport(const QString& identifier);

    QPointer<PTSwatchListViewController> m_swatchListController;
    platform::TableView* m_listView = nullptr;
    platform::BarButtonItem* m_importButton = nullptr;
    QString m_pendingPath;
    QVariantMap m_pendingLibrary; // read once, so what is installed is what was checked
};
