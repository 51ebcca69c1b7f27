/*
 * Drives a TextField through taps, key presses, the clipboard and direct calls, then checks its
 * text, editing state, delegate calls, keyboard notifications and drawn pixels. Editing starts
 * with becomeFirstResponder() or a tap, and the delegate may refuse to begin, change, clear,
 * return or end. The field that is editing is also the one Keyboard::firstResponder() reports, a
 * state shared by all fields, so many tests resign before their field goes away. The last test
 * throws seeded random edits at a field and compares its text with what the delegate was told.
 */
#include "ControlsTestSupport.h"

#include "Keyboard.h"
#include "TextField.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QClipboard>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace platform;
using namespace controls_test;

namespace {

// Logs every delegate call; answers as told.
class RecordingDelegate : public TextFieldDelegate {
public:
    QStringList calls;
    // Sees only the replacement text, not the range. A deletion arrives as an empty string, so a
    // filter that refuses empty strings would also block Backspace and Cut.
    std::function<bool(const QString&)> acceptReplacement = [](const QString&) { return true; };
    bool shouldBegin = true, shouldEnd = true, shouldClear = true, shouldReturn = true;
    // Runs inside the shouldReturn call, before the answer goes back, so a test can end editing
    // while the field is still handling the key.
    std::function<void(TextField&)> onReturn;

