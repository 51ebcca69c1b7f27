#pragma once

#include "TextView.h"

#include <QString>

// A multi-line text view that shows a grey placeholder, centred a little above its middle, while empty.
class ZVTextView : public platform::TextView {
    Q_OBJECT
public:
    explicit ZVTextView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);
    ~ZVTextView() override;

    QString placeholder() const { return _placeholder; }
    void setPlaceholder(const QString& placeholder);
    void setText(const QString& text) override;

    // Where the placeholder is drawn for a size of bounds and a font size.
    static QRectF placeholderRect(const QRectF& bounds, qreal pointSize);
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString _placeholder;
};
