/*
 * Runs the wheel screen: it builds the wheel, the controls below it and a sliding options panel,
 * and passes the user's input on to the wheel. The wheel holds the colour state and reports back
 * through the colorWheelDidChange methods, which refresh the wells and the brightness slider from
 * it. Opening, saving, exporting and picking start a dialog that answers later through a delegate
 * method or a callback. The panel is built once, attached to the view while open and detached
 * after sliding out; m_panelClosing marks the slide.
 */
#include "PTWheelViewController.h"

#include "Animation.h"
#include "Application.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "Keyboard.h"
#include "FileChooser.h"
#include "Label.h"
#include "Localization.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "NotificationCenter.h"
#include "PTPreferenceKeys.h"
#include "PTSwatchWellControl.h"
#include "PTSwatchWellSearchControl.h"
#include "PTWheelBackgroundView.h"
#include "PTWheelColorsListViewController.h"
#include "PTWheelColorPickerBridge.h"
#include "PTWheelEmailExport.h"
#include "PTWheelExport.h"
#include "PTWheelFileController.h"
#include "PTWheelOptionsControl.h"
#include "PTWheelUIButton.h"
#include "Paths.h"
#include "RunLoop.h"
#include "SegmentedControl.h"
#include "Slider.h"
#include "Toolbar.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using platform::Color;

namespace {

constexpr double kPanelDuration = 0.225;
constexpr double kIndicatorDuration = 0.25;
constexpr double kKeyboardShowDuration = 0.31;
constexpr double kKeyboardHideDuration = 0.25;
// Added to the panel's height, in points, while the keyboard is shown.
constexpr double kKeyboardExtraHeight = 44.0;

// One factory shared by the screens of this class, created on first use and empty until
// setColorsListFactory() fills it.
PTWheelViewController::ColorsListFactory& colorsListFactory()
{
    static PTWheelViewController::ColorsListFactory factory;
    return factory;
}

// Drops the folder and the last suffix only, so "/a/My.Sea.txt" gives "My.Sea".
QString baseName(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

// Returns the button without an action; the caller adds its target.
platform::Button* commandButton(platform::View* parent, const QRectF& frame, const char* title)
{
    auto* b = platform::Button::buttonWithType(platform::Button::ButtonType::RoundedRect);
    b->setFrame(frame);
    b->setTitle(platform::localizedString(title));
    parent->addSubview(b);
    return b;
}

// The formats offered by "Export…", in the order of the alert's buttons after "Cancel".
const PTWheelExportFormat kExportFormats[] = {PTWheelExportFormat::ASE, PTWheelExportFormat::GPL, PTWheelExportFormat::CSS,
                                              PTWheelExportFormat::JSON, PTWheelExportFormat::HTML};

// Answers the format alert of "Export…" for its screen.
class ExportChoice : public platform::AlertViewDelegate {
public:
    explicit ExportChoice(std::function<void(int)> chosen) : m_chosen(std::move(chosen)) {}
    void clickedButtonAtIndex(platform::AlertView&, int index) override
    {
        // Index 0 is "Cancel" and calls nothing. The others move down by one to index
        // kExportFormats, so button 1 stands for entry 0, ASE.
        if (index > 0) m_chosen(index - 1);
    }

private:
    std::function<void(int)> m_chosen;
};

} // namespace

PTWheelViewController::PTWheelViewController(const QString& nibName, QObject* parent)
    : platform::ViewController(nibName, parent)
{
    setTitle(platform::localizedString("Color Wheel"));
}

// Cuts the ties that could call back into a screen being destroyed: the notification observers and
// the wheel's delegate. The panel is deleted here only while detached, since with a parent it is
// destroyed along with that parent.
PTWheelViewController::~PTWheelViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (wheelView) wheelView->setDelegate(nullptr);
    if (wheelOptionsView && !wheelOptionsView->parent()) delete wheelOptionsView.data();
}

// Affects the next list to be built. showColors() asks the factory only when it has no list, so
// one that exists stays in use.
void PTWheelViewController::setColorsListFactory(ColorsListFactory factory)
{
    colorsListFactory() = std::move(factory);
}

QString PTWheelViewController::exportsFolder()
{
    return platform::Paths::documentsDirectory() + QStringLiteral("/Exports");
}

// Row 0 is a heading, not a choice. The order is tied to schemePickerIndexOfColorScheme(), which
// gives row numbers, and to didSelectRow(), which passes the row minus one to the wheel, so the
// three must change together.
QStringList PTWheelViewController::schemePickerRows()
{
    return {QStringLiteral("Color Scheme"), QStringLiteral("None"), QStringLiteral("Monochromatic"), QStringLiteral("Analogous"),
            QStringLiteral("Complementary"), QStringLiteral("Split Complementary"), QStringLiteral("Triadic")};
}

// --- Layout ---------------------------------------------------------------------------------------------

