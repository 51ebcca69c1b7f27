// The colour detail screen's value picker: an overlay with three digit wheels for exact hue, saturation
// and brightness numbers, sliding up from the bottom while the screen moves the row being edited above it.
#include "PTWheelColorDetailViewController.h"

#include "Animation.h"
#include "Button.h"
#include "Image.h"
#include "Label.h"
#include "Localization.h"
#include "PickerView.h"
#include "SegmentedControl.h"
#include "ZVCustomSlider.h"

#include <QPainter>

#include <cmath>

using platform::Color;

namespace {

// The header takes 36 of the panel's 196 points, which leaves 160 for the wheels. The offsets in
// _viewOffsetForPickerMode are fitted to this height, so changing it means changing them too.
constexpr double kPanelHeight = 196.0;
constexpr double kHeaderHeight = 36.0;

// The overlay covers the whole screen area so that it can slide as one piece, but only its panel at the
// bottom takes touches: the screen above it stays usable.
class PickerOverlay : public platform::View {
public:
    explicit PickerOverlay(const QRectF& frame) : View(frame) {}
    // The limit is measured from the bottom edge, so it follows the panel when the overlay is
    // resized. At a height of 416, touches count from y = 220 downwards; a higher one is refused
    // and can reach the screen underneath.
    bool pointInside(const QPointF& p) const override { return p.y() >= bounds().height() - kPanelHeight && bounds().contains(p); }
};

// The panel's header: a dark bar like the toolbars.
class PickerHeader : public platform::View {
public:
    explicit PickerHeader(const QRectF& frame) : View(frame) {}
    void drawRect(QPainter& p, const QRectF&) override
    {
        const QRectF b = bounds();
        QLinearGradient gradient(b.topLeft(), b.bottomLeft());
        gradient.setColorAt(0, Color::white(0.34f).toQColor());
        gradient.setColorAt(1, Color::white(0.18f).toQColor());
        p.fillRect(b, gradient);
        // Both edge lines are painted after the gradient, which would otherwise cover them.
        p.fillRect(QRectF(0, 0, b.width(), 1), Color::white(0.5f).toQColor());
        p.fillRect(QRectF(0, b.height() - 1, b.width(), 1), Color::blackColor().toQColor());
    }
};

} // namespace

// Builds the overlay, its header and the wheels for loadView. The root is passed in because
// loadView calls setView after this, so view() cannot be used here yet.
void PTWheelColorDetailViewController::buildPicker(platform::View* root)
{
    const QRectF area = root->bounds();
    auto* overlay = new PickerOverlay(area);
    overlay->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    auto* panel = new platform::View(QRectF(0, area.height() - kPanelHeight, area.width(), kPanelHeight));
    panel->setBackgroundColor(Color::white(0.1f));
    // The flexible top margin keeps the panel at its fixed height on the bottom edge, where
    // pointInside expects it.
    panel->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleTopMargin);
    overlay->addSubview(panel);

    auto* header = new PickerHeader(QRectF(0, 0, area.width(), kHeaderHeight));
    header->setAutoresizingMask(platform::View::FlexibleWidth);
    panel->addSubview(header);
    m_pickerTitle = new platform::Label(QRectF(12, 0, 150, kHeaderHeight));
    m_pickerTitle->setFont(platform::boldSystemFontOfSize(17));
    m_pickerTitle->setTextColor(Color::whiteColor());
    m_pickerTitle->setShadowColor(Color::blackColor().withAlpha(0.6f));
    m_pickerTitle->setBackgroundColor(Color::clearColor());
    header->addSubview(m_pickerTitle);
    m_pickerPrevNextModeButton = new platform::SegmentedControl(std::vector<QImage>{
        platform::Image::imageNamed(QStringLiteral("segmentPreviousSymbol.png")),
        platform::Image::imageNamed(QStringLiteral("segmentNextSymbol.png"))});
    // Momentary segments do not stay selected, so the same arrow can be pressed several times in a
    // row.
    m_pickerPrevNextModeButton->setMomentary(true);
    m_pickerPrevNextModeButton->setSegmentedControlStyle(platform::SegmentedControl::Style::Bar);
    m_pickerPrevNextModeButton->setFrame(QRectF(area.width() - 156, 3, 84, 30));
    m_pickerPrevNextModeButton->addTarget(this, [this](QObject* sender) { previousNextPickerMode(sender); },
                                          platform::Control::EventValueChanged);
    header->addSubview(m_pickerPrevNextModeButton);
    m_pickerCloseButton = new platform::Button(QRectF(area.width() - 64, 3, 58, 30));
    m_pickerCloseButton->setTitle(platform::localizedString("Done"));
    m_pickerCloseButton->setTitleColor(Color::whiteColor());
    m_pickerCloseButton->setTitleFont(platform::boldSystemFontOfSize(13));
    m_pickerCloseButton->setBackgroundImage(platform::Image::imageNamed(QStringLiteral("pickerDoneButton.png")));
    m_pickerCloseButton->addTarget(this, [this](QObject* sender) { hidePicker(sender); }, platform::Control::EventTouchUpInside);
    header->addSubview(m_pickerCloseButton);

    m_picker = new platform::PickerView(QRectF(0, kHeaderHeight, area.width(), kPanelHeight - kHeaderHeight));
    m_picker->setShowsSelectionIndicator(true);
    m_picker->setDataSource(this);
    m_picker->setDelegate(this);
    panel->addSubview(m_picker);

    // Kept by the screen, out of the view hierarchy until shown.
    overlay->setParent(root);
    overlay->hide();
    m_pickerView = overlay;
}

