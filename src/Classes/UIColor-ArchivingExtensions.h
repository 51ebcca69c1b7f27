#pragma once
// Reading the colour description text (platform::Color::description) back into a colour.

#include "Color.h"

#include <QString>
#include <QVariant>

#include <optional>

// "UIDeviceRGBColorSpace R G B A", or any word ending in "RGB" followed by the four numbers, matched
// without regard to case and with white space skipped; what follows the fourth number is ignored. The
// numbers are taken as read, without clamping. Gives std::nullopt for a null text (nil), a missing word
// or number, and a number beyond single precision.
std::optional<platform::Color> colorWithDescription(const QString& text);

// The same for a property-list value: only a string value can hold a colour; anything else (absent,
// a number, a dictionary) gives std::nullopt.
std::optional<platform::Color> colorWithDescription(const QVariant& value);

// Keeps plain string literals unambiguous between the two above.
inline std::optional<platform::Color> colorWithDescription(const char* text)
{
    return colorWithDescription(text ? QString::fromUtf8(text) : QString());
}