void PTWheelViewController::loadView()
{
    auto* root = new platform::View(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    root->setBackgroundColor(Color::white(0.2f));
    // Set before the rest is built, because buildOptionsPanel() asks for view() and must find this
    // root there.
    setView(root);

    auto* background = new PTWheelBackgroundView(QRectF(0, 0, 320, 320));
    background->setBackgroundColor(Color::white(0.12f));
    root->addSubview(background);
    wheelView = new PTWheel(QRectF(0, 0, 320, 320));
    wheelView->setDelegate(this);
    root->addSubview(wheelView);

    // The buttons, the slider and the colour well are siblings of the toolbar and lie within its
    // band from 320 to 416. They are added after it so that they are drawn above it.
    toolbar = new platform::Toolbar(QRectF(0, 320, 320, 96));
    root->addSubview(toolbar);

    spinModeButton = new PTWheelUIButton;
    spinModeButton->setFrame(QRectF(8, 326, 40, 40));
    spinModeButton->setAccessibleName(platform::localizedString("Spin Lock"));
    spinModeButton->addTarget(this, [this](QObject* s) { toggleSpinMode(s); }, platform::Control::EventTouchUpInside);
    root->addSubview(spinModeButton);

    colorBrightnessSlider = new platform::Slider(QRectF(56, 329, 208, 34));
    colorBrightnessSlider->setMinimumValue(0);
    colorBrightnessSlider->setMaximumValue(100);
    colorBrightnessSlider->setAccessibleName(platform::localizedString("Brightness"));
    colorBrightnessSlider->addTarget(this, [this](QObject* s) { setBrightnessOfSelectedColor(s); }, platform::Control::EventValueChanged);
    root->addSubview(colorBrightnessSlider);

    optionsControl = new PTWheelOptionsControl(QRectF(272, 326, 40, 40));
    optionsControl->setAccessibleName(platform::localizedString("Options"));
    optionsControl->addTarget(this, [this](QObject* s) { showWheelOptions(s); }, platform::Control::EventTouchUpInside);
    auto* optionsIcon = new platform::ImageView(platform::Image::imageNamed(QStringLiteral("uiWheelOptions.png")));
    optionsIcon->setFrame(QRectF(8, 8, 24, 24));
    // Lets touches on the icon count for the control beneath. The 24 point icon sits 8 points in,
    // which centres it in the 40 point control.
    optionsIcon->setUserInteractionEnabled(false);
    optionsControl->addSubview(optionsIcon);
    root->addSubview(optionsControl);

    wellControl = new PTSwatchWellControl(QRectF(8, 372, 304, 38));
    wellControl->setAccessibleName(platform::localizedString("Colors"));
    wellControl->addTarget(this, [this](QObject* s) { showColors(s); }, platform::Control::EventTouchUpInside);
    root->addSubview(wellControl);

    // Built together with the screen, so later code can use nameField, modeSegmented and the
    // panel's other controls as soon as the view is loaded, even before the panel is first opened.
    buildOptionsPanel();
}

// Creates the panel at the size of the screen's view and just below its lower edge, where
// showWheelOptions() starts the slide.
void PTWheelViewController::buildOptionsPanel()
{
    const QRectF content = view()->bounds();
    wheelOptionsView = new platform::View(QRectF(0, content.height(), content.width(), content.height()));
    wheelOptionsView->setBackgroundColor(Color::white(0.1f, 0.97f));
    // In the screen's view only while open; the screen owns it while it is detached.

    auto* title = new platform::Label(QRectF(12, 0, 200, 44));
    title->setText(platform::localizedString("Wheel Options"));
    title->setFont(platform::boldSystemFontOfSize(17));
    title->setTextColor(Color::whiteColor());
    title->setBackgroundColor(Color::clearColor());
    wheelOptionsView->addSubview(title);
    auto* close = commandButton(wheelOptionsView, QRectF(238, 7, 70, 30), "Done");
    close->addTarget(this, [this](QObject* s) { closeWheelOptions(s); }, platform::Control::EventTouchUpInside);

    nameField = new platform::TextField(QRectF(12, 50, 296, 31));
    nameField->setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
    nameField->setFont(platform::systemFontOfSize(17));
    nameField->setDelegate(this);
    nameField->setReturnKeyType(platform::TextField::ReturnKeyType::Done);
    nameField->setAccessibleName(platform::localizedString("Wheel Name"));
    wheelOptionsView->addSubview(nameField);

    modeSegmented = new platform::SegmentedControl(QStringList{platform::localizedString("RYB"), platform::localizedString("RGB")});
    modeSegmented->setFrame(QRectF(12, 90, 160, 34));
    // The wheel reads the choice from the control itself. The wells are brought up to date when it
    // reports through colorWheelDidChangeMode().
    modeSegmented->addTarget(this, [this](QObject* s) { wheelView->setModeWithControl(s); }, platform::Control::EventValueChanged);
    wheelOptionsView->addSubview(modeSegmented);

    wellSearchControl = new PTSwatchWellSearchControl(QRectF(252, 88, 56, 38));
    wellSearchControl->setAccessibleName(platform::localizedString("Key Color"));
    wellSearchControl->addTarget(this, [this](QObject* s) { showColorPicker(s); }, platform::Control::EventTouchUpInside);
    wheelOptionsView->addSubview(wellSearchControl);

    schemePicker = new platform::PickerView(QRectF(0, 132, 320, 180));
    schemePicker->setDataSource(this);
    schemePicker->setDelegate(this);
    schemePicker->setShowsSelectionIndicator(true);
    wheelOptionsView->addSubview(schemePicker);

    // Four buttons and three gaps make 4 * 71 + 3 * 4 = 296 points, the width of the name field.
    // The two buttons of the next row are 2 * 71 + 4 = 146 wide and start at 12 and 162, so both
    // rows end at 308.
    const double w = 71, gap = 4, x0 = 12;
    auto* open = commandButton(wheelOptionsView, QRectF(x0, 320, w, 38), "Open");
    open->addTarget(this, [this](QObject* s) { openWheel(s); }, platform::Control::EventTouchUpInside);
    auto* save = commandButton(wheelOptionsView, QRectF(x0 + (w + gap), 320, w, 38), "Save");
    save->addTarget(this, [this](QObject* s) { saveWheel(s); }, platform::Control::EventTouchUpInside);
    auto* email = commandButton(wheelOptionsView, QRectF(x0 + 2 * (w + gap), 320, w, 38), "E-mail");
    email->addTarget(this, [this](QObject* s) { sendEmail(s); }, platform::Control::EventTouchUpInside);
    auto* exporter = commandButton(wheelOptionsView, QRectF(x0 + 3 * (w + gap), 320, w, 38), "Export…");
    exporter->addTarget(this, [this](QObject* s) { exportWheel(s); }, platform::Control::EventTouchUpInside);
    findKeyButton = commandButton(wheelOptionsView, QRectF(x0, 366, 2 * w + gap, 38), "Color Picker");
    findKeyButton->addTarget(this, [this](QObject* s) { showColorPicker(s); }, platform::Control::EventTouchUpInside);
    auto* photo = commandButton(wheelOptionsView, QRectF(x0 + 2 * (w + gap), 366, 2 * w + gap, 38), "Photo");
    photo->addTarget(this, [this](QObject* s) { showImagePicker(s); }, platform::Control::EventTouchUpInside);
}

void PTWheelViewController::viewDidLoad()
{
    // Comes first, so that the wells and the spin button set below show the restored wheel and not
    // the default one.
    restoreState();
    wellControl->setColor(wheelView->primaryColor());
    wellControl->setColors(wheelView->previewColors());
    modeSegmented->setTintColor(Color::white(0.5f));
    wellControl->setRendersAsButton(true);
    // The slider acts on the selected colour, so it stays disabled until updateBrightnessSlider()
    // finds one.
    colorBrightnessSlider->setEnabled(false);
    nameField->setClearButtonMode(platform::TextField::ViewMode::WhileEditing);
    auto* colors = new platform::BarButtonItem(platform::localizedString("Colors"), platform::BarButtonItem::Style::Plain, this);
    connect(colors, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* s) { showColors(s); });
    navigationItem()->setRightBarButtonItem(colors);
    // Passes the wheel its own mode; the point is to give the button the matching image, without
    // the animated indicator.
    setSpinMode(wheelView->spinMode(), false);
    updateSearchWell();
}

