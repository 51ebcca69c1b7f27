/*
 * Keeps a colour wheel's state and resolves each wheel colour into the colour to show. Derived
 * colours store their saturation and brightness as differences from the key colour; the
 * absolute...OfColor methods add the two, and computedPreviewColor joins them with the hue that
 * the mode gives the angle. The assign... methods change fields and return change flags without
 * telling anyone, so a compound change ends in a single report(), which drops an outdated key lock
 * before it calls the observer. That lock pairs an exact colour with the colour the key computed
 * to when it was matched, and holds only while the key still computes to that.
 */
#include "PTWheelModel.h"

#include "Bundle.h"
#include "DateFormatter.h"
#include "Localization.h"
#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "PropertyList.h"
#include "UIColor-ArchivingExtensions.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cmath>

using platform::Color;

namespace {

// Both ends of the range are kept, so 360 stays 360 and is not folded to 0.
float wrap360(float angle) { return PTWheelWrapValue(angle, 0.0f, 360.0f); }

// Infinity or NaN read from a document would spread into every angle computed from it, so it
// becomes 0.
float finiteFloat(const QVariant& v)
{
    const float f = platform::PropertyList::floatValue(v, 0.0f);
    return std::isfinite(f) ? f : 0.0f;
}

QString stringOrNull(const QVariant& v)
{
    // The type is checked so that a number or list in a document is not converted to text. A null
    // string means "not set" for the wheel's texts, and dictionaryRepresentation then leaves the
    // key out.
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
            // A placeholder without an argument is filled with nothing, and surplus arguments are
            // ignored. Both characters of the placeholder are consumed, hence the extra step of i.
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
    // At six digits a stored 0.333333 equals a computed 0.33333334, although the two floats
    // differ.
    const auto six = [](float v) { return QString::number(double(v), 'g', 6); };
    return six(stored.red) == six(computed.red) && six(stored.green) == six(computed.green)
        && six(stored.blue) == six(computed.blue);
}

QString colorNumberName(int n)
{
    return fillFormat(platform::localizedString("Color %i"), {QString::number(n)});
}

} // namespace

// --- Free functions -------------------------------------------------------------------------------

float PTWheelWrapValue(float value, float lo, float hi)
{
    // NaN and infinity have no place on the range and would make fmod return NaN.
    if (!std::isfinite(value)) return lo;
    // The range is closed at both ends, so hi is not turned into lo.
    if (value >= lo && value <= hi) return value;
    const double span = double(hi) - double(lo);
    // fmod is exact, so this is the loop's result without its steps (which never end for huge values).
    double r = std::fmod(std::fmod(double(value), span) - std::fmod(double(lo), span), span); // in (-span, span)
    // Above the range the result counts up from lo: in 0 to 360, 370 gives 10. An exact multiple
    // lands on hi, so 720 gives 360 and not 0.
    if (value > hi) {
        if (r < 0) r += span;
        return r == 0.0 ? hi : float(double(lo) + r);
    }
    // Below the range it counts down from hi: -30 gives 330, and -360 lands on lo, 0. In 20 to 100
    // the span is 80, so 10 gives 90: values outside wrap round and are not clamped to the nearer
    // end.
    if (r > 0) r -= span;
    const float result = r == 0.0 ? lo : float(double(lo) + span + r);
    return result == 0.0f ? 0.0f : result; // never -0
}

namespace pallanto {

float _convertRYBAngle2Hue(float x, float x0, float x1, float h0, float h1)
{
    // Straight-line mapping of x0..x1 onto h0..h1. x0 and x1 must differ, as their difference is
    // the divisor.
    return h0 + (x - x0) / (x1 - x0) * (h1 - h0);
}

float _convertRYBHue2Angle(float x, float x0, float x1, float h0, float h1)
{
    return h0 + (x - x0) / (x1 - x0) * (h1 - h0);
}

float _hueForAngleAndMode(float angle, int mode)
{
    // The result is a hue from 0 to 1, with angle 360 giving 1. In RYB mode the pieces join at
    // 120, 180 and 240 degrees, and above 240 both modes agree: 90 becomes hue 45, 150 becomes 90,
    // and 210 becomes 180 degrees, which is returned as 0.5. Any mode other than RGB is handled as
    // RYB.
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
    // The inverse of _hueForAngleAndMode, taking a hue from 0 to 1: in RYB mode 0.5 is 180 degrees
    // and gives angle 210. The borders 60, 120 and 240 are the hues at which that function's
    // pieces join, so a change to one table needs the same change in the other.
    const float x = hue * 360.0f;
    if (mode == PTWheelModeRGB) return x;
    if (x < 60.0f) return _convertRYBHue2Angle(x, 0, 60, 0, 120);
    if (x < 120.0f) return _convertRYBHue2Angle(x, 60, 120, 120, 180);
    if (x <= 240.0f) return _convertRYBHue2Angle(x, 120, 240, 180, 240);
    return x;
}

} // namespace pallanto

