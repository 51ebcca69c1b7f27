// Everything that moves on the screen steps on one frame clock with the toolkit's named curves.
#include "Animation.h"
#include "FrameTimer.h"
#include "NavigationController.h"
#include "RunLoop.h"
#include "SegmentedControl.h"
#include "Slider.h"
#include "Switch.h"
#include "View.h"
#include "ViewController.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace {

// One moving thing: what it shows now, and where it goes from and to over its duration.
struct Mover {
    std::string name;
    double from, to, duration;
    std::function<double()> shown;
};

class MotionClockTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override
    {
        RunLoop::main().advance(2.0);
        RunLoop::main().reset();
    }
};

TEST(MotionCurves, NamedCurvesRunFromZeroToOneAndKeepTheirShape)
{
    const AnimationCurve curves[] = {AnimationCurve::Linear, AnimationCurve::EaseIn, AnimationCurve::EaseOut,
                                     AnimationCurve::EaseInOut};
    for (AnimationCurve c : curves) {
        SCOPED_TRACE(int(c));
        EXPECT_EQ(Animation::ease(c, 0.0), 0.0);
        EXPECT_EQ(Animation::ease(c, 1.0), 1.0);
        EXPECT_EQ(Animation::ease(c, -1.0), 0.0);
        EXPECT_EQ(Animation::ease(c, 2.0), 1.0);
        EXPECT_EQ(Animation::ease(c, std::nan("")), 0.0);
        double last = 0.0;
        for (int i = 1; i <= 100; ++i) {
            const double e = Animation::ease(c, i / 100.0);
            EXPECT_GE(e, last - 1e-12) << "not monotonic at " << i;
            last = e;
        }
    }
    // Points of the timing curves (0.42,0 / 0.58,1), (0.42,0 / 1,1), (0,0 / 0.58,1): the middle of the
    // ease-in-out is exact by symmetry, ease-in starts slow, ease-out starts fast, and the two mirror
    // each other.
    EXPECT_NEAR(Animation::ease(AnimationCurve::EaseInOut, 0.5), 0.5, 1e-9);
    EXPECT_NEAR(Animation::ease(AnimationCurve::Linear, 0.3), 0.3, 1e-12);
    for (double t : {0.1, 0.25, 0.6, 0.9}) {
        SCOPED_TRACE(t);
        EXPECT_LT(Animation::ease(AnimationCurve::EaseIn, t), t);
        EXPECT_GT(Animation::ease(AnimationCurve::EaseOut, t), t);
        EXPECT_NEAR(Animation::ease(AnimationCurve::EaseIn, t), 1.0 - Animation::ease(AnimationCurve::EaseOut, 1.0 - t), 1e-7);
        EXPECT_NEAR(Animation::ease(AnimationCurve::EaseInOut, t), 1.0 - Animation::ease(AnimationCurve::EaseInOut, 1.0 - t), 1e-7);
    }
    // A known point of the ease-in-out bezier: the parameter 0.25 gives x = 0.274375, y = 0.15625.
    EXPECT_NEAR(Animation::ease(AnimationCurve::EaseInOut, 0.274375), 0.15625, 1e-6);
}

