/*
 * Lets the user choose a hue and then a shade of it. The slider and the row of hue segments take
 * turns in the toolbar and both report to setBasicHue, which joins the new hue to the saturation
 * and brightness already held; the grid reports through setColorWithControl. setColor hands the
 * colour to the base class and then has showColor bring the slider, segments and grid into line.
 * Two flags keep that update from being taken for user input or from losing the grid's hue.
 */
#include "PTColorPickerBasicModeController.h"

#include <QPainter>

#include "BarButtonItem.h"
#include "Drawing.h"
#include "Image.h"
#include "Localization.h"
#include "PTBasicSpectrumControl.h"
#include "PTColorConversion.h"
#include "PTHueSlider.h"
#include "SegmentedControl.h"
#include "Toolbar.h"

using platform::Color;

namespace {

// True only while the mode itself selects a segment, so that the action this sends is ignored.
bool _suspendHueSegmentUpdates = false;

constexpr double kToolbarHeight = 44;
// Shared by the slider and the segments, so swapping them leaves the toolbar layout unchanged.
constexpr double kHueControlWidth = 262;

// Hue, saturation and brightness as fractions from 0 to 1; the zero defaults describe black.
struct Hsb {
    float hue = 0, saturation = 0, brightness = 0;
};

// Falls back to the zero defaults, black, when the conversion gives no components.
Hsb hsbOf(const std::optional<Color>& color)
{
    Hsb out;
    if (const auto components = PTColorConversionHSBComponentsFromColor(color)) {
        out.hue = components->value(PTColorConversionComponentHue).toFloat();
        out.saturation = components->value(PTColorConversionComponentSaturation).toFloat();
        out.brightness = components->value(PTColorConversionComponentBrightness).toFloat();
    }
    return out;
}

} // namespace

PTColorPickerBasicModeController::PTColorPickerBasicModeController(const QString& nibName, QObject* parent)
    : PTColorPickerModeController(nibName, parent)
{
}

PTColorPickerBasicModeController::~PTColorPickerBasicModeController() = default;

// Hues are fractions of a full turn, in uneven steps: 1/12 is 30 degrees (orange), 1/6 is 60
// (yellow), 1/3 is 120 (green). Any index outside 0 to 6 gives 0, red. showColor compares against
// these exact values.
float PTColorPickerBasicModeController::_basicHueForSegment(int segment)
{
    switch (segment) {
    case 0: return 0.0f;
    case 1: return 1.0f / 12.0f;
    case 2: return 1.0f / 6.0f;
    case 3: return 1.0f / 3.0f;
    case 4: return 1.0f / 2.0f;
    case 5: return 2.0f / 3.0f;
    case 6: return 5.0f / 6.0f;
    default: return 0.0f;
    }
}

QImage PTColorPickerBasicModeController::_basicHueSwatchForHue(float hue)
{
    const QSizeF size(20, 20);
    QImage image = platform::Image::imageContext(size);
    QPainter p(&image);
    p.fillRect(QRectF(QPointF(0, 0), size), Color::hsb(hue, 1, 1).toQColor());
    platform::frameRect(p, QRectF(QPointF(0, 0), size), Color::white(0, 0.2f));
    // SourceAtop keeps the alpha of what is already painted, so the two-point strip darkens the
    // top edge of the swatch without changing its coverage.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(QRectF(0, 0, 20, 2), Color::white(0, 0.15f).toQColor());
    return image;
}

