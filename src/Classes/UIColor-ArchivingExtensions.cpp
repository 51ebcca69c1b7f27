#include "UIColor-ArchivingExtensions.h"

#include "Scanner.h"

#include <cmath>

using platform::Color;

std::optional<Color> colorWithDescription(const QString& text)
{
    if (text.isNull()) return std::nullopt;
    platform::Scanner scanner(text);
    if (!scanner.scanString(u"UIDeviceRGBColorSpace")) {
        // Any other word that ends in "RGB", with at least one character before "RGB".
        if (!scanner.scanUpToString(u"RGB") || !scanner.scanString(u"RGB")) return std::nullopt;
    }
    float components[4];
    for (float& component : components) {
        // A number beyond single precision would make an infinite colour that poisons every later
        // conversion and drawing; such a text holds no colour.
        if (!scanner.scanFloat(&component) || !std::isfinite(component)) return std::nullopt;
    }
    return Color(components[0], components[1], components[2], components[3]);
}

std::optional<Color> colorWithDescription(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return colorWithDescription(value.toString());
}
