/*
 * Paints the preview colours of a wheel it watches but does not own. setColorWheel() schedules a
 * repaint when another wheel is set; drawRect() then asks the wheel for its present colours,
 * keeping no copy. A change within the same wheel therefore needs a repaint requested from
 * elsewhere.
 */
#include "PTWheelSwatchesView.h"

#include "PTWheel.h"

#include <QPainter>

#include <algorithm>

PTWheelSwatchesView::PTWheelSwatchesView(QWidget* parent) : View(parent)
{
    setBackgroundColor(platform::Color::blackColor());
}

PTWheelSwatchesView::PTWheelSwatchesView(const QRectF& frame, QWidget* parent) : PTWheelSwatchesView(parent)
{
    setFrame(frame);
}

PTWheelSwatchesView::~PTWheelSwatchesView() = default;

void PTWheelSwatchesView::setColorWheel(PTWheel* wheel)
{
    if (m_colorWheel == wheel) return;
    m_colorWheel = wheel;
    setNeedsDisplay();
}

void PTWheelSwatchesView::drawRect(QPainter& painter, const QRectF&)
{
    // The guarded pointer is null once the wheel is destroyed, and then nothing is painted over
    // the background.
    PTWheel* wheel = m_colorWheel.data();
    if (!wheel) return;
    const QRectF b = bounds();
    const PTWheelColorRef key = wheel->keyColor();
    const int n = wheel->numberOfColors();
    // Stripes meet without a hairline between them: each is filled edge to edge, not antialiased.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (n > 0) {
        const double s = b.width() / n;
        const auto& colors = wheel->colors();
        for (int i = 0; i < n; ++i) {
            const auto preview = wheel->previewColorForWheelColor(colors[size_t(i)]);
            // A colour without a preview keeps its place, and the background shows there.
            if (!preview) continue;
            painter.fillRect(QRectF(s * i, b.top(), s, b.height()), preview->toQColor());
        }
        if (key) {
            if (const auto keyPreview = wheel->previewColorForWheelColor(key))
                painter.fillRect(QRectF(b.left(), b.top(), b.width(), std::min(s, b.height() / 4)), keyPreview->toQColor());
        }
    } else if (key) {
        // With no colours in the list, the key colour fills the whole view instead of a band.
        if (const auto keyPreview = wheel->previewColorForWheelColor(key)) painter.fillRect(b, keyPreview->toQColor());
    }
}
