#pragma once

#include "Color.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// Keys of a library data file and of its colour records.
inline const QString PTSwatchLibraryKeyColorNames = QStringLiteral("Color Names");
inline const QString PTSwatchLibraryKeyColorInfo = QStringLiteral("Color Info");
inline const QString PTSwatchLibraryKeyRed = QStringLiteral("Red");
inline const QString PTSwatchLibraryKeyGreen = QStringLiteral("Green");
inline const QString PTSwatchLibraryKeyBlue = QStringLiteral("Blue");

// The bundle folder that holds one property list per library.
inline const QString PTSwatchLibraryDirectory = QStringLiteral("Swatch Libraries");

// A (name, distance) pair of the ranking.
struct PTSwatchRank {
    QString name;
    float distance = 0.0f;
};

// The ranking's comparison: ascending when the first distance is smaller, descending when it is larger,
// same otherwise. The context is ignored.
enum class PTComparisonResult { OrderedAscending = -1, OrderedSame = 0, OrderedDescending = 1 };
PTComparisonResult nameRanksSwatchSorter(const PTSwatchRank& first, const PTSwatchRank& second, void* context);

// The one source of colour-library data: the fixed table of the six libraries, their data files loaded
// on first use and kept until memory runs low, lookups by name, and rankings by closeness to a colour.
//
// Safe to call from any thread. A loaded library is immutable and shared: a reader keeps its snapshot
// even when another thread drops the library from the cache meanwhile.
class PTSwatchLibraryController {
public:
    PTSwatchLibraryController();
    ~PTSwatchLibraryController();
    PTSwatchLibraryController(const PTSwatchLibraryController&) = delete;
    PTSwatchLibraryController& operator=(const PTSwatchLibraryController&) = delete;

    // The shared store, created on first call. Holders of the pointer keep it alive across
    // invalidateSharedLibraryController, so a background lookup never sees it vanish.
    static std::shared_ptr<PTSwatchLibraryController> sharedLibraryController();
    static void invalidateSharedLibraryController();

    // The cache: library identifier to its loaded root dictionary (a snapshot; created empty on first use).
    QVariantMap libraryRepository();
    void invalidateLibraryRepository();

    // The root dictionary of the library's data file, loaded on first request; nothing when the identifier
    // is null, not in the table, or its file is missing or unreadable (a failed load is retried next time).
    std::optional<QVariantMap> colorDataForLibrary(const QString& identifier);
    // Drops one library's data from the cache; a null identifier drops every library's.
    void invalidateColorDataForLibrary(const QString& identifier = QString());

    // The library table, fixed for the life of the process.
    int numberOfLibraries() const;
    QStringList libraryIdentifiers() const;
    QStringList libraryFilenames() const;
    QStringList libraryNames() const;
    QString libraryNameForIdentifier(const QString& identifier) const;  // null when not in the table
    QString libraryIdentifierForName(const QString& name) const;
    QString libraryFilenameForName(const QString& name) const;

    int numberOfColorsInLibrary(const QString& identifier);
    std::optional<QStringList> colorNamesForLibrary(const QString& identifier);
    std::optional<QVariantMap> allColorInfoForLibrary(const QString& identifier);
    std::optional<QVariantMap> colorInfoForLibrary(const QString& identifier, const QString& name);
    // (Red/255, Green/255, Blue/255, 1); nothing without a record or when it lacks a component.
    std::optional<platform::Color> previewColorForLibrary(const QString& identifier, const QString& name);

    // Every name with a record, nearest to the colour first by the HSB distance; equal distances keep
    // library order. Empty for a library that cannot be loaded.
    QStringList namesOfColorsClosestToColor(const platform::Color& color, const QString& library);
    // The first name of that ranking, found without sorting; null when the ranking is empty.
    QString nameOfColorClosestToColor(const platform::Color& color, const QString& library);
    // The first `limit` entries of the ranking with their distances (all of them for a negative limit).
    std::vector<PTSwatchRank> rankedColorsClosestToColor(const platform::Color& color, const QString& library,
                                                         int limit = -1);

    // A library as loaded: the file's root dictionary, plus what the ranking needs, converted once.
    struct LoadedLibrary;

private:
    std::shared_ptr<const LoadedLibrary> _loadedLibrary(const QString& identifier);

    struct Repository;
    mutable std::mutex _mutex;                  // guards _libraryRepository and _generation
    std::unique_ptr<Repository> _libraryRepository;
    unsigned long long _generation = 0;         // bumped by every invalidation
    std::mutex _loadMutex;                      // one file read at a time, so each is read once
};
