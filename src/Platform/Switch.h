#pragma once

#include "Control.h"
#include "FrameTimer.h"

#include <cstdint>

namespace platform {

// An on/off switch. A tap toggles it; dragging the knob leaves it on the side where the finger lets
// go. valueChanged is sent when the user changes it, never for setOn.
class Switch : public Control {
    Q_OBJECT
public:
    static constexpr qreal DefaultWidth = 94;
    static constexpr qreal DefaultHeight = 27;

    explicit Switch(QWidget* parent = nullptr);
    explicit Switch(const QRectF& frame, QWidget* parent = nullptr);
    ~Switch() override;

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void setOn(bool on, bool animated);

    // Where the knob is drawn, 0 (off) to 1 (on); trails isOn() while an animated change runs.
    qreal knobPosition() const { return m_position; }

    void setFrame(const QRectF& frame) override; // the switch keeps its own size

    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;
    void cancelTracking() override;

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void animateTo(qreal position);
    bool animationStep(double now);
    QRectF knobRect() const;

    bool m_on = false;
    qreal m_position = 0;
    qreal m_animationFrom = 0, m_animationTo = 0;
    double m_animationStart = 0;
    FrameTimer m_animation{this};
    qreal m_touchStartX = 0;
    qreal m_positionAtBegin = 0;
    bool m_dragged = false;
};

} // namespace platform
