/*
 * Checks how swatch wells look, track touches and ask for redraws, mostly through tables of cases
 * run one after another. The look tests draw a well onto an opaque canvas filled with kUnder and
 * compare single pixels with colours worked out by the small Rgb helpers, layer by layer. The
 * touch tests call the well's touch methods directly, or play script lines through a window, and
 * compare the events sent and the highlight with what is expected. The last test drives a whole
 * gallery page, found by its title, in the same way. Sample points are in points and not pixels,
 * so the same case can be checked at several scales.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

#include "GalleryPage.h"
#include "Label.h"
#include "PTSwatchWellControl.h"
#include "PTSwatchWellSearchControl.h"
#include "PTSwatchWellView.h"
#include "ScriptDriver.h"
#include "ViewController.h"
#include "Window.h"

using platform::Color;

namespace {

// What lies beneath the wells in these tests: an opaque colour none of the wells uses, on an opaque
// canvas (a window's backing store has no transparency either).
const Color kUnder(0.2f, 0.6f, 0.4f);

// Components run from 0 to 1 in double, so that several blended layers can be worked out without
// rounding in between. There is no alpha: an Rgb is what is finally seen on the opaque canvas.
struct Rgb {
    double r, g, b;
};

// Drops the alpha, so a translucent colour has to go through over() with its alpha given
// separately.
Rgb rgb(const Color& c) { return {c.red, c.green, c.blue}; }
// Blends a colour that is not premultiplied onto an opaque one. Red at 0.5 over kUnder (0.2, 0.6,
// 0.4) gives (0.6, 0.3, 0.2).
Rgb over(const Rgb& top, double alpha, const Rgb& under)
{
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha)};
}
// The same as laying black at alpha 1 - f over the colour: a factor of 0.6 stands for black at
// 0.4, and 0.85 for black at 0.15.
Rgb scaled(const Rgb& c, double f) { return {c.r * f, c.g * f, c.b * f}; }

// A view drawn as the window draws it, at a scale, onto an opaque canvas showing kUnder.
QImage renderOnCanvas(QWidget& view, qreal scale = 1.0)
{
    // The canvas is allocated in device pixels, so a 60 by 40 view at scale 2 gets 120 by 80.
    QImage canvas((QSizeF(view.size()) * scale).toSize(), QImage::Format_RGB32);
    // With the ratio set, painting on the canvas works in points, and pixelIs can read the scale
    // back from the image.
    canvas.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised memory, so it must be filled before the view is drawn over
    // it; the parts the view leaves clear then show kUnder.
    canvas.fill(kUnder.toQColor());
    // Passing DrawChildren alone leaves out DrawWindowBackground, which would have Qt paint the
    // widget's own background over kUnder and hide whether the well is transparent.
    view.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    return canvas;
}

// The colour at a point given in points (the pixel whose top-left corner is there).
::testing::AssertionResult pixelIs(const QImage& image, QPointF point, const Rgb& want, double tolerance = 2.5)
{
    // The scale comes from the image, so callers pass the same point at each density. At 2x the
    // point (2.25, 7.25) reads pixel (4, 14). Flooring picks the pixel that contains the point,
    // and the point must lie within the image.
    const qreal s = image.devicePixelRatio();
    const int x = static_cast<int>(std::floor(point.x() * s)), y = static_cast<int>(std::floor(point.y() * s));
    const QColor got = image.pixelColor(x, y);
    // The differences are in steps of 0 to 255, with the wanted value left unrounded: 0.1 becomes
    // 25.5. The default tolerance of 2.5 leaves room for the rounding each blended layer adds.
    const double dr = std::abs(got.red() - want.r * 255), dg = std::abs(got.green() - want.g * 255),
                 db = std::abs(got.blue() - want.b * 255);
    // Each channel must be within the tolerance by itself; the differences are not added up.
    if (dr <= tolerance && dg <= tolerance && db <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << point.x() << ", " << point.y() << ") got (" << got.red() << ", "
                                         << got.green() << ", " << got.blue() << ") want (" << want.r * 255 << ", "
                                         << want.g * 255 << ", " << want.b * 255 << ")";
}

// Builds one touch for the direct calls. The id is the same each time, so successive touches
// belong to one finger, and the previous location equals the current one, so a touch carries no
// movement of its own.
platform::Touch touchAt(QPointF p, platform::Touch::Phase phase)
{
    platform::Touch t;
    t.id = 1;
    t.phase = phase;
    t.windowLocation = p;
    t.previousWindowLocation = p;
    return t;
}

const Rgb kWhite{1, 1, 1};
// The blue is the dark sample and the yellow the light one: their components add up to 1.1 and
// 2.1, on either side of the 1.8 at which the magnifying glass changes its tone.
const Color kBlue(0.1f, 0.2f, 0.8f);
const Color kYellow(1.0f, 0.9f, 0.2f);

// --- PTSwatchWellView ------------------------------------------------------------------------------------

TEST(SwatchWellView, MarksAndFramesAtTheirPlaces)
{
    // Dark colours get a white selection frame, light ones black at 0.4.
    const struct {
        // The last cases fix the drawing order: key cap first, then the selection frame, then the
        // outer frame. Black at 0.4 over the white cap gives 0.6 in each channel, while the
        // outermost point stays pure white. The light frame on yellow is expected at (0.6, 0.54,
        // 0.12).
        const char* what;
        Color color;
        bool key, selection;
        QPointF point;
        Rgb want;
    } cases[] = {
        {"plain swatch", kBlue, false, false, {20, 20}, rgb(kBlue)},
        {"outer frame", kBlue, false, false, {0, 20}, kWhite},
        {"outer frame, bottom right", kBlue, false, false, {39, 39}, kWhite},
        {"inside the outer frame", kBlue, false, false, {1, 20}, rgb(kBlue)},
        {"no selection frame unless asked", kBlue, false, false, {2, 20}, rgb(kBlue)},
        {"selection frame on a dark colour", kBlue, false, true, {2, 20}, kWhite},
        {"selection frame on a light colour", kYellow, false, true, {37, 20}, scaled(rgb(kYellow), 0.6)},
        {"inside the selection frame", kYellow, false, true, {3, 20}, rgb(kYellow)},
        {"key cap at the top middle", kBlue, true, false, {20, 6}, kWhite},
        {"key cap is 8 points deep", kBlue, true, false, {20, 9}, rgb(kBlue)},
        {"key cap narrows towards the sides", kBlue, true, false, {3, 7}, rgb(kBlue)},
        {"selection frame over the key cap", kYellow, true, true, {20, 2}, {0.6, 0.6, 0.6}},
        {"outer frame over the key cap", kYellow, true, true, {20, 0}, kWhite},
    };
    // A fresh well for each case keeps marks from carrying over. Each frame is one point wide, so
    // the same point must hold at both scales: (39, 39) reads pixel (39, 39) at 1x and (78, 78) at
    // 2x.
    for (const auto& c : cases) {
        PTSwatchWellView well(QRectF(0, 0, 40, 40));
        well.setColor(c.color);
        well.setDrawsKeyIndicator(c.key);
        well.setDrawsSelectionIndicator(c.selection);
        for (qreal scale : {1.0, 2.0})
            EXPECT_TRUE(pixelIs(renderOnCanvas(well, scale), c.point, c.want)) << c.what << " at " << scale << "x";
    }
}

// With no colour set, nothing may be filled in, yet the white outer frame is still drawn.
TEST(SwatchWellView, WithoutColourShowsWhatLiesBeneath)
{
    PTSwatchWellView well(QRectF(0, 0, 24, 24));
    const QImage image = renderOnCanvas(well);
    EXPECT_TRUE(pixelIs(image, {12, 12}, rgb(kUnder)));
    EXPECT_TRUE(pixelIs(image, {0, 12}, kWhite));
}

// --- PTSwatchWellControl, flat --------------------------------------------------------------------------

std::unique_ptr<PTSwatchWellControl> flatWell(qreal width = 90, qreal height = 30)
{
    // The frame setting is left at its default, which is on. A width of 90 divides into three
    // stripes of 30 or two of 45, so the stripe boundaries fall on whole pixels.
    auto well = std::make_unique<PTSwatchWellControl>(QRectF(0, 0, width, height));
    well->setRendersAsButton(false);
    return well;
}

TEST(SwatchWellControl, NewWellIsAFramedButtonOnAClearBackground)
{
    // Both constructors must give the same defaults. The checks are EXPECTs and not ASSERTs, since
    // an ASSERT would return before the delete and leak the wells.
    for (auto* well : {new PTSwatchWellControl, new PTSwatchWellControl(QRectF(0, 0, 30, 30))}) {
        EXPECT_TRUE(well->drawsFrame());
        EXPECT_TRUE(well->rendersAsButton());
        EXPECT_EQ(well->backgroundColor(), Color::clearColor());
        EXPECT_FALSE(well->isOpaqueBackground());
        EXPECT_FALSE(well->color().has_value());
        delete well;
    }
    // The search control must start with the button look too, even though it is a class of its
    // own.
    EXPECT_TRUE(PTSwatchWellSearchControl().rendersAsButton());
}

TEST(SwatchWellControl, FlatWellWithoutColourIsTransparentInsideItsFrame)
{
    // Turning the frame off must clear the edge and leave the inside as it was. The point (89, 29)
    // is the last pixel of the 90 by 30 well, so the frame has to reach the far corner.
    for (bool frame : {true, false}) {
        auto well = flatWell();
        well->setDrawsFrame(frame);
        const QImage image = renderOnCanvas(*well);
        EXPECT_TRUE(pixelIs(image, {45, 15}, rgb(kUnder))) << "frame " << frame;
        EXPECT_TRUE(pixelIs(image, {0, 15}, frame ? kWhite : rgb(kUnder))) << "frame " << frame;
        EXPECT_TRUE(pixelIs(image, {89, 29}, frame ? kWhite : rgb(kUnder))) << "frame " << frame;
    }
}

TEST(SwatchWellControl, ColoursMakeEqualStripesFromTheLeft)
{
    // The stripes are told apart by three colours that differ from each other and from kBlue, so a
    // well showing its single colour where stripes belong would fail.
    const Color red(0.9f, 0.1f, 0.1f), green(0.1f, 0.8f, 0.2f), violet(0.5f, 0.1f, 0.7f);
    const struct {
        // The list wins over the single colour whenever it is not empty. The points sit on either
        // side of the boundaries: with three colours, 29.5 is still in the first stripe and 30.5
        // in the second, as 90 / 3 is 30; with two, the change comes at 45.
        std::vector<Color> colors;
        std::optional<Color> color;
        qreal x;
        Rgb want;
    } cases[] = {
        {{red, green, violet}, kBlue, 15, rgb(red)},
        {{red, green, violet}, kBlue, 29.5, rgb(red)},
        {{red, green, violet}, kBlue, 30.5, rgb(green)},
        {{red, green, violet}, kBlue, 59.5, rgb(green)},
        {{red, green, violet}, kBlue, 60.5, rgb(violet)},
        {{red, green, violet}, std::nullopt, 88, rgb(violet)},
        {{red, green}, kBlue, 44.5, rgb(red)},
        {{red, green}, kBlue, 45.5, rgb(green)},
        {{}, kBlue, 45, rgb(kBlue)}, // no stripes: the colour shows
        {{red}, std::nullopt, 45, rgb(red)},
    };
    // Both the colour and the list are set on each well, so the cases show which of the two is
    // drawn.
    for (const auto& c : cases) {
        auto well = flatWell();
        well->setColor(c.color);
        well->setColors(c.colors);
        for (qreal scale : {1.0, 2.0})
            EXPECT_TRUE(pixelIs(renderOnCanvas(*well, scale), {c.x, 15}, c.want))
                << c.colors.size() << " colours at x " << c.x << ", " << scale << "x";
    }
}

TEST(SwatchWellControl, TranslucentColourReplacesInsteadOfBlending)
{
    auto well = flatWell();
    well->setColor(Color(1, 0, 0, 0.5f));
    // The well's own layer holds the half-transparent red; laid over the canvas it shows half of each.
    EXPECT_TRUE(pixelIs(renderOnCanvas(*well), {45, 15}, over({1, 0, 0}, 0.5, rgb(kUnder))));
}

// --- PTSwatchWellControl, button ------------------------------------------------------------------------

TEST(SwatchWellControl, OutlineIsTheRectangleWithCornersRoundedToFive)
{
    // The path starts with a unit rectangle at the origin so that the last case, (0.5, 0.5), can
    // tell whether the old contents were cleared.
    QPainterPath path;
    path.addRect(0, 0, 1, 1); // replaced, not added to
    // A QPainterPath fills by the odd-even rule by default, under which overlapping pieces cut
    // holes into each other. That is why points near the corners, such as (12, 26), are checked as
    // well as the middle. At the top left the corner circle is centred on (15, 25): (10.5, 20.5)
    // is about 6.4 away and so outside.
    PTSwatchWellControl::_setClippingPathWithContextRef(path, QRectF(10, 20, 60, 40));
    const struct {
        QPointF point;
        bool inside;
    } cases[] = {
        {{40, 40}, true},       {{10.5, 40}, true},    {{40, 20.5}, true},   {{69.5, 40}, true},
        {{40, 59.5}, true},     {{12, 26}, true},      {{16, 21}, true},     {{15.5, 25.5}, true},
        {{66, 58}, true},       {{11.5, 56}, true},    {{67, 22.5}, true},   {{10.5, 20.5}, false},
        {{69.5, 20.5}, false},  {{69.5, 59.5}, false}, {{10.5, 59.5}, false}, {{9.5, 40}, false},
        {{40, 60.5}, false},    {{0.5, 0.5}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(path.contains(c.point), c.inside) << "(" << c.point.x() << ", " << c.point.y() << ")";
}

// The button look of a 60 × 40 well, measured at 2x so that its half-point steps fall on whole pixels.
TEST(SwatchWellControl, ButtonLookBevelShadowAndGloss)
{
    // The expected colours are built up from the plain colour in the order the layers lie: shadow
    // first, then gloss. Each shadow layer multiplies by 0.85, so three of them leave about 0.61
    // of the colour.
    const Rgb c = rgb(kBlue);
    // The gloss is white whose alpha falls from 0.25 at y = 0 to 0.125 at y = 18, which gives
    // about 0.234 at y = 2.25. At 2x a row is half a point high, so 2.25 is the centre of the row
    // from 2.0 to 2.5.
    const double glossTop = 0.25 - 0.125 * (2.25 / 18.0); // the gradient at y = 2.25, its end at 40/2 − 2
    const double glossMid = 0.25 - 0.125 * (10.25 / 18.0);
    const struct {
        const char* what;
        QPointF point;
        Rgb want;
    } cases[] = {
        {"body", {30, 20.25}, c},
        {"below the gloss", {30, 30.25}, c},
        {"three layers of shadow under the top edge", {30, 1.25}, scaled(c, std::pow(0.85, 3))},
        {"two layers of shadow, glossed", {30, 2.25}, over(kWhite, glossTop, scaled(c, 0.85 * 0.85))},
        {"one layer of shadow, glossed", {30, 3.25}, over(kWhite, 0.25 - 0.125 * (3.25 / 18.0), scaled(c, 0.85))},
        {"gloss half-way", {30, 10.25}, over(kWhite, glossMid, c)},
        {"light above the bottom", {30, 36.25}, over(kWhite, 0.2, c)},
        {"the 1-point margin at the left", {0.25, 20.25}, rgb(kUnder)},
        {"the 2-point margin at the bottom", {30, 38.25}, rgb(kUnder)},
        {"rounded corner", {1.25, 0.25}, rgb(kUnder)},
        {"where a corner circle overlaps the side", {2.25, 7.25}, over(kWhite, 0.25 - 0.125 * (7.25 / 18.0), c)},
    };
    PTSwatchWellControl well(QRectF(0, 0, 60, 40));
    well.setColor(kBlue);
    // At 2x the quarter-point positions in the table are pixel centres: y = 20.25 falls in row 40,
    // which spans 20.0 to 20.5.
    const QImage image = renderOnCanvas(well, 2.0);
    for (const auto& k : cases) EXPECT_TRUE(pixelIs(image, k.point, k.want)) << k.what;
}

TEST(SwatchWellControl, ButtonWithoutColourShowsGreyBodyWithDarkTopAndLightBottomRims)
{
    PTSwatchWellControl well(QRectF(0, 0, 60, 40));
    // The expected colours below contain no white frame, and the sample at the left edge must be
    // bare canvas.
    well.setDrawsFrame(true); // plays no part in the button look
    const QImage image = renderOnCanvas(well, 2.0);
    const Rgb grey{0.5, 0.5, 0.5}, black{0, 0, 0};
    const Rgb u = rgb(kUnder);
    // The body carries three layers: grey, black and white, each at 0.3. The top rim lacks the
    // white and the bottom rim lacks the black. Over kUnder's red of 0.2 this gives 0.29 for grey
    // alone, 0.203 for the top rim, about 0.442 for the body and 0.503 for the bottom rim.
    const Rgb topRim = over(black, 0.3, over(grey, 0.3, u));
    const Rgb body = over(kWhite, 0.3, topRim);
    const Rgb bottomRim = over(kWhite, 0.3, over(grey, 0.3, u));
    EXPECT_TRUE(pixelIs(image, {30, 0.25}, topRim)) << "dark rim along the top";
    EXPECT_TRUE(pixelIs(image, {30, 20.25}, body)) << "grey body";
    EXPECT_TRUE(pixelIs(image, {30, 37.75}, bottomRim)) << "light rim along the bottom";
    EXPECT_TRUE(pixelIs(image, {0.25, 20.25}, u));
}

TEST(SwatchWellControl, ButtonBodyFitsEverySizeAndDensity)
{
    // Wells of several sizes and densities, one after another, each with its own body and rims.
    struct Case { qreal width, height, scale; };
    // The first size comes back at the end, after other sizes and densities, so a body kept from
    // an earlier well and drawn for the wrong one would show.
    const Case cases[] = {{60, 40, 2}, {120, 30, 2}, {60, 40, 1}, {120, 30, 3}, {60, 40, 2}};
    const Rgb grey{0.5, 0.5, 0.5}, black{0, 0, 0};
    const Rgb u = rgb(kUnder);
    const Rgb topRim = over(black, 0.3, over(grey, 0.3, u));
    const Rgb body = over(kWhite, 0.3, topRim);
    const Rgb bottomRim = over(kWhite, 0.3, over(grey, 0.3, u));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.scale << "x");
        PTSwatchWellControl well(QRectF(0, 0, c.width, c.height));
        const QImage image = renderOnCanvas(well, c.scale);
        // One device pixel measured in points, used to step to the last row or column of an area.
        // At 2x it is 0.5, so for a height of 40 the bottom rim is read at 37.5, row 75, just
        // above the 2-point margin.
        const qreal pixel = 1 / c.scale;
        EXPECT_TRUE(pixelIs(image, {c.width / 2, 0}, topRim)) << "dark rim along the top";
        EXPECT_TRUE(pixelIs(image, {c.width / 2, c.height / 2}, body)) << "grey body";
        EXPECT_TRUE(pixelIs(image, {c.width / 2, c.height - 2 - pixel}, bottomRim)) << "light rim along the bottom";
        // (At 1x the last body pixel also holds half the rims' inset edge.)
        if (c.scale >= 2)
            EXPECT_TRUE(pixelIs(image, {c.width - 1 - pixel, c.height / 2}, over(grey, 0.3, u))) << "grey out to the right edge";
        // The last pixel column lies in the 1-point margin, so it must still be the canvas colour.
        EXPECT_TRUE(pixelIs(image, {c.width - pixel, c.height / 2}, u)) << "clear past it";
    }
}

// --- Pressing ---------------------------------------------------------------------------------------------

TEST(SwatchWellControl, PressedButtonDarkensAndPressedFlatWellDoesNot)
{
    // Both looks are highlighted while pressed, but only the button may show it; the flat well
    // must keep its colour.
    for (bool button : {true, false}) {
        PTSwatchWellControl well(QRectF(0, 0, 60, 40));
        well.setRendersAsButton(button);
        well.setColor(kYellow);
        // This point lies below the gloss and above the light at the bottom, so a button that is
        // not pressed shows its plain colour here.
        const QPointF centre(30, 25);
        well.touchesBegan({touchAt(centre, platform::Touch::Phase::Began)});
        ASSERT_TRUE(well.isHighlighted());
        // Two thirds of the colour is what black at one third would leave: the yellow (1, 0.9,
        // 0.2) goes to about (0.67, 0.6, 0.13).
        const Rgb pressed = button ? scaled(rgb(kYellow), 2.0 / 3.0) : rgb(kYellow);
        EXPECT_TRUE(pixelIs(renderOnCanvas(well), centre, pressed)) << "button " << button;
        well.touchesEnded({touchAt(centre, platform::Touch::Phase::Ended)});
        EXPECT_FALSE(well.isHighlighted());
        EXPECT_TRUE(pixelIs(renderOnCanvas(well), centre, rgb(kYellow))) << "button " << button;
    }
}

TEST(SwatchWellControl, TouchTrackingSendsTheControlsEvents)
{
    using Phase = platform::Touch::Phase;
    // The far point is well past the 60 by 40 bounds, so these cases say nothing about touches
    // just beyond the edge.
    const QPointF in(20, 20), far(200, 200);
    const struct {
        const char* what;
        // The highlight list has one entry for each touch, so the two must be the same length; the
        // loop indexes both with i. The highlight goes off when the finger leaves and comes back
        // when it returns, before any release.
        std::vector<std::pair<Phase, QPointF>> touches;
        std::vector<const char*> events;
        std::vector<bool> highlighted; // after each touch
    } cases[] = {
        {"tap", {{Phase::Began, in}, {Phase::Ended, in}}, {"down", "up inside"}, {true, false}},
        {"drag inside",
         {{Phase::Began, in}, {Phase::Moved, {30, 25}}, {Phase::Ended, {30, 25}}},
         {"down", "drag inside", "up inside"},
         {true, true, false}},
        {"stray out and back",
         {{Phase::Began, in}, {Phase::Moved, far}, {Phase::Moved, in}, {Phase::Ended, in}},
         {"down", "drag exit", "drag enter", "up inside"},
         {true, false, true, false}},
        {"let go outside",
         {{Phase::Began, in}, {Phase::Moved, far}, {Phase::Ended, far}},
         {"down", "drag exit", "up outside"},
         {true, false, false}},
        {"cancelled", {{Phase::Began, in}, {Phase::Cancelled, in}}, {"down", "cancel"}, {true, false}},
    };
    for (const auto& c : cases) {
        // The search control is used here, so that it is shown to track touches and send events in
        // the way expected of the wells.
        PTSwatchWellSearchControl well(QRectF(0, 0, 60, 40));
        std::vector<std::string> events;
        // The returned slot copies the name, because record's parameter is gone by the time a
        // signal fires, but refers to the one events list they all append to.
        auto record = [&](const char* name) { return [&events, name] { events.emplace_back(name); }; };
        QObject::connect(&well, &platform::Control::touchDown, record("down"));
        QObject::connect(&well, &platform::Control::touchDragInside, record("drag inside"));
        QObject::connect(&well, &platform::Control::touchDragExit, record("drag exit"));
        QObject::connect(&well, &platform::Control::touchDragEnter, record("drag enter"));
        QObject::connect(&well, &platform::Control::touchUpInside, record("up inside"));
        QObject::connect(&well, &platform::Control::touchUpOutside, record("up outside"));
        QObject::connect(&well, &platform::Control::touchCancel, record("cancel"));
        for (size_t i = 0; i < c.touches.size(); ++i) {
            const auto [phase, point] = c.touches[i];
            const platform::TouchSet set{touchAt(point, phase)};
            switch (phase) {
            case Phase::Began: well.touchesBegan(set); break;
            case Phase::Moved: well.touchesMoved(set); break;
            case Phase::Ended: well.touchesEnded(set); break;
            // Cancelled is the one phase in the table that reaches the default branch.
            default: well.touchesCancelled(set); break;
            }
            EXPECT_EQ(well.isHighlighted(), c.highlighted[i]) << c.what << ", touch " << i;
        }
        // The names are turned into strings first, since comparing const char pointers would
        // compare addresses and not text.
        EXPECT_EQ(events, std::vector<std::string>(c.events.begin(), c.events.end())) << c.what;
    }
}

// A screen may close, destroying the well, from the action a touch sends; the well must not be used after.
TEST(SwatchWellControl, TargetMayDestroyTheWellFromItsAction)
{
    using Phase = platform::Touch::Phase;
    const QPointF in(20, 20);
    const struct {
        const char* what;
        platform::Control::ControlEvents destroyingEvent;
        std::vector<Phase> phases;
    } cases[] = {
        {"touch down", platform::Control::EventTouchDown, {Phase::Began}},
        {"touch up inside", platform::Control::EventTouchUpInside, {Phase::Began, Phase::Ended}},
        {"touch cancel", platform::Control::EventTouchCancel, {Phase::Began, Phase::Cancelled}},
    };
    for (const auto& c : cases) {
        QObject screen;
        // The well lives on the heap because its own action deletes it; a well on the stack would
        // be destroyed twice. The QPointer turns null when the object goes, which is how the test
        // learns of it.
        QPointer<PTSwatchWellControl> well = new PTSwatchWellSearchControl(QRectF(0, 0, 60, 40));
        // The delete runs inside the well's own touch method, so that method goes on after its
        // object is gone and must not touch a member from then on.
        well->addTarget(&screen, [](QObject* sender) { delete sender; }, c.destroyingEvent);
        for (Phase phase : c.phases) {
            // The well must survive up to the phase that sends the chosen event. For touch up
            // inside, this shows that the Began touch did not already destroy it.
            ASSERT_FALSE(well.isNull()) << c.what;
            const platform::TouchSet set{touchAt(in, phase)};
            if (phase == Phase::Began) well->touchesBegan(set);
            else if (phase == Phase::Ended) well->touchesEnded(set);
            else well->touchesCancelled(set);
        }
        EXPECT_TRUE(well.isNull()) << c.what << ": the action ran";
    }
}

// --- Redrawing --------------------------------------------------------------------------------------------

template <typename Well>
class Counting : public Well {
public:
    using Well::Well;
    // Counts the draws and then paints as usual, so the well under test behaves like a plain one.
    void drawRect(QPainter& painter, const QRectF& rect) override
    {
        ++draws;
        Well::drawRect(painter, rect);
    }
    int draws = 0;
};

// Shows the well, lets every pending paint happen, and answers how many draws that took.
template <typename Well>
int drawsAfter(Counting<Well>& well, const std::function<void()>& change)
{
    // Paints still pending from show() or an earlier change are let through before the count is
    // reset, so they are not charged to this change. Qt merges update requests, so callers ask
    // only whether the result is above zero, not how many draws there were.
    QApplication::processEvents();
    well.draws = 0;
    change();
    QApplication::processEvents();
    return well.draws;
}

TEST(SwatchWellRedraw, ChangesRedrawAndRepeatsDoNot)
{
    Counting<PTSwatchWellControl> control(QRectF(0, 0, 60, 40));
    control.show();
    // This has to hold before the table means anything: if no paint reached the well at all, the
    // cases expecting no redraw would pass for the wrong reason.
    ASSERT_GT(drawsAfter(control, [&] { control.setColor(kBlue); }), 0) << "paints reach the well";
    const struct {
        const char* what;
        std::function<void()> change;
        // The cases share one control and depend on their order: each repeat is a repeat only
        // because of the state the case before it left. The first one builds an equal colour anew,
        // so it is the value that counts.
        bool redraws;
    } cases[] = {
        {"the same colour", [&] { control.setColor(Color(0.1f, 0.2f, 0.8f)); }, false},
        {"another colour", [&] { control.setColor(kYellow); }, true},
        {"no colour", [&] { control.setColor(std::nullopt); }, true},
        {"no colour again", [&] { control.setColor(std::nullopt); }, false},
        {"colours", [&] { control.setColors({kBlue, kYellow}); }, true},
        {"equal colours", [&] { control.setColors({kBlue, kYellow}); }, false},
        {"colours in another order", [&] { control.setColors({kYellow, kBlue}); }, true},
        {"flat look", [&] { control.setRendersAsButton(false); }, true},
        {"flat look again", [&] { control.setRendersAsButton(false); }, false},
        {"no frame", [&] { control.setDrawsFrame(false); }, true},
        {"no frame again", [&] { control.setDrawsFrame(false); }, false},
    };
    for (const auto& c : cases) EXPECT_EQ(drawsAfter(control, c.change) > 0, c.redraws) << c.what;

    Counting<PTSwatchWellView> view(QRectF(0, 0, 40, 40));
    view.show();
    EXPECT_GT(drawsAfter(view, [&] { view.setColor(kBlue); }), 0);
    EXPECT_EQ(drawsAfter(view, [&] { view.setColor(kBlue); }), 0);
    // The two marks differ from the colour: setting one stores it but does not schedule a paint.
    EXPECT_EQ(drawsAfter(view, [&] { view.setDrawsKeyIndicator(true); }), 0) << "the caller asks for the redraw";
    EXPECT_EQ(drawsAfter(view, [&] { view.setDrawsSelectionIndicator(true); }), 0);
}

// --- PTSwatchWellSearchControl ------------------------------------------------------------------------------

// An opaque point of a glass image, away from its edge, in the image's points.
QPointF opaquePoint(const QImage& glass)
{
    // Scans row by row from the top left, skipping the outermost pixels, which also keeps x + 1
    // and y + 1 in range. The right and lower neighbours must be opaque as well, so the point is
    // not on a lone pixel. The result is divided by the image's ratio: pixel (6, 8) of a 2x image
    // gives (3, 4).
    const qreal s = glass.devicePixelRatio();
    for (int y = 1; y + 1 < glass.height(); ++y)
        for (int x = 1; x + 1 < glass.width(); ++x)
            if (qAlpha(glass.pixel(x, y)) == 255 && qAlpha(glass.pixel(x + 1, y)) == 255 &&
                qAlpha(glass.pixel(x, y + 1)) == 255)
                return QPointF(x / s, y / s);
    // A negative point means that no such place was found; callers check x before using it.
    return QPointF(-1, -1);
}

TEST(SwatchWellSearchControl, GlassImagesShipInBothTones)
{
    PTSwatchWellSearchControl well;
    const QImage& white = well.whiteMagnifyingGlass();
    const QImage& black = well.blackMagnifyingGlass();
    ASSERT_FALSE(white.isNull()) << "no application image searchWellWhiteMagnifyingGlass (are the resources linked in?)";
    ASSERT_FALSE(black.isNull()) << "no application image searchWellBlackMagnifyingGlass";
    EXPECT_EQ(white.size(), black.size());
    const QPointF inWhite = opaquePoint(white), inBlack = opaquePoint(black);
    ASSERT_GE(inWhite.x(), 0) << "the white glass has an opaque stroke";
    ASSERT_GE(inBlack.x(), 0) << "the black glass has an opaque stroke";
    const qreal s = white.devicePixelRatio();
    // The point is multiplied by the ratio again to get back to pixels. A lightness of 255 is pure
    // white, and 0 in the next check is pure black.
    EXPECT_EQ(QColor(white.pixel((inWhite * s).toPoint())).lightness(), 255);
    EXPECT_EQ(QColor(black.pixel((inBlack * black.devicePixelRatio()).toPoint())).lightness(), 0);
}

TEST(SwatchWellSearchControl, GlassToneAndAlphaFollowTheColour)
{
    const struct {
        // The black glass is expected once red, green and blue add up to 1.8 or more, and no
        // colour counts as dark. The first two cases sit on the limit itself, where rounding
        // matters: 1.0f + 0.8f in float is about 1.79999995, slightly less than the double 1.8.
        const char* what;
        std::optional<Color> color;
        bool blackGlass;
    } cases[] = {
        {"components adding up to exactly 1.8", Color(0.6f, 0.6f, 0.6f), true},
        {"1 + 0.8 + 0", Color(1.0f, 0.8f, 0.0f), true},
        {"white", Color::whiteColor(), true},
        {"just below 1.8", Color(0.6f, 0.6f, 0.59f), false},
        {"black", Color::blackColor(), false},
        {"no colour", std::nullopt, false},
    };
    for (const auto& c : cases) {
        PTSwatchWellSearchControl search(QRectF(0, 0, 60, 40));
        // A plain well with the same colour supplies what lies under the glass, so the button look
        // need not be worked out again here.
        PTSwatchWellControl plain(QRectF(0, 0, 60, 40));
        search.setColor(c.color);
        plain.setColor(c.color);
        const QImage& glass = c.blackGlass ? search.blackMagnifyingGlass() : search.whiteMagnifyingGlass();
        const QPointF inGlass = opaquePoint(glass);
        ASSERT_GE(inGlass.x(), 0) << c.what;
        // The glass is found by its own opaque point, shifted by the origin at which the well
        // draws it, so the test does not depend on the shape of the image.
        const QPointF inWell = PTSwatchWellSearchControl::magnifyingGlassOrigin() + inGlass;
        const QImage withGlass = renderOnCanvas(search), without = renderOnCanvas(plain);
        const QColor beneath = without.pixelColor(inWell.toPoint());
        const Rgb base{beneath.redF(), beneath.greenF(), beneath.blueF()};
        // The black glass is laid on at 0.6 and lets the well show through, so it depends on the
        // colour beneath. The white one is drawn at full strength and hides it.
        const Rgb want = c.blackGlass ? over({0, 0, 0}, 0.6, base) : kWhite;
        EXPECT_TRUE(pixelIs(withGlass, inWell, want)) << c.what;
        // Away from the glass the search well is the plain well.
        EXPECT_EQ(withGlass.pixel(50, 30), without.pixel(50, 30)) << c.what;
    }
}

} // namespace

// --- Through the window, as the headless driver plays touches ---------------------------------------------


namespace {

TEST(SwatchWellInWindow, ScriptedTouchesPressTheWellAndSendItsEvents)
{
    // The host fills the window from its origin, so this frame is also in window coordinates, the
    // ones the scripts use. The script point (130, 225) is (30, 25) within the well.
    const QRectF frame(100, 200, 60, 40);
    const struct {
        const char* what;
        const char* script;
        std::vector<std::string> events;
    } cases[] = {
        {"tap", "tap 130 225", {"down", "up inside"}},
        {"drag within the well", "drag 110 210 150 230 4", {"down", "drag inside", "up inside"}},
        {"drag far away", "press 130 225\nmove 300 450\nrelease 300 450", {"down", "drag exit", "up outside"}},
        {"tap beside the well", "tap 20 20", {}},
    };
    for (const auto& c : cases) {
        platform::Window window;
        auto* host = new platform::View(QRectF(0, 0, platform::Window::Width, platform::Window::Height));
        host->setBackgroundColor(kUnder);
        window.addSubview(host);
        auto* well = new PTSwatchWellControl(frame);
        well->setColor(kYellow);
        host->addSubview(well);
        window.show();
        std::vector<std::string> events;
        auto record = [&events](const char* name) { return [&events, name] { events.emplace_back(name); }; };
        // The touch down goes through addTarget and the others through signals, so both ways of
        // listening are tried with touches that arrive from the window.
        well->addTarget(&window, [&](QObject*) { events.emplace_back("down"); }, platform::Control::EventTouchDown);
        QObject::connect(well, &platform::Control::touchDragInside, record("drag inside"));
        QObject::connect(well, &platform::Control::touchDragExit, record("drag exit"));
        QObject::connect(well, &platform::Control::touchUpInside, record("up inside"));
        QObject::connect(well, &platform::Control::touchUpOutside, record("up outside"));

        platform::ScriptDriver driver(&window);
        ASSERT_EQ(driver.run(QString::fromLatin1(c.script)), 0) << c.what << ": " << driver.error().toStdString();
        // Repeated drag events collapse to one: how many the driver makes is its own affair.
        events.erase(std::unique(events.begin(), events.end()), events.end());
        EXPECT_EQ(events, c.events) << c.what;
        // However the touch ended, inside, outside or beside the well, no highlight may be left
        // over.
        EXPECT_FALSE(well->isHighlighted()) << c.what;
    }
}

TEST(SwatchWellInWindow, PressedButtonShowsDarkerOnScreenUntilReleased)
{
    platform::Window window;
    auto* host = new platform::View(QRectF(0, 0, platform::Window::Width, platform::Window::Height));
    host->setBackgroundColor(kUnder);
    window.addSubview(host);
    auto* well = new PTSwatchWellControl(QRectF(100, 200, 60, 40));
    well->setColor(kYellow);
    host->addSubview(well);
    window.show();

    // One driver is kept for both scripts, since the release in the second ends the touch that the
    // first one began.
    platform::ScriptDriver driver(&window);
    const QPointF centre(130, 225);
    ASSERT_EQ(driver.run("press 130 225"), 0) << driver.error().toStdString();
    // The snapshot is taken between the press and the release, the only time the darker look is on
    // screen.
    EXPECT_TRUE(pixelIs(window.snapshot(1), centre, scaled(rgb(kYellow), 2.0 / 3.0)));
    ASSERT_EQ(driver.run("release 130 225"), 0) << driver.error().toStdString();
    EXPECT_TRUE(pixelIs(window.snapshot(1), centre, rgb(kYellow)));
    // This point is 10 points to the left of the well and must show the host's background.
    EXPECT_TRUE(pixelIs(window.snapshot(1), {90, 225}, rgb(kUnder)));
}

} // namespace

// --- The gallery page, as a script drives it ---------------------------------------------------------------


namespace {

TEST(SwatchWellsPage, ScriptStepsThePaletteAndReportsTheLastEvent)
{
    const auto pages = gallery::PageRegistry::pages();
    auto found = std::find_if(pages.begin(), pages.end(), [](const auto& p) { return p.title == "Swatch wells"; });
    ASSERT_NE(found, pages.end());
    // The page is declared before the window, so it outlives the window when the test ends, also
    // when an ASSERT returns early.
    std::unique_ptr<platform::ViewController> page(found->make());
    platform::Window window;
    window.setRootViewController(page.get());
    window.show();

    // findChildren searches the whole tree and matches subclasses too, so the nine wells include
    // the search wells.
    const auto wells = page->view()->findChildren<PTSwatchWellControl*>();
    const auto views = page->view()->findChildren<PTSwatchWellView*>();
    const auto labels = page->view()->findChildren<platform::Label*>();
    ASSERT_EQ(wells.size(), 9);
    ASSERT_EQ(views.size(), 6);
    ASSERT_FALSE(labels.isEmpty());
    // The status line is taken to be the last label found, so a label added after it on the page
    // would be picked up here instead.
    platform::Label* status = labels.back();
    // Every look is on the page: flat and button, striped, search wells, marked well views.
    int flat = 0, striped = 0, search = 0, keyMarks = 0, selectionMarks = 0;
    for (auto* w : wells) {
        // Each bool adds 0 or 1. The tallies may overlap, as one well can be flat and striped at
        // once, so they need not add up to nine.
        flat += !w->rendersAsButton();
        striped += !w->colors().empty();
        search += qobject_cast<PTSwatchWellSearchControl*>(w) != nullptr;
    }
    for (auto* v : views) {
        keyMarks += v->drawsKeyIndicator();
        selectionMarks += v->drawsSelectionIndicator();
    }
    // These numbers follow the page's contents and have to be changed together with it.
    EXPECT_EQ(flat, 3);
    EXPECT_EQ(striped, 2);
    EXPECT_EQ(search, 3);
    EXPECT_GT(keyMarks, 0);
    EXPECT_GT(selectionMarks, 0);

    // The scripts take window coordinates, while a view's bounds are its own, so the centre is
    // converted first.
    auto centreOf = [](platform::View* v) { return v->convertPointToWindow(v->bounds().center()); };
    // Makes one script line, for example "tap 130 225" from the command tap and the point (130,
    // 225).
    auto line = [](const char* command, QPointF p) {
        return QStringLiteral("%1 %2 %3").arg(QLatin1String(command)).arg(p.x()).arg(p.y());
    };
    platform::ScriptDriver driver(&window);
    PTSwatchWellControl* next = wells.front();
    // A copy, so that it keeps the old colour while the tap changes the well's own.
    const auto before = next->color();
    ASSERT_EQ(driver.run(line("tap", centreOf(next))), 0) << driver.error().toStdString();
    EXPECT_NE(next->color(), before) << "the palette moved on";
    EXPECT_TRUE(status->text().contains("touch up inside")) << status->text().toStdString();

    PTSwatchWellControl* darkSearch = nullptr;
    // Picks a search well whose red is below one half, testing that a colour is set before reading
    // it. The loop does not stop at the first match, so the last one is used.
    for (auto* w : wells)
        if (qobject_cast<PTSwatchWellSearchControl*>(w) && w->color() && w->color()->red < 0.5f) darkSearch = w;
    ASSERT_NE(darkSearch, nullptr);
    // Press and release are separate runs so that the highlight and the status text can be checked
    // while the finger is down.
    ASSERT_EQ(driver.run(line("press", centreOf(darkSearch))), 0) << driver.error().toStdString();
    EXPECT_TRUE(darkSearch->isHighlighted());
    EXPECT_TRUE(status->text().contains("touch down")) << status->text().toStdString();
    ASSERT_EQ(driver.run(line("release", centreOf(darkSearch))), 0);
    EXPECT_FALSE(darkSearch->isHighlighted());
    // The page is taken out of the window while both still exist, before the end of the test
    // destroys them in turn.
    window.setRootViewController(nullptr);
}

} // namespace
