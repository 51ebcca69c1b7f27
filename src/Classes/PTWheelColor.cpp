/*
 * Keeps one colour of a wheel as a type, offsets and flags, converts it to and from a dictionary,
 * and asks the wheel for the colour to show. Changes of the type, numbers and flags end in
 * didChange(), which tells the wheel if there is one. Library names come at once or through a
 * deferred chain: a delayed call on the main run loop, a background search, then a return to the
 * main thread that fills the cache and posts a notification. The m_search fields record the newest
 * request, the m_cached fields the last accepted answer.
 */
#include "PTWheelColor.h"

#include "Localization.h"
#include "NotificationCenter.h"
#include "PTSwatchLibraryController.h"
#include "PropertyList.h"
#include "RunLoop.h"
#include "UIColor-ArchivingExtensions.h"

#include <cmath>

using platform::Color;

namespace {

const QString kInfoColorName = QStringLiteral("Color Name");
const QString kInfoLibraryIdentifier = QStringLiteral("Library Identifier");

// How long a deferred lookup waits, so that a burst of requests during a drag collapses into one.
constexpr double kLibraryLookupSpool = 0.05;

// A stored number that is not finite reads as the value a missing entry gives.
float finiteFloat(const QVariant& v)
{
    const float f = platform::PropertyList::floatValue(v, 0.0f);
    return std::isfinite(f) ? f : 0.0f;
}

} // namespace

PTWheelColor::PTWheelColor(int type)
{
    // m_type already holds 0, so the key type returns early from setType(). For other types
    // didChange() finds no wheel yet and tells nobody.
    setType(type);
    // A type without a name (only documents hold one) gives no empty gap in the name.
    const QString typeName = localizedNameOfType(type);
    // The pattern is localized with its placeholder still in it, so one translation serves all
    // types. Untranslated, type 2 gives "Unnamed Analogous color".
    m_name = typeName.isNull() ? platform::localizedString("Unnamed color")
                               : platform::localizedString("Unnamed %@ color").replace(QLatin1String("%@"), typeName);
}

PTWheelColor::~PTWheelColor() = default;

std::shared_ptr<PTWheelColor> PTWheelColor::colorWithType(int type)
{
    return std::make_shared<PTWheelColor>(type);
}

// Type n answers to bit n - 1: scheme 4 equals 1 << 2 and gives type 3, Complementary. Zero or a
// combination such as 6 matches no type and gives nullptr.
std::shared_ptr<PTWheelColor> PTWheelColor::colorWithScheme(int scheme)
{
    // Schemes are single bits from Monochromatic (1) to Square (64); their colours are of types 1 to 7.
    for (int type = PTWheelColorTypeMonochromatic; type <= PTWheelColorTypeSquare; ++type)
        if (scheme == 1 << (type - 1)) return colorWithType(type);
    return nullptr;
}

bool PTWheelColor::dictionaryRepresentationIsValid(const QVariantMap& dict)
{
    return dict.contains(PTWheelColorPropertyNameType);
}

std::shared_ptr<PTWheelColor> PTWheelColor::colorWithDictionaryRepresentation(const QVariantMap& dict)
{
    if (!dictionaryRepresentationIsValid(dict)) return nullptr;
    namespace PL = platform::PropertyList;
    // The type has to come first: building the colour sets a placeholder name and a zero angle,
    // which the stored values below then replace. The fields are written directly, as there is no
    // wheel to tell.
    auto color = colorWithType(PL::intValue(dict.value(PTWheelColorPropertyNameType), 0));
    const auto name = dict.constFind(PTWheelColorPropertyNameName);
    // A missing name, or one that is not a string, leaves the "Unnamed" name from the constructor.
    if (name != dict.constEnd() && name->metaType().id() == QMetaType::QString) color->m_name = name->toString();
    color->m_offsetPosition = PL::intValue(dict.value(PTWheelColorPropertyNameOffsetPosition), 0);
    color->m_saturation = finiteFloat(dict.value(PTWheelColorPropertyNameSaturation));
    color->m_brightness = finiteFloat(dict.value(PTWheelColorPropertyNameBrightness));
    // Read for every type, although dictionaryRepresentation() writes it only for type 129.
    // relativeWheelAngleForWheel() ignores it for the other types.
    color->m_wheelAngle = finiteFloat(dict.value(PTWheelColorPropertyNameWheelAngle));
    color->m_usesAbsoluteSaturation = PL::boolValue(dict.value(PTWheelColorPropertyNameUsesAbsoluteSaturation), false);
    color->m_usesAbsoluteBrightness = PL::boolValue(dict.value(PTWheelColorPropertyNameUsesAbsoluteBrightness), false);
    return color;
}