QString PTWheelColorDetailViewController::titleForPickerMode(int mode)
{
    switch (mode) {
    case PickerModeHue: return platform::localizedString("Hue");
    case PickerModeSaturation: return platform::localizedString("Saturation");
    case PickerModeBrightness: return platform::localizedString("Brightness");
    default: return platform::localizedString("Unknown");
    }
}

// How far the screen moves up so that the edited row clears the panel. On a 416 point area the
// panel starts at 220: the saturation row ends at 222 + 30 = 252 and moves to 220, the brightness
// row ends at 290 and moves to 201. The hue row ends at 216 and needs no move.
double PTWheelColorDetailViewController::_viewOffsetForPickerMode(int mode)
{
    switch (mode) {
    case PickerModeSaturation: return -32;
    case PickerModeBrightness: return -89;
    default: return 0;
    }
}

// The list is filled on the first call and kept. Each digit sits at its own index, so viewForRow
// can look it up by row number.
const QStringList& PTWheelColorDetailViewController::decLabels()
{
    if (m_decLabels.isEmpty())
        for (int i = 0; i < 10; ++i) m_decLabels.append(QString::number(i));
    return m_decLabels;
}

// At most one button is lit. PickerModeUnknown matches none of them, so passing it clears all
// three.
void PTWheelColorDetailViewController::highlightPickerButtons(int mode)
{
    if (m_hueButton) m_hueButton->setHighlighted(mode == PickerModeHue);
    if (m_saturationButton) m_saturationButton->setHighlighted(mode == PickerModeSaturation);
    if (m_brightnessButton) m_brightnessButton->setHighlighted(mode == PickerModeBrightness);
}

