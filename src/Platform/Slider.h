#pragma once

#include "Control.h"
#include "FrameTimer.h"

#include <QImage>

#include <cstdint>
#include <map>

namespace platform {

// A horizontal slider over a float range. The value is always kept within the range. Dragging the
// thumb (or touching the track, which brings the thumb under the finger) changes the value and sends
// valueChanged: on every step when continuous, else once when the finger lifts. Geometry and track
// images are virtual so that subclasses can give their own.
class Slider : public Control {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);
    explicit Slider(const QRectF& frame, QWidget* parent = nullptr);
    ~Slider() override;

    float value() const { return m_value; }
    void setValue(float value);
    // Animated: the thumb glides to the new place on the run loop clock; value() is the new value at once.
    void setValue(float value, bool animated);
    float minimumValue() const { return m_minimum; }
    void setMinimumValue(float v);
    float maximumValue() const { return m_maximum; }
    void setMaximumValue(float v);

    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool on) { m_continuous = on; }

    QImage minimumValueImage() const { return m_minimumValueImage; }
    void setMinimumValueImage(const QImage& image);
    QImage maximumValueImage() const { return m_maximumValueImage; }
    void setMaximumValueImage(const QImage& image);

    void setMinimumTrackImage(const QImage& image, States state = StateNormal);
    void setMaximumTrackImage(const QImage& image, States state = StateNormal);
    void setThumbImage(const QImage& image, States state = StateNormal);
    virtual QImage minimumTrackImageForState(States state) const;
    virtual QImage maximumTrackImageForState(States state) const;
    virtual QImage thumbImageForState(States state) const;
    QImage currentMinimumTrackImage() const { return minimumTrackImageForState(state()); }
    QImage currentMaximumTrackImage() const { return maximumTrackImageForState(state()); }
    QImage currentThumbImage() const { return thumbImageForState(state()); }

    virtual QRectF minimumValueImageRectForBounds(const QRectF& bounds) const;
    virtual QRectF maximumValueImageRectForBounds(const QRectF& bounds) const;
    virtual QRectF trackRectForBounds(const QRectF& bounds) const;
    virtual QRectF thumbRectForBounds(const QRectF& bounds, const QRectF& trackRect, float value) const;

    // The value whose thumb centre lies at x (slider coordinates), within the range; the current value
    // when the slider has no track to slide along.
    float valueForLocation(qreal x) const;

    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;
    void cancelTracking() override;

    // The value the thumb shows now: trails value() while an animated change runs.
    float presentationValue() const { return m_shownValue; }

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    float clamped(float v) const;
    void setValueFromTouch(const Touch& touch);
    bool animationStep(double now);

    float m_value = 0.0f;
    float m_minimum = 0.0f;
    float m_maximum = 1.0f;
    bool m_continuous = true;
    float m_valueAtBegin = 0.0f;
    qreal m_grabOffset = 0; // finger x minus thumb centre while dragging
    // The value the thumb is drawn at, which trails m_value during an animated change.
    float m_shownValue = 0.0f;
    float m_animationFrom = 0.0f;
    double m_animationStart = 0;
    FrameTimer m_animation{this};
    QImage m_minimumValueImage, m_maximumValueImage;
    std::map<States, QImage> m_minimumTrack, m_maximumTrack, m_thumb;
};

} // namespace platform
