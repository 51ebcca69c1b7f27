// Opens any bytes as a wheel document, as the open dialog and the stored wheel state do, and then uses
// the wheel the way the screens would: resolve every colour, hit-test, draw, write it back out.
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PropertyList.h"
#include "RunLoop.h"

#include "../support/MemoryLimit.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    pallanto::fuzz::applyMemoryLimits(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    platform::RunLoop::main().setManualClock(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto dict = platform::PropertyList::dictionaryFromData(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!dict) return 0;
    pallanto::fuzz::checkExpansion(QVariant(*dict), size);
    static PTWheel* wheel = new PTWheel(QRectF(0, 0, 120, 120));
    static PTWheel* again = new PTWheel(QRectF(0, 0, 120, 120));
    wheel->applyDictionaryRepresentation(*dict, false);
    PTWheel::previewColorsWithDictionaryRepresentation(*dict);
    wheel->previewColors();
    for (const auto& c : wheel->colors()) {
        wheel->colorAtPoint(wheel->rectOfColor(c.get()).center(), nullptr);
        c->description();
    }
    static QImage target(120, 120, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&target);
        wheel->drawRect(p, QRectF(0, 0, 120, 120));
    }
    const QVariantMap out = wheel->dictionaryRepresentation();
    again->applyDictionaryRepresentation(out, false);
    return 0;
}
