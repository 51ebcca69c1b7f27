/*
 * Sets up a list row's fixed look once, at construction, so rows reused by the table need none of
 * it redone.
 */
#include "PTSwatchTableViewCell.h"

#include "Image.h"
#include "ImageView.h"

PTSwatchTableViewCell::PTSwatchTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    const QImage chevron = platform::Image::imageNamed(QStringLiteral("disclosureSymbolWhite-dimmed.png"));
    m_accessoryImageView = new platform::ImageView(chevron);
    // An image that fails to load is null and has no size, so the accessory then gets a 10 by 14
    // frame.
    const QSizeF size = chevron.isNull() ? QSizeF(10, 14) : platform::Image::size(chevron);
    m_accessoryImageView->setFrame(QRectF(QPointF(0, 0), size));
    setAccessoryView(m_accessoryImageView);
    setTextColor(platform::Color::whiteColor());
}

PTSwatchTableViewCell::~PTSwatchTableViewCell() = default;
