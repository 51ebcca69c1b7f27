#pragma once

#include "Color.h"
#include "Control.h"
#include "PTWheelColor.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class PTWheel;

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

// Angle (degrees) and hue (0 to 1) in a wheel mode: RYB spreads red to yellow over 120 degrees.
float _hueForAngleAndMode(float angle, int mode);
float _angleForHueAndMode(float hue, int mode);
float _convertRYBAngle2Hue(float x, float x0, float x1, float h0, float h1);
float _convertRYBHue2Angle(float x, float x0, float x1, float h0, float h1);

// Brings a value into [lo, hi] as "subtract the span while above hi, add it while below lo" does, in
// constant time: a value above hi lands in (lo, hi], one below lo in [lo, hi). The result is the exact
// remainder, so it equals the stepwise one wherever those steps are exact floats (well beyond any real
// angle or percentage); for values so large that the steps would round or never end, it stays exact.
// NaN and infinities give lo.
float PTWheelWrapValue(float value, float lo, float hi);

// Receives every change of the wheel; each method is optional.
class PTWheelDelegate {
public:
    virtual ~PTWheelDelegate() = default;
    virtual void colorWheelDidChangeWheelAngle(PTWheel&) {}
    virtual void colorWheelDidChangeOffsetAngle(PTWheel&) {}
    virtual void colorWheelDidChangeMode(PTWheel&) {}
    virtual void colorWheelDidChangeColorScheme(PTWheel&) {}
    virtual void colorWheelDidChangeSelectedColor(PTWheel&) {}
    virtual void colorWheelDidChangeSpinMode(PTWheel&) {}
    virtual void colorWheelDidChangeSaturation(PTWheel&) {}
};

// The colour wheel: a whole colour scheme around a key colour, drawn on a hue disc and edited by touch.
class PTWheel : public platform::Control {
    Q_OBJECT
public:
    using ColorList = std::vector<PTWheelColorRef>;

    explicit PTWheel(QWidget* parent = nullptr);
    explicit PTWheel(const QRectF& frame, QWidget* parent = nullptr);
    ~PTWheel() override;

    // --- Schemes -----------------------------------------------------------------------------------
    static QString nameOfColorScheme(int scheme);          // null for unknown numbers
    static QString localizedNameOfColorScheme(int scheme); // null for unknown numbers
    static QList<int> offsetPositionsForScheme(int scheme);
    static float offsetAngleForScheme(int scheme);
    static int colorSchemeForIndex(int index); // 0 to 7; anything else None
    static bool dictionaryRepresentationIsValid(const QVariantMap& dict);
    // The stored preview colours of a wheel dictionary, without building a wheel; empty when none.
    static std::vector<platform::Color> previewColorsWithDictionaryRepresentation(const QVariantMap& dict);

    PTWheelDelegate* delegate() const { return m_delegate; }
    void setDelegate(PTWheelDelegate* delegate) { m_delegate = delegate; }

    int mode() const { return m_mode; }
    void setMode(int mode);
    void setModeWithControl(QObject* sender); // a segmented control: its selected segment
    void setModeRGB(QObject* sender = nullptr) { Q_UNUSED(sender); setMode(PTWheelModeRGB); }
    void setModeRYB(QObject* sender = nullptr) { Q_UNUSED(sender); setMode(PTWheelModeRYB); }

    int spinMode() const { return m_spinMode; }
    void setSpinMode(int spinMode);

    int colorScheme() const { return m_colorScheme; }
    void setColorScheme(int scheme);
    void setColorSchemeWithIndex(int index) { setColorScheme(colorSchemeForIndex(index)); }
    QString colorSchemeAsString() const { return nameOfColorScheme(m_colorScheme); }
    QString colorSchemeAsLocalizedString() const { return localizedNameOfColorScheme(m_colorScheme); }
    QList<int> offsetPositions() const { return offsetPositionsForScheme(m_colorScheme); }
    ColorList defaultColorsForScheme(int scheme); // makes a key when there is none

    float wheelAngle() const { return m_wheelAngle; }
    void setWheelAngle(float angle);
    float offsetAngle() const { return m_offsetAngle; }
    void setOffsetAngle(float angle);
    float hueForWheelAngle(float angle) const { return _hueForAngleAndMode(angle, m_mode); }
    platform::Color primaryColor() const;