TEST_F(MotionClockTest, ControlsNavigationAndViewAnimationsMoveOnTheSameFramesAlongTheirCurves)
{
    Window window;
    auto* root = new ViewController(&window);
    auto* nav = new NavigationController(root, &window);
    window.setRootViewController(nav);
    window.show();
    View* content = root->view();

    auto* slider = new Slider(QRectF(10, 10, 200, 23), content);
    auto* toggle = new Switch(QRectF(10, 50, 0, 0), content);
    auto* segments = new SegmentedControl(QStringList{"One"}, content);
    segments->setFrame(QRectF(10, 90, 300, 30));
    auto* box = new View(QRectF(10, 140, 40, 40), content);

    // Half a frame off the clock's grid, so nothing lines up by accident.
    RunLoop::main().advance(FrameTimer::interval / 2);
    const double start = RunLoop::main().now();
    auto* next = new ViewController(&window);
    nav->pushViewController(next, true);
    slider->setValue(1.0f, true);
    toggle->setOn(true, true);
    segments->insertSegment("Two", 1, true);
    Animation::beginAnimations("box");
    Animation::setAnimationDuration(0.3);
    box->setAlpha(0.0f);
    Animation::commitAnimations();

    std::vector<Mover> movers;
    movers.push_back({"slider", 0.0, 1.0, 0.2, [&] { return double(slider->presentationValue()); }});
    movers.push_back({"switch", 0.0, 1.0, 0.2, [&] { return double(toggle->knobPosition()); }});
    movers.push_back({"segment", 300.0, 150.0, 0.25, [&] { return segments->rectForSegment(0).width(); }});
    movers.push_back({"slide", 320.0, 0.0, NavigationController::SlideDuration,
                      [&] { return next->view()->presentationFrame().x(); }});
    movers.push_back({"box", 1.0, 0.0, 0.3, [&] { return double(box->presentationAlpha()); }});
    std::map<std::string, std::set<long>> changedAt; // instants in microseconds after the start
    std::map<std::string, double> last;
    for (const Mover& m : movers) last[m.name] = m.shown();
    for (const Mover& m : movers) EXPECT_NEAR(last[m.name], m.from, 1e-4) << m.name << " moved before any frame";

    const double step = 0.0005;
    for (int i = 1; i <= 1000; ++i) {
        RunLoop::main().advance(step);
        const double elapsed = RunLoop::main().now() - start;
        for (const Mover& m : movers) {
            const double v = m.shown();
            if (v == last[m.name]) continue;
            last[m.name] = v;
            changedAt[m.name].insert(std::lround(elapsed * 1e6));
            // Where it shows is where its curve puts it at this frame; the frame clock steps between
            // the instants this loop samples, so the curve is read at the frame's own time (within a step).
            const double t = std::clamp(elapsed / m.duration, 0.0, 1.0);
            const double lo = m.from + (m.to - m.from) * Animation::ease(AnimationCurve::EaseInOut, std::max(0.0, t - step / m.duration));
            const double hi = m.from + (m.to - m.from) * Animation::ease(AnimationCurve::EaseInOut, t);
            EXPECT_LE(std::min(lo, hi) - 1e-3, v) << m.name << " at " << elapsed;
            EXPECT_GE(std::max(lo, hi) + 1e-3, v) << m.name << " at " << elapsed;
        }
    }
    for (const Mover& m : movers) {
        SCOPED_TRACE(m.name);
        EXPECT_NEAR(m.shown(), m.to, 1e-4);
        ASSERT_GE(changedAt[m.name].size(), 10u);
    }
    // While two things both move, they change on exactly the same frames.
    for (const Mover& a : movers)
        for (const Mover& b : movers) {
            const long until = std::lround(std::min(a.duration, b.duration) * 1e6) - std::lround(step * 1e6);
            std::set<long> fa, fb;
            for (long t : changedAt[a.name]) if (t < until) fa.insert(t);
            for (long t : changedAt[b.name]) if (t < until) fb.insert(t);
            EXPECT_EQ(fa, fb) << a.name << " and " << b.name << " stepped on different frames";
        }
    EXPECT_EQ(FrameTimer::runningCount(), 0);
    EXPECT_EQ(Animation::runningCount(), 0);
}

TEST_F(MotionClockTest, ATimerStartedBetweenFramesJoinsTheRunningClock)
{
    QObject owner;
    FrameTimer first(&owner), second(&owner);
    std::vector<double> a, b;
    first.start([&](double now) { a.push_back(now); return a.size() < 6; });
    RunLoop::main().advance(FrameTimer::interval * 1.3);
    second.start([&](double now) { b.push_back(now); return b.size() < 3; });
    RunLoop::main().advance(1.0);
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 3u);
    // b's frames are a's second, third and fourth.
    for (size_t i = 0; i < b.size(); ++i) EXPECT_DOUBLE_EQ(b[i], a[i + 1]);
    EXPECT_EQ(FrameTimer::runningCount(), 0);
}

