// The colour detail screen: what it shows for the key and for other colours, the offset swatches,
// stepping, making the key, deleting after asking, renaming, choosing the library, and colours that
// leave the wheel by another path while the screen shows them.
#include "WheelColorsTestSupport.h"

#include "ActivityIndicator.h"
#include "AlertView.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "ImageView.h"
#include "NavigationItem.h"
#include "PTColorConversion.h"
#include "PTColorPicker.h"
#include "PTSwatchWellSearchControl.h"
#include "PTSwatchWellView.h"
#include "PTWheelColorDetailLibrarySelectViewController.h"
#include "PTWheelOffsetSegmented.h"
#include "Toolbar.h"

using namespace wheelcolors_test;
using platform::IndexPath;

namespace {

// Fixture for the detail screen. SetUp pushes the colours list, so every test starts one level
// above the wheel screen, and show() then opens the detail the way the list does. The helpers read
// the wheel afresh on each call, so their results follow whatever a test has changed in it.
class ColorDetailTest : public WheelColorsTest {
protected:
    void SetUp() override
    {
        WheelColorsTest::SetUp();
        pushList();
    }
    // Goes through the list's own opening path, so the list owns the choice of controller and ends
    // up below it on the navigation stack. The pointer is read after settling, and later calls
    // such as setColor() can change the colour on that same screen.
    PTWheelColorDetailViewController* show(const PTWheelColorRef& color)
    {
        list->_showDetailViewWithColor(color);
        settle();
        return list->detailViewController();
    }
    // Gives the position in the wheel, or numberOfColors() when the colour is not there, because
    // std::find then returns end(). Tests use that value as their "not on the wheel" answer. Check
    // for it before passing the result to erase(), which needs a real element.
    int indexOf(const PTWheelColorRef& c) const
    {
        return int(std::find(wheel->colors().begin(), wheel->colors().end(), c) - wheel->colors().begin());
    }
    // The key is told apart by pointer, not by its look. The result is null when the key is the
    // only colour, so a test that changes the scheme checks it before use.
    PTWheelColorRef firstOther() const
    {
        for (const PTWheelColorRef& c : wheel->colors())
            if (c != wheel->keyColor()) return c;
        return nullptr;
    }
    // "key" parts shown or hidden, as one string.
    static QString shown(PTWheelColorDetailViewController* d)
    {
        QStringList out;
        // Names are added in the order of the calls below, so an expected string has to list them
        // in that order.
        const auto flag = [&](const char* name, bool visible) { if (visible) out << name; };
        flag("hueSlider", !d->hueSlider()->isHidden());
        flag("hueButton", !d->hueButton()->isHidden());
        flag("hueLabel", !d->hueLabel()->isHidden());
        flag("offsets", !d->offsetSegmented()->isHidden());
        flag("toolbar", !d->toolbar()->isHidden());
        flag("keyToolbar", !d->keyToolbar()->isHidden());
        // Make key and delete are reported by whether they are enabled, the other parts by whether
        // they are hidden. For the key, both words are therefore missing from the string.
        flag("makeKey", d->makeKeyButton()->isEnabled());
        flag("delete", d->deleteButton()->isEnabled());
        flag("keyMark", d->wellView()->drawsKeyIndicator());
        return out.join(' ');
    }
};

// One screen serves both kinds of colour. setColor() on the open screen has to swap the whole set
// of controls, with no new push.
TEST_F(ColorDetailTest, KeyColourShowsItsHueControlsAndOthersTheirOffsets)
{
    PTWheelColorDetailViewController* d = show(wheel->keyColor());
    EXPECT_EQ(shown(d), "hueSlider hueButton keyToolbar keyMark");
    // Equal frames let one toolbar take the other's place without moving anything.
    EXPECT_EQ(d->keyToolbar()->frame(), d->toolbar()->frame());
    EXPECT_EQ(d->title(), "Color");
    EXPECT_EQ(d->nameField()->text(), "Key Color");
    EXPECT_EQ(d->typeLabel()->text(), wheel->keyColor()->typeAsLocalizedString());
    EXPECT_EQ(d->keySearchControl()->color(), wheel->previewColorForWheelColor(wheel->keyColor()));
    d->setColor(firstOther());
    EXPECT_EQ(shown(d), "hueLabel offsets toolbar makeKey delete");
    EXPECT_EQ(d->navigationItem()->rightBarButtonItem()->customView(), d->prevNextSegmented());
}

TEST_F(ColorDetailTest, ValuesOfThePreviewFillTheLayoutsFormats)
{
    // Chosen for values that can be worked out by hand: 0.5 * 255 is 127.5, shown as 128 or hex
    // 80. The hue is 60 * 0.5 = 30 degrees, with saturation and brightness both full.
    wheel->matchKeyColorToColor(platform::Color(1, 0.5f, 0), false);
    PTWheelColorDetailViewController* d = show(wheel->keyColor());
    EXPECT_EQ(d->rgbViewCellLabel()->text(), "RGB 255, 128, 0   #FF8000");
    EXPECT_EQ(d->hsbViewCellLabel()->text(), QStringLiteral("HSB 30°, 100%, 100%"));
    // The slider works in degrees, not in a fraction of a turn.
    EXPECT_FLOAT_EQ(d->hueSlider()->value(), 30);
    EXPECT_EQ(d->hueButton()->titleForState(platform::Control::StateNormal), QStringLiteral("30°"));
    EXPECT_EQ(d->saturationButton()->titleForState(platform::Control::StateHighlighted), "100%");
    EXPECT_EQ(d->libraryLibraryViewCellLabel()->text(), PTSwatchLibraryController::sharedLibraryController()->libraryNameForIdentifier(kLibrary));
    EXPECT_FALSE(d->libraryViewCell()->accessoryView()->isHidden());
    EXPECT_FALSE(qobject_cast<platform::ImageView*>(d->libraryViewCell()->accessoryView())->image().isNull());
}

// One scheme with the colour it should yield. The offset is stored in the colour before the screen
// opens, offsets are the positions expected from the first segment on, and selected is the segment
// expected to be marked, with -1 for none.
struct OffsetCase {
    const char* name;
    int scheme;
    int type;
    int offset;
    QList<int> offsets;
    int selected;
    // GoogleTest finds this by argument lookup and prints the case's name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }
};

class ColorDetailOffsets : public ColorDetailTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ColorDetailOffsets, SegmentsShowEachPositionAndSelectTheColours)
{
    const OffsetCase& c = GetParam();
    wheel->setColorScheme(c.scheme);
    PTWheelColorRef colour = firstOther();
    ASSERT_TRUE(colour);
    // Stops the case when the scheme's first colour beside the key is of another type, since the
    // expected segments below hold for this type alone.
    ASSERT_EQ(colour->type(), c.type);
    // Set before the screen opens, so the selection comes from reading the colour and not from a
    // tap.
    colour->setOffsetPosition(c.offset);
    PTWheelColorDetailViewController* d = show(colour);
    PTWheelOffsetSegmented* control = d->offsetSegmented();
    EXPECT_EQ(control->segmentOffsets(), c.offsets);
    EXPECT_EQ(control->numberOfSegments(), c.offsets.size());
    EXPECT_EQ(control->selectedSegmentIndex(), c.selected);
    EXPECT_EQ(PTWheelOffsetSegmented::offsetsForColorType(c.type), c.offsets);
    // An index outside the segments, too large or negative, gives 0 and not an error. As 0 is also
    // a real offset, callers cannot use it to detect a bad index.
    EXPECT_EQ(control->valueForSegmentAtIndex(99), 0);
    EXPECT_EQ(control->angleForSegmentAtIndex(-1), 0);
    // Each swatch is the colour as it would look at that position.
    for (int i = 0; i < control->numberOfSegments(); ++i) {
        const QImage swatch = control->imageForSegment(i);
        ASSERT_FALSE(swatch.isNull());
        // Offsets count against the wheel angle: position 1 lies one offset angle below it, and
        // position -2 lies two above it.
        const float hue = wheel->hueForWheelAngle(wheel->wheelAngle() - float(c.offsets[i]) * wheel->offsetAngle());
        // The wheel gives saturation and brightness on a scale of 0 to 100, while hsb() takes them
        // as fractions, hence the division.
        const auto expected = platform::Color::hsb(hue, wheel->absoluteSaturationOfColor(colour) / 100, wheel->absoluteBrightnessOfColor(colour) / 100);
        // The middle pixel keeps clear of whatever is drawn at the edges. The tolerance of 0.01
        // covers the rounding to 8 bits, where one step is about 0.004.
        const QColor centre = swatch.pixelColor(swatch.width() / 2, swatch.height() / 2);
        EXPECT_NEAR(centre.redF(), expected.red, 0.01) << "segment " << i;
        EXPECT_NEAR(centre.greenF(), expected.green, 0.01) << "segment " << i;
        EXPECT_NEAR(centre.blueF(), expected.blue, 0.01) << "segment " << i;
    }
    // Choosing a segment moves the colour there.
    if (control->numberOfSegments() > 1) {
        // Picks the next segment and wraps at the end. Analogous goes from 3 to 4, Triadic from 2
        // to 0, and the case with nothing selected from -1 to 0. A single segment would only lead
        // back to itself, so it is skipped.
        const int target = (c.selected + 1) % control->numberOfSegments();
        tapSegment(control, target);
        // The colour stores the offset and not the segment index: for Analogous, segment 4 stands
        // for offset 2.
        EXPECT_EQ(colour->offsetPosition(), c.offsets[target]);
        EXPECT_EQ(d->offsetSegmented()->selectedSegmentIndex(), target);
    }
}

