// The navigation stack: lifecycle order of push, pop and pop to root, the delegate, the bar, the toolbar.
#include "Recorder.h"

#include "Animation.h"
#include "BarButtonItem.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "RunLoop.h"
#include "Toolbar.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

using namespace platform;
using tk_test::Log;
using tk_test::RecordingController;

namespace {

// Writes into the same log as the screens, so the order between delegate calls and lifecycle calls
// can be checked in one text. It names a screen by its title, which RecordingController sets to
// its name.
struct RecordingDelegate : NavigationControllerDelegate {
    Log& log;
    explicit RecordingDelegate(Log& l) : log(l) {}
    void willShowViewController(NavigationController&, ViewController* vc, bool) override { log.add("delegate willShow " + vc->title()); }
    void didShowViewController(NavigationController&, ViewController* vc, bool) override { log.add("delegate didShow " + vc->title()); }
};

class NavigationTest : public ::testing::Test {
protected:
    // Each test starts with screen A showing at the bottom of the stack and an empty log, because
    // what setting up wrote is cleared last.
    void SetUp() override
    {
        RunLoop::main().reset();
        root = new RecordingController("A", log, &window);
        nav = new NavigationController(root, &window);
        nav->setDelegate(&delegate);
        window.setRootViewController(nav);
        log.clear();
    }
    // Lets slides, fades and delayed deletions finish while the members they use still exist.
    void TearDown() override { RunLoop::main().advance(1.0); }

    // Taps the bar at a point given in its own coordinates.
    void tapBar(const QPointF& p)
    {
        NavigationBar* bar = nav->navigationBar();
        // sendTouches expects window coordinates, while the frames a bar reports are in its own.
        const QPointF w = bar->convertPointToWindow(p);
        Touch t;
        t.windowLocation = t.previousWindowLocation = w;
        // Began and Ended at the same point, with no move between them, make a tap.
        window.sendTouches(Touch::Phase::Began, {t});
        t.phase = Touch::Phase::Ended;
        window.sendTouches(Touch::Phase::Ended, {t});
    }

    // Order matters here. The delegate is built from the log, and the window, destroyed first,
    // takes along the screens that still write into the log.
    Log log;
    RecordingDelegate delegate{log};
    Window window;
    // This and nav are children of the window, which deletes them, so the fixture does not.
    RecordingController* root = nullptr;
    NavigationController* nav = nullptr;
};

struct OrderCase {
    const char* name;
    bool animated;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class NavigationOrderTest : public NavigationTest, public ::testing::WithParamInterface<OrderCase> {};

} // namespace

// Walks one stack through push, pop and pop to root, once sliding and once immediate. Both
// variants must give the same calls in the same order, and they differ only in whether the second
// half waits for the slide.
TEST_P(NavigationOrderTest, PushPopAndPopToRootSendCallsInOrderAroundTheSlide)
{
    const bool animated = GetParam().animated;
    // Has no parent, so the stack adopts it and deletes it after it is popped.
    auto* b = new RecordingController("B", log);
    nav->pushViewController(b, animated);
    // The view is loaded after the delegate has been told and before willAppear, since showing the
    // screen is the first thing that asks for it.
    const QString pushWill = "delegate willShow B, B didLoad, B willAppear, A willDisappear";
    const QString pushDid = "A didDisappear, B didAppear, delegate didShow B";
    if (animated) {
        EXPECT_EQ(log.joined(), pushWill);
        EXPECT_TRUE(nav->isTransitioning());
        // The bar's title and buttons fade over to the new screen's meanwhile.
        EXPECT_TRUE(Transition::isRunning(nav->navigationBar(), "navigationBarItems"));
        // The animation follows the run loop's clock, so advancing by half the duration stops
        // exactly in mid-slide with no real waiting.
        RunLoop::main().advance(NavigationController::SlideDuration / 2);
        // Mid-slide both screens show, side by side.
        const double x = b->view()->presentationFrame().x();
        EXPECT_GT(x, 0.0);
        EXPECT_LT(x, 320.0);
        EXPECT_EQ(log.joined(), pushWill);
        // Together with the half above this makes one and a half durations, which is past the end.
        RunLoop::main().advance(NavigationController::SlideDuration);
    }
    // In the immediate case the run loop has not been advanced at all, so both halves must have
    // been sent before the push returned.
    EXPECT_EQ(log.joined(), pushWill + ", " + pushDid);
    EXPECT_FALSE(Transition::isRunning(nav->navigationBar(), "navigationBarItems"));
    // The screen gets the window's 460 points less the 44 of the navigation bar, which leaves 416.
    EXPECT_EQ(b->view()->frame(), QRectF(0, 0, 320, 416));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);