// Switches the picker to a mode: moves the screen if the overlay is up, then sets highlight, title
// and wheels from that mode's slider. The slider must hold the current value beforehand. Without a
// loaded view only the mode is stored.
void PTWheelColorDetailViewController::setPickerMode(int mode)
{
    m_pickerMode = mode;
    if (!isViewLoaded()) return;
    platform::View* root = view();
    platform::View* parent = root->superview();
    // Shown or on its way up (not on its way down): the screen moves to the mode's place.
    const bool overlayUp = parent && m_pickerView && m_pickerView->superview() == parent && m_pickerView->frame().y() == parent->bounds().y();
    if (overlayUp && root->frame().y() != _viewOffsetForPickerMode(mode)) {
        QRectF frame = root->frame();
        frame.moveTop(_viewOffsetForPickerMode(mode));
        platform::Animation::beginAnimations(QStringLiteral("pickerMode"));
        platform::Animation::setAnimationDuration(0.25);
        root->setFrame(frame);
        platform::Animation::commitAnimations();
    }
    highlightPickerButtons(mode);
    m_pickerTitle->setText(titleForPickerMode(mode));
    float x = 0;
    switch (mode) {
    case PickerModeHue: x = m_hueSlider->value(); break;
    case PickerModeSaturation: x = m_saturationSlider->value(); break;
    case PickerModeBrightness: x = m_brightnessSlider->value(); break;
    default: break;
    }
    // The reload must come after m_pickerMode is stored and before the rows are selected. Going
    // from saturation to hue, the first wheel grows from two rows to four, and row 3 does not
    // exist until then.
    m_picker->reloadAllComponents();
    // Rounds to the nearest whole number, so 359.6 is shown as 360. Non-finite values are replaced
    // first because lround has no defined result for them, and negative ones become 0.
    long v = std::isfinite(x) ? std::lround(x) : 0;
    v = std::max(0L, v);
    int hundreds = 0;
    // Splits the number into digits by subtraction: 275 gives two hundreds, then seven tens, and
    // leaves 5 for the last wheel.
    while (v >= 100 && hundreds < 9) {
        v -= 100;
        ++hundreds;
    }
    int tens = 0;
    while (v >= 10) {
        v -= 10;
        ++tens;
    }
    // The wheels turn visibly only once the panel is fully up; while it is closed or sliding they
    // jump to the new digits.
    const bool animated = m_pickerVisible;
    m_picker->selectRow(hundreds, 0, animated);
    m_picker->selectRow(tens, 1, animated);
    m_picker->selectRow(int(v), 2, animated);
}

// Opens the picker for the button that was pressed, or for the current mode when the sender is
// none of the three. The mode is set first because the screen's offset depends on it; as the
// overlay is not up yet, setPickerMode leaves the screen in place and the animation below moves
// both together.
void PTWheelColorDetailViewController::showPicker(QObject* sender)
{
    if (!liveColor()) return;
    if (sender && sender == m_hueButton) setPickerMode(PickerModeHue);
    else if (sender && sender == m_saturationButton) setPickerMode(PickerModeSaturation);
    else if (sender && sender == m_brightnessButton) setPickerMode(PickerModeBrightness);
    platform::View* root = view();
    platform::View* parent = root->superview();
    // Shown, or on its way up: a second button only switches the mode.
    const bool opening = parent && m_pickerView && m_pickerView->superview() == parent && m_pickerView->frame().y() == parent->bounds().y();
    if (m_pickerVisible || opening || m_pickerMode == PickerModeUnknown || !parent) return;
    const QRectF b = parent->bounds();
    // The start position below the parent is set only for a detached overlay. One that is still
    // sliding away is attached already and turns back from where it is.
    if (m_pickerView->superview() != parent) {
        m_pickerView->setFrame(QRectF(b.x(), b.bottom(), b.width(), b.height()));
        parent->insertSubviewAboveSubview(m_pickerView, root);
    }
    m_pickerView->show();
    platform::Animation::beginAnimations(QStringLiteral("showPicker"));
    platform::Animation::setAnimationDuration(0.31);
    platform::Animation::setAnimationDidStop(
        [this](const QString& identifier, bool finished, void* context) { showPickerDidStop(identifier, finished, context); }, this);
    if (root->frame().y() != _viewOffsetForPickerMode(m_pickerMode)) {
        QRectF frame = root->frame();
        frame.moveTop(_viewOffsetForPickerMode(m_pickerMode));
        root->setFrame(frame);
    }
    m_pickerView->setFrame(b);
    platform::Animation::commitAnimations();
}

