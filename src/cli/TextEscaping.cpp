/*
 * Makes text fit to print on one line by copying it unit by unit and writing control characters,
 * separators and lone surrogates as escapes, and passes the question of storable names to the
 * property list code.
 */
#include "TextEscaping.h"

#include "PropertyList.h"

namespace pallanto::cli {

namespace {

bool needsEscape(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

QString hex(char16_t c, int digits)
{
    return QString::number(c, 16).rightJustified(digits, QLatin1Char('0'));
}

} // namespace

QString escapedText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is copied whole and the index skips its second half; otherwise the
        // surrogate test below would escape both halves of an emoji.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c == QLatin1Char('\\')) {
            // Doubling the backslash keeps a typed "\x0a" distinct from an escaped line feed.
            out += QLatin1String("\\\\");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out += QLatin1String("\\x") + hex(c.unicode(), 2);
        } else if (needsEscape(c.unicode()) || c.isSurrogate()) {
            out += QLatin1String("\\u") + hex(c.unicode(), 4);
        } else {
            out += c;
        }
    }
    return out;
}

bool isStorableName(const QString& name)
{
    return platform::PropertyList::xmlCanHold(name);
}

} // namespace pallanto::cli
