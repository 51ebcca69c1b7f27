// Colour description text from any bytes: either no colour, or finite components whose own description
// reads back to exactly the same colour.
#include "UIColor-ArchivingExtensions.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
void check(bool ok)
{
    if (!ok) __builtin_trap();
}

void checkText(const QString& text)
{
    const std::optional<platform::Color> colour = colorWithDescription(text);
    if (!colour) return;
    for (const float v : {colour->red, colour->green, colour->blue, colour->alpha}) check(std::isfinite(v));
    const std::optional<platform::Color> again = colorWithDescription(colour->description());
    check(again.has_value());
    check(std::memcmp(&*again, &*colour, sizeof(platform::Color)) == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    checkText(QString::fromUtf8(bytes, static_cast<qsizetype>(size)));
    checkText(QString::fromUtf16(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2)));
    return 0;
}
