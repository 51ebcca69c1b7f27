/*
 * Edits one colour through several linked controls: red, green and blue sliders, number fields, a
 * hex field, a swatch grid, and a sliding panel of digit wheels. A change from these controls goes
 * through setColorWithControl, which turns it into a colour for setColor; that sets the sliders
 * and rewrites the fields and button titles from them. The wheel panel is a separate view, put
 * into the mode view's container by showPicker and taken out by hidePicker. m_pickerMode says
 * which value the wheels stand for and m_pickerVisible whether the panel is fully up; the panel
 * methods and the wheel callbacks depend on both. The view must be loaded before the controls are
 * touched, so several methods return early when it is not.
 */
#include "PTColorPickerSliderModeController.h"

#include <cmath>

#include "Animation.h"
#include "BarButtonItem.h"
#include "Localization.h"
#include "PTColorConversion.h"
#include "Toolbar.h"

using platform::Color;

namespace {

constexpr double kRowTop = 8, kRowStep = 42, kRowHeight = 34;
constexpr double kPanelBarHeight = 44;
const QString kDecimalDigits = QStringLiteral("0123456789");
const QString kHexDigits = QStringLiteral("0123456789abcdefABCDEF");
// These lengths limit what can be typed and also set the number of wheels, so the fields and the
// panel must agree on them.
constexpr int kDecimalLength = 3, kHexLength = 6;

// Empty text passes, so a caller that cares about emptiness has to test for it separately.
bool onlyCharactersOf(const QString& text, const QString& allowed)
{
    for (QChar c : text)
        if (!allowed.contains(c)) return false;
    return true;
}

// The number at the start of a text, read as a decimal; 0 when there is none.
float leadingNumber(const QString& text)
{
    // Takes an optional sign and then the whole run of digits and points, and converts that run in
    // one go. "12abc" gives 12, while "-" or "1.2.3" fails to convert and gives 0.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.'))) ++end;
    bool ok = false;
    const float v = t.left(end).toFloat(&ok);
    return ok && std::isfinite(v) ? v : 0.0f;
}

} // namespace

PTColorPickerSliderModeController::PTColorPickerSliderModeController(const QString& nibName, QObject* parent)
    : PTColorPickerModeController(nibName, parent)
{
}

// The pointer turns null if the panel was already destroyed along with a parent, so the panel is
// not deleted twice.
PTColorPickerSliderModeController::~PTColorPickerSliderModeController()
{
    // The panel is out of the view tree while it is down; it is ours then.
    if (m_pickerView && !m_pickerView->parentWidget()) delete m_pickerView.data();
}

// Rounds instead of truncating, so a number n stored as n / 255 comes back as n despite float
// error. A slider at 0.5 gives 127.5, shown as 128.
int PTColorPickerSliderModeController::displayedInteger(float value)
{
    return static_cast<int>(std::lround(value * 255.0f));
}

