/*
 * Carries the application from its command line to its exit status. The entry point parses the
 * arguments, sets the environment Qt reads at startup, launches the delegate, then runs either the
 * event loop or a headless script, and tears everything down in a fixed order. Window close,
 * signals and a script's end all lead to one terminate call that takes effect once. One
 * application object is current at a time, and callers outside the entry point get a fallback made
 * on demand. A clock started at load time measures the first frame.
 */
#include "Application.h"

#include "NotificationCenter.h"
#include "Paths.h"
#include "RunLoop.h"
#include "ScriptDriver.h"
#include "URLOpener.h"
#include "ViewController.h"
#include "Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <QSocketNotifier>

#include <cmath>
#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
QPointer<Application>& current()
{
    // A QPointer, so it turns null when the application object is destroyed and the next lookup
    // does not find a dangling address.
    static QPointer<Application> app;
    return app;
}

// Started while the program loads, before main: the reference for the first-frame figure.
struct StartClock {
    QElapsedTimer timer;
    double firstFrameMs = -1.0;
    StartClock() { timer.start(); }
};
StartClock& startClock()
{
    // A function-local static, so the clock is built at its first use, whatever the order in which
    // other static objects are initialised.
    static StartClock clock;
    return clock;
}
// Exists for its side effect: initialising it calls startClock() during static initialisation.
// Without it the timer would start only at the first frame and report almost nothing.
const bool startClockPrimed = (startClock(), true);

// SIGINT and SIGTERM end the event loop as closing the window does, so the delegate still saves its
// state: the handler only writes a byte, which the event loop reads.
int signalPipe[2] = {-1, -1};
void onSignal(int)
{
    const char b = 1;
    // write is among the few calls allowed inside a signal handler; quitting Qt from here is not.
    // Element 0 is the writing end and element 1 the reading end.
    if (signalPipe[0] >= 0) (void)!::write(signalPipe[0], &b, 1);
}
void quitOnSignals(QObject* owner)
{
    // The pair must exist before the handlers are installed. If it cannot be made, both signals
    // keep the handling they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
        char b;
        (void)!::read(signalPipe[1], &b, 1);
        QCoreApplication::quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // System calls that a signal interrupts are resumed where possible instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
} // namespace

Application::Application()
{
    // The first object made becomes the current one; a later one does not displace it.
    if (!current()) current() = this;
}

Application::~Application() = default;

Application* Application::sharedApplication()
{
    if (!current()) {
        // Lives as long as the process; tests and tools that never call main still get one.
        static Application* fallback = nullptr;
        // Kept in a static so that it is made at most once and found again after main has cleared
        // the current pointer.
        if (!fallback) fallback = new Application;
        current() = fallback;
    }
    return current();
}

Window* Application::keyWindow() const { return Window::keyWindow(); }

bool Application::openURL(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty()) return false;
    return URLOpener::openURL(url);
}

void Application::didReceiveMemoryWarning()
{
    if (m_delegate) m_delegate->applicationDidReceiveMemoryWarning(*this);
    NotificationCenter::defaultCenter().postNotification(QString::fromLatin1(MemoryWarningNotification), this);
    ViewController::sendMemoryWarningToAll();
}

void Application::terminate()
{
    if (m_terminated) return;
    // Set before the delegate is called, so a terminate() made from inside the delegate's hook
    // returns at once.
    m_terminated = true;
    if (m_delegate) m_delegate->applicationWillTerminate(*this);
}

void Application::terminateWhenEventLoopEnds()
{
    if (auto* qtApp = QCoreApplication::instance())
        QObject::connect(qtApp, &QCoreApplication::aboutToQuit, this, &Application::terminate, Qt::UniqueConnection);
}

LaunchOptions Application::parseArguments(const QStringList& arguments)
{
    LaunchOptions o;
    // Accepts both spellings: "--scale=2" yields "2" from the text after the equals sign, and
    // "--scale 2" takes the next argument and moves i past it. True means the option was
    // recognised, even when its value is missing; the value is then empty and the error is set.
    auto valueOf = [&](int& i, const QString& name, QString& value) {
        const QString a = arguments[i];
        if (a.startsWith(name + QLatin1Char('='))) {
            value = a.mid(name.size() + 1);
            return true;
        }
        if (a != name) return false;
        if (i + 1 >= arguments.size()) {
            if (o.error.isEmpty()) o.error = QStringLiteral("%1 needs a value").arg(name);
            value.clear();
            return true;
        }
        value = arguments[++i];
        return true;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString value;
        // Index 0 is the program's name, so it goes to the remaining arguments even if it looks
        // like an option.
        if (i > 0 && a == QLatin1String("--headless")) {
            o.headless = true;
        } else if (i > 0 && valueOf(i, QStringLiteral("--scale"), value)) {
            bool ok = false;
            const double s = value.toDouble(&ok);
            // A rejected scale leaves 0, the display's own. The first error found is kept, so
            // "--scale" at the end of the line reports the missing value rather than a bad number.
            if (ok && std::isfinite(s) && s >= 1.0 && s <= 4.0) o.scale = s;
            else if (o.error.isEmpty()) o.error = QStringLiteral("--scale takes a number from 1 to 4, not \"%1\"").arg(value);
        } else if (i > 0 && valueOf(i, QStringLiteral("--script"), value)) {
            o.script = value;
            if (value.isEmpty() && o.error.isEmpty()) o.error = QStringLiteral("--script needs a file");
        } else if (i > 0 && valueOf(i, QStringLiteral("--data-dir"), value)) {
            o.dataDir = value;
            if (value.isEmpty() && o.error.isEmpty()) o.error = QStringLiteral("--data-dir needs a folder");
        } else {
            o.remaining.push_back(a);
        }
    }
    // A script only runs headless: offscreen, on the manual clock.
    if (!o.script.isEmpty()) o.headless = true;
    return o;
}

