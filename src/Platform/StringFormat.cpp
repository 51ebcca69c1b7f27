/*
 * Expands a small printf-like format in one walk over its characters, taking arguments from a list
 * with a bounds check at each directive. stringWithFormat copies plain text, reads a directive up
 * to its conversion letter and appends the converted argument, passing %f values through fixed to
 * the C formatter. Nothing is kept between calls.
 */
#include "StringFormat.h"

#include <cmath>
#include <cstdio>

namespace platform {

namespace {

QString fixed(double value, int precision)
{
    if (!std::isfinite(value)) return std::isnan(value) ? QStringLiteral("nan") : (value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf"));
    // Below 1e300 a number has at most 300 digits before the point; with a sign, the point and 40
    // decimals that makes 342 characters, so 512 is enough.
    char buffer[512];
    // The format here is ours; precision is bounded so the text always fits.
    std::snprintf(buffer, sizeof buffer, "%.*f", precision, std::fabs(value) < 1e300 ? value : 0.0);
    return QString::fromLatin1(buffer);
}

} // namespace

QString stringWithFormat(const QString& format, const QVariantList& arguments)
{
    QString out;
    out.reserve(format.size() + 16);
    qsizetype next = 0;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%')) {
            out.append(c);
            continue;
        }
        if (i + 1 >= n) break; // a lone percent sign at the end
        qsizetype j = i + 1;
        if (format.at(j) == QLatin1Char('%')) {
            out.append(QLatin1Char('%'));
            i = j;
            continue;
        }
        // Flags and width are read and ignored; a precision after the point is kept.
        while (j < n && (format.at(j) == QLatin1Char('0') || format.at(j) == QLatin1Char('-') || format.at(j) == QLatin1Char('+')
                         || format.at(j) == QLatin1Char(' ')))
            ++j;
        while (j < n && format.at(j).isDigit()) ++j;
        int precision = 6;
        if (j < n && format.at(j) == QLatin1Char('.')) {
            ++j;
            precision = 0;
            while (j < n && format.at(j).isDigit()) {
                // The cap applies at every digit, so a long run cannot overflow: "%.99f" reads 9,
                // then 99, which is cut to 40.
                precision = std::min(precision * 10 + format.at(j).digitValue(), 40);
                ++j;
            }
        }
        if (j >= n) break;
        const QChar conversion = format.at(j);
        const bool known = conversion == QLatin1Char('@') || conversion == QLatin1Char('f') || conversion == QLatin1Char('i')
            || conversion == QLatin1Char('d');
        // An unknown letter takes no argument: with "%s %d" and the single argument 7, the 7 goes
        // to %d and the result is " 7".
        if (known && next < arguments.size()) {
            const QVariant& argument = arguments.at(next++);
            if (conversion == QLatin1Char('@'))
                out.append(argument.toString());
            else if (conversion == QLatin1Char('f'))
                out.append(fixed(argument.toDouble(), precision));
            else
                out.append(QString::number(argument.toLongLong()));
        } else if (known) {
            ++next;
        }
        i = j;
    }
    return out;
}

} // namespace platform
