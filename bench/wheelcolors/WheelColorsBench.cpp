// The wheel's colours list at scale 2 in the 320 x 460 window, over a 100-colour wheel and the shipped
// libraries:
// - names: from showing the list in the library-name mode until every visible row shows its name, the
//   0.05 s spool passing on the manual clock and the rankings running on real background threads; beside
//   the same names ranked one after another on the main thread;
// - one frame of scrolling that list (a scroll step and a render of the window);
// - one frame of swatches mode (a redraw of the stripes and a render of the window).
#include "BenchMain.h"

#include "NavigationController.h"
#include "PTSwatchLibraryController.h"
#include "PTWheel.h"
#include "PTWheelColorsListTableViewCell.h"
#include "PTWheelColorsListViewController.h"
#include "PTWheelSwatchesView.h"
#include "Label.h"
#include "RunLoop.h"
#include "Window.h"

#include <QApplication>
#include <QImage>

#include <cmath>

namespace {

using namespace platform;

constexpr int kColors = 100;
constexpr double kScale = 2.0;
constexpr double kStep = 7.5; // points a frame: a brisk flick

class Holder : public ViewController {
public:
    explicit Holder(QObject* parent) : ViewController(parent) {}
    void loadView() override
    {
        auto* v = new View(QRectF(0, 0, 320, 416));
        wheel = new PTWheel(QRectF(0, 0, 320, 320), v);
        setView(v);
    }
    PTWheel* wheel = nullptr;
};

struct Screen {
    Window window;
    QImage target{QSize(int(320 * kScale), int(460 * kScale)), QImage::Format_ARGB32_Premultiplied};
    Holder* holder = nullptr;
    NavigationController* nav = nullptr;
    PTWheelColorsListViewController* list = nullptr;
    PTWheel* wheel = nullptr;

