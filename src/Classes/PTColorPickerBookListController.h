#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <optional>

#include "BarButtonItem.h"
#include "ImageView.h"
#include "IndexPath.h"
#include "Label.h"
#include "TableView.h"
#include "TextField.h"
#include "Toolbar.h"
#include "ViewController.h"

class PTColorPickerModeController;

// The colours of one library in the Book mode, with a name search. On arrival it scrolls to the colour
// nearest the picker's and ticks it when it is that very colour; a tap makes a colour the picker's and
// goes back to the libraries.
class PTColorPickerBookListController : public platform::ViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public platform::TextFieldDelegate {
    Q_OBJECT
public:
    explicit PTColorPickerBookListController(QObject* parent = nullptr);
    ~PTColorPickerBookListController() override;

    // The Book mode: asked for the colour to look for and told the colour chosen. Not owned.
    PTColorPickerModeController* delegate() const { return m_delegate; }
    void setDelegate(PTColorPickerModeController* delegate) { m_delegate = delegate; }

    QString libraryIdentifier() const { return m_libraryIdentifier; }
    void setLibraryIdentifier(const QString& identifier);

    std::optional<QVariantMap> colorData() const;
    QStringList allNames() const;
    QVariantMap colorInfo() const;
    QVariantMap colorInfoForColorName(const QString& name) const;
    // The names shown: all of the library's, or those containing the search text in any letter case.
    const QStringList& colorNames();
    void invalidateColorData();
    void invalidateColorNames();

    void selectClosestSwatch(bool animated);
    void clearCurrentSearch(QObject* sender = nullptr);

    std::optional<platform::IndexPath> selectedIndexPath() const { return m_selectedIndexPath; }
    void setSelectedIndexPath(const std::optional<platform::IndexPath>& path) { m_selectedIndexPath = path; }

    platform::TableView* listView() const { return m_listView; }
    platform::Toolbar* searchToolbar() const { return m_searchToolbar; }
    platform::TextField* nameSearchField() const { return m_nameSearchField; }
    platform::BarButtonItem* stopSearchButton() const { return m_stopSearchButton; }
    // The line shown over an empty list (hidden while there are rows).
    platform::Label* emptyListLabel() const { return m_emptyLabel; }
    // The tick shared by the rows (made on first use).
    static platform::ImageView* _imageCheckView();
    static void _invalidateImageCheckView();

    int numberOfRowsInSection(platform::TableView&, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

private:
    QString searchText() const;
    void putTick(platform::TableViewCell* cell, bool ticked);

    QPointer<PTColorPickerModeController> m_delegate;
    QPointer<platform::TableView> m_listView;
    QPointer<platform::Toolbar> m_searchToolbar;
    QPointer<platform::TextField> m_nameSearchField;
    QPointer<platform::BarButtonItem> m_stopSearchButton;
    QPointer<platform::Label> m_emptyLabel;
    std::optional<platform::IndexPath> m_selectedIndexPath;
    QString m_libraryIdentifier;
    std::optional<QStringList> m_colorNames;

    // Lower-case names of the library, and the last filter, so that one more typed letter only narrows
    // the previous matches.
    QStringList m_lowerNames;
    QString m_lowerNamesLibrary;
    qsizetype m_lowerNamesCount = -1;
    QVariantList m_lowerNamesSource; // the store's names array they were made from
    QString m_lastFilter;
    std::vector<int> m_lastMatches;
};