// The last row gives a triadic colour the offset 4, which none of its three segments stands for,
// so no segment is selected and the swatches are still drawn. The case names become part of the
// test names and so must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Types, ColorDetailOffsets,
                         ::testing::Values(OffsetCase{"Analogous", PTWheelColorSchemeAnalogous, 2, 1, {-2, -1, 0, 1, 2}, 3},
                                           OffsetCase{"Complementary", PTWheelColorSchemeComplementary, 3, 1, {0, 1}, 1},
                                           OffsetCase{"SplitComplementary", PTWheelColorSchemeSplitComplementary, 4, -1, {-1, 0, 1}, 0},
                                           OffsetCase{"Triadic", PTWheelColorSchemeTriadic, 5, 1, {-1, 0, 1}, 2},
                                           OffsetCase{"Monochromatic", PTWheelColorSchemeMonochromatic, 1, 0, {0}, 0},
                                           OffsetCase{"OffsetNotOffered", PTWheelColorSchemeTriadic, 5, 4, {-1, 0, 1}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorDetailTest, StepsThroughTheColoursAndStopsAtTheEnds)
{
    fillWheel(4);
    PTWheelColorDetailViewController* d = show(wheel->colors()[0]);
    platform::SegmentedControl* steps = d->prevNextSegmented();
    // Segment 0 steps back and segment 1 steps forward; the first colour has nothing before it.
    EXPECT_FALSE(steps->isEnabledForSegment(0));
    EXPECT_TRUE(steps->isEnabledForSegment(1));
    QStringList visited;
    for (int i = 0; i < 5; ++i) {
        tapSegment(steps, 1); // a disabled segment does nothing
        visited << d->color()->name();
    }
    const int n = wheel->numberOfColors();
    QStringList expected;
    // The index is held at the last colour. With four colours the five steps should visit 1, 2, 3,
    // 3, 3.
    for (int i = 1; i <= 5; ++i) expected << wheel->colors()[size_t(std::min(i, n - 1))]->name();
    EXPECT_EQ(visited.join('|'), expected.join('|')) << "next on the last colour stays there";
    EXPECT_FALSE(steps->isEnabledForSegment(1));
    tapSegment(steps, 0);
    EXPECT_EQ(d->color(), wheel->colors()[size_t(n - 2)]);
    // Looked at right after the tap, because the fade would be over once the screen has settled.
    EXPECT_TRUE(platform::Transition::isRunning(d->view(), "transitionViewAnimation"));
}

TEST_F(ColorDetailTest, MakingAColourTheKeyShowsTheKeyAndSelectsIt)
{
    const PTWheelColorRef other = firstOther();
    // Taken before the change, as the wheel works out previews from its current state and the old
    // look could not be asked for afterwards.
    const auto look = wheel->previewColorForWheelColor(other);
    PTWheelColorDetailViewController* d = show(other);
    d->makeKeyButton()->trigger();
    // Compared with whatever is the key now, not with the colour that was shown. The test thus
    // holds whether the key role moves to that colour or its look moves to the key.
    EXPECT_EQ(d->color(), wheel->keyColor());
    EXPECT_EQ(wheel->selectedColor(), wheel->keyColor());
    EXPECT_TRUE(PTColorConversionEqualColors(wheel->previewColorForWheelColor(wheel->keyColor()), look));
    EXPECT_EQ(shown(d), "hueSlider hueButton keyToolbar keyMark");
}

TEST_F(ColorDetailTest, DeleteAsksFirstAndYesRemovesTheColour)
{
    const PTWheelColorRef other = firstOther();
    // Selected first, so that the end of the test can tell that deleting also clears the wheel's
    // selection.
    wheel->setSelectedColor(other);
    PTWheelColorDetailViewController* d = show(other);
    const int before = wheel->numberOfColors();
    d->deleteButton()->trigger();
    platform::AlertView* alert = d->deleteAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), QStringLiteral("Are you sure you want to delete \"%1\"?").arg(other->name()));
    EXPECT_EQ(alert->message(), "This cannot be undone.");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "No");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Yes");
    // Button 0 is the refusal. It must leave both the wheel and the open screen as they were.
    alert->dismissWithClickedButtonIndex(0, false);
    settle();
    EXPECT_EQ(wheel->numberOfColors(), before);
    EXPECT_EQ(nav->topViewController(), d);

    // The first alert has been answered, so the button has to put up another one for the second
    // try.
    d->deleteButton()->trigger();
    ASSERT_TRUE(d->deleteAlert());
    d->deleteAlert()->dismissWithClickedButtonIndex(1, false);
    settle();
    EXPECT_EQ(wheel->numberOfColors(), before - 1);
    // The test's own reference keeps the colour alive. The search then misses and returns the new
    // count, which is one less than before.
    EXPECT_EQ(indexOf(other), before - 1) << "no longer among the colours";
    EXPECT_EQ(wheel->selectedColor(), nullptr);
    EXPECT_EQ(nav->topViewController(), list);
}

