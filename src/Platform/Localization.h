#pragma once

#include <QString>

namespace platform {

// The user-visible text for an English text: Qt translation with the English as key and fallback.
QString localizedString(const char* english);
QString localizedString(const QString& english);

} // namespace platform