void PTColorPickerSliderModeController::loadView()
{
    using platform::View;
    auto* root = new View(QRectF(0, 0, ScreenWidth, 370));
    root->setBackgroundColor(Color::white(0.12f));

    // One line of the form. The pointers lead to the controller's own members, so the loop can
    // fill them in; a null slider marks the hex row, which gets a wider field and a letter
    // keyboard.
    struct Row {
        const char* letter;
        const char* name;
        QPointer<platform::Slider>* slider;
        QPointer<platform::TextField>* field;
        QPointer<platform::Button>* button;
        Color tint;
    };
    const Row rows[] = {
        {"R", "Red", &m_redSlider, &m_redField, &m_redButton, Color(0.9f, 0.25f, 0.2f)},
        {"G", "Green", &m_greenSlider, &m_greenField, &m_greenButton, Color(0.25f, 0.8f, 0.3f)},
        {"B", "Blue", &m_blueSlider, &m_blueField, &m_blueButton, Color(0.3f, 0.5f, 1.0f)},
        {"#", "Hex", nullptr, &m_hexField, &m_hexButton, Color::white(0.8f)},
    };
    double y = kRowTop;
    for (const Row& row : rows) {
        auto* letter = new platform::Label(QRectF(8, y, 18, kRowHeight));
        letter->setText(QString::fromLatin1(row.letter));
        letter->setTextColor(row.tint);
        letter->setFont(platform::boldSystemFontOfSize(17));
        letter->setBackgroundColor(Color::clearColor());
        root->addSubview(letter);
        if (row.slider) {
            auto* slider = new platform::Slider(QRectF(28, y, 118, kRowHeight));
            slider->setAccessibleName(platform::localizedString(row.name));
            slider->addTarget(this, [this](QObject* s) { setColorWithControl(s); }, platform::Control::EventValueChanged);
            root->addSubview(slider);
            *row.slider = slider;
        }
        // Both layouts end at x = 232 (152 + 80 or 28 + 204), which leaves 6 points before the
        // button at 238.
        auto* field = new platform::TextField(QRectF(row.slider ? 152 : 28, y + 2, row.slider ? 80 : 204, kRowHeight - 4));
        field->setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
        field->setFont(platform::systemFontOfSize(15));
        field->setAccessibleName(platform::localizedString(row.name) + platform::localizedString(" value"));
        field->setKeyboardType(row.slider ? platform::TextField::KeyboardType::NumberPad
                                          : platform::TextField::KeyboardType::ASCIICapable);
        field->setAutocapitalizationType(platform::TextField::AutocapitalizationType::AllCharacters);
        field->setAutocorrectionType(platform::TextField::AutocorrectionType::No);
        field->setReturnKeyType(platform::TextField::ReturnKeyType::Done);
        // No change target is added to the field here: typed text reaches the colour when editing
        // ends, through textFieldDidEndEditing.
        field->setDelegate(this);
        root->addSubview(field);
        *row.field = field;
        auto* button = platform::Button::buttonWithType(platform::Button::ButtonType::RoundedRect);
        button->setFrame(QRectF(238, y + 2, 74, kRowHeight - 4));
        button->setAccessibleName(platform::localizedString("Spin ") + platform::localizedString(row.name));
        // The four buttons share one handler; showPicker finds the mode by comparing the sender
        // with the button members.
        button->addTarget(this, [this](QObject* s) { showPicker(s); }, platform::Control::EventTouchUpInside);
        root->addSubview(button);
        *row.button = button;
        y += kRowStep;
    }
    // After four rows y is 8 + 4 * 42 = 176, so the grid runs from 178 to 370, exactly the height
    // of the root view. A further row or a larger step would push it past the bottom.
    m_swatchControl = new PTWebSafeSwatchControl(QRectF(7, y + 2, 306, 192));
    m_swatchControl->setAutoresizingMask(View::FlexibleTopMargin);
    m_swatchControl->addTarget(this, [this](QObject* s) { setColorWithControl(s); }, platform::Control::EventValueChanged);
    root->addSubview(m_swatchControl);
    setView(root);
    buildPanel();
}