TEST_F(ColorDetailTest, KeyColourIsNeverDeletedEvenWhenItBecameTheKeyWhileAsked)
{
    const PTWheelColorRef other = firstOther();
    PTWheelColorDetailViewController* d = show(wheel->keyColor());
    // Called directly because the delete button is disabled for the key; the method has to refuse
    // by itself as well.
    d->deleteColor();
    EXPECT_FALSE(d->deleteAlert()) << "nothing to ask for the key";
    d->setColor(other);
    d->deleteColor();
    ASSERT_TRUE(d->deleteAlert());
    // The key changes between the question and the answer. Checking only when the alert goes up
    // would not be enough, so the Yes has to look at the key again.
    wheel->setKeyColor(other);
    d->deleteAlert()->dismissWithClickedButtonIndex(1, false);
    settle();
    // An index equal to the count would mean that the colour is gone.
    EXPECT_NE(indexOf(other), wheel->numberOfColors());
}

TEST_F(ColorDetailTest, ReturnRenamesAndAnEmptyNameIsRestored)
{
    const PTWheelColorRef other = firstOther();
    PTWheelColorDetailViewController* d = show(other);
    platform::TextField* field = d->nameField();
    // Starting to edit offers the current name as the placeholder and draws a border round the
    // field; ending it takes the border away again.
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->placeholder(), other->name());
    EXPECT_EQ(field->borderStyle(), platform::TextField::BorderStyle::RoundedRect);
    field->setText("Sea");
    // The answer is false even though the name is accepted. The method ends the editing itself, as
    // the next checks show.
    EXPECT_FALSE(d->textFieldShouldReturn(*field));
    EXPECT_EQ(other->name(), "Sea");
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(field->borderStyle(), platform::TextField::BorderStyle::None);

    ASSERT_TRUE(field->becomeFirstResponder());
    field->setText("");
    d->textFieldShouldReturn(*field);
    EXPECT_EQ(other->name(), "Sea");
    EXPECT_EQ(field->text(), "Sea");

    ASSERT_TRUE(field->becomeFirstResponder());
    field->setText("Sky");
    // Ends the editing without the Return handler. Only that handler writes to the colour, so the
    // field goes back to the stored name.
    field->resignFirstResponder();
    EXPECT_EQ(other->name(), "Sea") << "leaving without Return keeps the name";
    EXPECT_EQ(field->text(), "Sea");
}

