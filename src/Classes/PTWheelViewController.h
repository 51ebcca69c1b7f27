#pragma once

#include "AlertView.h"
#include "ImagePickerController.h"
#include "PTColorPicker.h"
#include "PTWheel.h"
#include "PTWheelOpenDialogController.h"
#include "PTWheelSaveDialogController.h"
#include "PickerView.h"
#include "TextField.h"
#include "ViewController.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace platform {
class Button;
class ImageView;
class SegmentedControl;
class Slider;
class Toolbar;
class View;
struct Notification;
}

class PTSwatchWellControl;
class PTSwatchWellSearchControl;
class PTWheelOptionsControl;
class PTWheelUIButton;

// The screen of the Color Wheel: the wheel, a well with the wheel's colours, the brightness slider of the
// selected colour, the spin lock and the options panel that slides up with the scheme picker, the mode,
// the wheel's name, a well of the key colour and the commands that open, save, e-mail and export wheels
// and open the colour picker and the photo picker. It is the wheel's delegate and keeps the wells and the
// slider in step with every change the wheel reports; the wheel itself persists as "Last Wheel State".
class PTWheelViewController : public platform::ViewController,
                              public PTWheelDelegate,
                              public PTWheelOpenDialogControllerDelegate,
                              public PTWheelSaveDialogControllerDelegate,
                              public platform::ImagePickerControllerDelegate,
                              public PTColorPickerDelegate,
                              private platform::PickerViewDataSource,
                              private platform::PickerViewDelegate,
                              private platform::TextFieldDelegate,
                              private platform::AlertViewDelegate {
    Q_OBJECT
public:
    explicit PTWheelViewController(const QString& nibName, QObject* parent = nullptr);
    ~PTWheelViewController() override;

    // Loads the layout first, so the stored wheel is in place before a caller changes it.
    PTWheel* wheel();
    void matchKeyColorToColor(const platform::Color& color);

    int spinMode();
    void setSpinMode(int mode) { setSpinMode(mode, true); }
    void setSpinMode(int mode, bool animated);
    static int schemePickerIndexOfColorScheme(int scheme);

    void saveState();
    void restoreState();

    // Actions.
    void showWheelOptions(QObject* sender = nullptr);
    void closeWheelOptions(QObject* sender = nullptr);
    void openWheel(QObject* sender = nullptr);
    void saveWheel(QObject* sender = nullptr);
    void sendEmail(QObject* sender = nullptr);
    void exportWheel(QObject* sender = nullptr);
    void showImagePicker(QObject* sender = nullptr);
    void showColorPicker(QObject* sender = nullptr);
    void showColors(QObject* sender = nullptr);
    void toggleSpinMode(QObject* sender = nullptr);
    void setBrightnessOfSelectedColor(QObject* sender);

    // The wheel's reports.
    void colorWheelDidChangeWheelAngle(PTWheel&) override;
    void colorWheelDidChangeMode(PTWheel&) override;
    void colorWheelDidChangeSpinMode(PTWheel&) override;
    void colorWheelDidChangeSaturation(PTWheel&) override;
    void colorWheelDidChangeColorScheme(PTWheel&) override;
    void colorWheelDidChangeSelectedColor(PTWheel&) override;

    // The colour picker's answer.
    void colorPickerDidSetColor(PTColorPicker& picker, const std::optional<platform::Color>& color) override;
    void colorPickerDidSetColor(const platform::Color& color);

    // The dialogs' answers.
    void didSelectFileAtPath(PTWheelOpenDialogController& dialog, const QString& path) override;
    void didSelectFileAtPath(PTWheelSaveDialogController& dialog, const QString& path) override;
    void saveDialogControllerDidCancel(PTWheelSaveDialogController& dialog) override;

    // The photo picker's answer.
    void didFinishPickingImage(platform::ImagePickerController& picker, const QImage& image, const QVariantMap& editingInfo) override;

    // Makes the screen that lists the wheel's colours; empty: the wheel colours list.
    using ColorsListFactory = std::function<platform::ViewController*(PTWheel* wheel, QObject* owner)>;
    static void setColorsListFactory(ColorsListFactory factory);
    platform::ViewController* colorsViewController() const { return m_colorsViewController; }

    // Where the save chooser of "Export…" first offers to put a palette file.
    static QString exportsFolder();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Outlets.
    PTWheelUIButton* spinModeButton = nullptr;
    platform::Button* findKeyButton = nullptr;
    QPointer<PTWheel> wheelView; // the view may go with the window before the screen does
    PTSwatchWellControl* wellControl = nullptr;
    platform::Toolbar* toolbar = nullptr;
    QPointer<platform::View> wheelOptionsView;
    platform::SegmentedControl* modeSegmented = nullptr;
    platform::PickerView* schemePicker = nullptr;
    platform::TextField* nameField = nullptr;
    PTSwatchWellSearchControl* wellSearchControl = nullptr;
    platform::Slider* colorBrightnessSlider = nullptr;
    PTWheelOptionsControl* optionsControl = nullptr;

    // Row texts of the scheme picker.
    static QStringList schemePickerRows();

private:
    int numberOfComponentsInPickerView(platform::PickerView&) override { return 1; }
    int numberOfRowsInComponent(platform::PickerView&, int) override { return 7; }
    double rowHeightForComponent(platform::PickerView&, int) override { return 36; }
    platform::View* viewForRow(platform::PickerView&, int row, int component, platform::View* reusingView) override;
    void didSelectRow(platform::PickerView&, int row, int component) override;
    bool textFieldShouldReturn(platform::TextField&) override;
    void keyboardWillToggle(const platform::Notification& notification);
    void closeAnimationDidStop();
    void updateSearchWell();
    void updateBrightnessSlider();
    void restorePanelFrame();
    void exportAs(int format);
    platform::NavigationController* modalNavigationController();
    void buildOptionsPanel();

    QPointer<platform::ViewController> m_colorsViewController;
    bool m_panelClosing = false; // between closeWheelOptions and the end of its slide
};
