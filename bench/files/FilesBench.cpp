// What the file safeguards cost: the atomic write (checked writes, flush to disk, rename) of a wheel
// document next to a plain QSaveFile commit, the bounded read next to QFile::readAll, and a binary
// library read with its expansion guard next to libplist's parse alone.
#include "BenchMain.h"

#include "AtomicFile.h"
#include "PropertyList.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <plist/plist.h>

namespace {

// Created on the first call and deleted with its contents when the program's statics are
// destroyed. Main puts library.plist here for both file-reading benchmarks, and the write
// benchmarks keep their targets here too.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Serialised once and kept, so both writers store the same bytes: a wheel of eight colours as XML.
QByteArray document()
{
    static const QByteArray xml = [] {
        QVariantList colors;
        for (int i = 0; i < 8; ++i)
            colors << QVariantMap{{"Type", qint64(i)}, {"Name", QStringLiteral("Color %1").arg(i)}, {"Saturation", 62.5},
                                  {"Brightness", 80.0}, {"Preview Color", QStringLiteral("UIDeviceRGBColorSpace 1 0.5 0.25 1")}};
        return platform::PropertyList::xmlData(QVariantMap{{"Wheel Name", QStringLiteral("Sunset")}, {"Colors", colors}});
    }();
    return xml;
}

// An empty array stands for a resource that did not open; main stops on it before a benchmark
// runs.
QByteArray library()
{
    static const QByteArray data = [] {
        QFile f(QStringLiteral(":/Swatch Libraries/PANTONE\u00AE solid coated.plist"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return data;
}

void BM_WriteAtomically(benchmark::State& state)
{
    const QString path = folder().filePath("atomic.pallantowheel");
    for (auto _ : state) benchmark::DoNotOptimize(platform::writeFileAtomically(path, document()));
}

void BM_WriteQSaveFile(benchmark::State& state)
{
    const QString path = folder().filePath("qsavefile.pallantowheel");
    for (auto _ : state) {
        QSaveFile file(path);
        bool ok = file.open(QIODevice::WriteOnly) && file.write(document()) == document().size();
        // A failed open or a short write skips the commit; the destructor then discards the
        // temporary file and the target keeps its old content.
        benchmark::DoNotOptimize(ok = ok && file.commit());
    }
}

// Reads the copy main wrote to disk, at the same path as BM_ReadQFile, so the two differ in the
// reading code alone.
void BM_ReadBounded(benchmark::State& state)
{
    const QString path = folder().filePath("library.plist");
    for (auto _ : state) benchmark::DoNotOptimize(platform::readRegularFile(path, platform::FileLimits::library));
}

void BM_ReadQFile(benchmark::State& state)
{
    const QString path = folder().filePath("library.plist");
    for (auto _ : state) {
        QFile f(path);
        benchmark::DoNotOptimize(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
}

void BM_ReadBinaryLibrary(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(platform::PropertyList::dictionaryFromData(library()));
}

void BM_LibplistParseOnly(benchmark::State& state)
{
    for (auto _ : state) {
        plist_t root = nullptr;
        plist_from_bin(library().constData(), uint32_t(library().size()), &root);
        benchmark::DoNotOptimize(root);
        // plist_from_bin hands the tree to the caller, so it is freed in each iteration; otherwise
        // memory would grow with the iteration count.
        plist_free(root);
    }
}

// The repetitions add /repeats:5 to each name, which the lookup in main has to match.
BENCHMARK(BM_WriteAtomically)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteQSaveFile)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBounded)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadQFile)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBinaryLibrary)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibplistParseOnly)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The order matters: the folder must exist before the library is written into it, and that
    // file must be there before the read benchmarks start.
    if (!folder().isValid() || library().isEmpty()
        || !platform::writeFileAtomically(folder().filePath("library.plist"), library())) {
        std::fprintf(stderr, "no folder or library to measure with\n");
        return 1;
    }
    return pallanto::bench::runWithFigures(argc, argv, [](const pallanto::bench::Results& r) {
        auto ns = [&](const char* name) { return r.ns(std::string(name) + "/repeats:5"); };
        // How many times as long a takes as b: 300 us against 200 us gives 1.5. Without a time for
        // b the result is 0.
        auto ratio = [&](const char* a, const char* b) {
            const double d = ns(b);
            return d > 0 ? ns(a) / d : 0.0;
        };
        return pallanto::bench::Figures{
            {"atomic_write_us", ns("BM_WriteAtomically") / 1e3},
            {"atomic_write_vs_qsavefile", ratio("BM_WriteAtomically", "BM_WriteQSaveFile")},
            {"bounded_read_vs_qfile", ratio("BM_ReadBounded", "BM_ReadQFile")},
            {"binary_library_read_ms", ns("BM_ReadBinaryLibrary") / 1e6},
            {"binary_library_read_vs_libplist_parse", ratio("BM_ReadBinaryLibrary", "BM_LibplistParseOnly")},
        };
    });
}