    PTWheelColorRef keyColor() const { return m_keyColor; }
    void setKeyColor(const PTWheelColorRef& color) { m_keyColor = color; }
    PTWheelColorRef selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const PTWheelColorRef& color);

    // The colours in display order, key included; callers may reorder and remove in place.
    ColorList& colors() { return m_colors; }
    const ColorList& colors() const { return m_colors; }
    int numberOfColors() const { return static_cast<int>(m_colors.size()); }
    void invalidateColors() { m_colors.clear(); }
    bool containsColor(const PTWheelColor* color) const;
    PTWheelColorRef addColor(); // nullptr for schemes without a colour type

    // --- Resolving colours -------------------------------------------------------------------------
    std::optional<platform::Color> previewColorForWheelColor(const PTWheelColor* color);
    std::optional<platform::Color> previewColorForWheelColor(const PTWheelColorRef& c) { return previewColorForWheelColor(c.get()); }
    std::vector<platform::Color> previewColors(); // empty when none
    float absoluteAngleOfColor(const PTWheelColor* color) const;
    float absoluteSaturationOfColor(const PTWheelColor* color) const;
    float absoluteBrightnessOfColor(const PTWheelColor* color) const;
    float absoluteAngleOfColor(const PTWheelColorRef& c) const { return absoluteAngleOfColor(c.get()); }
    float absoluteSaturationOfColor(const PTWheelColorRef& c) const { return absoluteSaturationOfColor(c.get()); }
    float absoluteBrightnessOfColor(const PTWheelColorRef& c) const { return absoluteBrightnessOfColor(c.get()); }
    void setAbsoluteSaturation(float saturation, PTWheelColor* color);
    void setAbsoluteBrightness(float brightness, PTWheelColor* color);
    void setKeyColorFromWheelColor(const PTWheelColor* color);
    void matchKeyColorToColor(const platform::Color& color) { matchKeyColorToColor(color, true); }
    void matchKeyColorToColor(const platform::Color& color, bool lockPreviewColor);
    void setKeyLockedPreviewColor(const std::optional<platform::Color>& color, const std::optional<platform::Color>& state);
    void invalidateKeyLockedPreviewColor();
    std::optional<platform::Color> keyLockedPreviewColor() const { return m_keyLockedPreviewColor; }
    std::optional<platform::Color> keyLockedPreviewState() const { return m_keyLockedPreviewState; }

    // --- Library and names -------------------------------------------------------------------------
    QString swatchLibrary() const;     // the stored library when the store knows it, else its first
    QString realSwatchLibrary() const { return m_swatchLibrary; }
    void setSwatchLibrary(const QString& identifier) { m_swatchLibrary = identifier; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }
    QString defaultName() const;

    void setBrightnessOfSelectedColor(QObject* sender); // a slider: its value
    void _setBrightnessOfColor(PTWheelColor* color, float value);

    // --- The wheel dictionary ----------------------------------------------------------------------
    QVariantMap dictionaryRepresentation() const;
    void applyDictionaryRepresentation(const QVariantMap& dict) { applyDictionaryRepresentation(dict, true); }
    void applyDictionaryRepresentation(const QVariantMap& dict, bool animated);

    // --- Geometry (wheel frame: origin at the centre, y up, degrees counter-clockwise from 3 o'clock) --
    float wheelRadius() const;
    QPointF _convertPoint(const QPointF& viewPoint) const;
    static float _wheelAngleFromPoint(const QPointF& wheelPoint);
    QPointF _wheelPointFromAngle(float angle, float radius) const;
    QRectF rectOfColor(const PTWheelColor* color) const;
    PTWheelColorRef colorAtPoint(const QPointF& wheelPoint, const PTWheelColor* belowColor) const;
    // Marker order: list order with the key, then the selected colour, moved to the end (drawn on top).
    ColorList markerOrder() const;
    void _setSaturationOfColor(PTWheelColor* color, const QPointF& wheelPoint);

    // --- Drawing -----------------------------------------------------------------------------------
    // The hue disc for this wheel's size and mode at `scale` pixels a point, from a cache shared by all
    // wheels (a few entries, keyed by size, mode and scale); painted only when missing.
    QImage wheelImage(qreal scale) const;
    QImage wheelImage() const { return wheelImage(devicePixelRatioF()); }
    static void invalidateWheelImage();
    static QImage paintWheelImage(const QSizeF& size, int mode, qreal scale);
    void drawRect(QPainter& painter, const QRectF& rect) override;
    // The wheel as drawn on screen, into a transparent image of `size` points at `scale`.
    QImage renderImage(qreal scale);

    // --- Touches -----------------------------------------------------------------------------------
    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesMoved(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;

private:
    void commonInit();
    void redraw() { setNeedsDisplay(); }
    void drawWheel(QPainter& painter, qreal scale);

    PTWheelDelegate* m_delegate = nullptr;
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
