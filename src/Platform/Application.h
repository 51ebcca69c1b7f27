#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace platform {

class Application;
class NavigationController;
class Window;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching(Application& application) { Q_UNUSED(application); }
    virtual void applicationDidBecomeActive(Application& application) { Q_UNUSED(application); }
    virtual void applicationWillTerminate(Application& application) { Q_UNUSED(application); }
    virtual void applicationDidReceiveMemoryWarning(Application& application) { Q_UNUSED(application); }
    // The one navigation stack on which every modal screen (colour picker, dialogs, help, the photo
    // chooser) is presented; null while the application has none.
    virtual NavigationController* navigationController() { return nullptr; }
};

// What the command line asks of the application.
struct LaunchOptions {
    double scale = 0.0;        // --scale N (1 to 4); 0 = the display's own
    bool headless = false;     // --headless: offscreen, manual clock
    QString script;            // --script FILE: the headless driver's commands
    QString dataDir;           // --data-dir DIR
    QStringList remaining;     // everything else, in order (argv[0] first)
    QString error;             // non-empty when the command line cannot be used
};

// The application object: owns the delegate's lifetime hooks, sends memory warnings to the delegate
// and every live screen, and opens URLs through the desktop (or a capture hook in tests).
class Application : public QObject {
    Q_OBJECT
public:
    static constexpr const char* MemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";

    Application();
    ~Application() override;

    // The running application object (one is made on first use when none exists).
    static Application* sharedApplication();

    ApplicationDelegate* delegate() const { return m_delegate; }
    void setDelegate(ApplicationDelegate* delegate) { m_delegate = delegate; }
    Window* keyWindow() const;

    const LaunchOptions& options() const { return m_options; }

    bool openURL(const QUrl& url);

    // A low-memory report: the delegate first, then the notification, then every live screen.
    void didReceiveMemoryWarning();
    // Termination as the app does it: the delegate's applicationWillTerminate, once.
    void terminate();
    // Ties the end of the event loop to terminate(): closing the window, Ctrl+Q, SIGINT and SIGTERM all
    // end the loop, and each ends the application the same way, state saved.
    void terminateWhenEventLoopEnds();
    bool isTerminated() const { return m_terminated; }

    // Reads the command line. Never fails hard: a bad option leaves a message in `error`.
    static LaunchOptions parseArguments(const QStringList& arguments);

    // The application's entry point: parses the command line (before Qt starts, so that --scale
    // takes effect), starts Qt, applies --data-dir, makes the delegate, launches it, then runs the
    // event loop or, with --headless --script, the script. Answers the exit status (2 for a bad
    // command line or script line).
    static int main(int argc, char** argv, const QString& applicationName,
                    const std::function<std::unique_ptr<ApplicationDelegate>()>& makeDelegate);

    // Milliseconds from the process's start to the first frame the window rendered (-1 before).
    static double firstFrameMilliseconds();
    static void noteFrameRendered();

private:
    ApplicationDelegate* m_delegate = nullptr;
    LaunchOptions m_options;
    bool m_terminated = false;
    bool m_launched = false;
};

} // namespace platform