// Adds the toolbar and the grid to the root view. The slider and the segments are only created
// here; setHueSelectionMode puts one of them in the toolbar.
void PTColorPickerBasicModeController::loadView()
{
    using platform::View;
    auto* root = new View(QRectF(0, 0, ScreenWidth, 370));
    // Not black: the grid's last row is a black bar that must stand out.
    root->setBackgroundColor(Color::white(0.16f));

    m_hueToolbar = new platform::Toolbar(QRectF(0, 0, root->frame().width(), kToolbarHeight));
    m_hueToolbar->setTintColor(Color::white(0.3f));
    m_hueToolbar->setAutoresizingMask(View::FlexibleWidth | View::FlexibleBottomMargin);
    root->addSubview(m_hueToolbar);

    m_hueSelectionToggleButton = new platform::BarButtonItem(
        platform::Image::imageNamed(QStringLiteral("hueSelectionModeSegmented.png")), platform::BarButtonItem::Style::Bordered, this);
    connect(m_hueSelectionToggleButton, &platform::BarButtonItem::triggered, this,
            [this](platform::BarButtonItem* sender) { toggleHueSelectionMode(sender); });

    m_hueSlider = new PTHueSlider(QRectF(0, 0, kHueControlWidth, 28));
    m_hueSlider->addTarget(this, [this](QObject* sender) { setBasicHue(sender); }, platform::Control::EventValueChanged);

    std::vector<QImage> none;
    // Seven empty titles make seven segments, one for each basic hue; viewDidLoad fills them with
    // swatches.
    m_basicHueSegmented = new platform::SegmentedControl(QStringList{"", "", "", "", "", "", ""});
    m_basicHueSegmented->setSegmentedControlStyle(platform::SegmentedControl::Style::Bar);
    m_basicHueSegmented->setFrame(QRectF(0, 0, kHueControlWidth, 30));
    m_basicHueSegmented->setAccessibleName(platform::localizedString("Basic hues"));
    m_basicHueSegmented->addTarget(this, [this](QObject* sender) { setBasicHue(sender); },
                                   platform::Control::EventValueChanged);

    // The grid takes what the toolbar leaves: 370 - 44 = 326 points.
    m_basicControl = new PTBasicSpectrumControl(
        QRectF(0, kToolbarHeight, root->frame().width(), root->frame().height() - kToolbarHeight));
    m_basicControl->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    m_basicControl->addTarget(this, [this](QObject* sender) { setColorWithControl(sender); },
                              platform::Control::EventValueChanged);
    root->addSubview(m_basicControl);
    setView(root);
}

void PTColorPickerBasicModeController::viewDidLoad()
{
    m_basicHueSegmented->setTintColor(Color::white(0.5f));
    // Swatches are drawn just when the first segment has no image yet.
    if (m_basicHueSegmented->imageForSegment(0).isNull()) {
        for (int i = 0; i < m_basicHueSegmented->numberOfSegments(); ++i) {
            m_basicHueSegmented->setTitle(QString(), i);
            m_basicHueSegmented->setImage(_basicHueSwatchForHue(_basicHueForSegment(i)), i);
        }
    }
    // The stored mode starts at 0, which is neither choice, so this call passes the "same mode"
    // test and fills the toolbar.
    setHueSelectionMode(HueSlider, false);
}

void PTColorPickerBasicModeController::setColorWithControl(QObject* sender)
{
    // A grey or black chosen in the grid has no hue of its own: the grid keeps the hue it shows.
    m_colorFromGrid = sender == m_basicControl;
    // The flag is up for this call alone; left set, it would make a grey arriving later from
    // elsewhere keep the grid's hue as well.
    PTColorPickerModeController::setColorWithControl(sender);
    m_colorFromGrid = false;
}

void PTColorPickerBasicModeController::setColor(const std::optional<Color>& color)
{
    PTColorPickerModeController::setColor(color);
    showColor(color);
}

