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
// Drops the named images kept so far (low memory).
void clearCache();

} // namespace platform::Image
