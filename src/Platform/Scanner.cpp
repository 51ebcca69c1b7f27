/*
 * Reads strings and numbers from a text at a moving location. Each scan finds its start with
 * skippedLocation, which moves nothing, and stores a new location only once it has succeeded; that
 * is how a failed scan consumes nothing. Float and double share scanDecimal, where findNumber
 * marks the extent and std::from_chars converts it, while scanInt adds up its digits itself.
 */
#include "Scanner.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace platform {

namespace {

// ASCII digits only, unlike QChar::isDigit. The subtraction of '0' and the Latin-1 conversion
// further down depend on it.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The extent of a decimal number starting at `from`, with what the conversion needs to know about it.
struct NumberSpan {
    qsizetype end = -1; // -1: no number here
    bool negative = false;
    qsizetype mantissaBegin = 0; // just after the sign
    // Decimal order of the first nonzero digit (0 for units, -1 for tenths ...) before the exponent,
    // and the exponent itself, capped so that neither can overflow.
    long long leadingOrder = 0;
    long long exponent = 0;
    bool allZero = true;
};

// Accepts "5." and ".5" but not "." alone, since one digit on either side of the point is enough.
NumberSpan findNumber(QStringView text, qsizetype from)
{
    constexpr long long cap = 1'000'000'000LL;
    NumberSpan span;
    const qsizetype n = text.size();
    qsizetype i = from;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        span.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    span.mantissaBegin = i;
    qsizetype digits = 0;
    long long integerDigits = 0; // significant digits before the point
    long long leadingFractionZeros = 0;
    for (; i < n && isDigit(text[i]); ++i, ++digits) {
        if (text[i] != QLatin1Char('0')) span.allZero = false;
        // Leading zeros do not count, so "007" has one integer digit.
        if (!span.allZero && integerDigits < cap) ++integerDigits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        for (++i; i < n && isDigit(text[i]); ++i, ++digits) {
            if (span.allZero) {
                if (text[i] != QLatin1Char('0')) span.allZero = false;
                else if (leadingFractionZeros < cap) ++leadingFractionZeros;
            }
        }
    }
    if (digits == 0) return span;
    // "1200" gives 3, and "0.0025" has two leading fraction zeros and gives -3. For an all-zero
    // number the result means nothing.
    span.leadingOrder = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
    span.end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
            negativeExponent = text[j] == QLatin1Char('-');
            ++j;
        }
        // Without a digit here the end stays before the 'e', so "5em" reads as 5 and leaves "em".
        if (j < n && isDigit(text[j])) {
            long long e = 0;
            for (; j < n && isDigit(text[j]); ++j)
                if (e < cap) e = e * 10 + (text[j].unicode() - '0');
            span.exponent = negativeExponent ? -e : e;
            span.end = j;
        }
    }
    return span;
}

} // namespace

Scanner::Scanner(QString text) : m_text(std::move(text)) {}

void Scanner::setScanLocation(qsizetype location)
{
    m_location = location < 0 ? 0 : location > m_text.size() ? m_text.size() : location;
}

bool Scanner::isWhitespaceOrNewline(QChar c)
{
    return c.isSpace();
}

qsizetype Scanner::skippedLocation() const
{
    qsizetype i = m_location;
    if (m_skip)
        while (i < m_text.size() && m_skip(m_text[i])) ++i;
    return i;
}

bool Scanner::isAtEnd() const
{
    return skippedLocation() >= m_text.size();
}

bool Scanner::scanString(QStringView string, QString* into)
{
    if (string.isEmpty()) return false;
    const qsizetype start = skippedLocation();
    const QStringView rest = QStringView(m_text).mid(start);
    if (!rest.startsWith(string, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive)) return false;
    if (into) *into = rest.left(string.size()).toString();
    m_location = start + string.size();
    return true;
}

bool Scanner::scanUpToString(QStringView stop, QString* into)
{
    // Skipping comes before the search, so a `stop` made of skipped characters is not seen at the
    // very start: with the default set, a line break there is passed over.
    const qsizetype start = skippedLocation();
    qsizetype end = stop.isEmpty()
        ? -1 : QStringView(m_text).indexOf(stop, start, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (end < 0) end = m_text.size();
    if (end == start) return false;
    if (into) *into = m_text.mid(start, end - start);
    m_location = end;
    return true;
}

template <typename T>
bool Scanner::scanDecimal(T* value)
{
    const qsizetype start = skippedLocation();
    const NumberSpan span = findNumber(m_text, start);
    if (span.end < 0) return false;
    // Moved before the null check, so a caller can step over a number without taking its value.
    m_location = span.end;
    if (!value) return true;

    T magnitude = 0;
    // Zeros bypass the conversion and the order test below, which would take "0e999" for an
    // overflow. The sign is applied at the end, so "-0" gives negative zero.
    if (!span.allZero) {
        // The span is ASCII by construction.
        const std::string digits = QStringView(m_text).mid(span.mantissaBegin, span.end - span.mantissaBegin)
                                       .toLatin1().toStdString();
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        // "12.5e400" has order 1 + 400 and becomes infinity; "0.001e-400" has -3 - 400 and becomes
        // 0.
        if (result.ec == std::errc::result_out_of_range) {
            // from_chars leaves the value alone; tell overflow from underflow by the number's order.
            magnitude = span.leadingOrder + span.exponent >= 0 ? std::numeric_limits<T>::infinity() : T(0);
        }
    }
    *value = span.negative ? -magnitude : magnitude;
    return true;
}

bool Scanner::scanFloat(float* value) { return scanDecimal(value); }
bool Scanner::scanDouble(double* value) { return scanDecimal(value); }

bool Scanner::scanInt(int* value)
{
    const qsizetype start = skippedLocation();
    const qsizetype n = m_text.size();
    qsizetype i = start;
    bool negative = false;
    if (i < n && (m_text[i] == QLatin1Char('+') || m_text[i] == QLatin1Char('-'))) {
        negative = m_text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= n || !isDigit(m_text[i])) return false;
    // Accumulate the magnitude towards the limit of the sign, saturating there.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    // Wider than int, so one more digit fits before the clamp: "2147483650" passes the limit at
    // its last digit and gives 2147483647. Further digits are still consumed and the value stays
    // there.
    long long magnitude = 0;
    for (; i < n && isDigit(m_text[i]); ++i) {
        magnitude = magnitude * 10 + (m_text[i].unicode() - '0');
        if (magnitude > limit) magnitude = limit;
    }
    // A point ends the number, so "3.7" gives 3 and leaves ".7".
    m_location = i;
    if (value) *value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

} // namespace platform
