/*
 * Fills and lays out a list row for one wheel colour, with an optional second line chosen by
 * subtitle mode. Changes of colour or mode go through updateInformation, which reads the wheel and
 * the colour afresh. Setting the wheel refreshes nothing by itself, so it has to be set before the
 * colour. When the library name is not known yet, the row registers for that colour's notification
 * and runs the same refresh again when it arrives. Layout depends on the mode alone, not on the
 * texts.
 */
#include "PTWheelColorsListTableViewCell.h"

#include "Label.h"
#include "Localization.h"
#include "NotificationCenter.h"
#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchWellView.h"
#include "PTWheel.h"
#include "StringFormat.h"

using platform::Color;

PTWheelColorsListTableViewCell::PTWheelColorsListTableViewCell(const QRectF& frame, const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(frame, reuseIdentifier, parent)
{
    m_wellView = new PTSwatchWellView(QRectF());
    m_swatchWellView = new PTSwatchWellView(QRectF());
    m_subtitleLabel = new platform::Label(QRectF());
    m_subtitleLabel->setTextColor(Color::white(1.0f, 0.6f));
    m_subtitleLabel->setHighlightedTextColor(Color::white(1.0f, 0.6f));
    m_subtitleLabel->setFont(platform::systemFontOfSize(14));
    m_subtitleLabel->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(m_wellView);
    contentView()->addSubview(m_swatchWellView);
    contentView()->addSubview(m_subtitleLabel);
    setTextColor(Color::whiteColor());
    textLabel()->setHighlightedTextColor(Color::whiteColor());
}

PTWheelColorsListTableViewCell::~PTWheelColorsListTableViewCell()
{
    // The registered callback captures this row, so it must be removed before the row goes away.
    stopObserving();
}

int PTWheelColorsListTableViewCell::requestedRowHeightForSubtitleMode(int subtitleMode)
{
    return subtitleMode == 0 ? 60 : 84;
}

void PTWheelColorsListTableViewCell::setSubtitleMode(int mode)
{
    if (mode == m_subtitleMode) return;
    m_subtitleMode = mode;
    updateInformation();
    // The second line's frames depend on the mode, so new texts alone would leave them at the old
    // positions.
    setNeedsLayout();
}

void PTWheelColorsListTableViewCell::setColor(const PTWheelColorRef& color)
{
    // Setting the same colour object again does nothing; after a change inside that colour,
    // updateInformation has to be called directly.
    if (color == m_color) return;
    m_color = color;
    updateInformation();
}

void PTWheelColorsListTableViewCell::stopObserving()
{
    if (!m_observing) return;
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_observing = false;
}

void PTWheelColorsListTableViewCell::updateInformation()
{
    // A row shows one colour at a time: whatever it waited for before is no longer its business.
    stopObserving();
    PTWheel* wheel = m_colorWheel.data();
    // With no live wheel or a null colour the row keeps showing its previous texts and swatches.
    if (!wheel || !m_color) return;

    setText(m_color->name());
    const std::optional<Color> preview = wheel->previewColorForWheelColor(m_color);
    // Both marks compare object identity, so another colour with equal values is not marked.
    m_wellView->setDrawsKeyIndicator(wheel->keyColor() == m_color);
    m_wellView->setDrawsSelectionIndicator(wheel->selectedColor() == m_color);
    m_wellView->setColor(preview);
    m_wellView->setNeedsDisplay();
    contentView()->setNeedsDisplay();

    switch (m_subtitleMode) {
    case 0:
        m_subtitleLabel->setText(QString());
        break;
    case 1: {
        float r = 0, g = 0, b = 0;
        PTColorConversionColor2RGB(preview, &r, &g, &b);
        // Components are fractions of one, scaled for display: 0.2 is shown as 51.
        m_subtitleLabel->setText(platform::stringWithFormat(platform::localizedString("RGB %0.f, %0.f, %0.f"),
                                                            {double(r) * 255.0, double(g) * 255.0, double(b) * 255.0}));
        break;
    }
    case 2: {
        const QString library = wheel->swatchLibrary();
        const QString name = m_color->swatchLibraryColorNameWithLibraryIdentifier(library, true);
        // Only a null name means the answer is pending; an empty, non-null one would be shown as
        // the result.
        if (name.isNull()) {
            m_swatchWellView->setColor(std::nullopt);
            m_subtitleLabel->setText(platform::localizedString("Calculating…"));
            const void* sender = m_color.get();
            // Filtering by sender keeps other colours' lookups from refreshing this row. The
            // refresh drops this registration first, then shows the name or waits again.
            platform::NotificationCenter::defaultCenter().addObserver(
                this, PTWheelColorDidUpdateLibraryColorNotification, sender,
                [this](const platform::Notification&) { updateInformation(); });
            m_observing = true;
            return;
        }
        m_swatchWellView->setColor(PTSwatchLibraryController::sharedLibraryController()->previewColorForLibrary(library, name));
        m_subtitleLabel->setText(name);
        break;
    }
    default:
        break;
    }
}

void PTWheelColorsListTableViewCell::setSelected(bool selected, bool animated)
{
    setTextColor(Color::whiteColor());
    TableViewCell::setSelected(selected, animated);
}

void PTWheelColorsListTableViewCell::layoutSubviews()
{
    // The base layout must come first, because the text label's frame is the starting point for
    // the positions below.
    TableViewCell::layoutSubviews();
    const QRectF content = contentView()->bounds();
    const double mid = content.height() / 2;
    m_wellView->setFrame(QRectF(6, mid - 21, 42, 42));

    const QRectF text = textLabel()->frame();
    const double x = text.x() + 48;
    // A label 200 wide becomes 148, or 138 while editing; the clamp keeps narrow rows from getting
    // a negative width.
    const double w = std::max(0.0, text.width() - 52 - (isEditing() ? 10 : 0));
    double h = text.height();
    if (m_subtitleMode != 0) {
        // Aligns the bottom of the 16-high second line with the well: at content height 84 the
        // well spans 21 to 63, so the line starts at 47.
        const double top = m_wellView->frame().bottom() - 16;
        if (m_subtitleMode == 2) {
            m_swatchWellView->setHidden(false);
            m_swatchWellView->setFrame(QRectF(x, top, 16, 16));
            m_subtitleLabel->setFrame(QRectF(x + 18.5, top, std::max(0.0, w - 18.5), 16));
        } else {
            m_swatchWellView->setHidden(true);
            m_subtitleLabel->setFrame(QRectF(x, top, w, 16));
        }
        h -= 20;
    } else {
        // Empty frames collapse the second line in mode 0, and the name keeps its full height.
        m_subtitleLabel->setFrame(QRectF());
        m_swatchWellView->setFrame(QRectF());
    }
    textLabel()->setFrame(QRectF(x, text.y(), w, std::max(0.0, h)));
}
