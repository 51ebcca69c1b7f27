// One input path: real mouse clicks, touch screens, trackpad pinches and Ctrl + wheel reach views
// through the window's hit test, with the event's every finger on each touch set.
#include "RunLoop.h"
#include "View.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace platform;

namespace {

// Writes what it is handed as short text: "b1/2" = began, one changed touch, two in the event.
class Pad : public View {
public:
    using View::View;
    QStringList log;
    // Filled together with log, so sets[i] is the touch set behind log[i], whatever its phase.
    std::vector<TouchSet> sets;
    void touchesBegan(const TouchSet& t) override { note('b', t); }
    void touchesMoved(const TouchSet& t) override { note('m', t); }
    void touchesEnded(const TouchSet& t) override { note('e', t); }
    void touchesCancelled(const TouchSet& t) override { note('c', t); }

private:
    void note(char phase, const TouchSet& t)
    {
        log << QStringLiteral("%1%2/%3").arg(QChar(phase)).arg(t.size()).arg(t.allTouches().size());
        sets.push_back(t);
    }
};

// Horizontal plus vertical distance between the first two touches: (125, 125) and (175, 175) are
// 50 + 50 = 100 apart. The list must hold at least two.
double cityBlock(const std::vector<Touch>& t)
{
    return std::abs(t[0].windowLocation.x() - t[1].windowLocation.x()) + std::abs(t[0].windowLocation.y() - t[1].windowLocation.y());
}

class InputPathTest : public ::testing::Test {
protected:
    // The pad fills the window from its origin, so window points and pad points are equal in these
    // tests. A window that is not exposed fails the setup, and the test body is then skipped.
    void SetUp() override
    {
        RunLoop::main().reset();
        pad = new Pad(QRectF(0, 0, 320, 460), &window);
        pad->show();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Sends the gesture straight to one widget, with the point given in that widget's own
    // coordinates and mapped to the window and the screen. sendEvent returns after delivery, so
    // the log can be read at once.
    void gesture(Qt::NativeGestureType type, QWidget* to, const QPointF& at, double value = 0)
    {
        QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, at, to->mapTo(&window, at.toPoint()),
                              to->mapToGlobal(at.toPoint()), value, QPointF());
        QCoreApplication::sendEvent(to, &e);
    }

