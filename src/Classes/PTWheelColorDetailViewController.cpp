/*
 * Runs the screen that shows and edits one colour of a wheel: its name, its numbers, its library
 * match and its place relative to the key colour. The sliders, offset segments, digit wheels and
 * colour picker all write to the wheel and then call updateInformation, which reads everything
 * back and refreshes the views. The colour is held weakly, so methods that act on it fetch it
 * through liveColor and do nothing once it has left the wheel. Key and other colours share the
 * layout, with hue row and key toolbar exchanged for offset row and edit toolbar. While a slider
 * is dragged, m_suspendLibraryUpdates holds back the library lookup and the rewriting of the
 * sliders until the touch ends.
 */
#include "PTWheelColorDetailViewController.h"

#include "ActivityIndicator.h"
#include "Animation.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "Localization.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "NotificationCenter.h"
#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchWellSearchControl.h"
#include "PTSwatchWellView.h"
#include "PTWheel.h"
#include "PTWheelColorDetailLibrarySelectViewController.h"
#include "PTWheelOffsetSegmented.h"
#include "SegmentedControl.h"
#include "StringFormat.h"
#include "Toolbar.h"
#include "ZVCustomSlider.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace {

const QString kTransitionKey = QStringLiteral("transitionViewAnimation");
constexpr Color kBackground = Color::white(0.16f);
constexpr Color kDimmedText = Color::white(1.0f, 0.6f);

// Finds a colour by identity, not by value, so two entries with equal numbers stay distinct.
// Returns -1 for a colour that is not in the wheel, which liveColor uses as its membership test.
int indexOfColor(const PTWheel& wheel, const PTWheelColor* color)
{
    const auto& colors = wheel.colors();
    for (size_t i = 0; i < colors.size(); ++i)
        if (colors[i].get() == color) return int(i);
    return -1;
}

platform::Label* makeLabel(const QRectF& frame, qreal size, bool bold, const Color& color)
{
    auto* label = new platform::Label(frame);
    label->setFont(bold ? platform::boldSystemFontOfSize(size) : platform::systemFontOfSize(size));
    label->setTextColor(color);
    // The highlighted colour equals the normal one, so the text of the library row keeps its look
    // while the row is selected.
    label->setHighlightedTextColor(color);
    label->setBackgroundColor(Color::clearColor());
    return label;
}

platform::Button* makeValueButton(const QRectF& frame)
{
    auto* button = platform::Button::buttonWithType(platform::Button::ButtonType::RoundedRect);
    button->setFrame(frame);
    button->setTitleFont(platform::boldSystemFontOfSize(15));
    return button;
}

} // namespace

PTWheelColorDetailViewController::PTWheelColorDetailViewController(const QString& nibName, QObject* parent)
    : ViewController(nibName, parent)
{
}

PTWheelColorDetailViewController::~PTWheelColorDetailViewController()
{
    // The registered callback captures this object, so it has to be removed before the object
    // goes.
    stopObservingLibrary();
    // The previous/next control lives in the navigation bar while shown, the overlay off the view
    // hierarchy while hidden: both go with the screen.
    delete m_prevNextSegmented.data();
    delete m_pickerView.data();
    // An alert may still be open; without a delegate its answer no longer reaches this object.
    if (m_deleteAlert) m_deleteAlert->setDelegate(nullptr);
}

