// Scripts for the headless driver: any text ends as a run or a bad line, never a crash or a hang.
#include "RunLoop.h"
#include "ScriptDriver.h"
#include "View.h"
#include "Window.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
platform::Window* window = nullptr;
QTemporaryDir* scratch = nullptr;

class Pad : public platform::View {
public:
    using View::View;
    void touchesBegan(const platform::TouchSet& t) override { count += int(t.size()); }
    void touchesMoved(const platform::TouchSet& t) override { count += int(t.size()); }
    void touchesEnded(const platform::TouchSet& t) override { count -= int(t.size()); }
    int count = 0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until the process ends: libFuzzer exits without unwinding, and Qt must not be torn down
    // by exit handlers before the objects it owns.
    new QApplication(*argc, *argv);
    platform::RunLoop::main().setManualClock(true);
    scratch = new QTemporaryDir;
    window = new platform::Window;
    auto* pad = new Pad(QRectF(0, 0, 320, 460), window);
    pad->setBackgroundColor(platform::Color::whiteColor());
    pad->setFocusPolicy(Qt::StrongFocus);
    pad->show();
    pad->setFocus();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    // Screenshots stay in the scratch folder.
    if (text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'))) return 0;
    platform::ScriptDriver driver(window);
    driver.setBaseDirectory(scratch->path());
    driver.setMemoryWarningHandler([] {});
    const int status = driver.run(text);
    if (status != 0 && status != platform::ScriptDriver::ExitBadLine) __builtin_trap();
    if (status != 0 && !driver.error().startsWith(QLatin1String("line "))) __builtin_trap();
    return 0;
}