    auto* c = new RecordingController("C", log);
    // The stack is now A, B, C. Clearing the log afterwards leaves only the lines of the pop.
    nav->pushViewController(c, false);
    log.clear();

    // The popped screen is still alive when the call returns, so a caller can use the pointer. It
    // is deleted later by the run loop, after the last lifecycle call, and then the QPointer turns
    // null.
    QPointer<ViewController> popped = nav->popViewController(animated);
    EXPECT_EQ(popped, c);
    RunLoop::main().advance(1.0);
    EXPECT_EQ(log.joined(),
              "delegate willShow B, B willAppear, C willDisappear, C didDisappear, B didAppear, delegate didShow B, C deleted");
    EXPECT_TRUE(popped.isNull());

    // C has gone, so the stack becomes A, B, D and the pop to root has a screen in the middle.
    auto* d = new RecordingController("D", log);
    nav->pushViewController(d, false);
    log.clear();
    const auto poppedAll = nav->popToRootViewController(animated);
    // Returned from the bottom up: B first, then D.
    ASSERT_EQ(poppedAll.size(), 2u);
    EXPECT_EQ(poppedAll[0], b);
    EXPECT_EQ(poppedAll[1], d);
    RunLoop::main().advance(1.0);
    // Only the screen that was showing hears that it goes; the one between leaves quietly.
    EXPECT_EQ(log.joined(), "delegate willShow A, A willAppear, D willDisappear, D didDisappear, A didAppear, "
                            "delegate didShow A, D deleted, B deleted");
    // Just the root is left on the stack, and it was neither deleted nor loaded again.
    EXPECT_EQ(nav->viewControllers(), std::vector<ViewController*>{root});
}

