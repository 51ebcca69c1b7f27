/*
 * Turns the order of lifecycle calls into text that a test can compare in one step. A
 * RecordingController adds its name and the call to a Log it holds by reference, so several
 * screens, and a delegate too, can write into the same one. Tests clear the log after setting up,
 * act, and compare the joined lines. The destructor writes as well, so the log must outlive every
 * screen that uses it.
 */
#pragma once
// Screens that write their lifecycle calls into one shared log, so tests can check the order.

#include "View.h"
#include "ViewController.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tk_test {

struct Log {
    QStringList lines;
    void add(const QString& s) { lines << s; }
    QString joined() const { return lines.join(QStringLiteral(", ")); }
    void clear() { lines.clear(); }
};

class RecordingController : public platform::ViewController {
public:
    RecordingController(const QString& name, Log& log, QObject* parent = nullptr)
        : ViewController(parent), m_name(name), m_log(log)
    {
        // The title equals the name, so code that logs a screen by its title writes the same word
        // as the screen itself.
        setTitle(name);
    }
    ~RecordingController() override { m_log.add(m_name + QStringLiteral(" deleted")); }

    void viewDidLoad() override { m_log.add(m_name + QStringLiteral(" didLoad")); }
    void viewDidUnload() override { m_log.add(m_name + QStringLiteral(" didUnload")); }
    void viewWillAppear(bool) override { m_log.add(m_name + QStringLiteral(" willAppear")); }
    void viewDidAppear(bool) override { m_log.add(m_name + QStringLiteral(" didAppear")); }
    void viewWillDisappear(bool) override { m_log.add(m_name + QStringLiteral(" willDisappear")); }
    void viewDidDisappear(bool) override { m_log.add(m_name + QStringLiteral(" didDisappear")); }
    void didReceiveMemoryWarning() override
    {
        m_log.add(m_name + QStringLiteral(" memoryWarning"));
        // The override adds only the log line, so the base class still has to do its own handling.
        // Its call comes second, which puts anything it causes to be logged, such as didUnload,
        // after memoryWarning.
        ViewController::didReceiveMemoryWarning();
    }

private:
    QString m_name;
    Log& m_log;
};

} // namespace tk_test
