// A photo file holds any bytes: reading it must answer an image within the pixel cap or nothing, and a
// sample of what was read must be an opaque colour with components from 0 to 1.
#include "PTImageColorPickerControl.h"
#include "PhotoReader.h"

#include "../support/MemoryLimit.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString _photoFile()
{
    static QTemporaryDir dir;
    static const QString file = dir.filePath(QStringLiteral("photo"));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    pallanto::fuzz::applyMemoryLimits(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    _photoFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile file(_photoFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QString message;
    const QImage photo = platform::PhotoReader::read(_photoFile(), &message);
    if (photo.isNull()) {
        if (message.isEmpty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (qint64(photo.width()) * photo.height() > platform::PhotoReader::MaxPhotoPixels) std::abort();
    const QSizeF area(320, 326);
    const QImage cached = PTImageColorPickerControl::drawCachedImage(photo, area, 1.0);
    const QRectF rect = PTImageColorPickerControl::centredRect(area, QSizeF(cached.size()));
    const auto colour = PTImageColorPickerControl::sampleColor(cached, rect, rect.center(), 50);
    if (colour) {
        for (float v : {colour->red, colour->green, colour->blue})
            if (!(v >= 0.0f && v <= 1.0f)) std::abort();
        if (colour->alpha != 1.0f) std::abort();
    }
    return 0;
}
