#pragma once

#include "Color.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class PTWheelColor;
using PTWheelColorRef = std::shared_ptr<PTWheelColor>;

// Keys of a colour entry in the wheel dictionary.
inline const QString PTWheelColorPropertyNameType = QStringLiteral("Type");
inline const QString PTWheelColorPropertyNameName = QStringLiteral("Name");
inline const QString PTWheelColorPropertyNameOffsetPosition = QStringLiteral("Offset Position");
inline const QString PTWheelColorPropertyNameSaturation = QStringLiteral("Saturation");
inline const QString PTWheelColorPropertyNameBrightness = QStringLiteral("Brightness");
inline const QString PTWheelColorPropertyNameWheelAngle = QStringLiteral("Wheel Angle");
inline const QString PTWheelColorPropertyNameUsesAbsoluteSaturation = QStringLiteral("Uses Absolute Saturation");
inline const QString PTWheelColorPropertyNameUsesAbsoluteBrightness = QStringLiteral("Uses Absolute Brightness");
inline const QString PTWheelColorPropertyNamePreviewColor = QStringLiteral("Preview Color");

// Posted on the main thread, object the wheel colour, when a library-name lookup has delivered.
inline const QString PTWheelColorDidUpdateLibraryColorNotification =
    QStringLiteral("PTWheelColorDidUpdateLibraryColorNotification");

// Colour types.
enum PTWheelColorType : int {
    PTWheelColorTypeKey = 0,
    PTWheelColorTypeMonochromatic = 1,
    PTWheelColorTypeAnalogous = 2,
    PTWheelColorTypeComplementary = 3,
    PTWheelColorTypeSplitComplementary = 4,
    PTWheelColorTypeTriadic = 5,
    PTWheelColorTypeTetradic = 6,
    PTWheelColorTypeSquare = 7,
    PTWheelColorTypeSquareDocument = 128,
    PTWheelColorTypeAbsoluteAngle = 129,
};

// What a colour needs of the wheel it sits on. The wheel is the only resolver of its colours: a colour
// stores offsets, and its visible colour is computed here from the wheel's state.
class PTWheelColorResolver {
public:
    virtual int mode() const = 0;
    virtual float wheelAngle() const = 0;
    virtual float offsetAngle() const = 0;
    virtual const PTWheelColorRef& keyColor() const = 0;
    virtual std::optional<platform::Color> previewColorForWheelColor(const PTWheelColor* color) const = 0;
    virtual bool containsColor(const PTWheelColor* color) const = 0;
    // One of the stored values of `color`, a colour of this wheel, changed.
    virtual void wheelColorDidChange(const PTWheelColor& color) = 0;

protected:
    PTWheelColorResolver() : m_anchor(std::make_shared<PTWheelColorResolver*>(this)) {}
    ~PTWheelColorResolver() = default;
    PTWheelColorResolver(const PTWheelColorResolver&) = delete;
    PTWheelColorResolver& operator=(const PTWheelColorResolver&) = delete;

private:
    friend class PTWheelColor;
    // Colours hold this weakly: a colour kept past its wheel (a list row, a lookup in flight) then
    // answers no wheel instead of a dangling one.
    std::shared_ptr<PTWheelColorResolver*> m_anchor;
};

// One colour of a wheel: the key, or a colour placed relative to it. It stores offsets, not RGB; its
// wheel resolves the visible colour. Always held by std::shared_ptr (the wheel owns its colours;
// background lookups and observers hold weak references).
class PTWheelColor : public std::enable_shared_from_this<PTWheelColor> {
public:
    explicit PTWheelColor(int type = PTWheelColorTypeKey); // initWithType
    ~PTWheelColor();

    PTWheelColor(const PTWheelColor&) = delete;
    PTWheelColor& operator=(const PTWheelColor&) = delete;

    static std::shared_ptr<PTWheelColor> colorWithType(int type);
    static std::shared_ptr<PTWheelColor> colorWithScheme(int scheme); // nullptr for schemes without a type
    // nullptr unless the entry is valid (has "Type").
    static std::shared_ptr<PTWheelColor> colorWithDictionaryRepresentation(const QVariantMap& dict);
    static bool dictionaryRepresentationIsValid(const QVariantMap& dict);
    static std::optional<platform::Color> previewColorWithDictionaryRepresentation(const QVariantMap& dict);
    static QString nameOfType(int type);          // null for unknown types
    static QString localizedNameOfType(int type); // null for unknown types

