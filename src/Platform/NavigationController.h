#pragma once

#include "ViewController.h"

#include <QList>
#include <QPointer>

#include <vector>

namespace platform {

class NavigationBar;
class NavigationController;
class Toolbar;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    // Before the stack changes what it shows (push, pop, pop to root, setViewControllers).
    virtual void willShowViewController(NavigationController& navigationController, ViewController* viewController,
                                        bool animated) { Q_UNUSED(navigationController); Q_UNUSED(viewController); Q_UNUSED(animated); }
    // After the change, once any slide has ended.
    virtual void didShowViewController(NavigationController& navigationController, ViewController* viewController,
                                       bool animated) { Q_UNUSED(navigationController); Q_UNUSED(viewController); Q_UNUSED(animated); }
};

// A stack of screens under a navigation bar (44 points), with an optional toolbar (44 points) at the
// bottom. Push and pop slide over SlideDuration seconds on the run loop's clock when animated.
//
// Lifecycle order of a change from A to B: delegate willShow(B), B viewWillAppear, A viewWillDisappear,
// [slide], A viewDidDisappear, B viewDidAppear, delegate didShow(B).
class NavigationController : public ViewController {
    Q_OBJECT
public:
    static constexpr double SlideDuration = 0.35;
    static constexpr double BarHeight = 44.0;

    explicit NavigationController(ViewController* rootViewController = nullptr, QObject* parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController* vc, bool animated);
    // Answers the controller popped (nullptr when only the root is left). A popped controller this
    // stack adopted is deleted after its did-disappear; hold a QPointer to look at it afterwards.
    ViewController* popViewController(bool animated);
    std::vector<ViewController*> popToRootViewController(bool animated);
    std::vector<ViewController*> popToViewController(ViewController* vc, bool animated);
    void setViewControllers(const std::vector<ViewController*>& controllers, bool animated = false);

    std::vector<ViewController*> viewControllers() const;
    ViewController* topViewController() const;
    ViewController* visibleViewController() const; // the modal screen on top, else the top one
    bool contains(const ViewController* vc) const;

    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    Toolbar* toolbar();
    bool isToolbarHidden() const { return m_toolbarHidden; }
    void setToolbarHidden(bool hidden, bool animated = false);

    NavigationControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(NavigationControllerDelegate* delegate) { m_delegate = delegate; }

    // True while a slide runs; a push or pop asked meanwhile finishes the running slide first.
    bool isTransitioning() const { return m_transitioning; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // The content area for screens, in the navigation controller's view.
    QRectF contentFrame() const;

private:
    void transition(ViewController* from, ViewController* to, bool animated, bool forward,
                    std::vector<QPointer<ViewController>> removed);
    void finishTransition();
    void adopt(ViewController* vc);
    void layoutContent();
    void updateBars(bool animated);
    void backTapped();

    View* container();

    struct Slide;
    QPointer<View> m_container;
    std::vector<QPointer<ViewController>> m_stack;
    NavigationBar* m_bar = nullptr;
    Toolbar* m_toolbar = nullptr;
    NavigationControllerDelegate* m_delegate = nullptr;
    bool m_barHidden = false;
    bool m_toolbarHidden = true;
    bool m_transitioning = false;
    bool m_appeared = false;
    Slide* m_slide = nullptr;
};

} // namespace platform
