#pragma once
// Blend modes Qt's painter lacks, done on pixels.

#include <QImage>
#include <QPainter>

#include <functional>

namespace platform {

// Plus-darker, the dual of plus-lighter (Qt's Plus): each premultiplied colour component of the target
// loses what the source takes away from white, R = max(0, D - (Sa - S)), and alpha adds up,
// Ra = min(1, Sa + Da). A black source at alpha a darkens every component by a; a white source changes
// nothing. draw paints the source onto a transparent layer of the target's size, in the target's points
// (its device pixel ratio applied); the target must be ARGB32 premultiplied.
void drawPlusDarker(QImage& target, const std::function<void(QPainter&)>& draw);

// The same rule for one premultiplied pixel (tests and callers that already hold the source pixel).
QRgb plusDarker(QRgb destination, QRgb source);

} // namespace platform