void PTWheelViewController::viewWillAppear(bool animated)
{
    Q_UNUSED(animated);
    wheelView->setNeedsDisplay();
    // The wheel can be changed while another screen is in front, so the well is filled again on
    // return.
    wellControl->setColors(wheelView->previewColors());
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto handler = [this](const platform::Notification& n) { keyboardWillToggle(n); };
    // One handler serves both notifications, and keyboardWillToggle() tells them apart by name.
    // viewDidDisappear() removes both, so the panel does not react to a keyboard raised by another
    // screen.
    center.addObserver(this, platform::UIKeyboardWillShowNotification, nullptr, handler);
    center.addObserver(this, platform::UIKeyboardWillHideNotification, nullptr, handler);
}

void PTWheelViewController::viewDidDisappear(bool animated)
{
    Q_UNUSED(animated);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, platform::UIKeyboardWillShowNotification, nullptr);
    center.removeObserver(this, platform::UIKeyboardWillHideNotification, nullptr);
}

void PTWheelViewController::didReceiveMemoryWarning()
{
    // The layout stays for the whole run; only the colours list goes when it is not on the stack.
    if (!m_colorsViewController) return;
    platform::NavigationController* nav = navigationController();
    // A list on the stack is in use and must not be destroyed under the navigation controller.
    if (nav && nav->contains(m_colorsViewController)) return;
    // showColors() builds a new list the next time one is wanted.
    delete m_colorsViewController.data();
}

// --- Outside calls --------------------------------------------------------------------------------------

PTWheel* PTWheelViewController::wheel()
{
    // Loads the layout first, which creates wheelView and restores its stored state, so a caller
    // may ask for the wheel before the screen has been shown.
    view();
    return wheelView;
}

