/*
 * Shows alerts inside a plain host view and checks their layout, touch handling and the order of
 * their delegate calls. A tap reports the click at once and the dismissal only after the fade,
 * while dismissal from code reports no click. Time moves only when a test calls settle, so the
 * state in the middle of an animation can be checked. Alerts are deleted through Qt's deferred
 * deletion, which the tests trigger by hand because no event loop is running.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>

#include "AlertView.h"
#include "ListTestSupport.h"

using namespace platform;
using namespace listtest;

namespace {

// Keeps clicks, dismissals and cancels apart, so a test can tell which calls came and which did
// not. The vectors also preserve order and repeats.
struct Answers : AlertViewDelegate {
    std::vector<int> clicked, dismissed;
    int cancelled = 0;
    void clickedButtonAtIndex(AlertView&, int i) override { clicked.push_back(i); }
    void didDismissWithButtonIndex(AlertView&, int i) override { dismissed.push_back(i); }
    void alertViewCancel(AlertView&) override { ++cancelled; }
};

class AlertViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.setBackgroundColor(Color::whiteColor());
        host.show();
    }
    // Lets running animations end first, since they may be what schedules a deletion, and then
    // carries out the deferred deletions while host and answers still exist.
    void TearDown() override
    {
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    View host{QRectF(0, 0, 320, 460)};
    Answers answers;
};

struct ButtonCase {
    const char* name;
    // A null string means no cancel button at all, which is how the NoCancel case is built.
    QString cancel;
    QStringList others;
    int tapped;          // index tapped
    QString title;       // the title of that button
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class AlertButtons : public AlertViewTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(AlertButtons, DelegateHearsTheIndexOfTheTappedButton)
{
    const ButtonCase c = GetParam();
    QPointer<AlertView> alert = new AlertView("Title", "Message", &answers, c.cancel, c.others);
    // A cancel button takes index 0 and moves the others up by one. With "Cancel" and One, Two,
    // index 2 is "Two"; without a cancel button, index 2 of A, B, C is "C".
    EXPECT_EQ(alert->numberOfButtons(), (c.cancel.isNull() ? 0 : 1) + c.others.size());
    EXPECT_EQ(alert->cancelButtonIndex(), c.cancel.isNull() ? -1 : 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(c.tapped), c.title);
    alert->showInView(&host);
    settle(0.5);
    // Buttons never overlap, and each lies inside the box.
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
        EXPECT_TRUE(alert->boxRect().contains(alert->rectForButtonAtIndex(i))) << i;
        for (int j = i + 1; j < alert->numberOfButtons(); ++j)
            EXPECT_FALSE(alert->rectForButtonAtIndex(i).intersects(alert->rectForButtonAtIndex(j))) << i << j;
    }
    tap(*alert, alert->rectForButtonAtIndex(c.tapped).center());
    EXPECT_EQ(answers.clicked, std::vector<int>{c.tapped});
    EXPECT_TRUE(answers.dismissed.empty()); // fading out
    settle(0.5);
    EXPECT_EQ(answers.dismissed, std::vector<int>{c.tapped});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer turns null when the alert is destroyed, which proves that a dismissed alert
    // deletes itself and leaves the host empty.
    EXPECT_TRUE(alert.isNull());
    EXPECT_TRUE(host.subviews().empty());
}

INSTANTIATE_TEST_SUITE_P(All, AlertButtons,
    ::testing::Values(ButtonCase{"CancelOfTwo", "No", {"Yes"}, 0, "No"}, ButtonCase{"OtherOfTwo", "No", {"Yes"}, 1, "Yes"},
                      ButtonCase{"OnlyCancel", "OK", {}, 0, "OK"}, ButtonCase{"NoCancel", QString(), {"A", "B", "C"}, 2, "C"},
                      ButtonCase{"CancelOfMany", "Cancel", {"One", "Two"}, 0, "Cancel"},
                      ButtonCase{"SecondOfMany", "Cancel", {"One", "Two"}, 2, "Two"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertViewTest, ShowReturnsAtOnceAndCoversTheHost)
{
    auto* below = new View(QRectF(0, 0, 320, 460));
    host.addSubview(below);
    QPointer<AlertView> alert = new AlertView("Unable to delete file", "Message", &answers, "OK");
    alert->showInView(&host);
    EXPECT_TRUE(alert->isShown());
    EXPECT_EQ(alert->frame(), host.bounds());
    settle(0.5);
    EXPECT_EQ(host.hitTest(QPointF(10, 10)), alert.data()); // nothing below takes touches
    QImage image(320, 460, QImage::Format_ARGB32_Premultiplied);
    host.render(&image);
    // The host is painted white, lightness 255, so a value under 230 in a corner away from the box
    // can only come from the dimming.
    EXPECT_LT(image.pixelColor(5, 5).lightness(), 230); // the window is dimmed
    tap(*alert, QPointF(5, 5)); // outside the buttons: nothing
    settle();
    EXPECT_TRUE(answers.clicked.empty());
    EXPECT_TRUE(alert->isShown());
    // Dismissed without animation so that no alert is still on the host when the test ends.
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(AlertViewTest, LongTextsLeaveTheButtonsOnTheScreen)
{
    // The sentence is 33 characters long, so title and message get 6600 characters each, and there
    // are 13 buttons with "No". The texts have to give way, because every button must stay in the
    // box and tall enough to hit.
    const QString essay = QString("A very long sentence that wraps. ").repeated(200);
    QStringList many;
    for (int i = 0; i < 12; ++i) many << QStringLiteral("Choice %1").arg(i);
    AlertView* alert = new AlertView(essay, essay, &answers, "No", many);
    alert->showInView(&host);
    settle(0.5);
    EXPECT_TRUE(host.bounds().contains(alert->boxRect()));
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
        EXPECT_TRUE(alert->boxRect().contains(alert->rectForButtonAtIndex(i))) << i;
        EXPECT_GT(alert->rectForButtonAtIndex(i).height(), 20.0) << i;
    }
    tap(*alert, alert->rectForButtonAtIndex(0).center());
    settle(0.5);
    EXPECT_EQ(answers.dismissed, std::vector<int>{0});
}

TEST_F(AlertViewTest, DismissFromCodeAndEscapeSkipTheClick)
{
    AlertView* alert = new AlertView("T", "M", &answers, "No", {"Yes"});
    alert->showInView(&host);
    alert->dismissWithClickedButtonIndex(1, false);
    EXPECT_TRUE(answers.clicked.empty());
    EXPECT_EQ(answers.dismissed, std::vector<int>{1});
    // The pointer may still be used here because deletion is deferred and no events have been
    // processed since the first dismissal.
    alert->dismissWithClickedButtonIndex(0, false); // once only
    EXPECT_EQ(answers.dismissed.size(), 1u);

    AlertView* second = new AlertView("T", "M", &answers, "No", {"Yes"});
    second->showInView(&host);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(second, &escape);
    settle();
    EXPECT_EQ(answers.cancelled, 1);
    EXPECT_TRUE(answers.clicked.empty());
    // The 1 is left from the first alert; Escape adds 0, the cancel button's index. The extra
    // parentheses keep the macro from splitting the braces at the comma.
    EXPECT_EQ(answers.dismissed, (std::vector<int>{1, 0}));
}

} // namespace