double Application::firstFrameMilliseconds() { return startClock().firstFrameMs; }

void Application::noteFrameRendered()
{
    StartClock& c = startClock();
    // A negative figure means no frame yet, so later frames return here and the first figure
    // stands.
    if (c.firstFrameMs >= 0.0) return;
    c.firstFrameMs = double(c.timer.nsecsElapsed()) / 1e6;
    if (qEnvironmentVariableIsSet("PALLANTO_REPORT_FIRST_FRAME")) {
        std::fprintf(stderr, "first frame %.3f ms\n", c.firstFrameMs);
        std::fflush(stderr);
    }
}

int Application::main(int argc, char** argv, const QString& applicationName,
                      const std::function<std::unique_ptr<ApplicationDelegate>()>& makeDelegate)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
    const LaunchOptions options = parseArguments(arguments);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error));
        return ScriptDriver::ExitBadLine;
    }
    // Before Qt starts: the platform and the scale are fixed then.
    if (options.headless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Text renders the same on every run and every machine setting.
        if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
    }
    if (options.scale > 0.0) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(options.scale));
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(applicationName);
    QApplication::setApplicationDisplayName(applicationName);
    // Set before the delegate launches, so that what it schedules starts out on the manual clock.
    if (options.headless) RunLoop::main().setManualClock(true);
    QStringList rest = arguments;
    Paths::applyCommandLine(rest);

    int status = 0;
    {
        Application app;
        // Assigned outright because the constructor yields to an existing object, such as a
        // fallback made earlier.
        current() = &app;
        app.m_options = options;
        if (options.headless) {
            // Nothing leaves a headless run: URLs handed to the system are written out instead, one
            // line each, in a form that cannot break the line.
            URLOpener::setCaptureHook([](const QUrl& url) {
                std::printf("open %s\n", url.toEncoded(QUrl::FullyEncoded).constData());
                std::fflush(stdout);
                return true;
            });
        }
        std::unique_ptr<ApplicationDelegate> delegate = makeDelegate ? makeDelegate() : nullptr;
        app.setDelegate(delegate.get());
        if (delegate) {
            delegate->applicationDidFinishLaunching(app);
            delegate->applicationDidBecomeActive(app);
        }
        app.m_launched = true;
        // A headless run never enters the event loop: without a script it goes straight from
        // launch to teardown with status 0.
        if (options.headless) {
            RunLoop::main().advance(0);
            if (!options.script.isEmpty()) {
                // The delegate must have made its key window during launch; if not, the status
                // reports failure but the teardown below still runs.
                Window* window = Window::keyWindow();
                if (!window) {
                    std::fprintf(stderr, "the application made no window to drive\n");
                    status = ScriptDriver::ExitBadLine;
                } else {
                    ScriptDriver driver(window);
                    status = driver.runFile(options.script);
                    if (status != 0) std::fprintf(stderr, "%s\n", qPrintable(driver.error()));
                }
            }
        } else {
            app.terminateWhenEventLoopEnds();
            quitOnSignals(&app);
            // A delegate may already have shown its window; only a hidden one is shown here.
            if (Window* w = Window::keyWindow(); w && !w->isVisible()) w->makeKeyAndVisible();
            status = qtApp.exec();
        }
        // After the event loop this is normally a repeat and does nothing; after a headless run it
        // is what tells the delegate to save. It comes first, while the delegate and the URL
        // capture hook are still in place.
        app.terminate();
        if (options.headless) URLOpener::setCaptureHook({});
        RunLoop::main().reset();
        // The application holds a plain pointer, so it is cleared before the delegate is
        // destroyed.
        app.setDelegate(nullptr);
        delegate.reset();
        current() = nullptr;
    }
    return status;
}

} // namespace platform
