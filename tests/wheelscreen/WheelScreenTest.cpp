// The wheel screen: its options panel on the clock, the wheel's reports reaching the wells and slider,
// the spin lock, the scheme picker and name field, the stored state across a restart, e-mail and exports.
#include "WheelScreenFixture.h"

#include "FileChooser.h"
#include "Image.h"
#include "ImageView.h"
#include "Keyboard.h"
#include "NotificationCenter.h"
#include "PTSwatchWellControl.h"
#include "PTSwatchWellSearchControl.h"
#include "PTWheelColor.h"
#include "PTWheelColorsListViewController.h"
#include "PTWheelEmailExport.h"
#include "PTWheelOptionsControl.h"
#include "PTWheelUIButton.h"
#include "BarButtonItem.h"
#include "NavigationItem.h"

#include <QPainter>
#include "Paths.h"
#include "PickerView.h"
#include "PropertyList.h"
#include "SegmentedControl.h"
#include "Slider.h"
#include "TextField.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>

using platform::Color;

namespace {

// Compares red, green and blue exactly and leaves alpha out. Two empty colours are the same; an
// empty one and a set one differ.
bool sameColor(const std::optional<Color>& a, const std::optional<Color>& b)
{
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->red == b->red && a->green == b->green && a->blue == b->blue);
}

// Counts visible image views at any depth below the wheel, so it serves as an indicator count
// while the idle wheel shows no image view; the spin test asserts that zero before it toggles.
int indicatorCount(PTWheel* wheel)
{
    int n = 0;
    for (platform::ImageView* v : wheel->findChildren<platform::ImageView*>())
        if (!v->isHidden()) ++n;
    return n;
}

class WheelScreen : public WheelScreenFixture {};

} // namespace

TEST_F(WheelScreen, OptionsPanelSlidesUpAndAwayOnTheClock)
{
    push();
    platform::View* panel = screen->wheelOptionsView;
    const QRectF bounds = screen->view()->bounds();
    EXPECT_EQ(panel->superview(), nullptr) << "closed: in no view";

    screen->showWheelOptions();
    EXPECT_EQ(panel->superview(), screen->view());
    // frame() holds the final place as soon as the slide starts, while presentationFrame() follows
    // the clock. That is why the first already sits at the bottom edge here and the second is
    // still one panel height lower.
    EXPECT_EQ(panel->frame().top(), bounds.bottom() - panel->frame().height());
    EXPECT_NEAR(panel->presentationFrame().top(), bounds.bottom(), 1.0) << "starts just below the visible area";
    settle(0.1);
    EXPECT_GT(panel->presentationFrame().top(), 0.0);
    EXPECT_LT(panel->presentationFrame().top(), bounds.bottom());
    settle(0.2);
    // 0.1 + 0.2 = 0.3 seconds have passed, by which time the opening slide must be over.
    EXPECT_EQ(panel->presentationFrame(), QRectF(0, bounds.bottom() - panel->frame().height(), 320, panel->frame().height()));

    screen->closeWheelOptions();
    // Closing keeps the panel in the view until its slide ends: it is still there at 0.2 seconds
    // and gone at 0.3.
    settle(0.2);
    EXPECT_EQ(panel->superview(), screen->view()) << "still sliding";
    settle(0.1);
    EXPECT_EQ(panel->superview(), nullptr);

    // Closing a closed panel removes nothing and breaks nothing; opening again works.
    screen->closeWheelOptions();
    settle();
    screen->showWheelOptions();
    settle();
    EXPECT_EQ(panel->superview(), screen->view());
}

