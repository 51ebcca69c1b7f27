// pallanto: the application. Answers --version and --help before anything else starts; otherwise hands
// control to the application loop with PTAppDelegate as its delegate.
#include "Application.h"
#include "Bundle.h"
#include "PTAppDelegate.h"
#include "PTAppInstanceLock.h"

#include <QString>
#include <QVariant>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const char* const Usage =
    "Usage: pallanto [OPTION...]\n"
    "Pallanto builds colour schemes on a colour wheel and looks colours up in colour libraries.\n"
    "\n"
    "Options:\n"
    "  --scale N          draw the window N times as large (1 to 4); default: the display's own\n"
    "  --data-dir DIR     keep documents and settings under DIR (also PALLANTO_DATA_DIR)\n"
    "  --headless         run without a window, on a manual clock\n"
    "  --script FILE      run the commands of FILE headless (implies --headless)\n"
    "  --help             show this text and exit\n"
    "  --version          show the version and exit\n";

QString versionText()
{
    const QString version = platform::Bundle::main().objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString();
    return QStringLiteral("pallanto %1").arg(version.isEmpty() ? QStringLiteral("unknown") : version);
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) break;
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", versionText().toUtf8().constData());
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
    }
    // Held for the whole run: a second copy over the same data folder says so and ends before it
    // reads or writes anything.
    PTAppInstanceLock lock;
    return platform::Application::main(argc, argv, QStringLiteral("Pallanto"), [&lock]() -> std::unique_ptr<platform::ApplicationDelegate> {
        if (!lock.tryLock()) {
            const qint64 owner = lock.ownerProcessId();
            std::fprintf(stderr, "pallanto: another copy of Pallanto%s is using this data folder; this one ends.\n",
                         owner > 0 ? QStringLiteral(" (process %1)").arg(owner).toUtf8().constData() : "");
            std::fflush(stderr);
            std::fflush(stdout);
            std::_Exit(3);
        }
        return std::make_unique<PTAppDelegate>();
    });
}
