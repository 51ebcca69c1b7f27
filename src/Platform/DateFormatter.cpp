#include "DateFormatter.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {

namespace {

// The locale's long date without the weekday, months abbreviated: "Dec 18, 2026" in English.
QString mediumDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

QString longDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    format.remove(weekday);
    return format.trimmed();
}

// The long time without the zone: "10:30:05 AM" in English.
QString mediumTimeFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?"));
    format.remove(zone);
    return format.trimmed();
}

// The short time never shows seconds, whatever the locale's short format holds.
QString shortTimeFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?(\\.z+)?"));
    format.remove(seconds);
    return format.trimmed();
}

// The C and POSIX locales have no short styles of their own (they print "18 Dec 2026" and seconds);
// there the texts follow English (United States), as a device without a region setting does.
QLocale effectiveLocale()
{
    const QLocale locale;
    if (locale.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString dateText(const QLocale& locale, const QDateTime& dt, DateFormatter::Style style)
{
    switch (style) {
    case DateFormatter::Style::None: return QString();
    case DateFormatter::Style::Short: return locale.toString(dt.date(), QLocale::ShortFormat);
    case DateFormatter::Style::Medium: return locale.toString(dt.date(), mediumDateFormat(locale));
    case DateFormatter::Style::Long: return locale.toString(dt.date(), longDateFormat(locale));
    case DateFormatter::Style::Full: return locale.toString(dt.date(), QLocale::LongFormat);
    }
    return QString();
}

QString timeText(const QLocale& locale, const QDateTime& dt, DateFormatter::Style style)
{
    switch (style) {
    case DateFormatter::Style::None: return QString();
    case DateFormatter::Style::Short: return locale.toString(dt.time(), shortTimeFormat(locale));
    case DateFormatter::Style::Medium: return locale.toString(dt.time(), mediumTimeFormat(locale));
    case DateFormatter::Style::Long:
    case DateFormatter::Style::Full: return locale.toString(dt, locale.timeFormat(QLocale::LongFormat));
    }
    return QString();
}

} // namespace

QString DateFormatter::localizedString(const QDateTime& date, Style dateStyle, Style timeStyle)
{
    if (!date.isValid()) return QString();
    const QLocale locale = effectiveLocale();
    const QDateTime local = date.toLocalTime();
    const QString d = dateText(locale, local, dateStyle);
    const QString t = timeText(locale, local, timeStyle);
    if (d.isEmpty()) return t;
    if (t.isEmpty()) return d;
    return d + QLatin1Char(' ') + t;
}

} // namespace platform
