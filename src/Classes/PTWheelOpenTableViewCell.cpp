/*
 * Fills and lays out one row of the wheel list. setPath takes the name from the file name and the
 * colour strip from the document, while setMarked requests a new layout, in which the check mark
 * is shown or hidden and the other two views make room for it.
 */
#include "PTWheelOpenTableViewCell.h"

#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "PTWheel.h"
#include "PTWheelFileController.h"
#include "PTWheelOpenTableViewColorsSubview.h"

#include <QFileInfo>

PTWheelOpenTableViewCell::PTWheelOpenTableViewCell(const QRectF& frame, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(frame, reuseIdentifier, parent)
{
    m_checkMark = new platform::ImageView(platform::Image::imageNamed(QStringLiteral("checkMarkSymbolBlue.png")));
    m_checkMark->setHidden(true);
    contentView()->addSubview(m_checkMark);
    m_colorsView = new PTWheelOpenTableViewColorsSubview;
    contentView()->addSubview(m_colorsView);
    textLabel()->setAdjustsFontSizeToFitWidth(true);
    textLabel()->setMinimumFontSize(10);
    // A long name shrinks to size 10 at the least, then loses its middle, keeping its start and
    // end readable.
    textLabel()->setLineBreakMode(platform::LineBreakMode::MiddleTruncation);
}

PTWheelOpenTableViewCell::~PTWheelOpenTableViewCell() = default;

void PTWheelOpenTableViewCell::setPath(const QString& path)
{
    // This spares reading the document again when a reload gives a reused cell the path it already
    // has.
    if (path == m_path) return;
    m_path = path;
    textLabel()->setText(QFileInfo(path).completeBaseName());
    const std::optional<QVariantMap> dict = PTWheelFileController::sharedFileController()->colorWheelRepresentationWithPath(path);
    // An unreadable document gives an empty strip, which also clears the colours of the row shown
    // before.
    m_colorsView->setColors(dict ? PTWheel::previewColorsWithDictionaryRepresentation(*dict) : std::vector<platform::Color>());
}

void PTWheelOpenTableViewCell::setMarked(bool marked)
{
    if (marked == _marked) return;
    _marked = marked;
    setNeedsLayout();
    setNeedsDisplay();
}

void PTWheelOpenTableViewCell::updateCheckMark()
{
    m_checkMark->setImage(platform::Image::imageNamed(isHighlighted() || isSelected() ? QStringLiteral("checkMarkSymbolWhite.png")
                                                                                       : QStringLiteral("checkMarkSymbolBlue.png")));
}

void PTWheelOpenTableViewCell::setSelected(bool selected, bool animated)
{
    // The base class goes first because updateCheckMark reads the state it stores.
    platform::TableViewCell::setSelected(selected, animated);
    updateCheckMark();
}

void PTWheelOpenTableViewCell::setHighlighted(bool highlighted, bool animated)
{
    platform::TableViewCell::setHighlighted(highlighted, animated);
    updateCheckMark();
}

void PTWheelOpenTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    QRectF r = contentView()->bounds().adjusted(12, 12, -12, -12);
    // The width is tracked apart from r, since moveLeft keeps r's width. In a 320-wide row, w is
    // 272 from x 12; a 16-wide mark makes it 248 from x 36, so both end at 284.
    qreal w = r.width() - 24;
    if (_marked) {
        const QSizeF size = platform::Image::size(m_checkMark->image());
        m_checkMark->setFrame(QRectF(r.x(), r.center().y() - size.height() / 2, size.width(), size.height()));
        m_checkMark->setHidden(false);
        r.moveLeft(r.x() + size.width() + 8);
        w -= size.width() + 8;
    } else {
        m_checkMark->setHidden(true);
    }
    // In a 64-high row the name takes y 12 to 36 and the strip 36 to 52.
    m_colorsView->setFrame(QRectF(r.x(), r.bottom() - 16, w - 4, 16));
    textLabel()->setFrame(QRectF(r.x(), r.y(), w, r.height() - 16));
}
