#include "PTSwatchWellControl.h"

#include "PTColorConversion.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Drawing.h"

using platform::Color;

namespace {

void _fillPath(QPainter& p, const QPainterPath& path, const Color& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c.toQColor());
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
}

QPainterPath _outline(const QRectF& r)
{
    QPainterPath path;
    PTSwatchWellControl::_setClippingPathWithContextRef(path, r);
    return path;
}

} // namespace

PTSwatchWellControl::PTSwatchWellControl(QWidget* parent) : Control(parent)
{
    setUp();
}

PTSwatchWellControl::PTSwatchWellControl(const QRectF& frame, QWidget* parent) : Control(frame, parent)
{
    setUp();
}

PTSwatchWellControl::~PTSwatchWellControl() = default;

void PTSwatchWellControl::setUp()
{
    setBackgroundColor(Color::clearColor());
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_NoSystemBackground, true);
}

void PTSwatchWellControl::setColor(const std::optional<Color>& color)
{
    if (color == m_color) return;
    m_color = color;
    setNeedsDisplay();
}

void PTSwatchWellControl::setColors(const std::vector<Color>& colors)
{
    if (colors == m_colors) return;
    m_colors = colors;
    setNeedsDisplay();
}

void PTSwatchWellControl::setDrawsFrame(bool draws)
{
    if (draws == m_drawsFrame) return;
    m_drawsFrame = draws;
    setNeedsDisplay();
}

void PTSwatchWellControl::setRendersAsButton(bool rendersAsButton)
{
    if (rendersAsButton == m_rendersAsButton) return;
    m_rendersAsButton = rendersAsButton;
    setNeedsDisplay();
}

void PTSwatchWellControl::_setClippingPathWithContextRef(QPainterPath& path, const QRectF& q)
{
    path = QPainterPath();
    path.setFillRule(Qt::WindingFill);
    // Every shape runs the same way round (addRect and addEllipse both do), so the overlaps add up.
    path.addRect(QRectF(q.left(), q.top() + 5, q.width(), q.height() - 10).normalized());
    path.addRect(QRectF(q.left() + 5, q.top(), q.width() - 10, q.height()).normalized());
    path.addEllipse(QRectF(q.left(), q.top(), 10, 10));
    path.addEllipse(QRectF(q.right() - 10, q.top(), 10, 10));
    path.addEllipse(QRectF(q.right() - 10, q.bottom() - 10, 10, 10));
    path.addEllipse(QRectF(q.left(), q.bottom() - 10, 10, 10));
}

void PTSwatchWellControl::drawRect(QPainter& painter, const QRectF&)
{
    platform::drawInLayer(painter, bounds().size(), [this](QPainter& p) { drawWell(p); });
}

void PTSwatchWellControl::drawWell(QPainter& p)
{
    if (m_rendersAsButton)
        drawButton(p);
    else
        drawFlat(p);
}

void PTSwatchWellControl::drawStripes(QPainter& p) const
{
    if (m_colors.empty()) return;
    const QRectF b = bounds();
    const qreal width = b.width() / static_cast<qreal>(m_colors.size());
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (size_t i = 0; i < m_colors.size(); ++i)
        p.fillRect(QRectF(static_cast<qreal>(i) * width, 0, width, b.height()), m_colors[i].toQColor());
    p.restore();
}

void PTSwatchWellControl::drawFlat(QPainter& p) const
{
    const QRectF b = bounds();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(b, m_color ? m_color->toQColor() : QColor(Qt::transparent));
    drawStripes(p);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_drawsFrame) platform::frameRect(p, b, Color::whiteColor());
}

namespace {

struct Body {
    QSizeF size;
    qreal scale;
    QImage image;
};

} // namespace

void PTSwatchWellControl::_drawBody(QPainter& p, const QRectF& r)
{
    const QRectF rim = r.adjusted(0.5, 1, -0.5, -1);
    _fillPath(p, _outline(r), Color::grayColor().withAlpha(0.3f));
    _fillPath(p, _outline(rim.translated(0, -1)), Color::blackColor().withAlpha(0.3f));
    _fillPath(p, _outline(rim.translated(0, 1)), Color::whiteColor().withAlpha(0.3f));
}

