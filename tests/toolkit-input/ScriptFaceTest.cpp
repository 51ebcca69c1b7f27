// The scripted face: tap and press by name, the described view tree, choosers answered by choose,
// and the accessible names screen readers read.
#include "BarButtonItem.h"
#include "PTSwatchWellControl.h"
#include "PTSwatchWellView.h"
#include "Button.h"
#include "FileChooser.h"
#include "Label.h"
#include "NavigationController.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "RunLoop.h"
#include "ScriptDriver.h"
#include "SegmentedControl.h"
#include "Slider.h"
#include "Switch.h"
#include "ViewDescription.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace platform;

// QString lives in the global namespace, so GoogleTest's argument-dependent lookup finds this
// printer only if it does too. With it, a failed comparison shows quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A small screen: two buttons of one name (the later in front), a segmented control, a switch and a
// slider, a label, and views a person cannot see.
class ScriptFaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The main run loop is shared by every test in the process, so it is reset before anything
        // on this screen can schedule work on it.
        RunLoop::main().reset();
        window.setBackgroundColor(Color::whiteColor());
        screen = new View(QRectF(0, 0, 320, 460));
        window.addSubview(screen);
        // The two frames overlap in x 100 to 140 and y 30 to 60. Which one is in front depends
        // only on the order of these two calls, so keep them in this order.
        back = button("Save", QRectF(20, 20, 120, 40));
        front = button("Save", QRectF(100, 30, 120, 40));
        button("Export", QRectF(20, 100, 120, 40));
        segments = new SegmentedControl(QStringList{"RYB", "RGB"});
        segments->setFrame(QRectF(20, 160, 200, 30));
        screen->addSubview(segments);
        connect(segments, "segment");
        toggle = new Switch(QRectF(20, 210, 94, 27));
        screen->addSubview(toggle);
        slider = new Slider(QRectF(20, 250, 200, 23));
        slider->setValue(0.25f);
        screen->addSubview(slider);
        auto* caption = new Label(QRectF(10.5, 290, 300, 20));
        caption->setText("Say \"hi\"");
        screen->addSubview(caption);
        // This button and the next two are in the view tree but cannot be seen, each for its own
        // reason: hidden, fully transparent, and starting at y 470 under a screen that is 460
        // high. Name lookup and the description both have to leave them out.
        button("Gone", QRectF(20, 320, 120, 40))->setHidden(true);
        button("Faded", QRectF(20, 320, 120, 40))->setAlpha(0.0f);
        button("Below the screen", QRectF(20, 470, 120, 40));
        disabled = button("Later", QRectF(160, 320, 120, 40));
        disabled->setEnabled(false);
        // Relative file names in scripts now land in the temporary folder, which is where the
        // tests look for what describe wrote.
        driver.setBaseDirectory(dir.path());
    }

    // The title given here is also the word logged on a tap. It is captured once, so a later
    // change of the accessible name does not change the log.
    Button* button(const QString& title, const QRectF& frame)
    {
        auto* b = Button::buttonWithType(Button::ButtonType::RoundedRect);
        b->setFrame(frame);
        b->setTitle(title);
        screen->addSubview(b);
        connect(b, title);
        return b;
    }

    void connect(Control* c, const QString& name)
    {
        // The comparison with front runs at tap time, through this. It could not be settled when
        // connecting, because button() connects before SetUp has stored its result in front.
        QObject::connect(c, &Control::touchUpInside, c, [this, c, name] { tapped << name + (c == front ? "(front)" : ""); });
        // A control that reports both signals leaves two entries, so the log also shows their
        // order: a tapped segment gives "segment changed" and then "segment".
        QObject::connect(c, &Control::valueChanged, c, [this, name] { tapped << name + " changed"; });
    }

    QTemporaryDir dir;
    Window window;
    View* screen = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    Button* disabled = nullptr;
    SegmentedControl* segments = nullptr;
    Switch* toggle = nullptr;
    Slider* slider = nullptr;
    QStringList tapped;
    // Declared after window because members are constructed in declaration order and the driver is
    // given the window's address.
    ScriptDriver driver{&window};
};

struct NamedTap {
    // May hold several script lines separated by newlines; they run as one script.
    const char* line;
    const char* tapped; // what the screen saw, joined with "|"
};