// --- The layout "PTWheelColorDetailView" -------------------------------------------------------------
//
// On the 320 x 416 content area: the preview, name and type at the top; the table with the RGB row and
// the library row; the HSB line; the hue (or offset), saturation and brightness rows; the two toolbars
// sharing the bottom 44 points. The value picker's overlay covers the lower 196 points when shown, so
// the screen offsets of its modes (0, -32, -89) keep the row being edited above it.
void PTWheelColorDetailViewController::loadView()
{
    auto* root = new platform::View(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    root->setBackgroundColor(kBackground);

    m_wellView = new PTSwatchWellView(QRectF(10, 10, 60, 60));
    root->addSubview(m_wellView);
    m_nameField = new platform::TextField(QRectF(80, 10, 230, 32));
    m_nameField->setFont(platform::boldSystemFontOfSize(20));
    m_nameField->setTextColor(Color::whiteColor());
    m_nameField->setMinimumFontSize(12);
    m_nameField->setReturnKeyType(platform::TextField::ReturnKeyType::Done);
    m_nameField->setAutocapitalizationType(platform::TextField::AutocapitalizationType::Words);
    m_nameField->setDelegate(this);
    root->addSubview(m_nameField);
    m_typeLabel = makeLabel(QRectF(82, 44, 228, 20), 14, false, kDimmedText);
    root->addSubview(m_typeLabel);

    // The height is exactly the sum of the two rows, 36 + 48 = 84, so the table has nothing to
    // scroll. heightForRowAtIndexPath takes the heights from the cells' frames, so resizing a cell
    // means resizing the table.
    m_listView = new TableView(QRectF(0, 76, 320, 84));
    m_listView->setBackgroundColor(Color::clearColor());
    m_listView->setSeparatorColor(Color::white(1.0f, 0.12f));
    m_listView->setScrollEnabled(false);
    m_listView->setDataSource(this);
    m_listView->setDelegate(this);
    root->addSubview(m_listView);

    // Both table cells are built once and kept, and cellForRowAtIndexPath hands out these same
    // objects. Updates can therefore write straight to their labels.
    m_rgbViewCell = new TableViewCell(QRectF(0, 0, 320, 36), QString());
    m_rgbViewCell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    m_rgbViewCell->setBackgroundColor(Color::clearColor());
    // The label's text is the format: three numbers (red, green, blue) and the hexadecimal text.
    m_rgbViewCellLabel = makeLabel(QRectF(10, 0, 300, 36), 15, false, Color::whiteColor());
    m_rgbViewCellLabel->setText(platform::localizedString("RGB %0.f, %0.f, %0.f   #%@"));
    m_rgbViewCell->contentView()->addSubview(m_rgbViewCellLabel);

    m_libraryViewCell = new TableViewCell(QRectF(0, 0, 320, 48), QString());
    m_libraryViewCell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
    m_libraryViewCell->setBackgroundColor(Color::clearColor());
    m_libraryWellView = new PTSwatchWellView(QRectF(10, 8, 32, 32));
    m_libraryViewCell->contentView()->addSubview(m_libraryWellView);
    m_libraryViewCellLabel = makeLabel(QRectF(50, 5, 210, 22), 16, true, Color::whiteColor());
    m_libraryViewCell->contentView()->addSubview(m_libraryViewCellLabel);
    m_libraryLibraryViewCellLabel = makeLabel(QRectF(50, 27, 210, 16), 12, false, kDimmedText);
    m_libraryViewCell->contentView()->addSubview(m_libraryLibraryViewCellLabel);
    m_libraryActivity = new platform::ActivityIndicator(platform::ActivityIndicator::Style::White);
    m_libraryActivity->setFrame(QRectF(262, 14, 20, 20));
    m_libraryViewCell->contentView()->addSubview(m_libraryActivity);

    // This cell is not part of the table: it is placed directly in the root at 76 + 84 = 160, just
    // under the table's end.
    m_hsbViewCell = new TableViewCell(QRectF(0, 160, 320, 26), QString());
    m_hsbViewCell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    m_hsbViewCell->setBackgroundColor(Color::clearColor());
    m_hsbViewCell->setUserInteractionEnabled(false);
    // Three numbers: hue in degrees, saturation and brightness in percent.
    m_hsbViewCellLabel = makeLabel(QRectF(10, 0, 300, 26), 15, false, kDimmedText);
    m_hsbViewCellLabel->setText(platform::localizedString("HSB %0.f°, %0.f%%, %0.f%%"));
    m_hsbViewCell->contentView()->addSubview(m_hsbViewCellLabel);
    root->addSubview(m_hsbViewCell);

    // One entry per value row. The double pointers refer to the member variables, so the loop
    // below can store the controls it creates in them.
    struct Row {
        double y;
        const char* caption;
        platform::Button** button;
        ZVCustomSlider** slider;
        float maximum;
    };
    // The maximums fix the units of the sliders: degrees up to 360 and percent up to 100. setHue
    // divides by the same numbers, and the picker's limits in didSelectRow match them.
    const Row rows[] = {
        {186, "Hue", &m_hueButton, &m_hueSlider, 360},
        {222, "Saturation", &m_saturationButton, &m_saturationSlider, 100},
        {260, "Brightness", &m_brightnessButton, &m_brightnessSlider, 100},
    };
    for (const Row& row : rows) {
        *row.button = makeValueButton(QRectF(8, row.y, 64, 30));
        (*row.button)->addTarget(this, [this](QObject* sender) { showPicker(sender); }, platform::Control::EventTouchUpInside);
        root->addSubview(*row.button);
        auto* slider = new ZVCustomSlider(QRectF(80, row.y, 166, 30));
        slider->setMinimumValue(0);
        slider->setMaximumValue(row.maximum);
        slider->addTarget(this, [this](QObject* sender) { slidersDidBeginEditing(sender); }, platform::Control::EventTouchDown);
        // The end of a touch is caught in all three forms. If a cancelled one were left out, the
        // screen would stay in its suspended state and go on showing "Calculating…".
        slider->addTarget(this, [this](QObject* sender) { slidersDidEndEditing(sender); },
                          platform::Control::EventTouchUpInside | platform::Control::EventTouchUpOutside | platform::Control::EventTouchCancel);
        *row.slider = slider;
        root->addSubview(slider);
        auto* caption = makeLabel(QRectF(250, row.y, 64, 30), 11, false, kDimmedText);
        caption->setText(platform::localizedString(row.caption));
        caption->setTextAlignment(platform::TextAlignment::Right);
        root->addSubview(caption);
        // The hue caption is the one that gets hidden, together with its slider, for colours other
        // than the key.
        if (row.slider == &m_hueSlider) m_hueCaption = caption;
    }
    m_hueSlider->addTarget(this, [this](QObject* sender) { setHue(sender); }, platform::Control::EventValueChanged);
    m_saturationSlider->addTarget(this, [this](QObject* sender) { setSaturation(sender); }, platform::Control::EventValueChanged);
    m_brightnessSlider->addTarget(this, [this](QObject* sender) { setBrightness(sender); }, platform::Control::EventValueChanged);

    // The offset label lies exactly over the hue button, and the offset control takes the place of
    // the hue slider. updateInformation shows one pair and hides the other.
    m_hueLabel = makeLabel(QRectF(8, 186, 64, 30), 14, true, Color::whiteColor());
    m_hueLabel->setText(platform::localizedString("Offset"));
    m_hueLabel->setTextAlignment(platform::TextAlignment::Center);
    root->addSubview(m_hueLabel);
    // A placeholder the first refresh replaces with one made for the colour.
    m_offsetSegmented = new PTWheelOffsetSegmented(nullptr, nullptr);
    // The position and height given here last, because replaceOffsetControl copies them from the
    // old control to each new one.
    m_offsetSegmented->setFrame(QRectF(80, 181, 44, 40));
    m_offsetSegmented->setSegmentedControlStyle(platform::SegmentedControl::Style::Bar);
    root->addSubview(m_offsetSegmented);

    const QRectF toolbarFrame(0, 372, 320, 44);
    m_toolbar = new platform::Toolbar(toolbarFrame);
    m_makeKeyButton = new platform::BarButtonItem(platform::localizedString("Make Key"), platform::BarButtonItem::Style::Bordered, this);
    connect(m_makeKeyButton, &platform::BarButtonItem::triggered, this, [this](QObject* sender) { makeKeyColor(sender); });
    m_deleteButton = new platform::BarButtonItem(platform::localizedString("Delete"), platform::BarButtonItem::Style::Bordered, this);
    connect(m_deleteButton, &platform::BarButtonItem::triggered, this, [this](QObject* sender) { deleteColor(sender); });
    m_toolbar->setItems({m_makeKeyButton, new platform::BarButtonItem(platform::BarButtonItem::SystemItem::FlexibleSpace, this),
                         m_deleteButton});
    root->addSubview(m_toolbar);

    // The frame is provisional: viewDidLoad moves this toolbar onto the other one, and
    // updateInformation then shows one of the two.
    m_keyToolbar = new platform::Toolbar(QRectF(0, 0, 320, 44));
    m_keySearchControl = new PTSwatchWellSearchControl(QRectF(0, 0, 60, 34));
    m_keySearchControl->addTarget(this, [this](QObject* sender) { showColorPicker(sender); }, platform::Control::EventTouchUpInside);
    auto* keyCaption = makeLabel(QRectF(0, 0, 180, 34), 13, true, Color::whiteColor());
    keyCaption->setText(platform::localizedString("Choose the key colour"));
    keyCaption->setTextAlignment(platform::TextAlignment::Right);
    m_keyToolbar->setItems({new platform::BarButtonItem(platform::BarButtonItem::SystemItem::FlexibleSpace, this),
                            new platform::BarButtonItem(keyCaption, this), new platform::BarButtonItem(m_keySearchControl, this)});
    root->addSubview(m_keyToolbar);

    m_prevNextSegmented = new platform::SegmentedControl(std::vector<QImage>{
        platform::Image::imageNamed(QStringLiteral("segmentPreviousSymbol.png")),
        platform::Image::imageNamed(QStringLiteral("segmentNextSymbol.png"))});
    m_prevNextSegmented->setMomentary(true);
    m_prevNextSegmented->setSegmentedControlStyle(platform::SegmentedControl::Style::Bar);
    m_prevNextSegmented->setFrame(QRectF(0, 0, 88, 30));
    m_prevNextSegmented->addTarget(this, [this](QObject* sender) { showPreviousNextDetail(sender); }, platform::Control::EventValueChanged);

    // The overlay has to exist before viewDidLoad runs, which already tints the picker's arrows.
    buildPicker(root);
    setView(root);
}

void PTWheelColorDetailViewController::viewDidLoad()
{
    m_prevNextSegmented->setTintColor(Color::white(0.315f));
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(m_prevNextSegmented, this));
    m_pickerPrevNextModeButton->setTintColor(Color::white(0.475f));
    if (m_offsetSegmented) m_offsetSegmented->setTintColor(Color::grayColor());
    m_nameField->setClearButtonMode(platform::TextField::ViewMode::WhileEditing);
    auto* disclosure = new platform::ImageView(platform::Image::imageNamed(QStringLiteral("disclosureSymbolWhite-dimmed.png")));
    m_libraryViewCell->setAccessoryView(disclosure);
    // A colour or library name set before the view was loaded has not been shown, since
    // updateInformation returns early until then. This call catches up.
    updateInformation();
    m_keyToolbar->setFrame(m_toolbar->frame());
}

