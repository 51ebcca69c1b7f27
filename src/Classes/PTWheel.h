#pragma once

#include "Color.h"
#include "Control.h"
#include "PTWheelColor.h"
#include "PTWheelModel.h"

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
// The state lives in its PTWheelModel; the wheel paints it, turns touches into changes of it and tells
// its delegate of every change, after redrawing. Its colours answer the wheel itself as their wheel.
class PTWheel : public platform::Control, public PTWheelColorResolver, private PTWheelModelObserver {
    Q_OBJECT
public:
    using ColorList = PTWheelModel::ColorList;

    explicit PTWheel(QWidget* parent = nullptr);
    explicit PTWheel(const QRectF& frame, QWidget* parent = nullptr);
    ~PTWheel() override;

    PTWheelModel& model() { return m_model; }
    const PTWheelModel& model() const { return m_model; }

    // --- Schemes -----------------------------------------------------------------------------------
    static QString nameOfColorScheme(int scheme) { return PTWheelModel::nameOfColorScheme(scheme); }
    static QString localizedNameOfColorScheme(int scheme) { return PTWheelModel::localizedNameOfColorScheme(scheme); }
    static QList<int> offsetPositionsForScheme(int scheme) { return PTWheelModel::offsetPositionsForScheme(scheme); }
    static float offsetAngleForScheme(int scheme) { return PTWheelModel::offsetAngleForScheme(scheme); }
    static int colorSchemeForIndex(int index) { return PTWheelModel::colorSchemeForIndex(index); }
    static bool dictionaryRepresentationIsValid(const QVariantMap& dict) { return PTWheelModel::dictionaryRepresentationIsValid(dict); }
    // The stored preview colours of a wheel dictionary, without building a wheel; empty when none.
    static std::vector<platform::Color> previewColorsWithDictionaryRepresentation(const QVariantMap& dict)
    {
        return PTWheelModel::previewColorsWithDictionaryRepresentation(dict);
    }

    PTWheelDelegate* delegate() const { return m_delegate; }
    void setDelegate(PTWheelDelegate* delegate) { m_delegate = delegate; }

    int mode() const override { return m_model.mode(); }
    void setMode(int mode);
    void setModeWithControl(QObject* sender); // a segmented control: its selected segment
    void setModeRGB(QObject* sender = nullptr) { Q_UNUSED(sender); setMode(PTWheelModeRGB); }
    void setModeRYB(QObject* sender = nullptr) { Q_UNUSED(sender); setMode(PTWheelModeRYB); }

    int spinMode() const { return m_model.spinMode(); }
    void setSpinMode(int spinMode) { m_model.setSpinMode(spinMode); }

    int colorScheme() const { return m_model.colorScheme(); }
    void setColorScheme(int scheme) { m_model.setColorScheme(scheme); }
    void setColorSchemeWithIndex(int index) { setColorScheme(colorSchemeForIndex(index)); }
    QString colorSchemeAsString() const { return m_model.colorSchemeAsString(); }
    QString colorSchemeAsLocalizedString() const { return m_model.colorSchemeAsLocalizedString(); }
    QList<int> offsetPositions() const { return m_model.offsetPositions(); }
    ColorList defaultColorsForScheme(int scheme) { return m_model.defaultColorsForScheme(scheme); }

    float wheelAngle() const override { return m_model.wheelAngle(); }
    void setWheelAngle(float angle) { m_model.setWheelAngle(angle); }
    float offsetAngle() const override { return m_model.offsetAngle(); }
    void setOffsetAngle(float angle) { m_model.setOffsetAngle(angle); }
    float hueForWheelAngle(float angle) const { return m_model.hueForWheelAngle(angle); }
    platform::Color primaryColor() const { return m_model.primaryColor(); }

    const PTWheelColorRef& keyColor() const override { return m_model.keyColor(); }
    void setKeyColor(const PTWheelColorRef& color) { m_model.setKeyColor(color); }
    const PTWheelColorRef& selectedColor() const { return m_model.selectedColor(); }
    void setSelectedColor(const PTWheelColorRef& color) { m_model.setSelectedColor(color); }

    // The colours in display order, key included; callers may reorder and remove in place.
    ColorList& colors() { return m_model.colors(); }
    const ColorList& colors() const { return m_model.colors(); }
    int numberOfColors() const { return m_model.numberOfColors(); }
    void invalidateColors() { m_model.invalidateColors(); }
    bool containsColor(const PTWheelColor* color) const override { return m_model.containsColor(color); }
    PTWheelColorRef addColor() { return m_model.addColor(); } // nullptr for schemes without a colour type

