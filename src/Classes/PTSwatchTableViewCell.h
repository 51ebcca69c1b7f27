#pragma once

#include "TableViewCell.h"

namespace platform {
class ImageView;
}

// The base of the rows that list library colours and libraries: white text and a dimmed white
// disclosure chevron as the accessory, readable over the lists' dark backgrounds.
class PTSwatchTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit PTSwatchTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                   QWidget* parent = nullptr);
    ~PTSwatchTableViewCell() override;

    // The chevron made at creation; a row may swap in another accessory view (a tick) and back.
    platform::ImageView* accessoryImageView() const { return m_accessoryImageView; }

private:
    platform::ImageView* m_accessoryImageView = nullptr;
};