// Only a completed slide marks the picker as visible. Until then showPicker recognises an opening
// overlay by its frame.
void PTWheelColorDetailViewController::showPickerDidStop(const QString&, bool finished, void*)
{
    // A close that took over meanwhile has the last word.
    if (!finished) return;
    m_pickerVisible = true;
    highlightPickerButtons(m_pickerMode);
}

// Slides the overlay out and the screen back to the top in one animation, then resets the mode. It
// also works when the overlay is not attached, in which case a shifted screen is put back without
// animation.
void PTWheelColorDetailViewController::hidePicker(QObject*)
{
    platform::View* root = isViewLoaded() ? view() : nullptr;
    platform::View* parent = root ? root->superview() : nullptr;
    // Shown or still opening: it slides away either way.
    if (root && parent && m_pickerView && m_pickerView->superview() == parent) {
        const QRectF b = parent->bounds();
        platform::Animation::beginAnimations(QStringLiteral("hidePicker"));
        platform::Animation::setAnimationDuration(0.25);
        platform::Animation::setAnimationDidStop(
            [this](const QString& identifier, bool finished, void* context) { hidePickerDidStop(identifier, finished, context); }, this);
        if (root->frame().y() != 0) {
            QRectF frame = root->frame();
            frame.moveTop(0);
            root->setFrame(frame);
        }
        m_pickerView->setFrame(QRectF(b.x(), b.bottom(), b.width(), b.height()));
        platform::Animation::commitAnimations();
    } else if (root && root->frame().y() != 0) {
        QRectF frame = root->frame();
        frame.moveTop(0);
        root->setFrame(frame);
    }
    // The flag is cleared before the mode is reset so that the wheels go to zero without turning.
    // The overlay's frame is already below the parent, so setPickerMode starts no second animation
    // of the screen.
    m_pickerVisible = false;
    setPickerMode(PickerModeUnknown);
}

void PTWheelColorDetailViewController::hidePickerDidStop(const QString&, bool finished, void*)
{
    m_pickerVisible = false;
    // An overlay called up again meanwhile stays.
    if (!finished || !m_pickerView) return;
    platform::View* root = isViewLoaded() ? view() : nullptr;
    // Returns to the state buildPicker left: detached, parented to the root again and hidden. The
    // next showPicker then finds another superview and places the overlay below the parent once
    // more.
    m_pickerView->removeFromSuperview();
    if (root) m_pickerView->setParent(root);
    m_pickerView->hide();
}

void PTWheelColorDetailViewController::previousNextPickerMode(QObject* sender)
{
    auto* control = qobject_cast<platform::SegmentedControl*>(sender);
    if (!control) return;
    // Segment 0 is the previous arrow, following the image order in buildPicker.
    if (control->selectedSegmentIndex() != 0) nextPickerMode();
    else previousPickerMode();
}

// Steps hue, saturation, brightness and round again for the key colour, and between saturation and
// brightness for the others. setColor uses it too, to leave hue when the new colour is not the
// key.
void PTWheelColorDetailViewController::nextPickerMode(QObject*)
{
    const bool key = currentColorIsKeyColor();
    // The step and the comparison rely on the modes being numbered in sequence with brightness
    // last.
    int mode = m_pickerMode + 1;
    if (mode > PickerModeBrightness) mode = key ? PickerModeHue : PickerModeSaturation;
    // Hue is for the key colour only, also when stepping on from no mode.
    if (!key && mode == PickerModeHue) mode = PickerModeSaturation;
    setPickerMode(mode);
}

// The reverse of nextPickerMode. The literals 0 and 3 tie it to the numbering of the modes, so
// renumbering them means changing these lines as well.
void PTWheelColorDetailViewController::previousPickerMode(QObject*)
{
    int mode;
    if (currentColorIsKeyColor()) mode = m_pickerMode - 1 <= 0 ? PickerModeBrightness : m_pickerMode - 1;
    else mode = m_pickerMode >= 3 ? m_pickerMode - 1 : PickerModeBrightness;
    setPickerMode(mode);
}

