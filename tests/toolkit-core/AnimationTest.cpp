// Animation blocks and layer transitions on the manual clock.
#include "Recorder.h"
#include "Animation.h"
#include "RunLoop.h"
#include "View.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace platform;

namespace {

// One report from a finished or replaced animation, kept as it arrived so tests can check the
// order and content of the reports.
struct Stop {
    QString identifier;
    bool finished = false;
    void* context = nullptr;
};

// Gives each test a shown window with a red 100 by 100 view at its corner. Time moves only when a
// test calls advance(), so values halfway through an animation can be checked exactly.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The main run loop is shared by all tests, so time and work left by an earlier one are
        // cleared before anything is built.
        RunLoop::main().reset();
        view = new View(QRectF(0, 0, 100, 100), &window);
        view->setBackgroundColor(Color::redColor());
        window.show();
    }
    // Runs out whatever is still going, at most one second long here, while the window and the
    // stops list still exist for the callbacks to use.
    void TearDown() override { RunLoop::main().advance(5.0); }

    AnimationDidStop recorder()
    {
        // The callback holds a pointer to the fixture, so it must not run after the fixture is
        // gone.
        return [this](const QString& id, bool finished, void* ctx) { stops.push_back({id, finished, ctx}); };
    }

    Window window;
    View* view = nullptr;
    std::vector<Stop> stops;
    // Only its address is used: tests check that the same pointer comes back in the report.
    int context = 7;
};

} // namespace

TEST_F(AnimationTest, BlockMovesFrameAndAlphaOverItsDurationThenReportsFinishedWithContext)
{
    Animation::beginAnimations("move", &context);
    Animation::setAnimationDuration(1.0);
    // With a linear curve half the time means half the way: after 0.5 s x is 50 of 100, y is 100
    // of 200 and alpha is 0.5.
    Animation::setAnimationCurve(AnimationCurve::Linear);
    Animation::setAnimationDidStop(recorder());
    view->setFrame(QRectF(100, 200, 100, 100));
    view->setAlpha(0.0f);
    Animation::commitAnimations();

    // The model answers the new values at once; the screen starts where it was.
    EXPECT_EQ(view->frame(), QRectF(100, 200, 100, 100));
    EXPECT_EQ(view->alpha(), 0.0f);
    EXPECT_EQ(view->presentationFrame().topLeft(), QPointF(0, 0));
    EXPECT_EQ(view->presentationAlpha(), 1.0f);

    RunLoop::main().advance(0.5);
    EXPECT_NEAR(view->presentationFrame().x(), 50.0, 1.0);
    EXPECT_NEAR(view->presentationFrame().y(), 100.0, 1.0);
    EXPECT_NEAR(view->presentationAlpha(), 0.5f, 0.02f);
    EXPECT_TRUE(stops.empty());

    RunLoop::main().advance(0.5);
    // Adds no time but gives the loop another pass, so a stop report waiting for the next pass has
    // arrived before the checks.
    RunLoop::main().advance(0);
    EXPECT_EQ(view->presentationFrame(), QRectF(100, 200, 100, 100));
    // The widget's real geometry must also end on the target, not just the presented frame.
    EXPECT_EQ(view->geometry(), QRect(100, 200, 100, 100));
    EXPECT_EQ(view->presentationAlpha(), 0.0f);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].identifier, "move");
    EXPECT_TRUE(stops[0].finished);
    EXPECT_EQ(stops[0].context, &context);
    EXPECT_EQ(Animation::runningCount(), 0);
}

