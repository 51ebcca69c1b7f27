/*
 * Draws one swatch per scheme offset of a wheel colour and turns a segment index back into an
 * offset or an angle. The constructor inserts placeholder segments, then stores the wheel and the
 * colour; setColor picks the offsets for the colour's type and has the swatches redrawn.
 * setColorWheel just stores its pointer, so call updateColorSwatches after changing the wheel
 * alone.
 */
#include "PTWheelOffsetSegmented.h"

#include "Image.h"
#include "PTWheel.h"

#include <QPainter>

#include <vector>

using platform::Color;

PTWheelOffsetSegmented::PTWheelOffsetSegmented(PTWheel* wheel, const PTWheelColorRef& color, QWidget* parent)
    : SegmentedControl(parent)
{
    const QImage placeholder = _swatchImageForColor(Color::blackColor());
    // Segments are inserted here alone: setColor replaces the offsets but not the segment count. A
    // null colour counts as the key type.
    const int count = int(offsetsForColorType(color ? color->type() : PTWheelColorTypeKey).size());
    for (int i = 0; i < count; ++i) insertSegment(placeholder, i, false);
    setFrame(QRectF(0, 0, 44.0 * count, 40));
    // The wheel goes first, because setColor redraws at once and updateColorSwatches returns early
    // without a wheel.
    setColorWheel(wheel);
    setColor(color);
}

PTWheelOffsetSegmented::~PTWheelOffsetSegmented() = default;

QList<int> PTWheelOffsetSegmented::offsetsForColorType(int type)
{
    switch (type) {
    case PTWheelColorTypeAnalogous: return {-2, -1, 0, 1, 2};
    case PTWheelColorTypeComplementary: return {0, 1};
    case PTWheelColorTypeSplitComplementary:
    case PTWheelColorTypeTriadic: return {-1, 0, 1};
    default: return {0};
    }
}

QImage PTWheelOffsetSegmented::_swatchImageForColor(const Color& color)
{
    const QSizeF size(32, 32);
    QImage image = platform::Image::imageContext(size);
    QPainter p(&image);
    const QRectF square(QPointF(0, 0), size);
    p.fillRect(square, color.toQColor());
    p.setPen(QPen(Color::blackColor().withAlpha(0.2f).toQColor(), 1.0));
    p.setBrush(Qt::NoBrush);
    // The half-point inset keeps the 1-point stroke inside the square, covering 0 to 1 instead of
    // -0.5 to 0.5.
    p.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
    // The top edge darkens only where the square is painted.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(QRectF(0, 0, 32, 2), Color::blackColor().withAlpha(0.15f).toQColor());
    return image;
}

void PTWheelOffsetSegmented::setColor(const PTWheelColorRef& color)
{
    m_color = color;
    m_segmentOffsets = offsetsForColorType(color ? color->type() : PTWheelColorTypeKey);
    updateColorSwatches();
}

void PTWheelOffsetSegmented::updateColorSwatches()
{
    const PTWheelColorRef color = m_color.lock();
    PTWheel* wheel = m_colorWheel.data();
    if (!color || !wheel) return;
    const float a = color->usesAbsoluteWheelAngle() ? 0.0f : wheel->wheelAngle();
    const float saturation = wheel->absoluteSaturationOfColor(color) / 100.0f;
    const float brightness = wheel->absoluteBrightnessOfColor(color) / 100.0f;
    int selected = NoSegment;
    for (int i = 0; i < m_segmentOffsets.size(); ++i) {
        const int offset = m_segmentOffsets[i];
        // With a at 90 and an offset angle of 30, offsets -1, 0 and 1 ask for the hues at 120, 90
        // and 60.
        const float hue = wheel->hueForWheelAngle(a - float(offset) * wheel->offsetAngle());
        setImage(_swatchImageForColor(Color::hsb(hue, saturation, brightness)), i);
        if (offset == color->offsetPosition()) selected = i;
    }
    // Choosing in code reports a change, as the toolkit's control does: the screen's action compares.
    setSelectedSegmentIndex(selected);
}

int PTWheelOffsetSegmented::valueForSegmentAtIndex(int index) const
{
    // An index out of range, such as NoSegment, gives 0, which is also the value of the centre
    // position.
    return index >= 0 && index < m_segmentOffsets.size() ? m_segmentOffsets[index] : 0;
}

float PTWheelOffsetSegmented::angleForSegmentAtIndex(int index) const
{
    if (index < 0 || index >= m_segmentOffsets.size()) return 0.0f;
    return float(m_segmentOffsets[index]) * (m_colorWheel ? m_colorWheel->offsetAngle() : 0.0f);
}