// --- Showing a colour --------------------------------------------------------------------------------

void PTWheelColorDetailViewController::setColor(const PTWheelColorRef& color)
{
    if (color != m_color.lock() || (!color && !m_color.expired())) {
        // The new colour must be stored before the mode is stepped, because nextPickerMode asks
        // whether the current colour is the key. Hue does not apply to the others, so the picker
        // moves on to saturation.
        m_color = color;
        if (color && m_colorWheel && m_colorWheel->keyColor() != color && m_pickerMode == PickerModeHue) nextPickerMode();
    }
    // Refreshes even when the colour is the same object, as its values may have changed.
    updateInformation();
}

void PTWheelColorDetailViewController::setLibraryName(const QString& name)
{
    m_libraryName = name;
    updateInformation();
}

// Returns the colour only while it exists and is still in the wheel. Being able to lock it is not
// enough, because someone else may hold a colour that was removed. The returned reference keeps it
// alive for the caller's work.
PTWheelColorRef PTWheelColorDetailViewController::liveColor() const
{
    PTWheelColorRef color = m_color.lock();
    if (!color || !m_colorWheel || indexOfColor(*m_colorWheel, color.get()) < 0) return nullptr;
    return color;
}

std::optional<Color> PTWheelColorDetailViewController::previewColor() const
{
    const PTWheelColorRef color = liveColor();
    return color ? m_colorWheel->previewColorForWheelColor(color) : std::nullopt;
}

