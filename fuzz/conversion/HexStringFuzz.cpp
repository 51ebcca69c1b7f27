// Hexadecimal colour text from any bytes: never fails, always an opaque colour of whole 1/255 steps
// that writes back to text reading as the same colour.
#include "PTColorConversion.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {
void check(bool ok)
{
    if (!ok) __builtin_trap();
}

void checkColor(const platform::Color& c)
{
    check(c.alpha == 1.0f);
    for (const float v : {c.red, c.green, c.blue}) {
        check(v >= 0.0f && v <= 1.0f);
        check(std::round(v * 255.0f) / 255.0f == v);
    }
    const QString hex = PTColorConversionHexStringFromColor(c);
    check(hex.size() == 6);
    check(PTColorConversionColorFromHexString(hex) == c);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    checkColor(PTColorConversionColorFromHexString(QString::fromUtf8(bytes, static_cast<qsizetype>(size))));
    // The same bytes as UTF-16, to reach surrogates and other non-Latin characters.
    checkColor(PTColorConversionColorFromHexString(
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2))));
    return 0;
}