// Builds the panel without adding it to any view. It stays detached until showPicker, which is why
// the destructor may have to delete it.
void PTColorPickerSliderModeController::buildPanel()
{
    using platform::View;
    // The panel covers the mode's container; its bar and wheels sit at the bottom, the rows above stay
    // visible through its clear top.
    m_pickerView = new View(QRectF(0, 0, ScreenWidth, 370));
    m_pickerView->setAutoresizesSubviews(true);
    // The wheels take the bottom of the panel and the bar the 44 points directly above them, both
    // measured up from this height.
    const double h = m_pickerView->frame().height();
    auto* bar = new platform::Toolbar(QRectF(0, h - platform::PickerView::defaultHeight - kPanelBarHeight, ScreenWidth, kPanelBarHeight));
    bar->setTintColor(Color::white(0.35f));
    bar->setAutoresizingMask(View::FlexibleWidth | View::FlexibleTopMargin);
    m_pickerView->addSubview(bar);

    m_pickerPreviousNextButton = new platform::SegmentedControl(
        QStringList{platform::localizedString("Previous"), platform::localizedString("Next")});
    m_pickerPreviousNextButton->setSegmentedControlStyle(platform::SegmentedControl::Style::Bar);
    // A momentary segment does not stay selected, so the same one can be tapped repeatedly to step
    // through the modes.
    m_pickerPreviousNextButton->setMomentary(true);
    m_pickerPreviousNextButton->setFrame(QRectF(0, 0, 156, 30));
    m_pickerPreviousNextButton->addTarget(this, [this](QObject* s) { previousNextPickerMode(s); },
                                          platform::Control::EventValueChanged);
    m_pickerTitle = new platform::Label(QRectF(0, 0, 70, 30));
    m_pickerTitle->setTextColor(Color::whiteColor());
    m_pickerTitle->setFont(platform::boldSystemFontOfSize(17));
    m_pickerTitle->setTextAlignment(platform::TextAlignment::Center);
    m_pickerTitle->setBackgroundColor(Color::clearColor());
    // Closing has nothing to confirm or undo: didSelectRow has already applied each wheel change
    // to the colour.
    auto* done = new platform::BarButtonItem(platform::BarButtonItem::SystemItem::Done, this);
    done->setTitle(platform::localizedString("Close"));
    connect(done, &platform::BarButtonItem::triggered, this, [this](platform::BarButtonItem* s) { hidePicker(s); });
    // The two flexible spaces share the spare width, which keeps the title between the segments
    // and the close button.
    bar->setItems({new platform::BarButtonItem(m_pickerPreviousNextButton.data(), this),
                   new platform::BarButtonItem(platform::BarButtonItem::SystemItem::FlexibleSpace, this),
                   new platform::BarButtonItem(m_pickerTitle.data(), this),
                   new platform::BarButtonItem(platform::BarButtonItem::SystemItem::FlexibleSpace, this), done});

    m_picker = new platform::PickerView(QRectF(0, h - platform::PickerView::defaultHeight, ScreenWidth,
                                               platform::PickerView::defaultHeight));
    m_picker->setAutoresizingMask(View::FlexibleWidth | View::FlexibleTopMargin);
    m_picker->setShowsSelectionIndicator(true);
    m_picker->setDataSource(this);
    m_picker->setDelegate(this);
    m_pickerView->addSubview(m_picker);
}

// Uses the four fields without a null check, so loadView must have filled them first. Keeping the
// text on entry lets a value be edited in place, and the clear button empties a full field that
// would take no more digits.
void PTColorPickerSliderModeController::viewDidLoad()
{
    for (platform::TextField* f : {m_redField.data(), m_greenField.data(), m_blueField.data(), m_hexField.data()}) {
        f->setClearsOnBeginEditing(false);
        f->setClearButtonMode(platform::TextField::ViewMode::WhileEditing);
    }
}

// A null delegate resets the panel: it is taken down at once, without animation, and the mode view
// goes back to the top. With a delegate, or before the view is loaded, only the base class has
// work to do.
void PTColorPickerSliderModeController::setDelegate(PTColorPicker* delegate)
{
    PTColorPickerModeController::setDelegate(delegate);
    if (delegate || !isViewLoaded()) return;
    if (m_pickerView && m_pickerView->superview()) m_pickerView->removeFromSuperview();
    m_pickerVisible = false;
    m_pickerMode = PickerNone;
    QRectF f = view()->frame();
    f.moveTop(0);
    view()->setFrame(f);
    highlightButtonOfMode(PickerNone);
}

// The base class receives the colour in each case, but a missing colour leaves the controls
// showing their last values. The sliders must be set before syncFieldsWithSliders, which reads its
// numbers back from them.
void PTColorPickerSliderModeController::setColor(const std::optional<Color>& color)
{
    PTColorPickerModeController::setColor(color);
    if (!color || !isViewLoaded()) return;
    m_redSlider->setValue(color->red);
    m_greenSlider->setValue(color->green);
    m_blueSlider->setValue(color->blue);
    syncFieldsWithSliders();
    m_swatchControl->setColor(color);
}