// Compares with the wheel's key without checking membership in the list, so the editing methods
// test liveColor as well.
bool PTWheelColorDetailViewController::currentColorIsKeyColor() const
{
    const PTWheelColorRef color = m_color.lock();
    return color && m_colorWheel && m_colorWheel->keyColor() == color;
}

// Refreshes the whole screen from the wheel and is called after each edit. The order matters in
// places: the sliders are set before the button titles that read them, and the offset control is
// replaced before the one in use is shown or hidden.
void PTWheelColorDetailViewController::updateInformation()
{
    PTWheel* wheel = m_colorWheel.data();
    // A colour that has gone, or left the wheel by another path, leaves the screen as it was.
    const PTWheelColorRef color = liveColor();
    if (!wheel || !color || !isViewLoaded()) return;

    const int i = indexOfColor(*wheel, color.get());
    const int n = wheel->numberOfColors();
    if (m_prevNextSegmented) {
        // Stepping stops at both ends: with five colours, index 0 disables the previous arrow and
        // index 4 the next one.
        m_prevNextSegmented->setEnabled(i > 0, 0);
        m_prevNextSegmented->setEnabled(i < n - 1, 1);
    }

    const std::optional<Color> preview = wheel->previewColorForWheelColor(color);
    m_wellView->setColor(preview);

    float r = 0, g = 0, b = 0;
    PTColorConversionColor2RGB(preview, &r, &g, &b);
    // The label's initial text is the format string, and it is saved before the first result
    // overwrites it. Otherwise a second refresh would use the filled-in line as its format.
    if (!m_rgbTemplateKept) {
        m_rgbLabelTemplate = m_rgbViewCellLabel->text();
        m_rgbTemplateKept = true;
    }
    // Maps components from 0..1 to 0..255 and rounds halves up, so 0.5 gives 127.5 and is shown as
    // 128.
    const auto round255 = [](float v) { return std::round(double(v) * 255.0); };
    m_rgbViewCellLabel->setText(platform::stringWithFormat(
        m_rgbLabelTemplate, {round255(r), round255(g), round255(b), PTColorConversionHexStringFromRGB(r, g, b)}));

    float h = 0, s = 0, v = 0;
    PTColorConversionRGB2HSB(r, g, b, &h, &s, &v);
    // Non-finite results count as 0, which keeps them out of the HSB line and out of the hue
    // slider below.
    if (!std::isfinite(h)) h = 0;
    if (!std::isfinite(s)) s = 0;
    if (!std::isfinite(v)) v = 0;
    if (!m_hsbTemplateKept) {
        m_hsbLabelTemplate = m_hsbViewCellLabel->text();
        m_hsbTemplateKept = true;
    }
    m_hsbViewCellLabel->setText(platform::stringWithFormat(
        m_hsbLabelTemplate, {std::round(double(h) * 360.0), std::round(double(s) * 100.0), std::round(double(v) * 100.0)}));

    setTitle(platform::localizedString("Color"));
    m_nameField->setText(color->name());
    m_typeLabel->setText(color->typeAsLocalizedString());

    // During a drag the sliders are left alone, so that the value read back from the wheel cannot
    // move the thumb under the finger.
    if (!m_suspendLibraryUpdates && m_offsetSegmented) {
        // The control is reused when it already has as many segments as the colour's type needs.
        // The first refresh takes the other branch regardless, since m_successsiveRun is still
        // false and the control is the placeholder.
        if (m_successsiveRun && m_offsetSegmented->numberOfSegments() == PTWheelOffsetSegmented::offsetsForColorType(color->type()).size()) {
            m_offsetSegmented->setColorWheel(wheel);
            m_offsetSegmented->setColor(color);
        } else {
            m_successsiveRun = true;
            replaceOffsetControl(color);
        }
        // The hue slider takes the hue just converted from the preview, scaled to degrees.
        // Saturation and brightness are asked from the wheel as absolute values instead, so they
        // need not equal the HSB line.
        m_hueSlider->setValue(h * 360.0f);
        m_saturationSlider->setValue(wheel->absoluteSaturationOfColor(color));
        m_brightnessSlider->setValue(wheel->absoluteBrightnessOfColor(color));
    }

    const struct {
        platform::Button* button;
        const char* format;
        platform::Slider* slider;
    } buttons[] = {{m_hueButton, "%0.f°", m_hueSlider}, {m_saturationButton, "%0.f%%", m_saturationSlider},
                   {m_brightnessButton, "%0.f%%", m_brightnessSlider}};
    for (const auto& entry : buttons) {
        // The titles come from the sliders and not from the wheel, so they follow the thumb while
        // it is dragged.
        const QString title = platform::stringWithFormat(QString::fromUtf8(entry.format), {double(entry.slider->value())});
        // The title is set for the highlighted state too, because the picker keeps the button of
        // the edited value highlighted.
        for (const auto state : {platform::Control::StateNormal, platform::Control::StateHighlighted, platform::Control::StateSelected})
            entry.button->setTitle(title, state);
    }

    const auto store = PTSwatchLibraryController::sharedLibraryController();
    m_libraryLibraryViewCellLabel->setText(store->libraryNameForIdentifier(wheel->swatchLibrary()));

    // From here on the screen switches between its two forms: a key colour gets the hue row and
    // the key toolbar, another colour the offset row and the toolbar with Make Key and Delete.
    const bool key = currentColorIsKeyColor();
    m_wellView->setDrawsKeyIndicator(key);
    m_wellView->setNeedsDisplay();
    m_hueSlider->setHidden(!key);
    m_hueButton->setHidden(!key);
    if (m_hueCaption) m_hueCaption->setHidden(!key);
    m_hueLabel->setHidden(key);
    if (m_offsetSegmented) m_offsetSegmented->setHidden(key);

    if (m_suspendLibraryUpdates) {
        // While a drag is going on, no library match is looked up. The preview colour fills the
        // well until slidersDidEndEditing clears the flag and refreshes again.
        m_libraryViewCellLabel->setText(platform::localizedString("Calculating…"));
        m_libraryWellView->setColor(preview);
        if (!m_libraryActivity->isAnimating()) m_libraryActivity->startAnimating();
    } else {
        populateLibraryInfo();
    }

    m_listView->reloadData();

    m_toolbar->setHidden(key);
    m_makeKeyButton->setEnabled(!key);
    m_deleteButton->setEnabled(!key);
    m_keyToolbar->setHidden(!key);
    // showColorPicker starts from the colour stored in this control, so it has to follow the
    // preview.
    m_keySearchControl->setColor(preview);
}