TEST_F(WheelScreen, WheelReportsReachTheWellsAndTheSlider)
{
    push();
    PTWheel* wheel = screen->wheel();
    EXPECT_FALSE(screen->colorBrightnessSlider->isEnabled()) << "disabled until a colour is selected";

    // No settle() follows the change, so the wells must be updated within the wheel's own report
    // and not on a later turn of the clock.
    wheel->setWheelAngle(90);
    EXPECT_TRUE(sameColor(screen->wellControl->color(), wheel->primaryColor()));
    EXPECT_EQ(screen->wellControl->colors().size(), wheel->previewColors().size());
    // The two wells show different things: wellControl has the primary colour and the list of
    // previews, wellSearchControl the preview of the key colour.
    EXPECT_TRUE(sameColor(screen->wellSearchControl->color(), wheel->previewColorForWheelColor(wheel->keyColor())));

    wheel->setMode(PTWheelModeRGB);
    EXPECT_TRUE(sameColor(screen->wellControl->color(), wheel->primaryColor()));
    EXPECT_TRUE(sameColor(screen->wellSearchControl->color(), wheel->previewColorForWheelColor(wheel->keyColor())));

    wheel->setSelectedColor(wheel->keyColor());
    EXPECT_TRUE(screen->colorBrightnessSlider->isEnabled());
    // Enabling the slider is not enough. It must also take over the selected colour's brightness,
    // or the first drag would start from a stale value.
    EXPECT_FLOAT_EQ(screen->colorBrightnessSlider->value(), wheel->absoluteBrightnessOfColor(wheel->keyColor()));

    // The slider sets the selected colour's brightness and the well follows.
    screen->colorBrightnessSlider->setValue(40);
    // The action is called by hand with the slider as its sender, so the test does not depend on
    // setValue() firing it.
    screen->setBrightnessOfSelectedColor(screen->colorBrightnessSlider);
    EXPECT_NEAR(wheel->absoluteBrightnessOfColor(wheel->keyColor()), 40.0f, 0.01f);
    const auto previews = wheel->previewColors();
    // The sizes are asserted first because the loop below indexes both lists with the same i.
    ASSERT_EQ(screen->wellControl->colors().size(), previews.size());
    for (size_t i = 0; i < previews.size(); ++i) EXPECT_TRUE(sameColor(screen->wellControl->colors()[i], previews[i]));

    // Clearing the selection must also put the slider back to 0, not just disable it.
    wheel->setSelectedColor(nullptr);
    EXPECT_FALSE(screen->colorBrightnessSlider->isEnabled());
    EXPECT_EQ(screen->colorBrightnessSlider->value(), 0.0f);
}

TEST_F(WheelScreen, SpinToggleShowsTheIndicatorOnce)
{
    push();
    PTWheel* wheel = screen->wheel();
    // Mode 1 goes to 0 and the other modes tried go to 1. The 5 and -3 rows tell this apart from a
    // plain logical not, which would turn both into 0.
    const struct {
        int from;
        int to;
    } cases[] = {{1, 0}, {0, 1}, {5, 1}, {-3, 1}};
    for (const auto& c : cases) {
        wheel->setSpinMode(c.from);
        settle();
        // Setting the mode directly must leave no indicator behind, otherwise the count of 1 after
        // the toggle would prove nothing.
        ASSERT_EQ(indicatorCount(wheel), 0);
        screen->toggleSpinMode();
        EXPECT_EQ(wheel->spinMode(), c.to) << c.from;
        // Counted before the clock moves: the indicator has to appear within the toggle call
        // itself.
        EXPECT_EQ(indicatorCount(wheel), 1) << c.from;
        settle(0.3);
        // An image view released with deleteLater stays a child of the wheel, and would still be
        // counted, until its deferred delete is delivered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(indicatorCount(wheel), 0) << "the indicator goes when its animation ends";
        const QImage expected = platform::Image::imageNamed(c.to == 1 ? "uiRotateWheelLocked.png" : "uiRotateWheelFree.png");
        for (auto state : {platform::Control::StateNormal, platform::Control::StateHighlighted, platform::Control::StateDisabled,
                           platform::Control::StateSelected})
            EXPECT_EQ(screen->spinModeButton->imageForState(state), expected) << c.from << " state " << state;
    }
    // A change the wheel reports by itself changes the image without an indicator.
    wheel->setSpinMode(0);
    EXPECT_EQ(indicatorCount(wheel), 0);
    EXPECT_EQ(screen->spinModeButton->imageForState(platform::Control::StateNormal), platform::Image::imageNamed("uiRotateWheelFree.png"));
}