// Derives the texts from the sliders alone, so the numbers, the hex string and the button titles
// describe the same colour.
void PTColorPickerSliderModeController::syncFieldsWithSliders()
{
    using platform::Control;
    const Control::States special = Control::StateHighlighted | Control::StateDisabled | Control::StateSelected;
    auto setTitles = [&](platform::Button* b, const QString& title) {
        b->setTitle(QString(), special);
        b->setTitle(title, Control::StateNormal);
        // Copies the normal title to the other states, so that a button highlighted for the open
        // panel still shows its value.
        for (Control::States s : {Control::StateHighlighted, Control::StateDisabled, Control::StateSelected})
            b->setTitle(b->titleForState(Control::StateNormal), s);
    };
    const struct {
        platform::Slider* slider;
        platform::TextField* field;
        platform::Button* button;
    } rows[] = {{m_redSlider, m_redField, m_redButton}, {m_greenSlider, m_greenField, m_greenButton},
                {m_blueSlider, m_blueField, m_blueButton}};
    for (const auto& r : rows) {
        const QString text = QString::number(displayedInteger(r.slider->value()));
        r.field->setText(text);
        setTitles(r.button, text);
    }
    const QString hex = PTColorConversionHexStringFromRGB(m_redSlider->value(), m_greenSlider->value(), m_blueSlider->value());
    m_hexField->setText(hex);
    // setPickerMode reads this normal-state title back to place the hex wheels, so it must hold
    // just the hex digits.
    setTitles(m_hexButton, hex);
    m_pickerPreviousNextButton->setTintColor(Color::white(0.475f));
}

// Sends a change to the colour by sender. Number fields and decimal wheels first move their slider
// and then call this again with that slider, so the three channels are put together in one place.
// Hex text and swatches supply a whole colour directly, and an unknown sender goes to the base
// class.
void PTColorPickerSliderModeController::setColorWithControl(QObject* sender)
{
    if (!sender) return;
    if (sender == m_picker) {
        // In a mode that is neither a channel nor hex the wheels stand for no value, and the
        // colour stays as it is.
        if (m_pickerMode >= PickerRed && m_pickerMode <= PickerBlue) {
            platform::Slider* slider = sliderForMode(m_pickerMode);
            slider->setValue(_pickerFloatValue() / 255.0f);
            setColorWithControl(slider);
        } else if (m_pickerMode == PickerHex) {
            setColor(PTColorConversionColorFromHexString(_pickerStringValue()));
        }
        return;
    }
    if (qobject_cast<platform::Slider*>(sender)) {
        // Reads all three sliders, not just the one that moved, because setColor takes a complete
        // colour; alpha is fixed at 1.
        setColor(Color(m_redSlider->value(), m_greenSlider->value(), m_blueSlider->value(), 1.0f));
        return;
    }
    const struct {
        platform::TextField* field;
        platform::Slider* slider;
    } fields[] = {{m_redField, m_redSlider}, {m_greenField, m_greenSlider}, {m_blueField, m_blueSlider}};
    for (const auto& f : fields) {
        if (sender != f.field) continue;
        // The slider keeps the value within 0 to 1.
        f.slider->setValue(leadingNumber(f.field->text()) / 255.0f);
        // Typing 300 gives about 1.18, which the slider holds at 1; setColor then writes 255 back
        // into the field.
        setColorWithControl(f.slider);
        return;
    }
    if (sender == m_hexField) {
        setColor(PTColorConversionColorFromHexString(m_hexField->text()));
        return;
    }
    if (sender == m_swatchControl) {
        setColor(m_swatchControl->color());
        return;
    }
    PTColorPickerModeController::setColorWithControl(sender);
}

// --- Fields -----------------------------------------------------------------------------------------------

bool PTColorPickerSliderModeController::shouldChangeCharactersInRange(platform::TextField& field, platform::TextRange range,
                                                                       const QString& replacement)
{
    // A deletion can neither add a wrong character nor make the text longer.
    if (replacement.isEmpty()) return true;
    const bool hex = &field == m_hexField;
    const QString& allowed = hex ? kHexDigits : kDecimalDigits;
    const int limit = hex ? kHexLength : kDecimalLength;
    // A pasted "#FF8000" or " 128 " goes in without its "#" and spaces.
    QString cleaned = replacement.trimmed();
    if (hex && cleaned.startsWith(QLatin1Char('#'))) cleaned.remove(0, 1);
    if (cleaned != replacement && !cleaned.isEmpty() && onlyCharactersOf(cleaned, allowed)) {
        field.setSelectedRange(range);
        field.insertText(cleaned);
        // The cleaned text has just been inserted by hand, so the original replacement must be
        // turned down or it would go in as well.
        return false;
    }
    // Typed or pasted text must be digits of the field's kind and fit once it replaces the selection.
    if (!onlyCharactersOf(replacement, allowed)) return false;
    // The clamp keeps a range longer than the text from making the count too low. With "128" in
    // the field and one digit selected, typing 5 gives 3 - 1 + 1 = 3 and is accepted; with nothing
    // selected it gives 4 and is refused.
    const int replaced = std::clamp(range.length, 0, static_cast<int>(field.text().size()));
    return field.text().size() - replaced + replacement.size() <= limit;
}

