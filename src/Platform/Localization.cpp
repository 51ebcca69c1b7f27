/*
 * Looks up user-visible text in Qt translations, with the English text as key, and swaps the
 * installed table when a locale loads.
 */
#include "Localization.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {
constexpr const char* stringTable = "Localizable";
}

QString localizedString(const char* english)
{
    if (!english) return QString();
    return QCoreApplication::translate(stringTable, english);
}

QString localizedString(const QString& english)
{
    if (english.isEmpty()) return english;
    // Held in a local so the key's bytes outlive the lookup.
    const QByteArray key = english.toUtf8();
    return QCoreApplication::translate(stringTable, key.constData());
}

bool installTranslations(const QLocale& locale)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    static QTranslator* installed = nullptr;
    // If loading fails, this owner deletes the new translator and the one already installed stays
    // in use.
    auto translator = std::make_unique<QTranslator>(app);
    if (!translator->load(locale, QStringLiteral("pallanto"), QStringLiteral("_"), QStringLiteral(":/translations")))
        return false;
    if (installed) {
        // Taken out of the application before it is deleted, so lookups do not reach a dead table.
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

} // namespace platform