TEST_F(WheelScreen, SchemePickerRowsAndNameField)
{
    // Schemes are single bits and row 0 is the title, so 0 maps to row 1 and 8, the fourth bit, to
    // row 5. Values that are no known single bit (3, -1, 128) fall back to row 1. Rows 7 and 8 lie
    // past the picker's last row, which is 6.
    const struct {
        int scheme;
        int row;
    } mapping[] = {{0, 1}, {1, 2}, {2, 3}, {4, 4}, {8, 5}, {16, 6}, {32, 7}, {64, 8}, {3, 1}, {-1, 1}, {128, 1}};
    for (const auto& m : mapping) EXPECT_EQ(PTWheelViewController::schemePickerIndexOfColorScheme(m.scheme), m.row) << m.scheme;

    push();
    PTWheel* wheel = screen->wheel();
    wheel->setColorScheme(PTWheelColorSchemeTriadic);
    screen->showWheelOptions();
    settle();
    platform::PickerView* picker = screen->schemePicker;
    EXPECT_EQ(picker->selectedRowInComponent(0), 6);
    ASSERT_EQ(picker->numberOfRowsInComponent(0), 7);

    // Row 0 is a title: the picker moves on to "None" and the scheme stays.
    picker->delegate()->didSelectRow(*picker, 0, 0);
    settle();
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(wheel->colorScheme(), PTWheelColorSchemeTriadic);

    // A scheme row sets the scheme and replaces unsubmitted text with the wheel's name.
    wheel->setName(QStringLiteral("Kept"));
    screen->nameField->setText(QStringLiteral("typed, not returned"));
    // Row 4 is Complementary. The typed text was never submitted, so it is dropped and the field
    // returns to "Kept".
    picker->delegate()->didSelectRow(*picker, 4, 0);
    EXPECT_EQ(wheel->colorScheme(), PTWheelColorSchemeComplementary);
    EXPECT_EQ(screen->nameField->text(), QStringLiteral("Kept"));
    EXPECT_EQ(screen->nameField->placeholder(), wheel->defaultName());

    // Closing without Return leaves the name; Return writes it and answers no.
    screen->nameField->setText(QStringLiteral("Dusk"));
    screen->closeWheelOptions();
    settle();
    // The text typed before closing must not have reached the wheel, because submitting is what
    // commits a name.
    EXPECT_EQ(wheel->name(), QStringLiteral("Kept"));
    screen->showWheelOptions();
    settle();
    screen->nameField->becomeFirstResponder();
    screen->nameField->setText(QStringLiteral("Dusk"));
    // The answer is false, yet the call has done the work: the name is written and editing has
    // ended.
    EXPECT_FALSE(screen->nameField->delegate()->textFieldShouldReturn(*screen->nameField));
    EXPECT_EQ(wheel->name(), QStringLiteral("Dusk"));
    EXPECT_FALSE(screen->nameField->isEditing());

    // A stored Square wheel opens the panel without its scheme changing.
    wheel->setColorScheme(PTWheelColorSchemeSquare);
    // The picker's titles end with Triadic and hold no Square. Opening the panel must therefore
    // not write the picker's row back to the wheel, or a stored Square would be lost.
    screen->showWheelOptions();
    settle();
    EXPECT_EQ(wheel->colorScheme(), PTWheelColorSchemeSquare);
}