    Screen()
    {
        target.setDevicePixelRatio(kScale);
        holder = new Holder(&window);
        nav = new NavigationController(holder, &window);
        window.setRootViewController(nav);
        window.show();
        holder->view();
        wheel = holder->wheel;
        wheel->setColorScheme(PTWheelColorSchemeAnalogous);
        while (wheel->numberOfColors() < kColors) {
            const PTWheelColorRef c = wheel->addColor();
            c->setSaturation(float((wheel->numberOfColors() * 37) % 100));
            c->setBrightness(float(40 + (wheel->numberOfColors() * 53) % 60));
            c->setOffsetPosition(wheel->numberOfColors() % 5 - 2);
        }
        list = new PTWheelColorsListViewController(QStringLiteral("PTWheelColorsListView"), holder);
        list->setColorWheel(wheel);
        nav->pushViewController(list, false);
        RunLoop::main().advance(1);
        // The library is loaded once, as after its first use.
        PTSwatchLibraryController::sharedLibraryController()->colorDataForLibrary(wheel->swatchLibrary());
    }
    void render() { window.render(&target, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground); }
    bool allVisibleRowsNamed()
    {
        for (const IndexPath& p : list->listView()->indexPathsForVisibleRows()) {
            auto* cell = qobject_cast<PTWheelColorsListTableViewCell*>(list->listView()->cellForRowAtIndexPath(p));
            if (!cell || cell->subtitleLabel()->text() == QStringLiteral("Calculating\u2026")) return false;
        }
        return true;
    }
    // A new wheel angle: every colour looks different, so no cached name applies.
    void turn(int i) { wheel->setWheelAngle(std::fmod(float(i) * 7.3f, 360.0f)); }
};

Screen& screen()
{
    static Screen* s = new Screen; // kept for the program's life: the window outlives every benchmark
    return *s;
}

void BM_ListNames(benchmark::State& state)
{
    Screen& s = screen();
    s.list->setDetailMode(PTWheelColorsListViewController::DetailModeLibraryName, false);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.turn(++i);
        RunLoop::main().advance(0.5); // transitions of the last round end
        state.ResumeTiming();
        s.list->listView()->reloadData();
        RunLoop::main().advance(0.05);
        RunLoop::main().waitForBackgroundWork();
        RunLoop::main().advance(0);
        if (!s.allVisibleRowsNamed()) state.SkipWithError("a visible row has no name");
    }
    state.counters["rows"] = double(s.list->listView()->indexPathsForVisibleRows().size());
    state.counters["library"] = double(PTSwatchLibraryController::sharedLibraryController()->numberOfColorsInLibrary(s.wheel->swatchLibrary()));
}
BENCHMARK(BM_ListNames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows shown (with their RGB line, which needs no lookup) and the same names ranked one after
// another on the main thread.
void BM_ListNamesInTurn(benchmark::State& state)
{
    Screen& s = screen();
    s.list->setDetailMode(PTWheelColorsListViewController::DetailModeRGB, false);
    const QString library = s.wheel->swatchLibrary();
    int i = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        s.turn(++i);
        RunLoop::main().advance(0.5);
        state.ResumeTiming();
        s.list->listView()->reloadData();
        for (const IndexPath& p : s.list->listView()->indexPathsForVisibleRows()) {
            const PTWheelColorRef c = s.wheel->colors()[size_t(p.row)];
            benchmark::DoNotOptimize(c->swatchLibraryColorNameWithLibraryIdentifier(library, false));
        }
    }
}
BENCHMARK(BM_ListNamesInTurn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColorsListFrame(benchmark::State& state)
{
    Screen& s = screen();
    s.list->setMode(PTWheelColorsListViewController::ModeList, false);
    s.list->setDetailMode(PTWheelColorsListViewController::DetailModeLibraryName, false);
    // Every row's name cached first: this is the scrolling alone.
    const QString library = s.wheel->swatchLibrary();
    for (const PTWheelColorRef& c : s.wheel->colors()) c->swatchLibraryColorNameWithLibraryIdentifier(library, false);
    TableView* table = s.list->listView();
    table->reloadData();
    RunLoop::main().advance(1);
    const double maxY = table->maximumContentOffset().y();
    double y = 0;
    s.render();
    for (auto _ : state) {
        y += kStep;
        if (y > maxY) y = 0;
        table->setContentOffset(QPointF(0, y));
        s.render();
    }
    state.counters["cells"] = table->numberOfCellObjects();
}
BENCHMARK(BM_ColorsListFrame)->Unit(benchmark::kMillisecond);

void BM_SwatchesFrame(benchmark::State& state)
{
    Screen& s = screen();
    s.list->setMode(PTWheelColorsListViewController::ModeSwatches, false);
    RunLoop::main().advance(1);
    for (auto _ : state) {
        s.list->swatchView()->setNeedsDisplay();
        s.render();
    }
    s.list->setMode(PTWheelColorsListViewController::ModeList, false);
}
BENCHMARK(BM_SwatchesFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RunLoop::main().setManualClock(true);
    return pallanto::bench::runWithFigures(argc, argv, [](const pallanto::bench::Results& r) {
        const double names = r.ns("BM_ListNames/real_time") / 1e6;
        const double inTurn = r.ns("BM_ListNamesInTurn/real_time") / 1e6;
        return pallanto::bench::Figures{
            {"list_names_ms", names},
            {"list_names_in_turn_ms", inTurn},
            {"list_names_speedup", names > 0 ? inTurn / names : 0},
            // What the wait costs the main thread itself (the rankings run elsewhere).
            {"list_names_main_thread_cpu_ms", [&] {
                 auto m = r.cpuNs.find("BM_ListNames/real_time_median");
                 if (m == r.cpuNs.end()) m = r.cpuNs.find("BM_ListNames/real_time");
                 return m == r.cpuNs.end() ? 0.0 : m->second / 1e6;
             }()},
            {"colors_list_frame_ms", r.ns("BM_ColorsListFrame") / 1e6},
            {"swatches_frame_ms", r.ns("BM_SwatchesFrame") / 1e6},
        };
    });
}
