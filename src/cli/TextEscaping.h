#pragma once
// Names printed by pallanto-cli come from libraries and documents, which anyone can write: printed raw,
// an escape sequence in one would drive the terminal and a line break would split a record.

#include <QString>

namespace pallanto::cli {

// The text with every control character (C0, DEL, C1), line and paragraph separator and unpaired
// surrogate written as an escape: "\x1b" for ESC, "\x0a" for a line feed, "\u009b" for CSI,
// "\u2028" for the line separator; a backslash itself becomes "\\", so that the output reads back
// unambiguously. Everything else, accents and emoji included, is printed as it is.
QString escapedText(const QString& text);

// Whether a name holds a character no document can keep (a control character other than tab, line
// feed and carriage return, U+FFFE, U+FFFF or an unpaired surrogate).
bool isStorableName(const QString& name);

} // namespace pallanto::cli
