/*
 * Shows a photo fitted into the control and turns touches on it into a colour, the average of a
 * square around the finger. The photo is scaled once into a cached picture, and both drawing and
 * sampling read that picture, so the colour comes from what is on the screen. Each sample is
 * stored twice, as the control's colour and as the last sample; while the two agree the colour
 * counts as taken from the photo and the square is drawn. A new photo clears the last sample,
 * which hides the square until the next touch.
 */
#include "PTImageColorPickerControl.h"

#include <QPainter>

#include <cmath>

#include "Drawing.h"
#include "Image.h"
#include "Localization.h"
#include "PTColorConversion.h"
#include "RunLoop.h"

using platform::Color;

PTImageColorPickerControl::PTImageColorPickerControl(QWidget* parent) : Control(parent)
{
    setUp();
}

PTImageColorPickerControl::PTImageColorPickerControl(const QRectF& frame, QWidget* parent) : Control(parent)
{
    setUp();
    setFrame(frame);
}

PTImageColorPickerControl::~PTImageColorPickerControl() = default;

void PTImageColorPickerControl::setUp()
{
    setAccessibleName(QStringLiteral("Photo"));
}

void PTImageColorPickerControl::setSampleSizeButton(platform::BarButtonItem* button)
{
    m_sampleSizeButton = button;
    updateSampleSizeButton();
}

void PTImageColorPickerControl::setImage(const QImage& image)
{
    // Cache keys identify the image data, so setting the same shared image again costs nothing and
    // keeps the current sample.
    if (image.cacheKey() == m_image.cacheKey() && image.isNull() == m_image.isNull()) return;
    m_image = image;
    // The scaled picture belongs to the old photo and must go before the next drawing. m_color is
    // left alone: only the link between the colour and the photo is cut.
    invalidateCachedImage();
    m_lastSampleColor.reset();
    // The area may still be settling into its frame: draw again once it has.
    for (double delay : {0.05, 0.1})
        platform::RunLoop::main().performAfterDelay(delay, this, [this] { setNeedsDisplay(); });
    setNeedsDisplay();
}

void PTImageColorPickerControl::invalidateCachedImage()
{
    // cachedImage() rebuilds only when the picture is null and does not compare sizes. After a
    // change of bounds or display scale this has to be called to get a picture that fits.
    m_cachedImage = QImage();
}

QSize PTImageColorPickerControl::fittedSize(const QSizeF& area, const QSize& photo)
{
    if (photo.width() <= 0 || photo.height() <= 0 || area.width() <= 0 || area.height() <= 0) return {};
    // The smaller ratio makes the whole photo fit. A 4000 by 3000 photo in 320 by 400 gives
    // min(0.08, 0.133) = 0.08, so 320 by 240. The factor is not capped at 1, so small photos are
    // enlarged.
    const double f = std::min(area.width() / photo.width(), area.height() / photo.height());
    return QSize(static_cast<int>(std::lround(f * photo.width())), static_cast<int>(std::lround(f * photo.height())));
}

QImage PTImageColorPickerControl::drawCachedImage(const QImage& photo, const QSizeF& area, qreal scale)
{
    const QSize points = fittedSize(area, photo.size());
    // Also catches a very thin photo whose short side rounds to 0: 10000 by 10 in 320 by 400 gives
    // 320 by 0.
    if (points.isEmpty()) return {};
    QImage cached = platform::Image::imageContext(QSizeF(points), false, scale);
    QPainter p(&cached);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(points)), photo);
    return cached;
}

QImage PTImageColorPickerControl::cachedImage()
{
    if (m_cachedImage.isNull() && !m_image.isNull())
        m_cachedImage = drawCachedImage(m_image, bounds().size(), platform::Image::displayScale());
    return m_cachedImage;
}

QRectF PTImageColorPickerControl::centredRect(const QSizeF& area, const QSizeF& picture)
{
    const double midX = area.width() / 2, midY = area.height() / 2;
    // A 320 by 240 picture in a 320 by 400 area lands at (0, 80).
    return QRectF(midX - picture.width() * 0.5, midY - picture.height() * 0.5, picture.width(), picture.height());
}

QRectF PTImageColorPickerControl::rectOfCachedImage()
{
    const QImage cached = cachedImage();
    // Without a picture the result is an empty rectangle at the middle of the area.
    if (cached.isNull()) return centredRect(bounds().size(), QSizeF());
    return centredRect(bounds().size(), platform::Image::size(cached));
}

