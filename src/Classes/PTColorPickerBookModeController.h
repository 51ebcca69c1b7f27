/*
 * Declares a mode that is the data source and delegate of its own table. The rows come from the
 * fixed titles, and one list controller, made when the view loads, serves every library.
 */
#pragma once

#include <QPointer>
#include <QStringList>

#include "PTColorPickerBookListController.h"
#include "PTColorPickerModeController.h"
#include "TableView.h"

// The Book mode: the six colour libraries; choosing one pushes its colour list onto the picker's stack.
class PTColorPickerBookModeController : public PTColorPickerModeController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
    Q_OBJECT
public:
    // Cells are made and looked up for reuse under this same name; with two different names no
    // cell would be found again.
    static inline const QString LibraryCellIdentifier = QStringLiteral("LibraryCell");

    explicit PTColorPickerBookModeController(const QString& nibName = QStringLiteral("PTColorPickerBookMode"),
                                             QObject* parent = nullptr);
    ~PTColorPickerBookModeController() override;

    // The libraries in the order this mode lists them.
    static QStringList libraryTitles();

    int numberOfSectionsInTableView(platform::TableView&) override { return 1; }
    int numberOfRowsInSection(platform::TableView&, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;

    platform::TableView* libraryView() const { return m_libraryView; }
    // Null until viewDidLoad has run, as the list is made there.
    PTColorPickerBookListController* listViewViewController() const { return m_listViewViewController; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QPointer<platform::TableView> m_libraryView;
    // Deleted by the destructor. The QPointer turns null if the list is destroyed earlier, which
    // prevents a second delete.
    QPointer<PTColorPickerBookListController> m_listViewViewController;
};