void PTWheelViewController::matchKeyColorToColor(const Color& color)
{
    wheel()->matchKeyColorToColor(color);
}

int PTWheelViewController::spinMode()
{
    return wheel()->spinMode();
}

void PTWheelViewController::saveState()
{
    if (!isViewLoaded()) return; // the stored wheel was never applied: nothing newer to keep
    // Stores the wheel as one map under the key that restoreState() reads.
    const QVariantMap dict = wheelView->dictionaryRepresentation();
    platform::UserDefaults::standard().setObject(dict, PTWheelPrefLastState);
}

void PTWheelViewController::restoreState()
{
    const QVariant stored = platform::UserDefaults::standard().objectForKey(PTWheelPrefLastState);
    // A missing entry or one of another type is ignored, and the wheel keeps its initial state.
    if (stored.typeId() != QMetaType::QVariantMap) return;
    wheelView->applyDictionaryRepresentation(stored.toMap(), false);
}

// Turns a scheme into its picker row: monochromatic gives 2 and triadic 6, the places of those
// names in schemePickerRows(). A value without a case gives 1, the row "None".
int PTWheelViewController::schemePickerIndexOfColorScheme(int scheme)
{
    switch (scheme) {
    case PTWheelColorSchemeMonochromatic: return 2;
    case PTWheelColorSchemeAnalogous: return 3;
    case PTWheelColorSchemeComplementary: return 4;
    case PTWheelColorSchemeSplitComplementary: return 5;
    case PTWheelColorSchemeTriadic: return 6;
    case PTWheelColorSchemeTetradic: return 7;
    case PTWheelColorSchemeSquare: return 8;
    default: return 1;
    }
}

// --- Spin mode ------------------------------------------------------------------------------------------

void PTWheelViewController::setSpinMode(int mode, bool animated)
{
    // Sets the mode and then reads it back, so the images follow what the wheel holds and not what
    // was asked for. When the wheel reports a change, colorWheelDidChangeSpinMode() enters here
    // again with animated false, which refreshes the button without a second indicator.
    PTWheel* w = wheel();
    w->setSpinMode(mode);
    const bool locked = w->spinMode() == 1;
    const QImage buttonImage = platform::Image::imageNamed(locked ? QStringLiteral("uiRotateWheelLocked.png") : QStringLiteral("uiRotateWheelFree.png"));
    for (platform::Control::States state : {platform::Control::StateNormal, platform::Control::StateHighlighted,
                                            platform::Control::StateDisabled, platform::Control::StateSelected})
        spinModeButton->setImage(buttonImage, state);
    if (!animated) return;
    const QImage indicator = platform::Image::imageNamed(locked ? QStringLiteral("uiWheelIndicatorLocked.png") : QStringLiteral("uiWheelIndicatorFree.png"));
    // Without the image there is nothing to animate, and the mode and the button are already set.
    if (indicator.isNull()) return;
    const QPointF c = w->bounds().center();
    const QSizeF size = platform::Image::size(indicator);
    auto* imageView = new platform::ImageView(indicator);
    imageView->setUserInteractionEnabled(false);
    // Starts at half size around the wheel's centre and grows to full size while fading out. For a
    // 100 by 60 image centred at (160, 160) the frame goes from (135, 145), 50 by 30, to (110,
    // 130), 100 by 60.
    imageView->setFrame(QRectF(c.x() - size.width() / 4, c.y() - size.height() / 4, size.width() / 2, size.height() / 2));
    w->addSubview(imageView);
    imageView->show();
    // The indicator is a child of the wheel and may be destroyed with it before the animation
    // stops. The guarded pointer is then null and the callback does nothing.
    QPointer<platform::ImageView> guard(imageView);
    platform::Animation::beginAnimations(QStringLiteral("spinIndicator"), imageView);
    platform::Animation::setAnimationDuration(kIndicatorDuration);
    platform::Animation::setAnimationDidStop([guard](const QString&, bool, void*) {
        // showWheelIndicatorDidStop: the indicator of this animation goes, whatever others still run.
        if (guard) guard->deleteLater(), guard->removeFromSuperview();
    }, this);
    imageView->setFrame(QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height()));
    imageView->setAlpha(0);
    platform::Animation::commitAnimations();
}

void PTWheelViewController::toggleSpinMode(QObject* sender)
{
    Q_UNUSED(sender);
    // Mode 1 is the locked one; whatever else the wheel holds counts as free and becomes locked.
    setSpinMode(wheel()->spinMode() == 1 ? 0 : 1, true);
}

// --- Wheel reports --------------------------------------------------------------------------------------

void PTWheelViewController::updateSearchWell()
{
    wellSearchControl->setColor(wheelView->previewColorForWheelColor(wheelView->keyColor()));
}

// Ties the slider to the selection. With no colour selected it is disabled and set to 0, so it
// shows no leftover value from the colour before.
void PTWheelViewController::updateBrightnessSlider()
{
    const PTWheelColorRef selected = wheelView->selectedColor();
    if (selected) {
        colorBrightnessSlider->setEnabled(true);
        colorBrightnessSlider->setValue(wheelView->absoluteBrightnessOfColor(selected));
    } else {
        colorBrightnessSlider->setEnabled(false);
        colorBrightnessSlider->setValue(0);
    }
}

