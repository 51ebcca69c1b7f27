#pragma once

#include "PTWheel.h"
#include "View.h"

#include <QPointer>


// The wheel's colours as a band of equal vertical stripes in list order, with the key colour's band
// across the top.
class PTWheelSwatchesView : public platform::View {
    Q_OBJECT
public:
    explicit PTWheelSwatchesView(QWidget* parent = nullptr);
    explicit PTWheelSwatchesView(const QRectF& frame, QWidget* parent = nullptr);
    ~PTWheelSwatchesView() override;

    PTWheel* colorWheel() const { return m_colorWheel.data(); }
    void setColorWheel(PTWheel* wheel);

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QPointer<PTWheel> m_colorWheel;
};