// Puts a control made for this colour in the place of the old one. The caller must make sure that
// there is an old one, since frame, style, tint and visibility are taken from it.
void PTWheelColorDetailViewController::replaceOffsetControl(const PTWheelColorRef& color)
{
    PTWheelOffsetSegmented* old = m_offsetSegmented.data();
    auto* control = new PTWheelOffsetSegmented(m_colorWheel, color);
    const QRectF oldFrame = old->frame();
    // The width comes from the new control, while position and height are kept from the old one.
    control->setFrame(QRectF(oldFrame.x(), oldFrame.y(), control->frame().width(), oldFrame.height()));
    if (platform::View* parent = old->superview()) parent->insertSubviewBelowSubview(control, old);
    control->setSegmentedControlStyle(old->segmentedControlStyle());
    control->setTintColor(old->tintColor());
    // The action is attached only to controls made here; the placeholder from loadView has none.
    control->addTarget(this, [this](QObject* sender) { setOffsetPosition(sender); }, platform::Control::EventValueChanged);
    control->setHidden(old->isHidden());
    old->removeFromSuperview();
    // Deletion is deferred because this can run inside the old control's own event, through
    // setOffsetPosition and updateInformation. Deleting it at once would destroy an object that is
    // still handling the call.
    old->deleteLater();
    m_offsetSegmented = control;
}

