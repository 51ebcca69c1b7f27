#include "ScriptDriver.h"

#include "Animation.h"
#include "Application.h"
#include "AtomicFile.h"
#include "ViewDescription.h"
#include "RunLoop.h"
#include "Window.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>

#include <cstdio>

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
// Fingers of a scripted pinch, as a touch screen reports them.
QPointingDevice* scriptTouchScreen()
{
    // Owned by the application, so that it goes before Qt does.
    static QPointer<QPointingDevice> device;
    if (!device)
        device = new QPointingDevice(QStringLiteral("script touch screen"), 0x5054, QInputDevice::DeviceType::TouchScreen,
                                     QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0,
                                     QString(), QPointingDeviceUniqueId(), QCoreApplication::instance());
    return device;
}

// "Done" and Done are one name; quotes let a name look like two numbers or keep outer spaces.
QString unquoted(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) return text.mid(1, text.size() - 2);
    return text;
}
} // namespace

ScriptDriver::ScriptDriver(Window* window) : m_window(window) {}

ScriptDriver::~ScriptDriver() = default;

QString ScriptDriver::resolve(const QString& file) const
{
    if (QDir::isAbsolutePath(file)) return file;
    const QString base = !m_scriptDirectory.isEmpty() ? m_scriptDirectory : m_baseDirectory;
    return base.isEmpty() ? file : QDir(base).filePath(file);
}

void ScriptDriver::mouse(QEvent::Type type, const QPointF& p)
{
    // As the screen routes it: the press goes to the widget under the point, which keeps the mouse
    // until the release; views hand it on to the window's hit test.
    QWidget* target = nullptr;
    if (type == QEvent::MouseButtonPress || !m_mouseGrab) {
        target = m_window->childAt(p.toPoint());
        if (!target) target = m_window;
        m_mouseGrab = target;
    } else {
        target = m_mouseGrab;
    }
    const QPointF local = p - QPointF(target->mapTo(m_window, QPoint(0, 0)));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, p, m_window->mapToGlobal(p), button, buttons, Qt::NoModifier);
    e.setTimestamp(quint64(RunLoop::main().now() * 1000));
    QCoreApplication::sendEvent(target, &e);
    if (type == QEvent::MouseButtonRelease) m_mouseGrab = nullptr;
    settle();
}

void ScriptDriver::touches(QEvent::Type type, const std::vector<std::pair<int, QPointF>>& fingers, QEventPoint::State state)
{
    QList<QEventPoint> points;
    for (const auto& [id, at] : fingers) points.push_back(QEventPoint(id, state, at, m_window->mapToGlobal(at)));
    QTouchEvent e(type, scriptTouchScreen(), Qt::NoModifier, points);
    e.setTimestamp(quint64(RunLoop::main().now() * 1000));
    QCoreApplication::sendEvent(m_window, &e);
    settle();
}

void ScriptDriver::respond(const FileChooser::Request&, FileChooser::Answer answer)
{
    // The oldest choose line answers; without one the chooser cancels, as a person closing it would.
    QString path;
    if (!m_answers.empty()) {
        path = m_answers.front();
        m_answers.pop_front();
    }
    // Answered on the next pass, as a dialog closing would.
    RunLoop::main().performAfterDelay(0, [answer, path] { answer(path); });
}

bool ScriptDriver::fail(int lineNumber, const QString& message)
{
    m_error = QStringLiteral("line %1: %2").arg(lineNumber).arg(message);
    return false;
}

int ScriptDriver::runFile(const QString& path)
{
    // A script is a short text: a FIFO, a device or a huge file is refused rather than read.
    const auto script = readRegularFile(path, FileLimits::text);
    if (!script) {
        m_error = QStringLiteral("cannot read the script %1").arg(path);
        return ExitBadLine;
    }
    m_scriptDirectory = QFileInfo(path).absolutePath();
    const int status = run(QString::fromUtf8(*script));
    m_scriptDirectory.clear();
    return status;
}

