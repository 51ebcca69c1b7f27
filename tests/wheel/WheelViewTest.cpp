// The wheel as a view: geometry, the painted disc and markers at chosen pixels, and touches made
// through the toolkit from mouse events.
#include <gtest/gtest.h>

#include "PTColorConversion.h"
#include "PTWheel.h"
#include "Animation.h"
#include "PTWheelColor.h"
#include "RunLoop.h"
#include "SegmentedControl.h"
#include "Slider.h"
#include "View.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using platform::Color;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Counts the wheel's callbacks so tests can check how many reports a touch sends. gtest builds a
// new fixture for each test, so the counts start at zero every time.
struct SaturationDelegate : PTWheelDelegate {
    int saturation = 0, selected = 0, angle = 0;
    void colorWheelDidChangeSaturation(PTWheel&) override { ++saturation; }
    void colorWheelDidChangeSelectedColor(PTWheel&) override { ++selected; }
    void colorWheelDidChangeWheelAngle(PTWheel&) override { ++angle; }
};

// A 320-point wheel placed below a 40-point bar in a device-sized window, touched with the mouse.
class WheelView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The wheel sits 40 points down in the window, but the tests' points are in the wheel's
        // own coordinates, so that offset never enters their arithmetic.
        window = std::make_unique<platform::View>(QRectF(0, 0, 320, 460));
        wheel = new PTWheel(QRectF(0, 40, 320, 320));
        window->addSubview(wheel);
        window->show();
        wheel->setDelegate(&delegate);
    }
    // The window must go here and not with the fixture's members: delegate is declared after
    // window and would be destroyed first, leaving the wheel with a pointer to a dead delegate
    // while it is torn down.
    void TearDown() override { window.reset(); }

    // Wheel-frame point (origin at the centre, y up) to the wheel view's own points.
    static QPoint viewPoint(QPointF q) { return QPoint(int(std::lround(160 + q.x())), int(std::lround(160 - q.y()))); }
    // Points go through viewPoint, which flips y and rounds to whole points: (0, 138) is sent as
    // (160, 22). The rounding can shift a touch by half a point on each axis, so checks on points
    // off the grid need a tolerance.
    void press(QPointF q) { QTest::mousePress(wheel, Qt::LeftButton, {}, viewPoint(q)); }
    void move(QPointF q) { QTest::mouseMove(wheel, viewPoint(q)); }
    void release(QPointF q) { QTest::mouseRelease(wheel, Qt::LeftButton, {}, viewPoint(q)); }

    // rectOfColor answers in the wheel frame, so its centre can be handed straight to press or
    // release. A key at angle 0 and saturation 100 gives (138, 0).
    QPointF centreOf(const PTWheelColorRef& c) const { return wheel->rectOfColor(c.get()).center(); }

    std::unique_ptr<platform::View> window;
    PTWheel* wheel = nullptr;
    SaturationDelegate delegate;
};

float hueDistance(float a, float b)
{
    const float d = std::fabs(a - b);
    return std::min(d, 1.0f - d);
}

struct HSB { float h, s, b, alpha; };
// Reads the pixel nearest to a point given in image pixels, not in wheel points; devicePoint does
// that conversion first. pixelColor undoes any premultiplied alpha, so a half-transparent pixel
// still gives its full colour, with its opacity apart in alpha.
HSB pixelHSB(const QImage& image, QPointF devicePoint)
{
    const QColor c = image.pixelColor(devicePoint.toPoint());
    HSB out{0, 0, 0, float(c.alphaF())};
    PTColorConversionRGB2HSB(float(c.redF()), float(c.greenF()), float(c.blueF()), &out.h, &out.s, &out.b);
    return out;
}

// A pixel in the wheel frame (points, y up) of an image of a 320-point wheel at `scale`.
QPointF devicePoint(QPointF q, qreal scale) { return QPointF((160 + q.x()) * scale, (160 - q.y()) * scale); }
// Angles run counter-clockwise from 3 o'clock because y points up here: polar(90, 138) is the top
// of the rim and polar(180, 138) its left end.
QPointF polar(double degrees, double distance)
{
    return QPointF(std::cos(degrees * kPi / 180) * distance, std::sin(degrees * kPi / 180) * distance);
}

