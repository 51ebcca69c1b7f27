#include "ScriptDriver.h"

#include "Animation.h"
#include "Application.h"
#include "RunLoop.h"
#include "Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <map>

namespace platform {

namespace {
constexpr int DefaultDragSteps = 10;
constexpr int PinchSteps = 10;
constexpr int MaxSteps = 1000;
constexpr double MaxWait = 3600.0;
constexpr int BackgroundWorkTimeoutMs = 30000;

// Settles what the last input set going: layout passes, posted events, operations due now.
void settle()
{
    QCoreApplication::sendPostedEvents();
    RunLoop::main().advance(0);
    // Objects let go with deleteLater go now, as the event loop would between events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

ScriptDriver::ScriptDriver(Window* window) : m_window(window) {}

bool ScriptDriver::fail(int lineNumber, const QString& message)
{
    m_error = QStringLiteral("line %1: %2").arg(lineNumber).arg(message);
    return false;
}

int ScriptDriver::runFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read the script %1").arg(path);
        return ExitBadLine;
    }
    return run(QString::fromUtf8(f.readAll()));
}

int ScriptDriver::run(const QString& scriptText)
{
    m_error.clear();
    m_quit = false;
    QString text = scriptText;
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1); // a byte-order mark some editors write
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (m_window) m_window->presentFrame();
    for (int i = 0; i < lines.size(); ++i) {
        if (!runLine(lines[i], i + 1)) return ExitBadLine;
        // What the screen shows between commands: the starting point of transitions added next.
        if (m_window) m_window->presentFrame();
        if (m_quit) break;
    }
    return 0;
}

