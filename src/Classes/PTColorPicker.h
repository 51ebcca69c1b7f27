#pragma once

#include <QPointer>

#include <optional>

#include "BarButtonItem.h"
#include "Color.h"
#include "NavigationController.h"
#include "PTColorPickerModeController.h"
#include "PTSwatchWellControl.h"
#include "SegmentedControl.h"
#include "View.h"
#include "ViewController.h"

class PTColorPicker;
class PTColorPickerBasicModeController;
class PTColorPickerSliderModeController;
class PTColorPickerBookModeController;
class PTColorPickerPhotoModeController;

// Whoever opened the picker hears the chosen colour here when the user taps "Done"; cancelling sends
// nothing. A delegate that goes away takes itself off the shared picker.
class PTColorPickerDelegate {
public:
    virtual ~PTColorPickerDelegate();
    virtual void colorPickerDidSetColor(PTColorPicker& picker, const std::optional<platform::Color>& color)
    {
        Q_UNUSED(picker);
        Q_UNUSED(color);
    }
};

// The one colour picker of the application: a modal screen with its own navigation stack, a mode
// selector as its title, "Done", the original and the current colour wells and the container that shows
// the active mode (1 Basic, 2 Slider, 3 Book, 4 Photo). It lives for the whole run once created.
class PTColorPicker : public platform::ViewController {
    Q_OBJECT
public:
    enum Mode { NoMode = 0, BasicMode = 1, SliderMode = 2, BookMode = 3, PhotoMode = 4 };
    static constexpr double TransitionDuration = 0.3;
    static inline const QString TransitionKey = QStringLiteral("transitionViewAnimation");

    // The shared picker, created (with its view loaded and its mode restored) on first call.
    static PTColorPicker* sharedColorPicker();
    static bool sharedColorPickerExists();
    // Drops the shared picker; the next sharedColorPicker builds a new one.
    static void invalidateSharedColorPicker();

    ~PTColorPicker() override;

    PTColorPickerDelegate* delegate() const { return m_delegate; }
    void setDelegate(PTColorPickerDelegate* delegate) { m_delegate = delegate; }

    // Shows the colour in both wells and the active mode, then opens the picker.
    void showWithColor(const std::optional<platform::Color>& color);
    // Opens the picker over the application's navigation stack, the wells as they were left.
    void show(QObject* sender = nullptr);
    // "Done": tells the delegate the current colour, then closes.
    void done(QObject* sender = nullptr);
    void cancel(QObject* sender = nullptr);
    // Dismisses the picker, then saves its state.
    void close(QObject* sender = nullptr);
    bool isShown() const;

    int mode() const { return m_mode; }
    void setMode(int mode) { setMode(mode, true); }
    void setMode(int mode, bool animated);
    void setModeWithControl(QObject* sender);

    // The current colour is the current well's colour.
    std::optional<platform::Color> color() const;
    void setColor(const std::optional<platform::Color>& color);
    void setColorWithControl(QObject* sender);
    std::optional<platform::Color> originalColor() const;

    PTColorPickerModeController* activeModeController() const { return m_activeModeController; }
    // The mode controllers that exist now (null when not built yet or released).
    PTColorPickerBasicModeController* basicModeController() const;
    PTColorPickerSliderModeController* sliderModeController() const;
    PTColorPickerBookModeController* bookModeController() const;
    PTColorPickerModeController* existingModeController(int mode) const;
    // The Photo mode, created if needed but not made active (photos routed from other screens).
    PTColorPickerPhotoModeController* photoModeController();
    bool photoModeControllerExists() const { return existingModeController(PhotoMode) != nullptr; }
    void showDefaultImagePicker(QObject* sender = nullptr);

    void saveState();
    void restoreState();

    // The picker's own navigation stack, the one presented.
    platform::NavigationController* pickerNavigationController() const { return m_navigationController; }
    platform::BarButtonItem* doneButton() const { return m_doneButton; }
    platform::SegmentedControl* modeSegment() const { return m_modeSegment; }
    PTSwatchWellControl* originalWellControl() const { return m_originalWellControl; }
    PTSwatchWellControl* wellControl() const { return m_wellControl; }
    platform::View* modeContainerView() const { return m_modeContainerView; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Releases the modes that exist and are not shown.
    void didReceiveMemoryWarning() override;

private:
    PTColorPicker();
    PTColorPickerModeController* modeControllerFor(int mode);

    PTColorPickerDelegate* m_delegate = nullptr;
    int m_mode = NoMode;
    QPointer<PTColorPickerModeController> m_activeModeController;
    // Basic, Slider, Book and Photo, by mode number - 1; owned (QObject children).
    QPointer<PTColorPickerModeController> m_modeControllers[4];
    QPointer<platform::NavigationController> m_navigationController;
    QPointer<platform::BarButtonItem> m_doneButton;
    QPointer<platform::SegmentedControl> m_modeSegment;
    QPointer<PTSwatchWellControl> m_originalWellControl;
    QPointer<PTSwatchWellControl> m_wellControl;
    QPointer<platform::View> m_modeContainerView;
};
