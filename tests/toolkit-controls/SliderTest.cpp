#include "ControlsTestSupport.h"

#include "RunLoop.h"
#include "Slider.h"

#include <QPainter>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace platform;
using namespace controls_test;

namespace {

TEST(Slider, KeepsItsValueWithinTheRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float set;
        float expected;
    } cases[] = {{-5, 0}, {150, 100}, {42.5f, 42.5f}, {std::nanf(""), 42.5f}, {inf, 100}, {-inf, 0}};
    Slider s;
    s.setMaximumValue(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.expected);
    }
    // Narrowing the range pulls the value in; a minimum above the maximum takes the maximum along.
    s.setValue(50);
    s.setMaximumValue(20);
    EXPECT_EQ(s.value(), 20);
    s.setMinimumValue(30);
    EXPECT_EQ(s.maximumValue(), 30);
    EXPECT_EQ(s.value(), 30);
}

TEST(Slider, SettingTheValueInCodeSendsNothing)
{
    Slider s(QRectF(0, 0, 200, 23));
    EventLog log(&s);
    s.setValue(0.5f);
    s.setValue(0.7f, true);
    EXPECT_EQ(s.value(), 0.7f); // at once, while the thumb glides
    RunLoop::main().advance(1.0);
    EXPECT_EQ(log.joined(), "");
}

TEST(Slider, DraggingTheThumbChangesTheValue)
{
    struct Case {
        bool continuous;
        int expectedValueEvents;
    } cases[] = {{true, 3}, {false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continuous);
        Slider s(QRectF(0, 0, 223, 23)); // travel of the thumb centre: 11.5 to 211.5
        s.setContinuous(c.continuous);
        EventLog log(&s);
        const QRectF thumb = s.thumbRectForBounds(s.bounds(), s.trackRectForBounds(s.bounds()), 0);
        press(&s, thumb.center());
        EXPECT_EQ(s.value(), 0.0f); // grabbing the thumb does not move it
        move(&s, QPointF(61.5, 11));
        EXPECT_NEAR(s.value(), 0.25f, 1e-5);
        move(&s, QPointF(111.5, 300)); // far below: still dragging
        EXPECT_NEAR(s.value(), 0.5f, 1e-5);
        release(&s, QPointF(400, 11));
        EXPECT_EQ(s.value(), 1.0f);
        EXPECT_EQ(log.count("value"), c.expectedValueEvents);
        EXPECT_EQ(log.count("down"), 1);
    }
}

TEST(Slider, TouchingTheTrackBringsTheThumbToTheFinger)
{
    Slider s(QRectF(0, 0, 223, 23));
    s.setMinimumValue(-1);
    s.setMaximumValue(1);
    EventLog log(&s);
    press(&s, QPointF(161.5, 11));
    EXPECT_NEAR(s.value(), 0.5f, 1e-5);
    EXPECT_EQ(log.count("value"), 1);
}

// A slider with its own geometry: a track inset by 2 points and a thumb one point lower, as the
// hue slider has, or a narrow track in the middle.
class CustomSlider : public Slider {
public:
    using Slider::Slider;
    QRectF track;
    QImage trackImage;
    QRectF trackRectForBounds(const QRectF& bounds) const override { return track.isNull() ? bounds.adjusted(2, 2, -2, -2) : track; }
    QRectF thumbRectForBounds(const QRectF& b, const QRectF& t, float v) const override
    {
        return Slider::thumbRectForBounds(b, t, v).translated(0, 1);
    }
    QImage minimumTrackImageForState(States) const override { return trackImage; }
    QImage maximumTrackImageForState(States) const override { return trackImage; }
};

TEST(Slider, DragFollowsOverriddenTrackAndThumbRectangles)
{
    CustomSlider s(QRectF(0, 0, 200, 30));
    s.track = QRectF(50, 10, 100, 10);
    const QRectF atMin = s.thumbRectForBounds(s.bounds(), s.track, 0);
    EXPECT_EQ(atMin.top(), 15.0 - 11.5 + 1); // the default rectangle, moved down by one point
    struct Case {
        qreal x;
        float value;
    } cases[] = {{61.5, 0.0f}, {0, 0.0f}, {100, 0.5f}, {138.5, 1.0f}, {199, 1.0f}, {80.75, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(s.valueForLocation(c.x), c.value, 0.01);
    }
    press(&s, QPointF(100, 15));
    EXPECT_NEAR(s.value(), 0.5f, 1e-5);
    move(&s, QPointF(138.5, 15));
    release(&s, QPointF(138.5, 15));
    EXPECT_EQ(s.value(), 1.0f);
}

TEST(Slider, OneTrackImageOnBothSidesReadsAsOnePicture)
{
    // Left half red, right half blue: wherever the thumb is, the track shows the picture unchanged.
    QImage picture(QSize(100, 10), QImage::Format_ARGB32_Premultiplied);
    {
        picture.fill(Qt::red);
        QPainter p(&picture);
        p.fillRect(QRect(50, 0, 50, 10), Qt::blue);
    }
    CustomSlider s(QRectF(0, 0, 200, 30));
    s.track = QRectF(0, 0, 200, 10);
    s.trackImage = picture;
    QImage clearThumb(QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    clearThumb.fill(Qt::transparent); // out of the way
    s.setThumbImage(clearThumb);
    struct Case {
        float value;
        int x;
        QColor expected;
    } cases[] = {{0.5f, 60, Qt::red}, {0.5f, 140, Qt::blue}, {0.1f, 40, Qt::red}, {0.9f, 160, Qt::blue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        s.setValue(c.value);
        EXPECT_TRUE(near(render(s).pixel(c.x, 5), c.expected));
    }
}

} // namespace
