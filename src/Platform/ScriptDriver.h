#pragma once

#include "FileChooser.h"

#include <QEvent>
#include <QEventPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class Window;

// The headless driver: reads one command per line and plays it on the window, on the manual clock.
//   tap X Y | tap NAME | press X Y | press NAME | move X Y | release X Y | drag X1 Y1 X2 Y2 [STEPS]
//   pinch X Y FROM TO | type TEXT | key NAME (Return, Backspace, Escape, Tab) | wait SECONDS
//   shot FILE.png | describe [FILE] | choose FILE | choose cancel | memwarn | quit
// Points are window points. One finger is the mouse and a pinch is a touch screen's two fingers: real Qt
// input events, routed as a person's are. tap NAME touches the centre of the front-most shown view or
// piece whose title, text or accessible name is NAME (quotes allowed). describe writes the shown view
// tree (to standard output without FILE). choose answers the next file chooser to open (FILE relative
// to the script's folder); a chooser opened with no choose line waiting cancels. Blank lines and lines
// starting with '#' are skipped. A bad line stops the run with "line N: message".
class ScriptDriver {
public:
    static constexpr int ExitBadLine = 2;
    // Time each input step takes on the manual clock (a tap: down, this much, up).
    static constexpr double StepSeconds = 0.05;

    explicit ScriptDriver(Window* window);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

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
    QString resolve(const QString& file) const;
    void mouse(QEvent::Type type, const QPointF& windowPoint);
    void touches(QEvent::Type type, const std::vector<std::pair<int, QPointF>>& fingers, QEventPoint::State state);
    void respond(const FileChooser::Request& request, FileChooser::Answer answer);

    Window* m_window;
    QString m_error;
    QString m_baseDirectory;
    QString m_scriptDirectory; // the folder of the script file being run
    QPointer<QWidget> m_mouseGrab; // the widget a press went to keeps the mouse until the release
    std::deque<QString> m_answers; // choose lines for the choosers to come (empty = cancel)
    bool m_quit = false;
    bool m_pressed = false; // a finger is down between press and release
    QPointF m_last;
    std::function<void()> m_memoryWarning;
    std::function<void()> m_quitHandler;
};

} // namespace platform
