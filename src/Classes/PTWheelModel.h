#pragma once
// The colour wheel's state and arithmetic: modes, schemes and their default colours, angles, the key
// and its lock, the selection, names, the swatch library and the wheel dictionary. No widget: the
// command-line tool builds wheels from this alone, and PTWheel paints and touches one.

#include "Color.h"
#include "PTWheelColor.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

// Keys of the wheel dictionary (saved documents and the stored wheel state).
inline const QString PTWheelPropertyNameVersion = QStringLiteral("Version");
inline const QString PTWheelPropertyNameName = QStringLiteral("Wheel Name");
inline const QString PTWheelPropertyNameDescription = QStringLiteral("Wheel Description");
inline const QString PTWheelPropertyNameMode = QStringLiteral("Wheel Mode");
inline const QString PTWheelPropertyNameColorScheme = QStringLiteral("Wheel Color Scheme");
inline const QString PTWheelPropertyNameOffsetAngle = QStringLiteral("Offset Angle");
inline const QString PTWheelPropertyNameWheelAngle = QStringLiteral("Wheel Angle");
inline const QString PTWheelPropertyNameSwatchLibrary = QStringLiteral("Swatch Library");
inline const QString PTWheelPropertyNameColors = QStringLiteral("Colors");
inline const QString PTWheelPropertyKeyLockedPreviewState = QStringLiteral("Key Locked Preview State");
inline const QString PTWheelPropertyKeyLockedPreviewColor = QStringLiteral("Key Locked Preview Color");

// Modes 0 and 1; a document may hold any other number, which is kept and maps hues as RYB does.
enum PTWheelMode : int { PTWheelModeRYB = 0, PTWheelModeRGB = 1 };

// Scheme numbers are single bits.
enum PTWheelColorScheme : int {
    PTWheelColorSchemeNone = 0,
    PTWheelColorSchemeMonochromatic = 1,
    PTWheelColorSchemeAnalogous = 2,
    PTWheelColorSchemeComplementary = 4,
    PTWheelColorSchemeSplitComplementary = 8,
    PTWheelColorSchemeTriadic = 16,
    PTWheelColorSchemeTetradic = 32,
    PTWheelColorSchemeSquare = 64,
};

namespace pallanto {
// Angle (degrees) and hue (0 to 1) in a wheel mode: RYB spreads red to yellow over 120 degrees. Every
// mode other than RGB maps as RYB.
float _hueForAngleAndMode(float angle, int mode);
float _angleForHueAndMode(float hue, int mode);
float _convertRYBAngle2Hue(float x, float x0, float x1, float h0, float h1);
float _convertRYBHue2Angle(float x, float x0, float x1, float h0, float h1);
} // namespace pallanto

// Brings a value into [lo, hi] as "subtract the span while above hi, add it while below lo" does, in
// constant time: a value above hi lands in (lo, hi], one below lo in [lo, hi). The result is the exact
// remainder, so it equals the stepwise one wherever those steps are exact floats (well beyond any real
// angle or percentage); for values so large that the steps would round or never end, it stays exact.
// NaN and infinities give lo.
float PTWheelWrapValue(float value, float lo, float hi);

// What changed in one step of the model; a step may change several things at once.
enum PTWheelChange : unsigned {
    PTWheelChangeWheelAngle = 1u << 0,
    PTWheelChangeOffsetAngle = 1u << 1,
    PTWheelChangeMode = 1u << 2,
    PTWheelChangeSelectedColor = 1u << 3,
    PTWheelChangeColorScheme = 1u << 4,
    PTWheelChangeSpinMode = 1u << 5,
    PTWheelChangeSaturation = 1u << 6, // a touch set a colour's saturation
    PTWheelChangeAppearance = 1u << 7, // colours, lock or values that show but have no callback of their own
};

class PTWheelModel;

// Hears every step that changed the model, once per step, after the whole step is done.
class PTWheelModelObserver {
public:
    virtual ~PTWheelModelObserver() = default;
    virtual void wheelModelDidChange(PTWheelModel& model, unsigned changes) = 0;
};

class PTWheelModel final : public PTWheelColorResolver {
public:
    using ColorList = std::vector<PTWheelColorRef>;

    // A new wheel: Analogous at angle 0 with a saturated, bright key, and the first swatch library.
    // `face` is what the colours answer as their wheel (the control over this model); null: the model.
    explicit PTWheelModel(PTWheelColorResolver* face = nullptr);
    ~PTWheelModel();

    // --- Schemes -----------------------------------------------------------------------------------
    static QString nameOfColorScheme(int scheme);          // null for unknown numbers
    static QString localizedNameOfColorScheme(int scheme); // null for unknown numbers
    static QList<int> offsetPositionsForScheme(int scheme);
    static float offsetAngleForScheme(int scheme);
    static int colorSchemeForIndex(int index); // 0 to 7; anything else None
    static bool dictionaryRepresentationIsValid(const QVariantMap& dict);
    // The stored preview colours of a wheel dictionary, without building a wheel; empty when none.
    static std::vector<platform::Color> previewColorsWithDictionaryRepresentation(const QVariantMap& dict);
    // The mode a dictionary sets when applied.
    static int modeOfDictionary(const QVariantMap& dict);