TEST_F(AnimationTest, NewAnimationOfTheSamePropertyTakesOverAndTheOldOneEndsUnfinished)
{
    Animation::beginAnimations("first", &context);
    Animation::setAnimationDuration(1.0);
    Animation::setAnimationCurve(AnimationCurve::Linear);
    Animation::setAnimationDidStop(recorder());
    view->setAlpha(0.0f);
    Animation::commitAnimations();
    RunLoop::main().advance(0.5);
    // About 0.5, since the fade from 1 to 0 is linear and half done. The second animation must
    // start from this value.
    const float midway = view->presentationAlpha();

    Animation::beginAnimations("second", nullptr);
    Animation::setAnimationDuration(1.0);
    Animation::setAnimationDidStop(recorder());
    view->setAlpha(1.0f);
    Animation::commitAnimations();
    RunLoop::main().advance(0);
    // The replaced animation reports at once, without waiting for its full second, and with its
    // own context rather than the new block's null.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].identifier, "first");
    EXPECT_FALSE(stops[0].finished);
    EXPECT_EQ(stops[0].context, &context);
    // It goes on from where the screen was, not from the old target.
    EXPECT_NEAR(view->presentationAlpha(), midway, 0.05f);

    // A little over the second animation's one second, so rounding cannot leave it just short of
    // its end.
    RunLoop::main().advance(1.1);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[1].identifier, "second");
    EXPECT_TRUE(stops[1].finished);
    EXPECT_EQ(view->presentationAlpha(), 1.0f);
}

TEST_F(AnimationTest, EmptyBlockEndsOnTheNextPassAndDisabledAnimationsApplyAtOnce)
{
    Animation::beginAnimations("nothing", &context);
    Animation::setAnimationDidStop(recorder());
    Animation::commitAnimations();
    // Committing an empty block must not call back from inside commitAnimations(). The report
    // waits for the loop's next pass and still says finished.
    EXPECT_TRUE(stops.empty());
    RunLoop::main().advance(0);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(stops[0].finished);

    // The switch is not tied to one block, so it is turned back on after the commit to keep later
    // animations working.
    Animation::setAnimationsEnabled(false);
    Animation::beginAnimations("off");
    view->setFrame(QRectF(10, 10, 50, 50));
    Animation::commitAnimations();
    Animation::setAnimationsEnabled(true);
    // Read without advancing the clock: with animations off there is no start value to show first.
    EXPECT_EQ(view->presentationFrame(), QRectF(10, 10, 50, 50));
}

TEST_F(AnimationTest, FadedViewDrawsItsChildrenFadedToo)
{
    auto* child = new View(QRectF(0, 0, 50, 50));
    child->setBackgroundColor(Color::blueColor());
    view->addSubview(child);
    // With a clear background the view adds no colour of its own, so the pixel shows only the
    // child over the white window.
    view->setBackgroundColor(Color::clearColor());
    window.setBackgroundColor(Color::whiteColor());
    view->setAlpha(0.5f);
    const QImage img = window.snapshot(1.0);
    const QColor c = img.pixelColor(10, 10);
    // Half-faded blue over white keeps blue at 255 and brings red to about 128. A child drawn at
    // full strength would give no red at all.
    EXPECT_NEAR(c.blue(), 255, 2);
    EXPECT_GT(c.red(), 90); // the white window shows through the half-faded blue
    EXPECT_LT(c.red(), 200);
}