// Refreshes the key colour well without a condition, unlike the saturation and scheme reports,
// which first check that the key colour is the selected one.
void PTWheelViewController::colorWheelDidChangeWheelAngle(PTWheel&)
{
    updateSearchWell();
    wellControl->setColor(wheelView->primaryColor());
    wellControl->setColors(wheelView->previewColors());
}

void PTWheelViewController::colorWheelDidChangeMode(PTWheel&)
{
    updateSearchWell();
    wellControl->setColor(wheelView->primaryColor());
    wellControl->setColors(wheelView->previewColors());
}

void PTWheelViewController::colorWheelDidChangeSaturation(PTWheel&)
{
    // The first test matters: with no key colour and no selection the two references would both be
    // null and compare as equal.
    if (wheelView->keyColor() && wheelView->keyColor() == wheelView->selectedColor()) updateSearchWell();
    wellControl->setColor(wheelView->primaryColor());
    wellControl->setColors(wheelView->previewColors());
}

void PTWheelViewController::colorWheelDidChangeColorScheme(PTWheel&)
{
    if (wheelView->keyColor() && wheelView->keyColor() == wheelView->selectedColor()) updateSearchWell();
    wellControl->setColors(wheelView->previewColors());
}

void PTWheelViewController::colorWheelDidChangeSelectedColor(PTWheel&)
{
    // The wells do not depend on the selection, so only the slider follows it.
    updateBrightnessSlider();
}

void PTWheelViewController::colorWheelDidChangeSpinMode(PTWheel&)
{
    setSpinMode(wheelView->spinMode(), false);
}

void PTWheelViewController::setBrightnessOfSelectedColor(QObject* sender)
{
    wheel()->setBrightnessOfSelectedColor(sender);
    // The well is refreshed here directly, as part of moving the slider, rather than in one of the
    // report methods.
    wellControl->setColors(wheelView->previewColors());
}

// --- The options panel ----------------------------------------------------------------------------------

void PTWheelViewController::showWheelOptions(QObject* sender)
{
    Q_UNUSED(sender);
    platform::View* root = view();
    QRectF frame = wheelOptionsView->frame();
    // Moves the panel below the lower edge outside the animation, so that the slide has its
    // starting point there even if the panel was left elsewhere.
    frame.moveTop(root->bounds().bottom());
    wheelOptionsView->setFrame(frame);
    // The wheel may have changed while the panel was detached, so the picker, the mode and the
    // name are read from it at each opening.
    schemePicker->selectRow(schemePickerIndexOfColorScheme(wheelView->colorScheme()), 0, false);
    modeSegmented->setSelectedSegmentIndex(wheelView->mode() == PTWheelModeRGB ? 1 : 0);
    // Opening cancels a closing in progress. With the flag left set, keyboardWillToggle() and
    // restorePanelFrame() would go on ignoring the panel.
    m_panelClosing = false;
    if (wheelOptionsView->superview() != root) root->addSubview(wheelOptionsView);
    root->bringSubviewToFront(wheelOptionsView);
    wheelOptionsView->show();
    nameField->setPlaceholder(wheelView->defaultName());
    nameField->setText(wheelView->name());

    platform::Animation::beginAnimations(QStringLiteral("showWheelOptions"));
    platform::Animation::setAnimationDuration(kPanelDuration);
    // The panel's lower edge meets that of the view. For a panel as high as the view the top ends
    // at 0.
    frame.moveTop(root->bounds().bottom() - frame.height());
    wheelOptionsView->setFrame(frame);
    updateSearchWell();
    platform::Animation::commitAnimations();
}

// May be called with the panel already detached, as showColorPicker() can do; the flag is then
// left false, because nothing visible is sliding away.
void PTWheelViewController::closeWheelOptions(QObject* sender)
{
    Q_UNUSED(sender);
    view();
    if (nameField->isEditing()) nameField->resignFirstResponder();
    QRectF frame = wheelOptionsView->frame();
    // Moves only the top edge and keeps the size, so the panel leaves whole, even when the
    // keyboard had made it higher.
    frame.moveTop(view()->bounds().height());
    m_panelClosing = wheelOptionsView->superview() != nullptr;
    platform::Animation::beginAnimations(QStringLiteral("closeWheelOptions"));
    platform::Animation::setAnimationDuration(kPanelDuration);
    // The removal waits for the end of the slide; done at once, it would make the panel vanish
    // instead of moving out.
    platform::Animation::setAnimationDidStop([this](const QString&, bool finished, void*) {
        // A panel opened again meanwhile stays.
        if (finished) closeAnimationDidStop();
    }, this);
    wheelOptionsView->setFrame(frame);
    platform::Animation::commitAnimations();
}

