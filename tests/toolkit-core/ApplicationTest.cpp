// The command line the application understands.
#include "Recorder.h"
#include "Application.h"
#include "TextField.h"
#include "Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

// Each row is one command line with the options it should give. An option takes its value from the
// next argument or after an equals sign, and what is not an option of the application stays in
// remaining, in order, with the program name first: "app --scale=1.5 -x" leaves "app" and "-x". A
// script turns headless on by itself. Scale is 0.0 when none was given, and a rejected value such
// as "0", "big" or "nan" leaves it there with an error set.
TEST(ApplicationArguments, ParsesTheOptionsAndKeepsTheRest)
{
    struct Case {
        QStringList args;
        double scale;
        bool headless;
        QString script;
        QString dataDir;
        QStringList remaining;
        bool error;
    } cases[] = {
        {{"app"}, 0.0, false, {}, {}, {"app"}, false},
        {{"app", "--scale", "2"}, 2.0, false, {}, {}, {"app"}, false},
        {{"app", "--scale=1.5", "-x"}, 1.5, false, {}, {}, {"app", "-x"}, false},
        {{"app", "--headless", "--script", "s.txt"}, 0.0, true, "s.txt", {}, {"app"}, false},
        {{"app", "--script=s.txt"}, 0.0, true, "s.txt", {}, {"app"}, false},
        {{"app", "--data-dir", "d", "file"}, 0.0, false, {}, "d", {"app", "file"}, false},
        {{"app", "--scale", "0"}, 0.0, false, {}, {}, {"app"}, true},
        {{"app", "--scale", "big"}, 0.0, false, {}, {}, {"app"}, true},
        {{"app", "--scale", "nan"}, 0.0, false, {}, {}, {"app"}, true},
        {{"app", "--scale"}, 0.0, false, {}, {}, {"app"}, true},
        {{"app", "--headless", "--script"}, 0.0, true, {}, {}, {"app"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(qPrintable(k.args.join(' ')));
        const LaunchOptions o = Application::parseArguments(k.args);
        EXPECT_EQ(o.scale, k.scale);
        EXPECT_EQ(o.headless, k.headless);
        EXPECT_EQ(o.script, k.script);
        EXPECT_EQ(o.dataDir, k.dataDir);
        EXPECT_EQ(o.remaining, k.remaining);
        // Rows tell only whether there is an error, so its wording can change without touching the
        // table.
        EXPECT_EQ(!o.error.isEmpty(), k.error) << qPrintable(o.error);
    }
}

// The ways a user ends the application on the desktop: each ends the event loop, and the delegate hears
// applicationWillTerminate exactly once, as for SIGTERM.
namespace {

struct QuitCase {
    const char* name;
    std::function<void(Window&, TextField&)> quit;
    // GoogleTest finds this by argument-dependent lookup and prints the name in failure messages,
    // where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }
};

class ApplicationTermination : public ::testing::TestWithParam<QuitCase> {};

struct CountingDelegate : ApplicationDelegate {
    int terminations = 0;
    void applicationWillTerminate(Application&) override { ++terminations; }
};

} // namespace

TEST_P(ApplicationTermination, EndsTheEventLoopAndTellsTheDelegateOnce)
{
    // Declared before the application, so it is destroyed after it and the pointer handed to
    // setDelegate stays valid for the application's whole life.
    CountingDelegate delegate;
    Application app;
    app.setDelegate(&delegate);
    app.terminateWhenEventLoopEnds();
    Window window;
    auto* field = new TextField(QRectF(20, 20, 200, 31));
    window.addSubview(field);
    window.makeKeyAndVisible();
    // Qt gives keyboard focus to a widget only in the active window, which the case that types
    // into the field depends on.
    QApplication::setActiveWindow(&window);

    // A zero timer fires only once exec is running, so the quit happens inside the loop. The
    // captured references stay valid because exec returns before the locals go.
    QTimer::singleShot(0, &window, [&] { GetParam().quit(window, *field); });
    // A quit that never comes fails the test instead of hanging it.
    QTimer::singleShot(5000, &window, [] { QCoreApplication::exit(99); });
    // An ordinary quit returns 0 and the watchdog timer above returns 99, so this value tells the
    // two apart.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(delegate.terminations, 1);
    app.terminate(); // what the entry point does once the loop has returned
    EXPECT_EQ(delegate.terminations, 1);
    EXPECT_TRUE(app.isTerminated());
}

// The last argument builds the suffix of the test's name from the case name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, ApplicationTermination,
    ::testing::Values(QuitCase{"ClosingTheWindow",
                               [](Window& w, TextField&) {
                                   QCloseEvent close;
                                   // Sent straight to the window and handled before sendEvent
                                   // returns, so the event on the stack lives long enough.
                                   QCoreApplication::sendEvent(&w, &close);
                               }},
                      QuitCase{"CtrlQ", [](Window& w, TextField&) { QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier); }},
                      QuitCase{"CtrlQWhileTyping",
                               [](Window&, TextField& f) {
                                   // With the field as first responder the shortcut passes through
                                   // a view that takes text, and it must still quit instead of
                                   // being typed.
                                   f.becomeFirstResponder();
                                   QTest::keyClick(&f, Qt::Key_Q, Qt::ControlModifier);
                               }},
                      QuitCase{"CtrlQHandedToTheWindow",
                               [](Window& w, TextField&) {
                                   // A key press alone, without the release that keyClick adds,
                                   // and with text of its own. It goes directly to the window's
                                   // event handler.
                                   QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("\x11"));
                                   QCoreApplication::sendEvent(&w, &press);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });
