#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace platform::Image {

QByteArray jpegData(const QImage& image, float quality);   // quality 0..1; empty for a null image
QImage imageWithData(const QByteArray& data);               // null for undecodable data
QImage imageWithContentsOfFile(const QString& path);
QImage imageNamed(const QString& name); // resources/images: picks name@2x.png on high-density screens; cached; null when missing
QSizeF size(const QImage& image);       // in points (device pixel ratio applied)

// The screen density imageNamed chooses for (0 = the application's own); set by the window or tests.
void setDisplayScale(qreal scale);
// The density images are drawn at for the window: the override above, else the application's.
qreal displayScale();
// An off-screen image context of a size in points at the display scale (or at `scale` when above 0):
// pixels = points x scale, the device pixel ratio set, cleared to transparent (or black when opaque).
// Screens that cache drawn images (colour strips, grids, swatches) draw into one and keep the image.
QImage imageContext(const QSizeF& points, bool opaque = false, qreal scale = 0);
// Drops the named images kept so far (low memory).
void clearCache();

} // namespace platform::Image
