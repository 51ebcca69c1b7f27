/*
 * Writes a wheel's colours as a swatch file, a GIMP palette, CSS variables, JSON or HTML.
 * PTWheelExportData picks the writer for a format; all but the HTML one work from exportColors,
 * which gathers names, types and colour values once in wheel order, so these formats agree with
 * each other. HTML goes through the e-mail template instead. An empty byte array means that
 * nothing could be produced, and PTWheelExportWriteToFile then refuses to write.
 */
#include "PTWheelExport.h"

#include "PTColorConversion.h"
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PTWheelEmailExport.h"
#include "PropertyList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtEndian>

#include <cstring>

namespace {

// One colour as the writers need it, detached from the wheel. The hexadecimal text has no leading
// "#"; CSS and JSON add it themselves.
struct ExportColor {
    QString name;
    QString type;
    float red = 0, green = 0, blue = 0;
    QString hex;
};

std::vector<ExportColor> exportColors(PTWheel& wheel)
{
    std::vector<ExportColor> out;
    const auto& colors = wheel.colors();
    for (int i = 0; i < int(colors.size()); ++i) {
        if (!colors[i]) continue;
        ExportColor c;
        // The name is looked up by the position in the wheel, not in the result, so a skipped
        // empty entry does not shift the numbers in fallback names.
        c.name = PTWheelExportColorName(wheel, i);
        c.type = colors[i]->typeAsString();
        const std::optional<platform::Color> preview = wheel.previewColorForWheelColor(colors[i]);
        PTColorConversionColor2RGB(preview, &c.red, &c.green, &c.blue);
        c.hex = PTColorConversionHexStringFromRGB(c.red, c.green, c.blue);
        out.push_back(c);
    }
    return out;
}

// Control characters would break a line-based format or a terminal; they become spaces.
QString singleLine(const QString& text)
{
    // Characters are replaced one for one, so the length stays the same and a carriage return with
    // a line feed leaves two spaces. Tabs go as well, which keeps the tab before a GIMP palette
    // name the only one on its line.
    QString out = text;
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = QLatin1Char(' ');
    return out;
}

// The integer components of the colour's hexadecimal text, so that every format agrees with what the
// application shows.
int componentFromHex(const QString& hex, int index)
{
    // For "FF8000", index 1 takes the two digits "80" and gives 128.
    return hex.mid(index * 2, 2).toInt(nullptr, 16);
}

// --- Adobe Swatch Exchange ----------------------------------------------------------------------------

// Names are UTF-16 with a terminating NUL and a 16-bit length counting it.
constexpr int kMaximumASENameUnits = 0xFFFE;

void appendU16(QByteArray& out, quint16 v)
{
    // Big-endian on every machine, since the bytes are ordered by qToBigEndian and not by the
    // processor.
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void appendU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void appendF32(QByteArray& out, float v)
{
    // Copies the float's bit pattern, so that it is written in the same byte order as the integers
    // and is not converted to a whole number.
    quint32 bits = 0;
    std::memcpy(&bits, &v, 4);
    appendU32(out, bits);
}

void appendASEName(QByteArray& out, const QString& name)
{
    // The limit leaves room for the terminating NUL: 65534 units plus one is 65535, the largest
    // count 16 bits hold. "Red" is written as the count 4, three units and a zero, 10 bytes in
    // all.
    const QString clipped = name.left(kMaximumASENameUnits);
    appendU16(out, quint16(clipped.size() + 1));
    for (const QChar c : clipped) appendU16(out, c.unicode());
    appendU16(out, 0);
}

// The length covers the body alone, without the type and the length field, so a body must be
// complete before it is appended.
void appendBlock(QByteArray& out, quint16 type, const QByteArray& body)
{
    appendU16(out, type);
    appendU32(out, quint32(body.size()));
    out += body;
}

QByteArray aseData(PTWheel& wheel)
{
    const std::vector<ExportColor> colors = exportColors(wheel);
    QByteArray out("ASEF", 4);
    appendU16(out, 1);
    appendU16(out, 0);
    // The group's opening and closing blocks count as well: three colours make five blocks.
    appendU32(out, quint32(colors.size() + 2));

    QByteArray group;
    appendASEName(group, PTWheelExportPaletteName(wheel));
    appendBlock(out, 0xC001, group);
    for (const ExportColor& c : colors) {
        QByteArray entry;
        appendASEName(entry, c.name);
        // The colour model is a field of exactly four characters, hence the trailing space.
        entry.append("RGB ", 4);
        appendF32(entry, c.red);
        appendF32(entry, c.green);
        appendF32(entry, c.blue);
        appendU16(entry, 0); // global
        appendBlock(out, 0x0001, entry);
    }
    // The closing block has no body, so its length is 0.
    appendBlock(out, 0xC002, QByteArray());
    return out;
}

// --- Text formats -------------------------------------------------------------------------------------

QByteArray gplData(PTWheel& wheel)
{
    const std::vector<ExportColor> colors = exportColors(wheel);
    // The column count follows the number of colours within 1 to 16: none gives 1, five give 5 and
    // forty give 16.
    QString out = QStringLiteral("GIMP Palette\nName: %1\nColumns: %2\n#\n")
                      .arg(singleLine(PTWheelExportPaletteName(wheel)))
                      .arg(qBound(1, int(colors.size()), 16));
    for (const ExportColor& c : colors)
        out += QString::asprintf("%3d %3d %3d\t", componentFromHex(c.hex, 0), componentFromHex(c.hex, 1), componentFromHex(c.hex, 2))
               + singleLine(c.name) + QLatin1Char('\n');
    return out.toUtf8();
}

QByteArray cssData(PTWheel& wheel)
{
    const std::vector<ExportColor> colors = exportColors(wheel);
    // The comment holds the user's text: it must not be able to end the comment.
    QString title = singleLine(PTWheelExportPaletteName(wheel));
    // Done after singleLine, which puts spaces in place of control characters and so cannot bring
    // a star and a slash together.
    title.replace(QLatin1String("*/"), QLatin1String("* /"));
    QString scheme = PTWheel::nameOfColorScheme(wheel.colorScheme());
    QString out = QStringLiteral("/* %1%2 */\n:root {\n").arg(title, scheme.isNull() ? QString() : QStringLiteral(" (%1)").arg(scheme));
    QSet<QString> used;
    for (const ExportColor& c : colors) {
        const QString base = PTWheelExportCSSIdentifier(c.name);
        QString identifier = base;
        // Equal names get a number from 2 upwards until one is free, since a repeated variable
        // would override the earlier one. "Red 2", "Red", "Red" become red-2, red and red-3,
        // because red-2 is already taken.
        for (int n = 2; used.contains(identifier); ++n) identifier = QStringLiteral("%1-%2").arg(base).arg(n);
        used.insert(identifier);
        out += QStringLiteral("  --%1: #%2;\n").arg(identifier, c.hex);
    }
    out += QLatin1String("}\n");
    return out.toUtf8();
}

QByteArray jsonData(PTWheel& wheel)
{
    QJsonArray array;
    for (const ExportColor& c : exportColors(wheel)) {
        // QJsonObject keeps its keys sorted, so the order of the inserts does not decide the order
        // in the file. The array does keep the order of the colours.
        QJsonObject color;
        color.insert(QStringLiteral("name"), c.name);
        color.insert(QStringLiteral("type"), c.type);
        color.insert(QStringLiteral("hex"), QStringLiteral("#") + c.hex);
        array.append(color);
    }
    QJsonObject root;
    root.insert(QStringLiteral("name"), PTWheelExportPaletteName(wheel));
    const QString scheme = PTWheel::nameOfColorScheme(wheel.colorScheme());
    // A scheme without a name is written as its number, so a reader must expect either a string or
    // a number here.
    root.insert(QStringLiteral("scheme"), scheme.isNull() ? QJsonValue(wheel.colorScheme()) : QJsonValue(scheme));
    // Any mode other than RGB is written as "RYB".
    root.insert(QStringLiteral("mode"), wheel.mode() == PTWheelModeRGB ? QStringLiteral("RGB") : QStringLiteral("RYB"));
    root.insert(QStringLiteral("colors"), array);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace

// Ignores case and outer spaces, so " CSS " is accepted. The names here, in
// PTWheelExportFormatNames and in PTWheelExportFileExtension must be kept in step when a format is
// added.
std::optional<PTWheelExportFormat> PTWheelExportFormatNamed(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("ase")) return PTWheelExportFormat::ASE;
    if (n == QLatin1String("gpl")) return PTWheelExportFormat::GPL;
    if (n == QLatin1String("css")) return PTWheelExportFormat::CSS;
    if (n == QLatin1String("json")) return PTWheelExportFormat::JSON;
    if (n == QLatin1String("html")) return PTWheelExportFormat::HTML;
    return std::nullopt;
}

QStringList PTWheelExportFormatNames()
{
    return {QStringLiteral("ase"), QStringLiteral("gpl"), QStringLiteral("css"), QStringLiteral("json"), QStringLiteral("html")};
}

QString PTWheelExportFileExtension(PTWheelExportFormat format)
{
    switch (format) {
    case PTWheelExportFormat::ASE: return QStringLiteral("ase");
    case PTWheelExportFormat::GPL: return QStringLiteral("gpl");
    case PTWheelExportFormat::CSS: return QStringLiteral("css");
    case PTWheelExportFormat::JSON: return QStringLiteral("json");
    case PTWheelExportFormat::HTML: return QStringLiteral("html");
    }
    // Reached only for a value outside the listed formats, because each case returns.
    return QString();
}

bool PTWheelExportFormatIsText(PTWheelExportFormat format)
{
    return format != PTWheelExportFormat::ASE;
}

QString PTWheelExportPaletteName(const PTWheel& wheel)
{
    // Takes the e-mail subject, so files and messages carry the same name, including the default
    // for an unnamed wheel.
    return PTWheelEmailSubject(wheel);
}

// Falls back from the colour's own name to its localized type and then to its position counted
// from 1, so index 2 gives "Color 3". An index out of range or an empty entry gives a null string.
QString PTWheelExportColorName(PTWheel& wheel, int index)
{
    const auto& colors = wheel.colors();
    if (index < 0 || index >= int(colors.size()) || !colors[index]) return QString();
    const QString name = colors[index]->name().trimmed();
    // Trimming serves only to detect a blank name; a name with content is returned with its
    // spaces.
    if (!name.isEmpty()) return colors[index]->name();
    const QString type = colors[index]->typeAsLocalizedString();
    if (!type.isEmpty()) return type;
    return QStringLiteral("Color %1").arg(index + 1);
}

// Lowers the case and joins runs of letters and digits with single dashes: "Sky Blue!" becomes
// "sky-blue", "50% Grey" becomes "color-50-grey" and a name without letters or digits becomes
// "color". The results are not unique; cssData sees to that.
QString PTWheelExportCSSIdentifier(const QString& name)
{
    QString out;
    bool pendingDash = false;
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber() && !c.isSurrogate()) {
            // The dash waits for the next letter or digit, so several separators make one dash,
            // and none stands at the start or the end.
            if (pendingDash && !out.isEmpty()) out += QLatin1Char('-');
            pendingDash = false;
            out += c;
        } else {
            pendingDash = true;
        }
    }
    if (out.isEmpty()) return QStringLiteral("color");
    if (out.front().isDigit()) out.prepend(QLatin1String("color-"));
    return out;
}

QByteArray PTWheelExportData(PTWheel& wheel, PTWheelExportFormat format)
{
    switch (format) {
    case PTWheelExportFormat::ASE: return aseData(wheel);
    case PTWheelExportFormat::GPL: return gplData(wheel);
    case PTWheelExportFormat::CSS: return cssData(wheel);
    case PTWheelExportFormat::JSON: return jsonData(wheel);
    case PTWheelExportFormat::HTML: {
        const QString templ = PTWheelEmailStandardTemplate();
        // Without a template the result is empty, which PTWheelExportWriteToFile reports as false.
        return templ.isNull() ? QByteArray() : PTWheelEmailBodyWithTemplate(wheel, templ).toUtf8();
    }
    }
    return QByteArray();
}

bool PTWheelExportWriteToFile(PTWheel& wheel, PTWheelExportFormat format, const QString& path)
{
    const QByteArray data = PTWheelExportData(wheel, format);
    // Tested before the file is touched, so a failed export does not replace an existing file with
    // an empty one.
    if (data.isEmpty() || path.isEmpty()) return false;
    return platform::PropertyList::writeDataToFile(data, path);
}