TEST_F(WheelScreen, KeyboardEnlargesTheOpenPanel)
{
    push();
    screen->showWheelOptions();
    settle();
    const QRectF bounds = screen->view()->bounds();
    screen->nameField->becomeFirstResponder();
    settle();
    // With the keyboard up the panel starts at the view's top and reaches 44 points past its
    // bottom; once editing ends it covers exactly the view's bounds.
    EXPECT_EQ(screen->wheelOptionsView->frame(), QRectF(bounds.x(), bounds.y(), bounds.width(), bounds.height() + 44));
    screen->nameField->resignFirstResponder();
    settle();
    EXPECT_EQ(screen->wheelOptionsView->frame(), bounds);

    // Closed: keyboard notifications leave the panel alone.
    screen->closeWheelOptions();
    settle();
    const QRectF closed = screen->wheelOptionsView->frame();
    // Posted by hand, so the notification arrives although no field is being edited. The panel
    // must check that it is open before it resizes itself.
    platform::NotificationCenter::defaultCenter().postNotification(platform::UIKeyboardWillShowNotification);
    settle();
    EXPECT_EQ(screen->wheelOptionsView->frame(), closed);
}

TEST_F(WheelScreen, StateSurvivesARestart)
{
    push();
    PTWheel* wheel = screen->wheel();
    wheel->setColorScheme(PTWheelColorSchemeSplitComplementary);
    wheel->setMode(PTWheelModeRGB);
    wheel->setWheelAngle(123);
    wheel->setName(QStringLiteral("Restart"));
    // Taken before the save, so the comparison after the restart covers the whole dictionary and
    // not just the four values set above.
    const QVariantMap before = wheel->dictionaryRepresentation();
    screen->saveState();
    // The screen leaves the stack before it is deleted, so the navigation controller is not left
    // holding a destroyed controller.
    nav->popViewController(false);
    settle();
    delete screen.data();

    platform::UserDefaults::resetStandard(); // read back from the file, as the next launch does
    // Reuses the fixture's pointer, so push() and TearDown work on the new screen.
    screen = new PTWheelViewController(QStringLiteral("PTWheelView"), &owner);
    push();
    EXPECT_EQ(screen->wheel()->dictionaryRepresentation(), before);
    EXPECT_EQ(screen->wheel()->name(), QStringLiteral("Restart"));
    EXPECT_EQ(screen->title(), QStringLiteral("Color Wheel"));
}

TEST_F(WheelScreen, HostileStoredStateGivesAUsableWheel)
{
    // The first three states are not maps at all and the fourth is an empty one. The last has the
    // right keys with bad values: a NaN angle, a huge offset, text for the mode, an unknown
    // scheme, a list as the name and colours of the wrong kinds.
    const QVariant states[] = {
        QVariant(QStringLiteral("not a wheel")),
        QVariant(QVariantList{1, 2, 3}),
        QVariant(42),
        QVariant(QVariantMap{}),
        QVariant(QVariantMap{{PTWheelPropertyNameWheelAngle, std::nan("")},
                             {PTWheelPropertyNameOffsetAngle, 1e300},
                             {PTWheelPropertyNameMode, QStringLiteral("sideways")},
                             {PTWheelPropertyNameColorScheme, -77},
                             {PTWheelPropertyNameName, QVariantList{}},
                             {PTWheelPropertyNameColors, QVariantList{QStringLiteral("x"), QVariantMap{{"Type", 1e308}}, 7}}}),
    };
    for (const QVariant& state : states) {
        platform::UserDefaults::standard().setObject(state, PTWheelPrefLastState);
        // A new screen for each state, since the stored value has to be in place before the screen
        // reads it. It is never pushed, so it can be deleted at the end of the pass without a pop.
        auto* s = new PTWheelViewController(QStringLiteral("PTWheelView"), &owner);
        PTWheel* wheel = s->wheel();
        EXPECT_TRUE(std::isfinite(wheel->wheelAngle())) << state.typeName();
        EXPECT_TRUE(std::isfinite(wheel->offsetAngle()));
        for (const auto& c : wheel->previewColors()) EXPECT_TRUE(std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue));
        s->showWheelOptions();
        settle();
        // Even the unknown scheme -77 must select a real row, never the title in row 0.
        EXPECT_GE(s->schemePicker->selectedRowInComponent(0), 1);
        // Saving must also cope with what was loaded. The value it writes is replaced at the start
        // of the next pass.
        s->saveState();
        delete s;
    }
}