// Brings the controls into line with a colour without changing the colour held. With no colour, or
// before the view is loaded, they stay as they are.
void PTColorPickerBasicModeController::showColor(const std::optional<Color>& color)
{
    if (!color || !isViewLoaded()) return;
    const Hsb hsb = hsbOf(color);
    const bool hueUndefined = hsb.saturation <= 0 || hsb.brightness <= 0;
    // If the grid shows green (1/3) and the user picks a grey in it, saturation is 0 and the hue
    // stays 1/3, so the grid does not jump. The same grey from another source uses the converted
    // hue.
    const float hue = m_colorFromGrid && hueUndefined ? m_basicControl->hue() : hsb.hue;

    m_hueSlider->setValue(hue);
    m_basicControl->setHue(hue);
    m_basicControl->setColor(color);

    // At zero saturation a change of hue would not alter the colour, so both hue controls are
    // disabled.
    const bool enabled = hsb.saturation > 0;
    m_hueSlider->setEnabled(enabled);
    m_basicHueSegmented->setEnabled(enabled);
    m_basicHueSegmented->setAlpha(enabled ? 1.0f : 0.5f);

    int segment = platform::SegmentedControl::NoSegment;
    // The match is exact: a hue of 0.5 selects segment 4, while 0.51 selects none.
    for (int i = 0; i < m_basicHueSegmented->numberOfSegments(); ++i)
        if (hue == _basicHueForSegment(i)) segment = i;
    // Without the flag, the action sent by this selection would run setBasicHue, and a hue that
    // matches no segment would be replaced by red.
    _suspendHueSegmentUpdates = true;
    m_basicHueSegmented->setSelectedSegmentIndex(segment);
    _suspendHueSegmentUpdates = false;
}

// Serves both hue controls and tells them apart by the sender's type. With saturation 0.8 and
// brightness 0.6 held, tapping segment 3 gives hue 1/3, saturation 0.8, brightness 0.6, with alpha
// 1.
void PTColorPickerBasicModeController::setBasicHue(QObject* sender)
{
    float hue = 0.0f;
    if (auto* segmented = qobject_cast<platform::SegmentedControl*>(sender)) {
        if (_suspendHueSegmentUpdates) return;
        hue = _basicHueForSegment(segmented->selectedSegmentIndex());
    } else if (auto* slider = qobject_cast<platform::Slider*>(sender)) {
        hue = slider->value();
    }
    if (m_basicControl) m_basicControl->setHue(hue);
    const Hsb hsb = hsbOf(color());
    setColor(Color::hsb(hue, hsb.saturation, hsb.brightness, 1.0f));
}

// Swaps the hue control in the toolbar. The controls themselves are kept and hidden or shown; only
// the bar item around the visible one is made anew.
void PTColorPickerBasicModeController::setHueSelectionMode(int mode, bool animated)
{
    if (mode == m_hueSelectionMode) return;
    m_hueSelectionMode = mode;
    if (!isViewLoaded()) view();
    platform::BarButtonItem* item = nullptr;
    if (mode == HueSlider) {
        item = new platform::BarButtonItem(m_hueSlider.data(), this);
        // The button shows the choice a tap leads to, not the one in use.
        m_hueSelectionToggleButton->setImage(platform::Image::imageNamed(QStringLiteral("hueSelectionModeSegmented.png")));
        // The image shows; the title names the button for scripts and screen readers.
        m_hueSelectionToggleButton->setTitle(platform::localizedString("Hue segments"));
        m_hueSlider->setHidden(false);
        m_basicHueSegmented->setHidden(true);
    } else if (mode == HueSegments) {
        item = new platform::BarButtonItem(m_basicHueSegmented.data(), this);
        m_hueSelectionToggleButton->setImage(platform::Image::imageNamed(QStringLiteral("hueSelectionModeSlider.png")));
        m_hueSelectionToggleButton->setTitle(platform::localizedString("Hue slider"));
        m_hueSlider->setHidden(true);
        m_basicHueSegmented->setHidden(false);
    }
    QPointer<platform::BarButtonItem> previous = m_hueItem;
    // The toolbar is first reduced to the toggle button, so the old item is out of it before the
    // new one goes in.
    m_hueToolbar->setItems({m_hueSelectionToggleButton.data()}, animated);
    if (item) {
        m_hueItem = item;
        m_hueToolbar->setItems({m_hueSelectionToggleButton.data(), item}, animated);
    }
    // Deleted once control is back in the event loop, by which time the toolbar has its new items.
    // The comparison spares the item when no new one was made.
    if (previous && previous != m_hueItem) previous->deleteLater();
    // The newly shown control reflects the colour held (which setColor would skip as unchanged).
    showColor(color());
}

void PTColorPickerBasicModeController::toggleHueSelectionMode(QObject*)
{
    // Any state other than the slider leads back to the slider.
    setHueSelectionMode(m_hueSelectionMode == HueSlider ? HueSegments : HueSlider, true);
}