INSTANTIATE_TEST_SUITE_P(Slides, NavigationOrderTest,
                         ::testing::Values(OrderCase{"animated", true}, OrderCase{"immediate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second push 0.1 seconds into the first must not mix the two sets of calls. The slide of B is
// brought to its end first, with its "did" calls, and then the whole sequence for C begins.
TEST_F(NavigationTest, PushDuringASlideFinishesTheRunningSlideFirst)
{
    auto* b = new RecordingController("B", log);
    auto* c = new RecordingController("C", log);
    nav->pushViewController(b, true);
    RunLoop::main().advance(0.1);
    nav->pushViewController(c, true);
    RunLoop::main().advance(1.0);
    EXPECT_EQ(log.joined(), "delegate willShow B, B didLoad, B willAppear, A willDisappear, "
                            "A didDisappear, B didAppear, delegate didShow B, "
                            "delegate willShow C, C didLoad, C willAppear, B willDisappear, "
                            "B didDisappear, C didAppear, delegate didShow C");
    EXPECT_EQ(nav->topViewController(), c);
}

// The button takes its text from the screen below: the title of its back item if it has one,
// otherwise the screen's own title, and "Back" when that is empty.
TEST_F(NavigationTest, BackButtonShowsThePreviousScreensBackTitleAndPops)
{
    struct Case {
        const char* title;
        const char* backItemTitle;
        const char* expected;
    } cases[] = {
        {"Menu", nullptr, "Menu"},
        {"Menu", "Home", "Home"},
        {"", nullptr, "Back"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        root->setTitle(k.title);
        // The rows share one root, so the item of the row before has to be removed with a null
        // pointer when a row has none.
        root->navigationItem()->setBackBarButtonItem(k.backItemTitle ? new BarButtonItem(QString(k.backItemTitle)) : nullptr);
        auto* b = new RecordingController("Detail", log);
        nav->pushViewController(b, false);
        NavigationBar* bar = nav->navigationBar();
        EXPECT_EQ(bar->backButtonTitle(), QString(k.expected));
        // An empty frame has no useful centre, so the test stops here instead of tapping at a
        // meaningless point.
        ASSERT_FALSE(bar->backButtonFrame().isEmpty());
        tapBar(bar->backButtonFrame().center());
        RunLoop::main().advance(1.0);
        EXPECT_EQ(nav->topViewController(), root);
        // At the root there is nothing to go back to, so the bar has no back title.
        EXPECT_TRUE(bar->backButtonTitle().isEmpty());
    }
}

TEST_F(NavigationTest, BarItemsTriggerTheirTargetsAndALeftItemReplacesTheBackButton)
{
    auto* b = new RecordingController("B", log);
    auto* done = new BarButtonItem(BarButtonItem::SystemItem::Done);
    auto* cancel = new BarButtonItem(BarButtonItem::SystemItem::Cancel);
    // The items are set before the push, so the bar finds them when the screen arrives.
    b->navigationItem()->setRightBarButtonItem(done);
    b->navigationItem()->setLeftBarButtonItem(cancel);
    nav->pushViewController(b, false);
    QSignalSpy doneSpy(done, &BarButtonItem::triggered);
    QSignalSpy cancelSpy(cancel, &BarButtonItem::triggered);
    NavigationBar* bar = nav->navigationBar();
    // There is a screen below to return to, but the left item takes the place of the back button.
    EXPECT_TRUE(bar->backButtonFrame().isEmpty());
    ASSERT_FALSE(bar->rightItemFrame().isEmpty());
    // 160 is the middle of the 320 point wide bar, so the two items must lie on opposite sides of
    // it.
    EXPECT_GT(bar->rightItemFrame().left(), 160.0);
    EXPECT_LT(bar->leftItemFrame().right(), 160.0);

    tapBar(bar->rightItemFrame().center());
    ASSERT_EQ(doneSpy.count(), 1);
    // The signal carries the item that was tapped, so one slot can serve several items.
    EXPECT_EQ(doneSpy.at(0).at(0).value<BarButtonItem*>(), done);
    tapBar(bar->leftItemFrame().center());
    EXPECT_EQ(cancelSpy.count(), 1);
    done->setEnabled(false);
    // A disabled item ignores the tap, so the count stays at 1.
    tapBar(bar->rightItemFrame().center());
    EXPECT_EQ(doneSpy.count(), 1);
    // Tapping the title does nothing.
    tapBar(QPointF(160, 22));
    EXPECT_EQ(nav->topViewController(), b);
}

// Done and Save get the emphasised Done style, Cancel and Edit the bordered one. A flexible space
// has no title, because it only takes up room.
TEST_F(NavigationTest, SystemItemsHaveTheirTitlesAndStyles)
{
    struct Case {
        BarButtonItem::SystemItem item;
        const char* title;
        BarButtonItem::Style style;
    } cases[] = {
        {BarButtonItem::SystemItem::Done, "Done", BarButtonItem::Style::Done},
        {BarButtonItem::SystemItem::Save, "Save", BarButtonItem::Style::Done},
        {BarButtonItem::SystemItem::Cancel, "Cancel", BarButtonItem::Style::Bordered},
        {BarButtonItem::SystemItem::Edit, "Edit", BarButtonItem::Style::Bordered},
        {BarButtonItem::SystemItem::FlexibleSpace, "", BarButtonItem::Style::Plain},
    };
    for (const Case& k : cases) {
        BarButtonItem item(k.item);
        EXPECT_EQ(item.title(), QString(k.title));
        EXPECT_EQ(item.style(), k.style);
    }
}

TEST_F(NavigationTest, ToolbarShowsTheTopScreensItemsFlexibleSpacesShareTheRoomAndChangesCanFade)
{
    // The toolbar starts out hidden and takes its room from the screen once it is shown.
    nav->setToolbarHidden(false);
    auto* left = new BarButtonItem(QStringLiteral("Left"));
    auto* right = new BarButtonItem(QStringLiteral("Right"));
    root->setToolbarItems({left, new BarButtonItem(BarButtonItem::SystemItem::FlexibleSpace), right});
    Toolbar* toolbar = nav->toolbar();
    EXPECT_EQ(toolbar->items().size(), 3);
    // The navigation bar and the toolbar take 44 points each, so 460 - 88 = 372 are left.
    EXPECT_EQ(root->view()->frame().height(), 460.0 - 88.0);
    // The flexible space takes the room that is left over, which pushes one item to the left edge
    // and the other to the right edge of the 320 points.
    EXPECT_LT(toolbar->frameForItem(0).left(), 20.0);
    EXPECT_GT(toolbar->frameForItem(2).right(), 300.0);

    QSignalSpy spy(right, &BarButtonItem::triggered);
    // Taps through the window, so the path from a touch to the item's signal is covered as well.
    const QPointF at = toolbar->convertPointToWindow(toolbar->frameForItem(2).center());
    Touch t;
    t.windowLocation = t.previousWindowLocation = at;
    window.sendTouches(Touch::Phase::Began, {t});
    window.sendTouches(Touch::Phase::Ended, {t});
    EXPECT_EQ(spy.count(), 1);

    // The second argument asks for a fade. The list of items changes at once, and only the picture
    // follows over time, which changeProgress reports from 0 to 1.
    root->setToolbarItems({new BarButtonItem(QStringLiteral("Only"))}, true);
    EXPECT_LT(toolbar->changeProgress(), 1.0);
    EXPECT_EQ(toolbar->items().size(), 1);
    RunLoop::main().advance(Toolbar::FadeDuration / 2);
    EXPECT_GT(toolbar->changeProgress(), 0.0);
    EXPECT_LT(toolbar->changeProgress(), 1.0);
    // One and a half durations have now passed, so the fade has ended and the progress is exactly
    // 1.
    RunLoop::main().advance(Toolbar::FadeDuration);
    EXPECT_EQ(toolbar->changeProgress(), 1.0);
    // A single item sits in the middle.
    EXPECT_NEAR(toolbar->frameForItem(0).center().x(), 160.0, 1.0);

    // A pushed screen brings its own (empty) items.
    nav->pushViewController(new RecordingController("B", log), false);
    EXPECT_TRUE(toolbar->items().isEmpty());
}

TEST_F(NavigationTest, TitleViewSitsInTheBarAndHiddenBarGivesTheRoomToTheScreen)
{
    auto* titleView = new View(QRectF(0, 0, 120, 30));
    root->navigationItem()->setTitleView(titleView);
    NavigationBar* bar = nav->navigationBar();
    // Setting the title view while the screen is showing puts it into the bar at once, without a
    // push.
    EXPECT_EQ(titleView->superview(), bar);
    EXPECT_NEAR(titleView->frame().center().x(), 160.0, 1.0);
    // 416 points with the bar showing. Hiding it below gives its 44 points back, and the screen
    // then starts at the window's top.
    EXPECT_EQ(root->view()->frame(), QRectF(0, 0, 320, 416));
    nav->setNavigationBarHidden(true);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(root->view()->convertPointToWindow(QPointF(0, 0)), QPointF(0, 0));
    EXPECT_EQ(root->view()->frame().height(), 460.0);
}

TEST_F(NavigationTest, ScreenPushedAgainRightAfterItsPopIsKept)
{
    // The pop leaves a deletion pending for this parentless screen. Pushing it again must call
    // that off, or the stack would be left with a deleted screen on top.
    QPointer<RecordingController> b = new RecordingController("B", log);
    nav->pushViewController(b, false);
    nav->popViewController(false);
    // The run loop is not advanced between the pop and this push, so the deletion is still
    // outstanding here.
    nav->pushViewController(b, false);
    RunLoop::main().advance(1.0);
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_FALSE(log.lines.contains("B deleted"));
}

// A view laid over the whole navigation controller, such as a splash, must stay on top when a push
// brings a new screen's view into the same parent.
TEST_F(NavigationTest, ViewAddedOverTheStackStaysOverTheBarsThroughPushes)
{
    auto* splash = new View(nav->view()->bounds());
    nav->view()->addSubview(splash);
    nav->pushViewController(new RecordingController("B", log), true);
    RunLoop::main().advance(1.0);
    // One point in the bar and one in the screen below it, because the two could end up above the
    // splash independently.
    EXPECT_EQ(window.viewAtPoint(QPointF(160, 20)), splash);
    EXPECT_EQ(window.viewAtPoint(QPointF(160, 300)), splash);
}

// The same custom view is used in two changes, and the second comes while the first is still
// fading it in. A change without a fade has to restore its full opacity, or it would stay half
// transparent.
TEST_F(NavigationTest, ToolbarChangeCutShortLeavesCustomViewsOpaque)
{
    Toolbar toolbar;
    auto* well = new View(QRectF(0, 0, 40, 30));
    toolbar.setItems({new BarButtonItem(well, &toolbar)}, true);
    RunLoop::main().advance(Toolbar::FadeDuration / 2);
    EXPECT_LT(well->presentationAlpha(), 1.0f);
    // The view is wrapped in a new item and was already in the toolbar. It must keep the toolbar
    // as its parent even though its earlier item is no longer shown.
    toolbar.setItems({new BarButtonItem(well, &toolbar), new BarButtonItem(QStringLiteral("Stop"), BarButtonItem::Style::Bordered, &toolbar)}, false);
    EXPECT_EQ(well->presentationAlpha(), 1.0f);
    EXPECT_EQ(well->superview(), &toolbar);
}

// Replaces one custom view with another and checks both in mid-fade and after it. The control that
// goes has no item any more, yet it must stay visible at its old place until it has faded out.
TEST_F(NavigationTest, ToolbarControlThatGoesFadesOutWhereItWasWhileTheNewOneFadesIn)
{
    const struct {
        const char* what;
        bool viaToggleAlone; // [toggle] first and then [toggle, new] on the same pass
    } cases[] = {{"one change", false}, {"two changes on one pass", true}};
    for (const auto& c : cases) {
        Toolbar toolbar(QRectF(0, 0, 320, 44));
        auto* toggle = new BarButtonItem(QStringLiteral("Toggle"), BarButtonItem::Style::Bordered, &toolbar);
        auto* oldControl = new View(QRectF(0, 0, 200, 30));
        auto* newControl = new View(QRectF(0, 0, 150, 30));
        toolbar.setItems({toggle, new BarButtonItem(oldControl, &toolbar)}, false);
        // Taken before the change, as the new layout no longer has a place for this control.
        const QRectF oldPlace = oldControl->frame();
        // After this call the old control is already out of the items when the next change starts.
        // That one must carry on the fade instead of dropping the control at once.
        if (c.viaToggleAlone) toolbar.setItems({toggle}, true);
        toolbar.setItems({toggle, new BarButtonItem(newControl, &toolbar)}, true);

        // Half of the fade has passed, so both controls must be partly transparent, neither at 0
        // nor at 1.
        RunLoop::main().advance(Toolbar::FadeDuration / 2);
        EXPECT_FALSE(oldControl->isHidden()) << c.what;
        EXPECT_EQ(oldControl->frame(), oldPlace) << c.what;
        EXPECT_GT(oldControl->presentationAlpha(), 0.0f) << c.what;
        EXPECT_LT(oldControl->presentationAlpha(), 1.0f) << c.what;
        EXPECT_FALSE(newControl->isHidden()) << c.what;
        EXPECT_GT(newControl->presentationAlpha(), 0.0f) << c.what;
        EXPECT_LT(newControl->presentationAlpha(), 1.0f) << c.what;

        RunLoop::main().advance(Toolbar::FadeDuration);
        // The old control ends hidden but with its opacity back at 1, so it would be fully visible
        // if it were used again.
        EXPECT_TRUE(oldControl->isHidden()) << c.what;
        EXPECT_EQ(oldControl->presentationAlpha(), 1.0f) << c.what;
        EXPECT_FALSE(newControl->isHidden()) << c.what;
        EXPECT_EQ(newControl->presentationAlpha(), 1.0f) << c.what;
    }
}