TEST_F(ColorDetailTest, ChoosingALibraryMarksItAndLooksTheNameUpThere)
{
    PTWheelColorDetailViewController* d = show(wheel->keyColor());
    // Lets the lookup in the first library end, so that the waiting text seen later can only come
    // from the change of library.
    finishLookups();
    // Row 1 is the library row, which pushes the selection screen.
    d->didSelectRowAtIndexPath(*d->listView(), IndexPath(0, 1));
    settle();
    auto* library = qobject_cast<PTWheelColorDetailLibrarySelectViewController*>(nav->topViewController());
    ASSERT_TRUE(library);
    EXPECT_EQ(library->title(), "Select Library");
    const QStringList identifiers = PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers();
    // Collects the rows that carry a visible mark. It captures the library pointer by reference,
    // so after that pointer is set again below, the same lambda reads the second selection screen.
    const auto checked = [&] {
        QList<int> marked;
        for (const IndexPath& p : library->listView()->indexPathsForVisibleRows()) {
            platform::TableViewCell* c = library->listView()->cellForRowAtIndexPath(p);
            // An accessory view counts only if it is a child of this very cell and not hidden, so
            // one that is merely remembered or has moved to another cell is not taken for a mark.
            if (c && c->accessoryView() && c->accessoryView()->parentWidget() == c && !c->accessoryView()->isHidden()) marked << p.row;
        }
        return marked;
    };
    EXPECT_EQ(checked(), QList<int>{int(identifiers.indexOf(kLibrary))});
    const int other = int(identifiers.indexOf(kOtherLibrary));
    library->didSelectRowAtIndexPath(*library->listView(), IndexPath(0, other));
    // The wheel has the new library before the screen goes back, which is why this is checked
    // ahead of settle().
    EXPECT_EQ(wheel->realSwatchLibrary(), kOtherLibrary);
    EXPECT_EQ(d->libraryViewCellLabel()->text(), QStringLiteral("Calculating\u2026")) << "a lookup in the new library starts at once";
    settle();
    EXPECT_EQ(nav->topViewController(), d);
    finishLookups();
    EXPECT_EQ(d->libraryViewCellLabel()->text(), nearest(*wheel, wheel->keyColor(), kOtherLibrary));
    EXPECT_EQ(d->libraryLibraryViewCellLabel()->text(), PTSwatchLibraryController::sharedLibraryController()->libraryNameForIdentifier(kOtherLibrary));

    // Opened a second time to see that the mark is taken from the wheel's present library.
    d->didSelectRowAtIndexPath(*d->listView(), IndexPath(0, 1));
    settle();
    library = qobject_cast<PTWheelColorDetailLibrarySelectViewController*>(nav->topViewController());
    ASSERT_TRUE(library);
    EXPECT_EQ(checked(), QList<int>{other});
}