TEST_F(AnimationTest, TransitionUnderTheSameKeyReplacesTheRunningOne)
{
    window.setBackgroundColor(Color::whiteColor());
    Transition fade;
    fade.type = Transition::Type::Fade;
    fade.duration = 1.0;
    fade.didStop = recorder();
    fade.context = &context;
    // Added while the view is still red, so red is the old look that the fade starts from.
    Transition::add(view, fade, "transitionViewAnimation");
    view->setBackgroundColor(Color::greenColor());
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(Transition::isRunning(view, "transitionViewAnimation"));
    // Midway the old red and the new green mix.
    QColor mid = window.snapshot(1.0).pixelColor(50, 50);
    EXPECT_GT(mid.red(), 60);
    EXPECT_GT(mid.green(), 60);

    Transition push;
    push.type = Transition::Type::Push;
    push.subtype = Transition::Subtype::FromRight;
    push.duration = 1.0;
    push.didStop = recorder();
    // The same view and key as the running fade. The fade must stop and report unfinished, so that
    // only one transition is left running.
    Transition::add(view, push, "transitionViewAnimation");
    view->setBackgroundColor(Color::blueColor());
    RunLoop::main().advance(0);
    EXPECT_EQ(Transition::runningCount(), 1);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].identifier, "transitionViewAnimation");
    EXPECT_FALSE(stops[0].finished);
    EXPECT_EQ(stops[0].context, &context);

    // Half way through a push from the right the new look fills the right half.
    RunLoop::main().advance(0.5);
    const QImage img = window.snapshot(1.0);
    // At half time the new blue look has come in from the right as far as the middle, so x = 95 is
    // blue while x = 5 is not yet.
    EXPECT_EQ(img.pixelColor(95, 50), QColor(0, 0, 255));
    EXPECT_NE(img.pixelColor(5, 50), QColor(0, 0, 255));

    // Brings the push to 1.1 s in all, past its end, when it reports finished and the new look
    // fills the whole view.
    RunLoop::main().advance(0.6);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_TRUE(stops[1].finished);
    EXPECT_FALSE(Transition::isRunning(view, "transitionViewAnimation"));
    EXPECT_EQ(window.snapshot(1.0).pixelColor(5, 50), QColor(0, 0, 255));
}

TEST_F(AnimationTest, TransitionAddedAfterTheChangeStartsFromThePresentedFrame)
{
    window.setBackgroundColor(Color::whiteColor());
    // Records red as the look on screen. The view turns green before the transition is added, so
    // the old look can only come from this frame.
    window.presentFrame(); // red on screen
    view->setBackgroundColor(Color::greenColor());
    Transition fade;
    fade.duration = 1.0;
    Transition::add(view, fade, "transitionViewAnimation");
    RunLoop::main().advance(0);
    // Still all red at the start, half and half midway, all green at the end.
    EXPECT_EQ(window.snapshot(1.0).pixelColor(50, 50), QColor(255, 0, 0));
    RunLoop::main().advance(0.5);
    const QColor mid = window.snapshot(1.0).pixelColor(50, 50);
    // Halfway through, red (255,0,0) and green (0,255,0) each add half, so both channels come to
    // about 128.
    EXPECT_NEAR(mid.red(), 128, 8);
    EXPECT_NEAR(mid.green(), 128, 8);
    RunLoop::main().advance(0.6);
    EXPECT_EQ(window.snapshot(1.0).pixelColor(50, 50), QColor(0, 255, 0));
}

TEST_F(AnimationTest, ChangeOutsideABlockTakesOverAndAGoneReceiverHearsNothing)
{
    // Stands for the object a callback belongs to. It is destroyed early on purpose, while its
    // animation is still running.
    auto receiver = std::make_unique<QObject>();
    Animation::beginAnimations("kept", &context);
    Animation::setAnimationDuration(1.0);
    Animation::setAnimationDidStop(recorder());
    view->setFrame(QRectF(200, 0, 100, 100));
    Animation::commitAnimations();
    Animation::beginAnimations("orphan", nullptr);
    Animation::setAnimationDuration(1.0);
    Animation::setAnimationDidStop(recorder(), receiver.get());
    // Changes alpha, not the frame, so this block does not replace the one before it and the two
    // run side by side.
    view->setAlpha(0.2f);
    Animation::commitAnimations();
    RunLoop::main().advance(0.5);

    // A plain set on an animated property ends that animation at once, and "kept" reports
    // unfinished. The alpha animation is not touched.
    view->setFrame(QRectF(0, 300, 100, 100)); // no block
    receiver.reset();
    RunLoop::main().advance(2.0);
    EXPECT_EQ(view->frame(), QRectF(0, 300, 100, 100));
    EXPECT_EQ(view->geometry(), QRect(0, 300, 100, 100));
    // Only "kept" is heard. The report for "orphan" is dropped because its receiver is gone, yet
    // its animation still runs on to an alpha of 0.2.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].identifier, "kept");
    EXPECT_FALSE(stops[0].finished);
    EXPECT_EQ(view->presentationAlpha(), 0.2f);
}