// Return only gives up the focus; the colour is applied in textFieldDidEndEditing.
bool PTColorPickerSliderModeController::textFieldShouldReturn(platform::TextField& field)
{
    field.resignFirstResponder();
    return false;
}

void PTColorPickerSliderModeController::textFieldDidEndEditing(platform::TextField& field)
{
    if (&field == m_hexField) {
        // Short hex text is filled with zeros on the right: "FF8" becomes "FF8000", and an empty
        // field becomes "000000". The padding must come before setColorWithControl, which reads
        // the field's text.
        field.setText((field.text() + QStringLiteral("000000")).left(kHexLength));
    } else if (field.text().trimmed().isEmpty()) {
        field.setText(QStringLiteral("0"));
    }
    setColorWithControl(&field);
}

// --- Value picker panel ----------------------------------------------------------------------------------

platform::Slider* PTColorPickerSliderModeController::sliderForMode(int mode) const
{
    // Hex has no slider of its own, so callers must expect null for it as well as for no mode.
    switch (mode) {
    case PickerRed: return m_redSlider;
    case PickerGreen: return m_greenSlider;
    case PickerBlue: return m_blueSlider;
    default: return nullptr;
    }
}

platform::Button* PTColorPickerSliderModeController::buttonForMode(int mode) const
{
    switch (mode) {
    case PickerRed: return m_redButton;
    case PickerGreen: return m_greenButton;
    case PickerBlue: return m_blueButton;
    case PickerHex: return m_hexButton;
    default: return nullptr;
    }
}

// Relies on the mode values running without gaps from PickerRed to PickerHex. A mode outside that
// range switches all four highlights off.
void PTColorPickerSliderModeController::highlightButtonOfMode(int mode)
{
    for (int m = PickerRed; m <= PickerHex; ++m)
        if (platform::Button* b = buttonForMode(m)) b->setHighlighted(m == mode);
}

// How far the mode view moves up so that the edited row stays above the panel's bar. The blue row
// ends at 92 + 34 = 126 and the hex row at 168; with these offsets they end at 94 and 86, close to
// the green row's unshifted 84. A change to the row constants needs new offsets.
double PTColorPickerSliderModeController::_viewOffsetForPickerMode(int mode)
{
    switch (mode) {
    case PickerBlue: return -32;
    case PickerHex: return -82;
    default: return 0;
    }
}

// The panel's place when down: as large as the container and directly below its bottom edge. In a
// container 370 high starting at 0, its top is at 370. Without a container the mode view's own
// bounds are used.
QRectF PTColorPickerSliderModeController::panelRestingFrame() const
{
    platform::View* mode = const_cast<PTColorPickerSliderModeController*>(this)->view();
    platform::View* container = mode->superview();
    const QRectF b = container ? container->bounds() : mode->bounds();
    return QRectF(b.x(), b.bottom(), b.width(), b.height());
}

void PTColorPickerSliderModeController::moveModeViewTo(double top, double duration)
{
    QRectF f = view()->frame();
    if (f.top() == top) return;
    f.moveTop(top);
    // The block refers to the local frame, so animate has to run it before this method returns.
    platform::Animation::animate(duration, [&] { view()->setFrame(f); });
}

// Opens the panel for the button that was tapped. When the panel is already up, the tap only
// switches the mode, and setPickerMode does the moving and highlighting. A sender that is no mode
// button keeps the current mode.
void PTColorPickerSliderModeController::showPicker(QObject* sender)
{
    for (int m = PickerRed; m <= PickerHex; ++m)
        if (sender && sender == buttonForMode(m)) setPickerMode(m);
    if (m_pickerVisible || m_pickerMode == PickerNone) return;
    platform::View* container = view()->superview();
    if (!container) return;
    const QRectF b = container->bounds();
    // The panel must be placed below the container before the animation starts, or it would have
    // no distance to slide.
    m_pickerView->setFrame(panelRestingFrame());
    container->addSubview(m_pickerView);
    QRectF modeFrame = view()->frame();
    // setPickerMode leaves the mode view where it is while the panel is not visible, so the shift
    // happens here, together with the panel's slide.
    const double offset = _viewOffsetForPickerMode(m_pickerMode);
    platform::Animation::animate(
        ShowPanelDuration,
        [&] {
            if (modeFrame.top() != offset) {
                modeFrame.moveTop(offset);
                view()->setFrame(modeFrame);
            }
            m_pickerView->setFrame(b);
        },
        [self = QPointer<PTColorPickerSliderModeController>(this)](const QString&, bool, void*) {
            if (!self) return;
            self->m_pickerVisible = true;
            self->highlightButtonOfMode(self->m_pickerMode);
        });
}