    bool textFieldShouldBeginEditing(TextField&) override { calls << "shouldBegin"; return shouldBegin; }
    void textFieldDidBeginEditing(TextField&) override { calls << "didBegin"; }
    bool textFieldShouldEndEditing(TextField&) override { calls << "shouldEnd"; return shouldEnd; }
    void textFieldDidEndEditing(TextField&) override { calls << "didEnd"; }
    bool shouldChangeCharactersInRange(TextField&, TextRange r, const QString& s) override
    {
        // The replacement goes in last: a percent sign in typed text would otherwise be taken as a
        // place marker by a later arg().
        calls << QString("change(%1,%2,%3)").arg(r.location).arg(r.length).arg(s);
        return acceptReplacement(s);
    }
    bool textFieldShouldClear(TextField&) override { calls << "shouldClear"; return shouldClear; }
    bool textFieldShouldReturn(TextField& f) override
    {
        calls << "shouldReturn";
        if (onReturn) onReturn(f);
        return shouldReturn;
    }
};

// Show comes before hide because tests compare the whole log with this list: one editing session
// must post exactly these two, in this order.
const QStringList kKeyboardNames{UIKeyboardWillShowNotification, UIKeyboardWillHideNotification};

// Pairs a field with its own recording delegate, so each test or table row begins with an empty
// call log and all answers set to yes.
struct Field {
    TextField field{QRectF(0, 0, 200, 31)};
    RecordingDelegate delegate;
    Field() { field.setDelegate(&delegate); }
};

TEST(TextField, DelegateHearsEachStepOfAnEditInOrder)
{
    Field f;
    NotificationLog keyboard(kKeyboardNames);
    tap(&f.field, QPointF(100, 15));
    ASSERT_TRUE(f.field.isEditing());
    // Typing "a" and then "b" asks for empty ranges at 0 and 1. Backspace then asks to replace the
    // range (1,1), the "b", with nothing, which leaves "a".
    QTest::keyClicks(&f.field, "ab");
    QTest::keyClick(&f.field, Qt::Key_Backspace);
    // With shouldReturn answered yes the field ends editing by itself, so shouldEnd and didEnd
    // follow without any call to resign.
    QTest::keyClick(&f.field, Qt::Key_Return);
    EXPECT_EQ(f.delegate.calls.join(' '),
              "shouldBegin didBegin change(0,0,a) change(1,0,b) change(1,1,) shouldReturn shouldEnd didEnd");
    EXPECT_EQ(f.field.text(), "a");
    EXPECT_FALSE(f.field.isEditing());
    EXPECT_EQ(keyboard.names_, kKeyboardNames);
}

TEST(TextField, RefusedChangesLeaveTheTextAlone)
{
    // Lets the empty string through so that deletions would pass the filter too. Each key typed
    // here brings one character, so finding one digit is enough.
    auto digitsOnly = [](const QString& s) { return s.isEmpty() || s.contains(QRegularExpression("[0-9]")); };
    struct Case {
        const char* name;
        std::function<bool(const QString&)> accept;
        const char* typed;
        const char* expected;
        // The delegate is asked once for each key, refused or not: "1a2b3" gives five questions
        // but only three accepted characters.
        int asked;
    } cases[] = {
        {"digits only", digitsOnly, "1a2b3", "123", 5},
        {"nothing", [](const QString&) { return false; }, "xyz", "", 3},
        {"everything", [](const QString&) { return true; }, "Hi 5", "Hi 5", 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Field f;
        f.delegate.acceptReplacement = k.accept;
        EventLog events(&f.field);
        ASSERT_TRUE(f.field.becomeFirstResponder());
        QTest::keyClicks(&f.field, k.typed);
        EXPECT_EQ(f.field.text(), QString::fromLatin1(k.expected));
        // Starting to edit has already logged shouldBegin and didBegin, so only the change entries
        // are counted.
        EXPECT_EQ(f.delegate.calls.filter("change(").size(), k.asked);
        // Each accepted character sends one editChanged event and a refused one sends none, so the
        // count equals the length of the final text: 3, 0 and 4.
        EXPECT_EQ(events.count("editChanged"), int(qstrlen(k.expected)));
    }
}

TEST(TextField, PasteAndCutAskAsOneChange)
{
    Field f;
    // Setting the text from code does not ask the delegate: the log checked at the end holds only
    // the cut and the paste.
    f.field.setText("colour");
    ASSERT_TRUE(f.field.becomeFirstResponder());
    f.field.setSelectedRange({0, 3});
    // Cutting the first three characters of "colour" is put to the delegate as one deletion,
    // change(0,3,), and leaves "our".
    QTest::keyClick(&f.field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.field.text(), "our");
    QGuiApplication::clipboard()->setText("fav\nourite ");
    // An empty range at 3 is a caret at the end of "our", so the paste inserts there and replaces
    // nothing.
    f.field.setSelectedRange({3, 0});
    QTest::keyClick(&f.field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.field.text(), "ourfav ourite "); // one line: the break became a space
    // The line break is already a space when the delegate is asked, so what it approves is exactly
    // what goes into the text.
    EXPECT_EQ(f.delegate.calls.filter("change(").join(' '), "change(0,3,) change(3,0,fav ourite )");
}

TEST(TextField, ReturnAnsweredNoLeavesEndingToTheDelegate)
{
    // The rows are: the delegate says no but resigns the field itself, it says no and does
    // nothing, and it says yes. Only the last sends editEndOnExit, since that event belongs to the
    // field's own ending on Return.
    struct Case {
        bool answer;
        bool resignsItself;
        bool editingAfter;
        int endOnExitEvents;
    } cases[] = {{false, true, false, 0}, {false, false, true, 0}, {true, false, false, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.resignsItself);
        Field f;
        NotificationLog keyboard(kKeyboardNames);
        EventLog events(&f.field);
        f.delegate.shouldReturn = k.answer;
        // The field loses its editing state in the middle of its own key handling here, and must
        // neither end a second time nor send the exit event afterwards.
        if (k.resignsItself) f.delegate.onReturn = [](TextField& field) { field.resignFirstResponder(); };
        ASSERT_TRUE(f.field.becomeFirstResponder());
        QTest::keyClick(&f.field, Qt::Key_Return);
        EXPECT_EQ(f.field.isEditing(), k.editingAfter);
        EXPECT_EQ(events.count("editEndOnExit"), k.endOnExitEvents);
        // Whoever ends the editing, will-hide is posted exactly once. It is not posted at all
        // while the field goes on editing.
        EXPECT_EQ(keyboard.names_.count(UIKeyboardWillHideNotification), k.editingAfter ? 0 : 1);
        EXPECT_EQ(f.field.text(), ""); // Return inserts nothing
    }
}

TEST(TextField, RefusalsToBeginOrEndAreHonoured)
{
    Field f;
    NotificationLog keyboard(kKeyboardNames);
    // The refusal has to hold for both ways in, the direct call and the tap, and no keyboard
    // notification may be posted for a refused start.
    f.delegate.shouldBegin = false;
    EXPECT_FALSE(f.field.becomeFirstResponder());
    tap(&f.field, QPointF(100, 15));
    EXPECT_FALSE(f.field.isEditing());
    EXPECT_TRUE(keyboard.names_.isEmpty());

    f.delegate.shouldBegin = true;
    ASSERT_TRUE(f.field.becomeFirstResponder());
    // Once editing has begun, a no to shouldEnd keeps the field as first responder, and
    // resignFirstResponder() returns false to tell the caller.
    f.delegate.shouldEnd = false;
    EXPECT_FALSE(f.field.resignFirstResponder());
    EXPECT_TRUE(f.field.isEditing());
    // Another field cannot take the keyboard either.
    TextField other(QRectF(0, 40, 200, 31));
    EXPECT_FALSE(other.becomeFirstResponder());
    EXPECT_EQ(Keyboard::firstResponder(), &f.field);
    f.delegate.shouldEnd = true;
    // Taking over makes the current field end first. Now that its delegate agrees, the first field
    // stops editing although nobody called resign on it.
    EXPECT_TRUE(other.becomeFirstResponder());
    EXPECT_FALSE(f.field.isEditing());
    other.resignFirstResponder();
}

TEST(TextField, KeyboardNotificationsCarryAZeroHeightFrameAtTheBottomEdge)
{
    // The window's size gives the expected numbers: a keyboard of no height at the bottom edge has
    // the frame (0,460,320,0), its centre at (320/2, 460) and bounds 320 wide and 0 high.
    View window(QRectF(0, 0, 320, 460));
    auto* a = new TextField(QRectF(10, 10, 200, 31));
    auto* b = new TextField(QRectF(10, 50, 200, 31));
    window.addSubview(a);
    window.addSubview(b);
    NotificationLog keyboard(kKeyboardNames);
    ASSERT_TRUE(a->becomeFirstResponder());
    const QRectF frame = keyboard.last.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    EXPECT_EQ(frame, QRectF(0, 460, 320, 0));
    EXPECT_EQ(keyboard.last.userInfo.value(UIKeyboardCenterEndUserInfoKey).toPointF(), QPointF(160, 460));
    EXPECT_EQ(keyboard.last.userInfo.value(UIKeyboardBoundsUserInfoKey).toRectF(), QRectF(0, 0, 320, 0));
    // The duration stays above zero although the keyboard has no height, so code that animates
    // along with it gets a usable time.
    EXPECT_GT(keyboard.last.userInfo.value(UIKeyboardAnimationDurationUserInfoKey).toDouble(), 0.0);

    // Moving from one field to the next keeps the keyboard up: no will-hide in between.
    ASSERT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isEditing());
    b->resignFirstResponder();
    // Moving to the second field posts will-show again, hence show, show, hide. This form of arg()
    // fills both %1 markers with the same name.
    EXPECT_EQ(keyboard.names_.join(' '),
              QString("%1 %1 %2").arg(UIKeyboardWillShowNotification, UIKeyboardWillHideNotification));

    // A field destroyed while editing takes the keyboard with it.
    ASSERT_TRUE(a->becomeFirstResponder());
    delete a;
    EXPECT_EQ(keyboard.names_.last(), UIKeyboardWillHideNotification);
    EXPECT_EQ(Keyboard::firstResponder(), nullptr);
}

TEST(TextField, ClearButtonShowsByModeAndClearsThroughTheDelegate)
{
    using M = TextField::ViewMode;
    // Each mode is paired with an editing state while the field holds text. WhileEditing and
    // UnlessEditing appear in both states because their answer depends on it.
    struct Case {
        M mode;
        bool editing;
        bool shown;
    } cases[] = {
        {M::Never, true, false},         {M::WhileEditing, true, true}, {M::WhileEditing, false, false},
        {M::UnlessEditing, false, true}, {M::UnlessEditing, true, false}, {M::Always, false, true},
    };
    for (const Case& k : cases) {
        // Editing adds 0 or 1 to twice the mode, so each pair of mode and state has its own number
        // in a failure message.
        SCOPED_TRACE(int(k.mode) * 2 + k.editing);
        Field f;
        f.field.setText("abc");
        f.field.setClearButtonMode(k.mode);
        if (k.editing) f.field.becomeFirstResponder();
        EXPECT_EQ(f.field.isClearButtonShown(), k.shown);
        // Empty text overrides the mode: even a row that showed the button must hide it now.
        f.field.setText("");
        EXPECT_FALSE(f.field.isClearButtonShown()); // nothing to clear
        f.field.resignFirstResponder();
    }

    Field f;
    f.field.setClearButtonMode(M::WhileEditing);
    f.field.setText("abc");
    ASSERT_TRUE(f.field.becomeFirstResponder());
    // Asks the field where its button is, so the taps still hit it if the layout changes.
    const QPointF button = f.field.clearButtonRectForBounds(f.field.bounds()).center();
    f.delegate.shouldClear = false;
    tap(&f.field, button);
    EXPECT_EQ(f.field.text(), "abc");
    f.delegate.shouldClear = true;
    tap(&f.field, button);
    EXPECT_EQ(f.field.text(), "");
    // Skips shouldBegin and didBegin. The refused tap logs only shouldClear. The accepted one goes
    // on to ask for the deletion of all three characters, so clearing needs a yes to both
    // questions.
    EXPECT_EQ(f.delegate.calls.mid(2).join(' '), "shouldClear shouldClear change(0,3,)");
}

// Pixels: the placeholder is drawn grey while the field is empty; the clear button is a grey disc.
TEST(TextField, DrawsPlaceholderAndClearButton)
{
    // The darkest grey level in an area: 255 where nothing is drawn, about 178 for the placeholder's
    // grey, near 0 for black text.
    auto darkest = [](const QImage& img, const QRect& area) {
        int level = 255;
        // QRect's bottom() and right() are the last row and column inside the area, so the loops
        // include them.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) level = std::min(level, qGray(img.pixel(x, y)));
        return level;
    };
    TextField field(QRectF(0, 0, 200, 31));
    field.setBackgroundColor(Color::whiteColor());
    // Large bold strokes have pixels fully covered by ink, so the darkest one shows the real text
    // colour and not a blend with the white behind it.
    field.setFont(boldSystemFontOfSize(20));
    // Stops 50 points short of the right edge, so only the text part of the field is measured.
    const QRect textArea(0, 0, 150, 31);
    EXPECT_EQ(darkest(render(field), textArea), 255);
    field.setPlaceholder("Name");
    EXPECT_NEAR(darkest(render(field), textArea), 178, 8);
    field.setText("Name");
    EXPECT_LT(darkest(render(field), textArea), 60); // the text itself, in black
    field.setText("");
    field.becomeFirstResponder(); // the placeholder stays while an empty field is edited
    // Starts at x = 20 to leave out the caret, which stands at the left of an empty field and
    // would count as the darkest pixel.
    EXPECT_NEAR(darkest(render(field), QRect(20, 0, 130, 31)), 178, 8);
    field.resignFirstResponder();
    field.setText("Name");

    const QPointF c = field.clearButtonRectForBounds(field.bounds()).center();
    const QPoint inDisc = (c + QPointF(0, 6)).toPoint(); // inside the disc, off the cross
    // The button has not been asked for yet, so this pixel must still be background. That ties the
    // grey found below to the change of mode.
    EXPECT_TRUE(near(render(field).pixel(inDisc), Qt::white));
    field.setClearButtonMode(TextField::ViewMode::Always);
    EXPECT_TRUE(near(render(field).pixel(inDisc), QColor(178, 178, 178)));
}

TEST(TextField, ShrinksItsFontDownToTheMinimum)
{
    TextField field(QRectF(0, 0, 120, 31));
    field.setFont(systemFontOfSize(20));
    field.setAdjustsFontSizeToFitWidth(true);
    field.setMinimumFontSize(9);
    field.setText("Short");
    // Text that fits keeps the full size. The setting only ever makes the font smaller.
    EXPECT_EQ(fontPointSize(field.fontForDrawing()), 20);
    field.setText("A far longer colour name here");
    const qreal size = fontPointSize(field.fontForDrawing());
    EXPECT_LT(size, 20);
    EXPECT_GE(size, 9);
    field.setAdjustsFontSizeToFitWidth(false);
    // Shrinking affects only the font used for drawing. The font that was set is kept, so turning
    // the setting off brings back 20.
    EXPECT_EQ(fontPointSize(field.fontForDrawing()), 20);
}

TEST(TextField, LeftViewFollowsItsModeAndMovesTheText)
{
    TextField field(QRectF(0, 0, 200, 31));
    field.setBorderStyle(TextField::BorderStyle::RoundedRect);
    auto* glass = new View(QRectF(0, 0, 16, 16));
    field.setLeftView(glass);
    // Taken before the mode is set to Always, as the text's left edge with no room made for the
    // view.
    const qreal plainLeft = field.textRectForBounds(field.bounds()).left();
    field.setLeftViewMode(TextField::ViewMode::Always);
    EXPECT_FALSE(glass->isHidden());
    // The text must start past the view's right edge, so the two cannot overlap.
    EXPECT_GT(field.textRectForBounds(field.bounds()).left(), glass->frame().right());
    EXPECT_GT(field.textRectForBounds(field.bounds()).left(), plainLeft);
    field.setLeftViewMode(TextField::ViewMode::WhileEditing);
    // The mode hides and shows the same view as editing starts and stops; it does not have to be
    // set again.
    EXPECT_TRUE(glass->isHidden());
    field.becomeFirstResponder();
    EXPECT_FALSE(glass->isHidden());
    field.resignFirstResponder();
}

TEST(TextField, SecureEntryShowsNoTextAndCopiesNothing)
{
    TextField field(QRectF(0, 0, 200, 31));
    field.setSecureTextEntry(true);
    field.setText("secret");
    QGuiApplication::clipboard()->setText("before");
    field.becomeFirstResponder();
    // Selects all six characters, so copy and cut have something to take and an unchanged
    // clipboard shows that they refused.
    field.setSelectedRange({0, 6});
    field.copy();
    EXPECT_FALSE(field.cut());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    // Input methods read the text around the caret through this query, so a secure field has to
    // answer it with nothing.
    EXPECT_EQ(field.inputMethodQuery(Qt::ImSurroundingText).toString(), "");
    field.resignFirstResponder();
}

} // namespace

