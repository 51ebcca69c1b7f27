#pragma once

#include "TableViewCell.h"

#include <QString>

namespace platform {
class ImageView;
}
class PTWheelOpenTableViewColorsSubview;

// A row of the open dialog: a check mark while marked, the wheel's name and a strip of its colours, read
// from the document when the row is given its path.
class PTWheelOpenTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    PTWheelOpenTableViewCell(const QRectF& frame, const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~PTWheelOpenTableViewCell() override;

    QString path() const { return m_path; }
    void setPath(const QString& path);
    bool marked() const { return _marked; }
    void setMarked(bool marked);

    platform::ImageView* checkMarkView() const { return m_checkMark; }
    PTWheelOpenTableViewColorsSubview* colorsView() const { return m_colorsView; }

    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;
    void layoutSubviews() override;

private:
    void updateCheckMark();

    platform::ImageView* m_checkMark = nullptr;
    PTWheelOpenTableViewColorsSubview* m_colorsView = nullptr;
    QString m_path;
    bool _marked = false;
};
