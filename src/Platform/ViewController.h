#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

namespace platform {

class BarButtonItem;
class NavigationController;
class NavigationItem;
class View;

// A screen: owns its view, loaded lazily on first access (loadView, then viewDidLoad once), hears
// will/did appear and disappear around each showing and memory warnings, and presents other screens
// modally over everything.
//
// Ownership: a controller pushed or presented without a QObject parent is adopted by the navigation
// controller or presenter and deleted after it has gone away; one with a parent stays its owner's.
class ViewController : public QObject {
    Q_OBJECT
public:
    explicit ViewController(QObject* parent = nullptr);
    // A screen made from a named interface layout: loadView of the screen builds that layout (in code)
    // on first access to the view; the name is kept for the screen to read.
    explicit ViewController(const QString& nibName, QObject* parent = nullptr);
    ~ViewController() override;

    QString nibName() const { return m_nibName; }

    // --- The view ------------------------------------------------------------------------------
    View* view();                       // loads the view on first access
    void setView(View* view);           // takes ownership; nullptr releases the view
    bool isViewLoaded() const { return m_view != nullptr; }
    virtual void loadView();            // default: a plain white view of the screen's content size
    virtual void viewDidLoad() {}
    virtual void viewDidUnload() {}     // after a memory warning released the hidden view

    // --- Appearance ----------------------------------------------------------------------------
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }

    // Default: releases the view when it is loaded and not in a window (then viewDidUnload).
    virtual void didReceiveMemoryWarning();

    // --- Navigation ----------------------------------------------------------------------------
    QString title() const { return m_title; }
    void setTitle(const QString& title); // also the navigation item's title
    NavigationItem* navigationItem();
    // The navigation controller whose stack holds this screen (or one of its parents).
    NavigationController* navigationController() const;
    ViewController* parentViewController() const { return m_parentViewController; }
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }
    QList<BarButtonItem*> toolbarItems() const;
    void setToolbarItems(const QList<BarButtonItem*>& items, bool animated = false);

    // --- Modal presentation --------------------------------------------------------------------
    // Presents vc over the whole window (sliding up from the bottom when animated). Presenting
    // while a modal screen is already shown presents on that one.
    void presentModalViewController(ViewController* vc, bool animated);
    // Dismisses the modal screen presented by this one (or, when this one is itself modal, this).
    void dismissModalViewController(bool animated);
    ViewController* modalViewController() const { return m_modalViewController; }
    bool isBeingPresentedModally() const { return m_presentingViewController != nullptr; }
    ViewController* presentingViewController() const { return m_presentingViewController; }

    // Screens show upright portrait only.
    enum class InterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const
    {
        return orientation == InterfaceOrientation::Portrait;
    }

    // Every controller alive now, oldest first (memory warnings reach each of them).
    static std::vector<ViewController*> liveControllers();
    // Sends didReceiveMemoryWarning to every live controller, oldest first.
    static void sendMemoryWarningToAll();

    // Whether the view is shown in a window now (between did-appear and will-disappear, roughly).
    bool isViewVisible() const;

    // Points of the screen's area below the status bar.
    static constexpr double ScreenWidth = 320.0;
    static constexpr double ScreenHeight = 460.0;
    static constexpr double ModalDuration = 0.3;

signals:
    void toolbarItemsChanged(bool animated);

protected:
    // Lifecycle calls made by containers (navigation controller, modal presentation) so that the
    // order stays in one place.
    friend class NavigationController;
    friend class ModalPresentation;
    void setParentViewController(ViewController* parent) { m_parentViewController = parent; }
    // A screen its container adopted and let go is deleted on the next pass, unless it was pushed or
    // presented again meanwhile.
    void releaseIfAbandoned();

private:
    void releaseView();

    QPointer<View> m_view;
    QString m_nibName;
    QString m_title;
    NavigationItem* m_navigationItem = nullptr;
    QPointer<ViewController> m_parentViewController;
    QPointer<ViewController> m_modalViewController;
    QPointer<ViewController> m_presentingViewController;
    QList<QPointer<BarButtonItem>> m_toolbarItems;
    bool m_loadingView = false;
    bool m_hidesBottomBarWhenPushed = false;
    bool m_modalTransitionRunning = false;
    bool m_adopted = false; // deleted by its container once it has gone away
};

} // namespace platform
