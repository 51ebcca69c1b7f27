/*
 * Provides a small value type for a list position that can be compared, sorted, hashed by Qt and
 * standard containers, and stored in a QVariant.
 */
#pragma once

#include <QHashFunctions>
#include <QMetaType>

#include <compare>
#include <cstddef>
#include <functional>

namespace platform {

// A row of a sectioned list: section first, then row within it.
struct IndexPath {
    int section = 0;
    int row = 0;

    constexpr IndexPath() = default;
    constexpr IndexPath(int s, int r) : section(s), row(r) {}
    // Takes the row first, the reverse of the constructor.
    static constexpr IndexPath indexPathForRow(int row, int section) { return IndexPath(section, row); }

    friend constexpr bool operator==(const IndexPath&, const IndexPath&) = default;
    // Compares members in declaration order, so swapping the two fields would change how paths
    // sort.
    friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

inline size_t qHash(const IndexPath& p, size_t seed = 0) noexcept
{
    return qHashMulti(seed, p.section, p.row);
}

} // namespace platform

template <>
struct std::hash<platform::IndexPath> {
    size_t operator()(const platform::IndexPath& p) const noexcept
    {
        // The unsigned cast stops a negative row from sign-extending over the section's upper 32
        // bits.
        return std::hash<long long>()((static_cast<long long>(p.section) << 32) ^ static_cast<unsigned>(p.row));
    }
};

Q_DECLARE_METATYPE(platform::IndexPath)