const QImage& PTSwatchWellControl::_bodyFor(const QSizeF& size, qreal scale)
{
    static std::vector<Body> bodies;
    for (const Body& body : bodies)
        if (body.size == size && body.scale == scale) return body.image;
    if (bodies.size() >= 8) bodies.erase(bodies.begin());
    QImage image(std::max(1, qCeil(size.width() * scale)), std::max(1, qCeil(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    _drawBody(p, QRectF(1, 0, size.width() - 2, size.height() - 2));
    p.end();
    bodies.push_back({size, scale, image});
    return bodies.back().image;
}

void PTSwatchWellControl::drawButton(QPainter& p) const
{
    const QRectF b = bounds();
    const QRectF r(b.left() + 1, b.top(), b.width() - 2, b.height() - 2);

    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(r, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The grey body, a dark rim along the top and a light one along the bottom: the same for every well
    // of a size, so drawn once and laid down where the pixels line up.
    const QTransform t = p.deviceTransform();
    const qreal scale = t.m11();
    const bool aligned = t.type() <= QTransform::TxScale && scale > 0 && scale <= 8 && t.m22() == scale
        && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) && b.width() * scale <= 4096
        && b.height() * scale <= 4096;
    if (aligned)
        p.drawImage(QPointF(0, 0), _bodyFor(b.size(), scale));
    else
        _drawBody(p, r);

    p.save();
    p.setClipPath(_outline(r.adjusted(0, 1, 0, -1)));
    if (m_color) p.fillRect(b, m_color->toQColor());
    drawStripes(p);
    if (isHighlighted()) {
        p.setCompositionMode(QPainter::CompositionMode_Darken);
        p.fillRect(b, Color::blackColor().withAlpha(1.0f / 3.0f).toQColor());
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    // An inner shadow under the top edge, deepest at the very top, and a line of light above the bottom.
    const QColor shadow = Color::blackColor().withAlpha(0.15f).toQColor();
    for (qreal height : {1.5, 2.5, 3.5}) p.fillRect(QRectF(r.left(), r.top(), r.width(), height), shadow);
    p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 1.5), Color::whiteColor().withAlpha(0.2f).toQColor());

    // Gloss over the upper part only: the gradient does not extend past its end.
    p.setClipPath(_outline(r.adjusted(1, 2, -1, -2)), Qt::IntersectClip);
    const qreal glossEnd = b.height() / 2 - 2;
    if (glossEnd > 0) {
        QLinearGradient gloss(QPointF(0, 0), QPointF(0, glossEnd));
        gloss.setColorAt(0, Color::whiteColor().withAlpha(0.25f).toQColor());
        gloss.setColorAt(1, Color::whiteColor().withAlpha(0.125f).toQColor());
        p.fillRect(QRectF(b.left(), 0, b.width(), glossEnd), gloss);
    }
    p.restore();
}

// Touch tracking: the control's own tracking turns the well highlighted from touch down until the touch
// ends or is cancelled (and off while the finger strays outside); the well redraws with each change and
// the control sends the events to the targets. A target may destroy the well (a screen that closes on
// touch up), so the well is not touched again once the events have gone out.
QString PTSwatchWellControl::describeContent() const
{
    QString out = m_color ? QStringLiteral("color=#") + PTColorConversionHexStringFromColor(m_color) : QStringLiteral("color=none");
    if (!m_colors.empty()) {
        QStringList stripes;
        for (const platform::Color& c : m_colors) stripes << QStringLiteral("#") + PTColorConversionHexStringFromColor(c);
        out += QStringLiteral(" stripes=") + stripes.join(QLatin1Char(','));
    }
    return out;
}

void PTSwatchWellControl::touchesBegan(const platform::TouchSet& touches)
{
    const QPointer<PTSwatchWellControl> self(this);
    Control::touchesBegan(touches);
    if (self) setNeedsDisplay();
}

void PTSwatchWellControl::touchesMoved(const platform::TouchSet& touches)
{
    Control::touchesMoved(touches);
}

void PTSwatchWellControl::touchesEnded(const platform::TouchSet& touches)
{
    const QPointer<PTSwatchWellControl> self(this);
    Control::touchesEnded(touches);
    if (self) setNeedsDisplay();
}

void PTSwatchWellControl::touchesCancelled(const platform::TouchSet& touches)
{
    const QPointer<PTSwatchWellControl> self(this);
    Control::touchesCancelled(touches);
    if (self) setNeedsDisplay();
}
