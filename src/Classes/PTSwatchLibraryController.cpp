#include "PTSwatchLibraryController.h"

#include "Bundle.h"
#include "PTColorConversion.h"
#include "PropertyList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// One row per library: identifier = file name = display name, in table order.
const std::array<QString, 6>& _libraryTable()
{
    static const std::array<QString, 6> table = {
        QStringLiteral("PANTONE\u00AE solid coated"),
        QStringLiteral("PANTONE\u00AE solid uncoated"),
        QStringLiteral("PANTONE\u00AE Goe\u2122 coated"),
        QStringLiteral("PANTONE\u00AE Goe\u2122 uncoated"),
        QStringLiteral("Web Safe Colors"),
        QStringLiteral("HTML Colors"),
    };
    return table;
}

int _rowOf(const QString& text)
{
    const auto& table = _libraryTable();
    for (int i = 0; i < int(table.size()); ++i)
        if (table[size_t(i)] == text) return i;
    return -1;
}

QString _inRow(const QString& text)
{
    const int row = _rowOf(text);
    return row < 0 ? QString() : _libraryTable()[size_t(row)];
}

// A record's component as the ranking reads it: a missing or non-numeric one counts as 0.
float _component(const QVariantMap& record, const QString& key)
{
    return platform::PropertyList::floatValue(record.value(key), 0.0f) / 255.0f;
}

// The same arithmetic as PTColorConversionCompareHSBPairs, inlined for the ranking's inner loop; the
// tests hold the two to bitwise agreement.
inline float _distance(float h1, float s1, float b1, float h2, float s2, float b2)
{
    const float d = h1 - h2;
    const float hueDistance = std::min(std::min(std::fabs(d), std::fabs(d + 1.0f)), std::fabs(d - 1.0f));
    return 0.75f * hueDistance + 0.125f * std::fabs(b1 - b2) + 0.125f * std::fabs(s1 - s2);
}

// Orders distances as the ranking does: by value, NaN (from unusable numbers in a file) after all
// others. Distances are never negative, so a non-negative float's bits order like the float itself.
// Branch-free, so that the loops over a library vectorise.
inline std::uint32_t _orderKey(float distance)
{
    const float nonNegative = distance + 0.0f; // -0 becomes +0
    std::uint32_t bits;
    std::memcpy(&bits, &nonNegative, sizeof bits);
    const std::uint32_t nanMask = 0u - std::uint32_t(distance != distance); // all ones for NaN
    return bits | nanMask;
}

} // namespace

struct PTSwatchLibraryController::LoadedLibrary {
    QVariantMap root;                    // the file's root, with "Color Names" and "Color Info" well-typed
    std::optional<QStringList> names;    // "Color Names" (string entries)
    std::optional<QVariantMap> info;     // "Color Info" (dictionary records)
    // The ranking's view: each name of "Color Names" that has a record, in library order, with its HSB.
    std::vector<QString> rankedNames;
    std::vector<float> hue, saturation, brightness;

    explicit LoadedLibrary(QVariantMap fileRoot);
    std::optional<QVariantMap> record(const QString& name) const
    {
        if (!info) return std::nullopt;
        const auto it = info->constFind(name);
        if (it == info->constEnd()) return std::nullopt;
        return it->toMap();
    }
};

