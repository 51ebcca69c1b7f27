/*
 * Draws a ring of spokes and turns it while work is in progress. startAnimating queues step, which
 * advances the phase, repaints and queues itself again until stopAnimating cancels the task.
 * Visibility hangs on m_animating and m_hidesWhenStopped together, so setVisible filters requests
 * from outside.
 */
#include "ActivityIndicator.h"

#include "RunLoop.h"

#include <QPainter>

#include <cmath>

namespace platform {

ActivityIndicator::ActivityIndicator(Style style, QWidget* parent) : View(parent), m_style(style)
{
    setUserInteractionEnabled(false);
    setFrame(QRectF(0, 0, sideLength(), sideLength()));
    setHidden(true);
}

ActivityIndicator::~ActivityIndicator()
{
    // The queued task would call step on a destroyed object.
    if (m_animating) RunLoop::main().cancel(m_task);
}

qreal ActivityIndicator::sideLength() const
{
    return m_style == Style::WhiteLarge ? 37 : 20;
}

void ActivityIndicator::setActivityIndicatorViewStyle(Style style)
{
    m_style = style;
    QRectF f = frame();
    const QPointF c = f.center();
    f.setSize(QSizeF(sideLength(), sideLength()));
    // Resizing keeps the top left corner, so the old centre is restored by hand.
    f.moveCenter(c);
    setFrame(f);
    update();
}

void ActivityIndicator::startAnimating()
{
    if (m_animating) return;
    // Set before setHidden, because setVisible refuses to show a stopped indicator that hides when
    // stopped.
    m_animating = true;
    setHidden(false);
    m_task = RunLoop::main().performAfterDelay(StepSeconds, this, [this] { step(); });
    update();
}

void ActivityIndicator::stopAnimating()
{
    if (!m_animating) return;
    m_animating = false;
    RunLoop::main().cancel(m_task);
    if (m_hidesWhenStopped) setHidden(true);
    update();
}

void ActivityIndicator::setHidesWhenStopped(bool on)
{
    m_hidesWhenStopped = on;
    if (!m_animating) View::setVisible(!on);
}

void ActivityIndicator::setVisible(bool visible)
{
    View::setVisible(visible && (m_animating || !m_hidesWhenStopped));
}

void ActivityIndicator::step()
{
    if (!m_animating) return;
    m_phase = (m_phase + 1) % Spokes;
    update();
    m_task = RunLoop::main().performAfterDelay(StepSeconds, this, [this] { step(); });
}

void ActivityIndicator::drawRect(QPainter& p, const QRectF&)
{
    const QRectF b = bounds();
    const qreal side = std::min(b.width(), b.height());
    const QColor ink = m_style == Style::Gray ? QColor(110, 110, 110) : QColor(255, 255, 255);
    const qreal outer = side / 2, inner = side * (m_style == Style::WhiteLarge ? 0.27 : 0.25);
    const qreal thickness = side * (m_style == Style::WhiteLarge ? 0.09 : 0.1);
    p.save();
    p.translate(b.center());
    for (int i = 0; i < Spokes; ++i) {
        // The spoke of the current phase is solid; the ones behind it fade.
        const int age = (m_phase - i + Spokes) % Spokes;
        QColor c = ink;
        // In phase 3, spoke 1 has age 2 and alpha 0.83; spoke 4 has age 11, where 0.08 is raised
        // to 0.2.
        c.setAlphaF(m_animating || !m_hidesWhenStopped ? std::max(0.2, 1.0 - age / double(Spokes)) : 0.0);
        p.setPen(QPen(c, thickness, Qt::SolidLine, Qt::RoundCap));
        // The quarter turn back puts spoke 0 at the top; y grows downwards, so the spokes run
        // clockwise.
        const double a = 2 * M_PI * i / Spokes - M_PI / 2;
        p.drawLine(QPointF(std::cos(a) * inner, std::sin(a) * inner),
                   QPointF(std::cos(a) * (outer - thickness / 2), std::sin(a) * (outer - thickness / 2)));
    }
    p.restore();
}

} // namespace platform