TEST_F(WheelScreen, MatchBeforeFirstShowAppliesAfterTheStoredState)
{
    // A wheel without a screen, used to produce a dictionary in the form the screen stores.
    PTWheel stored(QRectF(0, 0, 320, 320));
    stored.setColorScheme(PTWheelColorSchemeTriadic);
    stored.setName(QStringLiteral("Stored"));
    platform::UserDefaults::standard().setObject(stored.dictionaryRepresentation(), PTWheelPrefLastState);

    // The screen was built in SetUp, before this state was stored, so it has to read the state
    // later than its construction. If the state were applied after the match, it would overwrite
    // the matched key colour.
    screen->matchKeyColorToColor(Color(0.2f, 0.6f, 0.4f, 1.0f));
    push();
    PTWheel* wheel = screen->wheel();
    EXPECT_EQ(wheel->name(), QStringLiteral("Stored"));
    EXPECT_EQ(wheel->colorScheme(), PTWheelColorSchemeTriadic);
    EXPECT_TRUE(sameColor(wheel->previewColorForWheelColor(wheel->keyColor()), Color(0.2f, 0.6f, 0.4f, 1.0f)));
}

TEST_F(WheelScreen, ChosenPickerColourShowsInTheWellUntilTheNextReport)
{
    push();
    PTWheel* wheel = screen->wheel();
    const Color chosen(0.9f, 0.1f, 0.3f, 1.0f);
    screen->colorPickerDidSetColor(chosen);
    // The well shows the chosen colour itself. The next line checks that the wheel's key colour
    // was matched to it as well.
    EXPECT_TRUE(sameColor(screen->wellControl->color(), chosen));
    EXPECT_TRUE(sameColor(wheel->previewColorForWheelColor(wheel->keyColor()), chosen));
    // Turning the wheel makes it report, and that report puts the primary colour back in the well.
    wheel->setWheelAngle(wheel->wheelAngle() + 30);
    EXPECT_TRUE(sameColor(screen->wellControl->color(), wheel->primaryColor()));
}

TEST_F(WheelScreen, SendEmailHandsTheMailtoURLToTheSystem)
{
    push();
    // The ampersand must be sent as %26, because a bare one in a mailto URL would end the subject
    // and start another field.
    screen->wheel()->setName(QStringLiteral("Spring & Fall"));
    screen->showWheelOptions();
    settle();
    screen->sendEmail();
    // The fixture's hook records the URL and answers true, so no mail program starts.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toEncoded(), PTWheelEmailURLString(*screen->wheel()).toUtf8());
    EXPECT_TRUE(opened[0].toString(QUrl::FullyEncoded).startsWith(QStringLiteral("mailto:?subject=Spring%20%26%20Fall&body=")));
    EXPECT_EQ(screen->wheelOptionsView->superview(), screen->view()) << "e-mail leaves the panel open";
}

