// Screens: lazy views, memory warnings, modal presentation.
#include "Recorder.h"

#include "Application.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "RunLoop.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace platform;
using tk_test::Log;
using tk_test::RecordingController;

namespace {

// Builds its own view in loadView and counts the calls. The tag 42 lets a test recognise that
// view, and loadView has to hand it over with setView.
class CustomViewController : public ViewController {
public:
    int loads = 0;
    int didLoads = 0;
    void loadView() override
    {
        ++loads;
        auto* v = new View(QRectF(0, 0, 100, 50));
        v->setTag(42);
        setView(v);
    }
    void viewDidLoad() override { ++didLoads; }
};

// Screens created with the window as parent are deleted with it and write to the log from their
// destructors. The log is therefore declared first, which makes it the last to be destroyed.
class ScreenTest : public ::testing::Test {
protected:
    // The main run loop is shared by the whole test program, so each test starts it afresh.
    void SetUp() override { RunLoop::main().reset(); }
    // Runs what is still pending, such as slides and delayed deletions, while the log and the
    // window are still there.
    void TearDown() override { RunLoop::main().advance(1.0); }
    Log log;
    Window window;
};

} // namespace

TEST_F(ScreenTest, ViewLoadsOnFirstAccessAndDidLoadRunsOnce)
{
    CustomViewController vc;
    EXPECT_FALSE(vc.isViewLoaded());
    EXPECT_EQ(vc.loads, 0);
    // The first access creates the view. The second access below must return the same pointer
    // without raising either counter.
    View* v = vc.view();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->tag(), 42);
    EXPECT_EQ(vc.view(), v);
    EXPECT_TRUE(vc.isViewLoaded());
    EXPECT_EQ(vc.loads, 1);
    EXPECT_EQ(vc.didLoads, 1);
}

TEST_F(ScreenTest, MemoryWarningReachesEveryLiveScreenAndReleasesOnlyHiddenViews)
{
    // Four screens in different states: one showing, one loaded but not showing, one whose view
    // was never asked for, and one deleted before the warning.
    auto* shown = new RecordingController("Shown", log, &window);
    auto* hidden = new RecordingController("Hidden", log, &window);
    auto* neverLoaded = new RecordingController("Never", log, &window);
    auto* gone = new RecordingController("Gone", log);
    window.setRootViewController(shown);
    // Asking for the view is enough to load it, and the screen is still not on display.
    hidden->view();
    delete gone;
    // Drops the lines from setting up, among them "Gone deleted", so what follows comes from the
    // warning alone.
    log.clear();

    int delegateWarnings = 0;
    struct Delegate : ApplicationDelegate {
        // A local struct cannot use the function's local variables, so it counts through a
        // pointer.
        int* count;
        void applicationDidReceiveMemoryWarning(Application&) override { ++*count; }
    } delegate;
    delegate.count = &delegateWarnings;
    Application* app = Application::sharedApplication();
    app->setDelegate(&delegate);
    int notified = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, QString::fromLatin1(Application::MemoryWarningNotification),
                                                    nullptr, [&notified](const Notification&) { ++notified; });
    app->didReceiveMemoryWarning();
    // The shared application lives on after this test, while the delegate is a local, so the
    // pointer has to be taken back here.
    app->setDelegate(nullptr);

    EXPECT_EQ(delegateWarnings, 1);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(log.lines.contains("Shown memoryWarning"));
    EXPECT_TRUE(log.lines.contains("Hidden memoryWarning"));
    EXPECT_TRUE(log.lines.contains("Never memoryWarning"));
    EXPECT_FALSE(log.lines.contains("Gone memoryWarning"));
    EXPECT_TRUE(log.lines.contains("Hidden didUnload"));
    EXPECT_FALSE(log.lines.contains("Shown didUnload"));
    EXPECT_TRUE(shown->isViewLoaded());
    EXPECT_FALSE(hidden->isViewLoaded());
    // The screen hears the warning, but handling it must not load a view just to release it.
    EXPECT_FALSE(neverLoaded->isViewLoaded());

    // The released view comes back on next use, loading again.
    log.clear();
    ASSERT_NE(hidden->view(), nullptr);
    // Access loads the view and nothing more. Appear calls would come only from showing the
    // screen.
    EXPECT_EQ(log.joined(), "Hidden didLoad");
}

class ModalTest : public ScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ModalTest, PresentAndDismissSendLifecycleCallsInOrder)
{
    const bool animated = GetParam();
    auto* root = new RecordingController("Root", log, &window);
    window.setRootViewController(root);
    // Has no parent, so the presenter takes it over. The QPointer turns null when the screen is
    // deleted, which the end of the test checks.
    QPointer<RecordingController> modal = new RecordingController("Modal", log);
    log.clear();

