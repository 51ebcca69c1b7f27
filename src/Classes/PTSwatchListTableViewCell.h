#pragma once

#include <QString>
#include <QVariantMap>

#include "PTSwatchTableViewCell.h"

class PTSwatchWellView;

// A row of a library's colour list: a 24-point swatch of the colour at the left, its name beside it,
// shrunk down to 10 points and truncated in the middle when it is long.
class PTSwatchListTableViewCell : public PTSwatchTableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("ListCell");

    explicit PTSwatchListTableViewCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);
    ~PTSwatchListTableViewCell() override;

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // The colour record ("Red", "Green", "Blue" from 0 to 255); a different record recolours the swatch,
    // a missing or unreadable component counting as 0.
    QVariantMap properties() const { return m_properties; }
    void setProperties(const QVariantMap& properties);

    PTSwatchWellView* wellView() const { return m_wellView; }

    void layoutSubviews() override;

private:
    QString m_name;
    QVariantMap m_properties;
    bool m_hasProperties = false;
    PTSwatchWellView* m_wellView = nullptr;
};