bool ScriptDriver::runLine(const QString& rawLine, int n)
{
    QString line = rawLine;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) return true;
    if (!m_window) return fail(n, QStringLiteral("no window"));

    const QStringList words = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.front();
    const QStringList args = words.mid(1);
    // Everything after the command word, as typed (for type and shot).
    const QString rest = trimmed.mid(command.size()).trimmed();

    auto number = [&](int i, double& out, const char* what) {
        if (i >= args.size()) return fail(n, QStringLiteral("%1: missing %2").arg(command, QLatin1String(what)));
        bool ok = false;
        out = args[i].toDouble(&ok);
        if (!ok || !std::isfinite(out)) return fail(n, QStringLiteral("%1: %2 is not a number: %3").arg(command, QLatin1String(what), args[i]));
        return true;
    };
    auto count = [&](int expected) {
        if (args.size() > expected) return fail(n, QStringLiteral("%1: too many arguments").arg(command));
        return true;
    };
    auto inside = [&](const QPointF& p) {
        if (p.x() < 0 || p.y() < 0 || p.x() >= Window::Width || p.y() >= Window::Height)
            return fail(n, QStringLiteral("%1: point %2,%3 is outside the window (320 x 460)").arg(command).arg(p.x()).arg(p.y()));
        return true;
    };
    auto point = [&](int i, QPointF& p) {
        double x = 0, y = 0;
        if (!number(i, x, i == 0 ? "X" : "X2") || !number(i + 1, y, i == 0 ? "Y" : "Y2")) return false;
        p = QPointF(x, y);
        return inside(p);
    };
    auto touch = [&](int id, const QPointF& at, const QPointF& previous, Touch::Phase phase) {
        Touch t;
        t.id = id;
        t.phase = phase;
        t.windowLocation = at;
        t.previousWindowLocation = previous;
        t.timestamp = RunLoop::main().now();
        return t;
    };
    auto one = [&](Touch::Phase phase, const QPointF& at, const QPointF& previous) {
        m_window->sendTouches(phase, {touch(1, at, previous, phase)});
        settle();
    };

    if (command == QLatin1String("tap")) {
        QPointF p;
        if (!point(0, p) || !count(2)) return false;
        if (m_pressed) return fail(n, QStringLiteral("tap: the finger is already down (release it first)"));
        one(Touch::Phase::Began, p, p);
        RunLoop::main().advance(StepSeconds);
        one(Touch::Phase::Ended, p, p);
    } else if (command == QLatin1String("press")) {
        QPointF p;
        if (!point(0, p) || !count(2)) return false;
        if (m_pressed) return fail(n, QStringLiteral("press: the finger is already down (release it first)"));
        one(Touch::Phase::Began, p, p);
        m_pressed = true;
        m_last = p;
    } else if (command == QLatin1String("move") || command == QLatin1String("release")) {
        QPointF p;
        if (!point(0, p) || !count(2)) return false;
        if (!m_pressed) return fail(n, QStringLiteral("%1: no finger is down (press first)").arg(command));
        if (command == QLatin1String("move")) {
            one(Touch::Phase::Moved, p, m_last);
            m_last = p;
        } else {
            if (p != m_last) one(Touch::Phase::Moved, p, m_last);
            one(Touch::Phase::Ended, p, p);
            m_pressed = false;
        }
    } else if (command == QLatin1String("drag")) {
        QPointF a, b;
        if (!point(0, a) || !point(2, b)) return false;
        double steps = DefaultDragSteps;
        if (args.size() > 4 && !number(4, steps, "STEPS")) return false;
        if (!count(5)) return false;
        if (steps < 1 || steps > MaxSteps || steps != std::floor(steps))
            return fail(n, QStringLiteral("drag: STEPS must be a whole number from 1 to %1").arg(MaxSteps));
        if (m_pressed) return fail(n, QStringLiteral("drag: the finger is already down (release it first)"));
        one(Touch::Phase::Began, a, a);
        QPointF last = a;
        for (int i = 1; i <= int(steps); ++i) {
            RunLoop::main().advance(Animation::FrameInterval);
            const QPointF p = a + (b - a) * (double(i) / steps);
            one(Touch::Phase::Moved, p, last);
            last = p;
        }
        RunLoop::main().advance(Animation::FrameInterval);
        one(Touch::Phase::Ended, b, b);
    } else if (command == QLatin1String("pinch")) {
        QPointF c;
        double from = 0, to = 0;
        if (!point(0, c) || !number(2, from, "FROM") || !number(3, to, "TO") || !count(4)) return false;
        if (from < 0 || to < 0) return fail(n, QStringLiteral("pinch: distances must not be negative"));
        if (m_pressed) return fail(n, QStringLiteral("pinch: a finger is already down (release it first)"));
        // Two fingers on the diagonal through the centre: city-block distance d puts each d/4 from it
        // along both axes.
        auto fingers = [&c](double d) { return std::pair{c - QPointF(d / 4, d / 4), c + QPointF(d / 4, d / 4)}; };
        for (double d : {from, to}) {
            const auto [f1, f2] = fingers(d);
            if (!inside(f1) || !inside(f2)) return false;
        }
        auto both = [&](Touch::Phase phase, double d, double previous) {
            const auto [f1, f2] = fingers(d);
            const auto [p1, p2] = fingers(previous);
            m_window->sendTouches(phase, {touch(1, f1, p1, phase), touch(2, f2, p2, phase)});
            settle();
        };
        both(Touch::Phase::Began, from, from);
        double last = from;
        for (int i = 1; i <= PinchSteps; ++i) {
            RunLoop::main().advance(Animation::FrameInterval);
            const double d = from + (to - from) * (double(i) / PinchSteps);
            both(Touch::Phase::Moved, d, last);
            last = d;
        }
        RunLoop::main().advance(Animation::FrameInterval);
        both(Touch::Phase::Ended, to, to);
    } else if (command == QLatin1String("type")) {
        if (rest.isEmpty()) return fail(n, QStringLiteral("type: missing TEXT"));
        // The text is what follows "type " exactly, inner spaces kept.
        const int at = line.indexOf(command) + command.size() + 1;
        m_window->sendText(line.mid(at));
        settle();
    } else if (command == QLatin1String("key")) {
        if (args.isEmpty()) return fail(n, QStringLiteral("key: missing NAME (Return, Backspace, Escape or Tab)"));
        if (!count(1)) return false;
        static const std::map<QString, int> keys = {{QStringLiteral("Return"), Qt::Key_Return},
                                                    {QStringLiteral("Backspace"), Qt::Key_Backspace},
                                                    {QStringLiteral("Escape"), Qt::Key_Escape},
                                                    {QStringLiteral("Tab"), Qt::Key_Tab}};
        auto it = keys.find(args[0]);
        if (it == keys.end()) return fail(n, QStringLiteral("key: unknown key %1 (Return, Backspace, Escape or Tab)").arg(args[0]));
        m_window->sendKey(it->second);
        settle();
    } else if (command == QLatin1String("wait")) {
        double s = 0;
        if (!number(0, s, "SECONDS") || !count(1)) return false;
        if (s < 0 || s > MaxWait) return fail(n, QStringLiteral("wait: SECONDS must be from 0 to %1").arg(MaxWait));
        QCoreApplication::sendPostedEvents();
        RunLoop::main().advance(s);
        // Work the wait started on background threads (name lookups) reports back within it, so a
        // run shows the same screens however fast the machine is.
        RunLoop::main().waitForBackgroundWork(BackgroundWorkTimeoutMs);
        RunLoop::main().advance(0);
        settle();
    } else if (command == QLatin1String("shot")) {
        if (rest.isEmpty()) return fail(n, QStringLiteral("shot: missing FILE.png"));
        if (!rest.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return fail(n, QStringLiteral("shot: the file name must end in .png: %1").arg(rest));
        const QString path = m_baseDirectory.isEmpty() ? rest : QDir(m_baseDirectory).filePath(rest);
        settle();
        const QImage img = m_window->snapshot();
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || !img.save(&out, "PNG") || !out.commit())
            return fail(n, QStringLiteral("shot: cannot write %1").arg(path));
    } else if (command == QLatin1String("memwarn")) {
        if (!count(0)) return false;
        if (m_memoryWarning) m_memoryWarning();
        else Application::sharedApplication()->didReceiveMemoryWarning();
        settle();
    } else if (command == QLatin1String("quit")) {
        if (!count(0)) return false;
        m_quit = true;
        if (m_quitHandler) m_quitHandler();
    } else {
        return fail(n, QStringLiteral("unknown command %1").arg(command));
    }
    return true;
}

} // namespace platform
