// The wheel's hot paths: painting the hue disc once, redrawing during a drag, handling one touch
// movement, and a whole `pallanto-cli scheme` process. Each is reported next to the naive way of doing
// the same; the process next to another build of the tool when PALLANTO_BENCH_BASELINE_CLI names one.
#include "BenchMain.h"

#include "Color.h"
#include "PTWheel.h"
#include "RunLoop.h"
#include "View.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

constexpr qreal kScale = 2.0;
const QRectF kFrame(0, 0, 320, 320);

// A drag's wheel: the default Analogous scheme (five markers), one selected.
struct DragWheel {
    PTWheel wheel{kFrame};
    DragWheel() { wheel.setSelectedColor(wheel.colors()[1]); }
};

// The disc as painted for the shared cache.
void BM_DiscPaint(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(PTWheel::paintWheelImage(kFrame.size(), PTWheelModeRYB, kScale));
}
BENCHMARK(BM_DiscPaint)->Unit(benchmark::kMillisecond);

// Naive: every redraw paints the disc afresh instead of drawing the cached image.
void BM_RedrawUncached(benchmark::State& state)
{
    DragWheel w;
    QImage target(640, 640, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(kScale);
    float angle = 0;
    for (auto _ : state) {
        w.wheel.setWheelAngle(angle += 1.5f);
        PTWheel::invalidateWheelImage();
        target.fill(Qt::transparent);
        QPainter p(&target);
        w.wheel.drawRect(p, kFrame);
    }
}
BENCHMARK(BM_RedrawUncached)->Unit(benchmark::kMillisecond);

// One redraw during a drag: the cached disc, the scheme spokes and five markers.
void BM_Redraw(benchmark::State& state)
{
    DragWheel w;
    QImage target(640, 640, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(kScale);
    float angle = 0;
    {
        QPainter warm(&target);
        w.wheel.drawRect(warm, kFrame); // the disc is painted once, before the drag
    }
    for (auto _ : state) {
        w.wheel.setWheelAngle(angle += 1.5f);
        target.fill(Qt::transparent);
        QPainter p(&target);
        w.wheel.drawRect(p, kFrame);
    }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

// One touch movement in free mode: angle from the finger, saturation of the selected colour, callbacks.
struct CountingDelegate : PTWheelDelegate {
    long long calls = 0;
    void colorWheelDidChangeWheelAngle(PTWheel&) override { ++calls; }
    void colorWheelDidChangeSaturation(PTWheel&) override { ++calls; }
};

void BM_TouchMove(benchmark::State& state)
{
    DragWheel w;
    CountingDelegate delegate;
    w.wheel.setDelegate(&delegate);
    platform::Touch t;
    t.windowLocation = QPointF(160 + 100, 160);
    w.wheel.touchesBegan({t});
    int i = 0;
    for (auto _ : state) {
        const double a = (i++ % 720) * 0.5 * M_PI / 180.0;
        t.phase = platform::Touch::Phase::Moved;
        t.windowLocation = QPointF(160 + 100 * std::cos(a), 160 - 100 * std::sin(a));
        w.wheel.touchesMoved({t});
    }
    benchmark::DoNotOptimize(delegate.calls);
    w.wheel.touchesEnded({t});
}
BENCHMARK(BM_TouchMove)->Unit(benchmark::kMicrosecond);

// One whole `pallanto-cli scheme --scheme triadic` process, start to exit, data in a folder of its own.
void runSchemeCli(benchmark::State& state, const QString& program)
{
    QTemporaryDir data;
    const QStringList args = {QStringLiteral("--data-dir"), data.path(), QStringLiteral("scheme"), QStringLiteral("--scheme"),
                              QStringLiteral("triadic")};
    for (auto _ : state) {
        QProcess process;
        process.start(program, args);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError("pallanto-cli scheme did not run");
            return;
        }
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
}

void BM_SchemeCli(benchmark::State& state)
{
    runSchemeCli(state, QStringLiteral(PALLANTO_CLI_PATH));
}
BENCHMARK(BM_SchemeCli)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::RunLoop::main().setManualClock(true);
    const QString baseline = qEnvironmentVariable("PALLANTO_BENCH_BASELINE_CLI");
    if (!baseline.isEmpty()) {
        benchmark::RegisterBenchmark("BM_SchemeCliBaseline", [baseline](benchmark::State& state) { runSchemeCli(state, baseline); })
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(9)->ReportAggregatesOnly(true);
    }
    return pallanto::bench::runWithFigures(argc, argv, [baseline](const pallanto::bench::Results& r) {
        const double disc = r.ns("BM_DiscPaint") / 1e6;
        const double redraw = r.ns("BM_Redraw") / 1e6;
        const double uncached = r.ns("BM_RedrawUncached") / 1e6;
        const double cli = r.ns("BM_SchemeCli/iterations:3/repeats:9/real_time") / 1e6;
        pallanto::bench::Figures figures{
            {"disc_paint_ms", disc},
            {"wheel_redraw_ms", redraw},
            {"wheel_redraw_uncached_ms", uncached},
            {"wheel_redraw_speedup", redraw > 0 ? uncached / redraw : 0},
            {"touch_move_us", r.ns("BM_TouchMove") / 1e3},
            {"scheme_cli_ms", cli},
        };
        if (!baseline.isEmpty()) {
            const double before = r.ns("BM_SchemeCliBaseline/iterations:3/repeats:9/real_time") / 1e6;
            figures.push_back({"scheme_cli_baseline_ms", before});
            figures.push_back({"scheme_cli_speedup", cli > 0 ? before / cli : 0});
        }
        return figures;
    });
}