TEST_F(ColorDetailTest, KeyHueSliderTurnsTheWheelAndThePickersAnswerReachesTheWheelScreen)
{
    PTWheelColorDetailViewController* d = show(wheel->keyColor());
    d->hueSlider()->setValue(200);
    // The test calls the action by hand with the slider as sender, which is where the method reads
    // the hue from.
    d->setHue(d->hueSlider());
    // The conversion returns the hue as a fraction of a turn, so it is multiplied by 360 to
    // compare with the slider's degrees.
    EXPECT_NEAR(PTColorConversionHueFromColor(wheel->previewColorForWheelColor(wheel->keyColor())) * 360, 200, 0.6);
    d->colorPickerDidSetColor(platform::Color(0, 0, 1));
    EXPECT_TRUE(PTColorConversionEqualColors(wheel->previewColorForWheelColor(wheel->keyColor()), platform::Color(0, 0, 1)));
    EXPECT_EQ(d->keySearchControl()->color(), platform::Color(0, 0, 1));
    // One report in all, after both a slider move and an answer from the picker.
    EXPECT_EQ(screen->selectedColorChanges, 1);

    // Another colour's hue is not the slider's to change.
    const PTWheelColorRef other = firstOther();
    const auto before = wheel->previewColorForWheelColor(other);
    d->setColor(other);
    // The slider is hidden for such a colour but still exists, so setHue() itself has to leave the
    // colour alone.
    d->hueSlider()->setValue(10);
    d->setHue(d->hueSlider());
    EXPECT_EQ(wheel->previewColorForWheelColor(other), before);
}

