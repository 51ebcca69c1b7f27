#pragma once

#include "AlertView.h"
#include "Color.h"
#include "PickerView.h"
#include "PTColorPicker.h"
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PTWheelOffsetSegmented.h"
#include "TableView.h"
#include "TextField.h"
#include "ViewController.h"
#include "ZVCustomSlider.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class PTSwatchWellSearchControl;
class PTSwatchWellView;
namespace platform {
class ActivityIndicator;
class BarButtonItem;
class Button;
class Label;
class SegmentedControl;
class Slider;
class Toolbar;
class View;
}

// The screen of one wheel colour: its preview, editable name, type, RGB, HSB and hexadecimal values, the
// nearest colour of the wheel's library (looked up in the background), and the controls that change it:
// hue, saturation and brightness for the key colour (or the shared colour picker), offset position,
// saturation and brightness for the others. It also makes a colour the key, deletes one after asking,
// steps to the previous or next colour, chooses the library, and offers a digit picker for exact values.
//
// The screen holds neither the wheel nor the colour alive: the wheel screen owns the wheel and the wheel
// its colours. A colour that leaves the wheel by another path leaves the screen showing what it showed,
// with nothing left to change.
class PTWheelColorDetailViewController : public platform::ViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate,
                                         public platform::TextFieldDelegate,
                                         public platform::AlertViewDelegate,
                                         public platform::PickerViewDataSource,
                                         public platform::PickerViewDelegate,
                                         public PTColorPickerDelegate {
    Q_OBJECT
public:
    // Value picker modes.
    enum PickerMode : int { PickerModeUnknown = 0, PickerModeHue = 1, PickerModeSaturation = 2, PickerModeBrightness = 3 };

    // initWithNibName: "PTWheelColorDetailView".
    explicit PTWheelColorDetailViewController(const QString& nibName = QStringLiteral("PTWheelColorDetailView"),
                                              QObject* parent = nullptr);
    ~PTWheelColorDetailViewController() override;

    PTWheel* colorWheel() const { return m_colorWheel.data(); }
    void setColorWheel(PTWheel* wheel) { m_colorWheel = wheel; }
    // The colour shown, while it lives; nullptr once it has gone.
    PTWheelColorRef color() const { return m_color.lock(); }
    void setColor(const PTWheelColorRef& color);
    platform::TableView* parentTableView() const { return m_parentTableView.data(); }
    void setParentTableView(platform::TableView* tableView) { m_parentTableView = tableView; }
    QString libraryName() const { return m_libraryName; }
    void setLibraryName(const QString& name);

    void updateInformation();
    void populateLibraryInfo();
    bool currentColorIsKeyColor() const;

    // Actions.
    void setHue(QObject* sender);
    void setSaturation(QObject* sender);
    void setBrightness(QObject* sender);
    void slidersDidBeginEditing(QObject* sender = nullptr);
    void slidersDidEndEditing(QObject* sender = nullptr);
    void setOffsetPosition(QObject* sender);
    void makeKeyColor(QObject* sender = nullptr);
    void deleteColor(QObject* sender = nullptr); // delete: ("delete" is a keyword)
    void showPreviousNextDetail(QObject* sender);
    void showColorPicker(QObject* sender = nullptr);
    // The shared colour picker's answer for the key colour.
    void colorPickerDidSetColor(PTColorPicker& picker, const std::optional<platform::Color>& color) override;
    void colorPickerDidSetColor(const platform::Color& color);

    // --- The value picker ----------------------------------------------------------------------------
    int pickerMode() const { return m_pickerMode; }
    void setPickerMode(int mode);
    bool pickerIsVisible() const { return m_pickerVisible; }
    void setPickerVisible(bool visible) { m_pickerVisible = visible; }
    void showPicker(QObject* sender);
    void hidePicker(QObject* sender = nullptr);
    void previousNextPickerMode(QObject* sender);
    void nextPickerMode(QObject* sender = nullptr);
    void previousPickerMode(QObject* sender = nullptr);
    void showPickerDidStop(const QString& animationID, bool finished, void* context);
    void hidePickerDidStop(const QString& animationID, bool finished, void* context);
    // The y position the screen's view takes while the picker is shown in a mode.
    static double _viewOffsetForPickerMode(int mode);
    static QString titleForPickerMode(int mode); // localised
    QString _pickerStringValue();
    float _pickerFloatValue();
    const QStringList& decLabels();

    // Outlets of the layout.
    platform::TableView* listView() const { return m_listView; }
    platform::TableViewCell* rgbViewCell() const { return m_rgbViewCell; }
    platform::Label* rgbViewCellLabel() const { return m_rgbViewCellLabel; }
    platform::TableViewCell* hsbViewCell() const { return m_hsbViewCell; }
    platform::Label* hsbViewCellLabel() const { return m_hsbViewCellLabel; }
    platform::ActivityIndicator* libraryActivity() const { return m_libraryActivity; }
    PTSwatchWellView* libraryWellView() const { return m_libraryWellView; }
    platform::TableViewCell* libraryViewCell() const { return m_libraryViewCell; }
    platform::Label* libraryLibraryViewCellLabel() const { return m_libraryLibraryViewCellLabel; }
    platform::Label* libraryViewCellLabel() const { return m_libraryViewCellLabel; }
    PTSwatchWellView* wellView() const { return m_wellView; }
    platform::TextField* nameField() const { return m_nameField; }
    platform::Label* typeLabel() const { return m_typeLabel; }
    platform::Toolbar* toolbar() const { return m_toolbar; }
    platform::BarButtonItem* makeKeyButton() const { return m_makeKeyButton; }
    platform::BarButtonItem* deleteButton() const { return m_deleteButton; }
    platform::Toolbar* keyToolbar() const { return m_keyToolbar; }
    PTSwatchWellSearchControl* keySearchControl() const { return m_keySearchControl; }
    platform::Button* hueButton() const { return m_hueButton; }
    platform::Button* saturationButton() const { return m_saturationButton; }
    platform::Button* brightnessButton() const { return m_brightnessButton; }
    ZVCustomSlider* hueSlider() const { return m_hueSlider; }
    ZVCustomSlider* saturationSlider() const { return m_saturationSlider; }
    ZVCustomSlider* brightnessSlider() const { return m_brightnessSlider; }
    platform::Label* hueLabel() const { return m_hueLabel; }
    PTWheelOffsetSegmented* offsetSegmented() const { return m_offsetSegmented; }
    platform::SegmentedControl* prevNextSegmented() const { return m_prevNextSegmented; }
    platform::View* pickerView() const { return m_pickerView; }
    platform::PickerView* picker() const { return m_picker; }
    platform::Label* pickerTitle() const { return m_pickerTitle; }
    platform::SegmentedControl* pickerPrevNextModeButton() const { return m_pickerPrevNextModeButton; }
    platform::Button* pickerCloseButton() const { return m_pickerCloseButton; }
    // The alert asking before a delete, while it is shown.
    platform::AlertView* deleteAlert() const { return m_deleteAlert.data(); }

    // Screen.
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override {}

    // Table: the RGB row and the library row.
    int numberOfRowsInSection(platform::TableView&, int) override { return 2; }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath p) override;
    double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath p) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath p) override;

    // Name field.
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

    // Delete confirmation.
    void didDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

    // Digit picker.
    int numberOfComponentsInPickerView(platform::PickerView&) override { return 3; }
    int numberOfRowsInComponent(platform::PickerView&, int component) override;
    platform::View* viewForRow(platform::PickerView& pickerView, int row, int component, platform::View* reusingView) override;
    void didSelectRow(platform::PickerView& pickerView, int row, int component) override;

