/*
 * Exercises the offset of a ScrollView: animated moves, drags, flicks, bouncing, the wheel, the
 * indicators and content that shrinks. The fixture gives a view 460 points high 2000 points of
 * content, so offsets at rest run from 0 to 1540. Tests feed the view touches, wheel events or
 * direct calls, let time pass with settle(), then read contentOffset() and the counts kept by
 * Recorder, the installed delegate.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

#include "ListTestSupport.h"
#include "ScrollView.h"

using namespace platform;
using namespace listtest;

namespace {

// Counts callbacks instead of setting flags, so that an end reported twice fails a test.
struct Recorder : ScrollViewDelegate {
    int scrolls = 0, endDecelerating = 0, endAnimation = 0, beginDragging = 0;
    void scrollViewDidScroll(ScrollView&) override { ++scrolls; }
    void scrollViewDidEndDecelerating(ScrollView&) override { ++endDecelerating; }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { ++endAnimation; }
    void scrollViewWillBeginDragging(ScrollView&) override { ++beginDragging; }
};

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setContentSize(QSizeF(320, 2000));
        view.setScrollDelegate(&recorder);
    }
    ScrollView view{QRectF(0, 0, 320, 460)};
    Recorder recorder;
};

TEST_F(ScrollViewTest, AnimatedOffsetRunsOnTheClockAndEndsOnce)
{
    view.setContentOffset(QPointF(0, 300), true);
    EXPECT_EQ(view.contentOffset(), QPointF(0, 0));
    // 0.15 s falls inside the animation; 0.45 s in total is past its end.
    settle(0.15);
    EXPECT_GT(view.contentOffset().y(), 0.0);
    EXPECT_LT(view.contentOffset().y(), 300.0);
    settle(0.3);
    EXPECT_EQ(view.contentOffset(), QPointF(0, 300));
    EXPECT_GT(recorder.scrolls, 2);
    EXPECT_EQ(recorder.endAnimation, 1);
}

TEST_F(ScrollViewTest, SubviewsTravelWithTheContent)
{
    auto* child = new View(QRectF(10, 100, 50, 50));
    view.addSubview(child);
    // frame() is in the view's coordinates and shifts with the offset: content y 100 less 60 gives
    // 40.
    view.setContentOffset(QPointF(0, 60));
    EXPECT_EQ(child->frame().topLeft(), QPointF(10, 40));
    view.setContentOffset(QPointF(0, 0));
    EXPECT_EQ(child->frame().topLeft(), QPointF(10, 100));
}

TEST_F(ScrollViewTest, FlickDeceleratesWithinTheContent)
{
    drag(view, QPointF(160, 400), QPointF(160, 200), 10);
    // The finger went up from 400 to 200, so the offset is 200 before coasting adds to it.
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 200.0);
    EXPECT_TRUE(view.isDecelerating());
    settle(0.1);
    const double coasting = view.contentOffset().y();
    EXPECT_GT(coasting, 200.0);
    settle(10);
    EXPECT_FALSE(view.isDecelerating());
    EXPECT_GT(view.contentOffset().y(), coasting);
    EXPECT_LE(view.contentOffset().y(), view.maximumContentOffset().y());
    EXPECT_EQ(recorder.endDecelerating, 1);
    EXPECT_EQ(recorder.beginDragging, 1);
}

TEST_F(ScrollViewTest, DragWhoseMovesCarryOneTimeDoesNotCoast)
{
    // 100 points covered in no measurable time give no usable speed, so the offset has to stay at
    // 300 - 200 = 100.
    view.touchesBegan({touchAt(QPointF(100, 300), Touch::Phase::Began)});
    view.touchesMoved({touchAt(QPointF(100, 250), Touch::Phase::Moved)});
    view.touchesMoved({touchAt(QPointF(100, 200), Touch::Phase::Moved)});
    view.touchesEnded({touchAt(QPointF(100, 200), Touch::Phase::Ended)});
    settle();
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 100.0);
}

struct EdgeCase {
    const char* name;
    bool bounces;
    double dragBy;        // finger movement (down is positive)
    // Relative to the starting edge: half of dragBy with its sign turned, or 0 when bouncing is
    // off.
    double whileHeld;     // offset with the finger still down
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class ScrollViewEdges : public ScrollViewTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ScrollViewEdges, PastAnEdgeFollowsAtHalfSpeedAndSpringsBack)
{
    const EdgeCase c = GetParam();
    view.setBounces(c.bounces);
    // A downward pull starts from the top and an upward one from the bottom, so the whole drag
    // lies past an edge.
    const double start = c.dragBy > 0 ? 0.0 : view.maximumContentOffset().y();
    view.setContentOffset(QPointF(0, start));
    // The last argument keeps the finger down; the stretched offset has to be read before
    // touchesEnded() lets it spring back.
    drag(view, QPointF(160, 200), QPointF(160, 200 + c.dragBy), 4, false);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), start + c.whileHeld);
    view.touchesEnded({touchAt(QPointF(160, 200 + c.dragBy), Touch::Phase::Ended)});
    settle();
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), start);
}

INSTANTIATE_TEST_SUITE_P(All, ScrollViewEdges,
    ::testing::Values(EdgeCase{"TopBounces", true, 100, -50}, EdgeCase{"BottomBounces", true, -80, 40},
                      EdgeCase{"TopStops", false, 100, 0}, EdgeCase{"BottomStops", false, -80, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollViewTest, WheelScrollsAndStopsAtTheEnds)
{
    view.show();
    auto wheel = [&](int angle) {
        QWheelEvent e(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &e);
    };
    wheel(-120);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 40.0);
    // One step of -120 gave 40 points, so this one would lead to 40 - 80 = -40 and is cut off at
    // 0.
    wheel(240);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 0.0);
    for (int i = 0; i < 100; ++i) wheel(-120);
    EXPECT_EQ(view.contentOffset(), view.maximumContentOffset());
}

TEST_F(ScrollViewTest, IndicatorsFlashThenFade)
{
    view.show();
    EXPECT_FALSE(view.areScrollIndicatorsVisible());
    view.flashScrollIndicators();
    EXPECT_TRUE(view.areScrollIndicatorsVisible());
    settle(0.5);
    EXPECT_TRUE(view.areScrollIndicatorsVisible());
    settle(1.0);
    EXPECT_FALSE(view.areScrollIndicatorsVisible());
}

TEST_F(ScrollViewTest, ShrinkingContentPullsTheOffsetBack)
{
    view.setContentOffset(QPointF(0, 1500));
    view.setContentSize(QSizeF(320, 600));
    // The largest offset is now 600 - 460 = 140. Content shorter than the view, as next, leaves
    // only 0.
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 140.0);
    view.setContentSize(QSizeF(320, 100));
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 0.0);
}

} // namespace
