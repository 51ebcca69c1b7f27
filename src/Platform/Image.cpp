/*
 * Decodes images from memory or files, encodes JPEG, and keeps a cache of named images from the
 * application's resources. A name is looked up under a key that includes the density class, then
 * read as a normal or doubled file and stamped with the matching device pixel ratio, so its size
 * in points stays right. The cache and the density override share one mutex, which is held for
 * short lookups and changes but not while a file is read.
 */
#include "Image.h"

#include "AtomicFile.h"

#include <QtMath>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform::Image {

namespace {

// Not recursive: currentDisplayScale() takes it too, so call that before locking.
QMutex& cacheMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, QImage>& cache()
{
    static QHash<QString, QImage> images;
    return images;
}

// 0 means no override. Read and write it with cacheMutex() held.
qreal& scaleOverride()
{
    static qreal scale = 0;
    return scale;
}

qreal currentDisplayScale()
{
    {
        QMutexLocker lock(&cacheMutex());
        if (scaleOverride() > 0) return scaleOverride();
    }
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QImage decode(const QByteArray& data)
{
    if (data.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file, so the pixels come out upright.
    reader.setAutoTransform(true);
    return reader.read();
}

// Only a regular file of an image's size is read, so that a pipe or device under an image's name gives
// no image at once; the decoder's own allocation limit bounds the pixels.
QImage readImage(const QString& path, qreal pixelRatio)
{
    const auto data = readRegularFile(path, FileLimits::image);
    if (!data) return {};
    QImage image = decode(*data);
    // With a ratio of 2, a file of 64x64 pixels measures 32x32 points.
    if (!image.isNull()) image.setDevicePixelRatio(pixelRatio);
    return image;
}

} // namespace

QByteArray jpegData(const QImage& image, float quality)
{
    if (image.isNull()) return {};
    QImage opaque = image;
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: what is see-through shows white, as on the screen's background.
        opaque = QImage(image.size(), QImage::Format_RGB32);
        // The same ratio on both sides makes the point-sized rectangle below cover every pixel.
        opaque.setDevicePixelRatio(image.devicePixelRatio());
        opaque.fill(Qt::white);
        QPainter p(&opaque);
        p.drawImage(QRectF(QPointF(0, 0), image.deviceIndependentSize()), image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // NaN would pass through clamp, so it is caught first and means full quality. 0.5 becomes 50.
    const float q = std::isnan(quality) ? 1.0f : std::clamp(quality, 0.0f, 1.0f);
    writer.setQuality(qRound(q * 100.0f));
    if (!writer.write(opaque)) return {};
    return bytes;
}

QImage imageWithData(const QByteArray& data)
{
    return decode(data);
}

QImage imageWithContentsOfFile(const QString& path)
{
    if (path.isEmpty()) return {};
    return readImage(path, 1.0);
}

QImage imageNamed(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1String(".."))) return {};
    const qreal scale = currentDisplayScale();
    const bool highDensity = scale >= 1.5;
    QString base = name;
    QString ext = QStringLiteral("png");
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot inside a folder name is no extension: "a.b/star" keeps the default png.
    if (dot > 0 && !name.mid(dot + 1).contains(QLatin1Char('/'))) {
        base = name.left(dot);
        ext = name.mid(dot + 1);
    }
    // "name" and "name.png" are one image.
    const QString key = (highDensity ? QStringLiteral("2x:") : QStringLiteral("1x:")) + base + QLatin1Char('.') + ext;
    {
        QMutexLocker lock(&cacheMutex());
        auto it = cache().constFind(key);
        if (it != cache().constEnd()) return *it;
    }
    const QString prefix = QStringLiteral(":/images/") + base;
    const QString normal = prefix + QLatin1Char('.') + ext;
    const QString doubled = prefix + QStringLiteral("@2x.") + ext;
    QImage image;
    if (highDensity) image = readImage(doubled, 2.0);
    if (image.isNull()) image = readImage(normal, 1.0);
    if (image.isNull() && !highDensity) image = readImage(doubled, 2.0);
    // A miss is not cached, so a missing name is searched again on the next call.
    if (!image.isNull()) {
        QMutexLocker lock(&cacheMutex());
        cache().insert(key, image);
    }
    return image;
}

QSizeF size(const QImage& image)
{
    if (image.isNull()) return QSizeF(0, 0);
    return image.deviceIndependentSize();
}

void setDisplayScale(qreal scale)
{
    QMutexLocker lock(&cacheMutex());
    scaleOverride() = scale > 0 ? scale : 0;
}

qreal displayScale()
{
    return currentDisplayScale();
}

QImage imageContext(const QSizeF& points, bool opaque, qreal scale)
{
    // Written as a negation so that NaN also falls back to the display scale.
    if (!(scale > 0)) scale = currentDisplayScale();
    const QSizeF pixels = points * scale;
    // Nothing to draw into for empty, negative or absurd sizes.
    if (!(pixels.width() >= 1 && pixels.height() >= 1) || pixels.width() > 16384 || pixels.height() > 16384)
        return {};
    // Part pixels round up: 10.5 points at 1.5 are 15.75, so 16 pixels.
    QImage image(QSize(qCeil(pixels.width()), qCeil(pixels.height())),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(opaque ? Qt::black : Qt::transparent);
    image.setDevicePixelRatio(scale);
    return image;
}

void clearCache()
{
    QMutexLocker lock(&cacheMutex());
    // Images already handed out stay valid, since QImage shares its pixels by reference count.
    cache().clear();
}

} // namespace platform::Image