    PTWheelModelObserver* observer() const { return m_observer; }
    void setObserver(PTWheelModelObserver* observer) { m_observer = observer; }

    int mode() const override { return m_mode; }
    void setMode(int mode);

    int spinMode() const { return m_spinMode; }
    void setSpinMode(int spinMode);

    int colorScheme() const { return m_colorScheme; }
    void setColorScheme(int scheme);
    QString colorSchemeAsString() const { return nameOfColorScheme(m_colorScheme); }
    QString colorSchemeAsLocalizedString() const { return localizedNameOfColorScheme(m_colorScheme); }
    QList<int> offsetPositions() const { return offsetPositionsForScheme(m_colorScheme); }
    ColorList defaultColorsForScheme(int scheme); // makes a key when there is none

    float wheelAngle() const override { return m_wheelAngle; }
    void setWheelAngle(float angle);
    float offsetAngle() const override { return m_offsetAngle; }
    void setOffsetAngle(float angle);
    float hueForWheelAngle(float angle) const { return pallanto::_hueForAngleAndMode(angle, m_mode); }
    platform::Color primaryColor() const;

    const PTWheelColorRef& keyColor() const override { return m_keyColor; }
    void setKeyColor(const PTWheelColorRef& color);
    const PTWheelColorRef& selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const PTWheelColorRef& color);

    // The colours in display order, key included; callers may reorder and remove in place.
    ColorList& colors() { return m_colors; }
    const ColorList& colors() const { return m_colors; }
    int numberOfColors() const { return static_cast<int>(m_colors.size()); }
    void invalidateColors() { m_colors.clear(); }
    bool containsColor(const PTWheelColor* color) const override;
    PTWheelColorRef addColor(); // nullptr for schemes without a colour type

    // --- Resolving colours -------------------------------------------------------------------------
    // The key answers its locked colour while the lock holds. Never changes the model.
    std::optional<platform::Color> previewColorForWheelColor(const PTWheelColor* color) const override;
    std::vector<platform::Color> previewColors() const; // empty when none
    float absoluteAngleOfColor(const PTWheelColor* color) const;
    float absoluteSaturationOfColor(const PTWheelColor* color) const;
    float absoluteBrightnessOfColor(const PTWheelColor* color) const;
    void setAbsoluteSaturation(float saturation, PTWheelColor* color);
    void setAbsoluteBrightness(float brightness, PTWheelColor* color);
    // Saturation in percent of the radius, as a touch sets it: clamped to 0 to 100, relative colours
    // keep it relative to the key. No report of its own: the touch reports.
    void setSaturationFromTouch(PTWheelColor* color, float percent);
    void setKeyColorFromWheelColor(const PTWheelColor* color);
    void matchKeyColorToColor(const platform::Color& color, bool lockPreviewColor = true);
    void setKeyLockedPreviewColor(const std::optional<platform::Color>& color, const std::optional<platform::Color>& state);
    void invalidateKeyLockedPreviewColor();
    std::optional<platform::Color> keyLockedPreviewColor() const { return m_keyLockedPreviewColor; }
    std::optional<platform::Color> keyLockedPreviewState() const { return m_keyLockedPreviewState; }

    // --- Library and names -------------------------------------------------------------------------
    QString swatchLibrary() const; // the stored library when the store knows it, else its first
    QString realSwatchLibrary() const { return m_swatchLibrary; }
    void setSwatchLibrary(const QString& identifier) { m_swatchLibrary = identifier; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }
    QString defaultName() const;

    void _setBrightnessOfColor(PTWheelColor* color, float value);

    // --- The wheel dictionary ----------------------------------------------------------------------
    QVariantMap dictionaryRepresentation() const;
    // Assigns every field and then reports once what differs from before.
    void applyDictionaryRepresentation(const QVariantMap& dict);

    void wheelColorDidChange(const PTWheelColor& color) override;

private:
    // The one change step: the key lock is checked, then the observer hears of `changes`.
    void report(unsigned changes);
    // A lock holds only while the key's computed colour is the one it was matched at.
    void checkKeyLock();
    std::optional<platform::Color> computedPreviewColor(const PTWheelColor* color) const;
    unsigned assignWheelAngle(float angle);
    unsigned assignOffsetAngle(float angle);
    unsigned assignColorScheme(int scheme);
    unsigned assignMode(int mode);
    unsigned assignKeyMatch(const platform::Color& color, bool lockPreviewColor);
    void adopt(const PTWheelColorRef& color) { color->setWheel(m_face); }

    PTWheelColorResolver* m_face;
    PTWheelModelObserver* m_observer = nullptr;
    QString m_name;
    QString m_description;
    int m_mode = PTWheelModeRYB;
    int m_spinMode = 0;
    int m_colorScheme = PTWheelColorSchemeNone;
    float m_wheelAngle = 0.0f;
    float m_offsetAngle = 0.0f;
    QString m_swatchLibrary;
    PTWheelColorRef m_keyColor;
    PTWheelColorRef m_selectedColor;
    ColorList m_colors;
    std::optional<platform::Color> m_keyLockedPreviewState;
    std::optional<platform::Color> m_keyLockedPreviewColor;
};
