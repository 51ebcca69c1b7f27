#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <functional>

namespace platform {

// A cursor that reads a text piece by piece, with the toolkit's text-scanner rules:
// - Before every scan the characters to be skipped (by default white space and line breaks) are passed
//   over. They never become part of a result; characters inside a scanned piece are kept as they are,
//   so a piece read by scanUpToString keeps its trailing white space.
// - Strings are matched without regard to case unless setCaseSensitive(true) is called.
// - A scan that fails consumes nothing: the location stays where it was, skipped characters included.
// - Numbers are decimal: an optional sign, digits with an optional '.' fraction (at least one digit in
//   all), and an optional exponent ('e' or 'E', optional sign, digits), taken only when digits follow.
//   The decimal separator is always '.'. No "inf", "nan" or hexadecimal forms.
// - Locations are UTF-16 positions in the text.
class Scanner {
public:
    using CharacterPredicate = std::function<bool(QChar)>;

    explicit Scanner(QString text);

    const QString& string() const { return m_text; }

    qsizetype scanLocation() const { return m_location; }
    void setScanLocation(qsizetype location); // clamped to the text

    bool caseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool caseSensitive) { m_caseSensitive = caseSensitive; }

    // An empty predicate skips nothing.
    void setCharactersToBeSkipped(CharacterPredicate skip) { m_skip = std::move(skip); }
    static bool isWhitespaceOrNewline(QChar c); // the default set of characters to be skipped

    // Consumes `string` when the text continues with it; the text as it stands there goes into `into`.
    // An empty `string` never matches.
    bool scanString(QStringView string, QString* into = nullptr);

    // Consumes everything up to the next occurrence of `stop` (or to the end when there is none; an
    // empty `stop` occurs nowhere). Fails when that is nothing, i.e. at the end or right before `stop`.
    bool scanUpToString(QStringView stop, QString* into = nullptr);

    // Decimal numbers. A value beyond the type's range gives +/-infinity (float, double) or the type's
    // limit (int); one too small to represent gives zero of its sign. All digits are consumed either way.
    bool scanFloat(float* value = nullptr);
    bool scanDouble(double* value = nullptr);
    bool scanInt(int* value = nullptr);

    // True when nothing but characters to be skipped remains.
    bool isAtEnd() const;

private:
    qsizetype skippedLocation() const; // where the next scan starts
    template <typename T> bool scanDecimal(T* value);

    QString m_text;
    qsizetype m_location = 0;
    bool m_caseSensitive = false;
    CharacterPredicate m_skip = &Scanner::isWhitespaceOrNewline;
};

} // namespace platform