// Ends the current registration, if there is one. A null m_observedColor means that nothing is
// registered, so repeated calls have no effect.
void PTWheelColorDetailViewController::stopObservingLibrary()
{
    if (!m_observedColor) return;
    // The removal names the same object that the registration used, so the pointer is cleared only
    // afterwards.
    platform::NotificationCenter::defaultCenter().removeObserver(this, PTWheelColorDidUpdateLibraryColorNotification, m_observedColor);
    m_observedColor = nullptr;
}

// Shows the colour's match in the wheel's library, or waits for it. When no name is there yet, it
// registers for the colour's update notification, whose callback runs this method again.
void PTWheelColorDetailViewController::populateLibraryInfo()
{
    PTWheel* wheel = m_colorWheel.data();
    const PTWheelColorRef color = liveColor();
    if (!wheel || !color || !isViewLoaded()) return;
    // Dropping the previous registration first leaves at most one, and a colour the screen has
    // stepped away from no longer triggers updates.
    stopObservingLibrary();
    const QString library = wheel->swatchLibrary();
    const QString name = color->swatchLibraryColorNameWithLibraryIdentifier(library, true);
    // A null name means that no match is there yet; a name that is empty but not null would count
    // as a result.
    if (!name.isNull()) {
        m_libraryViewCellLabel->setText(name);
        m_libraryWellView->setColor(PTSwatchLibraryController::sharedLibraryController()->previewColorForLibrary(library, name));
        m_libraryActivity->stopAnimating();
        return;
    }
    m_libraryViewCellLabel->setText(platform::localizedString("Calculating…"));
    // The colour's own preview fills the well until the library colour is known.
    m_libraryWellView->setColor(wheel->previewColorForWheelColor(color));
    if (!m_libraryActivity->isAnimating()) m_libraryActivity->startAnimating();
    m_observedColor = color.get();
    platform::NotificationCenter::defaultCenter().addObserver(this, PTWheelColorDidUpdateLibraryColorNotification, m_observedColor,
                                                              [this](const platform::Notification&) { populateLibraryInfo(); });
}

// --- Sliders and offsets -----------------------------------------------------------------------------

void PTWheelColorDetailViewController::slidersDidBeginEditing(QObject*)
{
    m_suspendLibraryUpdates = true;
}

void PTWheelColorDetailViewController::slidersDidEndEditing(QObject*)
{
    // An end without a matching begin is ignored and causes no refresh.
    if (!m_suspendLibraryUpdates) return;
    m_suspendLibraryUpdates = false;
    updateInformation();
}

// Reached from a drag and from the picker's wheels, which pass the slider as sender. The value is
// in percent. After a wheel turn the refresh also writes the wheel's resulting value back to the
// slider; during a drag it does not.
void PTWheelColorDetailViewController::setSaturation(QObject* sender)
{
    auto* slider = qobject_cast<platform::Slider*>(sender);
    const PTWheelColorRef color = liveColor();
    if (!slider || !color) return;
    m_colorWheel->setAbsoluteSaturation(slider->value(), color.get());
    updateInformation();
}

// Works like setSaturation, for the brightness slider.
void PTWheelColorDetailViewController::setBrightness(QObject* sender)
{
    auto* slider = qobject_cast<platform::Slider*>(sender);
    const PTWheelColorRef color = liveColor();
    if (!slider || !color) return;
    m_colorWheel->setAbsoluteBrightness(slider->value(), color.get());
    updateInformation();
}

// Changes the key colour and ignores others. The new colour is put together from all three
// sliders, so the saturation and brightness sliders must be up to date too. Degrees and percent
// become fractions: 180 gives 0.5.
void PTWheelColorDetailViewController::setHue(QObject* sender)
{
    auto* slider = qobject_cast<platform::Slider*>(sender);
    if (!slider || !liveColor() || !currentColorIsKeyColor()) return;
    m_colorWheel->matchKeyColorToColor(
        Color::hsb(slider->value() / 360.0f, m_saturationSlider->value() / 100.0f, m_brightnessSlider->value() / 100.0f));
    updateInformation();
}

void PTWheelColorDetailViewController::setOffsetPosition(QObject* sender)
{
    // A control that has been replaced may still report before it is deleted, so only the current
    // one is accepted.
    if (!sender || sender != m_offsetSegmented.data()) return;
    const PTWheelColorRef color = liveColor();
    const int index = m_offsetSegmented->selectedSegmentIndex();
    // The control also reports the selections it makes itself while showing a colour.
    if (!color || index < 0) return;
    const int offset = m_offsetSegmented->valueForSegmentAtIndex(index);
    // Ends the round trip when the control merely reports the offset that the colour already has.
    // Without this check a refresh that selects a segment could set off another refresh.
    if (offset == color->offsetPosition()) return;
    color->setOffsetPosition(offset);
    m_colorWheel->update();
    updateInformation();
}