using pallanto::_angleForHueAndMode;
using pallanto::_hueForAngleAndMode;

// --- Construction ---------------------------------------------------------------------------------

PTWheelModel::PTWheelModel(PTWheelColorResolver* face) : m_face(face ? face : this)
{
    m_wheelAngle = 0.0f;
    // The assign form is used, so nothing is reported while the object is being built. It returns
    // early for an unchanged scheme, so m_colorScheme must start out as something other than
    // Analogous or the wheel would get no colours.
    assignColorScheme(PTWheelColorSchemeAnalogous);
    m_swatchLibrary = PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers().value(0);
}

PTWheelModel::~PTWheelModel()
{
    // Cleared first, so that nothing set off by releasing the colours reaches the observer.
    m_observer = nullptr;
    // Colours held elsewhere (a list row, a lookup in flight) must not reach a wheel that is gone.
    for (const auto& c : m_colors)
        if (c && c->wheel() == m_face) c->setWheel(nullptr);
    // setKeyColor can install a key that is not in m_colors, so the key is released separately. As
    // in the loop, a colour that has since moved to another wheel keeps that wheel.
    if (m_keyColor && m_keyColor->wheel() == m_face) m_keyColor->setWheel(nullptr);
}

// --- Schemes --------------------------------------------------------------------------------------

