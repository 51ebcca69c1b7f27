/*
 * Tests the colour picker's basic mode: a grid of saturation and brightness cells, the slider and
 * segments that set its hue, and the drawing routines behind them. Geometry and drawing are
 * checked on controls and functions called directly; behaviour is checked on a picker presented in
 * a window. There a touch goes from the window to the grid, which turns the point into a cell, and
 * the cell's colour then reaches the picker. Colours are often compared as hex digits, which hides
 * float rounding; the grid's hue is compared by itself, because a grey's RGB carries none.
 */
#include "PickerFixture.h"

#include <QApplication>
#include <QWheelEvent>

#include "Compositing.h"
#include "Image.h"
#include "PTBasicSpectrumControl.h"
#include "PTColorConversion.h"
#include "PTColorPickerBasicModeController.h"
#include "PTHueSlider.h"

using platform::Color;

namespace {

constexpr int None = PTBasicSpectrumControl::NoCell;

TEST(BasicSpectrumGrid, GeometryOfTheDefaultTenByTen)
{
    PTBasicSpectrumControl grid(QRectF(0, 0, 300, 200));
    EXPECT_EQ(grid.numberOfSaturationSegments(), 10);
    EXPECT_EQ(grid.numberOfBrightnessSegments(), 10);
    EXPECT_EQ(hex(grid.color()), "FF0000");
    EXPECT_TRUE(grid.isMultipleTouchEnabled());
    for (int i = 0; i < 10; ++i) {
        // Ten cells have nine steps between them, so the divisor is 9 and both ends are reached:
        // column 0 gives saturation 0 and column 9 gives 1, while brightness falls from 1 in row 0
        // to 0 in row 9.
        EXPECT_FLOAT_EQ(grid._saturationForCellAtColumn(i), static_cast<float>(i / 9.0)) << i;
        EXPECT_FLOAT_EQ(grid._brightnessForCellAtRow(i), static_cast<float>(1 - i / 9.0)) << i;
    }
    EXPECT_EQ(hex(grid.colorForCell(0, 9)), "FF0000");
    EXPECT_EQ(hex(grid.colorForCell(0, 0)), "FFFFFF");
    EXPECT_EQ(hex(grid.colorForCell(9, 4)), "000000");
    EXPECT_EQ(grid._rectForCellAtRow(0, 0), QRectF(0, 0, 30, 20));
    EXPECT_EQ(grid._rectForCellAtRow(3, 2), QRectF(60, 60, 30, 20));
    // The last row is one bar across the grid; its other cells lie beyond the right edge.
    EXPECT_EQ(grid._rectForCellAtRow(9, 0), QRectF(0, 180, 300, 20));
    EXPECT_EQ(grid._rectForCellAtRow(9, 1), QRectF(300, 180, 300, 20));

    // Row and column are found separately, so (301, 50) has row 2 but no column. Points left of or
    // above the grid count as index 0, points past the right or bottom edge as None. A point on a
    // border belongs to the cell before it: x = 30 is column 0 and 30.5 is column 1.
    const struct {
        QPointF p;
        int row, column;
    } points[] = {
        {{15, 10}, 0, 0},    {{-40, -5}, 0, 0},   {{30, 20}, 0, 0},   {{30.5, 20.5}, 1, 1},
        {{299, 199}, 9, 9},  {{301, 50}, 2, None}, {{50, 201}, None, 1}, {{400, 400}, None, None},
    };
    for (const auto& c : points) {
        EXPECT_EQ(grid._rowAtPoint(c.p), c.row) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(grid._columnAtPoint(c.p), c.column) << c.p.x() << "," << c.p.y();
    }
    // A point on no cell leaves the colour alone.
    grid.setColor(Color(0, 0, 1));
    // The point has row 2 but no column; half a cell must not be enough to choose a colour.
    grid._setColorFromPoint(QPointF(350, 50));
    EXPECT_EQ(hex(grid.color()), "0000FF");
    grid.setColor(std::nullopt);
    EXPECT_EQ(hex(grid.color()), "0000FF");
}

class BasicMode : public PickerTest {
protected:
    PTColorPickerBasicModeController* basic(PTColorPicker* picker)
    {
        auto* mode = picker->basicModeController();
        EXPECT_EQ(picker->activeModeController(), mode);
        return mode;
    }
};

TEST_F(BasicMode, TouchesChooseCellsAndTheGridShowsThem)
{
    PTColorPicker* picker = presentPicker(Color(0, 0, 1));
    PTColorPickerBasicModeController* mode = basic(picker);
    PTBasicSpectrumControl* grid = mode->basicControl();
    ASSERT_TRUE(grid->isVisible());
    EXPECT_FLOAT_EQ(grid->hue(), 2.0f / 3.0f);
    const QRectF cell = grid->_rectForCellAtRow(2, 6); // saturation 6/9, brightness 7/9
    tapIn(*delegate->window, grid, cell.center());
    const Color want = Color::hsb(2.0f / 3.0f, 6.0f / 9.0f, 7.0f / 9.0f);
    EXPECT_EQ(hex(picker->color()), hex(want));
    EXPECT_EQ(hex(mode->color()), hex(want));

    // Pixels: cells in their colours, the chosen one marked in translucent white.
    const QImage shot = renderView(*grid, 2);
    EXPECT_EQ(pixelAt(shot, grid->_rectForCellAtRow(0, 0).center()), "FFFFFF");
    EXPECT_EQ(pixelAt(shot, grid->_rectForCellAtRow(0, 9).center()), "0000FF");
    // Cell 0 of the last row spans the whole grid, so a point 200 to the right of its centre is
    // still on the black bar.
    EXPECT_EQ(pixelAt(shot, grid->_rectForCellAtRow(9, 0).center() + QPointF(200, 0)), "000000");
    EXPECT_EQ(pixelAt(shot, grid->_rectForCellAtRow(4, 3).topLeft() + QPointF(3, 3)), hex(grid->colorForCell(4, 3)));
    const std::string marked = pixelAt(shot, cell.center());
    EXPECT_NE(marked, hex(want));
    // White at half strength over the cell: each channel becomes c * 0.5 + 0.5, so blue 7/9 =
    // 0.778 shows as 0.889 and red 7/27 = 0.259 as 0.630.
    const Color half(want.red * 0.5f + 0.5f, want.green * 0.5f + 0.5f, want.blue * 0.5f + 0.5f);
    EXPECT_EQ(marked, hex(half));

    // A drag moves the choice along; off the grid's right edge the colour stays.
    using Phase = platform::Touch::Phase;
    auto& window = *delegate->window;
    window.sendTouches(Phase::Began, {touchIn(grid, grid->_rectForCellAtRow(1, 1).center(), Phase::Began)});
    window.sendTouches(Phase::Moved, {touchIn(grid, grid->_rectForCellAtRow(1, 8).center(), Phase::Moved)});
    EXPECT_EQ(hex(picker->color()), hex(grid->colorForCell(1, 8)));
    window.sendTouches(Phase::Ended, {touchIn(grid, QPointF(grid->bounds().right() + 1, 20), Phase::Ended)});
    EXPECT_EQ(hex(picker->color()), hex(grid->colorForCell(1, 8)));
}

TEST_F(BasicMode, ACancelledTouchGoesBackToTheColourBeforeIt)
{
    PTColorPicker* picker = presentPicker(Color(0, 0, 1));
    PTBasicSpectrumControl* grid = basic(picker)->basicControl();
    using Phase = platform::Touch::Phase;
    auto& w = *delegate->window;
    const QPointF cell = grid->_rectForCellAtRow(3, 3).center();
    w.sendTouches(Phase::Began, {touchIn(grid, cell, Phase::Began)});
    // The colour changes as soon as the touch begins, so the cancel below has a change to take
    // back.
    EXPECT_EQ(hex(picker->color()), hex(grid->colorForCell(3, 3)));
    w.sendTouches(Phase::Cancelled, {touchIn(grid, cell, Phase::Cancelled)});
    EXPECT_EQ(hex(picker->color()), "0000FF");
}

TEST_F(BasicMode, PinchesStepTheCellCountWithinItsLimits)
{
    PTColorPicker* picker = presentPicker(Color(1, 0, 0));
    PTBasicSpectrumControl* grid = basic(picker)->basicControl();
    const QPointF c = grid->bounds().center();
    auto& w = *delegate->window;
    // The rows build on each other: the grid starts at 10, and each gesture works on the count the
    // one before left. A spread halves the count and a pinch doubles it, between 5 and 80. A
    // change of 7 in the fingers' distance is enough for a step, 6 is too little. One gesture
    // makes one step however far it goes, so 120 to 40 turns 10 into 20, not 80.
    const struct {
        const char* name;
        double from, to;
        int want;
    } steps[] = {
        {"spread by 7: larger cells", 40, 47, 5},   {"spread at 5: no change", 40, 120, 5},
        {"pinch by 7", 47, 40, 10},                  {"pinch by 6: too little", 46, 40, 10},
        {"spread by 6: too little", 40, 46, 10},     {"pinch", 120, 40, 20},
        {"pinch", 120, 40, 40},                      {"pinch", 120, 40, 80},
        {"pinch at 80: no change", 120, 40, 80},     {"spread", 40, 120, 40},
    };
    const Color before = *picker->color();
    for (const auto& s : steps) {
        pinchIn(w, grid, c, s.from, s.to);
        EXPECT_EQ(grid->numberOfSaturationSegments(), s.want) << s.name;
        EXPECT_EQ(grid->numberOfBrightnessSegments(), s.want) << s.name;
        EXPECT_EQ(grid->originalTouchDistance(), static_cast<int>(s.from)) << s.name;
        EXPECT_EQ(grid->lastTouchDistance(), static_cast<int>(s.to)) << s.name;
    }
    // Two fingers choose no colour.
    EXPECT_EQ(*picker->color(), before);
}

TEST_F(BasicMode, CtrlWheelPinchesTheGridOnADesktop)
{
    PTColorPicker* picker = presentPicker(Color(1, 0, 0));
    PTBasicSpectrumControl* grid = basic(picker)->basicControl();
    auto wheel = [&](int notches) {
        const QPointF local = grid->bounds().center();
        const QPointF global = grid->mapToGlobal(local.toPoint());
        QWheelEvent e(local, global, QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &e);
        settle(); // the pinch lifts once the wheel rests
    };
    wheel(1);
    EXPECT_EQ(grid->numberOfSaturationSegments(), 5);
    wheel(-1);
    EXPECT_EQ(grid->numberOfSaturationSegments(), 10);
    // Two notches in one event still count as one pinch, so 10 becomes 20 and not 40.
    wheel(-2);
    EXPECT_EQ(grid->numberOfSaturationSegments(), 20);
    EXPECT_EQ(hex(picker->color()), "FF0000");
}

TEST_F(BasicMode, GreysDisableTheHueControls)
{
    PTColorPicker* picker = presentPicker(Color(0.5f, 0.5f, 0.5f));
    PTColorPickerBasicModeController* mode = basic(picker);
    // A grey has no hue, so the slider rests at 0, and segment 0 is selected though the control is
    // disabled.
    EXPECT_EQ(mode->hueSlider()->value(), 0.0f);
    EXPECT_FALSE(mode->hueSlider()->isEnabled());
    EXPECT_FALSE(mode->basicHueSegmented()->isEnabled());
    EXPECT_EQ(mode->basicHueSegmented()->alpha(), 0.5f);
    EXPECT_EQ(mode->basicHueSegmented()->selectedSegmentIndex(), 0);
    // Blue is the largest channel here, so the hue is (4 + (0.2 - 0.4) / 0.4) / 6 = 7/12, or 210
    // degrees.
    picker->setColor(Color(0.2f, 0.4f, 0.6f));
    EXPECT_TRUE(mode->hueSlider()->isEnabled());
    EXPECT_TRUE(mode->basicHueSegmented()->isEnabled());
    EXPECT_EQ(mode->basicHueSegmented()->alpha(), 1.0f);
    // That hue is no basic hue: no segment selected.
    EXPECT_EQ(mode->basicHueSegmented()->selectedSegmentIndex(), -1);
}

TEST_F(BasicMode, AGreyChosenInTheGridKeepsTheGridsHue)
{
    PTColorPicker* picker = presentPicker(Color(0, 0, 1));
    PTBasicSpectrumControl* grid = basic(picker)->basicControl();
    // White converts to HSB without a usable hue. If the grid took its hue from the colour it had
    // just chosen, it would turn from blue to red, and the next tap would choose from the wrong
    // hue.
    tapIn(*delegate->window, grid, grid->_rectForCellAtRow(0, 0).center());
    EXPECT_EQ(hex(picker->color()), "FFFFFF");
    EXPECT_FLOAT_EQ(grid->hue(), 2.0f / 3.0f);
    tapIn(*delegate->window, grid, grid->_rectForCellAtRow(9, 0).center());
    EXPECT_EQ(hex(picker->color()), "000000");
    EXPECT_FLOAT_EQ(grid->hue(), 2.0f / 3.0f);
}

TEST_F(BasicMode, BasicHuesKeepSaturationAndBrightness)
{
    // The hue is not the index divided by a fixed count: segment 1 is 1/12 and segment 4 is 1/2.
    // An index of -1, which stands for no selection, gives 0, and so does 7.
    EXPECT_EQ(PTColorPickerBasicModeController::_basicHueForSegment(4), 0.5f);
    EXPECT_EQ(PTColorPickerBasicModeController::_basicHueForSegment(1), 1.0f / 12.0f);
    EXPECT_EQ(PTColorPickerBasicModeController::_basicHueForSegment(7), 0.0f);
    EXPECT_EQ(PTColorPickerBasicModeController::_basicHueForSegment(-1), 0.0f);

    PTColorPicker* picker = presentPicker(Color(0.2f, 0.4f, 0.6f));
    PTColorPickerBasicModeController* mode = basic(picker);
    mode->setHueSelectionMode(2, false);
    platform::SegmentedControl* segments = mode->basicHueSegmented();
    segments->setSelectedSegmentIndex(4);
    mode->setBasicHue(segments);
    float h, s, b, h0, s0, b0;
    // A change of hue moves the RGB channels, so the check is made in HSB: saturation (0.6 - 0.2)
    // / 0.6 = 2/3 and brightness 0.6 must survive the move from hue 7/12 to 1/2.
    PTColorConversionRGB2HSB(picker->color()->red, picker->color()->green, picker->color()->blue, &h, &s, &b);
    PTColorConversionRGB2HSB(0.2f, 0.4f, 0.6f, &h0, &s0, &b0);
    EXPECT_NEAR(h, 0.5f, 1e-5);
    EXPECT_NEAR(s, s0, 1e-5);
    EXPECT_NEAR(b, b0, 1e-5);
    EXPECT_FLOAT_EQ(mode->basicControl()->hue(), 0.5f);

    // The mode's own selection of a segment (from a colour of a basic hue) sends no hue change back.
    const Color yellowish = Color::hsb(1.0f / 6.0f, 0.5f, 0.5f);
    picker->setColor(yellowish);
    EXPECT_EQ(segments->selectedSegmentIndex(), 2);
    // Exact equality: a hue sent back would run the colour through HSB again and could change it
    // by rounding.
    EXPECT_EQ(*picker->color(), yellowish);
    // The slider sets the hue the same way.
    mode->hueSlider()->setValue(2.0f / 3.0f);
    mode->setBasicHue(mode->hueSlider());
    PTColorConversionRGB2HSB(picker->color()->red, picker->color()->green, picker->color()->blue, &h, &s, &b);
    EXPECT_NEAR(h, 2.0f / 3.0f, 1e-5);
    EXPECT_NEAR(s, 0.5f, 1e-5);
}

TEST_F(BasicMode, TheToggleSwapsSliderAndSegments)
{
    PTColorPicker* picker = presentPicker(Color(1, 0, 0));
    PTColorPickerBasicModeController* mode = basic(picker);
    EXPECT_EQ(mode->hueSelectionMode(), 1);
    // Tells by identity which control the toolbar holds in its second place; the toggle button
    // must stay in the first, or the answer is "?".
    auto shown = [&] {
        const auto items = mode->hueToolbar()->items();
        if (items.size() != 2 || items[0] != mode->hueSelectionToggleButton()) return std::string("?");
        if (items[1]->customView() == mode->hueSlider()) return std::string("slider");
        if (items[1]->customView() == mode->basicHueSegmented()) return std::string("segments");
        return std::string("other");
    };
    // Equal cache keys mean the same shared image data, so this match needs imageNamed to hand out
    // one cached image for a name, not a fresh load each time.
    auto image = [](const char* name) { return platform::Image::imageNamed(QString::fromLatin1(name)).cacheKey(); };
    EXPECT_EQ(shown(), "slider");
    // The button shows the mode a tap would lead to, not the current one.
    EXPECT_EQ(mode->hueSelectionToggleButton()->image().cacheKey(), image("hueSelectionModeSegmented.png"));
    mode->toggleHueSelectionMode();
    settle();
    EXPECT_EQ(shown(), "segments");
    EXPECT_EQ(mode->hueSelectionMode(), 2);
    EXPECT_EQ(mode->basicHueSegmented()->selectedSegmentIndex(), 0);
    EXPECT_EQ(mode->hueSelectionToggleButton()->image().cacheKey(), image("hueSelectionModeSlider.png"));
    EXPECT_TRUE(mode->hueSlider()->isHidden());
    mode->toggleHueSelectionMode();
    settle();
    EXPECT_EQ(shown(), "slider");
    EXPECT_FALSE(mode->hueSlider()->isHidden());
}

TEST(BasicHueSwatch, SegmentImagesShowTheHueUnderAShadedTop)
{
    const QImage img = PTColorPickerBasicModeController::_basicHueSwatchForHue(1.0f / 3.0f).convertToFormat(QImage::Format_ARGB32);
    const qreal s = img.devicePixelRatio();
    auto at = [&](double x, double y) { return img.pixelColor(int(x * s), int(y * s)); };
    EXPECT_EQ(at(10, 10), QColor(0, 255, 0));
    // The frame: black at 0.2 over green; the top band: a further 0.15 in source-atop.
    EXPECT_EQ(at(0, 10).green(), qRound(255 * 0.8));
    EXPECT_NEAR(at(10, 1).green(), 255 * 0.85, 1.5);
    // Source-atop keeps the alpha of what lies beneath, so the shaded band stays opaque.
    EXPECT_EQ(at(10, 1).alpha(), 255);
}

TEST(PlusDarker, DarkensByWhatTheSourceTakesFromWhite)
{
    // Each channel loses what the source lacks to its own alpha, with 0 as the floor: dst -
    // (srcAlpha - src). Black at alpha 102 turns 200 into 98, while 100 and 50 drop to 0. Alphas
    // add up, capped at 255: 128 + 64 = 192. The source (64, 64, 64, 64) is premultiplied white
    // and so changes no channel but alpha.
    const struct {
        QRgb dst, src, want;
    } cases[] = {
        {qRgba(200, 100, 50, 255), qRgba(0, 0, 0, 102), qRgba(98, 0, 0, 255)},      // black at 0.4
        {qRgba(200, 100, 50, 255), qRgba(255, 255, 255, 255), qRgba(200, 100, 50, 255)}, // white: no change
        {qRgba(200, 100, 50, 255), qRgba(0, 0, 0, 0), qRgba(200, 100, 50, 255)},     // nothing
        {qRgba(200, 100, 50, 255), qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 255)},        // black
        {qRgba(0, 0, 0, 0), qRgba(20, 30, 40, 128), qRgba(0, 0, 0, 128)},            // onto nothing
        {qRgba(128, 128, 128, 128), qRgba(64, 64, 64, 64), qRgba(128, 128, 128, 192)},
    };
    for (const auto& c : cases) {
        const QRgb got = platform::plusDarker(c.dst, c.src);
        EXPECT_EQ(got, c.want) << std::hex << c.dst << " + " << c.src << " -> " << got;
    }
    QImage image(4, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 100, 50));
    // Only the left half is painted, so the right half shows that pixels without source paint are
    // left as they were.
    platform::drawPlusDarker(image, [](QPainter& p) { p.fillRect(QRect(0, 0, 2, 2), QColor(0, 0, 0, 102)); });
    EXPECT_EQ(image.pixel(0, 0), qRgba(98, 0, 0, 255));
    EXPECT_EQ(image.pixel(3, 1), qRgba(200, 100, 50, 255));
}

