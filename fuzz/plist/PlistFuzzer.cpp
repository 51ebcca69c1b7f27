// Property-list reading of untrusted bytes. Whatever reads writes again (less what no document can
// hold, such as a string with a NUL), what is written reads back, and a second trip changes nothing.
#include "PropertyList.h"

#include "../support/MemoryLimit.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace platform;

namespace {

// Equality that treats NaN reals as equal to themselves, as a stored NaN is.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType()) return false;
    switch (a.metaType().id()) {
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y || (x != x && y != y);
    }
    case QMetaType::QVariantList: {
        const QVariantList l = a.toList(), r = b.toList();
        if (l.size() != r.size()) return false;
        for (qsizetype i = 0; i < l.size(); ++i)
            if (!sameValue(l[i], r[i])) return false;
        return true;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap l = a.toMap(), r = b.toMap();
        if (l.keys() != r.keys()) return false;
        for (auto it = l.begin(); it != l.end(); ++it)
            if (!sameValue(it.value(), r.value(it.key()))) return false;
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    pallanto::fuzz::applyMemoryLimits(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto value = PropertyList::valueFromData(bytes);
    if (!value) return 0;
    pallanto::fuzz::checkExpansion(*value, size);
    for (const bool binary : {true, false}) {
        auto write = [binary](const QVariant& v) { return binary ? PropertyList::binaryData(v) : PropertyList::xmlData(v); };
        const QByteArray first = write(*value);
        if (first.isEmpty()) continue;
        const auto once = PropertyList::valueFromData(first);
        if (!once) std::abort();
        const auto twice = PropertyList::valueFromData(write(*once));
        if (!twice || !sameValue(*once, *twice)) std::abort();
    }
    PropertyList::intValue(*value);
    PropertyList::floatValue(*value);
    PropertyList::boolValue(*value);
    return 0;
}