QString PTWheelModel::nameOfColorScheme(int scheme)
{
    // The names double as keys for localizedString. An unknown scheme gives a null string, which
    // assignColorScheme tests for before renaming.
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

QString PTWheelModel::localizedNameOfColorScheme(int scheme)
{
    const QString name = nameOfColorScheme(scheme);
    return name.isNull() ? QString() : platform::localizedString(name);
}

QList<int> PTWheelModel::offsetPositionsForScheme(int scheme)
{
    // Split complementary and triadic share their positions and differ only in the offset angle,
    // 150 against 120 degrees.
    switch (scheme) {
    case PTWheelColorSchemeAnalogous: return {-2, -1, 0, 1, 2};
    case PTWheelColorSchemeComplementary: return {0, 1};
    case PTWheelColorSchemeSplitComplementary:
    case PTWheelColorSchemeTriadic: return {-1, 0, 1};
    default: return {0};
    }
}

float PTWheelModel::offsetAngleForScheme(int scheme)
{
    // 150 puts the two side colours 30 degrees to either side of the point opposite the key; 120
    // divides the circle into thirds.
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

int PTWheelModel::colorSchemeForIndex(int index)
{
    if (index < 0 || index > 7) return PTWheelColorSchemeNone;
    // Scheme numbers are single bits and not list positions: index 1 gives 1, index 4 gives 8 and
    // index 7 gives 64.
    return index == 0 ? PTWheelColorSchemeNone : 1 << (index - 1);
}

bool PTWheelModel::dictionaryRepresentationIsValid(const QVariantMap& dict)
{
    // Tests only that the keys are present. Their types are dealt with by
    // applyDictionaryRepresentation, which replaces or skips values it cannot use.
    return dict.contains(PTWheelPropertyNameMode) && dict.contains(PTWheelPropertyNameColorScheme)
        && dict.contains(PTWheelPropertyNameColors);
}

std::vector<Color> PTWheelModel::previewColorsWithDictionaryRepresentation(const QVariantMap& dict)
{
    std::vector<Color> result;
    const QVariantList entries = dict.value(PTWheelPropertyNameColors).toList();
    for (const QVariant& entry : entries) {
        // Entries that are no dictionaries or yield no colour are skipped, so the result can be
        // shorter than the stored list and its indices need not match.
        if (entry.metaType().id() != QMetaType::QVariantMap) continue;
        if (const auto c = PTWheelColor::previewColorWithDictionaryRepresentation(entry.toMap())) result.push_back(*c);
    }
    return result;
}

int PTWheelModel::modeOfDictionary(const QVariantMap& dict)
{
    return platform::PropertyList::intValue(dict.value(PTWheelPropertyNameMode), PTWheelModeRYB);
}

PTWheelModel::ColorList PTWheelModel::defaultColorsForScheme(int scheme)
{
    // An existing key is reused as it is. assignColorScheme clears it beforehand to get a fresh
    // one at full saturation and brightness.
    if (!m_keyColor) {
        m_keyColor = PTWheelColor::colorWithType(PTWheelColorTypeKey);
        m_keyColor->setSaturation(100.0f);
        m_keyColor->setBrightness(100.0f);
    }
    // Saturation and brightness here are differences that are added to the key's own values when a
    // colour resolves them relative to the key. With a key at 100 and 100, the entry {0, -30, -50}
    // shows saturation 70 and brightness 50.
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
    // The key sits third in the list. A key of the key type is named after its type and takes no
    // number, so the others run from 1 to 4; with any other type it becomes number 3 and the last
    // two move up to 4 and 5.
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

unsigned PTWheelModel::assignColorScheme(int scheme)
{
    // The same scheme again must leave the colours alone, because everything below replaces them
    // with defaults.
    if (scheme == m_colorScheme) return 0;
    unsigned changes = PTWheelChangeColorScheme;
    // This reference keeps the old key alive after m_keyColor is reset, so that its look can be
    // copied to the new one.
    const PTWheelColorRef oldKey = m_keyColor;
    const QString oldName = localizedNameOfColorScheme(m_colorScheme);
    if (!m_name.isNull() && !oldName.isEmpty() && m_name.size() > oldName.size() && m_name.startsWith(oldName))
        m_name = QString(); // a default name: the screens show a fresh one
    m_colorScheme = scheme;
    const QString newName = localizedNameOfColorScheme(scheme);
    // What remains is a name that equals the old scheme's name or holds it further in: "My
    // Analogous" becomes "My Triadic". The test respects letter case, but once it succeeds every
    // spelling of the old name is replaced.
    if (!m_name.isNull() && !oldName.isEmpty() && !newName.isNull() && m_name.contains(oldName))
        m_name.replace(oldName, newName, Qt::CaseInsensitive);
    changes |= assignOffsetAngle(offsetAngleForScheme(scheme));

    // The selection points into the list about to be replaced, so it goes too, and it is flagged
    // only if there was one.
    if (m_selectedColor) changes |= PTWheelChangeSelectedColor;
    m_selectedColor.reset();
    m_keyColor.reset();
    m_colors = defaultColorsForScheme(scheme);
    if (oldKey && m_keyColor && oldKey != m_keyColor) {
        // The key keeps its look across schemes.
        m_keyColor->setWheelAngle(oldKey->wheelAngle());
        m_keyColor->setSaturation(oldKey->saturation());
        m_keyColor->setBrightness(oldKey->brightness());
    }
    // Happens before the caller reports, so an observer meets only colours that have been adopted.
    for (const auto& c : m_colors) adopt(c);
    return changes;
}

void PTWheelModel::setColorScheme(int scheme)
{
    report(assignColorScheme(scheme));
}

// --- The change step ------------------------------------------------------------------------------

void PTWheelModel::report(unsigned changes)
{
    if (!changes) return;
    // Comes before the observer is called, so that an observer asking for preview colours does not
    // find a lock that no longer applies.
    checkKeyLock();
    if (m_observer) m_observer->wheelModelDidChange(*this, changes);
}

void PTWheelModel::checkKeyLock()
{
    if (!m_keyLockedPreviewColor || !m_keyLockedPreviewState || !m_keyColor) return;
    // Compares with the computed colour, not with previewColorForWheelColor, which could return
    // the locked colour itself.
    if (!PTColorConversionEqualColors(computedPreviewColor(m_keyColor.get()), m_keyLockedPreviewState))
        invalidateKeyLockedPreviewColor(); // the key or the wheel moved since the match
}

void PTWheelModel::wheelColorDidChange(const PTWheelColor& color)
{
    // Only the key can outdate the lock; changes to other colours do not enter its computed
    // preview.
    if (&color == m_keyColor.get()) checkKeyLock();
}

// --- Mode, angles, selection ----------------------------------------------------------------------

unsigned PTWheelModel::assignMode(int mode)
{
    if (mode == m_mode) return 0;
    // Has to be read before m_mode changes, because the same angle stands for another hue in the
    // other mode. A key showing pure yellow at 60 degrees in RGB moves to 120 in RYB. The match is
    // locked so that rounding on the way does not alter the colour shown.
    const auto keyPreview = previewColorForWheelColor(m_keyColor.get());
    m_mode = mode;
    // The key keeps its look; its angle moves.
    return PTWheelChangeMode | (keyPreview ? assignKeyMatch(*keyPreview, true) : 0u);
}

void PTWheelModel::setMode(int mode)
{
    report(assignMode(mode));
}

void PTWheelModel::setSpinMode(int spinMode)
{
    if (spinMode == m_spinMode) return;
    m_spinMode = spinMode;
    report(PTWheelChangeSpinMode);
}

unsigned PTWheelModel::assignWheelAngle(float angle)
{
    // Wrapped before the comparison, so 370 on a wheel standing at 10 counts as no change and is
    // not reported.
    const float a = wrap360(angle);
    if (a == m_wheelAngle) return 0;
    m_wheelAngle = a;
    return PTWheelChangeWheelAngle;
}

void PTWheelModel::setWheelAngle(float angle)
{
    report(assignWheelAngle(angle));
}

unsigned PTWheelModel::assignOffsetAngle(float angle)
{
    // NaN differs even from itself and would count as a change each time. Finite angles are not
    // wrapped, so negative offsets keep their sign.
    if (!std::isfinite(angle)) angle = 0.0f;
    if (angle == m_offsetAngle) return 0;
    m_offsetAngle = angle;
    return PTWheelChangeOffsetAngle;
}

void PTWheelModel::setOffsetAngle(float angle)
{
    report(assignOffsetAngle(angle));
}

Color PTWheelModel::primaryColor() const
{
    return Color::hsb(hueForWheelAngle(m_wheelAngle), 1.0f, 1.0f);
}

void PTWheelModel::setKeyColor(const PTWheelColorRef& color)
{
    if (color == m_keyColor) return;
    // Only the reference changes: the colour is neither added to m_colors nor adopted here, and no
    // change is reported.
    m_keyColor = color;
    checkKeyLock(); // another key is a change of the key
}

void PTWheelModel::setSelectedColor(const PTWheelColorRef& color)
{
    if (color == m_selectedColor) return;
    m_selectedColor = color;
    report(PTWheelChangeSelectedColor);
}

bool PTWheelModel::containsColor(const PTWheelColor* color) const
{
    if (!color) return false;
    // The key is checked on its own because it need not be in the list.
    if (m_keyColor.get() == color) return true;
    return std::any_of(m_colors.begin(), m_colors.end(), [color](const PTWheelColorRef& c) { return c.get() == color; });
}

PTWheelColorRef PTWheelModel::addColor()
{
    auto color = PTWheelColor::colorWithScheme(m_colorScheme);
    if (!color) return nullptr;
    QSet<QString> taken;
    // The lowest free number is used: with "Color 1" and "Color 3" on the wheel, the new colour
    // becomes "Color 2". Names are compared in the current language. No change is reported from
    // here.
    for (const auto& c : m_colors) taken.insert(c->name());
    int n = 1;
    while (taken.contains(colorNumberName(n))) ++n;
    color->setName(colorNumberName(n));
    adopt(color);
    m_colors.push_back(color);
    return color;
}

// --- Resolving colours ----------------------------------------------------------------------------

float PTWheelModel::absoluteAngleOfColor(const PTWheelColor* color) const
{
    if (!color) return m_wheelAngle;
    // Type 129 stores where it sits on the disc: its own angle, taken as absolute for its place and its hue.
    if (color->wheelAngleIsAbsolute()) return wrap360(color->wheelAngle());
    // The relative angle is subtracted: a wheel at 10 with a colour at 30 gives -20, which wraps
    // to 340.
    return wrap360(m_wheelAngle - color->relativeWheelAngleForWheel(this));
}

float PTWheelModel::absoluteSaturationOfColor(const PTWheelColor* color) const
{
    if (!color) return 0.0f;
    float s = color->saturation();
    // The key's own value is already absolute, so adding the key to it would count it twice. For
    // the others, key 80 and own value -10 give 70; key 5 and -10 give -5, which wraps to 95.
    if (color != m_keyColor.get() && !color->usesAbsoluteSaturation()) s += m_keyColor ? m_keyColor->saturation() : 0.0f;
    return PTWheelWrapValue(s, 0.0f, 100.0f);
}

float PTWheelModel::absoluteBrightnessOfColor(const PTWheelColor* color) const
{
    if (!color) return 0.0f;
    if (color == m_keyColor.get() || color->usesAbsoluteBrightness())
        return PTWheelWrapValue(color->brightness(), 0.0f, 100.0f);
    // Derived colours are never darker than 20 percent.
    const float b = color->brightness() + (m_keyColor ? m_keyColor->brightness() : 0.0f);
    // The sum wraps within a span of 80: key 100 and own value -50 give 50, while key 30 and -20
    // give 10, which comes out as 90.
    return PTWheelWrapValue(b, 20.0f, 100.0f);
}

void PTWheelModel::setAbsoluteSaturation(float saturation, PTWheelColor* color)
{
    if (!color) return;
    // Reverses absoluteSaturationOfColor: for 60 beside a key at 80, a derived colour stores -20.
    // The value is not clamped here, so one outside 0 to 100 wraps when it is read back.
    if (color == m_keyColor.get() || color->usesAbsoluteSaturation() || !m_keyColor) color->setSaturation(saturation);
    else color->setSaturation(saturation - m_keyColor->saturation());
    report(PTWheelChangeAppearance);
}

void PTWheelModel::setAbsoluteBrightness(float brightness, PTWheelColor* color)
{
    if (!color) return;
    // The same reversal as for saturation, but reading a derived colour back wraps into 20 to 100,
    // so a lower value does not return unchanged.
    if (color == m_keyColor.get() || color->usesAbsoluteBrightness() || !m_keyColor) color->setBrightness(brightness);
    else color->setBrightness(brightness - m_keyColor->brightness());
    report(PTWheelChangeAppearance);
}

void PTWheelModel::setSaturationFromTouch(PTWheelColor* color, float percent)
{
    if (!color) return;
    // NaN is handled separately because std::clamp would pass it through. Clamping has to precede
    // the subtraction, as the stored difference may rightly be negative. Unlike
    // setAbsoluteSaturation, this reports nothing itself.
    float s = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
    if (color != m_keyColor.get() && !color->usesAbsoluteSaturation()) s -= m_keyColor ? m_keyColor->saturation() : 0.0f;
    color->setSaturation(s);
}

std::optional<Color> PTWheelModel::computedPreviewColor(const PTWheelColor* color) const
{
    if (!color) return std::nullopt;
    // The angle gives a hue that depends on the mode, while saturation and brightness are
    // percentages that Color::hsb takes as 0 to 1.
    const float hue = _hueForAngleAndMode(absoluteAngleOfColor(color), m_mode);
    return Color::hsb(hue, absoluteSaturationOfColor(color) / 100.0f, absoluteBrightnessOfColor(color) / 100.0f);
}

std::optional<Color> PTWheelModel::previewColorForWheelColor(const PTWheelColor* color) const
{
    const auto computed = computedPreviewColor(color);
    // The lock is checked again on each read, so a key changed without a report still shows its
    // computed colour.
    if (computed && color == m_keyColor.get() && m_keyLockedPreviewColor && m_keyLockedPreviewState
        && PTColorConversionEqualColors(computed, m_keyLockedPreviewState))
        return m_keyLockedPreviewColor;
    return computed;
}

std::vector<Color> PTWheelModel::previewColors() const
{
    std::vector<Color> result;
    result.reserve(m_colors.size());
    for (const auto& c : m_colors)
        if (const auto p = previewColorForWheelColor(c.get())) result.push_back(*p);
    return result;
}

void PTWheelModel::setKeyColorFromWheelColor(const PTWheelColor* color)
{
    if (!color) return;
    // All three values are read before anything changes: the angle of a relative colour depends on
    // the wheel, and its saturation and brightness on the key, both of which are overwritten
    // below.
    const float angle = absoluteAngleOfColor(color);
    const float saturation = absoluteSaturationOfColor(color);
    const float brightness = absoluteBrightnessOfColor(color);
    unsigned changes = assignWheelAngle(angle) | PTWheelChangeAppearance;
    if (m_keyColor) {
        m_keyColor->setSaturation(saturation);
        m_keyColor->setBrightness(brightness);
    }
    report(changes);
}

unsigned PTWheelModel::assignKeyMatch(const Color& color, bool lockPreviewColor)
{
    float hue = 0, saturation = 0, brightness = 0;
    PTColorConversionRGB2HSB(color.red, color.green, color.blue, &hue, &saturation, &brightness);
    // A hue conversion may give no finite value here, and that would then be stored in the key and
    // passed on to every colour derived from it.
    if (!std::isfinite(saturation)) saturation = 0.0f;
    if (!std::isfinite(brightness)) brightness = 0.0f;
    if (m_keyColor) {
        m_keyColor->setSaturation(100.0f * saturation);
        m_keyColor->setBrightness(100.0f * brightness);
    }
    // The wheel is turned to the hue and the key's own angle stays, so the colours placed relative
    // to the wheel turn along with it. The lock below needs the new angle, saturation and
    // brightness in place, because its state is computed from them.
    const unsigned changes = assignWheelAngle(_angleForHueAndMode(PTColorConversionHueFromColor(color), m_mode));
    if (lockPreviewColor) {
        // The state is the key's own computed colour, not an older lock that happens to match it.
        setKeyLockedPreviewColor(color, computedPreviewColor(m_keyColor.get()));
    }
    return changes | PTWheelChangeAppearance;
}

void PTWheelModel::matchKeyColorToColor(const Color& color, bool lockPreviewColor)
{
    report(assignKeyMatch(color, lockPreviewColor));
}

void PTWheelModel::setKeyLockedPreviewColor(const std::optional<Color>& color, const std::optional<Color>& state)
{
    // If the key computes to exactly the wanted colour, a lock would add nothing, so equal colours
    // clear it just as missing ones do.
    if (!color || !state || PTColorConversionEqualColors(color, state)) {
        invalidateKeyLockedPreviewColor();
        return;
    }
    m_keyLockedPreviewColor = color;
    m_keyLockedPreviewState = state;
}

void PTWheelModel::invalidateKeyLockedPreviewColor()
{
    m_keyLockedPreviewColor.reset();
    m_keyLockedPreviewState.reset();
}

// --- Library, names, brightness -------------------------------------------------------------------

QString PTWheelModel::swatchLibrary() const
{
    const QStringList ids = PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers();
    // A library that is not available gives way to the first one for use only. m_swatchLibrary
    // keeps its identifier, and dictionaryRepresentation writes that, so saving on a machine
    // without the library does not lose the choice.
    if (!m_swatchLibrary.isNull() && ids.contains(m_swatchLibrary)) return m_swatchLibrary;
    return ids.value(0);
}

QString PTWheelModel::defaultName() const
{
    const QDateTime now = QDateTime::currentDateTime();
    using Style = platform::DateFormatter::Style;
    // The localized scheme name must come first: assignColorScheme recognises a default name by
    // that beginning and drops it when the scheme changes.
    QString name = fillFormat(platform::localizedString("%@ (%@ %@)"),
                              {colorSchemeAsLocalizedString(),
                               platform::DateFormatter::localizedString(now, Style::Short, Style::None),
                               platform::DateFormatter::localizedString(now, Style::None, Style::Short)});
    // The name is also a file name.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name;
}

void PTWheelModel::_setBrightnessOfColor(PTWheelColor* color, float value)
{
    if (!color) return;
    // Clamped before the key's share is taken off, with NaN as 0: 50 beside a key at 80 is stored
    // as -30. setAbsoluteBrightness takes its value unclamped.
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
    if (color == m_keyColor.get() || color->usesAbsoluteBrightness() || !m_keyColor) color->setBrightness(value);
    else color->setBrightness(value - m_keyColor->brightness());
    report(PTWheelChangeAppearance);
}

// --- The wheel dictionary -------------------------------------------------------------------------

QVariantMap PTWheelModel::dictionaryRepresentation() const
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
    // The list order is kept. The key is not marked separately; on loading it is recognised by its
    // type.
    for (const auto& c : m_colors) entries.push_back(c->dictionaryRepresentation());
    dict.insert(PTWheelPropertyNameColors, entries);
    // The two belong together, since loading ignores one without the other.
    if (m_keyLockedPreviewState && m_keyLockedPreviewColor) {
        dict.insert(PTWheelPropertyKeyLockedPreviewState, m_keyLockedPreviewState->description());
        dict.insert(PTWheelPropertyKeyLockedPreviewColor, m_keyLockedPreviewColor->description());
    }
    return dict;
}

void PTWheelModel::applyDictionaryRepresentation(const QVariantMap& dict)
{
    namespace PL = platform::PropertyList;
    // The old values are kept to work out at the end which change flags apply.
    const int oldMode = m_mode, oldScheme = m_colorScheme;
    const float oldOffset = m_offsetAngle, oldAngle = m_wheelAngle;
    const bool hadSelection = m_selectedColor != nullptr;

    // Every field as the document holds it; nothing in between is built or reported.
    m_name = stringOrNull(dict.value(PTWheelPropertyNameName));
    m_description = stringOrNull(dict.value(PTWheelPropertyNameDescription));
    m_mode = modeOfDictionary(dict);
    // Assigned directly, because assignColorScheme would replace the colours with defaults and
    // could change the name just read.
    m_colorScheme = PL::intValue(dict.value(PTWheelPropertyNameColorScheme), PTWheelColorSchemeNone);
    m_offsetAngle = finiteFloat(dict.value(PTWheelPropertyNameOffsetAngle));
    m_wheelAngle = wrap360(finiteFloat(dict.value(PTWheelPropertyNameWheelAngle)));
    m_swatchLibrary = stringOrNull(dict.value(PTWheelPropertyNameSwatchLibrary));

    invalidateKeyLockedPreviewColor();
    m_keyColor.reset();
    m_selectedColor.reset();
    m_colors.clear();
    const QVariant colorsValue = dict.value(PTWheelPropertyNameColors);
    // With no usable list the wheel ends up without colours and without a key; the methods that
    // resolve colours allow for a null key.
    if (colorsValue.metaType().id() == QMetaType::QVariantList) {
        const QVariantList entries = colorsValue.toList();
        m_colors.reserve(std::size_t(entries.size()));
        for (const QVariant& entry : entries) {
            if (entry.metaType().id() != QMetaType::QVariantMap) continue;
            auto c = PTWheelColor::colorWithDictionaryRepresentation(entry.toMap());
            if (!c) continue;
            adopt(c);
            m_colors.push_back(c);
            if (c->type() == PTWheelColorTypeKey) m_keyColor = c; // the last key entry wins
        }
    }

    std::optional<Color> state = colorWithDescription(dict.value(PTWheelPropertyKeyLockedPreviewState));
    const std::optional<Color> color = colorWithDescription(dict.value(PTWheelPropertyKeyLockedPreviewColor));
    if (state && color) {
        // Mode, wheel angle and key must be loaded by now, as the preview is computed from them.
        // Taking over the exact floats matters because checkKeyLock, called by the report below,
        // drops a lock whose state differs from the computed colour.
        const auto preview = computedPreviewColor(m_keyColor.get());
        // The stored text may have fewer digits than the floats it was written from.
        if (preview && !PTColorConversionEqualColors(state, preview) && sameStoredText(*state, *preview)) state = preview;
        setKeyLockedPreviewColor(color, state);
    }

    // Set regardless of the comparisons, so loading is reported even when the document equals the
    // current state: the colour objects are new in any case.
    unsigned changes = PTWheelChangeAppearance;
    if (m_mode != oldMode) changes |= PTWheelChangeMode;
    if (m_colorScheme != oldScheme) changes |= PTWheelChangeColorScheme;
    if (m_offsetAngle != oldOffset) changes |= PTWheelChangeOffsetAngle;
    if (m_wheelAngle != oldAngle) changes |= PTWheelChangeWheelAngle;
    if (hadSelection) changes |= PTWheelChangeSelectedColor;
    report(changes);
}
