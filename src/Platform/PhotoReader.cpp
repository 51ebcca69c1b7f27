/*
 * Reads a photo through a chain of checks that runs from cheap to costly: file kind and size,
 * format, a complete ending, declared dimensions, and then the decoding. Each failed check ends in
 * refuse, which sets the message and yields a null image. A photo over the pixel limit is decoded
 * at a smaller size and tagged with its declared one.
 */
#include "PhotoReader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

#include "Localization.h"

namespace platform::PhotoReader {

namespace {

// A JPEG ends with its end-of-image marker and a PNG with its IEND chunk; cameras may add a few bytes
// after them, so the last bytes are searched, not just the very end.
bool looksComplete(QFile& file, const QByteArray& format)
{
    const qint64 size = file.size();
    const bool jpeg = format == "jpeg" || format == "jpg";
    const bool png = format == "png";
    if (!jpeg && !png) return true;
    // The smaller of file size and window, so the seek below never goes before the start of a
    // short file.
    const qint64 tail = std::min<qint64>(size, jpeg ? 4096 : 64);
    if (!file.seek(size - tail)) return false;
    const QByteArray end = file.read(tail);
    const bool ok = jpeg ? end.contains(QByteArray("\xFF\xD9", 2)) : end.contains("IEND");
    file.seek(0);
    return ok;
}

QImage refuse(QString* message, const char* text)
{
    if (message) *message = localizedString(text);
    return {};
}

} // namespace

QImage read(const QString& path, QString* message)
{
    if (message) message->clear();
    // An empty path gives a null image with no message.
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    if (!info.exists()) return refuse(message, "The photo could not be found.");
    if (!info.isFile()) return refuse(message, "That is not a photo file.");
    if (info.size() > MaxFileBytes) return refuse(message, "The photo file is too large to open.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(message, "The photo file could not be read.");

    const QByteArray format = QImageReader::imageFormat(&file);
    if (format.isEmpty()) return refuse(message, "The file is not a photo that can be opened.");
    if (!looksComplete(file, format) || !file.seek(0)) return refuse(message, "The photo file is incomplete.");

    // This limit is static in Qt: it applies to every QImageReader in the process.
    QImageReader::setAllocationLimit(AllocationLimitMegabytes);
    QImageReader reader(&file, format);
    reader.setAutoTransform(true);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() <= 0 || declared.height() <= 0)
        return refuse(message, "The photo has no width or height.");
    if (declared.width() >= MaxDeclaredSide || declared.height() >= MaxDeclaredSide
        || qint64(declared.width()) * declared.height() > MaxDeclaredPixels)
        return refuse(message, "The photo is too large to open.");

    // Widened to 64 bits before multiplying.
    const qint64 pixels = qint64(declared.width()) * declared.height();
    bool scaled = false;
    if (pixels > MaxPhotoPixels) {
        // Both sides shrink by the square root of the pixel ratio. For 8000x6000, f is about 0.707
        // and the result 5656x4242; rounding down keeps it within the limit.
        const double f = std::sqrt(double(MaxPhotoPixels) / double(pixels));
        reader.setScaledSize(QSize(std::max(1, int(declared.width() * f)), std::max(1, int(declared.height() * f))));
        scaled = true;
    }
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return refuse(message, "The photo could not be decoded.");
    // With a ratio of 1 the image's logical size equals its pixel size.
    image.setDevicePixelRatio(1.0);
    if (scaled) {
        image.setText(ScaledFromKey, QStringLiteral("%1x%2").arg(declared.width()).arg(declared.height()));
        if (message)
            *message = localizedString("The photo was scaled down to %1 megapixels.").arg(MaxPhotoPixels / 1'000'000);
    }
    return image;
}

} // namespace platform::PhotoReader