// Detaches the panel without destroying it, and the next showWheelOptions() attaches it again.
// While it is detached, the destructor is responsible for it.
void PTWheelViewController::closeAnimationDidStop()
{
    m_panelClosing = false;
    if (wheelOptionsView->superview()) wheelOptionsView->removeFromSuperview();
}

void PTWheelViewController::restorePanelFrame()
{
    // A panel sliding away keeps sliding: putting it back in place would stop it short of leaving.
    if (m_panelClosing) return;
    // Gives the panel the full bounds again after the save dialog, undoing a height changed for
    // the keyboard. A detached panel has no superview and is left alone.
    if (platform::View* super = wheelOptionsView->superview()) wheelOptionsView->setFrame(super->bounds());
}

void PTWheelViewController::keyboardWillToggle(const platform::Notification& notification)
{
    platform::View* super = wheelOptionsView ? wheelOptionsView->superview() : nullptr;
    // A detached panel needs no room for the keyboard, and a closing one must not be pulled back
    // into view.
    if (!super || m_panelClosing) return;
    const bool show = notification.name == platform::UIKeyboardWillShowNotification;
    platform::Animation::beginAnimations(QStringLiteral("keyboardWillToggle"));
    platform::Animation::setAnimationDuration(show ? kKeyboardShowDuration : kKeyboardHideDuration);
    QRectF frame = super->bounds();
    // The top stays where it is and the panel grows downwards: bounds 400 high give a panel of
    // 444. On hiding, the plain bounds bring it back to 400.
    if (show) frame.setHeight(frame.height() + kKeyboardExtraHeight);
    wheelOptionsView->setFrame(frame);
    platform::Animation::commitAnimations();
}

platform::View* PTWheelViewController::viewForRow(platform::PickerView& picker, int row, int component, platform::View* reusingView)
{
    // The cast gives null both for no view and for a view of another type, and a new label is made
    // in either case.
    auto* label = qobject_cast<platform::Label*>(reusingView);
    if (!label) {
        const QSizeF rowSize = picker.rowSizeForComponent(component);
        label = new platform::Label(QRectF(20, 0, rowSize.width() - 20, rowSize.height()));
        label->setBackgroundColor(Color::clearColor());
        label->setFont(platform::boldSystemFontOfSize(22));
        label->setAdjustsFontSizeToFitWidth(true);
    }
    const QStringList rows = schemePickerRows();
    // Text, colour and alignment are set on each call, because a reused label may come from the
    // grey, centred heading row. A row outside the list gives an empty label.
    label->setText(row >= 0 && row < rows.size() ? rows[row] : QString());
    label->setTextColor(row == 0 ? Color::grayColor() : Color::blackColor());
    label->setTextAlignment(row == 0 ? platform::TextAlignment::Center : platform::TextAlignment::Left);
    return label;
}

void PTWheelViewController::didSelectRow(platform::PickerView& picker, int row, int component)
{
    // Row 3, analogous, becomes index 2. The heading in row 0 cannot stay chosen: the picker is
    // moved on to row 1.
    if (row > 0) wheelView->setColorSchemeWithIndex(row - 1);
    else picker.selectRow(1, component, true);
    nameField->setText(wheelView->name());
    nameField->setPlaceholder(wheelView->defaultName());
}

// Return hands the typed name to the wheel and ends the editing.
bool PTWheelViewController::textFieldShouldReturn(platform::TextField& field)
{
    wheelView->setName(field.text());
    field.resignFirstResponder();
    return false;
}

// --- Colour picker and photos ---------------------------------------------------------------------------

void PTWheelViewController::showColorPicker(QObject* sender)
{
    PTWheel* w = wheel();
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    // The picker is shared, so this screen makes itself the delegate at each showing in order to
    // receive the colour.
    picker->setDelegate(this);
    picker->showWithColor(w->previewColorForWheelColor(w->keyColor()));
    closeWheelOptions(sender);
}

void PTWheelViewController::colorPickerDidSetColor(PTColorPicker& picker, const std::optional<Color>& color)
{
    Q_UNUSED(picker);
    // An empty result leaves the wheel as it is.
    if (color) colorPickerDidSetColor(*color);
}

// Makes the picked colour the key colour and refreshes the controls itself. The selection handler
// is called by hand at the end, since the brightness shown by the slider may no longer fit the
// selected colour.
void PTWheelViewController::colorPickerDidSetColor(const Color& color)
{
    PTWheel* w = wheel();
    w->matchKeyColorToColor(color);
    wellControl->setColor(color);
    wellControl->setColors(w->previewColors());
    colorWheelDidChangeSelectedColor(*w);
}

void PTWheelViewController::showImagePicker(QObject* sender)
{
    Q_UNUSED(sender);
    using Source = platform::ImagePickerController::SourceType;
    auto* picker = new platform::ImagePickerController;
    picker->setDelegate(this);
    // Takes the camera if there is one and the photo library otherwise.
    picker->setSourceType(platform::ImagePickerController::isSourceTypeAvailable(Source::Camera) ? Source::Camera : Source::PhotoLibrary);
    picker->setAllowsImageEditing(true);
    // Without a controller to present it, nothing would take over the picker, so it is deleted
    // here.
    if (platform::NavigationController* nav = modalNavigationController()) nav->presentModalViewController(picker, true);
    else delete picker;
}

