#pragma once

#include "PTSwatchWellControl.h"

#include <QImage>

// A button well with a magnifying glass over it, to start a search by colour: a black glass over light
// colours, a white one over dark colours or no colour.
class PTSwatchWellSearchControl : public PTSwatchWellControl {
    Q_OBJECT
public:
    explicit PTSwatchWellSearchControl(QWidget* parent = nullptr);
    explicit PTSwatchWellSearchControl(const QRectF& frame, QWidget* parent = nullptr);
    ~PTSwatchWellSearchControl() override;

    // Loaded from the application images on first use and kept for the life of the control.
    const QImage& whiteMagnifyingGlass();
    const QImage& blackMagnifyingGlass();

    // Where the glass's top-left corner goes, in the well's points.
    static constexpr QPointF magnifyingGlassOrigin() { return QPointF(6, 8); }

protected:
    void drawWell(QPainter& painter) override;

private:
    QImage _whiteMagnifyingGlass;
    QImage _blackMagnifyingGlass;
};