    root->presentModalViewController(modal, animated);
    EXPECT_EQ(root->modalViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), root);
    if (animated) {
        // The calls with "will" come at once, and those with "did" wait until the slide has ended.
        EXPECT_EQ(log.joined(), "Modal didLoad, Modal willAppear, Root willDisappear");
        // Halfway through the slide the screen is between the bottom of the window, y =
        // Window::Height, and its final place at y = 0.
        RunLoop::main().advance(ViewController::ModalDuration / 2);
        EXPECT_GT(modal->view()->presentationFrame().y(), 0.0);
        EXPECT_LT(modal->view()->presentationFrame().y(), Window::Height);
    }
    RunLoop::main().advance(1.0);
    EXPECT_EQ(log.joined(), "Modal didLoad, Modal willAppear, Root willDisappear, Root didDisappear, Modal didAppear");
    // Over everything: the window's centre is the modal screen's.
    View* hit = window.viewAtPoint(QPointF(160, 230));
    // The hit may be the modal view itself or something inside it, and both mean that it lies on
    // top.
    EXPECT_TRUE(hit == modal->view() || modal->view()->isAncestorOf(hit));

    log.clear();
    modal->dismissModalViewController(animated);
    // The link to the modal screen is cut as soon as it is dismissed, even while its view is still
    // sliding out.
    EXPECT_EQ(root->modalViewController(), nullptr);
    if (animated) EXPECT_EQ(log.joined(), "Root willAppear, Modal willDisappear");
    RunLoop::main().advance(1.0);
    // The presenter adopted the parentless modal screen and deletes it once it has gone.
    EXPECT_EQ(log.joined(), "Root willAppear, Modal willDisappear, Modal didDisappear, Root didAppear, Modal deleted");
    EXPECT_TRUE(modal.isNull());
    hit = window.viewAtPoint(QPointF(160, 230));
    EXPECT_TRUE(hit == root->view() || root->view()->isAncestorOf(hit));
}

INSTANTIATE_TEST_SUITE_P(AnimatedOrNot, ModalTest, ::testing::Bool());

// A screen inside a navigation controller is presented as a whole, with its own bar. Because help
// and the wrapper have the window as parent, dismissing them must not delete them.
TEST_F(ScreenTest, WrappedModalScreenHasItsOwnBarAndOwnerKeepsAControllerWithAParent)
{
    auto* root = new RecordingController("Root", log, &window);
    window.setRootViewController(root);
    auto* help = new RecordingController("Help", log, &window); // kept by its owner
    auto* wrapper = new NavigationController(help, &window);
    log.clear();

    root->presentModalViewController(wrapper, false);
    EXPECT_EQ(help->navigationController(), wrapper);
    // The wrapper is not a recording screen, so these lines show that it passes the appear and
    // disappear calls on to the screen it holds.
    EXPECT_EQ(log.joined(), "Help didLoad, Help willAppear, Root willDisappear, Root didDisappear, Help didAppear");
    NavigationBar* bar = wrapper->navigationBar();
    EXPECT_TRUE(window.isAncestorOf(bar));
    EXPECT_EQ(bar->convertPointToWindow(QPointF(0, 0)), QPointF(0, 0));
    // The point lies inside the bar at the top of the window, so the wrapper's bar is really the
    // one on top.
    EXPECT_EQ(window.viewAtPoint(QPointF(160, 20)), bar);

    // Dismissed from inside the wrapped screen, as a Done button does.
    help->dismissModalViewController(false);
    // A deletion would be carried out by the run loop, so it has to run before the check that none
    // took place means anything.
    RunLoop::main().advance(1.0);
    EXPECT_FALSE(log.lines.contains("Help deleted"));
    EXPECT_EQ(root->modalViewController(), nullptr);
    EXPECT_FALSE(window.isAncestorOf(bar));
}

TEST(ModalWithoutWindow, PresentingOffScreenOpensNoWindowOfItsOwn)
{
    // The test depends on no key window being left by an earlier test.
    ASSERT_EQ(Window::keyWindow(), nullptr);
    // Declared before the presenter, whose destructor still writes into it.
    Log log;
    RecordingController presenter("Presenter", log);
    presenter.view();
    QPointer<RecordingController> modal = new RecordingController("Modal", log);
    presenter.presentModalViewController(modal, false);
    EXPECT_EQ(presenter.modalViewController(), modal);
    // A Qt widget that is shown without a parent becomes a window of its own. Presenting off
    // screen must therefore not show the view at all.
    EXPECT_FALSE(modal->view()->isVisible());
    presenter.dismissModalViewController(false);
    EXPECT_FALSE(presenter.view()->isVisible());
    // No time has to pass for the deletion, but the run loop needs one turn to carry it out.
    RunLoop::main().advance(0);
    EXPECT_TRUE(modal.isNull());
}