TEST_F(ScriptFaceTest, TapByNameTouchesTheFrontMostShownViewOrPiece)
{
    // In the press case, 80 120 is the centre of Export's frame: 20 + 120/2 and 100 + 40/2. The
    // release therefore ends inside the button that was pressed by name, which counts as a tap.
    const NamedTap cases[] = {
        {"tap Save", "Save(front)"},
        {"tap \"Export\"", "Export"},
        {"tap RGB", "segment changed|segment"},
        {"press Export\nrelease 80 120", "Export"},
        {"tap Say \"hi\"", ""}, // a label takes no touch; the tap lands on the screen below it
        {"tap Later", ""},      // found, but disabled: nothing happens, as for a person
    };
    for (const NamedTap& c : cases) {
        // Only the log is cleared between cases. The window is shared by all of them, so a segment
        // chosen in one case stays chosen in the next.
        tapped.clear();
        ASSERT_EQ(driver.run(c.line), 0) << c.line << ": " << qPrintable(driver.error());
        EXPECT_EQ(tapped.join('|'), c.tapped) << c.line;
    }
    // Still the second segment from "tap RGB"; the cases after it did not move the selection.
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
}

TEST_F(ScriptFaceTest, NamesNotOnTheScreenAreBadLines)
{
    // The first three exist but are not visible. The last two differ from "Save" only in case or
    // by a missing letter, so a match has to be exact and cover the whole name.
    for (const char* name : {"Gone", "Faded", "Below the screen", "save", "Sav"}) {
        const QString line = QStringLiteral("tap %1").arg(name);
        EXPECT_EQ(driver.run("wait 0\n" + line), ScriptDriver::ExitBadLine) << name;
        EXPECT_EQ(driver.error(), QStringLiteral("line 2: tap: nothing named \"%1\" is on the screen").arg(name));
    }
    // The name is written back escaped, so a control character cannot reach the terminal.
    EXPECT_EQ(driver.run(QStringLiteral("tap Save\x1b[2J")), ScriptDriver::ExitBadLine);
    // The doubled backslash makes the expected message hold the six visible characters of the
    // escape, not the control character itself.
    EXPECT_EQ(driver.error(), "line 1: tap: nothing named \"Save\\u001b[2J\" is on the screen");
    EXPECT_TRUE(tapped.isEmpty());
}

TEST_F(ScriptFaceTest, DescribeWritesTheShownTreeTheSameWayEachTime)
{
    toggle->setOn(true);
    // One script takes a description on each side of a tap. The first file must show no segment
    // selected (-1), the second must match the window as it is after the run.
    ASSERT_EQ(driver.run("describe tree.txt\ntap RGB\ndescribe after.txt"), 0) << qPrintable(driver.error());
    QFile f(dir.filePath("tree.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tree = QString::fromUtf8(f.readAll());
    // Each level of nesting adds two spaces. The invisible buttons have no line at all, while the
    // disabled one keeps its line with a trailing word. The segment rectangles are left as %1 and
    // %2 because the control decides how to divide its width.
    const QString expected = QStringLiteral(
        "Window 0,0 320x460\n"
        "  View 0,0 320x460\n"
        "    Button 20,20 120x40 \"Save\"\n"
        "    Button 100,30 120x40 \"Save\"\n"
        "    Button 20,100 120x40 \"Export\"\n"
        "    SegmentedControl 20,160 200x30 segments=[\"RYB\",\"RGB\"] selected=-1\n"
        "      part %1 \"RYB\"\n"
        "      part %2 \"RGB\"\n"
        "    Switch 20,210 94x27 on\n"
        "    Slider 20,250 200x23 value=0.25 range=0..1\n"
        "    Label 10.5,290 300x20 \"Say \\\"hi\\\"\"\n"
        "    Button 160,320 120x40 \"Later\" disabled\n");
    // rectForSegment answers in the control's own coordinates, so the control's origin, 20,160, is
    // added to get the numbers that the description prints for its parts.
    auto rect = [this](int i) {
        const QRectF r = segments->rectForSegment(i).translated(20, 160);
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    EXPECT_EQ(tree, expected.arg(rect(0), rect(1)));
    // The file must equal a fresh description taken directly from the window. If it cannot be
    // opened, the lambda yields an empty array and the comparison fails.
    EXPECT_EQ(ViewDescription::describe(&window), QString::fromUtf8([&] {
                  QFile a(dir.filePath("after.txt"));
                  return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
              }()));
    EXPECT_TRUE(ViewDescription::describe(&window).contains("selected=1"));
}

TEST_F(ScriptFaceTest, AccessibleNamesAreTheNamesScriptsTapBy)
{
    // The interface is used without a null check, so pass only objects that have one. Qt keeps
    // ownership of it; nothing here deletes it.
    const auto name = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
    EXPECT_EQ(name(front), "Save");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(front)->role(), QAccessible::Button);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(disabled)->state().disabled);
    toggle->setOn(true);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(toggle)->state().checked);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Value), "0.25");
    // A name set for screen readers wins over the title, for scripts too.
    front->setAccessibleName("Save a copy");
    EXPECT_EQ(name(front), "Save a copy");
    tapped.clear();
    // After the rename only the back button still answers to "Save", so the second line reaches it
    // although front overlaps it. The first entry still reads "Save(front)" because the log uses
    // the original title.
    ASSERT_EQ(driver.run("tap Save a copy\ntap Save"), 0) << qPrintable(driver.error());
    EXPECT_EQ(tapped.join('|'), "Save(front)|Save");
}

