/*
 * Exercises selection, momentary mode, insertion, removal and layout of a SegmentedControl. Most
 * tests start from fourSegments(), touch it at centreOf() and read back the selected index and the
 * number of value events. Inserting and removing may animate the widths, so the main RunLoop is
 * advanced before a test relies on settled rectangles. The last test compares 500 pseudo-random
 * operations with a simple model, the title of the chosen segment.
 */
#include "ControlsTestSupport.h"

#include "RunLoop.h"
#include "SegmentedControl.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace controls_test;

namespace {

// Four segments of 50 points each; the centre of segment i is at x = 25 + 50 i.
std::unique_ptr<SegmentedControl> fourSegments()
{
    auto c = std::make_unique<SegmentedControl>(QStringList{"A", "B", "C", "D"});
    c->setFrame(QRectF(0, 0, 200, 30));
    return c;
}
// Right only while there are four equal segments in 200 points; after an insertion or removal use
// rectForSegment() instead.
QPointF centreOf(int segment) { return QPointF(25 + 50 * segment, 15); }

TEST(SegmentedControl, TapSelectsEnabledSegmentsAndReportsChanges)
{
    // An index of -1 means no selection in initial, and nothing to disable in disabled.
    struct Case {
        const char* name;
        int initial;
        int disabled;
        int tapped;
        int expected;
        int valueEvents;
    } cases[] = {
        {"other segment", 0, -1, 2, 2, 1},
        {"from none", -1, -1, 1, 1, 1},
        {"same segment", 3, -1, 3, 3, 0},
        {"disabled segment", 0, 1, 1, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = fourSegments();
        c->setSelectedSegmentIndex(k.initial);
        if (k.disabled >= 0) c->setEnabled(false, k.disabled);
        // Attached after the initial selection, because selecting in code reports a change as well
        // and would add to the count.
        EventLog log(c.get());
        tap(c.get(), centreOf(k.tapped));
        EXPECT_EQ(c->selectedSegmentIndex(), k.expected);
        EXPECT_EQ(log.count("value"), k.valueEvents);
    }
}

TEST(SegmentedControl, SelectingInCodeReportsOnlyRealChanges)
{
    auto c = fourSegments();
    EventLog log(c.get());
    c->setSelectedSegmentIndex(2);
    c->setSelectedSegmentIndex(2);
    c->setSelectedSegmentIndex(9); // no such segment: none
    EXPECT_EQ(c->selectedSegmentIndex(), SegmentedControl::NoSegment);
    // Counts the step from none to 2 and the step from 2 to none; repeating 2 adds nothing.
    EXPECT_EQ(log.count("value"), 2);
}

TEST(SegmentedControl, MomentaryShowsTheTouchedSegmentOnlyWhileTouched)
{
    auto c = fourSegments();
    c->setMomentary(true);
    // Marks that the action has not run; it differs from any segment index and from the -1 that
    // stands for no selection.
    int seenInAction = -2;
    QObject::connect(c.get(), &Control::valueChanged, [&] { seenInAction = c->selectedSegmentIndex(); });

    press(c.get(), centreOf(1));
    EXPECT_EQ(c->shownSegment(), 1);
    move(c.get(), centreOf(3)); // off the segment: the highlight goes
    EXPECT_EQ(c->shownSegment(), SegmentedControl::NoSegment);
    move(c.get(), centreOf(1));
    EXPECT_EQ(c->shownSegment(), 1);
    release(c.get(), centreOf(1));
    // The index can be read while the action runs, and is back to none once release() returns.
    EXPECT_EQ(seenInAction, 1);
    EXPECT_EQ(c->selectedSegmentIndex(), SegmentedControl::NoSegment);
    EXPECT_EQ(c->shownSegment(), SegmentedControl::NoSegment);

    // Lifting on another segment sends nothing.
    seenInAction = -2;
    press(c.get(), centreOf(0));
    release(c.get(), centreOf(2));
    EXPECT_EQ(seenInAction, -2);
}

TEST(SegmentedControl, SelectionFollowsItsSegmentThroughRemovalAndInsertion)
{
    // With segment 2 selected, removing 0 shifts the selection to 1, removing 2 clears it, and
    // removing 3 leaves it alone. Index 7 does not exist, so nothing is removed.
    struct Case {
        int selected;
        int removed;
        int expected;
    } cases[] = {{2, 0, 1}, {2, 2, -1}, {2, 3, 2}, {2, 7, 2}, {-1, 1, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.removed);
        auto c = fourSegments();
        c->setSelectedSegmentIndex(k.selected);
        EventLog log(c.get());
        // Even indexes are removed with animation and odd ones without; the selection must be
        // right at once either way.
        c->removeSegment(k.removed, k.removed % 2 == 0);
        EXPECT_EQ(c->selectedSegmentIndex(), k.expected);
        EXPECT_EQ(c->numberOfSegments(), k.removed < 4 ? 3 : 4);
        // Neither a shifted nor a cleared selection counts as a value change here.
        EXPECT_EQ(log.count("value"), 0);
    }
    auto c = fourSegments();
    c->setSelectedSegmentIndex(1);
    c->insertSegment(QString("New"), 0, false);
    EXPECT_EQ(c->selectedSegmentIndex(), 2);
    EXPECT_EQ(c->titleForSegment(2), "B");
    // An index past the end appends: five segments exist by now, so the new one gets index 5.
    c->insertSegment(QString("End"), 99, false);
    EXPECT_EQ(c->titleForSegment(5), "End");
}

TEST(SegmentedControl, AnimatedRemovalSettlesOnTheRunLoopClock)
{
    auto c = fourSegments();
    c->removeSegment(0, true);
    // The three remaining segments are still growing towards 200 / 3 points each.
    EXPECT_LT(c->rectForSegment(0).width(), 200.0 / 3);
    RunLoop::main().advance(1.0);
    EXPECT_NEAR(c->rectForSegment(0).width(), 200.0 / 3, 1e-9);
    // After the animation a tap finds the segments where they are drawn.
    tap(c.get(), QPointF(190, 15));
    // At 66.67 points each, segment 2 covers about 133 to 200, which contains x = 190.
    EXPECT_EQ(c->selectedSegmentIndex(), 2);
}

TEST(SegmentedControl, FixedWidthsAndSharedRest)
{
    auto c = fourSegments();
    c->setWidth(80, 0);
    EXPECT_EQ(c->rectForSegment(0), QRectF(0, 0, 80, 30));
    // The three segments without a fixed width share the rest: (200 - 80) / 3 = 40.
    EXPECT_EQ(c->rectForSegment(1), QRectF(80, 0, 40, 30));
    EXPECT_EQ(c->segmentIndexAtPoint(QPointF(79, 10)), 0);
    EXPECT_EQ(c->segmentIndexAtPoint(QPointF(81, 10)), 1);
    EXPECT_EQ(c->segmentIndexAtPoint(QPointF(81, 40)), SegmentedControl::NoSegment);
}

TEST(SegmentedControl, ShowsSegmentImages)
{
    QImage swatch(QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    swatch.fill(Qt::red);
    auto c = fourSegments();
    c->setImage(swatch, 2);
    EXPECT_TRUE(c->titleForSegment(2).isEmpty());
    const QImage out = render(*c);
    // x = 125 is the centre of segment 2, where the swatch is drawn, and x = 75 that of segment 1.
    EXPECT_TRUE(near(out.pixel(125, 15), Qt::red));
    EXPECT_FALSE(near(out.pixel(75, 15), Qt::red));
    // Out-of-range indexes are ignored.
    c->setImage(swatch, 4);
    c->setTitle("x", -1);
    EXPECT_EQ(c->numberOfSegments(), 4);
    EXPECT_TRUE(c->imageForSegment(4).isNull());
}

} // namespace

#include <random>

namespace {

// Through any run of insertions, removals and taps the selection names the segment the user chose,
// or none once that segment is gone.
TEST(SegmentedControl, RandomInsertionsAndRemovalsKeepTheSelectionOnItsSegment)
{
    // The fixed seed lets a failing step be reproduced by running the test again.
    std::mt19937 random(11);
    auto c = fourSegments();
    // Works as an identity because titles are not repeated: A to D at the start, then S0, S1 and
    // so on from next.
    QString chosen; // title of the selected segment; empty for none
    int next = 0;
    for (int step = 0; step < 500; ++step) {
        const int n = c->numberOfSegments();
        switch (random() % 4) {
        // The position runs from 0 to n + 1, so it also covers appending at n and an index past
        // the end.
        case 0: c->insertSegment(QString("S%1").arg(next++), int(random() % (n + 2)), random() % 2); break;
        case 1:
            if (n > 0) {
                const int i = int(random() % n);
                // Has to come before the removal, after which index i would name another segment.
                if (c->titleForSegment(i) == chosen) chosen.clear();
                c->removeSegment(i, random() % 2);
            }
            break;
        // Takes two of the four values, so about half of the steps are taps.
        default:
            if (n > 0) {
                RunLoop::main().advance(1.0); // let the widths settle, so taps land where drawn
                const int i = int(random() % n);
                tap(c.get(), c->rectForSegment(i).center());
                chosen = c->titleForSegment(i);
            }
            break;
        }
        const int selected = c->selectedSegmentIndex();
        // Stops at the first mismatch, since later steps build on the same model.
        ASSERT_EQ(selected == SegmentedControl::NoSegment ? QString() : c->titleForSegment(selected), chosen) << step;
    }
}

} // namespace
