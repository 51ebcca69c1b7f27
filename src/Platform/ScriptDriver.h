#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class Window;

// The headless driver: reads one command per line and plays it on the window, on the manual clock.
//   tap X Y | press X Y | move X Y | release X Y | drag X1 Y1 X2 Y2 [STEPS] | pinch X Y FROM TO
//   type TEXT | key NAME (Return, Backspace, Escape, Tab) | wait SECONDS | shot FILE.png | memwarn | quit
// Points are window points. Blank lines and lines starting with '#' are skipped. A bad line stops the
// run with "line N: message".
class ScriptDriver {
public:
    static constexpr int ExitBadLine = 2;
    // Time each input step takes on the manual clock (a tap: down, this much, up).
    static constexpr double StepSeconds = 0.05;

    explicit ScriptDriver(Window* window);

    // Runs the script's text; answers the exit status (0, or ExitBadLine with error() set).
    int run(const QString& scriptText);
    int runFile(const QString& path);

    QString error() const { return m_error; }
    bool quitRequested() const { return m_quit; }
    // Screenshots are written relative to this folder (default: the current one).
    void setBaseDirectory(const QString& dir) { m_baseDirectory = dir; }
    // Called for memwarn (default: the application's memory warning) and quit (default: none).
    void setMemoryWarningHandler(std::function<void()> fn) { m_memoryWarning = std::move(fn); }
    void setQuitHandler(std::function<void()> fn) { m_quitHandler = std::move(fn); }

    // Runs one line (lineNumber for messages); answers false and sets error() for a bad line.
    bool runLine(const QString& line, int lineNumber);

private:
    bool fail(int lineNumber, const QString& message);
    Window* m_window;
    QString m_error;
    QString m_baseDirectory;
    bool m_quit = false;
    bool m_pressed = false; // a finger is down between press and release
    QPointF m_last;
    std::function<void()> m_memoryWarning;
    std::function<void()> m_quitHandler;
};

} // namespace platform