// Slides the panel down and the mode view back to the top, and detaches the panel only when the
// animation has ended, so it stays on screen while it moves. The completion holds guarded pointers
// because the controller or the panel may be gone by then.
void PTColorPickerSliderModeController::hidePicker(QObject*)
{
    if (m_pickerVisible && m_pickerView) {
        QRectF modeFrame = view()->frame();
        const QRectF resting = panelRestingFrame();
        QPointer<platform::View> panel = m_pickerView;
        platform::Animation::animate(
            HidePanelDuration,
            [&] {
                if (modeFrame.top() != 0) {
                    modeFrame.moveTop(0);
                    view()->setFrame(modeFrame);
                }
                m_pickerView->setFrame(resting);
            },
            [self = QPointer<PTColorPickerSliderModeController>(this), panel](const QString&, bool, void*) {
                // A panel shown again meanwhile stays.
                if (!self || !panel || self->m_pickerVisible) return;
                panel->removeFromSuperview();
            });
    }
    // Cleared before setPickerMode, so that call neither moves the mode view a second time nor
    // animates the wheels.
    m_pickerVisible = false;
    highlightButtonOfMode(PickerNone);
    setPickerMode(PickerNone);
}

void PTColorPickerSliderModeController::previousPickerMode(QObject*)
{
    // Wraps from red round to hex; a mode below red also leads to hex.
    setPickerMode(m_pickerMode <= PickerRed ? PickerHex : m_pickerMode - 1);
}

void PTColorPickerSliderModeController::nextPickerMode(QObject*)
{
    // Wraps from hex round to red, and starts at red when no channel is chosen.
    setPickerMode(m_pickerMode >= PickerHex || m_pickerMode < PickerRed ? PickerRed : m_pickerMode + 1);
}

void PTColorPickerSliderModeController::previousNextPickerMode(QObject* sender)
{
    auto* segmented = qobject_cast<platform::SegmentedControl*>(sender);
    if (!segmented) return;
    // Segment 0 steps back; any other index steps forward.
    if (segmented->selectedSegmentIndex() == 0) previousPickerMode(sender);
    else nextPickerMode(sender);
}

// Switches the wheels to another value. The mode must be stored before the reload, because the
// wheel callbacks read it to choose between three decimal and six hex wheels, and the rows can be
// selected only once the new wheels exist.
void PTColorPickerSliderModeController::setPickerMode(int mode)
{
    m_pickerMode = mode;
    if (!isViewLoaded()) return;
    if (m_pickerVisible) {
        moveModeViewTo(_viewOffsetForPickerMode(mode), HidePanelDuration);
        highlightButtonOfMode(mode);
    }
    static const char* const titles[] = {"Red", "Green", "Blue", "Hex"};
    // The index mode - 1 depends on PickerRed being 1 and on the titles standing in mode order.
    m_pickerTitle->setText(platform::localizedString(mode >= PickerRed && mode <= PickerHex ? titles[mode - 1] : "Unknown"));
    m_picker->reloadAllComponents();
    const bool animated = m_pickerVisible;
    if (mode == PickerHex) {
        // Upper case matters here, since the loop tests only for A to F. "FF8000" selects rows 15,
        // 15, 8, 0, 0, 0; a missing or unknown digit selects row 0.
        const QString digits = m_hexButton->titleForState(platform::Control::StateNormal).toUpper();
        for (int i = 0; i < kHexLength; ++i) {
            const QChar c = i < digits.size() ? digits[i] : QChar();
            int row = 0;
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) row = c.unicode() - '0';
            else if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) row = 10 + c.unicode() - 'A';
            m_picker->selectRow(row, i, animated);
        }
    } else {
        const platform::Slider* slider = sliderForMode(mode);
        // Splits the number into its decimal digits: 128 gives 1, then 28 left over, then 2 and 8.
        // Without a slider the wheels all go to 0.
        int v = slider ? displayedInteger(slider->value()) : 0;
        const int hundreds = v / 100;
        v -= hundreds * 100;
        const int tens = v / 10;
        const int units = v - tens * 10;
        m_picker->selectRow(hundreds, 0, animated);
        m_picker->selectRow(tens, 1, animated);
        m_picker->selectRow(units, 2, animated);
    }
}

