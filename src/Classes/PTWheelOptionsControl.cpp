#include "PTWheelOptionsControl.h"

#include <QPainter>
#include <QPainterPath>

PTWheelOptionsControl::PTWheelOptionsControl(QWidget* parent) : platform::Control(parent)
{
    setBackgroundColor(platform::Color::clearColor());
}

PTWheelOptionsControl::PTWheelOptionsControl(const QRectF& frame, QWidget* parent) : platform::Control(frame, parent)
{
    setBackgroundColor(platform::Color::clearColor());
}

PTWheelOptionsControl::~PTWheelOptionsControl() = default;

void PTWheelOptionsControl::drawRect(QPainter& painter, const QRectF& rect)
{
    Q_UNUSED(rect);
    const QRectF b = bounds();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(b.adjusted(1, 1, -1, -1));
    painter.setClipPath(clip);
    painter.fillRect(b, platform::Color::white(0.15f).toQColor());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(platform::Color::white(0.0f).toQColor(), 3));
    painter.drawEllipse(b.translated(0, 2));
    painter.setPen(QPen(platform::Color::white(1.0f, 0.4f).toQColor(), 3));
    painter.drawEllipse(b);
    painter.restore();
}
