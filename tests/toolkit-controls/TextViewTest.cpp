/*
 * Tests TextView, an editable, scrolling text area that takes its keys and clicks through an inner
 * editor widget. Keys are sent to that editor, while the text, editing state and delegate calls
 * are read from the view around it. As with the text field, editing runs between
 * becomeFirstResponder() and resignFirstResponder(), and each change is put to the delegate first.
 * Scroll indicators are timed by the main RunLoop, which the test moves forward by hand instead of
 * waiting.
 */
#include "ControlsTestSupport.h"

#include "Keyboard.h"
#include "RunLoop.h"
#include "TextView.h"

#include <QPainter>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace platform;
using namespace controls_test;

namespace {

// Logs each call, and answers each change with one switch. Beginning and ending are always
// allowed, so the log of a session differs only in its changes.
class RecordingDelegate : public TextViewDelegate {
public:
    QStringList calls;
    bool acceptChanges = true;
    bool textViewShouldBeginEditing(TextView&) override { calls << "shouldBegin"; return true; }
    void textViewDidBeginEditing(TextView&) override { calls << "didBegin"; }
    bool textViewShouldEndEditing(TextView&) override { calls << "shouldEnd"; return true; }
    void textViewDidEndEditing(TextView&) override { calls << "didEnd"; }
    bool shouldChangeTextInRange(TextView&, TextRange r, const QString& s) override
    {
        // A line break is written as a backslash and an n, so the expected logs can stay on one
        // line.
        calls << QString("change(%1,%2,%3)").arg(r.location).arg(r.length).arg(s == "\n" ? "\\n" : s);
        return acceptChanges;
    }
    void textViewDidChange(TextView&) override { calls << "didChange"; }
};

TEST(TextView, EditsPassThroughTheDelegate)
{
    // In the refused row the text stays empty, so Return asks at position 0 again and no didChange
    // follows either question.
    struct Case {
        bool accept;
        const char* expectedText;
        const char* expectedCalls;
    } cases[] = {
        {true, "a\n", "shouldBegin didBegin change(0,0,a) didChange change(1,0,\\n) didChange change(1,1,) didChange shouldEnd didEnd"},
        {false, "", "shouldBegin didBegin change(0,0,a) change(0,0,\\n) shouldEnd didEnd"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.accept);
        TextView view(QRectF(0, 0, 200, 100));
        RecordingDelegate d;
        d.acceptChanges = k.accept;
        view.setDelegate(&d);
        NotificationLog keyboard({UIKeyboardWillShowNotification, UIKeyboardWillHideNotification});
        ASSERT_TRUE(view.becomeFirstResponder());
        QTest::keyClicks(view.editor(), "a");
        QTest::keyClick(view.editor(), Qt::Key_Return);
        // Only the accepting row has a line break to remove. Backspace deletes it as the range
        // (1,1), and the second Return puts it back, so the text ends as "a\n".
        if (k.accept) {
            QTest::keyClick(view.editor(), Qt::Key_Backspace); // removes the line break
            QTest::keyClick(view.editor(), Qt::Key_Return);    // put back below
        }
        ASSERT_TRUE(view.resignFirstResponder());
        EXPECT_EQ(view.text(), QString::fromLatin1(k.expectedText));
        QString expected = QString::fromLatin1(k.expectedCalls);
        // The table's log stops after the Backspace, so the last Return's question and didChange
        // are spliced in just before shouldEnd.
        if (k.accept) expected.replace("change(1,1,) didChange shouldEnd", "change(1,1,) didChange change(1,0,\\n) didChange shouldEnd");
        EXPECT_EQ(d.calls.join(' '), expected);
        EXPECT_EQ(keyboard.names_, QStringList({UIKeyboardWillShowNotification, UIKeyboardWillHideNotification}));
    }
}

TEST(TextView, AClickStartsEditing)
{
    TextView view(QRectF(0, 0, 200, 100));
    view.setText("words");
    view.show();
    // The click lands on the inner editor's viewport, to the right of and below the single word,
    // so empty space must start editing as well.
    QTest::mouseClick(view.editor()->viewport(), Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_TRUE(view.isEditing());
    // The view itself has to be the first responder, not the editor widget inside it that took the
    // click.
    EXPECT_EQ(Keyboard::firstResponder(), &view);
    view.resignFirstResponder();
}

TEST(TextView, NonEditableViewNeverTakesTheKeyboard)
{
    TextView view(QRectF(0, 0, 200, 100));
    // This alone must stop both ways in, the direct call and the tap, with no delegate set to
    // refuse them.
    view.setEditable(false);
    view.setText("fixed");
    EXPECT_FALSE(view.becomeFirstResponder());
    tap(&view, QPointF(50, 50));
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(Keyboard::firstResponder(), nullptr);
}

// A placeholder drawn by a subclass under the text, as the description views do.
class PlaceholderTextView : public TextView {
public:
    using TextView::TextView;
    int draws = 0;
    void drawRect(QPainter& p, const QRectF& r) override
    {
        TextView::drawRect(p, r);
        ++draws;
        // The rectangle covers x 10 to 50 and y 60 to 80, so the pixel read at (20,70) lies inside
        // it, well below a first line of text.
        if (text().isEmpty()) p.fillRect(QRectF(10, 60, 40, 20), Qt::red);
    }
};

TEST(TextView, SubclassPlaceholderShowsThroughUntilThereIsText)
{
    PlaceholderTextView view(QRectF(0, 0, 200, 100));
    EXPECT_TRUE(near(render(view).pixel(20, 70), Qt::red));
    view.setText("Some words");
    EXPECT_TRUE(near(render(view).pixel(20, 70), Qt::white));
    view.setText("");
    // Emptying the text must bring the placeholder back, so the check on the text has to happen at
    // each drawing.
    EXPECT_TRUE(near(render(view).pixel(20, 70), Qt::red));
}

TEST(TextView, FlashesScrollIndicatorsOnlyWhenTheTextOverflows)
{
    // One line fits into the height of 100 and sixty do not. Without overflow the flash must show
    // nothing at all.
    struct Case {
        int lines;
        bool flashes;
    } cases[] = {{1, false}, {60, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lines);
        TextView view(QRectF(0, 0, 200, 100));
        view.show();
        QStringList lines;
        for (int i = 0; i < k.lines; ++i) lines << QString("line %1").arg(i);
        view.setText(lines.join('\n'));
        view.flashScrollIndicators();
        EXPECT_EQ(view.isShowingScrollIndicators(), k.flashes);
        // Goes just past the flash time, so the indicators' time is up whatever the constant's
        // value.
        RunLoop::main().advance(TextView::IndicatorFlashSeconds + 0.01);
        EXPECT_FALSE(view.isShowingScrollIndicators());
    }
}

TEST(TextView, ScrollsARangeIntoView)
{
    TextView view(QRectF(0, 0, 200, 100));
    view.show();
    QStringList lines;
    for (int i = 0; i < 60; ++i) lines << QString("line %1").arg(i);
    const QString text = lines.join('\n');
    view.setText(text);
    EXPECT_EQ(view.contentOffset(), 0);
    // The last three characters of the text. To show them the view must scroll past half of the
    // content's height.
    view.scrollRangeToVisible({int(text.size()) - 3, 3});
    const qreal bottom = view.contentOffset();
    EXPECT_GT(bottom, view.contentHeight() / 2);
    view.scrollRangeToVisible({0, 1});
    // Scrolling back to the first character must reach exactly 0, with no offset left over.
    EXPECT_EQ(view.contentOffset(), 0);
    view.scrollRangeToVisible({-50, 100000}); // out of range: held to the text, no crash
}

} // namespace