    // Returns whether the event was accepted, which is how a test tells a wheel turn taken as a
    // pinch from one left alone. The angle is in eighths of a degree, 120 for a usual notch.
    bool wheel(QWidget* to, const QPointF& at, int angle, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent e(at, to->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(to, &e);
        return e.isAccepted();
    }

    Window window;
    // Owned by the window, its Qt parent, so the fixture does not delete it.
    Pad* pad = nullptr;
};

} // namespace

// One state of the covering view and who gets the click: when coverReceives is false, the pad
// beneath must get it instead.
struct Cover {
    const char* name;
    bool hidden;
    float alpha;
    bool touches;
    bool coverReceives;
};

// A view over the pad, clicked with the real mouse through Qt's own routing: the device's rule
// decides, whichever widget Qt picked.
TEST_F(InputPathTest, RealClicksFollowTheDevicesRuleForCoveringViews)
{
    // The alpha rows bracket the limit: 0.5 still takes touches, while 0.01 already counts as
    // see-through.
    const Cover cases[] = {
        {"shown", false, 1.0f, true, true},
        {"half faded", false, 0.5f, true, true},
        {"faded out", false, 0.01f, true, false},
        {"transparent", false, 0.0f, true, false},
        {"hidden", true, 1.0f, true, false},
        {"touches off", false, 1.0f, false, false},
    };
    for (const Cover& c : cases) {
        auto* cover = new Pad(QRectF(50, 50, 100, 100), pad);
        cover->show();
        cover->setAlpha(c.alpha);
        cover->setHidden(c.hidden);
        cover->setUserInteractionEnabled(c.touches);
        // The pad lives through all the cases, so its log has to be emptied before each click.
        pad->log.clear();
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        EXPECT_EQ(cover->log.join(' '), c.coverReceives ? "b1/1 e1/1" : "") << c.name;
        EXPECT_EQ(pad->log.join(' '), c.coverReceives ? "" : "b1/1 e1/1") << c.name;
        // A cover left behind would lie under the next one and could take the click meant for the
        // pad.
        delete cover;
    }
}

TEST_F(InputPathTest, ClickSentToAFadedViewItselfStillReachesTheViewBelow)
{
    auto* faded = new Pad(QRectF(0, 0, 320, 460), pad);
    faded->show();
    faded->setAlpha(0.0f);
    // The faded view is named as the target, yet the touch is placed by the window's hit test,
    // which passes over it. Both views start at the window's origin, so the point is the same in
    // each.
    QTest::mouseClick(faded, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_TRUE(faded->log.isEmpty());
    ASSERT_EQ(pad->log.join(' '), "b1/1 e1/1");
    EXPECT_EQ(pad->sets[0][0].windowLocation, QPointF(30, 40));
}

TEST_F(InputPathTest, EachTouchSetCarriesTheChangedTouchesAndAllTouchesOfTheEvent)
{
    pad->setMultipleTouchEnabled(true);
    QPointingDevice* screen = QTest::createTouchDevice();
    QTest::touchEvent(&window, screen).press(0, QPoint(50, 60), &window);
    // Each statement is one event. stationary(0) keeps the first finger in it without a change, so
    // the set has one changed touch out of two: "b1/2".
    QTest::touchEvent(&window, screen).stationary(0).press(1, QPoint(150, 160), &window);
    QTest::touchEvent(&window, screen).move(0, QPoint(55, 65), &window).stationary(1);
    QTest::touchEvent(&window, screen).release(0, QPoint(55, 65), &window).stationary(1);
    QTest::touchEvent(&window, screen).release(1, QPoint(150, 160), &window);
    // A lifted finger still counts in the event that lifts it, hence "e1/2", and is gone from the
    // next one, "e1/1".
    EXPECT_EQ(pad->log.join(' '), "b1/1 b1/2 m1/2 e1/2 e1/1");
    // The second finger's event also holds the first, where it stands.
    const std::vector<Touch>& all = pad->sets[1].allTouches();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(pad->sets[1][0].windowLocation, QPointF(150, 160));
    EXPECT_EQ(all[0].windowLocation, QPointF(50, 60));
    EXPECT_EQ(all[0].phase, Touch::Phase::Stationary);
    // Set 2 is the move, and its previous location is where the finger was pressed.
    EXPECT_EQ(pad->sets[2][0].previousWindowLocation, QPointF(50, 60));
    EXPECT_EQ(pad->sets[2][0].windowLocation, QPointF(55, 65));
}

TEST_F(InputPathTest, TouchesSentByHandAlsoCarryTheFingersAlreadyDown)
{
    pad->setMultipleTouchEnabled(true);
    Touch a;
    a.id = 7;
    a.windowLocation = QPointF(10, 10);
    Touch b = a;
    // The id is what tells one finger from another between calls, so the copy needs its own.
    b.id = 8;
    b.windowLocation = QPointF(90, 90);
    window.sendTouches(Touch::Phase::Began, {a});
    // Only b is passed, but the log expects two touches in the event: the window must remember
    // that a is still down.
    window.sendTouches(Touch::Phase::Began, {b});
    window.sendTouches(Touch::Phase::Ended, {a, b});
    EXPECT_EQ(pad->log.join(' '), "b1/1 b1/2 e2/2");
}

TEST_F(InputPathTest, TrackpadPinchIsTwoFingersAboutThePointer)
{
    pad->setMultipleTouchEnabled(true);
    auto* inner = new View(QRectF(100, 100, 100, 100), pad); // single touch: the pinch goes to the pad
    inner->show();
    const QPointF at(50, 50); // in inner: window point 150,150
    // The fingers start 100 apart and each zoom value scales the current distance: 100 x 1.5 =
    // 150, then 150 x 0.8 = 120. The second change works on 150, not on the first 100.
    gesture(Qt::BeginNativeGesture, inner, at);
    gesture(Qt::ZoomNativeGesture, inner, at, 0.5);
    gesture(Qt::ZoomNativeGesture, inner, at, -0.2);
    gesture(Qt::EndNativeGesture, inner, at);
    ASSERT_EQ(pad->log.join(' '), "b2/2 m2/2 m2/2 e2/2");
    EXPECT_DOUBLE_EQ(cityBlock(pad->sets[0]), 100.0);
    EXPECT_DOUBLE_EQ(cityBlock(pad->sets[1]), 150.0);
    EXPECT_DOUBLE_EQ(cityBlock(pad->sets[2]), 120.0);
    EXPECT_DOUBLE_EQ(cityBlock(pad->sets[2].allTouches()), 120.0);
    // The fingers move evenly about the pointer, so their midpoint stays put in every phase.
    for (const TouchSet& s : pad->sets) EXPECT_EQ((s[0].windowLocation + s[1].windowLocation) / 2, QPointF(150, 150));
    // At a distance of 100 each finger is 25 from the centre on either axis, a quarter of the sum,
    // so the first one was at x = 125 before the zoom.
    EXPECT_DOUBLE_EQ(pad->sets[1][0].previousWindowLocation.x(), 150 - 100.0 / 4);
}

TEST_F(InputPathTest, CtrlWheelPinchesAndLiftsWhenTheWheelRests)
{
    pad->setMultipleTouchEnabled(true);
    // There is no begin event for a wheel, so the first turn both puts the fingers down and moves
    // them.
    EXPECT_TRUE(wheel(pad, QPointF(160, 200), 120, Qt::ControlModifier));
    EXPECT_TRUE(wheel(pad, QPointF(160, 200), -240, Qt::ControlModifier));
    EXPECT_EQ(pad->log.join(' '), "b2/2 m2/2 m2/2");
    // One notch scales by 1.1, so 100 becomes 110; the two notches back divide by 1.1 squared,
    // 1.21, which gives about 90.9.
    EXPECT_NEAR(cityBlock(pad->sets[1]), 110.0, 1e-9);
    EXPECT_NEAR(cityBlock(pad->sets[2]), 110.0 / 1.21, 1e-9);
    // A wheel has no end event either, so the fingers lift after a rest: not yet at 0.2 seconds
    // from the last turn, but by 0.4.
    RunLoop::main().advance(0.2);
    EXPECT_EQ(pad->log.size(), 3);
    RunLoop::main().advance(0.2);
    EXPECT_EQ(pad->log.join(' '), "b2/2 m2/2 m2/2 e2/2");
    // A click ends a pinch still resting first.
    wheel(pad, QPointF(160, 200), 120, Qt::ControlModifier);
    // The waiting pinch must end before the click begins, or its fingers would still be down
    // beside the mouse's. The four entries of the first pinch are skipped below.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(pad->log.mid(4).join(' '), "b2/2 m2/2 e2/2 b1/1 e1/1");
}

TEST_F(InputPathTest, WheelWithoutCtrlOrOverASingleTouchViewIsNoPinch)
{
    EXPECT_FALSE(wheel(pad, QPointF(160, 200), 120, Qt::ControlModifier)); // the pad takes one finger
    pad->setMultipleTouchEnabled(true);
    EXPECT_FALSE(wheel(pad, QPointF(160, 200), 120, Qt::NoModifier));
    gesture(Qt::ZoomNativeGesture, pad, QPointF(10, 10), 0.0);
    gesture(Qt::EndNativeGesture, pad, QPointF(10, 10));
    EXPECT_EQ(pad->log.join(' '), "b2/2 e2/2"); // a zoom without a begin starts one; no change, no move
    pad->setMultipleTouchEnabled(false);
    gesture(Qt::BeginNativeGesture, pad, QPointF(10, 10));
    gesture(Qt::ZoomNativeGesture, pad, QPointF(10, 10), 0.5);
    // Still the two entries from before: with multiple touch off, neither the begin nor the zoom
    // reaches the pad.
    EXPECT_EQ(pad->log.size(), 2);
}

// With no Window above it, the pad itself has to turn Qt's events into touch sets, and the counts
// must come out as they would inside one.
TEST(InputPathOutsideAWindowTest, AViewOnItsOwnIsItsOwnScreenWithEveryFingerOfTheEvent)
{
    Pad pad(QRectF(0, 0, 200, 200));
    pad.setMultipleTouchEnabled(true);
    pad.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pad));
    QPointingDevice* screen = QTest::createTouchDevice();
    QTest::touchEvent(&pad, screen).press(0, QPoint(20, 20), &pad).press(1, QPoint(80, 80), &pad);
    // One finger moves while the other rests, so the set holds one changed touch, but the event
    // still counts both: "m1/2".
    QTest::touchEvent(&pad, screen).move(0, QPoint(25, 25), &pad).stationary(1);
    QTest::touchEvent(&pad, screen).release(0, QPoint(25, 25), &pad).release(1, QPoint(80, 80), &pad);
    EXPECT_EQ(pad.log.join(' '), "b2/2 m1/2 e2/2");
    // The click comes after both fingers are up, so it must count as one touch with nothing left
    // over from them.
    QTest::mouseClick(&pad, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(pad.log.mid(3).join(' '), "b1/1 e1/1");
}
