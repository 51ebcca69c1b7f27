/*
 * Draws one colour row by adding a swatch well to the plain table cell and moving the text label
 * over to make room for it. setProperties turns the 0 to 255 components of a record into the
 * well's colour; layoutSubviews places both on each layout pass.
 */
#include "PTSwatchListTableViewCell.h"

#include <cmath>

#include "Label.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchWellView.h"
#include "PropertyList.h"

namespace {

constexpr double kWellSide = 24;
constexpr double kWellX = 4;
constexpr double kTextShift = 28;
constexpr double kTextNarrowing = 32;

float component(const QVariantMap& record, const QString& key)
{
    const std::optional<double> n = platform::PropertyList::numberValue(record.value(key));
    if (!n || !std::isfinite(*n)) return 0.0f;
    return static_cast<float>(*n / 255.0);
}

} // namespace

PTSwatchListTableViewCell::PTSwatchListTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : PTSwatchTableViewCell(Style::Default, reuseIdentifier, parent)
{
    platform::Label* label = textLabel();
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(10);
    label->setLineBreakMode(platform::LineBreakMode::MiddleTruncation);
    m_wellView = new PTSwatchWellView(QRectF(kWellX, 0, kWellSide, kWellSide));
    contentView()->addSubview(m_wellView);
}

PTSwatchListTableViewCell::~PTSwatchListTableViewCell() = default;

void PTSwatchListTableViewCell::setProperties(const QVariantMap& properties)
{
    // Cells are reused, so an unchanged record skips the recolouring. The flag lets a first record
    // through even when it is empty and so equals the default m_properties.
    if (m_hasProperties && properties == m_properties) return;
    m_properties = properties;
    m_hasProperties = true;
    m_wellView->setColor(platform::Color(component(properties, PTSwatchLibraryKeyRed),
                                         component(properties, PTSwatchLibraryKeyGreen),
                                         component(properties, PTSwatchLibraryKeyBlue), 1.0f));
}

void PTSwatchListTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const QRectF content = contentView()->bounds();
    m_wellView->setFrame(QRectF(kWellX, content.height() / 2 - kWellSide / 2, kWellSide, kWellSide));
    // The base layout has to run first, as the shift is relative to the frame it gives: a label at
    // x 10, 300 wide, goes to x 38, 268 wide.
    const QRectF text = textLabel()->frame();
    textLabel()->setFrame(QRectF(text.x() + kTextShift, text.y(), std::max(0.0, text.width() - kTextNarrowing),
                                 text.height()));
}
