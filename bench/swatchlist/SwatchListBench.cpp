// The Swatch List's hot paths over "PANTONE® solid coated" (1,729 names): narrowing the name filter by
// one more letter, ordering the list by closeness to a colour (beside the literal ranking that asks
// the store for every record), drawing the colour scroller's strip at scale 2, one frame of scrolling
// the list at scale 2, and importing a 2,000-colour ASE file.
#include "AseWriter.h"
#include "BenchMain.h"

#include "Image.h"
#include "NavigationController.h"
#include "PTColorConversion.h"
#include "PTColorScrollerView.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchLibraryImporter.h"
#include "PTSwatchListViewController.h"
#include "Paths.h"
#include "PropertyList.h"
#include "RunLoop.h"
#include "TextField.h"
#include "Window.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <random>

using platform::Color;

namespace {

// Times the swatch list screen and the importer against one shared window. main prepares the
// application, a manual clock, a temporary data directory and the ASE file, then builds the single
// Screen and runs the registered benchmarks. They run in registration order on that same Screen,
// so the ones that change its search mode, filter text or strip put them back. The colour
// orderings draw on one fixed set of targets, and main finally looks the timings up by benchmark
// name and converts them into figures.
const QString kCoated = QString::fromUtf8("PANTONE\u00AE solid coated");
const QString kGoeCoated = QString::fromUtf8("PANTONE\u00AE Goe\u2122 coated");
constexpr double kScale = 2.0;

// The fixed seed gives both ordering benchmarks the same 64 colours in the same sequence, so their
// times can be compared. Callers wrap with a modulus: pass 64 uses colour 0 again.
const std::vector<Color>& targets()
{
    static const std::vector<Color> colors = [] {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<Color> v;
        for (int i = 0; i < 64; ++i) v.emplace_back(unit(random), unit(random), unit(random));
        return v;
    }();
    return colors;
}

// The list screen in a window at scale 2, as the application shows it.
struct Screen {
    platform::Window window;
    platform::NavigationController* navigation;
    PTSwatchListViewController* list;
    // 640 x 920 pixels, which the device pixel ratio set in the constructor maps onto the window's
    // 320 x 460 points. Without that ratio the window would cover only a quarter of the image.
    QImage target{QSize(int(320 * kScale), int(460 * kScale)), QImage::Format_ARGB32_Premultiplied};
    Screen()
    {
        list = new PTSwatchListViewController(QStringLiteral("PTSwatchListView"), &window);
        navigation = new platform::NavigationController(list, &window);
        window.setRootViewController(navigation);
        window.show();
        // The clock is manual, so time passes only when it is advanced by hand, here before the
        // library is chosen.
        platform::RunLoop::main().advance(1);
        list->setLibraryIdentifier(kCoated);
        target.setDevicePixelRatio(kScale);
    }
    void render() { window.render(&target, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground); }
};

// Made in main and gone before the application object.
std::unique_ptr<Screen> g_screen;
// Valid only between the make_unique and the reset in main; benchmark bodies run inside that span,
// while their registration happens earlier and must not call this.
Screen& screen() { return *g_screen; }

// Typing "PANTONE 1" then one more letter each time: "PANTONE 12", ... as the user narrows.
void BM_FilterNarrow(benchmark::State& state)
{
    PTSwatchListViewController* list = screen().list;
    list->setSearchMode(PTSwatchListViewController::NameSearch, false);
    // Seven of the nine texts extend the one before. "c" after "pantone 123", and "pantone 1" when
    // the cycle wraps, start a new filter, so the average mixes narrowing with two fresh searches
    // in nine.
    const QStringList texts{"pantone 1", "pantone 12", "pantone 123", "c", "co", "coo", "cool", "cool g", "cool gr"};
    size_t i = 0;
    for (auto _ : state) {
        list->nameSearchField()->setText(texts[i++ % texts.size()]);
        // No real editing takes place, so the end-of-editing callback is called by hand after the
        // text is set.
        list->textFieldDidEndEditing(*list->nameSearchField());
        // Asking for the names inside the loop also times any work put off until they are wanted.
        benchmark::DoNotOptimize(list->colorNames().size());
    }
    // The screen is shared, so the empty field and the colour mode are restored for the benchmarks
    // that follow.
    list->nameSearchField()->setText(QString());
    list->setSearchMode(PTSwatchListViewController::ColorSearch, false);
    list->invalidateColorNames();
}

void BM_Order(benchmark::State& state)
{
    PTSwatchListViewController* list = screen().list;
    size_t i = 0;
    for (auto _ : state) {
        // Dropped on every pass, so that no ordering is carried over from the previous target.
        list->invalidateColorNames();
        list->sortColorNamesWithColor(targets()[i++ % targets().size()]);
        benchmark::DoNotOptimize(list->colorNames().first());
    }
}

// As the steps read: every record fetched from the store by name, converted, then sorted.
void BM_OrderLiteral(benchmark::State& state)
{
    const auto store = PTSwatchLibraryController::sharedLibraryController();
    size_t i = 0;
    for (auto _ : state) {
        const QStringList names = *store->colorNamesForLibrary(kCoated);
        const auto hsb = *PTColorConversionHSBComponentsFromColor(targets()[i++ % targets().size()]);
        const float h = hsb.value(PTColorConversionComponentHue).toFloat(), s = hsb.value(PTColorConversionComponentSaturation).toFloat(),
                    b = hsb.value(PTColorConversionComponentBrightness).toFloat();
        std::vector<PTSwatchRank> ranks;
        for (const QString& name : names) {
            // A name without a record becomes an empty map and still gets a rank, so the sorted
            // list keeps its full length.
            const QVariantMap record = store->colorInfoForLibrary(kCoated, name).value_or(QVariantMap());
            float sh, ss, sb;
            // The channels are divided by 255 before conversion: a stored 51 goes in as 0.2.
            PTColorConversionRGB2HSB(platform::PropertyList::floatValue(record.value("Red")) / 255.0f,
                                     platform::PropertyList::floatValue(record.value("Green")) / 255.0f,
                                     platform::PropertyList::floatValue(record.value("Blue")) / 255.0f, &sh, &ss, &sb);
            ranks.push_back({name, PTColorConversionCompareHSBPairs(h, s, b, sh, ss, sb)});
        }
        // Only OrderedAscending counts as "before". Equal ranks yield false both ways, which
        // std::sort requires of its comparison.
        std::sort(ranks.begin(), ranks.end(), [](const PTSwatchRank& x, const PTSwatchRank& y) {
            return nameRanksSwatchSorter(x, y, nullptr) == PTComparisonResult::OrderedAscending;
        });
        QStringList sorted;
        for (const PTSwatchRank& r : ranks) sorted << r.name;
        // The reload is part of the timed work, but the table shows the controller's own names;
        // the sorted list is never handed to it.
        screen().list->listView()->reloadData();
        benchmark::DoNotOptimize(sorted.first());
    }
}

void BM_ScrollerPaint(benchmark::State& state)
{
    PTColorScrollerView* scroller = screen().list->colorScrollerView();
    screen().list->invalidateColorNames();
    for (auto _ : state) {
        // Discarding the image makes the following colorsImage call draw the strip again instead
        // of returning the last one.
        scroller->invalidateColorsImage();
        benchmark::DoNotOptimize(scroller->colorsImage().constBits());
    }
    state.counters["rows"] = scroller->lastNumberOfColors();
}

// A scroll step with the strip fully shown (its thumb moves) and a render of the whole window; with
// the argument 1 the strip is hidden, to show its share of the frame.
void BM_ListFrame(benchmark::State& state)
{
    Screen& s = screen();
    s.list->colorScrollerView()->setHidden(state.range(0) == 1);
    s.list->invalidateColorNames();
    s.list->listView()->reloadData();
    platform::TableView* table = s.list->listView();
    double y = 0;
    // Read after the reload, because the scroll range depends on the rows now in the list.
    const double maxY = table->maximumContentOffset().y();
    // One frame outside the loop keeps first-time layout and drawing out of the measurement.
    s.render();
    for (auto _ : state) {
        // 7.5 points are 15 pixels at scale 2. Past the end the list jumps back to the top, and
        // that one frame has to bring in a whole screen of rows.
        y += 7.5;
        if (y > maxY) y = 0;
        table->setContentOffset(QPointF(0, y));
        s.render();
    }
    s.list->colorScrollerView()->setHidden(false);
}

// Filled in by main before the benchmarks run, since a registered benchmark function takes no
// argument but its state.
QString& aseFile()
{
    static QString path;
    return path;
}

void BM_Import(benchmark::State& state)
{
    for (auto _ : state) {
        const QString error = PTSwatchLibraryImporter::importFile(aseFile(), kGoeCoated);
        // A null string means success; any other result marks the run as failed with that message.
        if (!error.isNull()) state.SkipWithError(error.toStdString().c_str());
    }
}

// Repetitions(5) adds "/repeats:5" to the reported name, and main searches for exactly that
// suffix, so the two must change together.
BENCHMARK(BM_FilterNarrow)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Order)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderLiteral)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollerPaint)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
// Each Arg becomes part of the name: the runs are "BM_ListFrame/0/repeats:5" and
// "BM_ListFrame/1/repeats:5".
BENCHMARK(BM_ListFrame)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pallanto"));
    platform::RunLoop::main().setManualClock(true);
    platform::Image::setDisplayScale(kScale);
    // Removes its directory when main returns, which is after the screen has been destroyed.
    QTemporaryDir dataDir;
    platform::Paths::setDataDirectory(dataDir.path());

    pallanto::testing::AseWriter writer;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Of every four colours two are RGB, one CMYK and one LAB, giving 1,000, 500 and 500. The LAB
    // lightness stays within 0 to 1 while a and b are spread over -100 to 100: a draw of 0.75
    // becomes 50.
    for (int i = 0; i < 2000; ++i) {
        const QString name = QStringLiteral("Book Colour %1").arg(i + 1, 4, 10, QLatin1Char('0'));
        if (i % 4 == 1) writer.color(name, "CMYK", {unit(random), unit(random), unit(random), unit(random)});
        else if (i % 4 == 2) writer.color(name, "LAB ", {unit(random), unit(random) * 200 - 100, unit(random) * 200 - 100});
        else writer.color(name, "RGB ", {unit(random), unit(random), unit(random)});
    }
    aseFile() = dataDir.path() + QStringLiteral("/book.ase");
    QFile file(aseFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(writer.data()) <= 0) return 1;
    // Flushes buffered bytes to disk, since the importer opens the file by its path.
    file.close();

    g_screen = std::make_unique<Screen>();
    const int rc = pallanto::bench::runWithFigures(argc, argv, [](const pallanto::bench::Results& r) {
        auto ns = [&](const char* name) { return r.ns(std::string(name) + "/repeats:5"); };
        // Both are in nanoseconds. The speedup is literal over order, so 40 ms against 8 ms gives
        // 5; a zero order time gives 0 instead of a division by zero.
        const double order = ns("BM_Order"), literal = ns("BM_OrderLiteral");
        return pallanto::bench::Figures{
            {"list_filter_us", ns("BM_FilterNarrow") / 1e3},
            {"list_order_ms", order / 1e6},
            {"list_order_speedup", order > 0 ? literal / order : 0},
            {"scroller_paint_ms", ns("BM_ScrollerPaint") / 1e6},
            {"swatch_list_frame_ms", ns("BM_ListFrame/0") / 1e6},
            {"swatch_list_frame_without_strip_ms", ns("BM_ListFrame/1") / 1e6},
            {"import_ms", ns("BM_Import") / 1e6},
        };
    });
    // Widgets must go before the QApplication. Left to static destruction, the global would
    // outlive it.
    g_screen.reset();
    return rc;
}