// --- Key, delete, stepping ---------------------------------------------------------------------------

void PTWheelColorDetailViewController::makeKeyColor(QObject*)
{
    const PTWheelColorRef color = liveColor();
    if (!color || currentColorIsKeyColor()) return;
    m_colorWheel->setKeyColorFromWheelColor(color.get());
    // The key is read back from the wheel and not assumed to be the colour passed in. The screen
    // and the wheel's selection then both follow the object that is the key now.
    const PTWheelColorRef key = m_colorWheel->keyColor();
    setColor(key);
    m_colorWheel->setSelectedColor(key);
}

void PTWheelColorDetailViewController::deleteColor(QObject*)
{
    const PTWheelColorRef color = liveColor();
    // An open question blocks a second one, so there is a single alert and a single remembered
    // colour at a time.
    if (!color || currentColorIsKeyColor() || m_deleteAlert) return;
    auto* alert = new platform::AlertView(
        platform::stringWithFormat(platform::localizedString("Are you sure you want to delete \"%@\"?"), {color->name()}),
        platform::localizedString("This cannot be undone."), this, platform::localizedString("No"), {platform::localizedString("Yes")});
    m_deleteAlert = alert;
    // The answer applies to the colour asked about, even when the screen has stepped on meanwhile.
    m_deleteAlertColor = color;
    alert->show();
}

void PTWheelColorDetailViewController::didDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex)
{
    // Only the alert this screen is waiting for counts. Both members are cleared before the answer
    // is looked at, so that a new question can be asked whatever the answer was.
    if (&alert != m_deleteAlert.data()) return;
    m_deleteAlert = nullptr;
    const PTWheelColorRef color = m_deleteAlertColor.lock();
    m_deleteAlertColor.reset();
    // Index 0 is the cancel button "No", so 1 is "Yes".
    if (buttonIndex != 1 || !color || !m_colorWheel) return;
    PTWheel* wheel = m_colorWheel.data();
    // The position is looked up now and not remembered from the question, since the wheel may have
    // changed in between.
    const int index = indexOfColor(*wheel, color.get());
    // The key colour is never deleted, whatever became the key while the question was shown.
    if (index < 0 || wheel->keyColor() == color) return;
    auto& colors = wheel->colors();
    colors.erase(colors.begin() + index);
    // The local reference keeps the erased colour alive for this comparison. The selection is
    // cleared before the wheel updates, so that it does not point to a colour outside the list.
    if (wheel->selectedColor() == color) wheel->setSelectedColor(nullptr);
    wheel->update();
    if (platform::NavigationController* nav = navigationController()) nav->popViewController(true);
}

// Steps to the neighbouring colour within the same screen: the contents are exchanged at once, and
// a push transition then makes it look like a new screen sliding in.
void PTWheelColorDetailViewController::showPreviousNextDetail(QObject* sender)
{
    auto* control = qobject_cast<platform::SegmentedControl*>(sender);
    const PTWheelColorRef color = liveColor();
    if (!control || !color) return;
    platform::View* root = view();
    // The parent can show through while the content is pushed across, so it gets the same
    // background.
    if (platform::View* parent = root->superview()) parent->setBackgroundColor(root->backgroundColor());
    const int i = indexOfColor(*m_colorWheel, color.get());
    const int n = m_colorWheel->numberOfColors();
    const bool previous = control->selectedSegmentIndex() == 0;
    // The target is clamped to the list: with five colours, next from index 4 gives min(4, 5) = 4
    // and stays there.
    const int target = previous ? std::max(0, i - 1) : std::min(n - 1, i + 1);
    setColor(m_colorWheel->colors()[size_t(target)]);
    // setColor has refreshed the sliders, but the digit wheels are loaded only by setPickerMode.
    // m_pickerMode is read afterwards because setColor may have moved it from hue to saturation.
    if (m_pickerVisible) setPickerMode(m_pickerMode);
    platform::Transition transition;
    transition.type = platform::Transition::Type::Push;
    transition.subtype = previous ? platform::Transition::Subtype::FromLeft : platform::Transition::Subtype::FromRight;
    transition.duration = 0.25;
    transition.curve = platform::AnimationCurve::EaseInOut;
    platform::Transition::add(root, transition, kTransitionKey);
}

// --- The key colour through the shared picker --------------------------------------------------------

