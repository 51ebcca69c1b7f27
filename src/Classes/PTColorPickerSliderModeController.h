/*
 * Gathers the sliders, fields, buttons and wheels of one colour into a single controller, which is
 * itself the data source and delegate of the wheels and the delegate of the text fields. Two
 * pieces of state describe the panel: which value it edits (m_pickerMode) and whether it is up
 * (m_pickerVisible). They are stored apart, so code that changes one must see to the other. The
 * controls are reached through guarded pointers that can be null.
 */
#pragma once

#include <QPointer>
#include <QStringList>

#include "Button.h"
#include "Label.h"
#include "PTColorPickerModeController.h"
#include "PTWebSafeSwatchControl.h"
#include "PickerView.h"
#include "SegmentedControl.h"
#include "Slider.h"
#include "TextField.h"

// The Slider mode: red, green and blue as sliders, integer fields (0 to 255) and value buttons, the
// colour as six hexadecimal digits, and the grid of web-safe colours. A value button slides up a panel
// with spinning wheels for the value (three decimal digits, or six hexadecimal ones).
class PTColorPickerSliderModeController : public PTColorPickerModeController,
                                          public platform::PickerViewDataSource,
                                          public platform::PickerViewDelegate,
                                          public platform::TextFieldDelegate {
    Q_OBJECT
public:
    // The methods below take and return the mode as a plain int, so the compiler does not stop a
    // number outside 0 to 4 from being passed in.
    enum PickerMode { PickerNone = 0, PickerRed = 1, PickerGreen = 2, PickerBlue = 3, PickerHex = 4 };
    static constexpr double ShowPanelDuration = 0.31;
    static constexpr double HidePanelDuration = 0.25;

    explicit PTColorPickerSliderModeController(const QString& nibName = QStringLiteral("PTColorPickerSliderMode"),
                                               QObject* parent = nullptr);
    ~PTColorPickerSliderModeController() override;

    // The colour is optional: a call with no value is legal and has to be handled, as well as one
    // with a colour.
    void setColor(const std::optional<platform::Color>& color) override;
    // A mode that stops being shown puts its panel away at once.
    void setDelegate(PTColorPicker* delegate) override;
    void setColorWithControl(QObject* sender) override;
    void syncFieldsWithSliders();

    void showPicker(QObject* sender);
    // The sender may be left out here, so the panel can be put away from code. showPicker and
    // previousNextPickerMode have no default, so their callers must name a sender.
    void hidePicker(QObject* sender = nullptr);
    void previousPickerMode(QObject* sender = nullptr);
    void nextPickerMode(QObject* sender = nullptr);
    void previousNextPickerMode(QObject* sender);
    int pickerMode() const { return m_pickerMode; }
    void setPickerMode(int mode);
    bool pickerIsVisible() const { return m_pickerVisible; }
    // Only stores the flag: no view moves and the mode stays as it was. Calling it alone does not
    // slide the panel.
    void setPickerVisible(bool visible) { m_pickerVisible = visible; }

    const QStringList& decLabels();
    // Both label lists are handed out by reference and the methods are not const, so a caller that
    // needs a list beyond this controller's life has to take a copy.
    const QStringList& hexLabels();
    // Static, so the offset depends on the mode number alone and not on what the panel is doing at
    // the time.
    static double _viewOffsetForPickerMode(int mode);
    QString _pickerStringValue() const;
    float _pickerFloatValue() const;
    // The integer shown for a component (value x 255, halves away from zero).
    static int displayedInteger(float value);

    // Spinning-wheel picker.
    int numberOfComponentsInPickerView(platform::PickerView&) override;
    int numberOfRowsInComponent(platform::PickerView&, int component) override;
    platform::View* viewForRow(platform::PickerView&, int row, int component, platform::View* reusingView) override;
    void didSelectRow(platform::PickerView&, int row, int component) override;

    // Fields.
    bool shouldChangeCharactersInRange(platform::TextField& field, platform::TextRange range,
                                       const QString& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;

    // These accessors give a raw pointer taken from a QPointer: null before the control has been
    // set, and null again once it is destroyed. Check the result and do not store it.
    platform::Slider* redSlider() const { return m_redSlider; }
    platform::Slider* greenSlider() const { return m_greenSlider; }
    platform::Slider* blueSlider() const { return m_blueSlider; }
    platform::TextField* redField() const { return m_redField; }
    platform::TextField* greenField() const { return m_greenField; }
    platform::TextField* blueField() const { return m_blueField; }
    platform::TextField* hexField() const { return m_hexField; }
    platform::Button* redButton() const { return m_redButton; }
    platform::Button* greenButton() const { return m_greenButton; }
    platform::Button* blueButton() const { return m_blueButton; }
    platform::Button* hexButton() const { return m_hexButton; }
    platform::View* pickerView() const { return m_pickerView; }
    platform::PickerView* picker() const { return m_picker; }
    platform::Label* pickerTitle() const { return m_pickerTitle; }
    platform::SegmentedControl* pickerPreviousNextButton() const { return m_pickerPreviousNextButton; }
    PTWebSafeSwatchControl* swatchControl() const { return m_swatchControl; }

    void loadView() override;
    void viewDidLoad() override;

private:
    // There are three sliders but four buttons, so PickerHex has a button and no slider of its
    // own.
    platform::Slider* sliderForMode(int mode) const;
    platform::Button* buttonForMode(int mode) const;
    void highlightButtonOfMode(int mode);
    void moveModeViewTo(double top, double duration);
    QRectF panelRestingFrame() const;
    void buildPanel();

    // QPointer does not own its object; it turns null when the object is deleted. The names are
    // declared red, blue, green, while PickerMode counts red, green, blue, so do not rely on
    // declaration order to match a mode.
    QPointer<platform::Slider> m_redSlider, m_blueSlider, m_greenSlider;
    QPointer<platform::TextField> m_redField, m_blueField, m_greenField, m_hexField;
    QPointer<platform::Button> m_redButton, m_blueButton, m_greenButton, m_hexButton;
    // The starting pair, no mode and not visible, describes a panel that is put away.
    int m_pickerMode = PickerNone;
    bool m_pickerVisible = false;
    QPointer<platform::View> m_pickerView;
    QPointer<platform::PickerView> m_picker;
    QPointer<platform::Label> m_pickerTitle;
    QPointer<platform::SegmentedControl> m_pickerPreviousNextButton;
    QPointer<PTWebSafeSwatchControl> m_swatchControl;
    QStringList m_decLabels;
    QStringList m_hexLabels;
};