int ScriptDriver::run(const QString& scriptText)
{
    m_error.clear();
    m_quit = false;
    QString text = scriptText;
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1); // a byte-order mark some editors write
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Choosers opened while the script runs are answered by its choose lines.
    m_answers.clear();
    FileChooser::setResponder([this](const FileChooser::Request& r, FileChooser::Answer a) { respond(r, std::move(a)); });
    if (m_window) m_window->presentFrame();
    int status = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (!runLine(lines[i], i + 1)) {
            status = ExitBadLine;
            break;
        }
        // What the screen shows between commands: the starting point of transitions added next.
        if (m_window) m_window->presentFrame();
        if (m_quit) break;
    }
    FileChooser::setResponder({});
    return status;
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
    // One finger is the mouse's left button, as a person at the desk gives it.
    auto one = [&](Touch::Phase phase, const QPointF& at, const QPointF&) {
        mouse(phase == Touch::Phase::Began ? QEvent::MouseButtonPress
              : phase == Touch::Phase::Ended ? QEvent::MouseButtonRelease
                                             : QEvent::MouseMove,
              at);
    };
    // tap and press take two numbers, or the name of what to touch (anything else).
    auto target = [&](QPointF& p) {
        auto isNumber = [](const QString& a) {
            bool ok = false;
            a.toDouble(&ok);
            return ok;
        };
        if (args.size() == 2 && isNumber(args[0]) && isNumber(args[1])) return point(0, p);
        if (args.isEmpty()) return fail(n, QStringLiteral("%1: missing X Y or a name").arg(command));
        const QString name = unquoted(rest);
        const ViewDescription::Target t = ViewDescription::find(m_window, name);
        if (!t.view) {
            // "tap 10" or "tap 10 20 30" is more likely a mistyped point than a name.
            if (isNumber(args[0])) return point(0, p) && count(2);
            return fail(n, QStringLiteral("%1: nothing named %2 is on the screen").arg(command, ViewDescription::quoted(name)));
        }
        p = t.frame.center();
        return inside(p);
    };

    if (command == QLatin1String("tap")) {
        QPointF p;
        if (!target(p)) return false;
        if (m_pressed) return fail(n, QStringLiteral("tap: the finger is already down (release it first)"));
        one(Touch::Phase::Began, p, p);
        RunLoop::main().advance(StepSeconds);
        one(Touch::Phase::Ended, p, p);
    } else if (command == QLatin1String("press")) {
        QPointF p;
        if (!target(p)) return false;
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
        // Two fingers of a touch screen, landing and lifting in one event each.
        auto both = [&](QEvent::Type type, QEventPoint::State state, double d) {
            const auto [f1, f2] = fingers(d);
            touches(type, {{1, f1}, {2, f2}}, state);
        };
        both(QEvent::TouchBegin, QEventPoint::Pressed, from);
        for (int i = 1; i <= PinchSteps; ++i) {
            RunLoop::main().advance(Animation::FrameInterval);
            both(QEvent::TouchUpdate, QEventPoint::Updated, from + (to - from) * (double(i) / PinchSteps));
        }
        RunLoop::main().advance(Animation::FrameInterval);
        both(QEvent::TouchEnd, QEventPoint::Released, to);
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
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "PNG") || !writeFileAtomically(path, png))
            return fail(n, QStringLiteral("shot: cannot write %1").arg(path));
    } else if (command == QLatin1String("describe")) {
        settle();
        const QByteArray text = ViewDescription::describe(m_window).toUtf8();
        if (rest.isEmpty()) {
            std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
            std::fflush(stdout);
        } else {
            const QString path = m_baseDirectory.isEmpty() ? rest : QDir(m_baseDirectory).filePath(rest);
            if (!writeFileAtomically(path, text)) return fail(n, QStringLiteral("describe: cannot write %1").arg(path));
        }
    } else if (command == QLatin1String("choose")) {
        if (rest.isEmpty()) return fail(n, QStringLiteral("choose: missing FILE (or cancel)"));
        m_answers.push_back(rest == QLatin1String("cancel") ? QString() : resolve(unquoted(rest)));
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