// Reads the saved preview without building a colour or needing a wheel.
// colorWithDictionaryRepresentation() skips this entry, because a loaded colour gets its preview
// from its wheel.
std::optional<Color> PTWheelColor::previewColorWithDictionaryRepresentation(const QVariantMap& dict)
{
    return colorWithDescription(dict.value(PTWheelColorPropertyNamePreviewColor));
}

QString PTWheelColor::nameOfType(int type)
{
    switch (type) {
    case PTWheelColorTypeKey: return QStringLiteral("Key");
    case PTWheelColorTypeMonochromatic: return QStringLiteral("Monochromatic");
    case PTWheelColorTypeAnalogous: return QStringLiteral("Analogous");
    case PTWheelColorTypeComplementary: return QStringLiteral("Complementary");
    case PTWheelColorTypeSplitComplementary: return QStringLiteral("Split Complementary");
    case PTWheelColorTypeTriadic: return QStringLiteral("Triadic");
    case PTWheelColorTypeTetradic: return QStringLiteral("Tetradic");
    // Three types share this name, so a name cannot be turned back into one type.
    case PTWheelColorTypeSquare:
    case PTWheelColorTypeSquareDocument:
    case PTWheelColorTypeAbsoluteAngle: return QStringLiteral("Square");
    // Must stay a null string: callers test isNull(), and an empty but non-null string would pass
    // as a name.
    default: return QString();
    }
}

QString PTWheelColor::localizedNameOfType(int type)
{
    const QString name = nameOfType(type);
    return name.isNull() ? QString() : platform::localizedString(name);
}

QVariantMap PTWheelColor::dictionaryRepresentation() const
{
    QVariantMap dict;
    dict.insert(PTWheelColorPropertyNameType, qint64(m_type));
    if (!m_name.isNull()) dict.insert(PTWheelColorPropertyNameName, m_name);
    dict.insert(PTWheelColorPropertyNameOffsetPosition, qint64(m_offsetPosition));
    dict.insert(PTWheelColorPropertyNameSaturation, double(m_saturation));
    dict.insert(PTWheelColorPropertyNameBrightness, double(m_brightness));
    // From here on entries are optional. A missing angle reads back as 0 and a missing flag as
    // false.
    if (wheelAngleIsAbsolute()) dict.insert(PTWheelColorPropertyNameWheelAngle, double(m_wheelAngle));
    if (m_usesAbsoluteSaturation) dict.insert(PTWheelColorPropertyNameUsesAbsoluteSaturation, true);
    if (m_usesAbsoluteBrightness) dict.insert(PTWheelColorPropertyNameUsesAbsoluteBrightness, true);
    // Derived from the wheel, so a colour without one is saved without a preview.
    if (const auto preview = previewColor()) dict.insert(PTWheelColorPropertyNamePreviewColor, preview->description());
    return dict;
}

void PTWheelColor::setType(int type)
{
    // Setting the same type again keeps the angle. A change from type 129 with angle 40 to type 3
    // clears the 40, and the offset position decides from then on. The angle is cleared directly,
    // so the wheel hears of both changes in one call.
    if (type == m_type) return;
    m_type = type;
    m_wheelAngle = 0.0f;
    didChange();
}

PTWheelColorResolver* PTWheelColor::wheel() const
{
    // Colours live on the main thread with their wheel, so the wheel cannot go between this test and
    // the caller's use.
    return m_wheelAnchor.expired() ? nullptr : m_wheel;
}