private:
    // The colour while it lives and is still one of the wheel's colours.
    PTWheelColorRef liveColor() const;
    std::optional<platform::Color> previewColor() const;
    void replaceOffsetControl(const PTWheelColorRef& color);
    void highlightPickerButtons(int mode);
    void stopObservingLibrary();
    void buildPicker(platform::View* root);

    // --- Outlets ---
    platform::TableView* m_listView = nullptr;
    platform::TableViewCell* m_rgbViewCell = nullptr;
    platform::Label* m_rgbViewCellLabel = nullptr;
    platform::TableViewCell* m_hsbViewCell = nullptr;
    platform::Label* m_hsbViewCellLabel = nullptr;
    platform::ActivityIndicator* m_libraryActivity = nullptr;
    PTSwatchWellView* m_libraryWellView = nullptr;
    platform::TableViewCell* m_libraryViewCell = nullptr;
    platform::Label* m_libraryLibraryViewCellLabel = nullptr;
    platform::Label* m_libraryViewCellLabel = nullptr;
    // The wheel screen owns the wheel.
    QPointer<PTWheel> m_colorWheel;
    PTSwatchWellView* m_wellView = nullptr;
    platform::TextField* m_nameField = nullptr;
    platform::Label* m_typeLabel = nullptr;
    QString m_libraryName;
    platform::Toolbar* m_toolbar = nullptr;
    platform::BarButtonItem* m_makeKeyButton = nullptr;
    platform::BarButtonItem* m_deleteButton = nullptr;
    platform::Toolbar* m_keyToolbar = nullptr;
    PTSwatchWellSearchControl* m_keySearchControl = nullptr;
    platform::Button* m_saturationButton = nullptr;
    platform::Button* m_brightnessButton = nullptr;
    ZVCustomSlider* m_hueSlider = nullptr;
    platform::Button* m_hueButton = nullptr;
    platform::Label* m_hueLabel = nullptr;
    platform::Label* m_hueCaption = nullptr; // names the hue slider, shown with it
    QPointer<PTWheelOffsetSegmented> m_offsetSegmented;
    ZVCustomSlider* m_saturationSlider = nullptr;
    ZVCustomSlider* m_brightnessSlider = nullptr;
    QPointer<platform::SegmentedControl> m_prevNextSegmented;
    // The list's table, owned by the list.
    QPointer<platform::TableView> m_parentTableView;
    int m_pickerMode = PickerModeUnknown;
    bool m_pickerVisible = false;
    QPointer<platform::View> m_pickerView;
    platform::PickerView* m_picker = nullptr;
    platform::Label* m_pickerTitle = nullptr;
    platform::SegmentedControl* m_pickerPrevNextModeButton = nullptr;
    platform::Button* m_pickerCloseButton = nullptr;
    // The wheel owns its colours: the screen only looks at this one while it lives.
    std::weak_ptr<PTWheelColor> m_color;
    QStringList m_decLabels;
    QString m_rgbLabelTemplate;
    QString m_hsbLabelTemplate;
    bool m_rgbTemplateKept = false;
    bool m_hsbTemplateKept = false;
    QString m_libraryLabelTemplate;
    QString m_libraryLibraryLabelTemplate;
    QPointer<platform::AlertView> m_deleteAlert;
    std::weak_ptr<PTWheelColor> m_deleteAlertColor;

    bool m_suspendLibraryUpdates = false;
    bool m_successsiveRun = false;
    // The one library-name notification this screen waits for: its sender.
    const void* m_observedColor = nullptr;
};
