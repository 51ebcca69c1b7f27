#pragma once

#include "PTWheel.h"
#include "TableView.h"
#include "ViewController.h"

#include <QPointer>

class PTWheelColorDetailViewController;
namespace platform { class ImageView; }

// Chooses the library in which the colour detail screen looks up the nearest colour names: one row per
// library, the wheel's own marked with a check.
class PTWheelColorDetailLibrarySelectViewController : public platform::ViewController,
                                                      public platform::TableViewDataSource,
                                                      public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit PTWheelColorDetailLibrarySelectViewController(
        const QString& nibName = QStringLiteral("PTWheelColorDetailLibrarySelectView"), QObject* parent = nullptr);
    ~PTWheelColorDetailLibrarySelectViewController() override;

    PTWheel* colorWheel() const { return m_colorWheel.data(); }
    void setColorWheel(PTWheel* wheel) { m_colorWheel = wheel; }
    PTWheelColorDetailViewController* detailViewController() const { return m_detailViewController.data(); }
    void setDetailViewController(PTWheelColorDetailViewController* detail) { m_detailViewController = detail; }
    platform::TableView* listView() const { return m_listView; }

    void loadView() override;
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override {}

    int numberOfRowsInSection(platform::TableView&, int) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath p) override;
    void willDisplayCell(platform::TableView&, platform::TableViewCell* cell, platform::IndexPath p) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath p) override;

private:
    // Neither is owned: the wheel screen owns the wheel, the colours list the detail screen.
    QPointer<PTWheel> m_colorWheel;
    QPointer<PTWheelColorDetailViewController> m_detailViewController;
    QPointer<platform::TableView> m_listView;
    QPointer<platform::ImageView> m_checkMark;
};