// The default tolerance lets a channel be off by two 8-bit steps but not three. Alpha is not
// compared.
bool nearColor(const QColor& pixel, const Color& expected, double tolerance = 2.5 / 255)
{
    return std::fabs(pixel.redF() - expected.red) <= tolerance && std::fabs(pixel.greenF() - expected.green) <= tolerance
        && std::fabs(pixel.blueF() - expected.blue) <= tolerance;
}

} // namespace

// --- Geometry -------------------------------------------------------------------------------------

TEST_F(WheelView, GeometryOfTheWheelFrame)
{
    // Half of the 320-point view is 160, so a radius of 138 leaves 22 points outside the rim for
    // the border and the shadow.
    EXPECT_EQ(wheel->wheelRadius(), 138.0f);
    EXPECT_EQ(wheel->_convertPoint(QPointF(160, 160)), QPointF(0, 0));
    // The origin moves to the centre and y is flipped: 300 - 160 = 140 and 160 - 150 = 10.
    EXPECT_EQ(wheel->_convertPoint(QPointF(300, 150)), QPointF(140, 10));

    // The direction of the positive x axis reads as 360, not 0. Code that compares angles has to
    // allow for this; a drag that ends at 3 o'clock below expects 360 too.
    struct Case { QPointF point; float angle; };
    const Case cases[] = {{{1, 0}, 360}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, 1}, 45}, {{1, -1}, 315}};
    for (const Case& c : cases) EXPECT_NEAR(PTWheel::_wheelAngleFromPoint(c.point), c.angle, 1e-4) << c.point.x() << "," << c.point.y();

    // The key of a saturated wheel sits on the rim at the wheel angle; saturation 50 halfway in.
    const auto key = wheel->keyColor();
    // At angle 0 and saturation 100 the marker's centre is (138, 0), and its 28-point box reaches
    // 14 points to either side.
    EXPECT_EQ(wheel->rectOfColor(key.get()), QRectF(138 - 14, -14, 28, 28));
    key->setSaturation(50);
    const QPointF half = centreOf(key);
    EXPECT_NEAR(half.x(), 69, 1e-4);
    EXPECT_NEAR(half.y(), 0, 1e-4);
    // A quarter turn carries the key from (69, 0) to (0, 69): a growing wheel angle moves markers
    // counter-clockwise, and the distance from the centre stays.
    wheel->setWheelAngle(90);
    EXPECT_NEAR(centreOf(key).x(), 0, 1e-4);
    EXPECT_NEAR(centreOf(key).y(), 69, 1e-4);
}

