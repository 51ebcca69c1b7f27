// The headless driver: each command's touches and keys, screenshots, and bad lines.
#include "Recorder.h"
#include "RunLoop.h"
#include "ScriptDriver.h"
#include "View.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cmath>

using namespace platform;

namespace {

// One touch callback with the touches it was given. The letters stand for began, moved, ended and
// cancelled.
struct Seen {
    char phase; // b m e c
    TouchSet touches;
};

// Records what reaches a view, so a test can compare a script's commands with the events they
// cause. Touches are kept as whole sets, and keys are split into typed text and named keys.
class TouchPad : public View {
public:
    using View::View;
    std::vector<Seen> seen;
    QString typed;
    QStringList keys;
    void touchesBegan(const TouchSet& t) override { seen.push_back({'b', t}); }
    void touchesMoved(const TouchSet& t) override { seen.push_back({'m', t}); }
    void touchesEnded(const TouchSet& t) override { seen.push_back({'e', t}); }
    void touchesCancelled(const TouchSet& t) override { seen.push_back({'c', t}); }
    // Counts callbacks and not fingers: one callback with two touches counts once.
    int count(char phase) const
    {
        return int(std::count_if(seen.begin(), seen.end(), [phase](const Seen& s) { return s.phase == phase; }));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The named keys are picked out first because Qt gives some of them a control character as
        // text, which would otherwise end up in typed.
        if (e->key() == Qt::Key_Return) keys << "Return";
        else if (e->key() == Qt::Key_Backspace) keys << "Backspace";
        else if (e->key() == Qt::Key_Escape) keys << "Escape";
        else if (e->key() == Qt::Key_Tab) keys << "Tab";
        else typed += e->text();
    }
};

// Horizontal plus vertical distance between the first two touches, so the set must hold at least
// two. For (150, 220) and (170, 240) it is 20 + 20 = 40.
double cityBlock(const TouchSet& t)
{
    return std::abs(t[0].windowLocation.x() - t[1].windowLocation.x()) + std::abs(t[0].windowLocation.y() - t[1].windowLocation.y());
}

class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunLoop::main().reset();
        window.setBackgroundColor(Color::whiteColor());
        // Covers the whole window, so a touch anywhere reaches it unless another view lies on top.
        pad = new TouchPad(QRectF(0, 0, 320, 460), &window);
        pad->setFocusPolicy(Qt::StrongFocus);
        pad->show();
        swatch = new View(QRectF(10, 10, 50, 50), pad);
        swatch->setBackgroundColor(Color::redColor());
        // Touches on the red square go through to the pad below it. The press at 10 20 in the
        // first test lands there.
        swatch->setUserInteractionEnabled(false);
        swatch->show();
        driver.setBaseDirectory(dir.path());
        driver.setMemoryWarningHandler([this] { ++memoryWarnings; });
    }

    QByteArray read(const QString& name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The driver is given the window's address, so the window is declared before it and destroyed
    // after it.
    QTemporaryDir dir;
    Window window;
    TouchPad* pad = nullptr;
    View* swatch = nullptr;
    ScriptDriver driver{&window};
    int memoryWarnings = 0;
};

} // namespace

TEST_F(ScriptDriverTest, TapPressMoveReleaseAndDragDeliverOneFingerAtWindowPoints)
{
    // A tap is began and ended. Release first moves the finger to its own point and then lifts it,
    // so press, move and release give "bmme". A drag in 5 steps gives five moves between began and
    // ended.
    ASSERT_EQ(driver.run("tap 100 200\npress 10 20\nmove 30 40\nrelease 50 60\ndrag 10 10 110 10 5\n"), 0) << qPrintable(driver.error());
    std::string phases;
    for (const Seen& s : pad->seen) {
        phases += s.phase;
        EXPECT_EQ(s.touches.size(), 1u);
    }
    EXPECT_EQ(phases, "be" "bmme" "bmmmmme");
    EXPECT_EQ(pad->seen[0].touches[0].windowLocation, QPointF(100, 200));
    // Entries 0 and 1 belong to the tap and entry 2 to the press, so entry 3 is the move command.
    // Its previous location is the point of the press.
    EXPECT_EQ(pad->seen[3].touches[0].windowLocation, QPointF(30, 40));
    EXPECT_EQ(pad->seen[3].touches[0].previousWindowLocation, QPointF(10, 20));
    EXPECT_EQ(pad->seen[5].touches[0].windowLocation, QPointF(50, 60));
    EXPECT_EQ(pad->seen.back().touches[0].windowLocation, QPointF(110, 10));
    // Touch times follow the manual clock.
    EXPECT_GT(pad->seen.back().touches[0].timestamp, pad->seen[0].touches[0].timestamp);
}

