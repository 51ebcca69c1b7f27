/*
 * Runs the application's one modal colour picker, from building it to reporting the chosen colour.
 * The first request creates the picker under a private owner and loads its view; viewDidLoad then
 * wraps it in its own navigation stack and restores the last mode. The current well is itself the
 * store of the current colour: color() reads it, and setColor() writes it and passes the colour on
 * to the active mode. Mode controllers are built on first use and kept in four slots, from which a
 * memory warning drops those not active. Closing saves the mode number for the next run.
 */
#include "PTColorPicker.h"

#include <algorithm>
#include <cmath>

#include "Animation.h"
#include "Application.h"
#include "BarButtonItem.h"
#include "Label.h"
#include "Localization.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PTColorPickerBasicModeController.h"
#include "PTColorPickerBookModeController.h"
#include "PTColorPickerModeController.h"
#include "PTColorPickerPhotoModeController.h"
#include "PTColorPickerSliderModeController.h"
#include "PTColorPickerModes.h"
#include "PTPreferenceKeys.h"
#include "PTSwatchWellControl.h"
#include "PropertyList.h"
#include "SegmentedControl.h"
#include "UserDefaults.h"
#include "View.h"

using platform::Color;

namespace {

// The shared picker and its navigation stack are children of this owner, which no screen or container
// ever adopts or deletes: they live until invalidateSharedColorPicker.
QObject* _pickerOwner = nullptr;
// A plain pointer, so it must be cleared by hand wherever the picker dies:
// invalidateSharedColorPicker and the destructor both do so.
PTColorPicker* _sharedColorPicker = nullptr;

// Geometry of the picker's screen (below its 44-point bar): the two wells across the top, the mode
// container under them.
constexpr double kCaptionTop = 2, kCaptionHeight = 14;
// The captions end at 2 + 14 = 16, one point above the wells; the wells end at 17 + 24 = 41, five
// points above the container at 46.
constexpr double kWellTop = 17;
constexpr double kWellHeight = 24;
constexpr double kContainerTop = 46;

// Indexed by mode number - 1, so SliderMode (2) takes entry 1. The order must follow the Mode
// enum.
const char* const kModeLayouts[4] = {"PTColorPickerBasicMode", "PTColorPickerSliderMode", "PTColorPickerBookMode",
                                     "PTColorPickerPhotoMode"};

// The picker's own stack keeps its bar and views through memory warnings: the bar holds the picker's
// mode selector, which must not go with a released bar.
class PickerNavigationController : public platform::NavigationController {
public:
    using NavigationController::NavigationController;
    void didReceiveMemoryWarning() override {}
};

// Colours reach the picker from documents and other screens; its controls show components from 0 to 1.
std::optional<Color> withinRange(const std::optional<Color>& color)
{
    // No colour stays no colour; it does not turn into black.
    if (!color) return color;
    // The finite test comes first because clamp would let a NaN through. So 1.4 becomes 1, -0.2
    // becomes 0, and NaN or infinity becomes 0.
    auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    // Alpha is always set to 1: a translucent colour enters the picker opaque.
    return Color(unit(color->red), unit(color->green), unit(color->blue), 1.0f);
}

// Null when the application has no delegate; show() then does nothing.
platform::NavigationController* applicationNavigationController()
{
    platform::ApplicationDelegate* d = platform::Application::sharedApplication()->delegate();
    return d ? d->navigationController() : nullptr;
}

} // namespace

PTColorPickerDelegate::~PTColorPickerDelegate()
{
    // Reads the global pointer rather than calling sharedColorPicker(), which would build a picker
    // just to detach from it.
    if (_sharedColorPicker && _sharedColorPicker->delegate() == this) _sharedColorPicker->setDelegate(nullptr);
}

PTColorPicker* PTColorPicker::sharedColorPicker()
{
    if (!_sharedColorPicker) {
        _pickerOwner = new QObject;
        _pickerOwner->setObjectName(QStringLiteral("PTColorPickerOwner"));
        _sharedColorPicker = new PTColorPicker;
        // The parent must be set before the view loads, because viewDidLoad hands parent() on to
        // the navigation stack it creates.
        _sharedColorPicker->setParent(_pickerOwner);
        _sharedColorPicker->view();
    }
    return _sharedColorPicker;
}

bool PTColorPicker::sharedColorPickerExists()
{
    return _sharedColorPicker != nullptr;
}

