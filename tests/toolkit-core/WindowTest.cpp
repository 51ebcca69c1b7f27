// The window: the device screen's size and title, rendering scale, mouse and touch-screen input, URLs.
#include "Recorder.h"

#include "Animation.h"
#include "Application.h"
#include "BarButtonItem.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "RunLoop.h"
#include "URLOpener.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>

using namespace platform;

namespace {

// Checks a window's fixed size and rendering, how touches reach a view, URL opening, the
// navigation bar, and the view tree's rules for parents, stacking, autoresizing and frames.
// FingerCounter is the probe for the touch test: it keeps the size of each began set and one flat
// list of touch points, so a mouse click and a two-finger press can be compared in one run. Each
// test builds its own views, but the URL capture hook and the main RunLoop are shared by the
// process, so a test that uses one clears the hook or resets the loop.
class FingerCounter : public View {
public:
    using View::View;
    std::vector<size_t> began;
    std::vector<QPointF> firstPoints;
    int ended = 0;
    void touchesBegan(const TouchSet& t) override
    {
        began.push_back(t.size());
        for (const Touch& x : t) firstPoints.push_back(x.locationInView(this));
    }
    void touchesEnded(const TouchSet& t) override { ended += int(t.size()); }
};

} // namespace

TEST(WindowTest, IsTheFixedPortraitScreenTitledWithTheApplicationsName)
{
    Window window;
    EXPECT_EQ(window.size(), QSize(320, 460));
    // Equal minimum and maximum sizes leave no range to resize in, so the window stays at 320 x
    // 460.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.windowTitle(), QCoreApplication::applicationName());
    // Nothing has shown the window or made it key by a call, so construction alone must do it.
    EXPECT_EQ(Window::keyWindow(), &window);
}

TEST(WindowTest, SnapshotAtScaleTwoKeepsOnePointLinesTwoPixelsWide)
{
    Window window;
    window.setBackgroundColor(Color::whiteColor());
    // One point wide at x = 10: at scale 2 it covers pixel columns 20 and 21, so 19 and 22 must
    // stay white. Pixel row 50 is point 25, well inside the line's run from 10 to 110.
    auto* line = new View(QRectF(10, 10, 1, 100), &window);
    line->setBackgroundColor(Color::blackColor());
    line->show();
    const QImage img = window.snapshot(2.0);
    ASSERT_EQ(img.size(), QSize(640, 920));
    EXPECT_EQ(img.pixelColor(20, 50), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(21, 50), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(19, 50), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(22, 50), QColor(255, 255, 255));
}