// A screen that asks for a file when its button is tapped and notes the answer.
class Asker : public QObject {
public:
    QStringList answers;
    // Returns before any answer exists. An empty path means the choice was cancelled and is stored
    // as a word, so that it stands out in the list. Passing this as the receiver ties the callback
    // to the Asker's lifetime.
    void open()
    {
        FileChooser::chooseFileToOpen("Open", {"Books (*.plist)"}, this, [this](const QString& p) {
            answers << (p.isEmpty() ? QStringLiteral("cancelled") : p);
        });
    }
};

TEST_F(ScriptFaceTest, ChooseLinesAnswerTheChoosersToComeInTurn)
{
    auto asker = std::make_unique<Asker>();
    // The asker is the context object of both connections, so they end with it and the lambdas
    // cannot run after the local pointer they refer to is gone.
    QObject::connect(back, &Control::touchUpInside, asker.get(), [&] { asker->open(); });
    QObject::connect(front, &Control::touchUpInside, asker.get(), [&] { asker->open(); });
    // Answers queue up ahead of the taps that use them. Taps one to three take first, second and
    // cancel, the fourth finds the queue empty, and the fifth takes the line added after it. The
    // second path has a space and no quotes, so the rest of the line is the name.
    const QString script = "choose first.plist\n"
                           "choose /abs/second book.plist\n"
                           "choose cancel\n"
                           "tap Save\n"
                           "tap Save\n"
                           "tap Save\n"
                           "tap Save\n"   // no choose line left: cancelled
                           "choose \"third.plist\"\n"
                           "tap Save\n";
    QFile f(dir.filePath("script.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    // Closing flushes the text to disk before the driver opens the same file.
    f.close();
    ScriptDriver elsewhere(&window); // no base folder: relative files are the script's folder's
    ASSERT_EQ(elsewhere.runFile(f.fileName()), 0) << qPrintable(elsewhere.error());
    EXPECT_EQ(asker->answers, QStringList({dir.filePath("first.plist"), "/abs/second book.plist", "cancelled", "cancelled",
                                           dir.filePath("third.plist")}));
    // A choose line the script did not use is not kept for the next run.
    ASSERT_EQ(elsewhere.run("choose left.plist"), 0);
    ASSERT_EQ(elsewhere.run("tap Save"), 0);
    // The previous last answer was the third path, so this word can only come from the tap just
    // made.
    EXPECT_EQ(asker->answers.last(), "cancelled");
}

TEST_F(ScriptFaceTest, ChooserWithoutScriptCancelsOnTheNextPassAndAGoneReceiverHearsNothing)
{
    auto asker = std::make_unique<Asker>();
    asker->open();
    EXPECT_TRUE(asker->answers.isEmpty()); // never answered inside the call
    // Advancing by zero runs what is already due without moving the clock, which is enough for the
    // default cancel.
    RunLoop::main().advance(0);
    EXPECT_EQ(asker->answers, QStringList{"cancelled"});

    QStringList late;
    {
        // Lives only to the end of this block, so the receiver is gone before the answer queued
        // below is delivered.
        Asker gone;
        FileChooser::setResponder([&](const FileChooser::Request& r, FileChooser::Answer a) {
            late << r.title;
            // The answer callback is copied into the delayed block because the responder has
            // returned by the time it runs.
            RunLoop::main().performAfterDelay(0, [a] { a("x.plist"); });
        });
        FileChooser::chooseFileToSave("Export", "Wheel.txt", {}, &gone, [&](const QString& p) { late << p; });
    }
    RunLoop::main().advance(0);
    // The responder is a static setting and refers to the local list late, so it has to be removed
    // before this test returns.
    FileChooser::setResponder({});
    // The title shows that the request did reach the responder; the missing "x.plist" shows that
    // the answer was dropped with its receiver.
    EXPECT_EQ(late, QStringList{"Export"});
}

} // namespace

namespace {

class Titled : public ViewController {
public:
    // The title matters twice: the bar shows it for the screen on top, and the back button shows
    // it for the screen underneath.
    explicit Titled(const QString& title, QObject* parent = nullptr) : ViewController(parent) { setTitle(title); }
    void loadView() override { setView(new View(QRectF(0, 0, 320, 416))); }
};

} // namespace

TEST(ScriptFaceBarTest, BarButtonsAreTappedByNameAndWinOverATitleOfTheSameName)
{
    RunLoop::main().reset();
    Window window;
    auto* nav = new NavigationController(new Titled("Library", &window), &window);
    window.setRootViewController(nav);
    auto* second = new Titled("Library");
    second->navigationItem()->setRightBarButtonItem(new BarButtonItem(BarButtonItem::SystemItem::Edit, second));
    nav->pushViewController(second, false);
    ScriptDriver driver(&window);
    const QString tree = ViewDescription::describe(&window);
    EXPECT_TRUE(tree.contains("\"Edit\"")) << qPrintable(tree);
    // The back button's title is the first screen's, the bar's title the second's: the button is in front.
    ASSERT_EQ(driver.run("tap Library\nwait 1"), 0) << qPrintable(driver.error());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // Edit belonged to the navigation item of the screen just popped, so its name has left the
    // window with it.
    EXPECT_EQ(driver.run("tap Edit"), ScriptDriver::ExitBadLine);
}

TEST(ScriptFaceBarTest, ScreenReadersSeeAndPressTheButtonsABarDraws)
{
    RunLoop::main().reset();
    Window window;
    auto* nav = new NavigationController(new Titled("Library", &window), &window);
    window.setRootViewController(nav);
    nav->pushViewController(new Titled("Colors"), false);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(nav->navigationBar());
    ASSERT_TRUE(bar);
    QStringList names;
    QAccessibleInterface* back = nullptr;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* c = bar->child(i);
        ASSERT_TRUE(c);
        names << c->text(QAccessible::Name);
        // indexOfChild has to be the exact inverse of child, since assistive tools walk the tree
        // in both directions.
        EXPECT_EQ(bar->indexOfChild(c), i);
        if (c->text(QAccessible::Name) == "Library") back = c;
    }
    EXPECT_EQ(names, QStringList({"Colors", "Library"}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->role(), QAccessible::Button);
    EXPECT_EQ(back->parent(), bar);
    // QAccessible uses screen coordinates for both rect and childAt, so the centre can be passed
    // on without conversion.
    EXPECT_EQ(bar->childAt(back->rect().center().x(), back->rect().center().y()), back);
    // Presses through the accessibility action, with no touch involved, and must lead to the same
    // pop as a tap.
    back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST(ScriptFaceWellTest, WellsDescribeTheirColourAsHexadecimalText)
{
    Window window;
    auto* view = new PTSwatchWellView(QRectF(10, 10, 42, 42));
    // Each part is scaled by 255 and written in hexadecimal: 0.2 gives 51 or 33, 0.4 gives 102 or
    // 66, 0.6 gives 153 or 99.
    view->setColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    view->setDrawsKeyIndicator(true);
    window.addSubview(view);
    auto* empty = new PTSwatchWellView(QRectF(60, 10, 42, 42));
    window.addSubview(empty);
    auto* control = new PTSwatchWellControl(QRectF(10, 60, 90, 40));
    // The 0.5 here lands between two values, 127.5, and the expected 80 (128) pins rounding up.
    control->setColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    control->setColors({Color::redColor(), Color::blueColor()});
    window.addSubview(control);
    EXPECT_EQ(ViewDescription::describe(&window), "Window 0,0 320x460\n"
                                                  "  PTSwatchWellView 10,10 42x42 color=#336699 key\n"
                                                  "  PTSwatchWellView 60,10 42x42 color=none\n"
                                                  "  PTSwatchWellControl 10,60 90x40 color=#FF8000 stripes=#FF0000,#0000FF\n");
    // The accessible description repeats the part of the tree line after the type and frame, so
    // both faces report the same colours.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description), "color=#FF8000 stripes=#FF0000,#0000FF");
}
