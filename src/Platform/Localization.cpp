#include "Localization.h"

#include <QCoreApplication>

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
    const QByteArray key = english.toUtf8();
    return QCoreApplication::translate(stringTable, key.constData());
}

} // namespace platform