TEST_F(ColorDetailTest, KeyWellOpensTheSharedPickerWhoseAnswerComesBackHere)
{
    PTWheelColorDetailViewController* d = show(wheel->keyColor());
    tapView(d->keySearchControl(), d->keySearchControl()->bounds().center());
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    EXPECT_EQ(picker->delegate(), d);
    const auto key = wheel->previewColorForWheelColor(wheel->keyColor());
    // Finishes without a choice. The picker then hands back the colour it was opened with, and
    // this still counts as an answer to the wheel screen.
    picker->done();
    settle();
    EXPECT_TRUE(PTColorConversionEqualColors(wheel->previewColorForWheelColor(wheel->keyColor()), key)) << "the colour it was shown";
    EXPECT_EQ(screen->selectedColorChanges, 1);
    // Another colour shows no well to open it.
    d->setColor(firstOther());
    // The picker is shared and would keep its delegate from the first opening. Clearing it lets
    // the last check tell that showColorPicker() did not set it again.
    picker->setDelegate(nullptr);
    d->showColorPicker();
    EXPECT_EQ(picker->delegate(), nullptr);
}

TEST_F(ColorDetailTest, LeavingSelectsTheColoursRowInTheList)
{
    fillWheel(6);
    // The list was pushed by SetUp, before the wheel was filled, so its table has to be told of
    // the added rows.
    table()->reloadData();
    PTWheelColorDetailViewController* d = show(wheel->colors()[0]);
    // Two steps lead from colour 0 to colour 2, while the row first opened was 0. The selection on
    // the way back must follow the colour shown last.
    tapSegment(d->prevNextSegmented(), 1);
    tapSegment(d->prevNextSegmented(), 1);
    nav->popViewController(true);
    EXPECT_EQ(table()->indexPathForSelectedRow(), IndexPath(0, 2)) << "the row of the colour shown last, until the list has appeared";
    settle();
    EXPECT_FALSE(table()->indexPathForSelectedRow());
}