QRectF PTImageColorPickerControl::sampleRectForPoint(const QPointF& p, float s, const QRectF& image)
{
    double x = p.x() - s / 2.0, y = p.y() - s / 2.0;
    // Shifts the square inward at the edges instead of shrinking it. With the picture at (0, 80,
    // 320, 240), a 20 point square around (5, 85) would start at (-5, 75) and is moved to (0, 80).
    // If the square is larger than the picture, the right and bottom limits win and it sticks out
    // at the left and top.
    x = std::min(std::max(x, image.left()), image.right() - s);
    y = std::min(std::max(y, image.top()), image.bottom() - s);
    return QRectF(x, y, s, s);
}

QRectF PTImageColorPickerControl::sampleRectForPoint(const QPointF& p)
{
    return sampleRectForPoint(p, m_sampleSize, rectOfCachedImage());
}

std::optional<Color> PTImageColorPickerControl::sampleColor(const QImage& cached, const QRectF& imageRect,
                                                            const QPointF& p, float s)
{
    // The point itself must lie in the picture, even though the square is later moved inside.
    if (cached.isNull() || !imageRect.contains(p) || s <= 0) return std::nullopt;
    // From here on the square is measured from the picture's own corner, not the control's.
    const QRectF square = sampleRectForPoint(p, s, imageRect).translated(-imageRect.topLeft());
    const qreal scale = cached.devicePixelRatio();
    // The square in the cached picture's pixels; pixels of the square outside the picture count as the
    // opaque black the average is made over.
    const int x0 = static_cast<int>(std::lround(square.x() * scale));
    const int y0 = static_cast<int>(std::lround(square.y() * scale));
    // At least one pixel, so the division below never has a zero area. A 20 point square at scale
    // 2 is 40 pixels wide.
    const int side = std::max(1, static_cast<int>(std::lround(s * scale)));
    const QRect inside = QRect(x0, y0, side, side).intersected(cached.rect());
    // The loop reads each line as 32-bit QRgb values, which fits these two formats; others are
    // converted first. Binding the result to a const reference keeps it alive to the end of the
    // function.
    const QImage& img = cached.format() == QImage::Format_ARGB32_Premultiplied || cached.format() == QImage::Format_RGB32
                            ? cached
                            : cached.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    quint64 red = 0, green = 0, blue = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Premultiplied over opaque black: the components as they stand.
            red += qRed(line[x]);
            green += qGreen(line[x]);
            blue += qBlue(line[x]);
        }
    }
    // Divides by the full square, not by the pixels visited, which is what makes the missing ones
    // count as black. If half of a 40 by 40 square of white falls outside, each component is 255 x
    // 800 / 1600 = 127.5, rounded to 128.
    const double area = double(side) * double(side);
    auto byte = [area](quint64 sum) { return static_cast<float>(std::lround(double(sum) / area)) / 255.0f; };
    return Color(byte(red), byte(green), byte(blue), 1.0f);
}

void PTImageColorPickerControl::setColorFromPoint(const QPointF& p)
{
    const std::optional<Color> sampled = sampleColor(cachedImage(), rectOfCachedImage(), p, m_sampleSize);
    // A point off the picture leaves both colours as they were, so a drag past the edge keeps the
    // last good sample.
    if (!sampled) return;
    m_color = sampled;
    m_lastSampleColor = sampled;
}

bool PTImageColorPickerControl::colorIsCurrent() const
{
    // When m_color is changed by anything other than a sample, the two differ and the square
    // disappears without a separate flag.
    return m_lastSampleColor && PTColorConversionEqualColors(m_color, m_lastSampleColor);
}

void PTImageColorPickerControl::setPlaceholderString(const QString& text)
{
    m_placeholderString = text;
    setNeedsDisplay();
}

void PTImageColorPickerControl::setSampling(bool sampling)
{
    if (sampling == m_sampling) return;
    m_sampling = sampling;
    setNeedsDisplay();
}

void PTImageColorPickerControl::setSamplingPoint(const QPointF& p)
{
    if (p == m_samplingPoint) return;
    m_samplingPoint = p;
    setNeedsDisplay();
}

void PTImageColorPickerControl::setSampleSize(float size)
{
    // Not-a-number, infinite, zero and negative sizes are ignored, and the old size stays.
    if (size == m_sampleSize || !std::isfinite(size) || size <= 0) return;
    m_sampleSize = size;
    // Samples again at the last point only while the colour came from the photo; otherwise
    // changing the size would overwrite a colour chosen elsewhere. The new size is stored first
    // because setColorFromPoint reads it.
    if (colorIsCurrent()) {
        setColorFromPoint(m_samplingPoint);
        sendActionsForControlEvents(EventValueChanged);
        setNeedsDisplay();
    }
    updateSampleSizeButton();
}

