/*
 * Checks the picker as a whole rather than what its modes draw: the one shared instance, the wells
 * for the original and the current colour, the delegate, the stored mode and the change from one
 * mode controller to the next. The usual path is to show the picker, let it settle, change
 * something and close it; done() reports to the delegate and stores the mode, while cancel()
 * reports nothing. A colour goes from the picker to a mode when that mode becomes active, and back
 * through the mode's own delegate link. The shared picker and the user defaults outlive single
 * calls, so a new launch is imitated by invalidating the picker and asking for it again.
 */
#include "PickerFixture.h"

#include <QPointer>

#include "Animation.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "PTColorPickerModeController.h"
#include "PTPreferenceKeys.h"
#include "PTSwatchWellControl.h"
#include "SegmentedControl.h"
#include "View.h"

using platform::Color;

namespace {

// Keeps a count beside the last colour because an empty colour is a possible report: without the
// count it would look the same as no report.
struct RecordingDelegate : PTColorPickerDelegate {
    int calls = 0;
    std::optional<Color> last;
    void colorPickerDidSetColor(PTColorPicker&, const std::optional<Color>& color) override
    {
        ++calls;
        last = color;
    }
};

using ColorPickerShell = PickerTest;

TEST_F(ColorPickerShell, OneSharedPickerUntilInvalidated)
{
    // Asking whether the picker exists must not build it; the call to sharedColorPicker() does.
    EXPECT_FALSE(PTColorPicker::sharedColorPickerExists());
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(PTColorPicker::sharedColorPickerExists());
    EXPECT_EQ(PTColorPicker::sharedColorPicker(), picker);
    EXPECT_TRUE(picker->isViewLoaded());
    ASSERT_NE(picker->pickerNavigationController(), nullptr);
    EXPECT_EQ(picker->pickerNavigationController()->topViewController(), picker);
    EXPECT_EQ(picker->navigationItem()->titleView(), picker->modeSegment());
    EXPECT_EQ(picker->modeSegment()->numberOfSegments(), 4);
    PTColorPicker::invalidateSharedColorPicker();
    EXPECT_FALSE(PTColorPicker::sharedColorPickerExists());
}

TEST_F(ColorPickerShell, ShowWithColorFillsBothWellsAndDoneReportsIt)
{
    RecordingDelegate listener;
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    picker->setDelegate(&listener);
    const Color teal(0.1f, 0.6f, 0.55f);
    picker->showWithColor(teal);
    settle();
    EXPECT_TRUE(picker->isShown());
    EXPECT_EQ(delegate->navigation->modalViewController(), picker->pickerNavigationController());
    EXPECT_EQ(hex(picker->originalColor()), hex(teal));
    EXPECT_EQ(hex(picker->color()), hex(teal));
    // Opening with a colour is not a choice made by the user. The delegate was set before the
    // picker was shown, so a report made while opening would have been counted.
    EXPECT_EQ(listener.calls, 0);

    picker->done();
    settle();
    EXPECT_FALSE(picker->isShown());
    EXPECT_EQ(listener.calls, 1);
    ASSERT_TRUE(listener.last.has_value());
    // Compared as colours and not as hex text, which would hide differences smaller than one step
    // in 255.
    EXPECT_EQ(*listener.last, teal);
}

TEST_F(ColorPickerShell, ColoursOutsideTheRangeAreHeldWithinIt)
{
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    // Each component is out of place in its own way: NaN becomes 0, 2.0 becomes 1, -1.0 becomes 0,
    // and the alpha of 0.3 becomes 1.
    picker->showWithColor(Color(std::nanf(""), 2.0f, -1.0f, 0.3f));
    EXPECT_EQ(hex(picker->originalColor()), "00FF00");
    ASSERT_TRUE(picker->color().has_value());
    EXPECT_EQ(*picker->color(), Color(0, 1, 0, 1));
    // Mode 1 comes last because a picker without a stored mode starts there, and setting the mode
    // already shown hands over no colour.
    for (int mode : {2, 3, 4, 1}) {
        picker->setMode(mode, false);
        EXPECT_EQ(hex(picker->activeModeController()->color()), "00FF00") << mode;
    }
}

TEST_F(ColorPickerShell, CancelTellsNobodyAndShowKeepsTheWells)
{
    RecordingDelegate listener;
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    picker->setDelegate(&listener);
    picker->showWithColor(Color(1, 0, 0));
    settle();
    picker->setColor(Color(0, 0, 1));
    picker->cancel();
    settle();
    EXPECT_EQ(listener.calls, 0);
    // Without a colour argument both wells keep what they held at the cancel: red as the original
    // and blue as the current colour. Cancelling suppresses the report but does not undo the
    // change.
    picker->show();
    settle();
    EXPECT_TRUE(picker->isShown());
    EXPECT_EQ(hex(picker->originalColor()), "FF0000");
    EXPECT_EQ(hex(picker->color()), "0000FF");
    // A tap on the original well brings back the colour the picker was opened with.
    picker->setColorWithControl(picker->originalWellControl());
    EXPECT_EQ(hex(picker->color()), "FF0000");
}

TEST_F(ColorPickerShell, ADelegateThatGoesAwayIsForgotten)
{
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    {
        // The scope ends the delegate's life while it is still set on the picker. Nothing calls
        // setDelegate(nullptr), so the picker has to notice by itself.
        RecordingDelegate listener;
        picker->setDelegate(&listener);
    }
    EXPECT_EQ(picker->delegate(), nullptr);
    picker->showWithColor(Color(0, 1, 0));
    settle();
    picker->done(); // nobody to tell, no crash
    settle();
    EXPECT_FALSE(picker->isShown());
}

TEST_F(ColorPickerShell, TheStackOutlivesBeingClosed)
{
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    // A QPointer turns null when its object is destroyed, so a stack deleted on closing can be
    // detected without touching freed memory.
    QPointer<platform::NavigationController> stack = picker->pickerNavigationController();
    for (int i = 0; i < 2; ++i) {
        picker->show();
        settle();
        picker->done();
        settle();
        // Gives work put off until after the closing, such as a deferred deletion, the chance to
        // run before the next round and the final check.
        platform::RunLoop::main().advance(1);
    }
    EXPECT_FALSE(stack.isNull());
    EXPECT_TRUE(PTColorPicker::sharedColorPickerExists());
}

// The stored mode opens the picker after the next launch; anything but a number naming a mode opens
// the Basic mode.
TEST_F(ColorPickerShell, StoredModeIsRestoredAndBadValuesGiveBasic)
{
    // A number counts whether it is stored as an int, a double or a 64-bit value. 0 and 5 lie just
    // outside the range 1 to 4, and 2 to the power of 40 does not fit an int: cut to 32 bits it
    // would be 0. A list holding a valid mode is not unpacked.
    const struct {
        const char* name;
        QVariant stored;
        int mode;
    } cases[] = {
        {"absent", QVariant(), 1},
        {"slider", QVariant(2), 2},
        {"book", QVariant(3.0), 3},
        {"photo", QVariant(qint64(4)), 4},
        {"zero", QVariant(0), 1},
        {"five", QVariant(5), 1},
        {"negative", QVariant(-3), 1},
        {"huge", QVariant(qint64(1) << 40), 1},
        {"text", QVariant(QStringLiteral("Photo")), 1},
        {"list", QVariant(QVariantList{2}), 1},
        {"bool", QVariant(true), 1},
        {"nan", QVariant(std::nan("")), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old picker goes first and the value is written after it, so the picker built below
        // reads the value of this case.
        PTColorPicker::invalidateSharedColorPicker();
        // An invalid QVariant stands for no entry at all, so the key is removed instead of being
        // given an empty value.
        if (c.stored.isValid()) platform::UserDefaults::standard().setObject(c.stored, PTColorPickerPrefLastMode);
        else platform::UserDefaults::standard().removeObjectForKey(PTColorPickerPrefLastMode);
        PTColorPicker* picker = PTColorPicker::sharedColorPicker();
        EXPECT_EQ(picker->mode(), c.mode);
        // Modes count from 1 and segments from 0, so mode 3 is segment 2.
        EXPECT_EQ(picker->modeSegment()->selectedSegmentIndex(), c.mode - 1);
        ASSERT_NE(picker->activeModeController(), nullptr);
        EXPECT_EQ(picker->activeModeController()->view()->superview(), picker->modeContainerView());
    }
}

TEST_F(ColorPickerShell, ClosingStoresTheModeInUse)
{
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    picker->show();
    settle();
    picker->setMode(3);
    picker->done();
    settle();
    EXPECT_EQ(platform::UserDefaults::standard().objectForKey(PTColorPickerPrefLastMode).toInt(), 3);
    PTColorPicker::invalidateSharedColorPicker();
    EXPECT_EQ(PTColorPicker::sharedColorPicker()->mode(), 3);
}

TEST_F(ColorPickerShell, SwitchingModesHandsOverTheColourAndTheDelegate)
{
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    // Times 255 this is 51, 102 and 153, or 336699 in hex.
    picker->setColor(Color(0.2f, 0.4f, 0.6f));
    PTColorPickerModeController* basic = picker->activeModeController();
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->delegate(), picker);
    picker->setMode(2, false);
    PTColorPickerModeController* slider = picker->activeModeController();
    ASSERT_NE(slider, basic);
    // The old controller stays alive after the switch, so its link to the picker has to be cut or
    // its later changes would still arrive there.
    EXPECT_EQ(basic->delegate(), nullptr);
    EXPECT_EQ(slider->delegate(), picker);
    EXPECT_EQ(hex(slider->color()), "336699");
    EXPECT_EQ(picker->modeContainerView()->subviews().size(), 1u);
    EXPECT_EQ(picker->modeContainerView()->subviews().front(), slider->view());
    // The old mode no longer reports to the picker.
    basic->setColor(Color(1, 1, 0));
    EXPECT_EQ(hex(picker->color()), "336699");
    // The mode selector picks modes by segment.
    picker->modeSegment()->setSelectedSegmentIndex(2);
    picker->setModeWithControl(picker->modeSegment());
    EXPECT_EQ(picker->mode(), 3);
    picker->setModeWithControl(picker->wellControl()); // not a mode selector: ignored
    EXPECT_EQ(picker->mode(), 3);
}

TEST_F(ColorPickerShell, SwitchingFadesAndTheModeShownAlreadyDoesNothing)
{
    PTColorPicker* picker = presentPicker(Color(1, 0, 0));
    platform::View* container = picker->modeContainerView();
    EXPECT_FALSE(platform::Transition::isRunning(container, PTColorPicker::TransitionKey));
    // Without a second argument setMode fades, so the missing transition is due to mode 1 being
    // shown already.
    picker->setMode(1);
    EXPECT_FALSE(platform::Transition::isRunning(container, PTColorPicker::TransitionKey));
    picker->setMode(2);
    EXPECT_TRUE(platform::Transition::isRunning(container, PTColorPicker::TransitionKey));
    settle();
    EXPECT_FALSE(platform::Transition::isRunning(container, PTColorPicker::TransitionKey));
    // The same mode again pushes no colour into it either.
    PTColorPickerModeController* slider = picker->activeModeController();
    picker->setColor(Color(0, 1, 0));
    // With the link cut, the blue set next stays in the mode and the picker keeps its green.
    slider->setDelegate(nullptr);
    slider->setColor(Color(0, 0, 1)); // the mode alone now differs from the picker
    picker->setMode(2);
    EXPECT_EQ(hex(slider->color()), "0000FF"); // a push would have brought back 00FF00
    slider->setDelegate(picker);
}

TEST_F(ColorPickerShell, AMemoryWarningKeepsOnlyTheActiveMode)
{
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    picker->setColor(Color(0, 0.5f, 1));
    for (int m : {1, 2, 3, 4}) picker->setMode(m, false);
    // existingModeController looks without building. Asking through a getter that builds on demand
    // would make the check after the warning meaningless.
    for (int m : {1, 2, 3, 4}) EXPECT_NE(picker->existingModeController(m), nullptr) << m;
    picker->didReceiveMemoryWarning();
    for (int m : {1, 2, 3}) EXPECT_EQ(picker->existingModeController(m), nullptr) << m;
    EXPECT_NE(picker->existingModeController(4), nullptr);
    EXPECT_EQ(picker->mode(), 4);
    picker->setMode(1, false);
    ASSERT_NE(picker->activeModeController(), nullptr);
    // The mode was built anew and takes its colour from the picker: 0.5 times 255 is 127.5, which
    // rounds to 128, or 80 in hex.
    EXPECT_EQ(hex(picker->activeModeController()->color()), "0080FF");
}

} // namespace

namespace {

TEST_F(ColorPickerShell, AMemoryWarningWhileClosedKeepsTheBarAndItsModeSelector)
{
    PTColorPicker* picker = presentPicker(Color(1, 0, 0));
    picker->done();
    settle();
    // The warning goes to all view controllers while the picker is off screen, when its views
    // could be released. The mode selector sits in the navigation item, outside the picker's own
    // view, and has to survive as well.
    platform::ViewController::sendMemoryWarningToAll();
    picker->show();
    settle();
    ASSERT_NE(picker->modeSegment(), nullptr);
    EXPECT_EQ(picker->navigationItem()->titleView(), picker->modeSegment());
    // A Qt widget counts as visible when its ancestors are shown too, so this proves the selector
    // is really in the bar on screen and not merely still allocated.
    EXPECT_TRUE(picker->modeSegment()->isVisible());
    EXPECT_EQ(picker->pickerNavigationController()->navigationBar()->tintColor(), Color::grayColor());
    EXPECT_TRUE(picker->wellControl()->isVisible());
    EXPECT_EQ(hex(picker->color()), "FF0000");
}

} // namespace
