/*
 * Declares the mode controller that turns a hue and a grid choice into one colour. Colours from
 * outside enter by setColor, those from the grid by setColorWithControl and those from the hue
 * controls by setBasicHue. The control accessors give null until loadView has run.
 */
#pragma once

#include <QImage>
#include <QPointer>

#include "BarButtonItem.h"
#include "PTBasicSpectrumControl.h"
#include "PTColorPickerModeController.h"
#include "PTHueSlider.h"
#include "SegmentedControl.h"
#include "Toolbar.h"

// The Basic mode: a hue, from the seven basic hues or the hue slider, then a saturation and brightness
// from the grid of that hue.
class PTColorPickerBasicModeController : public PTColorPickerModeController {
    Q_OBJECT
public:
    // Starts at 1, leaving 0 to mean that no hue control has been chosen yet.
    enum HueSelectionMode { HueSlider = 1, HueSegments = 2 };
    // Must agree with the cases of _basicHueForSegment and the number of segments made in
    // loadView.
    static constexpr int NumberOfBasicHues = 7;

    explicit PTColorPickerBasicModeController(const QString& nibName = QStringLiteral("PTColorPickerBasicMode"),
                                              QObject* parent = nullptr);
    ~PTColorPickerBasicModeController() override;

    void setColor(const std::optional<platform::Color>& color) override;
    void setColorWithControl(QObject* sender) override;
    void setBasicHue(QObject* sender);

    int hueSelectionMode() const { return m_hueSelectionMode; }
    void setHueSelectionMode(int mode) { setHueSelectionMode(mode, true); }
    void setHueSelectionMode(int mode, bool animated);
    void toggleHueSelectionMode(QObject* sender = nullptr);

    static float _basicHueForSegment(int segment);
    static QImage _basicHueSwatchForHue(float hue);

    PTBasicSpectrumControl* basicControl() const { return m_basicControl; }
    platform::Toolbar* hueToolbar() const { return m_hueToolbar; }
    platform::BarButtonItem* hueSelectionToggleButton() const { return m_hueSelectionToggleButton; }
    PTHueSlider* hueSlider() const { return m_hueSlider; }
    platform::SegmentedControl* basicHueSegmented() const { return m_basicHueSegmented; }

    void loadView() override;
    void viewDidLoad() override;

private:
    // Updates the controls only; the colour held stays as it is.
    void showColor(const std::optional<platform::Color>& color);

    // These pointers do not own: each turns null by itself when its object is deleted.
    QPointer<PTBasicSpectrumControl> m_basicControl;
    QPointer<platform::Toolbar> m_hueToolbar;
    QPointer<platform::BarButtonItem> m_hueSelectionToggleButton;
    QPointer<platform::BarButtonItem> m_hueItem; // the item wrapping the hue control shown
    QPointer<PTHueSlider> m_hueSlider;
    QPointer<platform::SegmentedControl> m_basicHueSegmented;
    int m_hueSelectionMode = 0;
    // Set while a grid choice is being handled, so that showColor can keep the grid's hue for
    // greys and black.
    bool m_colorFromGrid = false;
};