TEST(HueSliderTrack, GradientRunsRoundTheHueCircleInsideACapsule)
{
    PTHueSlider slider(QRectF(0, 0, 262, 28));
    EXPECT_EQ(slider.trackRectForBounds(slider.bounds()), QRectF(2, 2, 258, 24));
    const QImage track = PTHueSlider::drawTrackImage(QRectF(2, 2, 258, 24), 1).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(track.size(), QSize(258, 24));
    const int mid = 12;
    auto px = [&](int x, int y) { return track.pixelColor(x, y); };
    // Stops at 11 and width - 11: red at both ends, cyan in the middle.
    EXPECT_EQ(px(11 + 3, mid).red(), 255);
    EXPECT_LT(px(11 + 3, mid).blue(), 40);
    // The gradient runs from 11 to 247, so x = 129 is half-way: (129 - 11) / 236 = 0.5, the hue of
    // cyan.
    const QColor cyan = px(129, mid);
    EXPECT_LT(cyan.red(), 20);
    EXPECT_GT(cyan.green(), 230);
    EXPECT_GT(cyan.blue(), 230);
    // Outside the capsule (its corners) nothing is drawn.
    EXPECT_EQ(px(2, 2).alpha(), 0);
    EXPECT_EQ(px(257, 23).alpha(), 0);
    // The top line is darker than the gradient beneath it; the bottom line lighter.
    EXPECT_LT(px(129, 2).green(), px(129, mid).green() - 60);
    // x = 97 is 86 / 236 = 0.36 of the way, close to green at 1/3. Red is near 0 there, so a
    // higher red in row 22 shows a lighter line laid over the gradient.
    const QColor green = px(11 + 86, mid);
    EXPECT_GT(green.green(), 200);
    EXPECT_GT(px(11 + 86, 22).red(), green.red());
    // The slider shows one image on both sides of the thumb, the shared one.
    EXPECT_EQ(slider.minimumTrackImageForState(0).cacheKey(), slider.maximumTrackImageForState(0).cacheKey());
}

} // namespace
