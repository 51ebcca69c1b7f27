#pragma once

#include <QLocale>
#include <QString>

namespace platform {

// The user-visible text for an English text: Qt translation with the English as key and fallback.
QString localizedString(const char* english);
QString localizedString(const QString& english);

// Installs the string table of the locale (resources/translations/pallanto_<locale>.qm) into the
// application; answers whether one was found. English needs none.
bool installTranslations(const QLocale& locale);

} // namespace platform