// The second argument of colorAtPoint is not just a colour to skip: the search goes on beneath it.
// With colors[1] selected the stack from the top is colors[1], the key, colors[4], colors[3],
// colors[0]. Passing the key therefore gives colors[4] and not the selection, and passing the
// bottom one gives null.
TEST_F(WheelView, HitTestFollowsTheMarkerOrderAndItsBox)
{
    // A Monochromatic wheel puts every colour on the key's spot.
    wheel->setColorScheme(PTWheelColorSchemeMonochromatic);
    // The key sits in the middle of the list, at index 2, so a marker's place in the list alone
    // does not tell how high it lies.
    auto& colors = wheel->colors(); // C1, C2, Key, C3, C4
    // These values are relative to the key, so zero removes the offsets and the four markers land
    // exactly on the key's.
    for (const auto& c : colors)
        if (c != wheel->keyColor()) c->setSaturation(0), c->setBrightness(0);
    const QPointF spot = centreOf(wheel->keyColor());

    EXPECT_EQ(wheel->colorAtPoint(spot, nullptr), wheel->keyColor()) << "the key lies above the others";
    wheel->setSelectedColor(colors[1]);
    EXPECT_EQ(wheel->colorAtPoint(spot, nullptr), colors[1]) << "the selection lies above the key";
    EXPECT_EQ(wheel->colorAtPoint(spot, colors[1].get()), wheel->keyColor());
    EXPECT_EQ(wheel->colorAtPoint(spot, wheel->keyColor().get()), colors[4]) << "then the later colours of the list";
    EXPECT_EQ(wheel->colorAtPoint(spot, colors[4].get()), colors[3]);
    EXPECT_EQ(wheel->colorAtPoint(spot, colors[0].get()), nullptr);
    // The selection has to be cleared first, or colors[1] would still lie on top and win the next
    // check.
    wheel->setSelectedColor(nullptr);

    // Move the key inward: among the others the later one in the list wins.
    for (const auto& c : colors)
        if (c != wheel->keyColor()) c->setUsesAbsoluteSaturation(true), c->setSaturation(100);
    // Absolute saturation holds the other four at the rim while the key moves in to 40, which is
    // 55.2 points from the centre. The old spot is then 82.8 points from the key, well outside its
    // box.
    wheel->keyColor()->setSaturation(40);
    EXPECT_EQ(wheel->colorAtPoint(spot, nullptr), colors[4]);

    // The box reaches 18 points from the marker's centre on each axis.
    PTWheel single(QRectF(0, 0, 320, 320));
    single.setColorScheme(PTWheelColorSchemeNone);
    single.setWheelAngle(90);
    const QPointF top = single.rectOfColor(single.keyColor().get()).center();
    struct Offset { QPointF d; bool hits; };
    // 17 and 19 lie on either side of the 18-point limit. The last offset is about 24 points away
    // along the diagonal, so it would miss a circle of radius 18 but hits the square box.
    const Offset offsets[] = {{{17, 0}, true}, {{19, 0}, false}, {{0, 17}, true}, {{0, -19}, false}, {{-17, -17}, true}};
    for (const Offset& o : offsets)
        EXPECT_EQ(single.colorAtPoint(top + o.d, nullptr) != nullptr, o.hits) << o.d.x() << "," << o.d.y();
}

// --- Touches --------------------------------------------------------------------------------------

TEST_F(WheelView, FreeSpinTurnsTheWheelWithTheFinger)
{
    wheel->setWheelAngle(30);
    press(QPointF(0, 138));            // 12 o'clock on the rim
    move(polar(135, 138));
    move(QPointF(-138, 0));            // 9 o'clock
    // The wheel turns by the finger's change of angle, not to the finger's own angle: 30 + (180 -
    // 90) = 120. The stop at 135 degrees shows that the steps of a drag add up.
    EXPECT_FLOAT_EQ(wheel->wheelAngle(), 120);
    release(QPointF(-138, 0));
    // Two moves give two reports; the press and the release add none.
    EXPECT_EQ(delegate.saturation, 2) << "one report per movement";

    // The marker under the finger follows it: the key, dragged from 12 o'clock to 3 o'clock.
    wheel->setWheelAngle(90);
    press(QPointF(0, 138));
    EXPECT_EQ(wheel->selectedColor(), wheel->keyColor());
    move(QPointF(100, 0));
    // The finger went from 90 down to 0 degrees, and the wheel states 0 as 360.
    EXPECT_FLOAT_EQ(wheel->wheelAngle(), 360);
    EXPECT_NEAR(wheel->keyColor()->saturation(), 100.0 * 100 / 138, 1e-3) << "distance from the centre sets saturation";
    release(QPointF(100, 0));
    EXPECT_EQ(wheel->selectedColor(), wheel->keyColor()) << "an ended touch keeps the selection";
}