    QVariantMap dictionaryRepresentation() const;

    int type() const { return m_type; }
    void setType(int type); // a new type resets the wheel angle
    QString typeAsString() const { return nameOfType(m_type); }
    QString typeAsLocalizedString() const { return localizedNameOfType(m_type); }

    PTWheelColorResolver* wheel() const;
    void setWheel(PTWheelColorResolver* wheel);

    // Plain stores; a colour on a wheel lets the wheel know, so that a lock on the key's look ends with
    // the first change of the key.
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    float wheelAngle() const { return m_wheelAngle; }
    void setWheelAngle(float angle) { store(m_wheelAngle, angle); }
    float saturation() const { return m_saturation; }
    void setSaturation(float s) { store(m_saturation, s); }
    float brightness() const { return m_brightness; }
    void setBrightness(float b) { store(m_brightness, b); }
    int offsetPosition() const { return m_offsetPosition; }
    void setOffsetPosition(int p) { store(m_offsetPosition, p); }
    bool usesAbsoluteSaturation() const { return m_usesAbsoluteSaturation; }
    void setUsesAbsoluteSaturation(bool b) { store(m_usesAbsoluteSaturation, b); }
    bool usesAbsoluteBrightness() const { return m_usesAbsoluteBrightness; }
    void setUsesAbsoluteBrightness(bool b) { store(m_usesAbsoluteBrightness, b); }

    bool wheelAngleIsAbsolute() const { return m_type == PTWheelColorTypeAbsoluteAngle; }
    bool wheelAngleIsRelative() const { return !wheelAngleIsAbsolute(); }
    bool usesAbsoluteWheelAngle() const { return wheelAngleIsAbsolute(); }

    // Degrees by which the colour is offset from the wheel angle (its own angle for type 129).
    float relativeWheelAngle() const { return relativeWheelAngleForWheel(wheel()); }
    float relativeWheelAngleForWheel(const PTWheelColorResolver* wheel) const;

    std::optional<platform::Color> previewColor() const; // nullopt without a wheel
    std::optional<platform::Color> previewColorWithWheel(const PTWheelColorResolver* wheel) const;

    // Name of the nearest colour of library `libraryIdentifier`. Deferred: answers the cached name when it
    // was found for this very preview colour and library; otherwise schedules a background lookup, answers
    // null and posts PTWheelColorDidUpdateLibraryColorNotification once the answer is cached.
    QString swatchLibraryColorNameWithLibraryIdentifier(const QString& libraryIdentifier, bool deferred = false);

    QString description() const;

private:
    template <typename T> void store(T& field, T value)
    {
        if (field == value) return;
        field = value;
        didChange();
    }
    void didChange();
    void _spooledLibraryLookupWithLibraryIdentifier(const QString& libraryIdentifier);
    static void _threadedLibraryLookupWithLibraryIdentifier(std::weak_ptr<PTWheelColor> color,
                                                            platform::Color previewColor,
                                                            const QString& libraryIdentifier);
    void _setLibraryColorNameWithInfo(const QVariantMap& info);
    QString currentPreviewState() const;

    int m_type = PTWheelColorTypeKey;
    // The wheel, and whether it still exists: checked on every stored change during a drag, so a
    // plain load rather than locking the anchor.
    PTWheelColorResolver* m_wheel = nullptr;
    std::weak_ptr<PTWheelColorResolver*> m_wheelAnchor;
    QString m_name;
    float m_wheelAngle = 0.0f;
    float m_saturation = 0.0f;
    float m_brightness = 0.0f;
    int m_offsetPosition = 0;
    bool m_usesAbsoluteSaturation = false;
    bool m_usesAbsoluteBrightness = false;
    QString m_cachedLibraryColorName;
    QString m_cachedLibraryIdentifier;
    QString m_cachedLibraryCalculatedState;
    QString m_searchLibraryIdentifier;
    QString m_searchLibraryCalculatedState;
};
