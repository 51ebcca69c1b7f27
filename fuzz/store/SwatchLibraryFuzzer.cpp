// A library file the user put into "Swatch Libraries" holds any bytes: loading it, counting, looking up,
// previewing and ranking must answer quietly, and the ranking's first name must be the nearest name.
#include "PTSwatchLibraryController.h"
#include "Paths.h"

#include "../support/MemoryLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// One of the libraries that ships no file, so every input is the only file the store can find.
const QString kLibrary = QStringLiteral("PANTONE\u00AE Goe\u2122 coated");

QString _libraryFile()
{
    static QTemporaryDir dataDir;
    static const QString file = [] {
        platform::Paths::setDataDirectory(dataDir.path());
        const QString folder = platform::Paths::libraryDirectory() + QStringLiteral("/Swatch Libraries");
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + kLibrary + QStringLiteral(".plist");
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    pallanto::fuzz::applyMemoryLimits(argc, argv);
    static QCoreApplication app(*argc, *argv);
    _libraryFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile file(_libraryFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const auto store = PTSwatchLibraryController::sharedLibraryController();
    store->invalidateColorDataForLibrary(kLibrary);

    if (const auto root = store->colorDataForLibrary(kLibrary)) pallanto::fuzz::checkExpansion(QVariant(*root), size);
    const int count = store->numberOfColorsInLibrary(kLibrary);
    const auto names = store->colorNamesForLibrary(kLibrary);
    if (count != (names ? int(names->size()) : 0)) std::abort();
    store->allColorInfoForLibrary(kLibrary);
    int withRecord = 0;
    for (const QString& name : names.value_or(QStringList())) {
        if (store->colorInfoForLibrary(kLibrary, name)) ++withRecord;
        store->previewColorForLibrary(kLibrary, name);
    }

    const platform::Color targets[] = {platform::Color(1, 0.5f, 0), platform::Color(0, 0, 0),
                                       platform::Color(0.2f, 0.4f, 0.6f)};
    for (const platform::Color& target : targets) {
        const QStringList ranking = store->namesOfColorsClosestToColor(target, kLibrary);
        const QString nearest = store->nameOfColorClosestToColor(target, kLibrary);
        // Every name with a record ranks (a repeated name once per occurrence), and the single-pass
        // nearest name is the ranking's first.
        if (ranking.size() != withRecord) std::abort();
        if (ranking.isEmpty() != nearest.isNull()) std::abort();
        if (!ranking.isEmpty() && ranking.first() != nearest) std::abort();
        const auto top = store->rankedColorsClosestToColor(target, kLibrary, 3);
        if (!ranking.isEmpty() && (top.empty() || top.front().name != nearest)) std::abort();
    }
    return 0;
}