namespace {

TEST(TextField, MouseClicksStartEditingAndPlaceTheCaret)
{
    TextField field(QRectF(0, 0, 200, 31));
    field.setFont(systemFontOfSize(17));
    field.setText("abc");
    // The first click does two things: it starts editing and puts the caret at the character
    // position nearest the click.
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(150, 15));
    ASSERT_TRUE(field.isEditing());
    EXPECT_EQ(field.selectedRange(), (TextRange{3, 0})); // right of the text: the end
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(1, 15));
    EXPECT_EQ(field.selectedRange(), (TextRange{0, 0}));
    QTest::keyClicks(&field, "x");
    QTest::keyClick(&field, Qt::Key_End);
    // After "x" the text is "xabc". End and then Shift+Left select the "c", so typing "Z" replaces
    // it and gives "xabZ".
    QTest::keyClick(&field, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(&field, "Z");
    EXPECT_EQ(field.text(), "xabZ");
    // A drag across the text selects it.
    press(&field, QPointF(1, 15));
    move(&field, QPointF(100, 15));
    release(&field, QPointF(199, 15));
    // The drag ends beyond the last character, and the selection stops at the text's length, 4.
    EXPECT_EQ(field.selectedRange(), (TextRange{0, 4}));
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "");
    field.resignFirstResponder();
}

} // namespace

