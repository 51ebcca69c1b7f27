/*
 * Shows one colour of a list as a large swatch with a table of its values, and lets the user step
 * to its neighbours. The caller hands over names, records and table first and then calls
 * setColorIndex, which drops the cached row list and ends in updateUI, the place where labels,
 * swatch, arrows and the parent table's selection are brought in line with the index. The table's
 * data source methods ask tableItems which rows exist and valueForTableItem for their text.
 * Tapping the swatch starts an animation whose completion handler finishes the change of state.
 */
#include "PTSwatchDetailViewController.h"

#include "Animation.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Image.h"
#include "Label.h"
#include "Localization.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PTApplicationRouting.h"
#include "PTColorContrast.h"
#include "PTColorConversion.h"
#include "PTSwatchDetailTableViewCell.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchWellControl.h"
#include "PropertyList.h"
#include "SegmentedControl.h"

using platform::Color;
using platform::IndexPath;
using platform::TableView;
using platform::View;

namespace {

// One frame shared by all controllers. It starts as a null rectangle, which toggleWellFullscreen
// takes to mean that nothing has been recorded yet.
QRectF& wellFrameStore()
{
    static QRectF frame;
    return frame;
}

float number(const QVariantMap& record, const QString& key) { return platform::PropertyList::floatValue(record.value(key)); }

bool hasAll(const QVariantMap& record, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (!record.contains(QLatin1String(key))) return false;
    return true;
}

// Fills each "%@" of a template with the next argument, in order (the arguments are not searched).
QString _fillTemplate(const QString& text, const QStringList& arguments)
{
    QString out;
    qsizetype from = 0;
    int next = 0;
    for (qsizetype at = text.indexOf(QLatin1String("%@")); at >= 0; at = text.indexOf(QLatin1String("%@"), from)) {
        out += text.mid(from, at - from);
        // A placeholder without an argument becomes empty text, and surplus arguments are dropped.
        // With "12" and "3", "%@ (Row %@)" gives "12 (Row 3)".
        out += next < arguments.size() ? arguments[next++] : QString();
        from = at + 2;
    }
    return out + text.mid(from);
}

const Color kBackground(0.13f, 0.13f, 0.14f, 1.0f);

} // namespace

PTSwatchDetailViewController::PTSwatchDetailViewController(const QString& nibName, QObject* parent)
    : ViewController(nibName, parent)
{
}

PTSwatchDetailViewController::~PTSwatchDetailViewController() = default;

QRectF PTSwatchDetailViewController::rememberedWellFrame() { return wellFrameStore(); }