// Filled on the first call and kept, since viewForRow asks for the labels once for each row it
// prepares.
const QStringList& PTColorPickerSliderModeController::decLabels()
{
    if (m_decLabels.isEmpty())
        for (int i = 0; i < 10; ++i) m_decLabels << QString::number(i);
    return m_decLabels;
}

const QStringList& PTColorPickerSliderModeController::hexLabels()
{
    if (m_hexLabels.isEmpty())
        for (int i = 0; i < 16; ++i) m_hexLabels << QString::number(i, 16).toUpper();
    return m_hexLabels;
}

// Joins the selected rows from left to right. Hex keeps its leading zeros because each position
// counts; decimal drops them, so rows 0, 4, 7 give "47" and rows 0, 0, 0 give an empty string.
QString PTColorPickerSliderModeController::_pickerStringValue() const
{
    QString text;
    if (!m_picker) return text;
    auto* self = const_cast<PTColorPickerSliderModeController*>(this);
    const int components = self->m_picker->numberOfComponents();
    for (int i = 0; i < components; ++i) {
        const int row = self->m_picker->selectedRowInComponent(i);
        if (m_pickerMode == PickerHex) {
            text += QString::number(row, 16).toUpper();
        } else if (!(row == 0 && text.isEmpty())) {
            text += QString::number(row);
        }
    }
    return text;
}

float PTColorPickerSliderModeController::_pickerFloatValue() const
{
    if (m_pickerMode == PickerHex) return 0.0f;
    bool ok = false;
    const int v = _pickerStringValue().toInt(&ok);
    // The empty string of three zero wheels does not convert, and the fallback gives the 0 it
    // stands for.
    return ok ? static_cast<float>(v) : 0.0f;
}

int PTColorPickerSliderModeController::numberOfComponentsInPickerView(platform::PickerView&)
{
    return m_pickerMode == PickerHex ? kHexLength : kDecimalLength;
}

int PTColorPickerSliderModeController::numberOfRowsInComponent(platform::PickerView&, int component)
{
    if (m_pickerMode == PickerHex) return 16;
    // The hundreds wheel stops at 2, yet the wheels can still show up to 299; didSelectRow brings
    // anything above 255 back.
    return component == 0 ? 3 : 10;
}

platform::View* PTColorPickerSliderModeController::viewForRow(platform::PickerView& picker, int row, int component,
                                                               platform::View* reusingView)
{
    // A reused label may carry the text of another row or of the previous mode, so the text is set
    // again below for new and reused labels alike.
    auto* label = qobject_cast<platform::Label*>(reusingView);
    if (!label) {
        const QSizeF size = picker.rowSizeForComponent(component);
        label = new platform::Label(QRectF(20, 0, std::max(0.0, size.width() - 20), size.height()));
        label->setBackgroundColor(Color::clearColor());
        label->setFont(platform::boldSystemFontOfSize(22));
    }
    label->setTextColor(Color::blackColor());
    label->setTextAlignment(platform::TextAlignment::Left);
    const QStringList& labels = m_pickerMode == PickerHex ? hexLabels() : decLabels();
    // QStringList::value returns an empty string for a row outside the list instead of failing.
    label->setText(labels.value(row));
    return label;
}

// Turns a decimal value that is too large, such as 299, into 2, 5, 5. The correction comes before
// setColorWithControl because that call reads the wheels again. Hex needs none, as any six digits
// form a colour.
void PTColorPickerSliderModeController::didSelectRow(platform::PickerView& picker, int, int)
{
    if (m_pickerMode != PickerHex && _pickerFloatValue() > 255) {
        picker.selectRow(2, 0, true);
        picker.selectRow(5, 1, true);
        picker.selectRow(5, 2, true);
    }
    setColorWithControl(&picker);
}
