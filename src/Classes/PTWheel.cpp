#include "PTWheel.h"

#include "Animation.h"
#include "PTColorConversion.h"
#include "SegmentedControl.h"
#include "Slider.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>

#include <algorithm>
#include <cmath>

using platform::Color;
using pallanto::_hueForAngleAndMode;

namespace {

const QString kTransitionKey = QStringLiteral("transitionViewAnimation");
constexpr double kTransitionDuration = 0.125;

// Half the marker square, and how far beyond it a touch still hits the marker.
constexpr qreal kMarkerHalf = 14.0;
constexpr qreal kHitSlop = 4.0;
// Distance between the view's edge and the rim of the disc.
constexpr qreal kRimInset = 22.0;

// The finger's offset from the wheel angle at touch-down in free spin mode; one touch at a time.
float _spinOffset = 0.0f;

// The shared cache of painted hue discs: a few entries, so that two wheels of different sizes or modes
// on screen at once do not repaint each other's disc on every frame. Keyed by the hue mapping, so a
// mode change or a wheel going away leaves the other entries as they are.
struct DiscEntry {
    QSizeF size;
    bool rgb = false;
    qreal scale = 1.0;
    QImage image;
};
constexpr std::size_t kMaxDiscs = 4;
std::vector<DiscEntry>& discCache()
{
    static std::vector<DiscEntry> cache;
    return cache;
}

} // namespace

// --- Construction ---------------------------------------------------------------------------------

PTWheel::PTWheel(QWidget* parent) : platform::Control(parent), m_model(this)
{
    m_model.setObserver(this);
}

PTWheel::PTWheel(const QRectF& frame, QWidget* parent) : platform::Control(frame, parent), m_model(this)
{
    m_model.setObserver(this);
}

PTWheel::~PTWheel()
{
    m_delegate = nullptr;
    m_model.setObserver(nullptr);
}

// --- The change step ------------------------------------------------------------------------------

void PTWheel::wheelModelDidChange(PTWheelModel&, unsigned changes)
{
    if (changes != PTWheelChangeSpinMode) setNeedsDisplay();
    if (!m_delegate) return;
    // Each callback once, in this order, after the whole change is in place.
    if (changes & PTWheelChangeWheelAngle) m_delegate->colorWheelDidChangeWheelAngle(*this);
    if (changes & PTWheelChangeOffsetAngle) m_delegate->colorWheelDidChangeOffsetAngle(*this);
    if (changes & PTWheelChangeMode) m_delegate->colorWheelDidChangeMode(*this);
    if (changes & PTWheelChangeSelectedColor) m_delegate->colorWheelDidChangeSelectedColor(*this);
    if (changes & PTWheelChangeColorScheme) m_delegate->colorWheelDidChangeColorScheme(*this);
    if (changes & PTWheelChangeSpinMode) m_delegate->colorWheelDidChangeSpinMode(*this);
    if (changes & PTWheelChangeSaturation) m_delegate->colorWheelDidChangeSaturation(*this);
}

void PTWheel::addModeTransition()
{
    platform::Transition fade;
    fade.type = platform::Transition::Type::Fade;
    fade.duration = kTransitionDuration;
    fade.curve = platform::AnimationCurve::EaseInOut;
    platform::Transition::add(this, fade, kTransitionKey);
}

void PTWheel::setMode(int mode)
{
    if (mode == m_model.mode()) return;
    addModeTransition(); // from what the screen shows now
    m_model.setMode(mode);
}

void PTWheel::setModeWithControl(QObject* sender)
{
    auto* control = qobject_cast<platform::SegmentedControl*>(sender);
    // No segment selected is no mode.
    if (control && control->selectedSegmentIndex() >= 0) setMode(control->selectedSegmentIndex());
}

void PTWheel::setBrightnessOfSelectedColor(QObject* sender)
{
    const PTWheelColorRef selected = selectedColor();
    if (!selected) return;
    if (auto* slider = qobject_cast<platform::Slider*>(sender)) _setBrightnessOfColor(selected.get(), slider->value());
}

void PTWheel::applyDictionaryRepresentation(const QVariantMap& dict, bool animated)
{
    // A document in another mode fades in as a mode change does, animated or not.
    if (animated || PTWheelModel::modeOfDictionary(dict) != m_model.mode()) addModeTransition();
    m_model.applyDictionaryRepresentation(dict);
}

// --- Geometry -------------------------------------------------------------------------------------

float PTWheel::wheelRadius() const
{
    return float(bounds().width() / 2.0 - kRimInset);
}

