// The wheel screen's hot paths, each beside the naive way of doing the same:
// - the open dialog's first frame over 1,000 saved wheels, reading previews only for the rows on the
//   screen, beside reading every document as a list that builds all its rows would;
// - building the mailto URL of a wheel of 100 colours, beside doing it with the template read from the
//   resources each time;
// - a frame of the wheel screen at scale 2 while the brightness slider drags, beside the same frame with
//   the hue disc painted again each time instead of taken from its cache.
#include "BenchMain.h"

#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PTWheelEmailExport.h"
#include "PTWheelFileController.h"
#include "PTWheelOpenDialogController.h"
#include "PTWheelViewController.h"
#include "RunLoop.h"
#include "Slider.h"
#include "Window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace platform;

// Each benchmark builds its own wheel, dialog or screen, and only the saved wheels are shared:
// whichever open-dialog benchmark runs first writes them to the file store, and the other finds
// them there. The two drag benchmarks run the same function with a flag, so they differ in one
// step alone. main points the data directory at a temporary folder before anything touches the
// store, runs the benchmarks, and turns the timings into figures and naive-over-fast ratios.
constexpr double kScale = 2.0;

struct Frame {
    Window window;
    // 640 x 920 pixels; the ratio set in the constructor makes them cover the window's 320 x 460
    // points.
    QImage target{QSize(int(320 * kScale), int(460 * kScale)), QImage::Format_ARGB32_Premultiplied};
    Frame()
    {
        target.setDevicePixelRatio(kScale);
        window.show();
    }
    void render()
    {
        window.render(&target, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    }
};

// Both open-dialog benchmarks call this, so either can be run alone through a filter.
void ensureSavedWheels(int count)
{
    PTWheelFileController* store = PTWheelFileController::sharedFileController();
    // With enough files already there nothing is written, which makes the second call cheap.
    if (store->savedFilePaths().size() >= count) return;
    PTWheel wheel(QRectF(0, 0, 320, 320));
    const int schemes[] = {PTWheelColorSchemeAnalogous, PTWheelColorSchemeTriadic, PTWheelColorSchemeComplementary};
    // One wheel is reused and only its scheme, angle and name change. Number 725 gets the third
    // scheme, angle 5 and the name "Wheel 0725"; the distinct names keep the saves from landing on
    // one path.
    for (int i = 0; i < count; ++i) {
        wheel.setColorScheme(schemes[i % 3]);
        wheel.setWheelAngle(float(i % 360));
        wheel.setName(QStringLiteral("Wheel %1").arg(i, 4, 10, QLatin1Char('0')));
        store->saveColorWheelRepresentation(wheel.dictionaryRepresentation(), store->pathWithFilename(wheel.name()));
    }
}

void BM_OpenDialogFirstFrame(benchmark::State& state)
{
    // Done before the loop, so writing the files is not timed.
    ensureSavedWheels(1000);
    Frame f;
    for (auto _ : state) {
        // A new dialog on every pass, so each one goes through its loading and first layout again.
        auto* dialog = new PTWheelOpenDialogController(QStringLiteral("PTWheelOpenDialog"));
        View* v = dialog->view();
        f.window.addSubview(v);
        v->show();
        // The view is added to the window directly rather than presented, so its appearance
        // callback has to be called by hand before the frame is drawn.
        dialog->viewWillAppear(false);
        f.render();
        // Still inside the timed loop, so the teardown counts towards the figure.
        delete dialog->dialogNavigationController();
    }
    state.counters["rows"] = 1000;
}
BENCHMARK(BM_OpenDialogFirstFrame)->Unit(benchmark::kMillisecond);

// Naive: every document read for its preview colours before the list shows.
void BM_OpenDialogAllPreviews(benchmark::State& state)
{
    ensureSavedWheels(1000);
    PTWheelFileController* store = PTWheelFileController::sharedFileController();
    for (auto _ : state) {
        size_t colors = 0;
        // The paths are asked for on each pass, so obtaining the list is timed together with the
        // reading. A document that yields no representation adds nothing to the sum.
        for (const QString& path : store->savedFilePaths())
            if (const auto dict = store->colorWheelRepresentationWithPath(path))
                colors += PTWheel::previewColorsWithDictionaryRepresentation(*dict).size();
        benchmark::DoNotOptimize(colors);
    }
}
BENCHMARK(BM_OpenDialogAllPreviews)->Unit(benchmark::kMillisecond);

std::unique_ptr<PTWheel> hundredColourWheel()
{
    auto wheel = std::make_unique<PTWheel>(QRectF(0, 0, 320, 320));
    wheel->setColorScheme(PTWheelColorSchemeAnalogous);
    // The scheme supplies the first colours and addColor the rest. The break prevents an endless
    // loop if no more can be added; the wheel then has fewer than 100, and the "colors" counter
    // shows the real number.
    while (wheel->numberOfColors() < 100)
        if (!wheel->addColor()) break;
    int i = 0;
    // Names such as "Colour <1> & more" contain characters that are special in HTML and in URLs,
    // so the text is not made of plain letters alone.
    for (auto& c : wheel->colors()) c->setName(QStringLiteral("Colour <%1> & more").arg(++i));
    wheel->setName(QStringLiteral("A hundred colours"));
    return wheel;
}

void BM_EmailBuild(benchmark::State& state)
{
    auto wheel = hundredColourWheel();
    // Fetched once outside the loop, which is the whole difference being measured against the
    // benchmark below.
    const QString templ = PTWheelEmailStandardTemplate();
    for (auto _ : state) benchmark::DoNotOptimize(PTWheelEmailURLStringWithTemplate(*wheel, templ));
    state.counters["colors"] = wheel->numberOfColors();
}
BENCHMARK(BM_EmailBuild)->Unit(benchmark::kMicrosecond);

void BM_EmailBuildReadingTemplate(benchmark::State& state)
{
    auto wheel = hundredColourWheel();
    for (auto _ : state) benchmark::DoNotOptimize(PTWheelEmailURLString(*wheel));
}
BENCHMARK(BM_EmailBuildReadingTemplate)->Unit(benchmark::kMicrosecond);

// The flag decides whether the cached disc is thrown away before each frame; everything else is
// identical, so the difference between the two times is the cost of painting the disc.
void brightnessDrag(benchmark::State& state, bool repaintDisc)
{
    Frame f;
    auto* screen = new PTWheelViewController(QStringLiteral("PTWheelView"), &f.window);
    View* v = screen->view();
    f.window.addSubview(v);
    // 416 points placed 44 from the top fill the window's 460.
    v->setFrame(QRectF(0, 44, 320, 416));
    v->show();
    PTWheel* wheel = screen->wheel();
    // The slider's handler works on the selected colour, so one has to be selected first.
    wheel->setSelectedColor(wheel->keyColor());
    // Paints the disc into its cache before timing starts; otherwise the first cached frame would
    // include that cost.
    f.render();
    float value = 0;
    for (auto _ : state) {
        // Climbs 1.5, 3 and so on to 99 and 100.5, then returns to 0, so each frame sets a
        // different value from the last.
        value = value >= 100 ? 0 : value + 1.5f;
        if (repaintDisc) PTWheel::invalidateWheelImage();
        // The value is set first because the handler, called by hand in place of a real drag, is
        // passed the slider itself.
        screen->colorBrightnessSlider->setValue(value);
        screen->setBrightnessOfSelectedColor(screen->colorBrightnessSlider);
        f.render();
    }
    // Deleted while the Frame, and so the window it was added to, still exists.
    delete screen;
}

void BM_BrightnessDragFrame(benchmark::State& state) { brightnessDrag(state, false); }
BENCHMARK(BM_BrightnessDragFrame)->Unit(benchmark::kMillisecond);
void BM_BrightnessDragFrameRepaintingDisc(benchmark::State& state) { brightnessDrag(state, true); }
BENCHMARK(BM_BrightnessDragFrameRepaintingDisc)->Unit(benchmark::kMillisecond);

// Takes the naive time first: ratio(30, 10) is 3, meaning three times faster. A zero divisor gives
// 0.
double ratio(double a, double b) { return b > 0 ? a / b : 0; }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    // Set before the application and the file store exist, so the thousand wheels go into the
    // temporary folder, which is removed when main returns.
    qputenv("PALLANTO_DATA_DIR", data.path().toUtf8());
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Pallanto"));
    RunLoop::main().setManualClock(true);
    const int rc = pallanto::bench::runWithFigures(argc, argv, [](const pallanto::bench::Results& r) {
        const double open = r.ns("BM_OpenDialogFirstFrame") / 1e6;
        const double openAll = r.ns("BM_OpenDialogAllPreviews") / 1e6;
        const double email = r.ns("BM_EmailBuild") / 1e3;
        const double emailRead = r.ns("BM_EmailBuildReadingTemplate") / 1e3;
        const double drag = r.ns("BM_BrightnessDragFrame") / 1e6;
        const double dragRepaint = r.ns("BM_BrightnessDragFrameRepaintingDisc") / 1e6;
        return pallanto::bench::Figures{
            {"open_dialog_ms", open},
            {"open_dialog_all_previews_ms", openAll},
            {"open_dialog_speedup", ratio(openAll, open)},
            {"email_build_us", email},
            {"email_build_reading_template_us", emailRead},
            {"brightness_drag_frame_ms", drag},
            {"brightness_drag_frame_repainting_disc_ms", dragRepaint},
            {"brightness_drag_speedup", ratio(dragRepaint, drag)},
        };
    });
    // The result is kept in rc so that the run loop can be reset while the application object is
    // still alive.
    RunLoop::main().reset();
    return rc;
}