TEST_F(WheelScreen, ExportWritesTheChosenFormatWhereTheChooserSays)
{
    push();
    // The slash is there for the check of the suggested file name further down; the exported
    // contents keep it.
    screen->wheel()->setName(QStringLiteral("Exported/One"));
    QTemporaryDir dir;
    std::vector<platform::FileChooser::Request> asked;
    QString answer;
    // Answers at once with whatever answer holds at that moment, so a case only has to change the
    // variable. It refers to locals of this test, which is why the last line removes it.
    platform::FileChooser::setResponder([&](const platform::FileChooser::Request& r, platform::FileChooser::Answer a) {
        asked.push_back(r);
        a(answer);
    });

    // The button index picks the format. "swatches" has no extension and gains .ase, while the
    // other two names are kept. The ASE start gives its length, 8, because it contains zero bytes
    // and would otherwise end after "ASEF".
    const struct {
        int button;
        const char* chosen;
        const char* written;
        QByteArray start;
    } cases[] = {
        {2, "palette.gpl", "palette.gpl", "GIMP Palette\nName: Exported/One\n"},
        {1, "swatches", "swatches.ase", QByteArray("ASEF\0\1\0\0", 8)},
        {3, "sheet.css", "sheet.css", "/* Exported/One"},
    };
    for (const auto& c : cases) {
        answer = dir.filePath(QString::fromLatin1(c.chosen));
        screen->exportWheel();
        platform::AlertView* choice = topAlert();
        ASSERT_NE(choice, nullptr);
        ASSERT_EQ(choice->numberOfButtons(), 6);
        tapAlertButton(choice, c.button);
        QFile f(dir.filePath(QString::fromLatin1(c.written)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.written;
        EXPECT_TRUE(f.readAll().startsWith(c.start)) << c.written;
        ASSERT_NE(topAlert(), nullptr);
        EXPECT_EQ(topAlert()->title(), QStringLiteral("Wheel Exported"));
        // The report is closed so that topAlert() finds the next round's format choice.
        tapAlertButton(topAlert(), 0);
    }
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].kind, platform::FileChooser::Request::Kind::Save);
    // asked[0] comes from the first case, hence .gpl. The slash became a dash; had it stayed,
    // fileName() would have returned "One.gpl".
    EXPECT_EQ(QFileInfo(asked[0].suggestedName).fileName(), QStringLiteral("Exported-One.gpl")) << "no folder from the name";

    // Cancelling the chooser writes nothing and says nothing; a path that cannot be written says so.
    answer = QString();
    // An empty answer stands for a cancelled chooser. No alert may remain afterwards, neither
    // success nor failure.
    screen->exportWheel();
    tapAlertButton(topAlert(), 4);
    EXPECT_EQ(topAlert(), nullptr);
    // palette.gpl was written by the first case, so nothing can be created beneath it and opening
    // the file must fail.
    answer = dir.filePath("palette.gpl/inside.json"); // under a regular file
    screen->exportWheel();
    tapAlertButton(topAlert(), 4);
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->title(), QStringLiteral("Unable to export"));
    platform::FileChooser::setResponder({});
}

TEST_F(WheelScreen, ColoursListIsKeptUntilAMemoryWarningWhileHidden)
{
    int made = 0;
    // Puts a plain controller in place of the real list and counts how often one is made. The
    // lambda refers to a local counter, so the factory is cleared at the end.
    PTWheelViewController::setColorsListFactory([&made](PTWheel* wheel, QObject* owner) {
        EXPECT_NE(wheel, nullptr);
        ++made;
        auto* list = new platform::ViewController(owner);
        list->setTitle(QStringLiteral("Colors"));
        return list;
    });
    push();
    screen->showColors();
    settle();
    // Turns null when the list is destroyed, which is how the test sees the release below.
    QPointer<platform::ViewController> list = screen->colorsViewController();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(nav->topViewController(), list.data());
    // The first warning comes while the list is on top of the stack, where releasing it would pull
    // a visible controller out from under the navigation.
    platform::Application::sharedApplication()->didReceiveMemoryWarning();
    EXPECT_EQ(screen->colorsViewController(), list.data()) << "on the stack: kept";
    nav->popViewController(false);
    settle();
    screen->showColors();
    settle();
    EXPECT_EQ(made, 1) << "reused";
    nav->popViewController(false);
    settle();
    // Now the list is cached but off the stack, so this warning may free it. The next showColors()
    // has to make a second one.
    platform::Application::sharedApplication()->didReceiveMemoryWarning();
    EXPECT_EQ(list, nullptr);
    EXPECT_TRUE(screen->isViewLoaded()) << "the screen keeps its layout";
    screen->showColors();
    settle();
    EXPECT_EQ(made, 2);
    PTWheelViewController::setColorsListFactory({});
}

