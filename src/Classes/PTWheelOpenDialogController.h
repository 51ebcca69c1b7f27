/*
 * Declares the dialog that lists saved wheels, together with the delegate interface that receives
 * the chosen path. The dialog acts as data source and delegate of its own table, which is why
 * those bases are private while the overrides stay public for direct calls. Its state is small:
 * the chosen path, a cached file list, and pointers to the navigation and detail controllers.
 * Changing the path or the cache does not redraw anything; updateUI() and a table reload do that.
 */
#pragma once

#include "TableView.h"
#include "NavigationController.h"
#include "PTWheelOpenDetailViewController.h"
#include "ViewController.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class BarButtonItem;
class NavigationController;
class Switch;
}

class PTWheelOpenDetailViewController;
class PTWheelOpenDialogController;

class PTWheelOpenDialogControllerDelegate {
public:
    virtual ~PTWheelOpenDialogControllerDelegate() = default;
    // The empty body makes overriding optional. The call comes from done(), before the dialog is
    // closed.
    virtual void didSelectFileAtPath(PTWheelOpenDialogController&, const QString& /*path*/) {}
};

// The list of saved wheels, each row with its name and a strip of its colours: mark one and open it,
// swipe one away, or look at one in the detail screen.
class PTWheelOpenDialogController : public platform::ViewController,
                                    private platform::TableViewDataSource,
                                    private platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit PTWheelOpenDialogController(const QString& nibName, QObject* parent = nullptr);
    ~PTWheelOpenDialogController() override;

    platform::NavigationController* dialogNavigationController() const { return m_navigation; }

    PTWheelOpenDialogControllerDelegate* delegate() const { return m_delegate; }
    // The delegate is a plain pointer that is not owned: clear it with nullptr if the delegate
    // goes away first.
    void setDelegate(PTWheelOpenDialogControllerDelegate* delegate) { m_delegate = delegate; }
    platform::TableView* listView() const { return m_listView; }
    bool useCurrentKeyColor() const;
    void setUseCurrentKeyColor(bool use);
    QString path() const { return m_path; }
    // Stores the path and nothing more; the Open button and the check marks keep their state until
    // updateUI() and a reload.
    void setPath(const QString& path) { m_path = path; }
    PTWheelOpenDetailViewController* detailController() const { return m_detailController; }

    const QStringList& files();
    // Ends the life of the list that files() returned by reference.
    void invalidateFiles() { _files.reset(); }
    void updateUI();

    void show(QObject* sender = nullptr);
    void close(QObject* sender = nullptr);
    void done(QObject* sender = nullptr);
    void cancel(QObject* sender = nullptr);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    platform::BarButtonItem* openButton = nullptr;
    platform::BarButtonItem* cancelButton = nullptr;
    platform::Switch* keyColorSwitch = nullptr;

    // Table operations (also what a row tap or swipe reaches).
    int numberOfRowsInSection(platform::TableView&, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    bool canEditRowAtIndexPath(platform::TableView&, platform::IndexPath) override { return true; }
    void commitEditingStyle(platform::TableView&, platform::TableViewCell::EditingStyle, platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    std::optional<platform::TableViewCell::AccessoryType> accessoryTypeForRowWithIndexPath(platform::TableView&, platform::IndexPath) override
    {
        return platform::TableViewCell::AccessoryType::DetailDisclosureButton;
    }
    void accessoryButtonTappedForRowWithIndexPath(platform::TableView&, platform::IndexPath) override;
    double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override { return RowHeight; }

    // Shared by the table's row height, the delegate's answer and the frame of new cells, so that
    // the three agree.
    static constexpr double RowHeight = 64.0;

private:
    PTWheelOpenDialogControllerDelegate* m_delegate = nullptr;
    QPointer<platform::NavigationController> m_navigation;
    platform::TableView* m_listView = nullptr;
    QPointer<PTWheelOpenDetailViewController> m_detailController;
    // Null while no wheel is chosen.
    QString m_path;
    // No value means the list has not been read yet; an empty list means it was read and held no
    // wheels.
    std::optional<QStringList> _files;
};