PTSwatchLibraryController::LoadedLibrary::LoadedLibrary(QVariantMap fileRoot) : root(std::move(fileRoot))
{
    // Wrong-typed keys read as absent, names that are not strings and records that are not dictionaries
    // are left out, so every reader (and callers taking the root keys themselves) sees the same library.
    const QVariant namesValue = root.value(PTSwatchLibraryKeyColorNames);
    if (namesValue.typeId() == QMetaType::QVariantList) {
        QStringList list;
        const QVariantList raw = namesValue.toList();
        list.reserve(raw.size());
        for (const QVariant& v : raw)
            if (v.typeId() == QMetaType::QString) list.append(v.toString());
        names = list;
        // The root keeps the property-list form (an array of strings), as any other file's root would.
        if (list.size() != raw.size()) {
            QVariantList strings;
            strings.reserve(list.size());
            for (const QString& name : list) strings.append(name);
            root.insert(PTSwatchLibraryKeyColorNames, strings);
        }
    } else {
        root.remove(PTSwatchLibraryKeyColorNames);
    }
    const QVariant infoValue = root.value(PTSwatchLibraryKeyColorInfo);
    if (infoValue.typeId() == QMetaType::QVariantMap) {
        QVariantMap records = infoValue.toMap();
        const bool allRecords = std::all_of(records.cbegin(), records.cend(), [](const QVariant& v) {
            return v.typeId() == QMetaType::QVariantMap;
        });
        if (!allRecords) { // copying the map only when something must go
            for (auto it = records.begin(); it != records.end();) {
                if (it->typeId() == QMetaType::QVariantMap) ++it;
                else it = records.erase(it);
            }
            root.insert(PTSwatchLibraryKeyColorInfo, records);
        }
        info = records;
    } else {
        root.remove(PTSwatchLibraryKeyColorInfo);
    }

    if (!names || !info) return;
    rankedNames.reserve(size_t(names->size()));
    hue.reserve(size_t(names->size()));
    saturation.reserve(size_t(names->size()));
    brightness.reserve(size_t(names->size()));
    for (const QString& name : *names) {
        const auto rec = record(name);
        if (!rec) continue;
        float h = 0, s = 0, b = 0;
        PTColorConversionRGB2HSB(_component(*rec, PTSwatchLibraryKeyRed), _component(*rec, PTSwatchLibraryKeyGreen),
                                 _component(*rec, PTSwatchLibraryKeyBlue), &h, &s, &b);
        rankedNames.push_back(name);
        hue.push_back(h);
        saturation.push_back(s);
        brightness.push_back(b);
    }
}

struct PTSwatchLibraryController::Repository {
    std::map<QString, std::shared_ptr<const LoadedLibrary>> libraries; // at most one per table row
};

PTComparisonResult nameRanksSwatchSorter(const PTSwatchRank& first, const PTSwatchRank& second, void*)
{
    if (first.distance < second.distance) return PTComparisonResult::OrderedAscending;
    if (first.distance > second.distance) return PTComparisonResult::OrderedDescending;
    return PTComparisonResult::OrderedSame;
}

// --- Shared instance ---------------------------------------------------------------------------------

namespace {
std::mutex _sharedMutex;
std::shared_ptr<PTSwatchLibraryController> _sharedLibraryController;
} // namespace

PTSwatchLibraryController::PTSwatchLibraryController() = default;
PTSwatchLibraryController::~PTSwatchLibraryController() = default;

std::shared_ptr<PTSwatchLibraryController> PTSwatchLibraryController::sharedLibraryController()
{
    std::lock_guard lock(_sharedMutex);
    if (!_sharedLibraryController) _sharedLibraryController = std::make_shared<PTSwatchLibraryController>();
    return _sharedLibraryController;
}

void PTSwatchLibraryController::invalidateSharedLibraryController()
{
    std::shared_ptr<PTSwatchLibraryController> dropped;
    {
        std::lock_guard lock(_sharedMutex);
        dropped.swap(_sharedLibraryController);
    }
    // Destroyed here, outside the lock, unless a caller still holds it.
}

// --- Cache -------------------------------------------------------------------------------------------

QVariantMap PTSwatchLibraryController::libraryRepository()
{
    std::lock_guard lock(_mutex);
    if (!_libraryRepository) _libraryRepository = std::make_unique<Repository>();
    QVariantMap snapshot;
    for (const auto& [identifier, library] : _libraryRepository->libraries) snapshot.insert(identifier, library->root);
    return snapshot;
}

void PTSwatchLibraryController::invalidateLibraryRepository()
{
    std::unique_ptr<Repository> dropped;
    std::lock_guard lock(_mutex);
    dropped.swap(_libraryRepository);
    ++_generation;
}

void PTSwatchLibraryController::invalidateColorDataForLibrary(const QString& identifier)
{
    std::shared_ptr<const LoadedLibrary> dropped; // released after the lock; readers may still hold it
    std::lock_guard lock(_mutex);
    ++_generation;
    if (!_libraryRepository) return;
    if (identifier.isNull()) {
        _libraryRepository->libraries.clear();
        return;
    }
    const auto it = _libraryRepository->libraries.find(identifier);
    if (it == _libraryRepository->libraries.end()) return;
    dropped = std::move(it->second);
    _libraryRepository->libraries.erase(it);
}

