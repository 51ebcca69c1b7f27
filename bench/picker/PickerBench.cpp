// The colour picker's hot paths, each beside the plain way of doing the same:
//  - one redraw of the Basic grid (80 x 80 cells, scale 2) while a finger drags from cell to cell: the
//    damaged marker areas over the cached cells, beside painting every cell again;
//  - one sample of a 50-point square on a 12-megapixel photo from the display-size picture made once,
//    beside scaling the whole photo down for the sample;
//  - narrowing the Book list of "PANTONE(R) solid coated" by one more typed letter, beside a fresh
//    lower-casing scan of every name;
//  - opening the shared picker the first time until the first frame that shows it whole, beside opening
//    it again.
#include "BenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <memory>

#include "Animation.h"
#include "Application.h"
#include "Image.h"
#include "NavigationController.h"
#include "PTBasicSpectrumControl.h"
#include "PTColorPicker.h"
#include "PTColorPickerBookListController.h"
#include "PTImageColorPickerControl.h"
#include "PTSwatchLibraryController.h"
#include "RunLoop.h"
#include "TextField.h"
#include "Window.h"

using platform::Color;

namespace {

constexpr qreal kScale = 2;

struct Grid {
    PTBasicSpectrumControl control{QRectF(0, 0, 320, 282)};
    QImage target{QSize(640, 564), QImage::Format_ARGB32_Premultiplied};
    int step = 0;
    Grid()
    {
        target.setDevicePixelRatio(kScale);
        control.setNumberOfSaturationSegments(80);
        control.setNumberOfBrightnessSegments(80);
        control.setHue(0.6f);
        control.render(&target); // the cells' picture, made once as the first paint makes it
    }
    // The finger moves on by one cell along a row.
    QRectF moveOn()
    {
        const QRectF before = control._rectForCellAtRow(10, step % 79);
        ++step;
        const QRectF after = control._rectForCellAtRow(10, step % 79);
        control.setColor(control.colorForCell(10, step % 79));
        return before.united(after).adjusted(-8, -8, 8, 8);
    }
};

void BM_GridRedrawDuringDrag(benchmark::State& state)
{
    Grid grid;
    for (auto _ : state) {
        const QRectF damaged = grid.moveOn();
        grid.control.render(&grid.target, damaged.topLeft().toPoint(), QRegion(damaged.toAlignedRect()));
        benchmark::DoNotOptimize(grid.target.constBits());
    }
}
BENCHMARK(BM_GridRedrawDuringDrag)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_GridRepaintEveryCell(benchmark::State& state)
{
    Grid grid;
    for (auto _ : state) {
        grid.moveOn();
        QPainter p(&grid.target);
        grid.control.drawUncached(p);
        benchmark::DoNotOptimize(grid.target.constBits());
    }
}
BENCHMARK(BM_GridRepaintEveryCell)->Unit(benchmark::kMillisecond)->Repetitions(3);

QImage twelveMegapixelPhoto()
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, QColor(200, 40, 30));
    g.setColorAt(0.5, QColor(60, 180, 90));
    g.setColorAt(1, QColor(30, 60, 220));
    p.fillRect(photo.rect(), g);
    return photo;
}

const QSizeF kArea(320, 326);

void BM_PhotoSample(benchmark::State& state)
{
    const QImage photo = twelveMegapixelPhoto();
    const QImage cached = PTImageColorPickerControl::drawCachedImage(photo, kArea, kScale);
    const QRectF rect = PTImageColorPickerControl::centredRect(kArea, platform::Image::size(cached));
    int i = 0;
    for (auto _ : state) {
        const QPointF p(40 + (i++ % 240), 160);
        benchmark::DoNotOptimize(PTImageColorPickerControl::sampleColor(cached, rect, p, 50));
    }
}
BENCHMARK(BM_PhotoSample)->Unit(benchmark::kMicrosecond)->Repetitions(3);

void BM_PhotoSampleScalingFirst(benchmark::State& state)
{
    const QImage photo = twelveMegapixelPhoto();
    int i = 0;
    for (auto _ : state) {
        const QImage cached = PTImageColorPickerControl::drawCachedImage(photo, kArea, kScale);
        const QRectF rect = PTImageColorPickerControl::centredRect(kArea, platform::Image::size(cached));
        const QPointF p(40 + (i++ % 240), 160);
        benchmark::DoNotOptimize(PTImageColorPickerControl::sampleColor(cached, rect, p, 50));
    }
}
BENCHMARK(BM_PhotoSampleScalingFirst)->Unit(benchmark::kMicrosecond)->Repetitions(3);

const QString kSolidCoated = QStringLiteral("PANTONE\u00AE solid coated");