TEST_F(MotionClockTest, AStopInsideAStepAndAGoneOwnerEndTheTimer)
{
    int steps = 0;
    {
        QObject owner;
        FrameTimer timer(&owner);
        timer.start([&](double) {
            ++steps;
            timer.stop();
            return true;
        });
        RunLoop::main().advance(0.1);
        EXPECT_EQ(steps, 1);
        EXPECT_FALSE(timer.isRunning());
        // Restarting from inside its own step keeps the new step.
        int restarted = 0;
        timer.start([&](double) {
            timer.start([&](double) { return ++restarted < 3; });
            return false;
        });
        RunLoop::main().advance(0.2);
        EXPECT_EQ(restarted, 3);
        EXPECT_FALSE(timer.isRunning());
    }
    EXPECT_EQ(FrameTimer::runningCount(), 0);
}

TEST_F(MotionClockTest, AStepThatDeletesItsOwnerOrAnotherTimersOwnerIsSafe)
{
    struct Animated : QObject {
        FrameTimer timer{this};
    };
    auto* self = new Animated;
    auto* other = new Animated;
    int otherSteps = 0, selfSteps = 0;
    // `self` goes first on the shared frame: it deletes the other one, then itself.
    self->timer.start([&](double) {
        ++selfSteps;
        delete other;
        other = nullptr;
        delete self;
        return true;
    });
    other->timer.start([&](double) { return ++otherSteps < 100; });
    RunLoop::main().advance(0.2);
    EXPECT_EQ(selfSteps, 1);
    EXPECT_EQ(otherSteps, 0);
    EXPECT_EQ(FrameTimer::runningCount(), 0);
}

// A reset of the run loop (between tests, at termination) drops the clock's next frame while something
// still moves; what is animated after it must move all the same.
struct ResetCase {
    const char* name;
    bool viewAnimation; // a view animation runs at the reset, else a bare frame timer
    friend void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }
};

class MotionAfterReset : public MotionClockTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(MotionAfterReset, LaterAnimationsRunToTheirEnd)
{
    View before(QRectF(0, 0, 100, 100));
    FrameTimer bare(&before);
    int bareSteps = 0;
    if (GetParam().viewAnimation) {
        Animation::beginAnimations(QStringLiteral("before"));
        Animation::setAnimationDuration(1.0);
        before.setFrame(QRectF(200, 0, 100, 100));
        Animation::commitAnimations();
    } else {
        bare.start([&](double) { return ++bareSteps < 1000; });
    }
    RunLoop::main().advance(0.2);
    RunLoop::main().reset();
    const int stepsAtReset = bareSteps;

    View after(QRectF(0, 0, 100, 100));
    Animation::beginAnimations(QStringLiteral("after"));
    Animation::setAnimationDuration(0.5);
    Animation::setAnimationCurve(AnimationCurve::Linear);
    after.setFrame(QRectF(0, 100, 100, 100));
    Animation::commitAnimations();
    RunLoop::main().advance(0.25);
    EXPECT_NEAR(after.presentationFrame().y(), 50, 5) << "half way after half the time";
    RunLoop::main().advance(0.5);
    EXPECT_EQ(after.presentationFrame().y(), 100);
    if (!GetParam().viewAnimation) {
        EXPECT_GT(stepsAtReset, 0);
        EXPECT_GE(bareSteps - stepsAtReset, 30) << "the timer that ran at the reset steps on the later frames too";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MotionAfterReset,
                         ::testing::Values(ResetCase{"ViewAnimationRunning", true}, ResetCase{"FrameTimerRunning", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