void PTColorPicker::invalidateSharedColorPicker()
{
    if (!_sharedColorPicker) return;
    PTColorPicker* picker = _sharedColorPicker;
    // A picker on screen is dismissed first, without animation, so that the presenter lets go of
    // the stack before it is deleted below.
    if (picker->isShown()) {
        if (platform::NavigationController* nav = picker->pickerNavigationController())
            if (platform::ViewController* presenter = nav->presentingViewController())
                presenter->dismissModalViewController(false);
    }
    // Both globals are cleared before anything is deleted, so code that runs during the deletions
    // finds no shared picker instead of a half-destroyed one.
    _sharedColorPicker = nullptr;
    QObject* owner = _pickerOwner;
    _pickerOwner = nullptr;
    // The stack goes first: its view holds the picker's, which must not outlive the picker's owner.
    delete picker->m_navigationController.data();
    // Deleting the picker takes it out of its owner's children, so deleting the owner next does
    // not delete it twice.
    delete picker;
    delete owner;
}

PTColorPicker::PTColorPicker() : ViewController(QStringLiteral("PTColorPicker")) {}

PTColorPicker::~PTColorPicker()
{
    // Only the shared instance clears the global. The loop below deletes the modes while the
    // picker's members still exist, earlier than QObject would delete its children.
    if (_sharedColorPicker == this) _sharedColorPicker = nullptr;
    // Modes save what they must (the Photo mode's photo) as they go.
    for (auto& mode : m_modeControllers) delete mode.data();
}

// Builds the wells, the captions and the mode container. The mode selector is created here too but
// gets no place in this tree: viewDidLoad makes it the title of the navigation bar.
void PTColorPicker::loadView()
{
    using platform::View;
    auto* root = new View(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    root->setBackgroundColor(Color::white(0.16f));
    root->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);

    // Small captions say which well is which.
    const struct {
        const char* text;
        double x;
    } captions[] = {{"Original", 8}, {"Current", 164}};
    for (const auto& c : captions) {
        auto* caption = new platform::Label(QRectF(c.x, kCaptionTop, 148, kCaptionHeight));
        caption->setText(platform::localizedString(c.text));
        caption->setFont(platform::systemFontOfSize(11));
        caption->setTextColor(Color::white(1, 0.65f));
        caption->setBackgroundColor(Color::clearColor());
        caption->setUserInteractionEnabled(false);
        // An x below 100 marks the left caption, which stays at the left edge; the other one keeps
        // to the right edge, as its well does.
        caption->setAutoresizingMask(c.x < 100 ? View::FlexibleRightMargin : View::FlexibleLeftMargin);
        root->addSubview(caption);
    }
    // The wells span 8 to 156 and 164 to 312, which leaves a gap of 8 points between them.
    m_originalWellControl = new PTSwatchWellControl(QRectF(8, kWellTop, 148, kWellHeight));
    m_originalWellControl->setAccessibleName(platform::localizedString("Original color"));
    m_originalWellControl->setAutoresizingMask(View::FlexibleRightMargin | View::FlexibleWidth);
    root->addSubview(m_originalWellControl);
    m_wellControl = new PTSwatchWellControl(QRectF(164, kWellTop, 148, kWellHeight));
    m_wellControl->setAccessibleName(platform::localizedString("Current color"));
    // The current well only displays. The original well keeps its touches, since tapping it brings
    // the original colour back.
    m_wellControl->setUserInteractionEnabled(false);
    m_wellControl->setAutoresizingMask(View::FlexibleLeftMargin | View::FlexibleWidth);
    root->addSubview(m_wellControl);

    m_modeContainerView = new View(QRectF(0, kContainerTop, root->frame().width(), root->frame().height() - kContainerTop));
    m_modeContainerView->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    m_modeContainerView->setBackgroundColor(Color::blackColor());
    root->addSubview(m_modeContainerView);

    // The titles must stay in the order of the Mode enum, because a segment's index + 1 is taken
    // as the mode number.
    m_modeSegment = new platform::SegmentedControl(
        QStringList{platform::localizedString("Basic"), platform::localizedString("Sliders"),
                    platform::localizedString("Book"), platform::localizedString("Photo")});
    m_modeSegment->setSegmentedControlStyle(platform::SegmentedControl::Style::Bar);
    m_modeSegment->setFrame(QRectF(0, 0, 236, 30));
    m_modeSegment->addTarget(this, [this](QObject* sender) { setModeWithControl(sender); },
                             platform::Control::EventValueChanged);
    m_originalWellControl->addTarget(this, [this](QObject* sender) { setColorWithControl(sender); },
                                     platform::Control::EventTouchUpInside);
    setView(root);
}

