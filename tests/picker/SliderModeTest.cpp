/*
 * Drives the slider mode of a picker presented on the fixture's window and checks that sliders,
 * fields, buttons, value wheels and the web-safe grid agree on one colour. A test opens the picker
 * with a colour, acts on one control, then reads the result from the picker and from the other
 * controls. Slides run on the run loop's clock, so positions and wheels are read after settle().
 * The grid's colour table is also tested by itself, with no picker.
 */
#include "PickerFixture.h"

#include <set>

#include "Button.h"
#include "PTColorPickerSliderModeController.h"
#include "PTWebSafeSwatchControl.h"
#include "PickerView.h"
#include "TextField.h"

using platform::Color;

namespace {

class SliderMode : public PickerTest {
protected:
    PTColorPickerSliderModeController* open(const Color& color)
    {
        picker = presentPicker(color);
        picker->setMode(2, false);
        auto* mode = picker->sliderModeController();
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_NE(mode, nullptr);
        return mode;
    }
    // What the fields and buttons show: "R G B HEX | r g b hex".
    static std::string shown(PTColorPickerSliderModeController* m)
    {
        const QString s = QStringList{m->redField()->text(), m->greenField()->text(), m->blueField()->text(),
                                      m->hexField()->text()}.join(' ')
                          + " | "
                          + QStringList{m->redButton()->titleForState(0), m->greenButton()->titleForState(0),
                                        m->blueButton()->titleForState(0), m->hexButton()->titleForState(0)}.join(' ');
        return s.toStdString();
    }
    // Typing as a user does: each character through the field's delegate, then Return.
    static void typeInto(platform::TextField* field, const QString& text)
    {
        field->becomeFirstResponder();
        // Selecting the whole text and deleting it clears the field first, so an empty text tests
        // a cleared field. Giving up first responder ends the editing, which is when the final
        // text is checked.
        field->setSelectedRange({0, static_cast<int>(field->text().size())});
        field->deleteBackward();
        for (QChar c : text) field->insertText(QString(c));
        field->resignFirstResponder();
    }
    // Set by open() and not owned: it is the shared picker, which the fixture invalidates after
    // each test.
    PTColorPicker* picker = nullptr;
};

TEST_F(SliderMode, FieldsAndButtonsShowTheColour)
{
    PTColorPickerSliderModeController* mode = open(Color(1, 0.5f, 0));
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ(shown(mode), "255 128 0 FF8000 | 255 128 0 FF8000");
    EXPECT_EQ(mode->hexButton()->titleForState(platform::Control::StateHighlighted), "FF8000");
    EXPECT_FLOAT_EQ(mode->greenSlider()->value(), 0.5f);
    // A slider moved reports the colour of all three.
    mode->blueSlider()->setValue(0.2f);
    // The slider was set from code, so the test makes the call for it. 0.2 * 255 = 51, or 33 in
    // hex; red and green must keep their values.
    mode->setColorWithControl(mode->blueSlider());
    EXPECT_EQ(hex(picker->color()), "FF8033");
    EXPECT_EQ(shown(mode), "255 128 51 FF8033 | 255 128 51 FF8033");
}

// Whatever is typed, every component stays within 0 to 255.
TEST_F(SliderMode, TypedValuesAreValidatedAndHeldInRange)
{
    PTColorPickerSliderModeController* mode = open(Color(0.2f, 0.4f, 0.6f));
    // The cases run in order on one picker, and each colour builds on the one before. From 336699,
    // red 300 gives FF6699, then green 123 (7B) gives FF7B99, then blue 7 gives FF7B07. Moving,
    // adding or removing a case changes the colours expected after it, up to the next hex case,
    // which sets all three components.
    const struct {
        const char* name;
        int field; // 0 red, 1 green, 2 blue, 3 hex
        const char* typed;
        const char* shows;  // the field after editing ends
        const char* colour;
    } cases[] = {
        {"300 is held at 255", 0, "300", "255", "FF6699"},
        {"a fourth digit is refused", 1, "1234", "123", "FF7B99"},
        {"letters are refused", 2, "a7b", "7", "FF7B07"},
        {"minus is refused", 0, "-1", "1", "017B07"},
        {"cleared becomes 0", 1, "", "0", "010007"},
        {"short hex is padded on the right", 3, "F8", "F80000", "F80000"},
        {"a seventh hex digit is refused", 3, "ABCDEF1", "ABCDEF", "ABCDEF"},
        {"non-hex letters are refused", 3, "xyz12G", "120000", "120000"},
        {"lower case hex", 3, "0a0b0c", "0A0B0C", "0A0B0C"},
    };
    platform::TextField* fields[] = {mode->redField(), mode->greenField(), mode->blueField(), mode->hexField()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto(fields[c.field], QString::fromLatin1(c.typed));
        EXPECT_EQ(fields[c.field]->text().toStdString(), c.shows);
        EXPECT_EQ(hex(picker->color()), c.colour);
        const Color now = *picker->color();
        for (float v : {now.red, now.green, now.blue}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
}

TEST_F(SliderMode, FieldRulesForTypingAndPasting)
{
    PTColorPickerSliderModeController* mode = open(Color(1, 1, 1));
    platform::TextField* red = mode->redField();
    platform::TextField* hexField = mode->hexField();
    // Each range is a start and a length: {3, 0} inserts at the end, {0, 3} replaces all of "255".
    // What counts is the length after the change, so "1" is refused as a fourth digit but accepted
    // in place of the three. One bad character refuses the whole replacement, as "2a" shows.
    const struct {
        platform::TextField* field;
        const char* text;
        platform::TextRange range;
        const char* replacement;
        bool accepted;
    } cases[] = {
        {red, "25", {2, 0}, "5", true},     {red, "255", {3, 0}, "1", false},  {red, "255", {0, 3}, "1", true},
        {red, "255", {2, 1}, "", true},     {red, "", {0, 0}, "a", false},     {red, "", {0, 0}, "-1", false},
        {red, "", {0, 0}, "12", true},      {red, "1", {1, 0}, "2a", false},   {hexField, "ABCDE", {5, 0}, "F", true},
        {hexField, "ABCDEF", {6, 0}, "0", false}, {hexField, "ABCDEF", {0, 6}, "123", true},
        {hexField, "", {0, 0}, "g", false}, {hexField, "", {0, 0}, "ffffff", true},
    };
    for (const auto& c : cases) {
        c.field->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(mode->shouldChangeCharactersInRange(*c.field, c.range, QString::fromLatin1(c.replacement)), c.accepted)
            << c.text << " + " << c.replacement;
    }
    EXPECT_FALSE(mode->textFieldShouldReturn(*red));

    // Pasted with a "#" or spaces: what is left goes in, when it fits.
    const struct {
        // The result is read while the field is still being edited, so "ff8000" keeps its lower
        // case. "#FF80001" leaves seven digits without its "#", one too many, and nothing goes in.
        // The red field drops a space but does not accept a "#".
        platform::TextField* field;
        const char* pasted;
        const char* result;
    } pastes[] = {
        {hexField, "#ff8000", "ff8000"}, {hexField, " 00CC33 ", "00CC33"}, {hexField, "#FF80001", ""},
        {red, " 128", "128"},            {red, "# 12", ""},
    };
    for (const auto& p : pastes) {
        p.field->becomeFirstResponder();
        p.field->setText(QString());
        p.field->insertText(QString::fromLatin1(p.pasted));
        EXPECT_EQ(p.field->text().toStdString(), p.result) << p.pasted;
        p.field->resignFirstResponder();
    }
}

TEST_F(SliderMode, ValuePanelLiftsTheModeAndStepsThroughComponents)
{
    PTColorPickerSliderModeController* mode = open(Color(1, 0.5f, 0));
    platform::View* modeView = mode->view();
    EXPECT_EQ(mode->pickerView()->superview(), nullptr);
    mode->showPicker(mode->blueButton());
    settle();
    EXPECT_TRUE(mode->pickerIsVisible());
    EXPECT_EQ(mode->pickerMode(), 3);
    // The lift depends on the component: 0 for red and green, 32 for blue and 82 for hex, as the
    // steps below show.
    EXPECT_EQ(modeView->frame().top(), -32);
    EXPECT_EQ(mode->pickerView()->frame(), picker->modeContainerView()->bounds());
    EXPECT_EQ(mode->pickerTitle()->text(), "Blue");
    EXPECT_TRUE(mode->blueButton()->isHighlighted());
    EXPECT_EQ(mode->picker()->numberOfComponents(), 3);

    // Modes 1 to 4 are red, green, blue and hex, and stepping wraps round at both ends without
    // passing through 0, the value for a hidden panel. Each step starts from where the last one
    // ended, beginning at blue.
    const struct {
        bool next;
        int mode;
        const char* title;
        double top;
        int components;
    } steps[] = {
        {true, 4, "Hex", -82, 6}, {true, 1, "Red", 0, 3}, {false, 4, "Hex", -82, 6},
        {false, 3, "Blue", -32, 3}, {false, 2, "Green", 0, 3},
    };
    for (const auto& s : steps) {
        if (s.next) mode->nextPickerMode();
        else mode->previousPickerMode();
        settle();
        EXPECT_EQ(mode->pickerMode(), s.mode);
        EXPECT_EQ(mode->pickerTitle()->text().toStdString(), s.title);
        EXPECT_EQ(modeView->frame().top(), s.top) << s.title;
        EXPECT_EQ(mode->picker()->numberOfComponents(), s.components);
    }
    // Green 128 on the wheels: 1, 2, 8.
    EXPECT_EQ(mode->picker()->selectedRowInComponent(0), 1);
    EXPECT_EQ(mode->picker()->selectedRowInComponent(1), 2);
    EXPECT_EQ(mode->picker()->selectedRowInComponent(2), 8);
    EXPECT_EQ(mode->_pickerStringValue(), "128");

    mode->hidePicker();
    settle();
    EXPECT_FALSE(mode->pickerIsVisible());
    EXPECT_EQ(mode->pickerMode(), 0);
    // The panel leaves the view tree once the slide has ended, hence the settle() before this
    // check.
    EXPECT_EQ(mode->pickerView()->superview(), nullptr);
    EXPECT_EQ(modeView->frame().top(), 0);
}

TEST_F(SliderMode, WheelsGiveTheValueAndSnapAbove255)
{
    PTColorPickerSliderModeController* mode = open(Color(0, 0, 0));
    mode->showPicker(mode->redButton());
    settle();
    platform::PickerView* wheels = mode->picker();
    // Sets all three wheels without animation and reports once, for the last wheel, so the value
    // is judged as a whole number and not with some wheels still at their old rows.
    auto spin = [&](int a, int b, int c) {
        wheels->selectRow(a, 0, false);
        wheels->selectRow(b, 1, false);
        wheels->selectRow(c, 2, false);
        mode->didSelectRow(*wheels, c, 2);
        settle();
    };
    spin(0, 4, 2);
    EXPECT_EQ(mode->_pickerStringValue(), "42");
    EXPECT_EQ(hex(picker->color()), "2A0000");
    // 299 is above 255, so the wheels themselves must turn to 2, 5, 5, besides the colour being
    // held at FF.
    spin(2, 9, 9);
    EXPECT_EQ(wheels->selectedRowInComponent(0), 2);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 5);
    EXPECT_EQ(wheels->selectedRowInComponent(2), 5);
    EXPECT_EQ(hex(picker->color()), "FF0000");
    spin(0, 0, 0);
    // Leading zeros are dropped, so 042 reads "42" and three zeros leave an empty string, which
    // still counts as 0.
    EXPECT_EQ(mode->_pickerStringValue(), "");
    EXPECT_EQ(mode->_pickerFloatValue(), 0.0f);
    EXPECT_EQ(hex(picker->color()), "000000");

    mode->setPickerMode(4);
    settle();
    // Six wheels with sixteen values, the row being the digit: 10 is A, 15 is F, 12 is C. The
    // float value stays 0 here, since a hex string is not one component.
    const int digits[6] = {1, 10, 15, 0, 12, 3};
    for (int i = 0; i < 6; ++i) wheels->selectRow(digits[i], i, false);
    mode->didSelectRow(*wheels, 3, 5);
    EXPECT_EQ(mode->_pickerStringValue(), "1AF0C3");
    EXPECT_EQ(mode->_pickerFloatValue(), 0.0f);
    EXPECT_EQ(hex(picker->color()), "1AF0C3");
}

TEST_F(SliderMode, LeavingTheModePutsThePanelAway)
{
    PTColorPickerSliderModeController* mode = open(Color(0, 0, 0));
    mode->showPicker(mode->hexButton());
    settle();
    // There is no settle() before the check: the panel must count as hidden as soon as the mode
    // changes. On return the view is back at 0 rather than at the hex lift, and the panel can be
    // opened again.
    picker->setMode(1, false);
    EXPECT_FALSE(mode->pickerIsVisible());
    picker->setMode(2, false);
    EXPECT_EQ(mode->view()->frame().top(), 0);
    mode->showPicker(mode->greenButton());
    settle();
    EXPECT_TRUE(mode->pickerIsVisible());
}

TEST(WebSafeGrid, CellsHoldEachWebSafeColourOnce)
{
    // 12 * 18 = 216 = 6 * 6 * 6 cells, and a repeated colour would make the set smaller. The set
    // does not see the order of the cells, so the first and last rows are spelled out below.
    std::set<std::string> seen;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 18; ++c) seen.insert(hex(PTWebSafeSwatchControl::colorForRow(r, c)));
    EXPECT_EQ(seen.size(), 216u);
    std::string row0, row11;
    for (int c = 0; c < 18; ++c) {
        row0 += hex(PTWebSafeSwatchControl::colorForRow(0, c)) + (c < 17 ? " " : "");
        row11 += hex(PTWebSafeSwatchControl::colorForRow(11, c)) + (c < 17 ? " " : "");
    }
    EXPECT_EQ(row0, "CCFF00 CCCC00 CC9900 CC6600 CC3300 CC0000 990000 993300 996600 999900 99CC00 99FF00 "
                    "00FF00 00CC00 009900 006600 003300 000000");
    EXPECT_EQ(row11, "FFFF00 FFCC00 FF9900 FF6600 FF3300 FF0000 660000 663300 666600 669900 66CC00 66FF00 "
                     "33FF00 33CC00 339900 336600 333300 330000");
}

TEST_F(SliderMode, TheWebSafeGridChoosesAndMarksColours)
{
    PTColorPickerSliderModeController* mode = open(Color(0.5f, 0.5f, 0.5f));
    PTWebSafeSwatchControl* grid = mode->swatchControl();
    EXPECT_EQ(grid->rectOfRow(0, 0), QRectF(0, 0, 17, 16));
    EXPECT_EQ(grid->rectOfRow(6, 0), QRectF(0, 96, 17, 16));
    tapIn(*delegate->window, grid, grid->rectOfRow(6, 0).center());
    EXPECT_EQ(hex(picker->color()), "FFFFFF");
    EXPECT_EQ(shown(mode), "255 255 255 FFFFFF | 255 255 255 FFFFFF");
    // Drawn at two pixels to the point; pixelAt() takes points and does the scaling.
    const QImage shot = renderView(*grid, 2);
    EXPECT_EQ(pixelAt(shot, grid->rectOfRow(6, 0).topLeft() + QPointF(1, 1)), "FFFFFF");
    EXPECT_EQ(pixelAt(shot, grid->rectOfRow(6, 0).center()), "FFFFFF"); // white ring on white
    EXPECT_EQ(pixelAt(shot, grid->rectOfRow(0, 17).center()), "000000");
    // The ring sits on the current colour's cell; a colour that is not web-safe shows none.
    picker->setColor(Color(0, 0, 0));
    const QImage black = renderView(*grid, 2);
    // The grey is the mark over the black cell, not the picker's colour, which is black here.
    // Without the mark the same pixel is 000000, as checked before and after.
    EXPECT_EQ(pixelAt(black, grid->rectOfRow(0, 17).center()), "808080");
    picker->setColor(Color(0.5f, 0.5f, 0.5f));
    const QImage none = renderView(*grid, 2);
    EXPECT_EQ(pixelAt(none, grid->rectOfRow(0, 17).center()), "000000");
    // A point in no cell changes nothing.
    grid->_setColorFromPoint(QPointF(-5, -5));
    EXPECT_EQ(hex(grid->color()), "808080");
    // A touch the system cancels goes back to the colour from before it.
    using Phase = platform::Touch::Phase;
    // The colour is taken when the finger lands, not when it lifts, so a cancel has something to
    // undo: it must bring back the 808080 set above.
    const QPointF cell = grid->rectOfRow(3, 3).center();
    delegate->window->sendTouches(Phase::Began, {touchIn(grid, cell, Phase::Began)});
    EXPECT_EQ(hex(picker->color()), hex(PTWebSafeSwatchControl::colorForRow(3, 3)));
    delegate->window->sendTouches(Phase::Cancelled, {touchIn(grid, cell, Phase::Cancelled)});
    EXPECT_EQ(hex(picker->color()), "808080");
}

} // namespace
