// The swatch library store's hot paths next to the plain way of doing the same: the nearest colour and
// the full ranking over "PANTONE® solid coated", and a library's first load from XML and binary files.
#include "BenchMain.h"
#include "LiteralRanking.h"

#include "PTSwatchLibraryController.h"
#include "Paths.h"
#include "PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <random>

using platform::Color;

namespace {

const QString kCoated = QString::fromUtf8("PANTONE\u00AE solid coated");
// Identifiers under which main stores its two copies of the coated library: this one as XML, the
// next as binary.
const QString kGoeCoated = QString::fromUtf8("PANTONE\u00AE Goe\u2122 coated");
const QString kGoeUncoated = QString::fromUtf8("PANTONE\u00AE Goe\u2122 uncoated");

// The fixed seed 7 gives the literal and the fast benchmarks the same 256 targets in the same
// order on each run.
const std::vector<Color>& targets()
{
    static const std::vector<Color> colors = [] {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<Color> v;
        for (int i = 0; i < 256; ++i) v.emplace_back(unit(random), unit(random), unit(random));
        return v;
    }();
    return colors;
}

// Shared by main and the nearest and ranking benchmarks. It is made on the first call, which main
// makes only after setting the data directory.
PTSwatchLibraryController& store()
{
    static PTSwatchLibraryController s;
    return s;
}

// The plain way to the nearest colour: rank the whole library and take the front. The index wraps,
// so with i at 256 target 0 is used again.
void BM_NearestLiteral(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        const auto ranking = pallanto::reference::literalRanking(store(), targets()[i++ % targets().size()], kCoated);
        benchmark::DoNotOptimize(ranking.front().name);
    }
}

void BM_Nearest(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        QString name = store().nameOfColorClosestToColor(targets()[i++ % targets().size()], kCoated);
        benchmark::DoNotOptimize(name);
    }
}

// Ranking and taking out the names are timed together, because BM_Ranking also ends with a list of
// names.
void BM_RankingLiteral(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        QStringList names = pallanto::reference::namesOf(
            pallanto::reference::literalRanking(store(), targets()[i++ % targets().size()], kCoated));
        benchmark::DoNotOptimize(names);
    }
}

void BM_Ranking(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        QStringList names = store().namesOfColorsClosestToColor(targets()[i++ % targets().size()], kCoated);
        benchmark::DoNotOptimize(names);
    }
}

// First load (read, parse, index) of the coated library written as a user file in either format.
void BM_Load(benchmark::State& state, const QString& identifier)
{
    // A controller of its own, apart from the one in store() that the nearest and ranking
    // benchmarks use.
    PTSwatchLibraryController loader;
    for (auto _ : state) {
        // Drops what the previous iteration loaded, so that each count below has to load the
        // library again.
        loader.invalidateColorDataForLibrary(QString());
        benchmark::DoNotOptimize(loader.numberOfColorsInLibrary(identifier));
    }
}

// These three load the same colours and differ in the file behind them: the shipped one, the XML
// copy and the binary copy. Their times can therefore be set side by side.
void BM_LoadShipped(benchmark::State& state) { BM_Load(state, kCoated); }
void BM_LoadXml(benchmark::State& state) { BM_Load(state, kGoeCoated); }
void BM_LoadBinary(benchmark::State& state) { BM_Load(state, kGoeUncoated); }

BENCHMARK(BM_NearestLiteral)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nearest)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankingLiteral)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ranking)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadShipped)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadXml)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinary)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pallanto"));
    // The coated library as user files of the two Goe libraries: one XML, one binary.
    QTemporaryDir dataDir;
    // Has to come before libraryDirectory() and the first store() call, so that the copies land in
    // the temporary folder and are looked for there.
    platform::Paths::setDataDirectory(dataDir.path());
    const QString folder = platform::Paths::libraryDirectory() + QStringLiteral("/Swatch Libraries/");
    QDir().mkpath(folder);
    // Dereferenced for both copies below, so a failed load ends the program here.
    const auto coated = store().colorDataForLibrary(kCoated);
    if (!coated) {
        std::fprintf(stderr, "the coated library did not load\n");
        return 1;
    }
    // The base name must equal the identifier that BM_LoadXml asks for; the next line does the
    // same for BM_LoadBinary.
    platform::PropertyList::writeDataToFile(platform::PropertyList::xmlData(*coated), folder + kGoeCoated + QStringLiteral(".plist"));
    platform::PropertyList::writeDataToFile(platform::PropertyList::binaryData(*coated), folder + kGoeUncoated + QStringLiteral(".plist"));

    return pallanto::bench::runWithFigures(argc, argv, [](const pallanto::bench::Results& r) {
        auto ns = [&](const char* name) { return r.ns(std::string(name) + "/repeats:5"); };
        // How many times faster the second is: 900 us against 30 us gives 30. It is 0 when fast
        // has no time.
        auto ratio = [&](const char* slow, const char* fast) {
            const double f = ns(fast);
            return f > 0 ? ns(slow) / f : 0.0;
        };
        return pallanto::bench::Figures{
            {"nearest_speedup", ratio("BM_NearestLiteral", "BM_Nearest")},
            {"nearest_us", ns("BM_Nearest") / 1e3},
            {"ranking_speedup", ratio("BM_RankingLiteral", "BM_Ranking")},
            {"library_load_ms", ns("BM_LoadShipped") / 1e6},
            {"library_load_xml_ms", ns("BM_LoadXml") / 1e6},
            {"library_load_binary_ms", ns("BM_LoadBinary") / 1e6},
        };
    });
}