// Finishes what needs the view tree. restoreState comes after the selector, the container and the
// stack exist, because it ends in setMode, which works on the selector and the container.
void PTColorPicker::viewDidLoad()
{
    m_originalWellControl->setRendersAsButton(false);
    m_wellControl->setRendersAsButton(false);

    m_navigationController = new PickerNavigationController(nullptr, parent());
    // The picker is the root screen of its own stack; show() presents the stack, not the picker
    // itself.
    m_navigationController->pushViewController(this, false);

    navigationItem()->setTitleView(m_modeSegment);
    m_navigationController->navigationBar()->setTintColor(Color::grayColor());

    m_doneButton = new platform::BarButtonItem(platform::BarButtonItem::SystemItem::Done, this);
    connect(m_doneButton, &platform::BarButtonItem::triggered, this, [this] { done(); });
    navigationItem()->setRightBarButtonItem(m_doneButton);
    // Only the Book mode pushes a screen: its list goes back to the libraries.
    navigationItem()->setBackBarButtonItem(
        new platform::BarButtonItem(platform::localizedString("Libraries"), platform::BarButtonItem::Style::Bordered, this));

    m_originalWellControl->setDrawsFrame(false);
    m_wellControl->setDrawsFrame(false);

    restoreState();
    m_modeSegment->setTintColor(Color::white(0.5f));
}

bool PTColorPicker::isShown() const
{
    return m_navigationController && m_navigationController->isBeingPresentedModally();
}

// The original well is written here and not in setColor, so it keeps the starting colour while the
// user tries others. The view must already be loaded, as sharedColorPicker sees to.
void PTColorPicker::showWithColor(const std::optional<Color>& color)
{
    m_originalWellControl->setColor(withinRange(color));
    setColor(color);
    show();
}

void PTColorPicker::show(QObject*)
{
    platform::NavigationController* appNav = applicationNavigationController();
    // A second call while the picker is up is ignored, so the stack is not presented twice.
    if (!appNav || !m_navigationController || isShown()) return;
    appNav->presentModalViewController(m_navigationController, true);
}

void PTColorPicker::done(QObject*)
{
    // The delegate hears the colour before the dismissal starts, so isShown() can still be true
    // during its callback. The colour may be empty if none was set.
    if (m_delegate) m_delegate->colorPickerDidSetColor(*this, color());
    close();
}

// Skips the delegate but still goes through close(), so the mode is saved. The wells keep the
// colour last tried.
void PTColorPicker::cancel(QObject*)
{
    close();
}

void PTColorPicker::close(QObject*)
{
    // Only the dismissal depends on being shown; the state is saved either way.
    if (isShown()) {
        if (platform::ViewController* presenter = m_navigationController->presentingViewController())
            presenter->dismissModalViewController(true);
    }
    saveState();
}

// Swaps the mode on show: finds or builds its controller, moves the delegate link and the current
// colour over to it, then exchanges the views in the container.
void PTColorPicker::setMode(int mode, bool animated)
{
    if (mode == m_mode) return;
    PTColorPickerModeController* old = m_activeModeController;
    if (mode >= BasicMode && mode <= PhotoMode) m_activeModeController = modeControllerFor(mode);
    PTColorPickerModeController* active = m_activeModeController;
    if (!active) return;
    platform::View* modeView = active->view();
    if (!modeView) return;

    // Set before the selector is touched: if selecting the segment sends its action, the nested
    // setMode sees the same mode and returns at once.
    m_mode = mode;
    if (m_modeSegment && m_modeSegment->selectedSegmentIndex() != mode - 1) m_modeSegment->setSelectedSegmentIndex(mode - 1);

    // The old mode is detached first, so that just the mode on show has the picker as its
    // delegate.
    if (old) old->setDelegate(nullptr);
    active->setDelegate(this);
    // setColor reaches the active mode alone, so a mode coming back may hold an older colour and
    // is brought up to date here.
    active->setColor(color());

    modeView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    modeView->setFrame(m_modeContainerView->bounds());
    // Other modes lose their place on screen, but their controllers stay in their slots and can be
    // shown again without being rebuilt.
    for (platform::View* v : m_modeContainerView->subviews())
        if (v != modeView) v->removeFromSuperview();
    if (modeView->superview() != m_modeContainerView) m_modeContainerView->addSubview(modeView);

    if (animated) {
        platform::Transition fade;
        fade.type = platform::Transition::Type::Fade;
        fade.duration = TransitionDuration;
        fade.curve = platform::AnimationCurve::EaseInOut;
        platform::Transition::add(m_modeContainerView, fade, TransitionKey);
    }
}

void PTColorPicker::setModeWithControl(QObject* sender)
{
    auto* segment = qobject_cast<platform::SegmentedControl*>(sender);
    if (!segment) return;
    setMode(segment->selectedSegmentIndex() + 1);
}

// Without a loaded view there is no well, and the answer is no colour.
std::optional<Color> PTColorPicker::color() const
{
    return m_wellControl ? m_wellControl->color() : std::nullopt;
}