void BM_BookFilterOneMoreLetter(benchmark::State& state)
{
    PTColorPickerBookListController list;
    list.setLibraryIdentifier(kSolidCoated);
    platform::TextField* field = list.nameSearchField();
    field->setText(QStringLiteral("1"));
    list.invalidateColorNames();
    list.colorNames(); // the names of the library, read and lower-cased once
    if (list.allNames().size() < 1000) state.SkipWithError("the library did not load");
    for (auto _ : state) {
        field->setText(QStringLiteral("1"));
        list.invalidateColorNames();
        list.colorNames();
        field->setText(QStringLiteral("10"));
        list.invalidateColorNames();
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(list.colorNames().size());
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_BookFilterOneMoreLetter)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(3);

void BM_BookFilterFreshScan(benchmark::State& state)
{
    PTColorPickerBookListController list;
    list.setLibraryIdentifier(kSolidCoated);
    for (auto _ : state) {
        // As the names are first filtered: every name of the library lower-cased and searched.
        QElapsedTimer t;
        t.start();
        const QStringList names = list.allNames();
        QStringList shown;
        for (const QString& n : names)
            if (n.toLower().contains(QStringLiteral("10"))) shown << n;
        benchmark::DoNotOptimize(shown.size());
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_BookFilterFreshScan)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(3);

struct Screen : platform::ApplicationDelegate {
    std::unique_ptr<platform::Window> window = std::make_unique<platform::Window>();
    platform::NavigationController* nav = nullptr;
    Screen()
    {
        nav = new platform::NavigationController(new platform::ViewController(window.get()), window.get());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        platform::Application::sharedApplication()->setDelegate(this);
    }
    ~Screen() override { platform::Application::sharedApplication()->setDelegate(nullptr); }
    platform::NavigationController* navigationController() override { return nav; }
};

void showOnce(Screen& screen, benchmark::State& state, bool fresh)
{
    for (auto _ : state) {
        PTColorPicker::invalidateSharedColorPicker();
        if (!fresh) {
            PTColorPicker::sharedColorPicker();
            platform::RunLoop::main().advance(1);
        }
        QElapsedTimer t;
        t.start();
        PTColorPicker::sharedColorPicker()->showWithColor(Color(0.2f, 0.5f, 0.8f));
        // The first frame that shows the whole picker: its slide over, every view painted once.
        platform::RunLoop::main().advance(platform::ViewController::ModalDuration + platform::Animation::FrameInterval);
        screen.window->presentFrame();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        PTColorPicker::sharedColorPicker()->cancel();
        platform::RunLoop::main().advance(1);
    }
}

void BM_PickerFirstShow(benchmark::State& state)
{
    Screen screen;
    showOnce(screen, state, true);
}
BENCHMARK(BM_PickerFirstShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

void BM_PickerShowAgain(benchmark::State& state)
{
    Screen screen;
    showOnce(screen, state, false);
}
BENCHMARK(BM_PickerShowAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::RunLoop::main().setManualClock(true);
    platform::Image::setDisplayScale(kScale);
    return pallanto::bench::runWithFigures(argc, argv, [](const pallanto::bench::Results& r) {
        const double redraw = r.ns("BM_GridRedrawDuringDrag/repeats:3"), every = r.ns("BM_GridRepaintEveryCell/repeats:3");
        const double sample = r.ns("BM_PhotoSample/repeats:3"), scaling = r.ns("BM_PhotoSampleScalingFirst/repeats:3");
        const double filter = r.ns("BM_BookFilterOneMoreLetter/repeats:3/manual_time"), scan = r.ns("BM_BookFilterFreshScan/repeats:3/manual_time");
        const double first = r.ns("BM_PickerFirstShow/iterations:20/repeats:3/manual_time");
        const double again = r.ns("BM_PickerShowAgain/iterations:20/repeats:3/manual_time");
        return pallanto::bench::Figures{
            {"grid_redraw_ms", redraw / 1e6},
            {"grid_repaint_every_cell_ms", every / 1e6},
            {"grid_redraw_speedup", redraw > 0 ? every / redraw : 0},
            {"photo_sample_us", sample / 1e3},
            {"photo_sample_scaling_first_us", scaling / 1e3},
            {"photo_sample_speedup", sample > 0 ? scaling / sample : 0},
            {"book_filter_us", filter / 1e3},
            {"book_filter_fresh_scan_us", scan / 1e3},
            {"book_filter_speedup", filter > 0 ? scan / filter : 0},
            {"picker_first_show_ms", first / 1e6},
            {"picker_show_again_ms", again / 1e6},
        };
    });
}