TEST_F(ScriptDriverTest, PinchLandsTwoFingersTogetherAndMovesTheirCityBlockDistance)
{
    // Without this the view would be given only the first finger.
    pad->setMultipleTouchEnabled(true);
    ASSERT_EQ(driver.run("pinch 160 230 40 200"), 0) << qPrintable(driver.error());
    ASSERT_GE(pad->seen.size(), 3u);
    const Seen& first = pad->seen.front();
    const Seen& last = pad->seen.back();
    EXPECT_EQ(first.phase, 'b');
    EXPECT_EQ(last.phase, 'e');
    ASSERT_EQ(first.touches.size(), 2u);
    ASSERT_EQ(last.touches.size(), 2u);
    EXPECT_NE(first.touches[0].id, first.touches[1].id);
    // The two numbers of the command are distances measured as cityBlock does: the fingers start
    // 40 apart and end 200 apart, while the point midway between them stays at (160, 230).
    EXPECT_DOUBLE_EQ(cityBlock(first.touches), 40.0);
    EXPECT_DOUBLE_EQ(cityBlock(last.touches), 200.0);
    const QPointF mid = (last.touches[0].windowLocation + last.touches[1].windowLocation) / 2;
    EXPECT_EQ(mid, QPointF(160, 230));
    // More than one move, so the distance changes in steps and does not jump to its end.
    EXPECT_GT(pad->count('m'), 1);
}

TEST_F(ScriptDriverTest, TypeAndKeyReachTheFocusedView)
{
    // Keys go to the view with the focus, so it has to be set before the script runs.
    pad->setFocus();
    ASSERT_EQ(driver.run("type Hello  world\nkey Backspace\nkey Return\nkey Tab\nkey Escape"), 0) << qPrintable(driver.error());
    // The text after the command is taken as it stands, with both spaces kept.
    EXPECT_EQ(pad->typed, "Hello  world");
    EXPECT_EQ(pad->keys, QStringList({"Backspace", "Return", "Tab", "Escape"}));
}

TEST_F(ScriptDriverTest, ShotWritesTheWindowAndTheSameScriptGivesTheSameBytes)
{
    const QString script = "wait 0.5\nshot one.png\ntap 200 200\nshot two.png\n";
    ASSERT_EQ(driver.run(script), 0) << qPrintable(driver.error());
    QImage img;
    ASSERT_TRUE(img.loadFromData(read("one.png"), "PNG"));
    EXPECT_EQ(img.size(), QSize(320, 460));
    // (30, 30) lies in the red square, which reaches from 10 to 60. The other two points show the
    // window's white, since the pad has no background of its own.
    EXPECT_EQ(img.pixelColor(30, 30), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(5, 5), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(200, 300), QColor(255, 255, 255));

    // A second driver on the same window must produce the same file. The tap and the passing of
    // time have not changed anything visible.
    ScriptDriver again(&window);
    again.setBaseDirectory(dir.path());
    ASSERT_EQ(again.run("shot three.png"), 0);
    EXPECT_FALSE(read("one.png").isEmpty());
    EXPECT_EQ(read("one.png"), read("three.png"));
}

TEST_F(ScriptDriverTest, MemwarnAndQuitInAFileWithAByteOrderMarkAndWindowsLineEnds)
{
    // The byte order mark must not hide the comment sign on the first line, and the carriage
    // returns must not become part of a command. Quit stops the script, so the second memwarn does
    // not count.
    ASSERT_EQ(driver.run(QString::fromUtf8("\xEF\xBB\xBF# a comment\r\n\r\nmemwarn\r\nquit\r\nmemwarn\r\n")), 0) << qPrintable(driver.error());
    EXPECT_EQ(memoryWarnings, 1);
    EXPECT_TRUE(driver.quitRequested());
}

// A faulty command and a piece of the message it must give. The full message also has the line
// number in front.
struct BadLine {
    const char* line;
    const char* message; // part of the message after "line 2: "
};
static void PrintTo(const BadLine& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class ScriptDriverBadLineTest : public ScriptDriverTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScriptDriverBadLineTest, StopsWithTheLineNumberAndStatusTwo)
{
    const BadLine& k = GetParam();
    const QString script = QStringLiteral("memwarn\n%1\nmemwarn\n").arg(QString::fromUtf8(k.line));
    EXPECT_EQ(driver.run(script), ScriptDriver::ExitBadLine);
    EXPECT_TRUE(driver.error().startsWith("line 2: ")) << qPrintable(driver.error());
    EXPECT_TRUE(driver.error().contains(QString::fromUtf8(k.message))) << qPrintable(driver.error());
    EXPECT_EQ(memoryWarnings, 1); // nothing after the bad line runs
}

