/*
 * Checks which events a Control sends for a touch sequence, and how its enabled state, tracking
 * hooks and target-action connections affect them. One parameterised test replays a table of touch
 * steps through the press, move, release and cancel helpers; the other tests drive the control
 * step by step. An EventLog attached before the first touch collects the events, and its joined
 * text is compared with the expected string. Small View and Control subclasses record the calls
 * that reach them.
 */
#include "ControlsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;
using namespace controls_test;

namespace {

// One step of a touch sequence on a 100 x 40 control.
struct Step {
    enum Kind { Press, Move, Release, Cancel } kind;
    QPointF at;
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    // Names in sending order, separated by single spaces as EventLog::joined() builds them. An
    // empty string means that nothing may be sent.
    const char* events; // with the highlighted state at each event
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SequenceCase. Failures then print the case name.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

const QPointF kInside(50, 20);
const QPointF kInSlop(50, 40 + 60);    // outside the bounds, within the 70-point slop
const QPointF kFarOutside(50, 40 + 90); // beyond the slop

class ControlSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ControlSequence, SendsTheEventsOfTheTouchSequence)
{
    Control c(QRectF(0, 0, 100, 40));
    EventLog log(&c, true);
    for (const Step& s : GetParam().steps) {
        switch (s.kind) {
        case Step::Press: press(&c, s.at); break;
        case Step::Move: move(&c, s.at); break;
        case Step::Release: release(&c, s.at); break;
        case Step::Cancel: cancel(&c, s.at); break;
        }
    }
    EXPECT_EQ(log.joined(), QString::fromLatin1(GetParam().events));
    // Holds for each row, whether the touch was lifted, cancelled or never begun: no highlight or
    // tracking may be left behind.
    EXPECT_FALSE(c.isHighlighted());
    EXPECT_FALSE(c.isTracking());
}

// The far point appears twice in DragOffAndLiftOutside because the first move out sends only exit,
// and dragOutside needs a second move out there. The suffixes also fix the order of work: the
// highlight has already changed when exit, enter, cancel or a touch-up is sent, hence "exit-" and
// "enter+". The release after a cancel must add nothing.
INSTANTIATE_TEST_SUITE_P(
    Touches, ControlSequence,
    ::testing::Values(
        SequenceCase{"Tap", {{Step::Press, kInside}, {Step::Release, kInside}}, "down+ upInside-"},
        SequenceCase{"DragWithinSlopStaysInside",
                     {{Step::Press, kInside}, {Step::Move, kInSlop}, {Step::Release, kInSlop}},
                     "down+ dragInside+ upInside-"},
        SequenceCase{"DragOffAndLiftOutside",
                     {{Step::Press, kInside}, {Step::Move, kFarOutside}, {Step::Move, kFarOutside}, {Step::Release, kFarOutside}},
                     "down+ exit- dragOutside- upOutside-"},
        SequenceCase{"DragOffAndBack",
                     {{Step::Press, kInside}, {Step::Move, kFarOutside}, {Step::Move, kInside}, {Step::Release, kInside}},
                     "down+ exit- enter+ upInside-"},
        SequenceCase{"CancelledSendsNoTouchUp",
                     {{Step::Press, kInside}, {Step::Move, kInside}, {Step::Cancel, kInside}, {Step::Release, kInside}},
                     "down+ dragInside+ cancel-"},
        SequenceCase{"MovesWithoutPressAreIgnored", {{Step::Move, kInside}, {Step::Release, kInside}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A view that counts the touches passed on to it.
class TouchCounter : public View {
public:
    using View::View;
    // In order of arrival. touchesCancelled is not overridden, so a cancel would leave no entry
    // here.
    QStringList seen;
    void touchesBegan(const TouchSet&) override { seen << "began"; }
    void touchesMoved(const TouchSet&) override { seen << "moved"; }
    void touchesEnded(const TouchSet&) override { seen << "ended"; }
};

TEST(Control, DisabledControlSendsNothingAndPassesTouchesOn)
{
    TouchCounter behind(QRectF(0, 0, 200, 200));
    auto* c = new Control(QRectF(0, 0, 100, 40));
    behind.addSubview(c);
    EventLog log(c);
    c->setEnabled(false);
    press(c, kInside);
    c->setEnabled(true); // enabling mid-touch does not steal it
    move(c, kInside);
    release(c, kInside);
    EXPECT_EQ(log.joined(), "");
    EXPECT_EQ(behind.seen.join(' '), "began moved ended");
    // A touch that begins while the control is enabled is handled by it from the start, so the
    // earlier refusal leaves nothing behind.
    tap(c, kInside);
    EXPECT_EQ(log.joined(), "down upInside");
}

TEST(Control, StopsTrackingWhenDisabledUnderTheFinger)
{
    Control c(QRectF(0, 0, 100, 40));
    EventLog log(&c);
    c.setEnabled(false);
    EXPECT_TRUE(c.state() & Control::StateDisabled);

    c.setEnabled(true);
    press(&c, kInside);
    // Disabling drops the touch silently: neither cancel nor a touch-up is sent, so the log stays
    // at "down", and the highlight is off afterwards.
    c.setEnabled(false);
    release(&c, kInside);
    EXPECT_EQ(log.joined(), "down");
    EXPECT_FALSE(c.isHighlighted());
}

TEST(Control, FollowsOnlyTheFirstFinger)
{
    Control c(QRectF(0, 0, 100, 40));
    EventLog log(&c);
    press(&c, kInside, 1);
    press(&c, kInside, 2);
    // Lifting far outside makes a mix-up visible: following finger 2 would log upOutside and clear
    // the highlight.
    release(&c, kFarOutside, 2); // not the tracked finger
    EXPECT_TRUE(c.isHighlighted());
    release(&c, kInside, 1);
    EXPECT_EQ(log.joined(), "down upInside");
}

// A subclass that refines tracking, and keeps its own highlighted state as the menu buttons do.
class TrackingControl : public Control {
public:
    using Control::Control;
    QStringList calls;
    bool keepTracking = true;
    // Takes the place of the base class's highlight: both accessors below use it without calling
    // Control. The test therefore passes only if the control changes its highlight through the
    // virtual setHighlighted().
    bool ownHighlight = false;
    bool isHighlighted() const override { return ownHighlight; }
    void setHighlighted(bool on) override
    {
        ownHighlight = on;
        calls << (on ? "hi" : "lo");
    }
    bool beginTracking(const Touch&) override
    {
        calls << "begin";
        // The answer decides whether continueTracking and endTracking are called later for this
        // touch.
        return keepTracking;
    }
    bool continueTracking(const Touch&) override
    {
        calls << "continue";
        return true;
    }
    void endTracking(const Touch&) override { calls << "end"; }
    void cancelTracking() override { calls << "cancelTracking"; }
};

TEST(Control, TrackingHooksRunInOrderAndEventsFollowWhateverTheyAnswer)
{
    // In the first row the press gives "hi begin", the move "hi continue" and the release "lo
    // end". In the last row beginTracking answers false, so continue and end drop out, yet the
    // highlight calls and all three events stay the same. On a cancel the highlight goes before
    // cancelTracking runs.
    struct Case {
        bool keepTracking;
        bool cancelled;
        const char* calls;
        const char* events;
    } cases[] = {
        {true, false, "hi begin hi continue lo end", "down dragInside upInside"},
        {true, true, "hi begin lo cancelTracking", "down cancel"},
        {false, false, "hi begin hi lo", "down dragInside upInside"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.calls);
        TrackingControl c(QRectF(0, 0, 100, 40));
        c.keepTracking = k.keepTracking;
        EventLog log(&c);
        press(&c, kInside);
        if (k.cancelled) {
            cancel(&c, kInside);
        } else {
            move(&c, kInside);
            release(&c, kInside);
        }
        EXPECT_EQ(c.calls.join(' '), QString::fromLatin1(k.calls));
        EXPECT_EQ(log.joined(), QString::fromLatin1(k.events));
        EXPECT_FALSE(c.ownHighlight);
    }
}

TEST(Control, TargetActionReceivesTheSenderAndEndsWithTheReceiver)
{
    Control c(QRectF(0, 0, 100, 40));
    std::vector<QObject*> senders;
    auto receiver = std::make_unique<QObject>();
    // One call connects the action to two events. The lambda writes to senders by reference, so
    // senders has to outlive the taps below.
    c.addTarget(receiver.get(), [&](QObject* sender) { senders.push_back(sender); },
                Control::EventTouchUpInside | Control::EventValueChanged);
    tap(&c, kInside);
    // Touch-down is sent too but was not connected, so this adds one call. With the one from the
    // tap that makes 2.
    c.sendActionsForControlEvents(Control::EventValueChanged | Control::EventTouchDown);
    // Stops the test here if the count is wrong, because senders[0] is read next.
    ASSERT_EQ(senders.size(), 2u);
    EXPECT_EQ(senders[0], &c);

    c.removeTarget(receiver.get(), Control::EventValueChanged);
    c.sendActionsForControlEvents(Control::EventValueChanged);
    tap(&c, kInside);
    EXPECT_EQ(senders.size(), 3u); // touch-up still connected, value change not

    // Destroying the receiver must end its remaining touch-up connection, so the next tap leaves
    // the count at 3.
    receiver.reset();
    tap(&c, kInside);
    EXPECT_EQ(senders.size(), 3u);
}

TEST(Control, AnActionMayDeleteItsSender)
{
    auto* c = new Control(QRectF(0, 0, 100, 40));
    QPointer<Control> guard(c);
    // The deletion happens inside release(), while the control is still handling the touch. After
    // sending an event the control must therefore not use its own members unless it has checked
    // that it still exists.
    QObject::connect(c, &Control::touchUpInside, c, [c] { delete c; });
    tap(c, kInside);
    // QPointer turns null when its object is destroyed, which proves that the action ran.
    EXPECT_TRUE(guard.isNull());
}

} // namespace