// The hundreds wheel offers 0 to 3 for hue and 0 to 1 for the percentages, the other two 0 to 9.
// The wheels can therefore read up to 399 or 199, which didSelectRow brings back into range.
int PTWheelColorDetailViewController::numberOfRowsInComponent(platform::PickerView&, int component)
{
    if (component == 0) return m_pickerMode == PickerModeHue ? 4 : 2;
    return 10;
}

platform::View* PTWheelColorDetailViewController::viewForRow(platform::PickerView& pickerView, int row, int component, platform::View* reusingView)
{
    // A reused label still carries the digit of another row, so the text is set below for new and
    // reused labels alike. The cast gives null for no view or another kind of view, and a new
    // label is made.
    auto* label = qobject_cast<platform::Label*>(reusingView);
    if (!label) {
        const QSizeF size = pickerView.rowSizeForComponent(component);
        label = new platform::Label(QRectF(20, 0, std::max(0.0, size.width() - 20), size.height()));
        label->setBackgroundColor(Color::clearColor());
        label->setFont(platform::boldSystemFontOfSize(22));
    }
    label->setTextColor(Color::blackColor());
    label->setTextAlignment(platform::TextAlignment::Left);
    const QStringList& digits = decLabels();
    label->setText(row >= 0 && row < digits.size() ? digits.at(row) : QString());
    return label;
}

// Joins the three selected digits in reading order. A negative row index counts as 0, so the text
// keeps its three digits.
QString PTWheelColorDetailViewController::_pickerStringValue()
{
    QString text;
    for (int component = 0; component < 3; ++component) text += QString::number(std::max(0, m_picker->selectedRowInComponent(component)));
    return text;
}

float PTWheelColorDetailViewController::_pickerFloatValue()
{
    // toInt reads base 10 by default, so leading zeros do no harm: "045" becomes 45.
    return float(_pickerStringValue().toInt());
}

// Applies a turned wheel to the colour. A number beyond the mode's limit is corrected first, on
// the wheels and in v alike, and then goes through the slider to the same setter that a drag uses.
void PTWheelColorDetailViewController::didSelectRow(platform::PickerView& pickerView, int, int component)
{
    float v = _pickerFloatValue();
    if (m_pickerMode == PickerModeHue && v > 360) {
        // Which wheel moved decides the correction. Turning the hundreds from 299 to 399 stops at
        // the limit, 360; turning the tens from 355 to 395 keeps the digit just chosen and drops a
        // hundred, giving 295.
        if (component == 0) {
            pickerView.selectRow(3, 0, true);
            pickerView.selectRow(6, 1, true);
            pickerView.selectRow(0, 2, true);
            v = 360;
        } else {
            pickerView.selectRow(2, 0, true);
            while (v > 360) v -= 100;
        }
    } else if ((m_pickerMode == PickerModeSaturation || m_pickerMode == PickerModeBrightness) && v > 100) {
        // The same rule for percentages: 45 with the hundreds turned to 1 reads 145 and becomes
        // 100, while 100 with the last wheel turned to 5 reads 105 and becomes 5.
        if (component == 0) {
            pickerView.selectRow(1, 0, true);
            pickerView.selectRow(0, 1, true);
            pickerView.selectRow(0, 2, true);
            v = 100;
        } else {
            pickerView.selectRow(0, 0, true);
            while (v > 100) v -= 100;
        }
    }
    switch (m_pickerMode) {
    case PickerModeHue:
        // The value must be in the slider before the call, because the setter reads it from there.
        m_hueSlider->setValue(v);
        setHue(m_hueSlider);
        break;
    case PickerModeSaturation:
        m_saturationSlider->setValue(v);
        setSaturation(m_saturationSlider);
        break;
    case PickerModeBrightness:
        m_brightnessSlider->setValue(v);
        setBrightness(m_brightnessSlider);
        break;
    default: break;
    }
}