QPointF PTWheel::_convertPoint(const QPointF& p) const
{
    const QRectF b = bounds();
    return QPointF(p.x() - b.center().x(), (b.bottom() - p.y()) - b.center().y());
}

float PTWheel::_wheelAngleFromPoint(const QPointF& q)
{
    const float t = float(std::atan2(q.x(), q.y()) * 180.0 / M_PI);
    const float a = PTWheelWrapValue(360.0f - (t - 90.0f), 0.0f, 360.0f);
    return a == 0.0f ? 0.0f : a;
}

QPointF PTWheel::_wheelPointFromAngle(float angle, float radius) const
{
    const double a = double(angle) * M_PI / 180.0;
    const double d = double(radius) / 100.0 * double(wheelRadius());
    return QPointF(std::cos(a) * d, std::sin(a) * d);
}

QRectF PTWheel::rectOfColor(const PTWheelColor* color) const
{
    if (!color) return QRectF();
    const QPointF c = _wheelPointFromAngle(absoluteAngleOfColor(color), absoluteSaturationOfColor(color));
    return QRectF(c.x() - kMarkerHalf, c.y() - kMarkerHalf, 2 * kMarkerHalf, 2 * kMarkerHalf);
}

PTWheel::ColorList PTWheel::markerOrder() const
{
    const ColorList& colors = m_model.colors();
    const PTWheelColorRef& key = m_model.keyColor();
    const PTWheelColorRef& selected = m_model.selectedColor();
    ColorList order;
    order.reserve(colors.size() + 1);
    for (const auto& c : colors)
        if (c && c != key && c != selected) order.push_back(c);
    const auto inList = [&colors](const PTWheelColorRef& c) {
        return std::find(colors.begin(), colors.end(), c) != colors.end();
    };
    if (key && key != selected && inList(key)) order.push_back(key);
    if (selected && inList(selected)) order.push_back(selected);
    return order;
}

PTWheelColorRef PTWheel::colorAtPoint(const QPointF& q, const PTWheelColor* below) const
{
    const ColorList order = markerOrder();
    bool testing = below == nullptr;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!testing) {
            if (it->get() == below) testing = true;
            continue;
        }
        const QRectF box = rectOfColor(it->get()).adjusted(-kHitSlop, -kHitSlop, kHitSlop, kHitSlop);
        if (box.contains(q)) return *it;
    }
    return nullptr;
}

void PTWheel::_setSaturationOfColor(PTWheelColor* color, const QPointF& q)
{
    if (!color) return;
    const float r = wheelRadius();
    m_model.setSaturationFromTouch(color, r > 0.0f ? float(std::hypot(q.x(), q.y())) / r * 100.0f : 0.0f);
}

// --- Drawing --------------------------------------------------------------------------------------

namespace {
// Bumped when the discs are dropped, so that layers built on them go too.
unsigned& discGeneration()
{
    static unsigned generation = 0;
    return generation;
}
} // namespace

QImage PTWheel::paintWheelImage(const QSizeF& size, int mode, qreal scale)
{
    if (!(scale > 0)) scale = 1.0;
    const int pw = std::max(1, int(std::ceil(size.width() * scale)));
    const int ph = std::max(1, int(std::ceil(size.height() * scale)));
    QImage image(pw, ph, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    const qreal R = size.width() / 2.0 - kRimInset;
    if (R <= 0) return image;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.translate(size.width() / 2.0, size.height() / 2.0);

    // Shadow: black fading out from the rim over 21 points, nothing beyond.
    {
        QRadialGradient shadow(QPointF(0, 0), R + 21.0, QPointF(0, 0), R);
        shadow.setColorAt(0.0, QColor(0, 0, 0, 102));
        shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addEllipse(QPointF(0, 0), R + 21.0, R + 21.0);
        ring.addEllipse(QPointF(0, 0), R, R);
        p.fillPath(ring, shadow);
    }
    // The 2-point white border.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), R + 2.0, R + 2.0);

    // Hue: 720 spokes half a degree apart, each 2 points thick, counter-clockwise on screen.
    for (int i = 0; i < 720; ++i) {
        const float angle = 0.5f * float(i);
        p.fillRect(QRectF(0, -1, R, 2), Color::hsb(_hueForAngleAndMode(angle, mode), 1, 1).toQColor());
        p.rotate(-0.5);
    }
    p.resetTransform();
    p.translate(size.width() / 2.0, size.height() / 2.0);

    // Saturation: white at the centre fading to nothing at the rim.
    QRadialGradient white(QPointF(0, 0), R);
    white.setColorAt(0.0, QColor(255, 255, 255, 255));
    white.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(white);
    p.drawEllipse(QPointF(0, 0), R, R);
    p.end();
    return image;
}

QImage PTWheel::wheelImage(qreal scale) const
{
    const QSizeF size = bounds().size();
    const int mode = m_model.mode();
    const bool rgb = mode == PTWheelModeRGB;
    auto& cache = discCache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->size == size && it->rgb == rgb && it->scale == scale) {
            // The most recently used disc goes last, so the one dropped when full is the stalest.
            std::rotate(it, it + 1, cache.end());
            return cache.back().image;
        }
    }
    DiscEntry entry{size, rgb, scale, paintWheelImage(size, mode, scale)};
    if (cache.size() >= kMaxDiscs) cache.erase(cache.begin());
    cache.push_back(entry);
    return entry.image;
}

