#pragma once

#include "PTWheel.h"
#include "PTWheelColor.h"
#include "SegmentedControl.h"

#include <QImage>
#include <QList>
#include <QPointer>

#include <memory>


// The offset positions a wheel colour can take in its scheme, as a row of swatches: each segment shows
// the colour as it would look at that position, and the colour's own position is selected.
class PTWheelOffsetSegmented : public platform::SegmentedControl {
    Q_OBJECT
public:
    // initWithColorWheel:color:
    PTWheelOffsetSegmented(PTWheel* wheel, const PTWheelColorRef& color, QWidget* parent = nullptr);
    ~PTWheelOffsetSegmented() override;

    static QList<int> offsetsForColorType(int type);
    // The swatch of a segment, 32 x 32 points at the display scale.
    static QImage _swatchImageForColor(const platform::Color& color);

    PTWheel* colorWheel() const { return m_colorWheel.data(); }
    void setColorWheel(PTWheel* wheel) { m_colorWheel = wheel; }
    PTWheelColorRef color() const { return m_color.lock(); }
    void setColor(const PTWheelColorRef& color);
    const QList<int>& segmentOffsets() const { return m_segmentOffsets; }

    void updateColorSwatches();
    int valueForSegmentAtIndex(int index) const;
    float angleForSegmentAtIndex(int index) const;

private:
    QPointer<PTWheel> m_colorWheel;
    std::weak_ptr<PTWheelColor> m_color;
    QList<int> m_segmentOffsets;
};
