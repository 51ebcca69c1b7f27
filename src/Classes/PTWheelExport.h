#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class PTWheel;

// A wheel in the formats designers move palettes in. Every format lists the wheel's colours in wheel
// order, each as the wheel shows it (its preview colour) under its own name:
// - ASE: Adobe Swatch Exchange 1.0, a group named after the wheel holding one global RGB colour per
//   wheel colour (big-endian, names in UTF-16 with a terminating NUL);
// - GPL: a GIMP palette ("GIMP Palette", "Name:", "Columns:", then "R G B<TAB>name" per colour);
// - CSS: custom properties on :root, one per colour, named from the colour's name made into an
//   identifier, with "#RRGGBB" values;
// - JSON: the wheel's name, scheme and mode and its colours as an array of name, type and hex;
// - HTML: the filled e-mail message, for mail programs that take no HTML through a mailto URL.
enum class PTWheelExportFormat { ASE, GPL, CSS, JSON, HTML };

// The format for a name ("ase", "gpl", "css", "json", "html", any letter case); nothing otherwise.
std::optional<PTWheelExportFormat> PTWheelExportFormatNamed(const QString& name);
QStringList PTWheelExportFormatNames();
QString PTWheelExportFileExtension(PTWheelExportFormat format); // without the dot
bool PTWheelExportFormatIsText(PTWheelExportFormat format);

// The export's bytes; empty only for HTML when the e-mail template cannot be read.
QByteArray PTWheelExportData(PTWheel& wheel, PTWheelExportFormat format);

// The wheel's name or default name as an export calls the palette.
QString PTWheelExportPaletteName(const PTWheel& wheel);
// A colour's name as exports list it: its own name, else its type's name, else "Color N" (1-based).
QString PTWheelExportColorName(PTWheel& wheel, int index);
// A name made into a CSS custom property name (without the leading "--"): lower case, letters and digits
// kept, every other run of characters one "-"; "color" when nothing is left; "color-" before a digit.
QString PTWheelExportCSSIdentifier(const QString& name);

// Writes the export atomically; false when there is nothing to write or the write fails (an earlier file
// stays as it was).
bool PTWheelExportWriteToFile(PTWheel& wheel, PTWheelExportFormat format, const QString& path);