void PTWheel::invalidateWheelImage()
{
    discCache().clear();
    ++discGeneration();
}

void PTWheel::drawRect(QPainter& painter, const QRectF& rect)
{
    Q_UNUSED(rect);
    // The density of the pixels actually drawn: a view rendered into a denser image gets a disc as sharp
    // as that image, not its window's.
    qreal scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    if (!(scale > 0) || !std::isfinite(scale)) scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (!(scale > 0)) scale = 1.0;
    const PTWheelColorRef& selected = m_model.selectedColor();
    const ColorList order = markerOrder();
    // The selected colour is drawn last, so everything under it can come from the layer.
    const bool selectedOnTop = selected && !order.empty() && order.back() == selected;
    const PTWheelColor* above = selectedOnTop ? selected.get() : nullptr;

    std::vector<double> key = baseLayerKey(scale);
    key.push_back(double(reinterpret_cast<quintptr>(above)));
    if (m_baseLayer.isNull() || key != m_baseLayerKey) {
        const QSizeF size = bounds().size();
        m_baseLayer = QImage(std::max(1, int(std::ceil(size.width() * scale))),
                             std::max(1, int(std::ceil(size.height() * scale))), QImage::Format_ARGB32_Premultiplied);
        m_baseLayer.setDevicePixelRatio(scale);
        m_baseLayer.fill(Qt::transparent);
        QPainter p(&m_baseLayer);
        drawBase(p, scale, above);
        p.end();
        m_baseLayerKey = std::move(key);
    }
    const QRectF b = bounds();
    painter.drawImage(QRectF(0, 0, b.width(), b.height()), m_baseLayer);
    if (above) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(b.width() / 2.0, b.height() / 2.0);
        drawMarker(painter, selected, wheelRadius());
        painter.restore();
    }
}

std::vector<double> PTWheel::baseLayerKey(qreal scale) const
{
    const QSizeF size = bounds().size();
    std::vector<double> key{double(discGeneration()), size.width(), size.height(), scale,
                            double(m_model.mode()), double(wheelAngle()), double(offsetAngle()), double(wheelRadius())};
    for (int p : offsetPositions()) key.push_back(p);
    const PTWheelColorRef& keyColor = m_model.keyColor();
    const PTWheelColorRef& selected = m_model.selectedColor();
    for (const PTWheelColorRef& c : markerOrder()) {
        key.push_back(double(reinterpret_cast<quintptr>(c.get())));
        key.push_back(absoluteAngleOfColor(c.get()));
        key.push_back(absoluteSaturationOfColor(c.get()));
        key.push_back(double((c == keyColor ? 1 : 0) | (c == selected ? 2 : 0)));
        const auto preview = previewColorForWheelColor(c.get());
        if (preview) {
            const QRgba64 rgba = preview->toQColor().rgba64();
            key.push_back(double(quint64(rgba) >> 32));
            key.push_back(double(quint64(rgba) & 0xffffffffu));
        } else {
            key.push_back(-1.0);
        }
    }
    return key;
}

void PTWheel::drawWheel(QPainter& painter, qreal scale) const
{
    drawBase(painter, scale, nullptr);
}

