#pragma once

#include "Control.h"
#include "FrameTimer.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A row of segments, each showing a title or an image. Touching an enabled segment selects it and
// sends valueChanged; a momentary control shows the touched segment only while the finger is down
// and sends valueChanged when the finger lifts on it. Choosing a different segment in code sends
// valueChanged too, as the device's control does (screens guard against their own selections).
class SegmentedControl : public Control {
    Q_OBJECT
public:
    enum class Style { Plain, Bordered, Bar };
    static constexpr int NoSegment = -1;

    explicit SegmentedControl(QWidget* parent = nullptr);
    explicit SegmentedControl(const QStringList& titles, QWidget* parent = nullptr);
    explicit SegmentedControl(const std::vector<QImage>& images, QWidget* parent = nullptr);
    ~SegmentedControl() override;

    int numberOfSegments() const { return int(m_segments.size()); }

    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);

    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool on);

    Style segmentedControlStyle() const { return m_style; }
    void setSegmentedControlStyle(Style style);
    std::optional<Color> tintColor() const { return m_tint; }
    void setTintColor(std::optional<Color> tint);

    // Per segment; indexes outside the segments are ignored (getters answer empty values).
    void setTitle(const QString& title, int segment);
    QString titleForSegment(int segment) const;
    void setImage(const QImage& image, int segment);
    QImage imageForSegment(int segment) const;
    void setEnabled(bool enabled, int segment);
    bool isEnabledForSegment(int segment) const;
    using Control::setEnabled;
    // 0 = share the width left over by the segments of fixed width.
    void setWidth(qreal width, int segment);
    qreal widthForSegment(int segment) const;

    // Inserting at an index beyond the end appends. Animated changes slide the segments into their
    // new widths on the run loop clock.
    void insertSegment(const QString& title, int segment, bool animated);
    void insertSegment(const QImage& image, int segment, bool animated);
    void removeSegment(int segment, bool animated);
    void removeAllSegments();

    // Segment rectangles in the control's coordinates, and the segment at a point (NoSegment if none).
    QRectF rectForSegment(int segment) const;
    int segmentIndexAtPoint(const QPointF& p) const;
    // The segment drawn as selected now: the selection, or the touched segment of a momentary control.
    int shownSegment() const;

    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;
    void cancelTracking() override;

    QSizeF sizeThatFits(const QSizeF& size) const;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    struct Segment {
        QString title;
        QImage image;
        bool enabled = true;
        qreal width = 0;
    };
    void insertSegment(Segment segment, int index, bool animated);
    bool valid(int segment) const { return segment >= 0 && segment < numberOfSegments(); }
    std::vector<qreal> targetWidths() const;
    void startWidthAnimation(std::vector<qreal> from);
    bool animationStep(double now);

    std::vector<Segment> m_segments;
    int m_selected = NoSegment;
    int m_touched = NoSegment;        // momentary: the segment shown under the finger
    int m_trackedSegment = NoSegment; // momentary: the segment the finger came down on
    bool m_momentary = false;
    Style m_style = Style::Plain;
    std::optional<Color> m_tint;
    // Animated insertion and removal: widths interpolate from m_fromWidths to the target.
    std::vector<qreal> m_fromWidths;
    double m_animationStart = 0;
    double m_animationProgress = 1.0; // eased, as of the last frame
    FrameTimer m_animation{this};
};

} // namespace platform
