// Fills any text as an e-mail template for a wheel whose names hold tags and markup, and checks what the
// message must never do: let a name's markup through, or leave a tab or line break in the encoded URL.
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PTWheelEmailExport.h"
#include "RunLoop.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    platform::RunLoop::main().setManualClock(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once and destroyed before the application object, so that nothing is left at exit.
    static const std::unique_ptr<PTWheel> wheel = [] {
        auto w = std::make_unique<PTWheel>(QRectF(0, 0, 120, 120));
        w->setColorScheme(PTWheelColorSchemeTriadic);
        w->setName(QStringLiteral("<script>x</script><pt_colorName/>"));
        for (auto& c : w->colors()) c->setName(QStringLiteral("<b>&\"<pt_wheelName/>"));
        return w;
    }();
    const QString templ = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString body = PTWheelEmailBodyWithTemplate(*wheel, templ);
    if (!templ.contains(QLatin1String("<script>"), Qt::CaseInsensitive) && body.contains(QLatin1String("<script>"))) std::abort();
    const QString url = PTWheelEmailURLStringWithTemplate(*wheel, templ);
    for (const QChar c : url)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' ')) std::abort();
    return 0;
}
