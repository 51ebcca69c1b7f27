#pragma once

#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PTWheelColorDetailViewController.h"
#include "PTWheelSwatchesView.h"
#include "TableView.h"
#include "ViewController.h"

#include <QPointer>

namespace platform {
class BarButtonItem;
class SegmentedControl;
class Toolbar;
class View;
}

// The list of the current wheel's colours: a table of rows (list mode) or a band of stripes (swatches
// mode). In list mode the user selects a colour for the wheel, opens a colour's detail screen, adds
// colours, deletes any but the key colour and reorders them; the rows' second line shows nothing, the
// RGB values or the nearest library colour's name, a choice kept in the settings.
class PTWheelColorsListViewController : public platform::ViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
    Q_OBJECT
public:
    enum Mode : int { ModeList = 1, ModeSwatches = 2 };
    enum DetailMode : int { DetailModeNone = 0, DetailModeRGB = 1, DetailModeLibraryName = 2 };

    // initWithNibName: "PTWheelColorsListView".
    explicit PTWheelColorsListViewController(const QString& nibName = QStringLiteral("PTWheelColorsListView"),
                                             QObject* parent = nullptr);
    ~PTWheelColorsListViewController() override;

    PTWheel* colorWheel() const { return m_colorWheel.data(); }
    void setColorWheel(PTWheel* wheel);

    int mode() const { return m_mode; }
    void setMode(int mode) { setMode(mode, true); }
    void setMode(int mode, bool animated);
    int detailMode() const { return m_detailMode; }
    void setDetailMode(int mode) { setDetailMode(mode, true); }
    void setDetailMode(int mode, bool animated);

    void saveState();
    void restoreState();

    // Outlets of the layout.
    platform::TableView* listView() const { return m_listView; }
    platform::Toolbar* toolbar() const { return m_toolbar; }
    platform::SegmentedControl* detailSegmented() const { return m_detailSegmented; }
    platform::SegmentedControl* modeSegmented() const { return m_modeSegmented.data(); }
    platform::BarButtonItem* addButton() const { return m_addButton; }
    platform::BarButtonItem* editButton();
    platform::BarButtonItem* doneButton();
    platform::View* primaryView() const { return m_primaryView; }
    PTWheelSwatchesView* swatchView() const { return m_swatchView; }
    PTWheelColorDetailViewController* detailViewController() const { return m_detailViewController; }

    // Actions.
    void setModeWithControl(QObject* sender);
    void setDetailModeWithControl(QObject* sender);
    void beginEditingListView(QObject* sender = nullptr);
    void endEditingListView(QObject* sender = nullptr);
    void addColor(QObject* sender = nullptr);

    // Screen.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Table.
    int numberOfSectionsInTableView(platform::TableView&) override { return 1; }
    int numberOfRowsInSection(platform::TableView&, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath p) override;
    double heightForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath p) override;
    void willDisplayCell(platform::TableView&, platform::TableViewCell* cell, platform::IndexPath) override;
    std::optional<platform::TableViewCell::AccessoryType> accessoryTypeForRowWithIndexPath(platform::TableView&, platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath p) override;
    void accessoryButtonTappedForRowWithIndexPath(platform::TableView& tableView, platform::IndexPath p) override;
    bool canEditRowAtIndexPath(platform::TableView&, platform::IndexPath p) override;
    void commitEditingStyle(platform::TableView& tableView, platform::TableViewCell::EditingStyle style, platform::IndexPath p) override;
    bool canMoveRowAtIndexPath(platform::TableView&, platform::IndexPath) override { return true; }
    void moveRowAtIndexPath(platform::TableView& tableView, platform::IndexPath from, platform::IndexPath to) override;

    // The detail screen of a colour, made on first use.
    void _showDetailViewWithColor(const PTWheelColorRef& color);

private:
    PTWheelColorRef colorAtRow(int row) const;
    void fade(platform::View* view);

    // The wheel screen owns the wheel and outlives this screen.
    QPointer<PTWheel> m_colorWheel;
    platform::Toolbar* m_toolbar = nullptr;
    platform::SegmentedControl* m_detailSegmented = nullptr;
    QPointer<platform::BarButtonItem> m_doneButton;
    QPointer<platform::BarButtonItem> m_editButton;
    platform::BarButtonItem* m_addButton = nullptr;
    QPointer<platform::SegmentedControl> m_modeSegmented;
    QPointer<platform::View> m_primaryView;
    QPointer<platform::TableView> m_listView;
    QPointer<PTWheelSwatchesView> m_swatchView;
    QPointer<PTWheelColorDetailViewController> m_detailViewController;
    int m_mode = 0;
    int m_detailMode = DetailModeNone;
};