void PTSwatchDetailViewController::loadView()
{
    auto* root = new View(QRectF(0, 0, ScreenWidth, ScreenHeight - platform::NavigationController::BarHeight));
    root->setBackgroundColor(kBackground);

    m_textLabel = new platform::Label(QRectF(10, 126, 300, 24), root);
    m_textLabel->setTextColor(Color::whiteColor());
    m_textLabel->setBackgroundColor(Color::clearColor());
    m_textLabel->setTextAlignment(platform::TextAlignment::Center);
    m_textLabel->setAdjustsFontSizeToFitWidth(true);
    m_textLabel->setMinimumFontSize(12);

    // 212 points hold the six rows tableItems can return at most: 6 x 35 = 210. The table ends at
    // 156 + 212 = 368, 8 points above the button.
    m_detailView = new TableView(QRectF(0, 156, 320, 212), TableView::Style::Plain, root);
    m_detailView->setBackgroundColor(Color::clearColor());
    m_detailView->setSeparatorColor(Color::white(1.0f, 0.1f));
    m_detailView->setRowHeight(35);
    m_detailView->setAllowsSelection(false);
    m_detailView->setDataSource(this);
    m_detailView->setDelegate(this);

    m_sendButton = platform::Button::buttonWithType(platform::Button::ButtonType::RoundedRect, root);
    m_sendButton->setFrame(QRectF(60, 376, 200, 32));
    m_sendButton->setTitle(platform::localizedString("Send to Color Wheel"));
    connect(m_sendButton, &platform::Control::touchUpInside, this, [this] { sendToWheel(m_sendButton); });

    // Last, so that it covers the rest when it grows to the whole screen.
    m_wellControl = new PTSwatchWellControl(QRectF(10, 10, 300, 110), root);
    m_wellControl->setAccessibleName(QStringLiteral("Swatch"));
    // Keeps the small swatch at its size in the top left corner when the root view is resized.
    // growAnimationDidStop exchanges this mask when the swatch changes between small and full
    // size.
    m_wellControl->setAutoresizingMask(View::FlexibleRightMargin | View::FlexibleBottomMargin);
    connect(m_wellControl, &platform::Control::touchUpInside, this, [this] { toggleWellFullscreen(m_wellControl); });

    m_wellTextLabel = new platform::Label(m_wellControl->bounds(), m_wellControl);
    m_wellTextLabel->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    m_wellTextLabel->setBackgroundColor(Color::clearColor());
    m_wellTextLabel->setTextAlignment(platform::TextAlignment::Center);
    m_wellTextLabel->setFont(platform::boldSystemFontOfSize(24));
    m_wellTextLabel->setNumberOfLines(0);
    // The label covers the whole swatch, so it must let touches through for the control below to
    // receive the tap that toggles the size.
    m_wellTextLabel->setUserInteractionEnabled(false);
    m_wellTextLabel->setAlpha(0.0f); // shown only while the swatch fills the screen

    m_indexSegment = new platform::SegmentedControl(
        std::vector<QImage>{platform::Image::imageNamed(QStringLiteral("segmentArrowUp.png")),
                            platform::Image::imageNamed(QStringLiteral("segmentArrowDown.png"))});
    // A segment acts as a push button and does not stay selected, so the same arrow can be tapped
    // repeatedly.
    m_indexSegment->setMomentary(true);
    m_indexSegment->setSegmentedControlStyle(platform::SegmentedControl::Style::Bar);
    m_indexSegment->setFrame(QRectF(0, 0, 88, 30));
    m_indexSegment->setAccessibleName(QStringLiteral("Previous or Next"));
    connect(m_indexSegment, &platform::Control::valueChanged, this, [this] { showPreviousNextDetail(m_indexSegment); });

    setView(root);
}

void PTSwatchDetailViewController::viewDidLoad()
{
    m_textLabel->setFont(platform::boldSystemFontOfSize(19));
    m_wellControl->setRendersAsButton(false);
    m_indexSegment->setTintColor(Color::white(0.315f, 1.0f));
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(m_indexSegment, navigationItem()));
}

QString PTSwatchDetailViewController::currentColorName() const
{
    // An index outside the list, including index 0 of an empty list, gives a null name, which
    // colorPropertiesForName turns into no record.
    if (m_colorIndex < 0 || m_colorIndex >= m_colorNames.size()) return QString();
    return m_colorNames[m_colorIndex];
}

std::optional<QVariantMap> PTSwatchDetailViewController::colorPropertiesForName(const QString& name) const
{
    const auto it = m_colorInfo.constFind(name);
    // The end check must come before the type check, which dereferences the iterator. An entry
    // that is not a dictionary counts as absent, so callers can rely on getting a real record.
    if (name.isNull() || it == m_colorInfo.constEnd() || it->typeId() != QMetaType::QVariantMap) return std::nullopt;
    return it->toMap();
}

std::optional<QVariantMap> PTSwatchDetailViewController::currentColorProperties() const
{
    return colorPropertiesForName(currentColorName());
}

Color PTSwatchDetailViewController::_rgbPreviewColorWithProperties(const std::optional<QVariantMap>& properties)
{
    const QVariantMap record = properties.value_or(QVariantMap());
    // Records hold components from 0 to 255 while Color takes 0 to 1, so a stored 51 becomes 0.2.
    // The result is always opaque.
    return Color(number(record, PTSwatchLibraryKeyRed) / 255.0f, number(record, PTSwatchLibraryKeyGreen) / 255.0f,
                 number(record, PTSwatchLibraryKeyBlue) / 255.0f, 1.0f);
}