void PTWheel::drawBase(QPainter& painter, qreal scale, const PTWheelColor* above) const
{
    const QRectF b = bounds();
    const QImage disc = wheelImage(scale);
    painter.drawImage(QRectF(0, 0, b.width(), b.height()), disc);

    const qreal R = wheelRadius();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(b.width() / 2.0, b.height() / 2.0);

    // Scheme marks: a spoke for every offset position, whatever colours the user has added.
    painter.save();
    painter.rotate(-(double(wheelAngle()) + 90.0));
    painter.setPen(QPen(QColor(255, 255, 255, 191), 3.0));
    for (int p : offsetPositions()) {
        const double turn = double(p) * double(offsetAngle());
        painter.rotate(turn);
        painter.drawLine(QPointF(0, R), QPointF(0, 0));
        painter.rotate(-turn);
    }
    painter.restore();

    for (const PTWheelColorRef& c : markerOrder())
        if (c.get() != above) drawMarker(painter, c, R);
    painter.restore();
}

void PTWheel::drawMarker(QPainter& painter, const PTWheelColorRef& c, qreal R) const
{
    const PTWheelColorRef& key = m_model.keyColor();
    const PTWheelColorRef& selected = m_model.selectedColor();
    const double angle = absoluteAngleOfColor(c.get());
    const qreal d = R * absoluteSaturationOfColor(c.get()) / 100.0;
    painter.save();
    // (0, d) of this space lies at distance d in the direction of the colour's angle.
    painter.rotate(-(angle + 90.0));
    const QRectF box(-kMarkerHalf, d - kMarkerHalf, 2 * kMarkerHalf, 2 * kMarkerHalf);
    painter.setPen(QPen(Qt::white, 3.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
    painter.setPen(Qt::NoPen);
    if (c == key) {
        const QPointF pointer[3] = {QPointF(0, d + 21.5), QPointF(-8.5, d + 13), QPointF(8.5, d + 13)};
        painter.setBrush(Qt::white);
        painter.drawPolygon(pointer, 3);
    }
    const auto preview = previewColorForWheelColor(c.get());
    painter.setBrush(preview ? preview->toQColor() : QColor(Qt::transparent));
    painter.drawEllipse(box.adjusted(1.5, 1.5, -1.5, -1.5));
    if (c == selected) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(0, d), 3.0, 3.0);
    }
    painter.restore();
}

QImage PTWheel::renderImage(qreal scale) const
{
    if (!(scale > 0)) scale = 1.0;
    const QSizeF size = bounds().size();
    QImage image(std::max(1, int(std::ceil(size.width() * scale))), std::max(1, int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawWheel(p, scale);
    p.end();
    return image;
}

// --- Touches --------------------------------------------------------------------------------------

void PTWheel::touchesBegan(const platform::TouchSet& touches)
{
    if (touches.empty()) return;
    const QPointF q = _convertPoint(touches.front().locationInView(this));
    if (spinMode() == 0) _spinOffset = wheelAngle() - _wheelAngleFromPoint(q);
    setSelectedColor(colorAtPoint(q, nullptr));
    platform::Control::touchesBegan(touches);
}

void PTWheel::touchesMoved(const platform::TouchSet& touches)
{
    if (touches.empty()) return;
    const QPointF q = _convertPoint(touches.front().locationInView(this));
    if (spinMode() == 0) setWheelAngle(_wheelAngleFromPoint(q) + _spinOffset);
    _setSaturationOfColor(m_model.selectedColor().get(), q);
    // Reported on every movement, also without a selection.
    wheelModelDidChange(m_model, PTWheelChangeSaturation);
    platform::Control::touchesMoved(touches);
}

void PTWheel::touchesEnded(const platform::TouchSet& touches)
{
    platform::Control::touchesEnded(touches); // the selection stays
}

void PTWheel::touchesCancelled(const platform::TouchSet& touches)
{
    // Through the setter, so that the selection dot goes and the screen hears of it.
    setSelectedColor(nullptr);
    platform::Control::touchesCancelled(touches);
}

QString PTWheel::describeContent() const
{
    QStringList shown;
    for (const auto& color : colors()) {
        const QString hex = PTColorConversionHexStringFromColor(previewColorForWheelColor(color.get()));
        QString entry = QStringLiteral("#") + (hex.isNull() ? QStringLiteral("none") : hex);
        if (color == keyColor()) entry += QStringLiteral("(key)");
        if (color == selectedColor()) entry += QStringLiteral("(selected)");
        shown << entry;
    }
    return QStringLiteral("mode=%1 scheme=%2 angle=%3 colors=%4")
        .arg(mode() == 1 ? QStringLiteral("RGB") : QStringLiteral("RYB"), colorSchemeAsString())
        .arg(double(wheelAngle()), 0, 'f', 1)
        .arg(shown.join(QLatin1Char(' ')));
}
