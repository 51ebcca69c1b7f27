// A two-finger target: shows the fingers' distance when they land and when they lift, so that a
// script's pinch can be checked in a shot. Distances are city-block (|dx| + |dy|), as scripts give them.
#include "GalleryKit.h"
#include "GalleryPage.h"

#include <QPainter>

#include <cmath>
#include <map>

using namespace platform;

namespace {

// The view tracks the fingers on it by touch id in m_fingers. When a second finger lands it
// measures the start distance, and when one of two lifts it measures the end distance. Each touch
// handler asks for a repaint, and drawRect shows the fingers and the text made from the two
// figures.
class PinchTarget : public View {
public:
    explicit PinchTarget(const QRectF& frame) : View(frame)
    {
        setMultipleTouchEnabled(true);
        setBackgroundColor(Color(0.92f, 0.95f, 1.0f));
    }

    QString text() const
    {
        // A negative value means not measured yet, which no real distance can be. The start is
        // tested first because an end is only ever recorded after a start.
        if (m_start < 0) return localizedString("Pinch here with two fingers");
        if (m_end < 0) return localizedString("Start %1").arg(m_start, 0, 'f', 0);
        return localizedString("Start %1, end %2").arg(m_start, 0, 'f', 0).arg(m_end, 0, 'f', 0);
    }

    void touchesBegan(const TouchSet& touches) override
    {
        // Positions are kept in window coordinates and converted to the view's own only for
        // drawing.
        for (const Touch& t : touches) m_fingers[t.id] = t.windowLocation;
        // Only a count of exactly two starts a measurement, so a third finger leaves the start as
        // it is. If one finger lifts and another lands, the count is two again and a new pinch
        // begins with its end cleared.
        if (m_fingers.size() == 2) {
            m_start = distance();
            m_end = -1;
        }
        update();
    }
    void touchesMoved(const TouchSet& touches) override
    {
        for (const Touch& t : touches)
            if (m_fingers.count(t.id)) m_fingers[t.id] = t.windowLocation;
        update();
    }
    void touchesEnded(const TouchSet& touches) override
    {
        // The order matters: the lift positions are stored first, the distance is taken while both
        // fingers are still in the map, and only then are the lifted ones erased.
        for (const Touch& t : touches)
            if (m_fingers.count(t.id)) m_fingers[t.id] = t.windowLocation;
        if (m_fingers.size() == 2 && m_start >= 0) m_end = distance();
        for (const Touch& t : touches) m_fingers.erase(t.id);
        update();
    }
    void touchesCancelled(const TouchSet&) override
    {
        // The fingers go but the figures stay, so the text still shows the last measurement.
        m_fingers.clear();
        update();
    }

    void drawRect(QPainter& p, const QRectF&) override
    {
        p.setPen(QPen(QColor(70, 110, 170), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 10, 10);
        p.setBrush(QColor(70, 110, 170, 160));
        p.setPen(Qt::NoPen);
        for (const auto& [id, at] : m_fingers) p.drawEllipse(convertPointFromWindow(at), 14, 14);
        QFont f;
        f.setPixelSize(17);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 16, width(), 30), Qt::AlignCenter, text());
    }

private:
    // Needs at least two entries in m_fingers; both callers check for exactly two. Fingers at (10,
    // 20) and (40, 60) give 30 + 40 = 70.
    double distance() const
    {
        const QPointF a = m_fingers.begin()->second, b = std::next(m_fingers.begin())->second;
        return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
    }
    std::map<int, QPointF> m_fingers;
    double m_start = -1, m_end = -1;
};

class PinchPage : public ViewController {
public:
    void viewDidLoad() override
    {
        view()->setBackgroundColor(Color::whiteColor());
        view()->addSubview(new PinchTarget(QRectF(10, 10, 300, 352)));
    }
};

gallery::PageRegistrar registrar("Pinch", 13, [] { return new PinchPage; });

} // namespace
