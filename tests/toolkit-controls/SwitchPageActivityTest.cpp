/*
 * Replays touches on switches and page controls and steps activity indicators through time, then
 * checks state, value events and drawn pixels. Time moves only when a test advances the main
 * RunLoop, so animations settle without waiting. Value events are expected for changes made by
 * touch and not for those made in code. The last test sends the same touches to controls with no
 * content, no width or an empty range.
 */
#include "ControlsTestSupport.h"

#include "ActivityIndicator.h"
#include "PageControl.h"
#include "RunLoop.h"
#include "Switch.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace controls_test;

namespace {

TEST(Switch, UserChangesReportValueChangedAndCodeChangesDoNot)
{
    struct Case {
        const char* name;
        bool initial;
        std::vector<QPointF> path; // press at the first point, move through the rest, release at the last
        bool expected;
        int valueEvents;
    } cases[] = {
        {"tap turns on", false, {{47, 13}}, true, 1},
        {"tap turns off", true, {{47, 13}}, false, 1},
        {"drag to the on side", false, {{20, 13}, {60, 13}, {90, 13}}, true, 1},
        {"drag out and back", false, {{20, 13}, {80, 13}, {20, 13}}, false, 0},
        {"lift far away", false, {{47, 13}, {47, 300}}, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Switch s;
        s.setOn(k.initial);
        EventLog log(&s);
        press(&s, k.path.front());
        // A path of one point skips this loop, so press and release fall on the same spot and make
        // a tap.
        for (size_t i = 1; i < k.path.size(); ++i) move(&s, k.path[i]);
        release(&s, k.path.back());
        EXPECT_EQ(s.isOn(), k.expected);
        // Dragging to x = 80 and back to 20 expects 0 events, so a change may be reported only for
        // the finished gesture and not while the finger crosses over.
        EXPECT_EQ(log.count("value"), k.valueEvents);
        RunLoop::main().advance(1.0);
        // The knob may still be gliding after the release; one second on the clock brings it to
        // its end position, so an exact comparison works.
        EXPECT_EQ(s.knobPosition(), k.expected ? 1.0 : 0.0);
    }
    Switch s;
    EventLog log(&s);
    s.setOn(true, true);
    s.setOn(false);
    EXPECT_EQ(log.count("value"), 0);
    EXPECT_EQ(s.frame().size(), QSizeF(Switch::DefaultWidth, Switch::DefaultHeight));
}

TEST(PageControl, TapOnEitherHalfStepsOnePageWithinTheRange)
{
    // The halves meet at x = 100: from page 2, a tap at 99 goes to 1 and a tap at 101 to 3. At the
    // first and last page a tap outwards changes nothing and sends nothing.
    struct Case {
        int current;
        qreal x;
        int expected;
        int valueEvents;
    } cases[] = {{0, 10, 0, 0}, {0, 150, 1, 1}, {3, 10, 2, 1}, {5, 150, 5, 0}, {2, 99, 1, 1}, {2, 101, 3, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        PageControl pc(QRectF(0, 0, 200, 36));
        pc.setNumberOfPages(6);
        pc.setCurrentPage(k.current);
        EventLog log(&pc);
        tap(&pc, QPointF(k.x, 18));
        EXPECT_EQ(pc.currentPage(), k.expected);
        EXPECT_EQ(log.count("value"), k.valueEvents);
    }
    PageControl pc(QRectF(0, 0, 200, 36));
    pc.setNumberOfPages(6);
    pc.setCurrentPage(9);
    // With six pages the last index is 5, so 9 is brought down to it. Cutting the count to two
    // then pulls the current page to 1.
    EXPECT_EQ(pc.currentPage(), 5);
    pc.setNumberOfPages(2);
    EXPECT_EQ(pc.currentPage(), 1);
    pc.setHidesForSinglePage(true);
    pc.setNumberOfPages(1);
    EXPECT_TRUE(pc.isHidden());
    View superview(QRectF(0, 0, 320, 100));
    auto* single = new PageControl(QRectF(0, 0, 200, 36));
    single->setHidesForSinglePage(true);
    single->setNumberOfPages(1);
    superview.addSubview(single);
    // Adding the control to a superview must not bring it back while it has a single page.
    EXPECT_TRUE(single->isHidden());
    single->setNumberOfPages(3);
    EXPECT_FALSE(single->isHidden());
}

TEST(PageControl, DrawsTheCurrentDotBrightest)
{
    PageControl pc(QRectF(0, 0, 200, 36));
    // On black the brightness read below comes from the dot alone.
    pc.setBackgroundColor(Color::blackColor());
    pc.setNumberOfPages(3);
    pc.setCurrentPage(1);
    const QImage img = render(pc);
    auto brightness = [&](int page) { return qRed(img.pixel(pc.rectForDot(page).center().toPoint())); };
    // The gap between 120 and 200 leaves room for small drawing differences while still telling
    // the current dot from the others.
    EXPECT_GT(brightness(1), 200);
    EXPECT_LT(brightness(0), 120);
    EXPECT_LT(brightness(2), 120);
}

TEST(ActivityIndicator, TurnsOnTheRunLoopClockOnlyWhileAnimating)
{
    View superview(QRectF(0, 0, 100, 100));
    auto* idle = new ActivityIndicator(ActivityIndicator::Style::White);
    superview.addSubview(idle); // shows its subviews, but not a stopped indicator
    EXPECT_TRUE(idle->isHidden());

    ActivityIndicator a(ActivityIndicator::Style::Gray);
    EXPECT_TRUE(a.isHidden());
    a.startAnimating();
    EXPECT_FALSE(a.isHidden());
    const int start = a.phase();
    // The extra millisecond keeps rounding from leaving the clock just short of the third step.
    RunLoop::main().advance(ActivityIndicator::StepSeconds * 3 + 0.001);
    // The phase wraps at Spokes, and counting from the value read after starting avoids assuming
    // that it begins at 0.
    EXPECT_EQ(a.phase(), (start + 3) % ActivityIndicator::Spokes);
    a.stopAnimating();
    const int stopped = a.phase();
    RunLoop::main().advance(1.0);
    EXPECT_EQ(a.phase(), stopped);
    EXPECT_TRUE(a.isHidden());

    // Takes effect at once on an indicator that has already stopped, without another start.
    a.setHidesWhenStopped(false);
    EXPECT_FALSE(a.isHidden());
}

} // namespace

#include "SegmentedControl.h"
#include "Slider.h"

namespace {

// Controls with nothing to show or no room: touches and drawing change nothing and crash nothing.
TEST(DegenerateControls, StayQuiet)
{
    Slider zeroWidth(QRectF(0, 0, 0, 23));
    zeroWidth.setValue(0.5f);
    SegmentedControl empty;
    empty.setFrame(QRectF(0, 0, 100, 30));
    PageControl noPages(QRectF(0, 0, 100, 30));
    Slider flatRange(QRectF(0, 0, 100, 23));
    // Raising the minimum above the maximum takes the maximum along, so the range is valid after
    // each call and ends as 3 to 3, with 3 as its only possible value.
    flatRange.setMinimumValue(3);
    flatRange.setMaximumValue(3);
    std::vector<Control*> controls{&zeroWidth, &empty, &noPages, &flatRange};
    for (Control* c : controls) {
        SCOPED_TRACE(c->metaObject()->className());
        // Created after the setup and destroyed at the end of each pass, so it counts only what
        // these touches cause.
        EventLog log(c);
        press(c, QPointF(5, 5));
        move(c, QPointF(50, 5));
        release(c, QPointF(90, 5));
        EXPECT_EQ(log.count("value"), 0);
        render(*c); // drawing with no room must not fail either
    }
    EXPECT_EQ(zeroWidth.value(), 0.5f);
    EXPECT_EQ(flatRange.value(), 3.0f);
    EXPECT_EQ(empty.selectedSegmentIndex(), SegmentedControl::NoSegment);
    EXPECT_EQ(noPages.currentPage(), 0);
}

} // namespace