TEST_F(WheelView, LockedSpinSetsSaturationOfTheTouchedColour)
{
    wheel->setSpinMode(1);
    wheel->keyColor()->setSaturation(80);
    const PTWheelColorRef c3 = wheel->colors()[3]; // position 1, relative saturation -5
    struct Step { QPointF to; float stored; };
    // A relative colour stores its distance from the key's 80. At the centre the absolute
    // saturation is 0, stored as 0 - 80 = -80. A finger 300 points out is held to 100 and gives
    // 20. At 69 points, half the radius, it is 50 and gives -30.
    const Step steps[] = {{{0, 0}, -80}, {{300, 0}, 20}, {polar(200, 69), -30}};
    press(centreOf(c3));
    EXPECT_EQ(wheel->selectedColor(), c3);
    int moves = 0;
    for (const Step& s : steps) {
        move(s.to);
        ++moves;
        // Rounding to whole points can move the finger by up to 0.71 points, which is about 0.51
        // of saturation on a 138-point radius, hence the 0.6.
        EXPECT_NEAR(c3->saturation(), s.stored, 0.6) << s.to.x() << "," << s.to.y();
    }
    release(steps[2].to);
    EXPECT_EQ(wheel->wheelAngle(), 0.0f) << "locked: the wheel does not turn";
    EXPECT_EQ(wheel->keyColor()->saturation(), 80.0f);
    EXPECT_EQ(delegate.saturation, moves);

    // A touch on empty disc clears the selection and still reports each movement.
    const int selections = delegate.selected;
    press(QPointF(-40, -40));
    EXPECT_EQ(wheel->selectedColor(), nullptr);
    EXPECT_EQ(delegate.selected, selections + 1);
    move(QPointF(-50, -40));
    EXPECT_EQ(delegate.saturation, moves + 1);
    release(QPointF(-50, -40));
}

TEST_F(WheelView, CancelledTouchClearsTheSelection)
{
    press(centreOf(wheel->keyColor()));
    // This has to hold before the cancel, otherwise the null check after it would prove nothing.
    ASSERT_EQ(wheel->selectedColor(), wheel->keyColor());
    // A mouse has no cancel event, so the handler is called directly, with an empty set of
    // touches. Unlike an ended touch, which keeps the selection, a cancel must drop it.
    wheel->touchesCancelled({});
    EXPECT_EQ(wheel->selectedColor(), nullptr);
    release(centreOf(wheel->keyColor())); // the finger lifts after the cancel: nothing more happens
    EXPECT_EQ(wheel->selectedColor(), nullptr);
    // The wheel takes the next touch as usual.
    press(centreOf(wheel->colors()[0]));
    EXPECT_EQ(wheel->selectedColor(), wheel->colors()[0]);
    release(centreOf(wheel->colors()[0]));
}

// --- Painting -------------------------------------------------------------------------------------

TEST_F(WheelView, DiscShowsHueByAngleAndSaturationByDistance)
{
    const qreal R = 138;
    for (int mode : {PTWheelModeRYB, PTWheelModeRGB}) {
        wheel->setMode(mode);
        const QImage disc = wheel->wheelImage(2.0);
        // The samples below are computed for 640 pixels, so a wrong size ends the test here
        // instead of failing at each sample.
        ASSERT_EQ(disc.size(), QSize(640, 640));
        for (double angle = 0; angle < 360; angle += 37.5) {
            // Samples keep away from the centre, where the colour is nearly white and 8-bit
            // channels are too coarse to give a steady hue.
            for (double fraction : {0.35, 0.6, 0.9}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " angle " << angle << " at " << fraction);
                const HSB p = pixelHSB(disc, devicePoint(polar(angle, fraction * R), 2.0));
                EXPECT_NEAR(p.alpha, 1.0, 1e-3);
                // The painted hue must agree with the function that maps angles to hues, in both
                // modes. The limit of 0.012 is a little over 4 degrees of the hue circle.
                EXPECT_LT(hueDistance(p.h, pallanto::_hueForAngleAndMode(float(angle), mode)), 0.012f);
                EXPECT_NEAR(p.s, fraction, 0.03);
                EXPECT_NEAR(p.b, 1.0, 0.01);
            }
        }
        // Border, shadow and the transparent corners.
        const QColor border = disc.pixelColor(devicePoint(QPointF(0, R + 1), 2.0).toPoint());
        EXPECT_EQ(border, QColor(Qt::white));
        const QColor shadow = disc.pixelColor(devicePoint(QPointF(-(R + 10), 0), 2.0).toPoint());
        // The shadow is black with partial opacity: the colour channels stay near zero and only
        // alpha tells how strong it is.
        EXPECT_LT(shadow.red() + shadow.green() + shadow.blue(), 10);
        EXPECT_GT(shadow.alphaF(), 0.1);
        EXPECT_LT(shadow.alphaF(), 0.35);
        // At 45 degrees a point 163 from the centre is still inside the square image, about 115
        // points along each axis. On an axis it would fall outside.
        EXPECT_EQ(disc.pixelColor(devicePoint(polar(45, R + 25), 2.0).toPoint()).alpha(), 0);
        EXPECT_EQ(disc.pixelColor(2, 2).alpha(), 0);
    }
}