QStringList PTSwatchDetailViewController::tableItems()
{
    // The list depends on which keys the current record has, so it is valid for one colour only;
    // setColorIndex clears it when the colour changes.
    if (!m_tableItems.isEmpty()) return m_tableItems;
    const QVariantMap record = currentColorProperties().value_or(QVariantMap());
    QStringList items;
    // The order of these checks is the order of the rows. A record with only Red, Green and Blue
    // gives RGB, HSB, Contrast.
    const bool rgb = hasAll(record, {"Red", "Green", "Blue"});
    if (rgb) items << PTSwatchDetailPropertyNameRGB << PTSwatchDetailPropertyNameHSB;
    if (hasAll(record, {"Cyan", "Magenta", "Yellow", "Black"})) items << PTSwatchDetailPropertyNameCMYK;
    if (hasAll(record, {"L", "a", "b"})) items << PTSwatchDetailPropertyNameLab;
    if (record.contains(PTSwatchDetailPropertyNamePage)) items << PTSwatchDetailPropertyNamePage;
    if (rgb) items << PTSwatchDetailPropertyNameContrast;
    m_tableItems = items; // an empty list is built again on the next request
    return items;
}

QString PTSwatchDetailViewController::valueForTableItem(const QString& item) const
{
    // Whether the needed keys exist is not checked here, since tableItems lists a row only when
    // its components are present. An unknown item falls through to a null string.
    const QVariantMap record = currentColorProperties().value_or(QVariantMap());
    const float red = number(record, QStringLiteral("Red"));
    const float green = number(record, QStringLiteral("Green"));
    const float blue = number(record, QStringLiteral("Blue"));
    if (item == PTSwatchDetailPropertyNameRGB) {
        const QString hex = PTColorConversionHexStringFromRGB(red / 255.0f, green / 255.0f, blue / 255.0f);
        return QString::asprintf("%.0f, %.0f, %.0f  (#", double(red), double(green), double(blue)) + hex + QLatin1Char(')');
    }
    if (item == PTSwatchDetailPropertyNameHSB) {
        float h = 0, s = 0, v = 0;
        PTColorConversionRGB2HSB(red / 255.0f, green / 255.0f, blue / 255.0f, &h, &s, &v);
        // The conversion's fractions are scaled for display: a hue of 0.5 reads as 180 degrees and
        // a saturation of 0.25 as 25%.
        return QString::asprintf("%.0f\u00B0, %.0f%% sat, %.0f%% bri", double(h * 360.0f), double(s * 100.0f), double(v * 100.0f));
    }
    if (item == PTSwatchDetailPropertyNameCMYK)
        return QString::asprintf("%.0f%%, %.0f%%, %.0f%%, %.0f%%", double(number(record, "Cyan")), double(number(record, "Magenta")),
                                 double(number(record, "Yellow")), double(number(record, "Black")));
    if (item == PTSwatchDetailPropertyNameLab)
        return QString::asprintf("%.0f, %.0f, %.0f", double(number(record, "L")), double(number(record, "a")),
                                 double(number(record, "b")));
    if (item == PTSwatchDetailPropertyNamePage) {
        const QString page = record.value(PTSwatchDetailPropertyNamePage).toString();
        // A record may have a page without a row; then the page stands alone instead of being
        // followed by empty brackets.
        if (!record.contains(QStringLiteral("Row"))) return page;
        return _fillTemplate(platform::localizedString("%@ (Row %@)"), {page, record.value(QStringLiteral("Row")).toString()});
    }
    if (item == PTSwatchDetailPropertyNameContrast) {
        const Color c = _rgbPreviewColorWithProperties(record);
        return platform::localizedString("%1 on white, %2 on black")
            .arg(PTColorContrastRatioText(PTColorContrastRatio(c, Color::whiteColor())),
                 PTColorContrastRatioText(PTColorContrastRatio(c, Color::blackColor())));
    }
    return QString();
}