void PTImageColorPickerControl::cycleSampleSizes(QObject*)
{
    // The usual round is 10, 20, 30, 50 and back to 10. The comparisons also accept sizes in
    // between: 15 goes to 30, and 40 goes to 10.
    if (m_sampleSize <= 10) setSampleSize(20);
    else if (m_sampleSize <= 20) setSampleSize(30);
    else if (m_sampleSize <= 30) setSampleSize(50);
    else setSampleSize(10);
}

void PTImageColorPickerControl::updateSampleSizeButton()
{
    // The button is optional. A fractional size is rounded for the label only; sampling keeps the
    // exact value.
    if (m_sampleSizeButton) m_sampleSizeButton->setImage(_buttonImageForSampleSize(static_cast<int>(std::lround(m_sampleSize))));
}

QImage PTImageColorPickerControl::_buttonImageForSampleSize(int size)
{
    const QSizeF points(22, 18);
    QImage image = platform::Image::imageContext(points);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    platform::frameRect(p, QRectF(QPointF(0, 0), points), Color::whiteColor());
    const QFont font = platform::boldSystemFontOfSize(13);
    p.setFont(font);
    p.setPen(Color::whiteColor().toQColor());
    const QRectF textRect(0, 1, 22, 18);
    const QString text = QFontMetricsF(font).elidedText(QString::number(size), Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, text);
    return image;
}

void PTImageColorPickerControl::touchesBegan(const platform::TouchSet& touches)
{
    // Sampling works with one finger, so a set of two or more touches is ignored.
    if (touches.size() != 1) return;
    setSampling(true);
    setSamplingPoint(touches[0].locationInView(this));
    setColorFromPoint(m_samplingPoint);
    // Sent even when the point missed the picture, so listeners can be told of a change while the
    // colour is still the old one.
    sendActionsForControlEvents(EventValueChanged);
    setNeedsDisplay();
}

void PTImageColorPickerControl::touchesMoved(const platform::TouchSet& touches)
{
    if (touches.size() != 1) return;
    setSamplingPoint(touches[0].locationInView(this));
    setColorFromPoint(m_samplingPoint);
    sendActionsForControlEvents(EventValueChanged);
    setNeedsDisplay();
}

void PTImageColorPickerControl::touchesEnded(const platform::TouchSet& touches)
{
    if (touches.size() != 1) return;
    // The point and the colour stay, so after release the square remains and only the cross lines
    // go.
    setSampling(false);
    setNeedsDisplay();
}

void PTImageColorPickerControl::touchesCancelled(const platform::TouchSet&)
{
    // Cancelling does not bring back the colour from before the touch.
    setSampling(false);
    setNeedsDisplay();
}

void PTImageColorPickerControl::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    if (m_image.isNull()) {
        // Only a null string selects the built-in text; any other is drawn as it is.
        const QString text = m_placeholderString.isNull()
                                 ? platform::localizedString("Select a photo you would like to sample colors from.")
                                 : m_placeholderString;
        painter.setPen(Color::white(1, 0.8f).toQColor());
        painter.setFont(platform::systemFontOfSize(32));
        painter.drawText(b.adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    const QImage cached = cachedImage();
    const QRectF imageRect = rectOfCachedImage();
    painter.drawImage(imageRect, cached);
    // A colour that did not come from this photo has no place on it to mark.
    if (!colorIsCurrent()) return;
    const QRectF s = sampleRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (m_sampling) {
        const QPointF c = s.center();
        // The white lines drawn afterwards cover half of each black one. With the centre at 100,
        // black fills 99 to 101 and white 100 to 101, leaving a black and a white line side by
        // side that show on light and dark photos alike.
        painter.fillRect(QRectF(c.x() - 1, 0, 2, b.height()), Qt::black);
        painter.fillRect(QRectF(0, c.y() - 1, b.width(), 2), Qt::black);
        painter.fillRect(QRectF(c.x(), 0, 1, b.height()), Qt::white);
        painter.fillRect(QRectF(0, c.y(), b.width(), 1), Qt::white);
    }
    // One point outside the white frame, so the pair stands out on any colour in the same way.
    platform::frameRect(painter, s.adjusted(-1, -1, 1, 1), Color::blackColor());
    platform::frameRect(painter, s, Color::whiteColor());
    painter.restore();
}

QString PTImageColorPickerControl::describeContent() const
{
    if (m_image.isNull()) return QStringLiteral("no photo");
    QString out = QStringLiteral("photo %1x%2 sample=%3").arg(m_image.width()).arg(m_image.height()).arg(double(m_sampleSize));
    // The last sample equals the control's colour here, so either would give the same digits.
    if (colorIsCurrent()) out += QStringLiteral(" sampled=#") + PTColorConversionHexStringFromColor(m_lastSampleColor);
    return out;
}