    // --- Resolving colours -------------------------------------------------------------------------
    std::optional<platform::Color> previewColorForWheelColor(const PTWheelColor* color) const override
    {
        return m_model.previewColorForWheelColor(color);
    }
    std::optional<platform::Color> previewColorForWheelColor(const PTWheelColorRef& c) const { return previewColorForWheelColor(c.get()); }
    std::vector<platform::Color> previewColors() const { return m_model.previewColors(); } // empty when none
    float absoluteAngleOfColor(const PTWheelColor* color) const { return m_model.absoluteAngleOfColor(color); }
    float absoluteSaturationOfColor(const PTWheelColor* color) const { return m_model.absoluteSaturationOfColor(color); }
    float absoluteBrightnessOfColor(const PTWheelColor* color) const { return m_model.absoluteBrightnessOfColor(color); }
    float absoluteAngleOfColor(const PTWheelColorRef& c) const { return absoluteAngleOfColor(c.get()); }
    float absoluteSaturationOfColor(const PTWheelColorRef& c) const { return absoluteSaturationOfColor(c.get()); }
    float absoluteBrightnessOfColor(const PTWheelColorRef& c) const { return absoluteBrightnessOfColor(c.get()); }
    void setAbsoluteSaturation(float saturation, PTWheelColor* color) { m_model.setAbsoluteSaturation(saturation, color); }
    void setAbsoluteBrightness(float brightness, PTWheelColor* color) { m_model.setAbsoluteBrightness(brightness, color); }
    void setKeyColorFromWheelColor(const PTWheelColor* color) { m_model.setKeyColorFromWheelColor(color); }
    void matchKeyColorToColor(const platform::Color& color) { matchKeyColorToColor(color, true); }
    void matchKeyColorToColor(const platform::Color& color, bool lockPreviewColor) { m_model.matchKeyColorToColor(color, lockPreviewColor); }
    void setKeyLockedPreviewColor(const std::optional<platform::Color>& color, const std::optional<platform::Color>& state)
    {
        m_model.setKeyLockedPreviewColor(color, state);
    }
    void invalidateKeyLockedPreviewColor() { m_model.invalidateKeyLockedPreviewColor(); }
    std::optional<platform::Color> keyLockedPreviewColor() const { return m_model.keyLockedPreviewColor(); }
    std::optional<platform::Color> keyLockedPreviewState() const { return m_model.keyLockedPreviewState(); }

    // --- Library and names -------------------------------------------------------------------------
    QString swatchLibrary() const { return m_model.swatchLibrary(); } // the stored library when the store knows it, else its first
    QString realSwatchLibrary() const { return m_model.realSwatchLibrary(); }
    void setSwatchLibrary(const QString& identifier) { m_model.setSwatchLibrary(identifier); }
    QString name() const { return m_model.name(); }
    // For scripts and screen readers: mode, scheme, angle, and each colour's shown hex, key and selection.
    QString describeContent() const override;
    void setName(const QString& name) { m_model.setName(name); }
    QString description() const { return m_model.description(); }
    void setDescription(const QString& description) { m_model.setDescription(description); }
    QString defaultName() const { return m_model.defaultName(); }

    void setBrightnessOfSelectedColor(QObject* sender); // a slider: its value
    void _setBrightnessOfColor(PTWheelColor* color, float value) { m_model._setBrightnessOfColor(color, value); }

    // --- The wheel dictionary ----------------------------------------------------------------------
    QVariantMap dictionaryRepresentation() const { return m_model.dictionaryRepresentation(); }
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
    // wheels (a few entries, keyed by size, hue mapping and scale); painted only when missing.
    QImage wheelImage(qreal scale) const;
    QImage wheelImage() const { return wheelImage(devicePixelRatioF()); }
    // Drops every cached disc (a memory warning); the next draw paints what it needs.
    static void invalidateWheelImage();
    static QImage paintWheelImage(const QSizeF& size, int mode, qreal scale);
    void drawRect(QPainter& painter, const QRectF& rect) override;
    // The wheel as drawn on screen, into a transparent image of `size` points at `scale`.
    QImage renderImage(qreal scale) const;

    // --- Touches -----------------------------------------------------------------------------------
    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesMoved(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;

    void wheelColorDidChange(const PTWheelColor& color) override { m_model.wheelColorDidChange(color); }

private:
    // The change step: redraw, then the delegate's callbacks for what changed.
    void wheelModelDidChange(PTWheelModel& model, unsigned changes) override;
    void addModeTransition();
    void drawWheel(QPainter& painter, qreal scale) const;
    // The disc, the scheme spokes and every marker but `above`'s, in wheel order.
    void drawBase(QPainter& painter, qreal scale, const PTWheelColor* above) const;
    void drawMarker(QPainter& painter, const PTWheelColorRef& color, qreal radius) const;
    std::vector<double> baseLayerKey(qreal scale) const;

    PTWheelDelegate* m_delegate = nullptr;
    PTWheelModel m_model;
    // What drawBase last drew on screen, kept while only the selected colour changes (a slider drag
    // repaints one marker over it instead of the whole wheel).
    mutable QImage m_baseLayer;
    mutable std::vector<double> m_baseLayerKey;
};
