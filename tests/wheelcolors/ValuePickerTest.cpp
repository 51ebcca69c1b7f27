// The detail screen's value picker: digits shown for a value, digits brought into range as they are
// dialled, the modes it steps through, and where the screen moves while it is shown.
#include "WheelColorsTestSupport.h"

#include "Button.h"
#include "PickerView.h"

#include <cmath>
#include "PTColorConversion.h"
#include "SegmentedControl.h"

using namespace wheelcolors_test;
using platform::IndexPath;

namespace {

// Opens the detail screen on the key colour before each test. The other member is whichever of the
// wheel's first two colours is not the key, so the wheel must hold at least two colours; the tests
// need it because hue mode treats the key differently.
class ValuePickerTest : public WheelColorsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it makes the window, the wheel and the list that the
        // next lines use.
        WheelColorsTest::SetUp();
        // On the screen, as the user sees it: the screens' transitions take pictures of it.
        window.makeKeyAndVisible();
        pushList();
        other = wheel->colors()[1] == wheel->keyColor() ? wheel->colors()[0] : wheel->colors()[1];
        showDetail(wheel->keyColor());
    }
    void showDetail(const PTWheelColorRef& color)
    {
        list->_showDetailViewWithColor(color);
        settle();
        detail = list->detailViewController();
        ASSERT_TRUE(detail);
    }
    // Joins the selected rows of the three wheels from left to right. A row's number is the digit
    // it stands for, so rows 0, 5 and 8 read "058".
    QString digits()
    {
        platform::PickerView* p = detail->picker();
        return QStringLiteral("%1%2%3").arg(p->selectedRowInComponent(0)).arg(p->selectedRowInComponent(1)).arg(p->selectedRowInComponent(2));
    }
    // The user turns a wheel to a row: the picker turns it, then reports the settled row.
    void dial(int component, int row)
    {
        detail->picker()->selectRow(row, component, false);
        detail->didSelectRow(*detail->picker(), row, component);
        settle();
    }
    // The top of the detail screen within its superview: 0 at rest, negative once the screen has
    // moved up for the picker.
    double screenTop() { return detail->view()->frame().y(); }

    PTWheelColorRef other;
    PTWheelColorDetailViewController* detail = nullptr;
};