TEST(WindowTest, MouseIsOneFingerAndATouchScreenGivesSeveral)
{
    Window window;
    // The pad fills the window from its origin, so a point in the window and the same point in the
    // pad have equal coordinates.
    auto* pad = new FingerCounter(QRectF(0, 0, 320, 460), &window);
    pad->setMultipleTouchEnabled(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(pad, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    ASSERT_EQ(pad->began.size(), 1u);
    EXPECT_EQ(pad->began[0], 1u);
    EXPECT_EQ(pad->firstPoints[0], QPointF(30, 40));
    EXPECT_EQ(pad->ended, 1);

    QPointingDevice* screen = QTest::createTouchDevice();
    // The temporary sends its event when the statement ends, so both chained presses arrive
    // together and make one touchesBegan with two touches. Two statements would make two events.
    QTest::touchEvent(&window, screen).press(0, QPoint(50, 60), &window).press(1, QPoint(150, 160), &window);
    QTest::touchEvent(&window, screen).release(0, QPoint(50, 60), &window).release(1, QPoint(150, 160), &window);
    ASSERT_EQ(pad->began.size(), 2u);
    EXPECT_EQ(pad->began[1], 2u);
    // firstPoints runs on across events: index 0 is the mouse click, 1 and 2 are the two fingers.
    EXPECT_EQ(pad->firstPoints[1], QPointF(50, 60));
    EXPECT_EQ(pad->firstPoints[2], QPointF(150, 160));
    // ended adds up touches, not calls: one from the mouse and two from the joint release.
    EXPECT_EQ(pad->ended, 3);
}

TEST(ApplicationTest, OpenURLGoesToTheOpenerAndRefusesEmptyOnes)
{
    QList<QUrl> opened;
    URLOpener::setCaptureHook([&opened](const QUrl& u) {
        opened << u;
        return true;
    });
    Application* app = Application::sharedApplication();
    EXPECT_TRUE(app->openURL(QUrl("mailto:someone@example.org?subject=Wheel")));
    // The hook would answer true, so a false here, with one URL recorded below, shows that the
    // empty one is turned away before it gets there.
    EXPECT_FALSE(app->openURL(QUrl()));
    // The hook holds a reference to the local list, so it has to go before the function can
    // return, and the ASSERT below may return early.
    URLOpener::setCaptureHook({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), "mailto");
}

TEST(NavigationBarTest, TintColoursTheBarAndACustomViewItemSitsInIt)
{
    tk_test::Log log; // outlives the window, whose screens write to it as they go
    Window window;
    auto* vc = new tk_test::RecordingController("Root", log, &window);
    auto* nav = new NavigationController(vc, &window);
    window.setRootViewController(nav);
    // The same pixel, halfway across the bar, is read before and after the tint, so the test needs
    // only the direction of the change and not the bar's exact shading.
    const QColor before = window.snapshot(1.0).pixelColor(160, 40);
    nav->navigationBar()->setTintColor(Color(0.8f, 0.1f, 0.1f));
    const QColor after = window.snapshot(1.0).pixelColor(160, 40);
    EXPECT_GT(after.red(), before.red() + 40);
    EXPECT_LT(after.blue(), before.blue());

    auto* custom = new View(QRectF(0, 0, 60, 30));
    // The controller is already on the bar, so a late change of its item has to reach the bar at
    // once.
    vc->navigationItem()->setRightBarButtonItem(new BarButtonItem(custom));
    EXPECT_EQ(custom->superview(), nav->navigationBar());
    // A right edge near 315 in a 320 wide bar leaves a margin of about 5 points.
    EXPECT_NEAR(custom->frame().right(), 315.0, 1.0);
    // The view's own centre, taken to window coordinates, must hit the custom view itself and not
    // the bar behind it.
    EXPECT_EQ(window.viewAtPoint(custom->convertPointToWindow(QPointF(30, 15))), custom);
}

TEST(ViewTreeTest, AddingASuperviewAsASubviewIsRefused)
{
    View root(QRectF(0, 0, 100, 100));
    auto* middle = new View(QRectF(0, 0, 50, 50));
    auto* leaf = new View(QRectF(0, 0, 10, 10));
    root.addSubview(middle);
    middle->addSubview(leaf);
    // Root is the leaf's grandparent, middle its parent, and the last call passes the leaf itself.
    // Each would close a loop in the chain of superviews, so the tree must stay as it was.
    leaf->addSubview(&root);
    leaf->addSubview(middle);
    leaf->addSubview(leaf);
    EXPECT_EQ(root.superview(), nullptr);
    EXPECT_EQ(middle->superview(), &root);
    EXPECT_EQ(leaf->superview(), middle);
    EXPECT_TRUE(leaf->subviews().empty());
}

TEST(ViewTreeTest, InsertedSubviewsTakeTheirPlaceInTheStackingOrder)
{
    enum class Where { AtIndex, Below, Above };
    const struct {
        const char* what;
        Where where;
        int at; // index, or the sibling's index among a, b, c
        // Tags from back to front, with n for the new view; the last letter is therefore the view
        // in front.
        const char* order;
    } cases[] = {
        {"at the back", Where::AtIndex, 0, "nabc"},
        {"at index 1", Where::AtIndex, 1, "anbc"},
        {"past the end", Where::AtIndex, 9, "abcn"},
        {"below the back one", Where::Below, 0, "nabc"},
        {"below the middle one", Where::Below, 1, "anbc"},
        {"above the middle one", Where::Above, 1, "abnc"},
        {"above the front one", Where::Above, 2, "abcn"},
        {"below a stranger", Where::Below, -1, "abcn"},
    };
    for (const auto& c : cases) {
        View root(QRectF(0, 0, 100, 100));
        View stranger(QRectF(0, 0, 10, 10));
        std::vector<View*> kids;
        for (int i = 0; i < 3; ++i) {
            kids.push_back(new View(QRectF(0, 0, 50, 50)));
            kids.back()->setTag('a' + i);
            root.addSubview(kids.back());
        }
        auto* n = new View(QRectF(0, 0, 50, 50));
        n->setTag('n');
        // An index of -1 picks the stranger, which is not among root's subviews; the new view then
        // goes to the front. The 9 of "past the end" also lands here, but AtIndex does not use the
        // sibling.
        View* sibling = c.at >= 0 && c.at < 3 ? kids[size_t(c.at)] : &stranger;
        switch (c.where) {
        case Where::AtIndex: root.insertSubviewAtIndex(n, c.at); break;
        case Where::Below: root.insertSubviewBelowSubview(n, sibling); break;
        case Where::Above: root.insertSubviewAboveSubview(n, sibling); break;
        }
        std::string order;
        for (View* v : root.subviews()) order += char(v->tag());
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_EQ(n->superview(), &root) << c.what;
        // The front-most view gets the touch.
        root.show();
        // All four subviews have the same frame, so the point lies in each of them and stacking
        // alone decides the hit.
        View* hit = root.hitTest(QPointF(10, 10));
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit->tag(), c.order[3]) << c.what;
    }
}

TEST(ViewTreeTest, SubviewsFollowTheirSuperviewsSizeByTheirMasks)
{
    // The superview goes from 100 x 100 to 200 x 150; the subview starts at (10, 20, 30, 40), which
    // leaves right and bottom margins of 60 and 40.
    const struct {
        const char* what;
        View::AutoresizingMask mask;
        // The growth, 100 across and 50 down, is shared among the flexible parts in proportion to
        // their sizes. Centred: the left margin is 10 of 70 flexible points, so x becomes 10 +
        // 14.29. Everything flexible: the width is 30 of 100, so it grows by 30 to 60.
        QRectF expected;
    } cases[] = {
        {"no mask", View::AutoresizingNone, QRectF(10, 20, 30, 40)},
        {"flexible size", View::FlexibleWidth | View::FlexibleHeight, QRectF(10, 20, 130, 90)},
        {"pinned to the top left", View::FlexibleRightMargin | View::FlexibleBottomMargin, QRectF(10, 20, 30, 40)},
        {"pinned to the bottom right", View::FlexibleLeftMargin | View::FlexibleTopMargin, QRectF(110, 70, 30, 40)},
        {"centred", View::FlexibleLeftMargin | View::FlexibleRightMargin | View::FlexibleTopMargin | View::FlexibleBottomMargin,
         QRectF(10 + 100.0 * 10 / 70, 20 + 50.0 * 20 / 60, 30, 40)},
        {"everything flexible", 0x3Fu, QRectF(20, 20 + 50.0 * 20 / 100, 60, 40 + 50.0 * 40 / 100)},
    };
    for (const auto& c : cases) {
        View parent(QRectF(0, 0, 100, 100));
        auto* child = new View(QRectF(10, 20, 30, 40), &parent);
        child->setAutoresizingMask(c.mask);
        parent.setFrame(QRectF(0, 0, 200, 150));
        // QRectF compares approximately, so shares such as 100 / 7 need not match to the last bit.
        EXPECT_EQ(child->frame(), c.expected) << c.what;
        // Back to the first size gives the first frame.
        parent.setFrame(QRectF(0, 0, 100, 100));
        // The centred row shows why this works: margins of 24.29 and 145.71 keep the ratio of 10
        // to 60, so shrinking by 100 takes 14.29 back from the left.
        EXPECT_EQ(child->frame(), QRectF(10, 20, 30, 40)) << c.what;
    }

    View parent(QRectF(0, 0, 100, 100));
    auto* child = new View(QRectF(10, 20, 30, 40), &parent);
    child->setAutoresizingMask(View::FlexibleWidth);
    // With this on, the flexible width would grow from 30 to 130.
    parent.setAutoresizesSubviews(false);
    parent.setFrame(QRectF(0, 0, 200, 100));
    EXPECT_EQ(child->frame(), QRectF(10, 20, 30, 40)) << "a superview that does not resize its subviews";
}

TEST(ViewTreeTest, AutoresizedSubviewMovesAlongWithAnAnimatedSuperview)
{
    // The loop is shared by the process, so the test starts it afresh before it counts time.
    RunLoop::main().reset();
    View parent(QRectF(0, 0, 100, 100));
    auto* child = new View(QRectF(0, 0, 100, 100), &parent);
    child->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    parent.show();
    Animation::beginAnimations();
    Animation::setAnimationDuration(1.0);
    parent.setFrame(QRectF(0, 0, 300, 100));
    Animation::commitAnimations();
    // The frame takes its final value at once; only presentationFrame travels there over the
    // animation's second.
    EXPECT_EQ(child->frame(), QRectF(0, 0, 300, 100));
    RunLoop::main().advance(0.5);
    // Halfway through, the width is only required to lie between the ends, which leaves the timing
    // curve open.
    EXPECT_GT(child->presentationFrame().width(), 100.0);
    EXPECT_LT(child->presentationFrame().width(), 300.0);
    // This brings the total to 1.5 seconds, past the end of the animation.
    RunLoop::main().advance(1.0);
    EXPECT_EQ(child->presentationFrame(), QRectF(0, 0, 300, 100));
}

TEST(ViewTreeTest, FramesKeepTheirFractionsOfAPoint)
{
    const QRectF frames[] = {QRectF(10.3, 0, 30, 40), QRectF(0.5, 0.5, 10.4, 10.6), QRectF(24.2857, 37.67, 30.25, 40)};
    for (const QRectF& f : frames) {
        View parent(QRectF(0, 0, 100, 100));
        auto* v = new View(QRectF(0, 0, 1, 1), &parent);
        // QWidget geometry is in whole numbers, so the view has to keep the fractional frame
        // itself, and showing it must not replace that with a rounded one.
        v->setFrame(f);
        EXPECT_EQ(v->frame(), f) << "hidden";
        parent.show();
        EXPECT_EQ(v->frame(), f) << "shown";
        EXPECT_EQ(v->bounds().size(), f.size());
    }
    // A geometry that Qt sets wins over the frame.
    View v(QRectF(10.3, 0, 30, 40));
    v.setGeometry(QRect(5, 6, 7, 8));
    EXPECT_EQ(v.frame(), QRectF(5, 6, 7, 8));
}