// The steps build on each other: the image picker is dismissed, the colour picker is switched to
// photo mode, and the bridge receives the image, all before the colour picker is shown.
void PTWheelViewController::didFinishPickingImage(platform::ImagePickerController& picker, const QImage& image, const QVariantMap& editingInfo)
{
    picker.dismissModalViewController(false);
    PTColorPicker::sharedColorPicker()->setMode(PTColorPicker::PhotoMode, false);
    PTWheelColorPickerBridge::shared().photoModeDidFinishPickingImage(picker, image, editingInfo);
    // Waits for the next turn of the run loop, so that the colour picker is not presented from
    // within the image picker's own callback.
    platform::RunLoop::main().performAfterDelay(0, this, [this] { showColorPicker(this); });
}

// --- Colours list ---------------------------------------------------------------------------------------

void PTWheelViewController::showColors(QObject* sender)
{
    Q_UNUSED(sender);
    // The list is built once and reused until didReceiveMemoryWarning() deletes it.
    if (!m_colorsViewController) {
        if (colorsListFactory()) {
            m_colorsViewController = colorsListFactory()(wheel(), this);
        } else {
            auto* list = new PTWheelColorsListViewController(QStringLiteral("PTWheelColorsListView"), this);
            list->setColorWheel(wheel());
            m_colorsViewController = list;
        }
    }
    // A factory may return null, in which case nothing is shown.
    if (!m_colorsViewController) return;
    platform::NavigationController* nav = navigationController();
    // The test keeps a second tap from pushing a list that is already on the stack.
    if (nav && !nav->contains(m_colorsViewController)) nav->pushViewController(m_colorsViewController, true);
}

// --- Open and save --------------------------------------------------------------------------------------

platform::NavigationController* PTWheelViewController::modalNavigationController()
{
    // Prefers the application's navigation controller, the one the save dialog is presented from
    // as well, and falls back on the controller of this screen.
    if (platform::ApplicationDelegate* d = platform::Application::sharedApplication()->delegate())
        if (platform::NavigationController* nav = d->navigationController()) return nav;
    return navigationController();
}

void PTWheelViewController::openWheel(QObject* sender)
{
    auto* dialog = new PTWheelOpenDialogController(QStringLiteral("PTWheelOpenDialog"));
    dialog->setDelegate(this);
    dialog->show(sender ? sender : this);
}

void PTWheelViewController::didSelectFileAtPath(PTWheelOpenDialogController& dialog, const QString& path)
{
    PTWheelFileController* store = PTWheelFileController::sharedFileController();
    const std::optional<QVariantMap> dict = store->colorWheelRepresentationWithPath(path);
    // A document that cannot be read changes nothing, and the panel stays open.
    if (!dict) return;
    PTWheel* w = wheel();
    // The key colour is copied before the document is applied, since the document brings its own
    // key colour and the earlier one could not be recovered afterwards.
    const std::optional<Color> previousKey = w->keyColor() ? w->keyColor()->previewColor() : std::nullopt;
    w->applyDictionaryRepresentation(*dict, true);
    // With the current key colour kept, the document's colours are matched to it and its photo is
    // left aside. Otherwise the document's photo goes to the colour picker; if it has none, the
    // picker keeps the photo it had.
    if (dialog.useCurrentKeyColor()) {
        if (previousKey) w->matchKeyColorToColor(*previousKey);
    } else {
        const QImage reference = store->referenceImageForWheelDocumentAtPath(path);
        if (!reference.isNull()) PTWheelColorPickerBridge::shared().setPhotoModeImage(reference);
    }
    closeWheelOptions(nullptr);
}

void PTWheelViewController::saveWheel(QObject* sender)
{
    auto* dialog = new PTWheelSaveDialogController(QStringLiteral("PTWheelSaveDialog"));
    PTWheel* w = wheel();
    // Must be set before the dialog is shown, because its viewWillAppear() asks this wheel for the
    // default name to use as placeholder.
    dialog->setWheel(w);
    dialog->setName(w->name());
    dialog->setDescription(w->description());
    dialog->setDelegate(this);
    dialog->show(sender ? sender : this);
}