std::optional<Color> PTColorPicker::originalColor() const
{
    return m_originalWellControl ? m_originalWellControl->color() : std::nullopt;
}

void PTColorPicker::setColor(const std::optional<Color>& requested)
{
    const std::optional<Color> color = withinRange(requested);
    // The well is written first, so color() already gives the new value if the mode asks for it
    // while updating.
    if (m_wellControl) m_wellControl->setColor(color);
    if (m_activeModeController) m_activeModeController->setColor(color);
}

// Copies the sender's colour into the current well and the active mode. Tapping the original well
// comes here and so undoes the changes made since the picker opened.
void PTColorPicker::setColorWithControl(QObject* sender)
{
    auto* well = qobject_cast<PTSwatchWellControl*>(sender);
    if (!well) return;
    setColor(well->color());
}

PTColorPickerModeController* PTColorPicker::existingModeController(int mode) const
{
    // The range test guards the index below: NoMode (0) would otherwise read slot -1.
    if (mode < BasicMode || mode > PhotoMode) return nullptr;
    return m_modeControllers[mode - 1];
}

// This lookup and the next two never build a mode: an empty slot gives null, and the cast of null
// is null.
PTColorPickerBasicModeController* PTColorPicker::basicModeController() const
{
    return qobject_cast<PTColorPickerBasicModeController*>(existingModeController(BasicMode));
}

PTColorPickerSliderModeController* PTColorPicker::sliderModeController() const
{
    return qobject_cast<PTColorPickerSliderModeController*>(existingModeController(SliderMode));
}

PTColorPickerBookModeController* PTColorPicker::bookModeController() const
{
    return qobject_cast<PTColorPickerBookModeController*>(existingModeController(BookMode));
}

// Unlike the three lookups above, this goes through modeControllerFor and so fills an empty slot.
PTColorPickerPhotoModeController* PTColorPicker::photoModeController()
{
    return qobject_cast<PTColorPickerPhotoModeController*>(modeControllerFor(PhotoMode));
}

// The mode must be 1 to 4, which callers ensure, as nothing is checked here.
PTColorPickerModeController* PTColorPicker::modeControllerFor(int mode)
{
    QPointer<PTColorPickerModeController>& slot = m_modeControllers[mode - 1];
    // A slot is empty before first use and again after a memory warning released its mode; both
    // cases build a new controller with the picker as parent.
    if (!slot) slot = PTColorPickerMakeModeController(mode, QString::fromLatin1(kModeLayouts[mode - 1]), this);
    return slot;
}

void PTColorPicker::showDefaultImagePicker(QObject*)
{
    // Switching first makes the Photo mode the active one, so its view is on screen when it is
    // asked for the image picker.
    setMode(PhotoMode);
    if (PTColorPickerPhotoModeController* photo = photoModeController()) photo->showDefaultImagePicker(nullptr);
}

void PTColorPicker::saveState()
{
    // Looks the Photo mode up without creating it: a mode that was never opened has nothing to
    // save.
    if (PTColorPickerModeController* photo = existingModeController(PhotoMode)) photo->saveState();
    platform::UserDefaults::standard().setObject(m_mode, PTColorPickerPrefLastMode);
}

void PTColorPicker::restoreState()
{
    const QVariant stored = platform::UserDefaults::standard().objectForKey(PTColorPickerPrefLastMode);
    int mode = BasicMode;
    // Only a number naming one of the four modes is taken; anything else opens the Basic mode rather
    // than a picker with no mode shown.
    if (stored.isValid() && stored.typeId() != QMetaType::Bool) {
        const std::optional<double> n = platform::PropertyList::numberValue(stored);
        // The fraction is dropped before the range test: 3.7 gives 3 (Book), while 0.9 gives 0 and
        // falls back to Basic. Testing first also keeps the cast to int within range.
        if (n && std::isfinite(*n) && std::trunc(*n) >= double(BasicMode) && std::trunc(*n) <= double(PhotoMode)) {
            mode = static_cast<int>(std::trunc(*n));
        }
    }
    // The screen is not shown yet: nothing to fade.
    setMode(mode, false);
}

void PTColorPicker::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Mode views are added to the container as plain subviews, not pushed on the stack, so the
    // picker passes this event on itself.
    if (m_activeModeController) m_activeModeController->viewDidAppear(animated);
}

void PTColorPicker::didReceiveMemoryWarning()
{
    for (auto& slot : m_modeControllers) {
        // The active mode is spared because its view is on screen.
        if (!slot || slot == m_activeModeController) continue;
        PTColorPickerModeController* mode = slot;
        // The slot is emptied before the delete, so a lookup made during the destructor finds no
        // mode there.
        slot = nullptr;
        delete mode;
    }
}