// QImage copies that share pixels share a cacheKey, so equal keys show that the stored disc was
// handed out again, and different keys that another one was used.
TEST_F(WheelView, DiscIsPaintedOncePerSizeModeAndScale)
{
    PTWheel::invalidateWheelImage(); // whatever earlier tests left
    const QImage first = wheel->wheelImage(1.0);
    wheel->setWheelAngle(75);
    wheel->keyColor()->setSaturation(30);
    EXPECT_EQ(wheel->wheelImage(1.0).cacheKey(), first.cacheKey()) << "turning does not repaint";

    // 130 points out is close to the rim, where the colour is strong enough for a reliable hue. On
    // the 0 to 1 scale yellow is 60/360 = 1/6 and green 120/360 = 1/3.
    const QPointF at120 = devicePoint(polar(120, 130), 1.0);
    EXPECT_LT(hueDistance(pixelHSB(first, at120).h, 1.0f / 6), 0.02f) << "RYB: yellow at 120";
    wheel->setMode(PTWheelModeRGB);
    const QImage rgb = wheel->wheelImage(1.0);
    EXPECT_NE(rgb.cacheKey(), first.cacheKey());
    EXPECT_LT(hueDistance(pixelHSB(rgb, at120).h, 1.0f / 3), 0.02f) << "RGB: green at 120";

    // Other wheels come and go, and modes switch back, without repainting what is cached.
    {
        PTWheel other(QRectF(0, 0, 200, 200));
        EXPECT_EQ(other.wheelImage(1.0).size(), QSize(200, 200));
    }
    EXPECT_EQ(wheel->wheelImage(1.0).cacheKey(), rgb.cacheKey()) << "a destroyed wheel leaves the shared discs";
    wheel->setMode(PTWheelModeRYB);
    EXPECT_EQ(wheel->wheelImage(1.0).cacheKey(), first.cacheKey()) << "back in RYB: the RYB disc as painted";
    EXPECT_NE(wheel->wheelImage(2.0).cacheKey(), first.cacheKey()) << "another scale is another disc";
    // A document's other modes map hues as RYB does, and share its disc.
    wheel->setMode(7);
    EXPECT_EQ(wheel->wheelImage(1.0).cacheKey(), first.cacheKey());

    // A memory warning drops them all; the next draw paints afresh.
    PTWheel::invalidateWheelImage();
    // first still holds the old pixels, so a newly painted disc has another key even though it
    // looks the same.
    EXPECT_NE(wheel->wheelImage(1.0).cacheKey(), first.cacheKey());
}