#include <random>

namespace {

// Checks each change against what the delegate was told: an accepted change is exactly the text
// with the range replaced; a refused one leaves the text alone. The text never holds half a
// surrogate pair.
class CheckingDelegate : public TextFieldDelegate {
public:
    // A fixed seed gives the same run of answers each time, so a failing step can be repeated.
    std::mt19937 random{7};
    bool pending = false;
    QString expected;
    // Counted here and checked after each seed's run.
    int violations = 0;
    bool shouldChangeCharactersInRange(TextField& f, TextRange r, const QString& s) override
    {
        if (r.location < 0 || r.length < 0 || r.location + r.length > f.text().size()) ++violations;
        // Refuses about one change in four, so both outcomes come up often in a run.
        const bool accept = random() % 4 != 0;
        pending = accept;
        // The field still holds the old text during this call. The replacement is made on a copy,
        // because replace() changes the string it is called on.
        expected = accept ? QString(f.text()).replace(r.location, r.length, s) : f.text();
        return accept;
    }
};

// Walks the UTF-16 units. A high surrogate must have a low one right after it, and the pair is
// then skipped together; a low one met on its own means a pair was split.
bool validUtf16(const QString& s)
{
    for (int i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate()) {
            if (i + 1 >= s.size() || !s[i + 1].isLowSurrogate()) return false;
            ++i;
        } else if (s[i].isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

TEST(TextField, RandomEditingKeepsTheTextAsTheDelegateWasTold)
{
    // One piece lies outside the 16-bit range and takes two units in a QString, so a caret move or
    // deletion by one unit would split it.
    const QString pieces[] = {"a", "Z", " ", QString::fromUtf8("\xF0\x9F\x8E\xA8"), QString::fromUtf8("é"), "12"};
    const int keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TextField field(QRectF(0, 0, 120, 31));
        CheckingDelegate delegate;
        field.setDelegate(&delegate);
        ASSERT_TRUE(field.becomeFirstResponder());
        for (int step = 0; step < 400; ++step) {
            const QString before = field.text();
            // Reset before each step: if the delegate is not asked, as when the caret moves or
            // Backspace is pressed at the start, the text must stay as it was.
            delegate.expected = before;
            switch (random() % 3) {
            case 0: field.insertText(pieces[random() % std::size(pieces)]); break;
            case 1: {
                const Qt::KeyboardModifiers mods = random() % 2 ? Qt::ShiftModifier : Qt::NoModifier;
                QTest::keyClick(&field, Qt::Key(keys[random() % std::size(keys)]), mods);
                break;
            }
            // Locations run from -5 to 34 and lengths from 0 to 9, so many ranges lie partly or
            // wholly outside the text. The checks below require the field to bring them inside.
            default: field.setSelectedRange({int(random() % 40) - 5, int(random() % 10)}); break;
            }
            ASSERT_EQ(field.text(), delegate.expected) << step;
            ASSERT_TRUE(validUtf16(field.text())) << step;
            const TextRange sel = field.selectedRange();
            ASSERT_GE(sel.location, 0);
            ASSERT_LE(sel.location + sel.length, field.text().size());
        }
        EXPECT_EQ(delegate.violations, 0);
        render(field); // long, scrolled text draws
        field.resignFirstResponder();
    }
}

} // namespace