void PTWheelColor::setWheel(PTWheelColorResolver* wheel)
{
    // Pointer and anchor must be set together. The anchor expires with the wheel, after which
    // wheel() answers nullptr although m_wheel still holds the old address, so m_wheel must not be
    // used without that test.
    m_wheel = wheel;
    m_wheelAnchor = wheel ? std::weak_ptr<PTWheelColorResolver*>(wheel->m_anchor) : std::weak_ptr<PTWheelColorResolver*>();
}

void PTWheelColor::didChange()
{
    // Callers store the new value first, so the wheel already sees it here.
    if (PTWheelColorResolver* w = wheel()) w->wheelColorDidChange(*this);
}

float PTWheelColor::relativeWheelAngleForWheel(const PTWheelColorResolver* wheel) const
{
    // Tested before the type, so even an absolute-angle colour answers 0 when no wheel is given.
    if (!wheel) return 0.0f;
    if (wheelAngleIsAbsolute()) return m_wheelAngle;
    const float offset = wheel->offsetAngle();
    // A negative offset angle counts as no offset, which puts the relative colours on the wheel's
    // own angle.
    if (offset < 0.0f) return 0.0f;
    // Position -2 with an offset angle of 30 gives -60. The result is signed and not wrapped into
    // 0 to 360.
    return float(m_offsetPosition) * offset;
}

std::optional<Color> PTWheelColor::previewColor() const
{
    return previewColorWithWheel(wheel());
}

std::optional<Color> PTWheelColor::previewColorWithWheel(const PTWheelColorResolver* wheel) const
{
    if (!wheel) return std::nullopt;
    return wheel->previewColorForWheelColor(this);
}

// The text form of the visible colour serves as the key for library lookups: two looks count as
// equal when their descriptions match. It is null without a preview.
QString PTWheelColor::currentPreviewState() const
{
    const auto preview = previewColor();
    return preview ? preview->description() : QString();
}

QString PTWheelColor::swatchLibraryColorNameWithLibraryIdentifier(const QString& libraryIdentifier, bool deferred)
{
    // The immediate path searches on the caller's thread and neither reads nor fills the cache.
    if (!deferred) {
        const auto preview = previewColor();
        if (!preview || libraryIdentifier.isNull()) return QString();
        return PTSwatchLibraryController::sharedLibraryController()->nameOfColorClosestToColor(*preview, libraryIdentifier);
    }

    const QString state = currentPreviewState();
    bool changed = false;
    // A half of the cache key that no longer matches is cleared, not just skipped. Going from red
    // to blue and back to red therefore searches for red again.
    if (state != m_cachedLibraryCalculatedState) {
        m_cachedLibraryCalculatedState = QString();
        changed = true;
    }
    if (libraryIdentifier != m_cachedLibraryIdentifier) {
        m_cachedLibraryIdentifier = QString();
        changed = true;
    }
    if (!changed) return m_cachedLibraryColorName;

    // Recorded before the delay starts, because both later main-thread steps compare the current
    // preview and the library with these two fields.
    m_searchLibraryCalculatedState = state;
    m_searchLibraryIdentifier = libraryIdentifier;
    // The colour may be dropped before the spool runs; the request then simply lapses.
    std::weak_ptr<PTWheelColor> weak = weak_from_this();
    platform::RunLoop::main().performAfterDelay(kLibraryLookupSpool, [weak, libraryIdentifier] {
        if (auto self = weak.lock()) self->_spooledLibraryLookupWithLibraryIdentifier(libraryIdentifier);
    });
    return QString();
}

void PTWheelColor::_spooledLibraryLookupWithLibraryIdentifier(const QString& libraryIdentifier)
{
    // The preview is read afresh, so the search uses the colour as it looks when the delay ends.
    const auto preview = previewColor();
    if (!preview) return; // no longer on a wheel
    if (preview->description() != m_searchLibraryCalculatedState || libraryIdentifier != m_searchLibraryIdentifier)
        return; // a newer request is pending
    std::weak_ptr<PTWheelColor> weak = weak_from_this();
    const Color color = *preview;
    platform::RunLoop::performInBackground([weak, color, libraryIdentifier] {
        _threadedLibraryLookupWithLibraryIdentifier(weak, color, libraryIdentifier);
    });
}

