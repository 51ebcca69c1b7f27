#include "PTWheel.h"

#include "Animation.h"
#include "Bundle.h"
#include "DateFormatter.h"
#include "Localization.h"
#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "PropertyList.h"
#include "SegmentedControl.h"
#include "Slider.h"
#include "UIColor-ArchivingExtensions.h"

#include <QConicalGradient>
#include <QDateTime>
#include <QSet>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

using platform::Color;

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

float wrap360(float angle) { return PTWheelWrapValue(angle, 0.0f, 360.0f); }

float finiteFloat(const QVariant& v)
{
    const float f = platform::PropertyList::floatValue(v, 0.0f);
    return std::isfinite(f) ? f : 0.0f;
}

QString stringOrNull(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString ? v.toString() : QString();
}

// Fills the "%@" and "%i" placeholders of a localized format in order, without rescanning what was
// filled in (a name holding "%@" stays as it is).
QString fillFormat(const QString& format, const QStringList& args)
{
    QString out;
    int next = 0;
    for (int i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('%') && i + 1 < format.size()
            && (format[i + 1] == QLatin1Char('@') || format[i + 1] == QLatin1Char('i'))) {
            out += next < args.size() ? args[next] : QString();
            ++next;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// Whether two colours have the same description text, also as a writer that keeps six significant
// digits (as older documents do) would have written them.
bool sameStoredText(const Color& stored, const Color& computed)
{
    if (stored.description() == computed.description()) return true;
    const auto six = [](float v) { return QString::number(double(v), 'g', 6); };
    return six(stored.red) == six(computed.red) && six(stored.green) == six(computed.green)
        && six(stored.blue) == six(computed.blue);
}

QString colorNumberName(int n)
{
    return fillFormat(platform::localizedString("Color %i"), {QString::number(n)});
}

// The shared cache of painted hue discs: a few entries, so that two wheels of different sizes or modes
// on screen at once do not repaint each other's disc on every frame.
struct DiscEntry {
    QSizeF size;
    int mode = 0;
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

// --- Free functions -------------------------------------------------------------------------------

float PTWheelWrapValue(float value, float lo, float hi)
{
    if (!std::isfinite(value)) return lo;
    if (value >= lo && value <= hi) return value;
    const double span = double(hi) - double(lo);
    // fmod is exact, so this is the loop's result without its steps (which never end for huge values).
    double r = std::fmod(std::fmod(double(value), span) - std::fmod(double(lo), span), span); // in (-span, span)
    if (value > hi) {
        if (r < 0) r += span;
        return r == 0.0 ? hi : float(double(lo) + r);
    }
    if (r > 0) r -= span;
    const float result = r == 0.0 ? lo : float(double(lo) + span + r);
    return result == 0.0f ? 0.0f : result; // never -0
}

float _convertRYBAngle2Hue(float x, float x0, float x1, float h0, float h1)
{
    return h0 + (x - x0) / (x1 - x0) * (h1 - h0);
}

float _convertRYBHue2Angle(float x, float x0, float x1, float h0, float h1)
{
    return h0 + (x - x0) / (x1 - x0) * (h1 - h0);
}

float _hueForAngleAndMode(float angle, int mode)
{
    const float a = wrap360(angle);
    if (mode == PTWheelModeRGB) return a / 360.0f;
    float h;
    if (a < 120.0f) h = _convertRYBAngle2Hue(a, 0, 120, 0, 60);
    else if (a < 180.0f) h = _convertRYBAngle2Hue(a, 120, 180, 60, 120);
    else if (a <= 240.0f) h = _convertRYBAngle2Hue(a, 180, 240, 120, 240);
    else h = a;
    return h / 360.0f;
}

float _angleForHueAndMode(float hue, int mode)
{
    const float x = hue * 360.0f;
    if (mode == PTWheelModeRGB) return x;
    if (x < 60.0f) return _convertRYBHue2Angle(x, 0, 60, 0, 120);
    if (x < 120.0f) return _convertRYBHue2Angle(x, 60, 120, 120, 180);
    if (x <= 240.0f) return _convertRYBHue2Angle(x, 120, 240, 180, 240);
    return x;
}

// --- Construction ---------------------------------------------------------------------------------

PTWheel::PTWheel(QWidget* parent) : platform::Control(parent)
{
    commonInit();
}

PTWheel::PTWheel(const QRectF& frame, QWidget* parent) : platform::Control(frame, parent)
{
    commonInit();
}

void PTWheel::commonInit()
{
    m_wheelAngle = 0.0f;
    setColorScheme(PTWheelColorSchemeAnalogous);
    m_swatchLibrary = PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers().value(0);
}

PTWheel::~PTWheel()
{
    m_delegate = nullptr;
    m_name = QString();
    m_description = QString();
    m_keyColor.reset();
    m_selectedColor.reset();
    invalidateWheelImage();
    // Colours held elsewhere (a list row, a lookup in flight) must not reach a wheel that is gone.
    for (const auto& c : m_colors)
        if (c && c->wheel() == this) c->setWheel(nullptr);
    m_colors.clear();
}

// --- Schemes --------------------------------------------------------------------------------------

QString PTWheel::nameOfColorScheme(int scheme)
{
    switch (scheme) {
    case PTWheelColorSchemeNone: return QStringLiteral("None");
    case PTWheelColorSchemeMonochromatic: return QStringLiteral("Monochromatic");
    case PTWheelColorSchemeAnalogous: return QStringLiteral("Analogous");
    case PTWheelColorSchemeComplementary: return QStringLiteral("Complementary");
    case PTWheelColorSchemeSplitComplementary: return QStringLiteral("Split Complementary");
    case PTWheelColorSchemeTriadic: return QStringLiteral("Triadic");
    case PTWheelColorSchemeTetradic: return QStringLiteral("Tetradic");
    case PTWheelColorSchemeSquare: return QStringLiteral("Square");
    default: return QString();
    }
}

QString PTWheel::localizedNameOfColorScheme(int scheme)
{
    const QString name = nameOfColorScheme(scheme);
    return name.isNull() ? QString() : platform::localizedString(name);
}

QList<int> PTWheel::offsetPositionsForScheme(int scheme)
{
    switch (scheme) {
    case PTWheelColorSchemeAnalogous: return {-2, -1, 0, 1, 2};
    case PTWheelColorSchemeComplementary: return {0, 1};
    case PTWheelColorSchemeSplitComplementary:
    case PTWheelColorSchemeTriadic: return {-1, 0, 1};
    default: return {0};
    }
}

float PTWheel::offsetAngleForScheme(int scheme)
{
    switch (scheme) {
    case PTWheelColorSchemeAnalogous: return 30.0f;
    case PTWheelColorSchemeComplementary: return 180.0f;
    case PTWheelColorSchemeSplitComplementary: return 150.0f;
    case PTWheelColorSchemeTriadic: return 120.0f;
    case PTWheelColorSchemeTetradic: return -30.0f;
    case PTWheelColorSchemeSquare: return -45.0f;
    default: return 0.0f;
    }
}

int PTWheel::colorSchemeForIndex(int index)
{
    if (index < 0 || index > 7) return PTWheelColorSchemeNone;
    return index == 0 ? PTWheelColorSchemeNone : 1 << (index - 1);
}

bool PTWheel::dictionaryRepresentationIsValid(const QVariantMap& dict)
{
    return dict.contains(PTWheelPropertyNameMode) && dict.contains(PTWheelPropertyNameColorScheme)
        && dict.contains(PTWheelPropertyNameColors);
}

std::vector<Color> PTWheel::previewColorsWithDictionaryRepresentation(const QVariantMap& dict)
{
    std::vector<Color> result;
    const QVariantList entries = dict.value(PTWheelPropertyNameColors).toList();
    for (const QVariant& entry : entries) {
        if (entry.metaType().id() != QMetaType::QVariantMap) continue;
        if (const auto c = PTWheelColor::previewColorWithDictionaryRepresentation(entry.toMap())) result.push_back(*c);
    }
    return result;
}

PTWheel::ColorList PTWheel::defaultColorsForScheme(int scheme)
{
    if (!m_keyColor) {
        m_keyColor = PTWheelColor::colorWithType(PTWheelColorTypeKey);
        m_keyColor->setSaturation(100.0f);
        m_keyColor->setBrightness(100.0f);
    }
    struct Defaults { int position; float saturation; float brightness; };
    const Defaults* table = nullptr;
    static const Defaults mono[4] = {{0, -30, 0}, {0, 0, -50}, {0, -30, -50}, {0, 0, -20}};
    static const Defaults analogous[4] = {{-2, -5, 0}, {-1, -5, -10}, {1, -5, 0}, {2, -5, -10}};
    static const Defaults complementary[4] = {{0, -10, 0}, {0, 0, -30}, {1, 0, -30}, {1, 0, 0}};
    static const Defaults split[4] = {{-1, -10, 0}, {0, -10, -30}, {1, -10, -20}, {1, -5, -30}};
    switch (scheme) {
    case PTWheelColorSchemeMonochromatic: table = mono; break;
    case PTWheelColorSchemeAnalogous: table = analogous; break;
    case PTWheelColorSchemeComplementary: table = complementary; break;
    case PTWheelColorSchemeSplitComplementary:
    case PTWheelColorSchemeTriadic: table = split; break;
    default: break;
    }
    // None, and the schemes that have no default colours (Tetradic, Square, unknown numbers): the key alone,
    // so that the key is always on the wheel it resolves.
    if (!table) return {m_keyColor};

    ColorList derived;
    for (int i = 0; i < 4; ++i) {
        auto c = PTWheelColor::colorWithScheme(scheme);
        c->setOffsetPosition(table[i].position);
        c->setSaturation(table[i].saturation);
        c->setBrightness(table[i].brightness);
        derived.push_back(c);
    }
    const bool keyIsKey = m_keyColor->type() == PTWheelColorTypeKey;
    derived[0]->setName(colorNumberName(1));
    derived[1]->setName(colorNumberName(2));
    if (keyIsKey) {
        m_keyColor->setName(fillFormat(platform::localizedString("%@ Color"), {m_keyColor->typeAsLocalizedString()}));
        derived[2]->setName(colorNumberName(3));
        derived[3]->setName(colorNumberName(4));
    } else {
        m_keyColor->setName(colorNumberName(3));
        derived[2]->setName(colorNumberName(4));
        derived[3]->setName(colorNumberName(5));
    }
    return {derived[0], derived[1], m_keyColor, derived[2], derived[3]};
}

void PTWheel::setColorScheme(int scheme)
{
    if (scheme == m_colorScheme) return;
    const PTWheelColorRef oldKey = m_keyColor;
    const QString oldName = localizedNameOfColorScheme(m_colorScheme);
    if (!m_name.isNull() && !oldName.isEmpty() && m_name.size() > oldName.size() && m_name.startsWith(oldName))
        m_name = QString(); // a default name: the screens show a fresh one
    m_colorScheme = scheme;
    const QString newName = localizedNameOfColorScheme(scheme);
    if (!m_name.isNull() && !oldName.isEmpty() && !newName.isNull() && m_name.contains(oldName))
        m_name.replace(oldName, newName, Qt::CaseInsensitive);
    setOffsetAngle(offsetAngleForScheme(scheme));

    m_selectedColor.reset();
    m_keyColor.reset();
    m_colors = defaultColorsForScheme(scheme);
    for (const auto& c : m_colors) c->setWheel(this);
    if (oldKey && m_keyColor && oldKey != m_keyColor) {
        // The key keeps its look across schemes.
        m_keyColor->setWheelAngle(oldKey->wheelAngle());
        m_keyColor->setSaturation(oldKey->saturation());
        m_keyColor->setBrightness(oldKey->brightness());
    }
    redraw();
    if (m_delegate) m_delegate->colorWheelDidChangeColorScheme(*this);
}

// --- Mode, angles, selection ----------------------------------------------------------------------

void PTWheel::setMode(int mode)
{
    if (mode != PTWheelModeRGB) mode = PTWheelModeRYB;
    if (mode == m_mode) return;
    platform::Transition fade;
    fade.type = platform::Transition::Type::Fade;
    fade.duration = kTransitionDuration;
    fade.curve = platform::AnimationCurve::EaseInOut;
    platform::Transition::add(this, fade, kTransitionKey);

    const auto keyPreview = m_keyColor ? previewColorForWheelColor(m_keyColor.get()) : std::nullopt;
    m_mode = mode;
    if (keyPreview) matchKeyColorToColor(*keyPreview); // the key keeps its look; its angle moves
    invalidateWheelImage();
    redraw();
    if (m_delegate) m_delegate->colorWheelDidChangeMode(*this);
}

void PTWheel::setModeWithControl(QObject* sender)
{
    if (auto* control = qobject_cast<platform::SegmentedControl*>(sender)) setMode(control->selectedSegmentIndex());
}

void PTWheel::setSpinMode(int spinMode)
{
    if (spinMode == m_spinMode) return;
    m_spinMode = spinMode;
    if (m_delegate) m_delegate->colorWheelDidChangeSpinMode(*this);
}

void PTWheel::setWheelAngle(float angle)
{
    const float a = wrap360(angle);
    if (a == m_wheelAngle) return;
    m_wheelAngle = a;
    redraw();
    if (m_delegate) m_delegate->colorWheelDidChangeWheelAngle(*this);
}

void PTWheel::setOffsetAngle(float angle)
{
    if (!std::isfinite(angle)) angle = 0.0f;
    if (angle == m_offsetAngle) return;
    m_offsetAngle = angle;
    redraw();
    if (m_delegate) m_delegate->colorWheelDidChangeOffsetAngle(*this);
}

Color PTWheel::primaryColor() const
{
    return Color::hsb(hueForWheelAngle(m_wheelAngle), 1.0f, 1.0f);
}

void PTWheel::setSelectedColor(const PTWheelColorRef& color)
{
    if (color == m_selectedColor) return;
    m_selectedColor = color;
    if (m_delegate) m_delegate->colorWheelDidChangeSelectedColor(*this);
    redraw();
}

bool PTWheel::containsColor(const PTWheelColor* color) const
{
    if (!color) return false;
    if (m_keyColor.get() == color) return true;
    return std::any_of(m_colors.begin(), m_colors.end(), [color](const PTWheelColorRef& c) { return c.get() == color; });
}

PTWheelColorRef PTWheel::addColor()
{
    auto color = PTWheelColor::colorWithScheme(m_colorScheme);
    if (!color) return nullptr;
    QSet<QString> taken;
    for (const auto& c : m_colors) taken.insert(c->name());
    int n = 1;
    while (taken.contains(colorNumberName(n))) ++n;
    color->setName(colorNumberName(n));
    color->setWheel(this);
    colors().push_back(color);
    return color;
}

// --- Resolving colours ----------------------------------------------------------------------------

float PTWheel::absoluteAngleOfColor(const PTWheelColor* color) const
{
    if (!color) return m_wheelAngle;
    // Type 129 stores where it sits on the disc: its own angle, taken as absolute for its place and its hue.
    if (color->wheelAngleIsAbsolute()) return wrap360(color->wheelAngle());
    return wrap360(m_wheelAngle - color->relativeWheelAngleForWheel(this));
}

float PTWheel::absoluteSaturationOfColor(const PTWheelColor* color) const
{
    if (!color) return 0.0f;
    float s = color->saturation();
    if (color != m_keyColor.get() && !color->usesAbsoluteSaturation()) s += m_keyColor ? m_keyColor->saturation() : 0.0f;
    return PTWheelWrapValue(s, 0.0f, 100.0f);
}

float PTWheel::absoluteBrightnessOfColor(const PTWheelColor* color) const
{
    if (!color) return 0.0f;
    if (color == m_keyColor.get() || color->usesAbsoluteBrightness())
        return PTWheelWrapValue(color->brightness(), 0.0f, 100.0f);
    // Derived colours are never darker than 20 percent.
    const float b = color->brightness() + (m_keyColor ? m_keyColor->brightness() : 0.0f);
    return PTWheelWrapValue(b, 20.0f, 100.0f);
}

void PTWheel::setAbsoluteSaturation(float saturation, PTWheelColor* color)
{
    if (!color) return;
    if (color == m_keyColor.get() || color->usesAbsoluteSaturation() || !m_keyColor) color->setSaturation(saturation);
    else color->setSaturation(saturation - m_keyColor->saturation());
    redraw();
}

void PTWheel::setAbsoluteBrightness(float brightness, PTWheelColor* color)
{
    if (!color) return;
    if (color == m_keyColor.get() || color->usesAbsoluteBrightness() || !m_keyColor) color->setBrightness(brightness);
    else color->setBrightness(brightness - m_keyColor->brightness());
    redraw();
}

std::optional<Color> PTWheel::previewColorForWheelColor(const PTWheelColor* color)
{
    if (!color) return std::nullopt;
    const float hue = _hueForAngleAndMode(absoluteAngleOfColor(color), m_mode);
    const Color computed =
        Color::hsb(hue, absoluteSaturationOfColor(color) / 100.0f, absoluteBrightnessOfColor(color) / 100.0f);
    if (color == m_keyColor.get() && m_keyLockedPreviewColor && m_keyLockedPreviewState) {
        if (PTColorConversionEqualColors(computed, m_keyLockedPreviewState)) return m_keyLockedPreviewColor;
        invalidateKeyLockedPreviewColor(); // the key or the wheel moved since the match
    }
    return computed;
}

std::vector<Color> PTWheel::previewColors()
{
    std::vector<Color> result;
    result.reserve(m_colors.size());
    for (const auto& c : m_colors)
        if (const auto p = previewColorForWheelColor(c.get())) result.push_back(*p);
    return result;
}

void PTWheel::setKeyColorFromWheelColor(const PTWheelColor* color)
{
    if (!color) return;
    const float angle = absoluteAngleOfColor(color);
    const float saturation = absoluteSaturationOfColor(color);
    const float brightness = absoluteBrightnessOfColor(color);
    setWheelAngle(angle);
    if (m_keyColor) {
        m_keyColor->setSaturation(saturation);
        m_keyColor->setBrightness(brightness);
    }
    redraw();
}

void PTWheel::matchKeyColorToColor(const Color& color, bool lockPreviewColor)
{
    float hue = 0, saturation = 0, brightness = 0;
    PTColorConversionRGB2HSB(color.red, color.green, color.blue, &hue, &saturation, &brightness);
    if (!std::isfinite(saturation)) saturation = 0.0f;
    if (!std::isfinite(brightness)) brightness = 0.0f;
    if (m_keyColor) {
        m_keyColor->setSaturation(100.0f * saturation);
        m_keyColor->setBrightness(100.0f * brightness);
    }
    setWheelAngle(_angleForHueAndMode(PTColorConversionHueFromColor(color), m_mode));
    if (lockPreviewColor) {
        // The state is the key's own computed colour, not an older lock that happens to match it.
        invalidateKeyLockedPreviewColor();
        setKeyLockedPreviewColor(color, m_keyColor ? previewColorForWheelColor(m_keyColor.get()) : std::nullopt);
    }
    redraw();
}

void PTWheel::setKeyLockedPreviewColor(const std::optional<Color>& color, const std::optional<Color>& state)
{
    if (!color || !state || PTColorConversionEqualColors(color, state)) {
        invalidateKeyLockedPreviewColor();
        return;
    }
    m_keyLockedPreviewColor = color;
    m_keyLockedPreviewState = state;
}

void PTWheel::invalidateKeyLockedPreviewColor()
{
    m_keyLockedPreviewColor.reset();
    m_keyLockedPreviewState.reset();
}

// --- Library, names, brightness -------------------------------------------------------------------

QString PTWheel::swatchLibrary() const
{
    const QStringList ids = PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers();
    if (!m_swatchLibrary.isNull() && ids.contains(m_swatchLibrary)) return m_swatchLibrary;
    return ids.value(0);
}

QString PTWheel::defaultName() const
{
    const QDateTime now = QDateTime::currentDateTime();
    using Style = platform::DateFormatter::Style;
    QString name = fillFormat(platform::localizedString("%@ (%@ %@)"),
                              {colorSchemeAsLocalizedString(),
                               platform::DateFormatter::localizedString(now, Style::Short, Style::None),
                               platform::DateFormatter::localizedString(now, Style::None, Style::Short)});
    // The name is also a file name.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name;
}

void PTWheel::setBrightnessOfSelectedColor(QObject* sender)
{
    if (!m_selectedColor) return;
    if (auto* slider = qobject_cast<platform::Slider*>(sender)) _setBrightnessOfColor(m_selectedColor.get(), slider->value());
}

void PTWheel::_setBrightnessOfColor(PTWheelColor* color, float value)
{
    if (!color) return;
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
    if (color == m_keyColor.get() || color->usesAbsoluteBrightness() || !m_keyColor) color->setBrightness(value);
    else color->setBrightness(value - m_keyColor->brightness());
    redraw();
}

// --- The wheel dictionary -------------------------------------------------------------------------

QVariantMap PTWheel::dictionaryRepresentation() const
{
    QVariantMap dict;
    const QVariant version = platform::Bundle::main().objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion"));
    if (version.metaType().id() == QMetaType::QString) dict.insert(PTWheelPropertyNameVersion, version);
    if (!m_name.isNull()) dict.insert(PTWheelPropertyNameName, m_name);
    if (!m_description.isNull()) dict.insert(PTWheelPropertyNameDescription, m_description);
    dict.insert(PTWheelPropertyNameMode, qint64(m_mode));
    dict.insert(PTWheelPropertyNameColorScheme, qint64(m_colorScheme));
    dict.insert(PTWheelPropertyNameOffsetAngle, double(m_offsetAngle));
    dict.insert(PTWheelPropertyNameWheelAngle, double(m_wheelAngle));
    if (!m_swatchLibrary.isNull()) dict.insert(PTWheelPropertyNameSwatchLibrary, m_swatchLibrary);
    QVariantList entries;
    entries.reserve(qsizetype(m_colors.size()));
    for (const auto& c : m_colors) entries.push_back(c->dictionaryRepresentation());
    dict.insert(PTWheelPropertyNameColors, entries);
    // Written after the colours: resolving the key above drops a lock that no longer applies.
    if (m_keyLockedPreviewState && m_keyLockedPreviewColor) {
        dict.insert(PTWheelPropertyKeyLockedPreviewState, m_keyLockedPreviewState->description());
        dict.insert(PTWheelPropertyKeyLockedPreviewColor, m_keyLockedPreviewColor->description());
    }
    return dict;
}

void PTWheel::applyDictionaryRepresentation(const QVariantMap& dict, bool animated)
{
    namespace PL = platform::PropertyList;
    if (animated) {
        platform::Transition fade;
        fade.type = platform::Transition::Type::Fade;
        fade.duration = kTransitionDuration;
        fade.curve = platform::AnimationCurve::EaseInOut;
        platform::Transition::add(this, fade, kTransitionKey);
    }
    const QString storedName = stringOrNull(dict.value(PTWheelPropertyNameName));
    setName(storedName);
    setDescription(stringOrNull(dict.value(PTWheelPropertyNameDescription)));
    setMode(PL::intValue(dict.value(PTWheelPropertyNameMode), PTWheelModeRYB));
    setColorScheme(PL::intValue(dict.value(PTWheelPropertyNameColorScheme), PTWheelColorSchemeNone));
    // The scheme change renames a wheel after the scheme it leaves, which here is whatever the wheel showed
    // before: a document opens with the name it was saved with.
    setName(storedName);
    setOffsetAngle(finiteFloat(dict.value(PTWheelPropertyNameOffsetAngle)));
    setWheelAngle(finiteFloat(dict.value(PTWheelPropertyNameWheelAngle)));
    setSwatchLibrary(stringOrNull(dict.value(PTWheelPropertyNameSwatchLibrary)));

    m_keyColor.reset();
    m_selectedColor.reset();
    m_colors.clear();
    const QVariant colorsValue = dict.value(PTWheelPropertyNameColors);
    if (colorsValue.metaType().id() == QMetaType::QVariantList) {
        const QVariantList entries = colorsValue.toList();
        m_colors.reserve(std::size_t(entries.size()));
        for (const QVariant& entry : entries) {
            if (entry.metaType().id() != QMetaType::QVariantMap) continue;
            auto c = PTWheelColor::colorWithDictionaryRepresentation(entry.toMap());
            if (!c) continue;
            c->setWheel(this);
            m_colors.push_back(c);
            if (c->type() == PTWheelColorTypeKey) m_keyColor = c;
        }
    }

    invalidateKeyLockedPreviewColor();
    std::optional<Color> state = colorWithDescription(dict.value(PTWheelPropertyKeyLockedPreviewState));
    const std::optional<Color> color = colorWithDescription(dict.value(PTWheelPropertyKeyLockedPreviewColor));
    if (state && color) {
        const auto preview = m_keyColor ? previewColorForWheelColor(m_keyColor.get()) : std::nullopt;
        // The stored text may have fewer digits than the floats it was written from.
        if (preview && !PTColorConversionEqualColors(state, preview) && sameStoredText(*state, *preview)) state = preview;
        setKeyLockedPreviewColor(color, state);
    }
    redraw();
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
    const float a = wrap360(360.0f - (t - 90.0f));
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
    ColorList order;
    order.reserve(m_colors.size() + 1);
    for (const auto& c : m_colors)
        if (c && c != m_keyColor && c != m_selectedColor) order.push_back(c);
    const auto inList = [this](const PTWheelColorRef& c) {
        return std::find(m_colors.begin(), m_colors.end(), c) != m_colors.end();
    };
    if (m_keyColor && m_keyColor != m_selectedColor && inList(m_keyColor)) order.push_back(m_keyColor);
    if (m_selectedColor && inList(m_selectedColor)) order.push_back(m_selectedColor);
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
    float s = r > 0.0f ? float(std::hypot(q.x(), q.y())) / r * 100.0f : 0.0f;
    s = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 100.0f);
    if (color != m_keyColor.get() && !color->usesAbsoluteSaturation()) s -= m_keyColor ? m_keyColor->saturation() : 0.0f;
    color->setSaturation(s);
}

// --- Drawing --------------------------------------------------------------------------------------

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
    auto& cache = discCache();
    for (const DiscEntry& e : cache)
        if (e.size == size && e.mode == m_mode && e.scale == scale) return e.image;
    DiscEntry entry{size, m_mode, scale, paintWheelImage(size, m_mode, scale)};
    if (cache.size() >= kMaxDiscs) cache.erase(cache.begin());
    cache.push_back(entry);
    return entry.image;
}

void PTWheel::invalidateWheelImage()
{
    discCache().clear();
}

void PTWheel::drawRect(QPainter& painter, const QRectF& rect)
{
    Q_UNUSED(rect);
    qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    drawWheel(painter, scale);
}

void PTWheel::drawWheel(QPainter& painter, qreal scale)
{
    const QRectF b = bounds();
    const QImage disc = wheelImage(scale);
    painter.drawImage(b, disc);

    const qreal R = wheelRadius();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(b.width() / 2.0, b.height() / 2.0);

    // Scheme marks: a spoke for every offset position, whatever colours the user has added.
    painter.save();
    painter.rotate(-(double(m_wheelAngle) + 90.0));
    painter.setPen(QPen(QColor(255, 255, 255, 191), 3.0));
    for (int p : offsetPositions()) {
        const double turn = double(p) * double(m_offsetAngle);
        painter.rotate(turn);
        painter.drawLine(QPointF(0, R), QPointF(0, 0));
        painter.rotate(-turn);
    }
    painter.restore();

    const QPen ring(Qt::white, 3.0);
    for (const PTWheelColorRef& c : markerOrder()) {
        const double angle = absoluteAngleOfColor(c.get());
        const qreal d = R * absoluteSaturationOfColor(c.get()) / 100.0;
        painter.save();
        // (0, d) of this space lies at distance d in the direction of the colour's angle.
        painter.rotate(-(angle + 90.0));
        const QRectF box(-kMarkerHalf, d - kMarkerHalf, 2 * kMarkerHalf, 2 * kMarkerHalf);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        painter.setPen(Qt::NoPen);
        if (c == m_keyColor) {
            const QPointF pointer[3] = {QPointF(0, d + 21.5), QPointF(-8.5, d + 13), QPointF(8.5, d + 13)};
            painter.setBrush(Qt::white);
            painter.drawPolygon(pointer, 3);
        }
        const auto preview = previewColorForWheelColor(c.get());
        painter.setBrush(preview ? preview->toQColor() : QColor(Qt::transparent));
        painter.drawEllipse(box.adjusted(1.5, 1.5, -1.5, -1.5));
        if (c == m_selectedColor) {
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPointF(0, d), 3.0, 3.0);
        }
        painter.restore();
    }
    painter.restore();
}

QImage PTWheel::renderImage(qreal scale)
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
    if (m_spinMode == 0) _spinOffset = m_wheelAngle - _wheelAngleFromPoint(q);
    setSelectedColor(colorAtPoint(q, nullptr));
    platform::Control::touchesBegan(touches);
}

void PTWheel::touchesMoved(const platform::TouchSet& touches)
{
    if (touches.empty()) return;
    const QPointF q = _convertPoint(touches.front().locationInView(this));
    if (m_spinMode == 0) setWheelAngle(_wheelAngleFromPoint(q) + _spinOffset);
    _setSaturationOfColor(m_selectedColor.get(), q);
    if (m_delegate) m_delegate->colorWheelDidChangeSaturation(*this);
    redraw();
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