// The mode is 1 for hue, 2 for saturation and 3 for brightness, here and in DialCase.
struct DigitsCase {
    const char* name;
    int mode;
    float value;
    const char* digits;
    friend void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ValuePickerDigits : public ValuePickerTest, public ::testing::WithParamInterface<DigitsCase> {};

TEST_P(ValuePickerDigits, ShowTheValueRoundedAndSplit)
{
    const DigitsCase& c = GetParam();
    platform::Slider* slider = c.mode == 1 ? detail->hueSlider() : c.mode == 2 ? detail->saturationSlider() : detail->brightnessSlider();
    // The slider is set before the mode because the digits are read right after the mode change,
    // with no further step to refresh them.
    slider->setValue(c.value);
    detail->setPickerMode(c.mode);
    EXPECT_EQ(digits(), c.digits);
    // The hundreds wheel offers 0 to 3 for hue, which reaches 360, and only 0 and 1 for the values
    // that end at 100.
    EXPECT_EQ(detail->picker()->numberOfRowsInComponent(0), c.mode == 1 ? 4 : 2);
}

// 44.5 must give 045: rounding halves to even would give 044. 359.6 rounds up to 360 and stays 360
// instead of wrapping to 000.
INSTANTIATE_TEST_SUITE_P(Values, ValuePickerDigits,
                         ::testing::Values(DigitsCase{"Hue359_6", 1, 359.6f, "360"}, DigitsCase{"Hue0_4", 1, 0.4f, "000"},
                                           DigitsCase{"HueHalfRoundsUp", 1, 44.5f, "045"}, DigitsCase{"Saturation7", 2, 7, "007"},
                                           DigitsCase{"Saturation100", 2, 100, "100"}, DigitsCase{"Brightness58", 3, 58.2f, "058"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The before text holds the three digits set at the start, component counts the wheels from the
// left, and row is the digit dialled on that wheel. The after text and the value are the digits
// and the number once the result is in range.
struct DialCase {
    const char* name;
    int mode;
    const char* before;
    int component;
    int row;
    const char* after;
    float value;
    friend void PrintTo(const DialCase& c, std::ostream* os) { *os << c.name; }
};

class ValuePickerDialling : public ValuePickerTest, public ::testing::WithParamInterface<DialCase> {};

TEST_P(ValuePickerDialling, BringsTheNumberIntoRangeAndAppliesIt)
{
    const DialCase& c = GetParam();
    detail->showPicker(c.mode == 1 ? detail->hueButton() : c.mode == 2 ? detail->saturationButton() : detail->brightnessButton());
    settle();
    ASSERT_TRUE(detail->pickerIsVisible());
    // Subtracting '0' turns each character into its row. These turns are not passed to
    // didSelectRow, so only the dial below reports a row to the screen.
    for (int i = 0; i < 3; ++i) detail->picker()->selectRow(c.before[i] - '0', i, false);
    dial(c.component, c.row);
    EXPECT_EQ(digits(), c.after);
    if (c.mode == 1) {
        // The slider follows the colour, and a hue of 360 is red again.
        EXPECT_FLOAT_EQ(std::fmod(detail->hueSlider()->value(), 360.0f), std::fmod(c.value, 360.0f));
        // The key now has that hue (360 is red again).
        const float hue = PTColorConversionHueFromColor(wheel->previewColorForWheelColor(wheel->keyColor()));
        // The conversion gives hue as a fraction of a full turn, so it is scaled to degrees before
        // it is compared, with 0.6 of a degree allowed.
        EXPECT_NEAR(std::fmod(hue * 360.0f, 360.0f), std::fmod(c.value, 360.0f), 0.6f);
    } else {
        // This branch checks saturation alone; a case for mode 3 would need a branch of its own.
        EXPECT_FLOAT_EQ(detail->saturationSlider()->value(), c.value);
        EXPECT_FLOAT_EQ(wheel->absoluteSaturationOfColor(wheel->keyColor()), c.value);
    }
}

// The digit just dialled stays and the others give way. Dialling 3 hundreds on 070 makes 370, so
// the rest drops to give 360; dialling 7 tens on 305 makes 375, so the hundreds drop to give 275.
// In the same way 150 becomes 100 when the hundreds were dialled, but 050 when the tens were.
INSTANTIATE_TEST_SUITE_P(Cases, ValuePickerDialling,
                         ::testing::Values(DialCase{"HueHundredsOverLimit", 1, "070", 0, 3, "360", 360},
                                           DialCase{"HueTensOverLimit", 1, "305", 1, 7, "275", 275},
                                           DialCase{"HueInRange", 1, "100", 2, 9, "109", 109},
                                           DialCase{"SaturationHundredsOverLimit", 2, "050", 0, 1, "100", 100},
                                           DialCase{"SaturationTensOverLimit", 2, "100", 1, 5, "050", 50},
                                           DialCase{"SaturationUnitsOverLimit", 2, "100", 2, 4, "004", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValuePickerTest, ShowingSlidesTheOverlayUpAndMovesTheScreenForTheRowEdited)
{
    detail->showPicker(detail->saturationButton());
    EXPECT_FALSE(detail->pickerIsVisible()) << "visible only once the overlay is up";
    settle();
    ASSERT_TRUE(detail->pickerIsVisible());
    ASSERT_TRUE(detail->pickerView()->superview());
    // The overlay sits beside the detail view in their common superview and fills it, so it does
    // not travel with the screen when that moves up.
    EXPECT_EQ(detail->pickerView()->frame(), detail->view()->superview()->bounds());
    EXPECT_EQ(screenTop(), -32);
    EXPECT_TRUE(detail->saturationButton()->isHighlighted());
    EXPECT_EQ(detail->pickerTitle()->text(), "Saturation");
    // The row being edited stays above the overlay's panel.
    const QRectF row = detail->saturationSlider()->frame().translated(0, screenTop());
    // The row's frame was shifted by the screen's offset and the picker's bounds are converted to
    // the overlay, which fills the superview, so both edges are measured from the same origin.
    EXPECT_LE(row.bottom(), detail->picker()->convertRectToView(detail->picker()->bounds(), detail->pickerView()).top());
    EXPECT_TRUE(detail->picker()->viewForRow(0, 2)) << "the digit rows are on the screen";

    // Another value's button only switches the mode, the screen moving along.
    detail->showPicker(detail->brightnessButton());
    settle(0.1);
    // The presentation frame gives the place reached partway through the animation, which must lie
    // between the saturation offset of -32 and the brightness offset of -89.
    const double moving = detail->view()->presentationFrame().y();
    EXPECT_LT(moving, -32);
    EXPECT_GT(moving, -89) << "the move is animated";
    settle();
    EXPECT_EQ(screenTop(), -89);
    EXPECT_TRUE(detail->brightnessButton()->isHighlighted());
    EXPECT_FALSE(detail->saturationButton()->isHighlighted());

    // Mode, title and digits are reset at once, so they are checked before the clock runs. The
    // slide back and the removal of the overlay are checked only after it.
    detail->hidePicker();
    EXPECT_FALSE(detail->pickerIsVisible());
    EXPECT_EQ(detail->pickerMode(), 0);
    EXPECT_EQ(detail->pickerTitle()->text(), "Unknown");
    EXPECT_EQ(digits(), "000");
    settle();
    EXPECT_EQ(screenTop(), 0);
    EXPECT_FALSE(detail->pickerView()->superview() == detail->view()->superview());
}

TEST_F(ValuePickerTest, DigitWheelsAreDrawnOnTheScreen)
{
    detail->showPicker(detail->hueButton());
    settle();
    const QImage shot = window.snapshot(1);
    // Above the selection bar, inside the middle wheel: the wheel's light face, not the dark frame.
    const QRectF wheel = detail->picker()->convertRectToView(detail->picker()->rectForComponent(1), nullptr);
    // Lightness runs from 0 to 255, so the limit of 150 below asks for a face clearly brighter
    // than the middle.
    const QColor face = shot.pixelColor(int(wheel.center().x()), int(wheel.center().y() - 40));
    EXPECT_GT(face.lightness(), 150) << face.name().toStdString();
}

TEST_F(ValuePickerTest, ClosingWhileOpeningLeavesItClosed)
{
    detail->showPicker(detail->hueButton());
    settle(0.1);
    // The opening animation is still under way here. Its end must neither mark the picker visible
    // nor leave the overlay attached, so the clock runs on before the checks.
    detail->hidePicker();
    settle();
    EXPECT_FALSE(detail->pickerIsVisible());
    EXPECT_FALSE(detail->pickerView()->superview() == detail->view()->superview());
    EXPECT_EQ(screenTop(), 0);
}

TEST_F(ValuePickerTest, KeyColourCyclesThroughHueWhileOtherColoursNeverReachIt)
{
    detail->showPicker(detail->hueButton());
    settle();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        detail->nextPickerMode();
        seen.push_back(detail->pickerMode());
    }
    // Starting from hue, mode 1, four steps give 2, 3, 1 and 2. The two steps back that follow go
    // from 2 to 1 and then wrap to 3.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
    detail->previousPickerMode();
    detail->previousPickerMode();
    EXPECT_EQ(detail->pickerMode(), 3) << "previous from hue wraps to brightness";

    detail->setPickerMode(1);
    detail->setColor(other);
    EXPECT_EQ(detail->pickerMode(), 2) << "showing another colour in hue mode moves to saturation";
    detail->nextPickerMode();
    EXPECT_EQ(detail->pickerMode(), 3);
    detail->nextPickerMode();
    EXPECT_EQ(detail->pickerMode(), 2);
    detail->previousPickerMode();
    EXPECT_EQ(detail->pickerMode(), 3);
    detail->setPickerMode(0);
    detail->nextPickerMode();
    EXPECT_EQ(detail->pickerMode(), 2) << "not even from no mode";
    // The hue digits do nothing to another colour.
    const auto before = wheel->previewColorForWheelColor(other);
    // Setting the mode directly still allows hue for another colour, so the dial itself must leave
    // that colour unchanged.
    detail->setPickerMode(1);
    dial(2, 5);
    EXPECT_EQ(wheel->previewColorForWheelColor(other), before);
}

TEST_F(ValuePickerTest, SteppingToAnotherColourShowsItsValueAndLeavingHidesThePicker)
{
    wheel->setAbsoluteSaturation(40, other.get());
    detail->setColor(other);
    detail->showPicker(detail->saturationButton());
    settle();
    EXPECT_EQ(digits(), "040");
    // The picker follows the colour it shows when stepping.
    const int index = int(std::find(wheel->colors().begin(), wheel->colors().end(), other) - wheel->colors().begin());
    // The first colour has no previous one, so the test then steps forward to index 1 with segment
    // 1; otherwise it steps back with segment 0. The neighbour gets 63 so that its digits cannot
    // be mistaken for the 040 already shown.
    const PTWheelColorRef neighbour = wheel->colors()[size_t(index == 0 ? 1 : index - 1)];
    wheel->setAbsoluteSaturation(63, neighbour.get());
    tapSegment(detail->prevNextSegmented(), index == 0 ? 1 : 0);
    settle();
    EXPECT_EQ(detail->color(), neighbour);
    EXPECT_EQ(digits(), "063");

    nav->popViewController(false);
    settle();
    EXPECT_FALSE(detail->pickerIsVisible());
    EXPECT_EQ(detail->pickerMode(), 0);
}

} // namespace