TEST_F(WheelScreen, ColourPickerOpensOnTheKeyAndAnswersIntoTheWheel)
{
    push();
    screen->showWheelOptions();
    settle();
    screen->showColorPicker();
    settle();
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    // The cast gives the screen's address as a PTColorPickerDelegate. The screen is a
    // PTWheelDelegate too, so its base addresses can differ and both sides must be of the same
    // type.
    EXPECT_EQ(picker->delegate(), static_cast<PTColorPickerDelegate*>(screen.data()));
    EXPECT_TRUE(picker->isShown());
    EXPECT_EQ(screen->wheelOptionsView->superview(), nullptr) << "the panel slid away";
    const Color chosen(0.25f, 0.5f, 0.75f, 1.0f);
    // Answers through the delegate, as the picker does, so the path from the picker into the wheel
    // is covered without touching its controls.
    picker->delegate()->colorPickerDidSetColor(*picker, chosen);
    EXPECT_TRUE(sameColor(screen->wheel()->previewColorForWheelColor(screen->wheel()->keyColor()), chosen));
    picker->delegate()->colorPickerDidSetColor(*picker, std::nullopt); // nothing chosen: nothing changes
    EXPECT_TRUE(sameColor(screen->wheel()->previewColorForWheelColor(screen->wheel()->keyColor()), chosen));
    // The picker is shared and outlives this test, so it must not be left on display for the next
    // one.
    picker->dismissModalViewController(false);
    settle();
}

TEST_F(WheelScreen, ColorsButtonPushesTheWheelColoursList)
{
    push();
    screen->showColors();
    settle();
    // No factory is set here, so showColors() must make the real list class.
    auto* list = qobject_cast<PTWheelColorsListViewController*>(nav->topViewController());
    ASSERT_NE(list, nullptr);
    // The same wheel object, not a copy, so the list and the screen work on one set of colours.
    EXPECT_EQ(list->colorWheel(), screen->wheel());
}

TEST_F(WheelScreen, LayoutLoadsWithItsDefaults)
{
    push();
    EXPECT_EQ(screen->title(), QStringLiteral("Color Wheel"));
    EXPECT_TRUE(screen->wellControl->rendersAsButton());
    EXPECT_FALSE(screen->colorBrightnessSlider->isEnabled());
    EXPECT_EQ(screen->colorBrightnessSlider->minimumValue(), 0.0f);
    EXPECT_EQ(screen->colorBrightnessSlider->maximumValue(), 100.0f);
    EXPECT_EQ(screen->nameField->clearButtonMode(), platform::TextField::ViewMode::WhileEditing);
    platform::BarButtonItem* colors = screen->navigationItem()->rightBarButtonItem();
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->title(), QStringLiteral("Colors"));
    EXPECT_EQ(colors->style(), platform::BarButtonItem::Style::Plain);
    EXPECT_EQ(screen->wheel()->delegate(), static_cast<PTWheelDelegate*>(screen.data()));
    // The order has to agree with schemePickerIndexOfColorScheme: the title is row 0, "None" row 1
    // and "Triadic" row 6.
    const QStringList rows = PTWheelViewController::schemePickerRows();
    EXPECT_EQ(rows, (QStringList{"Color Scheme", "None", "Monochromatic", "Analogous", "Complementary", "Split Complementary", "Triadic"}));
    // The well shows the wheel's colours from the start.
    EXPECT_TRUE(sameColor(screen->wellControl->color(), screen->wheel()->primaryColor()));
    EXPECT_EQ(screen->wellControl->colors().size(), screen->wheel()->previewColors().size());
}

TEST_F(WheelScreen, OptionsControlIsADarkDiscWithClearCorners)
{
    PTWheelOptionsControl control(QRectF(0, 0, 40, 40));
    EXPECT_FALSE(control.isOpaque());
    // 80 pixels at ratio 2 make 40 points. The painter works in points but pixelColor() in pixels,
    // so pixel 40 is the centre at 20 points.
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    control.drawRect(p, control.bounds());
    // Painting has to end before the pixels are read.
    p.end();
    const QColor centre = image.pixelColor(40, 40);
    EXPECT_EQ(centre.alpha(), 255);
    // 0.15 × 255 = 38.25, with 2 levels allowed for rounding.
    EXPECT_NEAR(centre.red(), 38, 2) << "white 0.15";
    // Pixel (1, 1) is half a point from the corner, about 27.6 points from the centre, while a
    // disc in a 40-point control reaches 20 at most.
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0) << "outside the disc";
    EXPECT_EQ(image.pixelColor(78, 78).alpha(), 0);
    // The upper rim is shaded (the black ring drawn 2 points down), the lower rim shows the light outline.
    EXPECT_LT(qGray(image.pixel(40, 4)), qGray(image.pixel(40, 40)));
    EXPECT_GT(qGray(image.pixel(40, 76)), qGray(image.pixel(40, 40)));
}