TEST_F(WheelView, PaintingChangesNothing)
{
    // Each course of changes ends the same whether or not the wheel was painted in between.
    struct Case {
        const char* what;
        std::function<void(PTWheel&)> away, back;
        // Tells whether the exact matched colour outlasts the round trip. Turning the wheel drops
        // it even when the angle comes back; switching the mode or the selection keeps it.
        bool lockHolds;
    };
    const Case cases[] = {
        {"turned away and back", [](PTWheel& w) { w.setWheelAngle(w.wheelAngle() + 40); },
         [](PTWheel& w) { w.setWheelAngle(w.wheelAngle() - 40); }, false},
        {"mode there and back", [](PTWheel& w) { w.setMode(PTWheelModeRGB); }, [](PTWheel& w) { w.setMode(PTWheelModeRYB); },
         true},
        {"a colour selected and let go", [](PTWheel& w) { w.setSelectedColor(w.colors()[0]); },
         [](PTWheel& w) { w.setSelectedColor(nullptr); }, true},
    };
    const Color matched(0.123f, 0.456f, 0.789f);
    for (const Case& c : cases) {
        QStringList outcomes;
        for (bool paint : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (paint ? " with painting" : " without painting"));
            // A new wheel for each run keeps one run's state from leaking into the next, so the
            // two outcomes differ only if painting had an effect.
            auto* w = new PTWheel(QRectF(0, 40, 320, 320));
            window->addSubview(w);
            w->matchKeyColorToColor(matched);
            ASSERT_TRUE(w->keyLockedPreviewColor());
            // Covers both ways of drawing: repaint, which runs the paint event at once where
            // update would wait for the event loop, and renderImage. The saved form of the wheel
            // must be equal before and after.
            const auto paintAll = [&] {
                if (!paint) return;
                const QVariantMap before = w->dictionaryRepresentation();
                w->repaint();
                w->renderImage(2.0);
                EXPECT_EQ(w->dictionaryRepresentation(), before) << "a paint left the wheel as it was";
            };
            paintAll();
            c.away(*w);
            paintAll();
            c.back(*w);
            paintAll();
            EXPECT_EQ(bool(w->keyLockedPreviewColor()), c.lockHolds);
            // While the lock holds, the key shows exactly the matched colour. Once it is gone, the
            // preview no longer equals it.
            EXPECT_EQ(w->previewColorForWheelColor(w->keyColor()) == matched, c.lockHolds);
            // section with start 1 keeps the text after the first '>' and leaves out what comes
            // before it.
            outcomes << PTColorConversionHexStringFromColor(w->keyLockedPreviewColor()) + QLatin1Char(' ')
                            + w->keyColor()->description().section(QLatin1Char('>'), 1);
            delete w;
        }
        // Entry 0 is the run without painting, entry 1 the run with it.
        EXPECT_EQ(outcomes.value(0), outcomes.value(1)) << c.what;
    }
}

TEST_F(WheelView, MarkersSpokesPointerAndSelectionDot)
{
    wheel->setColorScheme(PTWheelColorSchemeComplementary);
    wheel->matchKeyColorToColor(Color(0.2f, 0.4f, 0.8f));
    wheel->setSelectedColor(wheel->colors()[4]); // C4: position 1, across from the key
    const qreal scale = 2.0;
    const QImage image = wheel->renderImage(scale);
    ASSERT_EQ(image.size(), QSize(640, 640));
    // Read after the match, which sets the key and may turn the wheel; the sample points below are
    // laid out from this angle.
    const double w = wheel->wheelAngle();
    const auto key = wheel->keyColor();
    // Saturation is the share of the radius: 75 would put the marker 103.5 points from the centre.
    const double keyDistance = 138.0 * wheel->absoluteSaturationOfColor(key) / 100.0;

    const QPointF keyCentre = polar(w, keyDistance);
    EXPECT_TRUE(nearColor(image.pixelColor(devicePoint(keyCentre, scale).toPoint()), Color(0.2f, 0.4f, 0.8f)))
        << "the key's fill is its exact matched colour";
    // The ring, across the marker from the pointer side, and the pointer beyond the rim side.
    const QPointF tangent = polar(w + 90, 14);
    EXPECT_EQ(image.pixelColor(devicePoint(keyCentre + tangent, scale).toPoint()), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(devicePoint(polar(w, keyDistance + 17.5), scale).toPoint()), QColor(Qt::white));

    // The selected colour: its fill, with a white dot at its centre.
    const auto c1 = wheel->colors()[4];
    // c1 is colors()[4], the colour selected above. Its place is worked out from its own absolute
    // angle and saturation, as the key's was.
    const QPointF c1Centre = polar(wheel->absoluteAngleOfColor(c1), 138.0 * wheel->absoluteSaturationOfColor(c1) / 100.0);
    EXPECT_EQ(image.pixelColor(devicePoint(c1Centre, scale).toPoint()), QColor(Qt::white));
    // 8 points from the centre is past the white dot and still inside the ring at 14, so the fill
    // itself shows there.
    EXPECT_TRUE(nearColor(image.pixelColor(devicePoint(c1Centre + polar(w + 90, 8), scale).toPoint()),
                          *wheel->previewColorForWheelColor(c1)));

    // The scheme's second spoke points away from the key: whitish halfway out, where no marker lies.
    const HSB spoke = pixelHSB(image, devicePoint(polar(w + 180, 69), scale));
    // The bare disc has a saturation of 0.5 halfway out. The white spoke brings it below 0.25, and
    // 30 degrees to the side the plain disc gives the value to compare with.
    const HSB beside = pixelHSB(image, devicePoint(polar(w + 150, 69), scale));
    EXPECT_LT(spoke.s, 0.25f);
    EXPECT_NEAR(beside.s, 0.5, 0.05);

    // The view paints the same through its paint event.
    const QImage onScreen = wheel->grab().toImage();
    // grab uses the screen's own pixel ratio, so the sample is placed with the ratio of the
    // grabbed image and not with the fixed scale of 2.
    EXPECT_TRUE(nearColor(onScreen.pixelColor(devicePoint(keyCentre, onScreen.devicePixelRatio()).toPoint()),
                          Color(0.2f, 0.4f, 0.8f)));
}