TEST_F(ColorDetailTest, ColourDeletedByAnotherPathLeavesTheScreenInert)
{
    // A detail screen of its own, so that no list row holds the colour.
    nav->popToRootViewController(false);
    settle();
    delete list;
    // Cleared with the delete, so that nothing later reaches the list through the old pointer.
    list = nullptr;
    auto* d = new PTWheelColorDetailViewController(QStringLiteral("PTWheelColorDetailView"), screen);
    d->setColorWheel(wheel);
    d->setColor(firstOther());
    nav->pushViewController(d, false);
    settle();
    const QString shownName = d->nameField()->text();
    // Weak on purpose: a strong reference in the test would keep the colour alive. The one that
    // lock() gives in the erase below ends with that statement.
    std::weak_ptr<PTWheelColor> weak = firstOther();
    // As when a wheel is opened from a document while the detail is on the stack: the colours are new.
    wheel->colors().erase(wheel->colors().begin() + indexOf(weak.lock()));
    finishLookups();
    // The screen still shows the colour at this point, so this also proves that it holds no owning
    // reference to it.
    ASSERT_TRUE(weak.expired());
    const int count = wheel->numberOfColors();
    // From here on each action is called directly, as a late event might do. None may touch the
    // wheel, open an alert or show the picker.
    d->updateInformation();
    d->saturationSlider()->setValue(3);
    d->setSaturation(d->saturationSlider());
    d->brightnessSlider()->setValue(3);
    d->setBrightness(d->brightnessSlider());
    d->makeKeyColor();
    d->deleteColor();
    EXPECT_FALSE(d->deleteAlert());
    d->showPreviousNextDetail(d->prevNextSegmented());
    d->showPicker(d->saturationButton());
    d->colorPickerDidSetColor(platform::Color(0, 1, 0));
    d->textFieldShouldReturn(*d->nameField());
    finishLookups();
    settle();
    EXPECT_EQ(wheel->numberOfColors(), count);
    // The last name stays in the field, as there is no colour left to read another one from.
    EXPECT_EQ(d->nameField()->text(), shownName);
    EXPECT_EQ(d->color(), nullptr);
    EXPECT_FALSE(d->pickerIsVisible());
    nav->popViewController(false);
    settle();
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(ColorDetailTest, ColourStillAliveButOffTheWheelChangesNothing)
{
    // This reference keeps the colour alive, unlike in the test before. A check for an expired
    // pointer would pass here, so the screen must also ask whether the colour is still on the
    // wheel.
    const PTWheelColorRef other = firstOther();
    PTWheelColorDetailViewController* d = show(other);
    wheel->colors().erase(wheel->colors().begin() + indexOf(other));
    const float saturation = other->saturation();
    // Moved well away from the present value, so that a write to the colour would show.
    d->saturationSlider()->setValue(saturation + 20);
    d->setSaturation(d->saturationSlider());
    EXPECT_EQ(other->saturation(), saturation);
    nav->popViewController(false);
    settle();
    EXPECT_FALSE(table()->indexPathForSelectedRow());
}

TEST_F(ColorDetailTest, WheelGoneLeavesTheScreenInert)
{
    PTWheelColorDetailViewController* d = show(firstOther());
    nav->popToRootViewController(false);
    settle();
    // No call tells the detail screen that its wheel has gone. It has to notice that by itself,
    // and colorWheel() then returns null.
    delete screen->wheel;
    screen->wheel = nullptr;
    d->updateInformation();
    d->makeKeyColor();
    d->hidePicker();
    EXPECT_EQ(d->colorWheel(), nullptr);
}

} // namespace