int PTSwatchDetailViewController::numberOfRowsInSection(TableView&, int) { return int(tableItems().size()); }

platform::TableViewCell* PTSwatchDetailViewController::cellForRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    auto* cell = qobject_cast<PTSwatchDetailTableViewCell*>(
        tableView.dequeueReusableCellWithIdentifier(PTSwatchDetailTableViewCell::reuseIdentifier));
    if (!cell) cell = new PTSwatchDetailTableViewCell;
    const QStringList items = tableItems();
    const QString item = indexPath.row >= 0 && indexPath.row < items.size() ? items[indexPath.row] : QString();
    // Only the title is translated. The untranslated item stays the key that valueForTableItem
    // compares against, so the two must not be exchanged.
    cell->setTitle(platform::localizedString(item));
    cell->setValue(valueForTableItem(item));
    return cell;
}

void PTSwatchDetailViewController::setColorIndex(int index)
{
    if (index >= 0 && index < m_colorNames.size()) m_colorIndex = index;
    // Must come before the reload, because numberOfRowsInSection reads the cached list. Otherwise
    // the new colour would be shown with the previous one's rows, for example a CMYK row it has no
    // values for.
    invalidateTableItems();
    if (isViewLoaded()) {
        m_detailView->reloadData();
        view()->setNeedsDisplay();
    }
    updateUI();
}

void PTSwatchDetailViewController::updateUI()
{
    view(); // the outlets exist once the layout is loaded
    const QString name = currentColorName();
    m_textLabel->setText(name);
    m_wellTextLabel->setText(name);

    const QVariantMap record = currentColorProperties().value_or(QVariantMap());
    // The sum runs from 0 to 765 and picks a text colour that stands out from the swatch. 200,
    // 150, 100 adds up to 450 and gets white text; 200, 200, 100 adds up to 500 and gets
    // translucent black. Fractions are cut off per component before adding.
    const int sum = int(number(record, PTSwatchLibraryKeyRed)) + int(number(record, PTSwatchLibraryKeyGreen))
                    + int(number(record, PTSwatchLibraryKeyBlue));
    m_wellTextLabel->setTextColor(sum <= 458 ? Color::whiteColor() : Color::white(0.0f, 0.4f));
    m_wellControl->setColor(_rgbPreviewColorWithProperties(record));

    // Segment 0 steps back and segment 1 forward. With an empty list or a single name both ends
    // are reached at once, so both are disabled.
    m_indexSegment->setEnabled(!isAtBeginningOfList(), 0);
    m_indexSegment->setEnabled(!isAtEndOfList(), 1);

    // The pointer clears itself when the list's table is destroyed, so this screen can outlive it.
    if (m_parentTableView) {
        const std::optional<IndexPath> selected = m_parentTableView->indexPathForSelectedRow();
        // The selection is touched only when it differs, so a refresh of the same colour does not
        // scroll the list. The section of an existing selection is kept, and 0 is used without
        // one.
        if (!selected || selected->row != m_colorIndex) {
            const IndexPath target(selected ? selected->section : 0, m_colorIndex);
            // The table may have fewer rows than the names held here, so the target is checked
            // before it is selected.
            if (m_parentTableView->isValid(target)) {
                m_parentTableView->selectRowAtIndexPath(target, false, TableView::ScrollPosition::Top);
                if (platform::TableViewCell* cell = m_parentTableView->cellForRowAtIndexPath(target)) cell->setNeedsDisplay();
            }
        }
    }
    m_detailView->reloadData();
}