void PTWheelColor::_threadedLibraryLookupWithLibraryIdentifier(std::weak_ptr<PTWheelColor> color,
                                                               Color previewColor, const QString& libraryIdentifier)
{
    // Runs on a background thread: it reads nothing of the colour or its wheel, only what it was handed.
    if (libraryIdentifier.isNull()) return;
    // This runs off the main thread while the immediate path may call the same method on its
    // caller's thread, so the controller has to cope with both.
    const QString name =
        PTSwatchLibraryController::sharedLibraryController()->nameOfColorClosestToColor(previewColor, libraryIdentifier);
    QVariantMap info;
    // With no name found the entry is left out. The main thread then caches a null name, which
    // keeps the same colour and library from being searched again.
    if (!name.isNull()) info.insert(kInfoColorName, name);
    info.insert(kInfoLibraryIdentifier, libraryIdentifier);
    // The weak pointer is locked only on the main thread. The worker never holds a strong
    // reference, so it cannot be the one that destroys the colour.
    platform::RunLoop::performOnMainThread(
        [color = std::move(color), info] {
            if (auto self = color.lock()) self->_setLibraryColorNameWithInfo(info);
        },
        true);
}

void PTWheelColor::_setLibraryColorNameWithInfo(const QVariantMap& info)
{
    const PTWheelColorResolver* wheel = this->wheel();
    // A colour taken off its wheel while the lookup ran keeps its state untouched.
    if (!wheel || !wheel->containsColor(this)) return;
    const QString state = currentPreviewState();
    const QString identifier = info.value(kInfoLibraryIdentifier).toString();
    if (state != m_searchLibraryCalculatedState || identifier != m_searchLibraryIdentifier) return; // stale
    m_cachedLibraryCalculatedState = state;
    m_cachedLibraryIdentifier = identifier;
    const auto name = info.constFind(kInfoColorName);
    m_cachedLibraryColorName = name == info.constEnd() ? QString() : name->toString();
    // Posted after the cache is filled, so an observer that repeats the deferred request for the
    // same look and library gets the cached name and starts no new search.
    platform::NotificationCenter::defaultCenter().postNotification(PTWheelColorDidUpdateLibraryColorNotification, this);
}

QString PTWheelColor::description() const
{
    // Built by concatenation: a name holding "%1" must not be taken for a placeholder.
    const PTWheelColorResolver* w = wheel();
    const auto yesNo = [](bool b) { return b ? QStringLiteral("YES") : QStringLiteral("NO"); };
    const auto f = [](float v) { return QString::number(double(v), 'f', 6); };
    // The first "wheel angle" is the wheel's, the second the colour's own stored value. Without a
    // wheel the mode and the first angle print as 0.
    return QStringLiteral("<PTWheelColor: 0x") + QString::number(quintptr(this), 16) + QStringLiteral("> (wheel mode = ")
        + QString::number(w ? w->mode() : 0) + QStringLiteral(", wheel angle ") + f(w ? w->wheelAngle() : 0.0f)
        + QStringLiteral(", type = ") + QString::number(m_type) + QStringLiteral(", offsetPosition = ")
        + QString::number(m_offsetPosition) + QStringLiteral(", name = ")
        + (m_name.isNull() ? QStringLiteral("(null)") : m_name) + QStringLiteral(", wheel angle = ") + f(m_wheelAngle)
        + QStringLiteral(", saturation = ") + f(m_saturation) + QStringLiteral(", brightness = ") + f(m_brightness)
        + QStringLiteral(", uses absolute sat = ") + yesNo(m_usesAbsoluteSaturation)
        + QStringLiteral(", uses absolute bri = ") + yesNo(m_usesAbsoluteBrightness);
}
