#pragma once
// The ranking done the plain way, as a reference: every call converts each swatch of the library to HSB
// through the store's own lookups and sorts the (name, distance) pairs with nameRanksSwatchSorter.

#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "PropertyList.h"

#include <algorithm>
#include <vector>

namespace pallanto::reference {

inline std::vector<PTSwatchRank> literalRanking(PTSwatchLibraryController& store, const platform::Color& color,
                                                const QString& library)
{
    float r = 0, g = 0, b = 0, h = 0, s = 0, v = 0;
    PTColorConversionColor2RGB(color, &r, &g, &b);
    PTColorConversionRGB2HSB(r, g, b, &h, &s, &v);
    std::vector<PTSwatchRank> pairs;
    const QStringList names = store.colorNamesForLibrary(library).value_or(QStringList());
    for (const QString& name : names) {
        const auto record = store.colorInfoForLibrary(library, name);
        if (!record) continue;
        auto component = [&](const char* key) {
            return platform::PropertyList::floatValue(record->value(QLatin1String(key)), 0.0f) / 255.0f;
        };
        float sh = 0, ss = 0, sv = 0;
        PTColorConversionRGB2HSB(component("Red"), component("Green"), component("Blue"), &sh, &ss, &sv);
        pairs.push_back({name, PTColorConversionCompareHSBPairs(h, s, v, sh, ss, sv)});
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const PTSwatchRank& a, const PTSwatchRank& b) {
        return nameRanksSwatchSorter(a, b, nullptr) == PTComparisonResult::OrderedAscending;
    });
    return pairs;
}

inline QStringList namesOf(const std::vector<PTSwatchRank>& ranking)
{
    QStringList names;
    for (const PTSwatchRank& rank : ranking) names.append(rank.name);
    return names;
}

} // namespace pallanto::reference
