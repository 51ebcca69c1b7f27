// The application as a person meets it: from starting the process to the first frame of the menu, and
// of a Color Wheel restored with a 20-colour wheel, both seen from outside the process; termination
// with every screen made, from the quit request to the last state written; and the peak resident
// memory of the whole demo tour.
#include "BenchMain.h"

#include "Application.h"
#include "PTAppDelegate.h"
#include "PTColorPicker.h"
#include "PTPreferenceKeys.h"
#include "PTWheel.h"
#include "Paths.h"
#include "PropertyList.h"
#include "RunLoop.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

QString& menuDataDir()
{
    static QString dir;
    return dir;
}
QString& wheelDataDir()
{
    static QString dir;
    return dir;
}

// Settings of a launch that shows no splash and opens `utility`, with `wheel` as the stored wheel.
void seed(const QString& dataDir, const QString& utility, const QVariantMap& wheel)
{
    QVariantMap settings{{PTAppPrefLastDisplayedStartupDate, QDateTime::currentDateTimeUtc()},
                         {PTAppPrefLastUtility, utility}};
    if (!wheel.isEmpty()) settings.insert(PTWheelPrefLastState, wheel);
    platform::PropertyList::writeToFile(settings, QDir(dataDir).filePath(QStringLiteral("Library/Preferences/com.pallanto.Pallanto.plist")));
}

QVariantMap twentyColourWheel()
{
    PTWheel wheel(QRectF(0, 0, 320, 320));
    auto count = [&] { return wheel.dictionaryRepresentation().value(QStringLiteral("Colors")).toList().size(); };
    // The first scheme that takes added colours.
    for (int scheme : {2, 1, 4, 8, 16}) {
        wheel.setColorScheme(scheme);
        for (int i = 0; i < 40 && count() < 20; ++i)
            if (!wheel.addColor()) break;
        if (count() >= 20) break;
    }
    return wheel.dictionaryRepresentation();
}

// Milliseconds from starting the app to its report of the first frame it drew (the window shown
// offscreen, the real clock); the app then ends as SIGTERM ends it.
double firstFrameMs(const QString& dataDir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PALLANTO_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(PALLANTO_APP), {QStringLiteral("--data-dir"), dataDir});
    double ms = -1;
    QByteArray err;
    while (ms < 0 && p.waitForReadyRead(20000)) {
        err += p.readAll();
        if (err.contains("first frame")) ms = double(clock.nsecsElapsed()) / 1e6;
    }
    ::kill(pid_t(p.processId()), SIGTERM);
    p.waitForFinished(20000);
    return ms;
}

void BM_AppFirstFrame(benchmark::State& state)
{
    for (auto _ : state) state.SetIterationTime(firstFrameMs(menuDataDir()) / 1e3);
}
BENCHMARK(BM_AppFirstFrame)->UseManualTime()->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_AppWheelFirstFrame(benchmark::State& state)
{
    for (auto _ : state) state.SetIterationTime(firstFrameMs(wheelDataDir()) / 1e3);
}
BENCHMARK(BM_AppWheelFirstFrame)->UseManualTime()->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Termination with both utilities and the colour picker made: every screen saves its state.
void BM_AppTerminate(benchmark::State& state)
{
    auto delegate = std::make_unique<PTAppDelegate>();
    platform::Application* app = platform::Application::sharedApplication();
    app->setDelegate(delegate.get());
    delegate->applicationDidFinishLaunching(*app);
    delegate->showSwatchListAnimated(false);
    delegate->navigationController()->popToRootViewController(false);
    delegate->showColorWheelAnimated(false);
    PTColorPicker::sharedColorPicker();
    platform::RunLoop::main().advance(2);
    for (auto _ : state) delegate->applicationWillTerminate(*app);
    app->setDelegate(nullptr);
    delegate.reset();
    PTColorPicker::invalidateSharedColorPicker();
    platform::RunLoop::main().advance(3);
}
BENCHMARK(BM_AppTerminate)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Peak resident memory of the demo tour, in megabytes, as the kernel counted it for that process.
double demoTourPeakMb()
{
    QTemporaryDir dir;
    const QByteArray app = PALLANTO_APP;
    const QByteArray script = PALLANTO_SOURCE_DIR "/scripts/demo-app.txt";
    const QByteArray data = dir.filePath(QStringLiteral("data")).toLocal8Bit();
    const QByteArray cwd = dir.path().toLocal8Bit();
    const char* argv[] = {app.constData(), "--headless", "--scale", "2", "--data-dir", data.constData(), "--script",
                          script.constData(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.constData());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, app.constData(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pallanto"));
    platform::RunLoop::main().setManualClock(true);
    QTemporaryDir own, menu, wheel;
    platform::Paths::setDataDirectory(own.path());
    menuDataDir() = menu.path();
    wheelDataDir() = wheel.path();
    seed(menu.path(), PTAppPrefLastUtilityValueMenu, {});
    const QVariantMap stored = twentyColourWheel();
    if (stored.value(QStringLiteral("Colors")).toList().size() != 20) {
        std::fprintf(stderr, "the stored wheel does not hold 20 colours\n");
        return 1;
    }
    seed(wheel.path(), PTAppPrefLastUtilityValueColorWheel, stored);
    const double peak = demoTourPeakMb();
    return pallanto::bench::runWithFigures(argc, argv, [peak](const pallanto::bench::Results& r) {
        return pallanto::bench::Figures{
            {"app_first_frame_ms", r.ns("BM_AppFirstFrame/iterations:5/repeats:3/manual_time") / 1e6},
            {"app_wheel_first_frame_ms", r.ns("BM_AppWheelFirstFrame/iterations:5/repeats:3/manual_time") / 1e6},
            {"app_terminate_ms", r.ns("BM_AppTerminate/repeats:5") / 1e6},
            {"app_peak_rss_mb", peak},
        };
    });
}
