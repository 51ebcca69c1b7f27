/*
 * Declares a table row whose text lives in two labels made by the constructor, so the accessors
 * work from then on.
 */
#pragma once

#include "TableViewCell.h"

namespace platform {
class Label;
}

// One value row of the swatch detail: a dim, right-aligned title ("RGB") beside its value.
class PTSwatchDetailTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    // The constructor passes this string to the base class and the table dequeues by it, so both
    // must use the same one.
    static inline const QString reuseIdentifier = QStringLiteral("DetailCell");

    explicit PTSwatchDetailTableViewCell(QWidget* parent = nullptr);
    ~PTSwatchDetailTableViewCell() override;

    QString title() const;
    void setTitle(const QString& title);
    QString value() const;
    void setValue(const QString& value);

    platform::Label* titleLabel() const { return m_titleLabel; }
    platform::Label* valueLabel() const { return m_valueLabel; }

    void layoutSubviews() override;

private:
    platform::Label* m_titleLabel = nullptr;
    platform::Label* m_valueLabel = nullptr;
};