TEST_F(WheelScreen, OptionsControlsOfEverySizeAndDensityShowTheirOwnDisc)
{
    // Each size and density keeps its own look; an offset that splits pixels draws the same disc.
    struct Case { qreal side, scale, offset; };
    // Neighbouring cases change the size, the density or the offset. The last repeats the first
    // after all the others, so a drawing wrongly carried over from another case would show.
    const Case cases[] = {{40, 2, 0}, {60, 2, 0}, {40, 1, 0}, {60, 3, 0}, {40, 2, 0.25}, {40, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " points at " << c.scale << "x, offset " << c.offset);
        PTWheelOptionsControl control(QRectF(0, 0, c.side, c.side));
        // The two spare pixels leave room for the shift: 0.25 points at 2x moves the disc by half
        // a pixel.
        const int pixels = int(c.side * c.scale) + 2;
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(c.scale);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.translate(c.offset, c.offset);
        control.drawRect(p, control.bounds());
        p.end();
        const int mid = int(c.side * c.scale / 2);
        EXPECT_EQ(image.pixelColor(mid, mid).alpha(), 255);
        // The centre must have the same shade at every size and density, the 38 worked out in the
        // test above.
        EXPECT_NEAR(image.pixelColor(mid, mid).red(), 38, 2);
        // Just inside the lower rim: the light outline, not the clear corner of a smaller disc.
        const int rim = int((c.side - 1.25 + c.offset) * c.scale);
        EXPECT_GT(image.pixelColor(mid, rim).alpha(), 100);
        EXPECT_GT(qGray(image.pixel(mid, rim)), qGray(image.pixel(mid, mid)));
        EXPECT_EQ(image.pixelColor(int(c.scale), int(c.scale)).alpha(), 0) << "outside the disc";
    }
}

TEST_F(WheelScreen, PickedPhotoGoesToThePickersPhotoMode)
{
    QTemporaryDir dir;
    QImage photo(120, 80, QImage::Format_RGB32);
    photo.fill(QColor(20, 120, 200));
    const QString path = dir.filePath("photo.png");
    ASSERT_TRUE(photo.save(path));
    // The chooser is answered with the saved photo's path as soon as it asks, so no dialog waits
    // for input. The responder refers to the local path and is removed before the test ends.
    platform::FileChooser::setResponder([&path](const platform::FileChooser::Request&, platform::FileChooser::Answer a) { a(path); });
    push();
    screen->showImagePicker();
    settle();
    // The photo picker comes up modally on the navigation controller; qobject_cast gives null if
    // something else is shown there.
    auto* picker = qobject_cast<platform::ImagePickerController*>(nav->modalViewController());
    ASSERT_NE(picker, nullptr) << "the photo picker is shown";
    EXPECT_EQ(picker->sourceType(), platform::ImagePickerController::SourceType::PhotoLibrary) << "no camera here";
    EXPECT_TRUE(picker->allowsImageEditing());
    // Takes the photo through the chooser and hands it back to the screen, which closes the loop
    // to the colour picker.
    picker->choose();
    settle();
    EXPECT_EQ(PTColorPicker::sharedColorPicker()->mode(), PTColorPicker::PhotoMode);
    // SetUp emptied this image, so a photo found here must have arrived during this test.
    EXPECT_FALSE(PTWheelColorPickerBridge::shared().photoModeImage().isNull());
    EXPECT_TRUE(PTColorPicker::sharedColorPicker()->isShown()) << "the colour picker opens on the photo";
    platform::FileChooser::setResponder({});
    PTColorPicker::sharedColorPicker()->dismissModalViewController(false);
    settle();
}