// Called by the dialog from _saveFile() before it closes, with its name and description already
// settled. Both go into the wheel first, so that the map written to the file contains them.
void PTWheelViewController::didSelectFileAtPath(PTWheelSaveDialogController& dialog, const QString& path)
{
    PTWheel* w = wheel();
    w->setName(dialog.name());
    w->setDescription(dialog.description());
    PTWheelFileController* store = PTWheelFileController::sharedFileController();
    if (store->saveColorWheelRepresentation(w->dictionaryRepresentation(), path)) {
        const QString name = baseName(path);
        // Takes the name from the file, without its folder and last suffix, so that the wheel and
        // its document go by the same name.
        w->setName(name);
        const QImage photo = PTWheelColorPickerBridge::shared().photoModeImage();
        // The photo beside a document has to match it. When a document is replaced without a
        // photo, the one saved with the earlier version is deleted.
        if (dialog.savePickerImage() && !photo.isNull()) store->saveReferenceImage(photo, path);
        else store->deleteReferenceImageForWheelDocumentAtPath(path);
        closeWheelOptions(nullptr);
        auto* alert = new platform::AlertView(platform::localizedString("File Saved"),
                                              platform::localizedString("The color wheel \"%@\" was saved.").replace(QLatin1String("%@"), name),
                                              this, platform::localizedString("OK"));
        alert->show();
    } else {
        // The earlier document stays as it was; the user must know this wheel is not in it.
        auto* alert = new platform::AlertView(platform::localizedString("Unable to save"),
                                              platform::localizedString("The color wheel \"%@\" could not be saved. The disk may be full or not writable.")
                                                  .replace(QLatin1String("%@"), baseName(path)),
                                              nullptr, platform::localizedString("OK"));
        alert->show();
    }
    // Has an effect mainly after a failed save: after a good one closeWheelOptions() has marked an
    // attached panel as closing, and restorePanelFrame() leaves it to slide out.
    restorePanelFrame();
}

void PTWheelViewController::saveDialogControllerDidCancel(PTWheelSaveDialogController&)
{
    restorePanelFrame();
}

// --- E-mail and exports ---------------------------------------------------------------------------------

void PTWheelViewController::sendEmail(QObject* sender)
{
    Q_UNUSED(sender);
    const QString text = PTWheelEmailURLString(*wheel());
    if (text.isNull()) return;
    // The text is parsed as a URL that is already percent-encoded. Strict mode rejects malformed
    // text instead of repairing it, and the method then ends without opening anything.
    const QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    if (!url.isValid()) return;
    platform::Application::sharedApplication()->openURL(url);
}

void PTWheelViewController::exportWheel(QObject* sender)
{
    Q_UNUSED(sender);
    // The alert answers after this method has returned, so its delegate must outlive the call. It
    // is kept in a static and replaced at the next export.
    static ExportChoice* choice = nullptr;
    delete choice;
    // The static delegate can outlive the screen, so it holds a guarded pointer and drops the
    // answer once the screen is gone.
    choice = new ExportChoice([guard = QPointer<PTWheelViewController>(this)](int index) {
        if (guard) guard->exportAs(index);
    });
    QStringList formats;
    // Only an index comes back from the alert, so these names must be in the same order as
    // kExportFormats.
    for (const QString& ext : PTWheelExportFormatNames()) formats << ext.toUpper();
    auto* alert = new platform::AlertView(platform::localizedString("Export Wheel"),
                                          platform::localizedString("Choose the format of the palette file."), choice,
                                          platform::localizedString("Cancel"), formats);
    alert->show();
}

void PTWheelViewController::exportAs(int index)
{
    if (index < 0 || index >= int(std::size(kExportFormats))) return;
    const PTWheelExportFormat format = kExportFormats[index];
    QString fileName = PTWheelExportPaletteName(*wheel());
    // A slash would be read as a folder, so "Sea/Sky" becomes "Sea-Sky". Null characters are
    // removed, and a name left blank becomes "Wheel".
    fileName.replace(QLatin1Char('/'), QLatin1Char('-')).remove(QChar(0));
    if (fileName.trimmed().isEmpty()) fileName = QStringLiteral("Wheel");
    const QString extension = PTWheelExportFileExtension(format);
    // Cutting the name to 200 UTF-16 units shortens the suggestion before the extension is added,
    // so that a long name cannot cost it its extension.
    const QString suggested = exportsFolder() + QLatin1Char('/') + fileName.left(200) + QLatin1Char('.') + extension;
    // Creates the folder before the chooser opens, so that the suggested path lies in one that
    // exists. An existing folder is left as it is.
    QDir().mkpath(exportsFolder());
    const QString filter = QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension);
    platform::FileChooser::chooseFileToSave(platform::localizedString("Export Wheel"), suggested, {filter}, this,
                                            [this, format, extension](const QString& chosen) {
        if (chosen.isEmpty()) return; // cancelled
        QString path = chosen;
        // Adds the extension only to a name without a suffix: for the extension css, "sea" becomes
        // "sea.css", while "sea.txt" stays as the user typed it.
        if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + extension;
        // Runs after the user has chosen a path, so the file gets the wheel as it is then, and the
        // result decides which alert follows.
        const bool ok = PTWheelExportWriteToFile(*wheel(), format, path);
        auto* alert = ok ? new platform::AlertView(platform::localizedString("Wheel Exported"),
                                                   platform::localizedString("The palette was saved as \"%@\".")
                                                       .replace(QLatin1String("%@"), QFileInfo(path).fileName()),
                                                   nullptr, platform::localizedString("OK"))
                         : new platform::AlertView(platform::localizedString("Unable to export"),
                                                   platform::localizedString("The palette file could not be written."), nullptr,
                                                   platform::localizedString("OK"));
        alert->show();
    });
}