// The on-screen wheel keeps what lies under the selected marker between frames; after any change it
// shows what a fresh drawing of the wheel shows.
TEST_F(WheelView, FramesFollowEveryChange)
{
    const qreal scale = 2.0;
    // Draws through the paint event, the path that reuses what was kept from earlier frames. The
    // ratio of 2 maps 640 pixels to 320 points, and the fill is needed because a new QImage holds
    // undefined pixels.
    const auto frame = [&] {
        QImage image(QSize(640, 640), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        wheel->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    // Returns the largest gap in a single channel, alpha included, from 0 to 255. It walks a's
    // width and height and reads b at the same places, so the sizes must match.
    const auto largestDifference = [](const QImage& a, const QImage& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y) {
            const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                most = std::max({most, std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                 std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
        }
        return most;
    };
    struct Case {
        const char* what;
        std::function<void(PTWheel&)> change;
        // False for a change that leaves the picture as it was, such as dropping the cached discs.
        bool shows = true;
    };
    // The cases build on one another, so their order matters. The first two need the selection
    // made before the loop, and the key is darkened right after it has been selected. Nothing may
    // use selectedColor between the case that clears the selection and the one that sets it again.
    const Case cases[] = {
        {"the selected colour darkened", [](PTWheel& w) { w.selectedColor()->setBrightness(20); }},
        {"the selected colour moved in", [](PTWheel& w) { w.selectedColor()->setSaturation(40); }},
        {"another colour darkened", [](PTWheel& w) { w.colors()[0]->setBrightness(10); }},
        {"another colour moved in", [](PTWheel& w) { w.colors()[1]->setSaturation(30); }},
        {"the wheel turned", [](PTWheel& w) { w.setWheelAngle(w.wheelAngle() + 33); }},
        {"another scheme", [](PTWheel& w) { w.setColorScheme(PTWheelColorSchemeTriadic); }},
        {"another colour selected", [](PTWheel& w) { w.setSelectedColor(w.colors()[1]); }},
        {"the key selected", [](PTWheel& w) { w.setSelectedColor(w.keyColor()); }},
        {"the key darkened while selected", [](PTWheel& w) { w.keyColor()->setBrightness(35); }},
        {"nothing selected", [](PTWheel& w) { w.setSelectedColor(nullptr); }},
        {"the discs dropped", [](PTWheel&) { PTWheel::invalidateWheelImage(); }, false},
        {"a colour selected again", [](PTWheel& w) { w.setSelectedColor(w.colors()[3]); }},
    };
    wheel->setColorScheme(PTWheelColorSchemeAnalogous);
    wheel->setSelectedColor(wheel->colors()[3]);
    // Draws once so that the first case already starts from a wheel with a kept frame.
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken just before the change, so what the wheel keeps belongs to the old state. If the
        // change failed to refresh it, shown would still carry the old picture.
        const QImage before = frame();
        c.change(*wheel);
        const QImage shown = frame();
        const QImage fresh = wheel->renderImage(scale);
        ASSERT_EQ(shown.size(), fresh.size());
        // Compares with the fresh drawing, which does not depend on kept frames. If the change
        // were invisible, a stale frame would pass the next check unnoticed.
        if (c.shows) EXPECT_GT(largestDifference(before, fresh), 0) << "the change shows";
        // Drawing over kept pixels can round differently from a full drawing, so two steps of 255
        // are allowed.
        EXPECT_LE(largestDifference(shown, fresh), 2);
    }
}

TEST_F(WheelView, ControlsReachTheWheelAndModeChangesFade)
{
    platform::SegmentedControl modes(QStringList{"RYB", "RGB"});
    modes.setSelectedSegmentIndex(1);
    // The index of the chosen segment is the mode: 1 is RGB.
    wheel->setModeWithControl(&modes);
    EXPECT_EQ(wheel->mode(), PTWheelModeRGB);
    EXPECT_TRUE(platform::Transition::isRunning(wheel, QStringLiteral("transitionViewAnimation")));
    // 0.2 seconds is enough for the fade to end.
    platform::RunLoop::main().advance(0.2);
    EXPECT_FALSE(platform::Transition::isRunning(wheel, QStringLiteral("transitionViewAnimation")));
    // A null control leaves the mode alone.
    wheel->setModeWithControl(nullptr);
    EXPECT_EQ(wheel->mode(), PTWheelModeRGB);

    // The brightness slider sets the selected colour's absolute brightness, within 0 to 100.
    platform::Slider slider;
    slider.setMinimumValue(0);
    slider.setMaximumValue(100);
    slider.setValue(35);
    wheel->setBrightnessOfSelectedColor(&slider);
    EXPECT_EQ(wheel->keyColor()->brightness(), 100.0f) << "nothing selected: nothing changes";
    const PTWheelColorRef c2 = wheel->colors()[1];
    wheel->setSelectedColor(c2);
    wheel->setBrightnessOfSelectedColor(&slider);
    EXPECT_EQ(wheel->absoluteBrightnessOfColor(c2), 35.0f);
    // The slider gives an absolute 35, but the colour stores its offset from the key's 100: 35 -
    // 100 = -65.
    EXPECT_EQ(c2->brightness(), -65.0f);
    // A control of another kind is ignored, so the stored value stays at -65.
    wheel->setBrightnessOfSelectedColor(&modes); // not a slider
    EXPECT_EQ(c2->brightness(), -65.0f);

    // Applying a document fades too, unless asked not to.
    platform::RunLoop::main().advance(0.2);
    // The call without a fade comes first and after the run loop has advanced; a fade still
    // running from before would make the next check fail.
    wheel->applyDictionaryRepresentation(wheel->dictionaryRepresentation(), false);
    EXPECT_FALSE(platform::Transition::isRunning(wheel, QStringLiteral("transitionViewAnimation")));
    wheel->applyDictionaryRepresentation(wheel->dictionaryRepresentation());
    EXPECT_TRUE(platform::Transition::isRunning(wheel, QStringLiteral("transitionViewAnimation")));
}

// Scripts and screen readers read the wheel as the user sees it: its mode, scheme, and every shown colour
// in wheel order with the key and the selection marked.
TEST_F(WheelView, DescribesModeSchemeAndShownColours)
{
    wheel->setMode(1);
    // The scheme is set by number, and the expected text takes its name from the wheel itself.
    wheel->setColorScheme(16);
    wheel->setSelectedColor(wheel->colors().back());
    const QString text = wheel->describeContent();
    QStringList expected;
    for (const auto& c : wheel->colors()) {
        // The expected colours are the previews the wheel shows, not the stored relative values. A
        // colour that is both key and selection would carry both marks, key first.
        QString entry = "#" + PTColorConversionHexStringFromColor(wheel->previewColorForWheelColor(c.get()));
        if (c == wheel->keyColor()) entry += "(key)";
        if (c == wheel->colors().back()) entry += "(selected)";
        expected << entry;
    }
    // Only the beginning and the end of the text are compared, so the angle's value in between is
    // left open.
    EXPECT_TRUE(text.startsWith("mode=RGB scheme=" + wheel->colorSchemeAsString() + " angle=")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("colors=" + expected.join(' '))) << text.toStdString();
    // The expected list is built from the same colours, so without this check a list that lacked
    // the key would still match.
    EXPECT_TRUE(text.contains("(key)")) << text.toStdString();
}
