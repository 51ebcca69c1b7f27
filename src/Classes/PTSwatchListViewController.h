#pragma once

#include "NotificationCenter.h"
#include "PTColorPicker.h"
#include "PTColorScrollerView.h"
#include "TableView.h"
#include "TextField.h"
#include "ViewController.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <QHash>

#include <array>
#include <optional>

#include "PTSwatchDetailViewController.h"
class PTSwatchWellControl;
namespace platform {
class BarButtonItem;
class Toolbar;
}

// The Swatch List utility: every colour of one library as a row (a small swatch and the name), in
// library order, filtered by name or ordered by closeness to a colour from the shared picker, with the
// colour scroller beside it. Reads all library data through the library store and keeps no copy of
// its own. Lives for the whole run once made: its owner is whoever creates it.
class PTSwatchListViewController : public platform::ViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::TextFieldDelegate,
                                   public PTColorScrollerDataSource,
                                   public PTColorPickerDelegate {
    Q_OBJECT
public:
    enum SearchMode { NoSearch = 0, ColorSearch = 1, NameSearch = 2 };

    explicit PTSwatchListViewController(const QString& nibName = QStringLiteral("PTSwatchListView"), QObject* parent = nullptr);
    ~PTSwatchListViewController() override;

    QString libraryIdentifier() const { return m_libraryIdentifier; }
    void setLibraryIdentifier(const QString& identifier);

    int searchMode() const { return m_searchMode; }
    void setSearchMode(int mode) { setSearchMode(mode, true); }
    void setSearchMode(int mode, bool animated);

    std::optional<platform::Color> sortColor() const { return m_sortColor; }
    void setSortColor(const std::optional<platform::Color>& color) { m_sortColor = color; }

    // Actions.
    void toggleSearchMode(QObject* sender = nullptr);
    void clearCurrentSearch(QObject* sender = nullptr);
    void showColorPicker(QObject* sender = nullptr);
    void selectLibrary(QObject* sender = nullptr);

    void colorPickerDidSetColor(PTColorPicker& picker, const std::optional<platform::Color>& color) override;

    // The library's data, through the store.
    std::optional<QVariantMap> colorData() const;
    QStringList allNames() const;
    QVariantMap colorInfo() const;
    std::optional<QVariantMap> colorInfoForColorName(const QString& name) const;

    // The names shown, in display order, built on demand.
    QStringList colorNames();
    void invalidateColorNames();
    void invalidateColorData();
    void sortColorNamesWithColor(const std::optional<platform::Color>& color);
    // The store's data of the library shown changed (a book was imported or removed): show it anew,
    // ordered by the sort colour when one is held.
    void libraryDataDidChange();

    void saveState();
    void restoreState();

    std::optional<platform::Color> _previewColorForColorAtIndex(int index);

    // Outlets.
    platform::TableView* listView() const { return m_listView; }
    platform::Toolbar* searchToolbar() const { return m_searchToolbar; }
    platform::TextField* nameSearchField() const { return m_nameSearchField; }
    PTSwatchWellControl* colorSearchWell() const { return m_colorSearchWell; }
    platform::BarButtonItem* toggleSearchButton() const { return m_toggleSearchButton; }
    platform::BarButtonItem* stopSearchButton() const { return m_stopSearchButton; }
    PTColorScrollerView* colorScrollerView() const { return m_colorScrollerView; }
    platform::BarButtonItem* selectLibraryButton() const { return m_selectLibraryButton; }
    PTSwatchDetailViewController* swatchDetailViewController() const { return m_swatchDetailViewController; }

    void keyboardWillToggle(const platform::Notification& notification);

    // Screen lifecycle.
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Table.
    int numberOfRowsInSection(platform::TableView&, int) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    std::optional<platform::Color> colorForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

    // Name field.
    bool textFieldShouldReturn(platform::TextField& textField) override;
    bool shouldChangeCharactersInRange(platform::TextField&, platform::TextRange, const QString&) override { return true; }
    void textFieldDidEndEditing(platform::TextField& textField) override;

    static constexpr double keyboardShowDuration = 0.31;
    static constexpr double keyboardHideDuration = 0.25;

private:
    void buildColorNames();
    const QVariantMap& heldColorInfo();
    bool hasSearchText() const;
    void updateTitle();

    QString m_libraryIdentifier;
    int m_searchMode = NoSearch;
    std::optional<QStringList> m_colorNames; // nothing while it must be rebuilt
    // The store's records (shared, not copied), fetched when a row is drawn and let go with the names
    // or on low memory.
    std::optional<QVariantMap> m_colorInfo;
    std::optional<platform::Color> m_sortColor;
    // Lower-case forms of the library's names, for the name filter; rebuilt when the store's names change.
    QStringList m_lowerCaseNames;
    QStringList m_lowerCaseSource;
    // Each record's HSB, for ordering by a colour; rebuilt when the store's records change.
    QVariantMap m_rankedInfo;
    QHash<QString, std::array<float, 3>> m_nameHSB;

    QPointer<PTSwatchDetailViewController> m_swatchDetailViewController;

    platform::TableView* m_listView = nullptr;
    platform::Toolbar* m_searchToolbar = nullptr;
    platform::TextField* m_nameSearchField = nullptr;
    PTSwatchWellControl* m_colorSearchWell = nullptr;
    platform::BarButtonItem* m_toggleSearchButton = nullptr;
    platform::BarButtonItem* m_stopSearchButton = nullptr;
    platform::BarButtonItem* m_flexibleSpace = nullptr;
    platform::BarButtonItem* m_colorSearchItem = nullptr;
    platform::BarButtonItem* m_nameSearchItem = nullptr;
    platform::BarButtonItem* m_selectLibraryButton = nullptr;
    PTColorScrollerView* m_colorScrollerView = nullptr;
};