std::shared_ptr<const PTSwatchLibraryController::LoadedLibrary>
PTSwatchLibraryController::_loadedLibrary(const QString& identifier)
{
    auto cached = [&]() -> std::shared_ptr<const LoadedLibrary> {
        if (!_libraryRepository) _libraryRepository = std::make_unique<Repository>();
        const auto it = _libraryRepository->libraries.find(identifier);
        return it == _libraryRepository->libraries.end() ? nullptr : it->second;
    };
    {
        std::lock_guard lock(_mutex);
        if (auto library = cached()) return library;
    }
    if (identifier.isNull()) return nullptr;
    // Only the table's own names reach the bundle: an identifier from a stored document never picks a path.
    const QString filename = _inRow(identifier);
    if (filename.isNull()) return nullptr;

    std::lock_guard loading(_loadMutex);
    unsigned long long generation;
    {
        std::lock_guard lock(_mutex);
        if (auto library = cached()) return library; // another thread loaded it meanwhile
        generation = _generation;
    }
    const QString path = platform::Bundle::main().pathForResource(filename, QStringLiteral("plist"), PTSwatchLibraryDirectory);
    if (path.isNull()) return nullptr;
    auto root = platform::PropertyList::dictionaryWithContentsOfFile(path);
    if (!root) return nullptr;
    auto library = std::make_shared<const LoadedLibrary>(std::move(*root));

    std::lock_guard lock(_mutex);
    // Invalidated while reading: hand out what was read, but let the next request read the file afresh.
    if (generation == _generation) {
        if (!_libraryRepository) _libraryRepository = std::make_unique<Repository>();
        _libraryRepository->libraries[identifier] = library;
    }
    return library;
}

std::optional<QVariantMap> PTSwatchLibraryController::colorDataForLibrary(const QString& identifier)
{
    const auto library = _loadedLibrary(identifier);
    if (!library) return std::nullopt;
    return library->root;
}

// --- Library table -----------------------------------------------------------------------------------

int PTSwatchLibraryController::numberOfLibraries() const { return int(_libraryTable().size()); }

QStringList PTSwatchLibraryController::libraryIdentifiers() const
{
    const auto& table = _libraryTable();
    return QStringList(table.begin(), table.end());
}

QStringList PTSwatchLibraryController::libraryFilenames() const { return libraryIdentifiers(); }
QStringList PTSwatchLibraryController::libraryNames() const { return libraryIdentifiers(); }
QString PTSwatchLibraryController::libraryNameForIdentifier(const QString& identifier) const { return _inRow(identifier); }
QString PTSwatchLibraryController::libraryIdentifierForName(const QString& name) const { return _inRow(name); }
QString PTSwatchLibraryController::libraryFilenameForName(const QString& name) const { return _inRow(name); }

// --- Lookups -----------------------------------------------------------------------------------------

int PTSwatchLibraryController::numberOfColorsInLibrary(const QString& identifier)
{
    const auto library = _loadedLibrary(identifier);
    return library && library->names ? int(library->names->size()) : 0;
}

std::optional<QStringList> PTSwatchLibraryController::colorNamesForLibrary(const QString& identifier)
{
    const auto library = _loadedLibrary(identifier);
    if (!library) return std::nullopt;
    return library->names;
}

std::optional<QVariantMap> PTSwatchLibraryController::allColorInfoForLibrary(const QString& identifier)
{
    const auto library = _loadedLibrary(identifier);
    if (!library) return std::nullopt;
    return library->info;
}

std::optional<QVariantMap> PTSwatchLibraryController::colorInfoForLibrary(const QString& identifier, const QString& name)
{
    const auto library = _loadedLibrary(identifier);
    if (!library || name.isNull()) return std::nullopt;
    return library->record(name);
}

std::optional<platform::Color> PTSwatchLibraryController::previewColorForLibrary(const QString& identifier,
                                                                                 const QString& name)
{
    const auto record = colorInfoForLibrary(identifier, name);
    if (!record) return std::nullopt;
    const auto red = platform::PropertyList::numberValue(record->value(PTSwatchLibraryKeyRed));
    const auto green = platform::PropertyList::numberValue(record->value(PTSwatchLibraryKeyGreen));
    const auto blue = platform::PropertyList::numberValue(record->value(PTSwatchLibraryKeyBlue));
    if (!red || !green || !blue) return std::nullopt;
    return platform::Color(_component(*record, PTSwatchLibraryKeyRed), _component(*record, PTSwatchLibraryKeyGreen),
                           _component(*record, PTSwatchLibraryKeyBlue), 1.0f);
}