// Some rows sit on an edge. "tap 320 10" is outside because x ends before 320, the window's width.
// "tap ten 10" is taken as the name of something on the screen, as it does not start with a
// number. "pinch 5 5 40 10" starts its fingers 10 points from the centre on each axis, which puts
// the first at (-5, -5).
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptDriverBadLineTest,
    ::testing::Values(BadLine{"frobnicate 1 2", "unknown command frobnicate"},
                      BadLine{"tap 10", "missing Y"},
                      BadLine{"tap", "missing X"},
                      BadLine{"tap ten 10", "nothing named \"ten 10\" is on the screen"},
                      BadLine{"tap 10 20 30", "too many arguments"},
                      BadLine{"press", "missing X Y or a name"},
                      BadLine{"describe no-such-folder/tree.txt", "cannot write"},
                      BadLine{"choose", "missing FILE"},
                      BadLine{"tap 320 10", "outside the window"},
                      BadLine{"drag 10 10 10 -1", "outside the window"},
                      BadLine{"drag 10 10 20 20 0", "STEPS"},
                      BadLine{"pinch 5 5 40 10", "outside the window"},
                      BadLine{"pinch 160 230 40", "missing TO"},
                      BadLine{"move 10 10", "no finger is down"},
                      BadLine{"key Space", "unknown key Space"},
                      BadLine{"key", "missing NAME"},
                      BadLine{"type", "missing TEXT"},
                      BadLine{"wait", "missing SECONDS"},
                      BadLine{"wait nan", "not a number"},
                      BadLine{"wait -1", "SECONDS"},
                      BadLine{"shot", "missing FILE.png"},
                      BadLine{"shot picture.jpg", "must end in .png"},
                      BadLine{"shot no-such-folder/x.png", "cannot write"},
                      BadLine{"quit now", "too many arguments"}));

TEST_F(ScriptDriverTest, UnreadableScriptFileIsReported)
{
    // A script that cannot be read gives the same status as a bad line, with the file's name in
    // the message.
    EXPECT_EQ(driver.runFile(dir.filePath("missing.txt")), ScriptDriver::ExitBadLine);
    EXPECT_TRUE(driver.error().contains("missing.txt"));
}

TEST_F(ScriptDriverTest, NewTouchesWhileAFingerIsDownAreBadLines)
{
    // Each of these commands would put down a new finger, which is refused while the one from
    // press has not been released.
    const char* second[] = {"tap 2 2", "press 2 2", "drag 1 1 9 9", "pinch 160 230 40 80"};
    for (const char* line : second) {
        // A new driver each time, because the one before still counts its finger as down.
        ScriptDriver d(&window);
        EXPECT_EQ(d.run(QStringLiteral("press 1 1\n%1\n").arg(line)), ScriptDriver::ExitBadLine) << line;
        EXPECT_TRUE(d.error().startsWith("line 2: ")) << qPrintable(d.error());
        EXPECT_TRUE(d.error().contains("already down")) << qPrintable(d.error());
        // The window is shared by the rounds and still has the press from this one. Cancelling it
        // lets the next round start without a finger.
        window.sendTouches(Touch::Phase::Cancelled, {Touch{}});
    }
}

TEST_F(ScriptDriverTest, SingleTouchViewFollowsOnlyTheFirstFingerOfAPinch)
{
    ASSERT_EQ(driver.run("pinch 160 230 40 200\ntap 10 10"), 0) << qPrintable(driver.error());
    ASSERT_GE(pad->seen.size(), 4u);
    // The pad does not accept several touches here, so the second finger must never show up in a
    // set.
    for (const Seen& s : pad->seen) EXPECT_EQ(s.touches.size(), 1u);
    // The fingers of the pinch start 40 apart by city block, 10 points from the centre on each
    // axis, so the first is at (160 - 10, 230 - 10).
    EXPECT_EQ(pad->seen.front().touches[0].windowLocation, QPointF(150, 220));
    // After the pinch the view takes a new finger again.
    EXPECT_EQ(pad->seen.back().phase, 'e');
    EXPECT_EQ(pad->seen.back().touches[0].windowLocation, QPointF(10, 10));
}

TEST_F(ScriptDriverTest, TouchesStayWithTheirViewUntilTheLastFingerLifts)
{
    pad->setMultipleTouchEnabled(true);
    // Lies over the right part of the pad, from x = 200, so the second finger would reach this
    // view if it came down alone.
    auto* other = new TouchPad(QRectF(200, 0, 120, 460), &window);
    other->show();
    Touch a;
    a.id = 1;
    a.windowLocation = QPointF(50, 50);
    Touch b = a;
    b.id = 2;
    b.windowLocation = QPointF(250, 50); // lands over the other view, joins the first
    window.sendTouches(Touch::Phase::Began, {a});
    window.sendTouches(Touch::Phase::Began, {b});
    // The first finger lifts while the second is still down. The pad must go on receiving the
    // second one although that finger is over the other view.
    window.sendTouches(Touch::Phase::Ended, {a});
    window.sendTouches(Touch::Phase::Moved, {b});
    window.sendTouches(Touch::Phase::Ended, {b});
    EXPECT_TRUE(other->seen.empty());
    // One began and one ended for each finger, and one move for the second. None of them went to
    // the view under it.
    EXPECT_EQ(pad->count('b'), 2);
    EXPECT_EQ(pad->count('m'), 1);
    EXPECT_EQ(pad->count('e'), 2);
}