void PTSwatchDetailViewController::showPreviousNextDetail(QObject* sender)
{
    auto* segment = qobject_cast<platform::SegmentedControl*>(sender);
    if (!segment) return;
    const int chosen = segment->selectedSegmentIndex();
    // Without a chosen segment there is no direction; going on would count as a step forward,
    // since anything but 0 adds one.
    if (chosen == platform::SegmentedControl::NoSegment) return;
    // During the push the view slides and its superview can show through, so both get the same
    // background.
    if (auto* superview = view()->superview()) superview->setBackgroundColor(view()->backgroundColor());
    setColorIndex(chosen == 0 ? m_colorIndex - 1 : m_colorIndex + 1);

    platform::Transition transition;
    transition.type = platform::Transition::Type::Push;
    // The motion matches the direction: the previous colour enters from the left, the next one
    // from the right.
    transition.subtype = chosen == 0 ? platform::Transition::Subtype::FromLeft : platform::Transition::Subtype::FromRight;
    transition.duration = transitionDuration;
    transition.curve = platform::AnimationCurve::EaseInOut;
    platform::Transition::add(view(), transition, transitionKey);
}

void PTSwatchDetailViewController::toggleWellFullscreen(QObject*)
{
    QRectF& remembered = wellFrameStore();
    if (remembered.isNull()) remembered = m_wellControl->frame();
    // Blocks further taps until growAnimationDidStop turns interaction on again. A tap halfway
    // would find a frame that differs from the remembered one and be taken for a request to
    // shrink.
    m_wellControl->setUserInteractionEnabled(false);

    // No flag records the state; the swatch counts as small exactly when its frame equals the
    // remembered one. Code that moves the small swatch after the first toggle would therefore make
    // the next tap shrink it.
    const bool grow = m_wellControl->frame() == remembered;
    QRectF target = remembered;
    QString context = QStringLiteral("Well Shrink");
    if (grow) {
        target = m_wellControl->superview() ? m_wellControl->superview()->bounds() : remembered;
        context = QStringLiteral("Well Grow");
    } else {
        // The name disappears at once, before the animation block opens, whereas after growing it
        // fades in only once the swatch has reached its full size.
        m_wellTextLabel->setAlpha(0.0f);
    }
    // The context string travels through the animation to growAnimationDidStop, which compares it
    // literally, so both places must use the same spelling.
    platform::Animation::beginAnimations(context);
    platform::Animation::setAnimationDuration(wellAnimationDuration);
    platform::Animation::setAnimationDidStop(
        [this](const QString& identifier, bool finished, void* ctx) { growAnimationDidStop(identifier, finished, ctx); }, this);
    m_wellControl->setFrame(target);
    if (grow) m_wellControl->setNeedsDisplay();
    else m_wellControl->setDrawsFrame(false);
    platform::Animation::commitAnimations();
}

// Completes both directions of toggleWellFullscreen. The finished flag is ignored, so an
// interrupted animation also restores the frame drawing and the interaction.
void PTSwatchDetailViewController::growAnimationDidStop(const QString& animationID, bool, void*)
{
    if (!m_wellControl->drawsFrame()) m_wellControl->setDrawsFrame(true);
    if (animationID == QLatin1String("Well Grow")) {
        // While enlarged the swatch stretches with its superview, so it still fills the screen
        // after a resize; the shrink branch returns to the fixed size.
        m_wellControl->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
        platform::Animation::animate(wellTextFadeDuration, [this] { m_wellTextLabel->setAlpha(1.0f); });
    } else if (animationID == QLatin1String("Well Shrink")) {
        m_wellControl->setAutoresizingMask(View::FlexibleRightMargin | View::FlexibleBottomMargin);
    }
    m_wellControl->setUserInteractionEnabled(true);
}

void PTSwatchDetailViewController::sendToWheel(QObject*)
{
    const std::optional<Color> color = m_wellControl ? m_wellControl->color() : std::nullopt;
    // Without a colour nothing happens at all, and the user stays on this screen.
    if (!color) return;
    // The stack is popped without animation before the wheel is requested, so this detail screen
    // is already off the stack when routing takes over.
    if (platform::NavigationController* navigation = navigationController()) navigation->popToRootViewController(false);
    if (PTApplicationRouting* routing = PTApplicationRouting::current())
        routing->showColorWheelMatchingColor(*color, m_libraryIdentifier);
}
