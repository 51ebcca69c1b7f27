/*
 * Feeds single touches straight into a view's touch methods and records the signals or
 * notifications that result. A test creates its log first, sends touches that share one id, then
 * compares the joined names or a count. Points are given in the view's own coordinates and
 * converted to window coordinates on the way. Two further helpers draw a widget into an image and
 * compare a pixel with a colour.
 */
#pragma once
// Helpers shared by the control tests: touches at view points, an event log, rendering.

#include "Control.h"
#include "NotificationCenter.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QStringList>

#include <memory>

namespace controls_test {

inline platform::Touch touchAt(const platform::View* v, const QPointF& p, platform::Touch::Phase phase, int id = 0)
{
    platform::Touch t;
    t.id = id;
    t.phase = phase;
    t.windowLocation = v->convertPointToWindow(p);
    // Equal to the current location even for moves, so code working from the difference between
    // the two sees no movement.
    t.previousWindowLocation = t.windowLocation;
    return t;
}

inline void press(platform::View* v, const QPointF& p, int id = 0)
{
    v->touchesBegan({touchAt(v, p, platform::Touch::Phase::Began, id)});
}
inline void move(platform::View* v, const QPointF& p, int id = 0)
{
    v->touchesMoved({touchAt(v, p, platform::Touch::Phase::Moved, id)});
}
inline void release(platform::View* v, const QPointF& p, int id = 0)
{
    v->touchesEnded({touchAt(v, p, platform::Touch::Phase::Ended, id)});
}
inline void cancel(platform::View* v, const QPointF& p, int id = 0)
{
    v->touchesCancelled({touchAt(v, p, platform::Touch::Phase::Cancelled, id)});
}
inline void tap(platform::View* v, const QPointF& p)
{
    press(v, p);
    // An action may delete the view during the release, so nothing may use v after this.
    release(v, p);
}

// Records every event a control sends, by name, with the highlighted state at that moment
// ("down+" = touchDown while highlighted).
class EventLog : public QObject {
public:
    explicit EventLog(platform::Control* c, bool withHighlight = false) : m_control(c), m_withHighlight(withHighlight)
    {
        using C = platform::Control;
        hook(&C::touchDown, "down");
        hook(&C::touchDragInside, "dragInside");
        hook(&C::touchDragOutside, "dragOutside");
        hook(&C::touchDragEnter, "enter");
        hook(&C::touchDragExit, "exit");
        hook(&C::touchUpInside, "upInside");
        hook(&C::touchUpOutside, "upOutside");
        hook(&C::touchCancel, "cancel");
        hook(&C::valueChanged, "value");
        hook(&C::editingDidBegin, "editBegin");
        hook(&C::editingChanged, "editChanged");
        hook(&C::editingDidEnd, "editEnd");
        hook(&C::editingDidEndOnExit, "editEndOnExit");
    }
    QString joined() const { return events.join(' '); }
    // Matches whole entries: with highlight logging on, "down" does not match "down+".
    int count(const QString& name) const { return int(events.count(name)); }
    QStringList events;

private:
    // The lambda takes no arguments, so it fits signals of any signature. Only the pointer to name
    // is kept, which is enough for string literals. Passing this as context ends the connections
    // when the log is destroyed, so a test can make a new log for each case.
    template <typename Signal>
    void hook(Signal s, const char* name)
    {
        QObject::connect(m_control, s, this, [this, name] {
            QString e = QString::fromLatin1(name);
            if (m_withHighlight) e += m_control->isHighlighted() ? QLatin1Char('+') : QLatin1Char('-');
            events << e;
        });
    }
    platform::Control* m_control;
    bool m_withHighlight;
};

// Records notifications by name.
class NotificationLog : public QObject {
public:
    explicit NotificationLog(const QStringList& names)
    {
        for (const QString& n : names)
            platform::NotificationCenter::defaultCenter().addObserver(this, n, nullptr, [this](const platform::Notification& note) {
                names_ << note.name;
                last = note;
            });
    }
    // The registered lambdas capture this, so they must be gone from the centre before the log is.
    ~NotificationLog() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
    QStringList names_;
    // Holds the latest notification only; names_ keeps the whole sequence.
    platform::Notification last;
};

inline QImage render(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Compares each colour channel separately and ignores alpha. The limit is inclusive: against 255,
// a channel of 243 passes and 242 fails.
inline bool near(QRgb a, QColor b, int tolerance = 12)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

} // namespace controls_test
