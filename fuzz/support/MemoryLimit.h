#pragma once
// Memory limits for the property-list fuzz targets, so that an input that expands far beyond its size
// counts as a finding rather than a slow run: libFuzzer's own limits on the resident size and on any
// single allocation (given before the command line's, which therefore still wins), and a check of
// what the value read from an input holds against a budget tied to the input's size.

#include <QByteArray>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pallanto::fuzz {

inline constexpr int kResidentLimitMegabytes = 1024;
inline constexpr int kMallocLimitMegabytes = 256;

// Call first in LLVMFuzzerInitialize.
inline void applyMemoryLimits(int* argc, char*** argv)
{
    static std::vector<char*> arguments;
    static char rss[64];
    static char mallocFlag[64];
    std::snprintf(rss, sizeof rss, "-rss_limit_mb=%d", kResidentLimitMegabytes);
    std::snprintf(mallocFlag, sizeof mallocFlag, "-malloc_limit_mb=%d", kMallocLimitMegabytes);
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), {rss, mallocFlag});
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
}

// The bytes a read value holds in memory, roughly: a fixed cost per value plus its text and data.
inline quint64 heldBytes(const QVariant& value)
{
    quint64 total = 16;
    switch (value.metaType().id()) {
    case QMetaType::QString: return total + 2 * quint64(value.toString().size());
    case QMetaType::QByteArray: return total + quint64(value.toByteArray().size());
    case QMetaType::QVariantList:
        for (const QVariant& item : value.toList()) total += heldBytes(item);
        return total;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) total += 2 * quint64(it.key().size()) + heldBytes(it.value());
        return total;
    }
    default: return total;
    }
}

// Aborts, as a finding, when a value read from `inputSize` bytes holds more than the readers promise:
// a small multiple of the input, or a fixed budget for small inputs.
inline void checkExpansion(const QVariant& value, size_t inputSize)
{
    const quint64 budget = 64 * quint64(inputSize) + (4u << 20);
    const quint64 held = heldBytes(value);
    if (held > budget) {
        std::fprintf(stderr, "expansion: %zu input bytes read as %llu bytes of values\n", inputSize,
                     static_cast<unsigned long long>(held));
        std::abort();
    }
}

} // namespace pallanto::fuzz