void PTWheelColorDetailViewController::showColorPicker(QObject*)
{
    if (!liveColor() || !currentColorIsKeyColor()) return;
    PTColorPicker* picker = PTColorPicker::sharedColorPicker();
    // The picker is a shared object, so this screen makes itself the delegate each time before
    // showing it.
    picker->setDelegate(this);
    picker->showWithColor(m_keySearchControl->color());
}

void PTWheelColorDetailViewController::colorPickerDidSetColor(PTColorPicker&, const std::optional<Color>& color)
{
    // No colour means no change; otherwise the overload below does the work.
    if (color) colorPickerDidSetColor(*color);
}

void PTWheelColorDetailViewController::colorPickerDidSetColor(const Color& color)
{
    if (!liveColor() || !m_colorWheel) return;
    PTWheel* wheel = m_colorWheel.data();
    wheel->matchKeyColorToColor(color);
    updateInformation();
    // The wheel's delegate is told after the change, so it finds the new key colour already in
    // place.
    if (PTWheelDelegate* delegate = wheel->delegate()) delegate->colorWheelDidChangeSelectedColor(*wheel);
}

// --- Table -------------------------------------------------------------------------------------------

TableViewCell* PTWheelColorDetailViewController::cellForRowAtIndexPath(TableView&, IndexPath p)
{
    return p.row == 0 ? m_rgbViewCell : m_libraryViewCell;
}

double PTWheelColorDetailViewController::heightForRowAtIndexPath(TableView&, IndexPath p)
{
    TableViewCell* cell = p.row == 0 ? m_rgbViewCell : m_libraryViewCell;
    // The fallback height applies when the cells have not been created yet.
    return cell ? cell->frame().height() : 44.0;
}

void PTWheelColorDetailViewController::didSelectRowAtIndexPath(TableView& tableView, IndexPath p)
{
    // The RGB row leads nowhere and loses its selection at once. The library row keeps its
    // selection until viewDidAppear clears it on return.
    if (p.row != 1) {
        tableView.deselectRowAtIndexPath(p, false);
        return;
    }
    auto* library = new PTWheelColorDetailLibrarySelectViewController(QStringLiteral("PTWheelColorDetailLibrarySelectView"));
    library->setColorWheel(m_colorWheel);
    library->setDetailViewController(this);
    // Without a navigation controller nothing would take over the new screen, so it is deleted
    // here.
    if (platform::NavigationController* nav = navigationController()) nav->pushViewController(library, true);
    else delete library;
}

// --- Appearing ---------------------------------------------------------------------------------------

void PTWheelColorDetailViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The selection left by opening the library list fades out when this screen comes back.
    if (const auto selected = m_listView->indexPathForSelectedRow()) m_listView->deselectRowAtIndexPath(*selected, true);
}

void PTWheelColorDetailViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Ends any editing of the name, which brings back the stored name through
    // textFieldDidEndEditing.
    m_nameField->resignFirstResponder();
    // The mode is tested as well because m_pickerVisible is still false while the panel slides up;
    // leaving at that moment must also bring the screen back to the top.
    if (m_pickerVisible || m_pickerMode != PickerModeUnknown) hidePicker();
    const PTWheelColorRef color = liveColor();
    if (m_parentTableView && color) {
        const int index = indexOfColor(*m_colorWheel, color.get());
        // The colour's index in the wheel serves as the row, so the parent table has to list the
        // colours in the wheel's order. The row reflects any stepping done here.
        m_parentTableView->selectRowAtIndexPath(IndexPath{0, index}, false, TableView::ScrollPosition::Top);
    }
}

// --- Name field --------------------------------------------------------------------------------------

void PTWheelColorDetailViewController::textFieldDidBeginEditing(platform::TextField& field)
{
    // If the field is emptied, the old name shows through as the placeholder, which is also the
    // name that Return would then keep.
    if (const PTWheelColorRef color = liveColor()) field.setPlaceholder(color->name());
    field.setTextColor(Color::blackColor());
    field.setAdjustsFontSizeToFitWidth(false);
    field.setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
}

void PTWheelColorDetailViewController::textFieldDidEndEditing(platform::TextField& field)
{
    // Leaving the field other than by Return keeps the old name: the field shows it again.
    if (const PTWheelColorRef color = liveColor()) field.setText(color->name());
    field.setTextColor(Color::whiteColor());
    field.setAdjustsFontSizeToFitWidth(false);
    field.setBorderStyle(platform::TextField::BorderStyle::None);
}

// Return is the one way to store a new name; an empty text restores the old one.
bool PTWheelColorDetailViewController::textFieldShouldReturn(platform::TextField& field)
{
    const PTWheelColorRef color = liveColor();
    if (color) {
        // The name must be stored before the field resigns below, because textFieldDidEndEditing
        // writes the colour's name back into the field. In the reverse order the typed text would
        // be lost.
        if (!field.text().isEmpty()) color->setName(field.text());
        else field.setText(color->name());
    }
    field.resignFirstResponder();
    return false;
}
