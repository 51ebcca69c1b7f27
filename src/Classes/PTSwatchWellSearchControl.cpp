#include "PTSwatchWellSearchControl.h"

#include <QPainter>

#include "Image.h"

PTSwatchWellSearchControl::PTSwatchWellSearchControl(QWidget* parent) : PTSwatchWellControl(parent)
{
    setRendersAsButton(true);
}

PTSwatchWellSearchControl::PTSwatchWellSearchControl(const QRectF& frame, QWidget* parent)
    : PTSwatchWellControl(frame, parent)
{
    setRendersAsButton(true);
}

PTSwatchWellSearchControl::~PTSwatchWellSearchControl() = default;

const QImage& PTSwatchWellSearchControl::whiteMagnifyingGlass()
{
    if (_whiteMagnifyingGlass.isNull())
        _whiteMagnifyingGlass = platform::Image::imageNamed(QStringLiteral("searchWellWhiteMagnifyingGlass.png"));
    return _whiteMagnifyingGlass;
}

const QImage& PTSwatchWellSearchControl::blackMagnifyingGlass()
{
    if (_blackMagnifyingGlass.isNull())
        _blackMagnifyingGlass = platform::Image::imageNamed(QStringLiteral("searchWellBlackMagnifyingGlass.png"));
    return _blackMagnifyingGlass;
}

void PTSwatchWellSearchControl::drawWell(QPainter& p)
{
    PTSwatchWellControl::drawWell(p);
    // Over light colours the black glass, softened; over dark ones, or none, the white glass. The sum is
    // compared in single precision so that a colour whose components add up to 1.8 counts as light.
    const auto c = color();
    const bool light = c && c->red + c->green + c->blue >= 1.8f;
    const QImage& glass = light ? blackMagnifyingGlass() : whiteMagnifyingGlass();
    if (glass.isNull()) return;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(light ? 0.6 : 1.0);
    p.drawImage(magnifyingGlassOrigin(), glass);
    p.restore();
}