// --- Ranking -----------------------------------------------------------------------------------------

namespace {

struct Target {
    float hue = 0, saturation = 0, brightness = 0;
};

Target _targetOf(const platform::Color& color)
{
    float r = 0, g = 0, b = 0;
    PTColorConversionColor2RGB(color, &r, &g, &b);
    Target t;
    PTColorConversionRGB2HSB(r, g, b, &t.hue, &t.saturation, &t.brightness);
    return t;
}

// (order key of the distance, library position): sorting these ascending is the stable ranking.
std::vector<std::uint64_t> _rankKeys(const PTSwatchLibraryController::LoadedLibrary& library, const Target& t,
                                     std::vector<float>* distances)
{
    const size_t n = library.rankedNames.size();
    std::vector<std::uint64_t> keys(n);
    if (distances) distances->resize(n);
    const float* h = library.hue.data();
    const float* s = library.saturation.data();
    const float* b = library.brightness.data();
    for (size_t i = 0; i < n; ++i) {
        const float d = _distance(t.hue, t.saturation, t.brightness, h[i], s[i], b[i]);
        if (distances) (*distances)[i] = d;
        keys[i] = (std::uint64_t(_orderKey(d)) << 32) | std::uint64_t(i);
    }
    return keys;
}

} // namespace

QStringList PTSwatchLibraryController::namesOfColorsClosestToColor(const platform::Color& color, const QString& library)
{
    const auto loaded = _loadedLibrary(library);
    if (!loaded) return {};
    std::vector<std::uint64_t> keys = _rankKeys(*loaded, _targetOf(color), nullptr);
    std::sort(keys.begin(), keys.end());
    QStringList names;
    names.reserve(qsizetype(keys.size()));
    for (const std::uint64_t key : keys) names.append(loaded->rankedNames[size_t(key & 0xFFFFFFFFu)]);
    return names;
}

QString PTSwatchLibraryController::nameOfColorClosestToColor(const platform::Color& color, const QString& library)
{
    const auto loaded = _loadedLibrary(library);
    if (!loaded || loaded->rankedNames.empty()) return QString();
    const Target t = _targetOf(color);
    const float* h = loaded->hue.data();
    const float* s = loaded->saturation.data();
    const float* b = loaded->brightness.data();
    const size_t n = loaded->rankedNames.size();
    // Order keys of the distances, then their minimum, in loops the compiler vectorises; the first key
    // equal to it is the first name of the stable ranking.
    thread_local std::vector<std::uint32_t> keys;
    keys.resize(n);
    std::uint32_t* k = keys.data();
    for (size_t i = 0; i < n; ++i) k[i] = _orderKey(_distance(t.hue, t.saturation, t.brightness, h[i], s[i], b[i]));
    std::uint32_t smallest = std::numeric_limits<std::uint32_t>::max();
    for (size_t i = 0; i < n; ++i) smallest = std::min(smallest, k[i]);
    const size_t best = size_t(std::find(k, k + n, smallest) - k);
    return loaded->rankedNames[best];
}

std::vector<PTSwatchRank> PTSwatchLibraryController::rankedColorsClosestToColor(const platform::Color& color,
                                                                                const QString& library, int limit)
{
    const auto loaded = _loadedLibrary(library);
    if (!loaded) return {};
    std::vector<float> distances;
    std::vector<std::uint64_t> keys = _rankKeys(*loaded, _targetOf(color), &distances);
    const size_t count = limit < 0 ? keys.size() : std::min(keys.size(), size_t(limit));
    std::partial_sort(keys.begin(), keys.begin() + std::ptrdiff_t(count), keys.end());
    std::vector<PTSwatchRank> ranks;
    ranks.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = size_t(keys[i] & 0xFFFFFFFFu);
        ranks.push_back({loaded->rankedNames[at], distances[at]});
    }
    return ranks;
}
