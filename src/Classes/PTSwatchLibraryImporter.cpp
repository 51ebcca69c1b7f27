/*
 * Turns the bytes of a swatch file in one of three formats into a library dictionary, and installs
 * or removes such dictionaries in the user's library folder. The suffix picks the format, and that
 * format's reader checks its input and hands colours one by one to a shared builder, which applies
 * the same rules on names, duplicates and count to them all. The first bad colour or line refuses
 * the whole file, so no partial library comes out. Parsing touches no shared state; installing and
 * removing change the disk first and then drop the shared controller's cached copy.
 */
#include "PTSwatchLibraryImporter.h"

#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "Paths.h"
#include "PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

using Result = PTSwatchLibraryImporter::Result;

// Leaves `library` unset, which is how importFile tells a refusal from a success.
Result refused(const QString& error)
{
    Result result;
    result.error = error;
    return result;
}

// Values are kept to two decimals: what a colour book prints, without float noise (0.3f × 100).
double twoDecimals(double v) { return std::round(v * 100.0) / 100.0; }

// Takes components on the 0 to 255 scale, while the converter is given 0 to 1. The text serves as
// the name of a colour that has none.
QString hexText(const double rgb[3])
{
    return PTColorConversionHexStringFromRGB(float(rgb[0] / 255.0), float(rgb[1] / 255.0), float(rgb[2] / 255.0));
}

// Collects the colours in file order: the first colour of a name wins, names are checked, and the
// count is capped.
class LibraryBuilder {
public:
    // False with `error` set when the colour cannot be taken.
    bool add(QString name, const double rgb[3], const QVariantMap& extra, const QString& where)
    {
        // Trimming comes before the checks and the duplicate test, so "Red" and " Red " are the
        // same name.
        name = name.trimmed();
        // Nameless colours with equal hexadecimal text share a name and therefore collapse into
        // one entry.
        if (name.isEmpty()) name = hexText(rgb);
        // The length is counted in UTF-16 units, as QString stores them.
        if (name.size() > PTSwatchLibraryImporter::maximumNameLength) {
            error = QStringLiteral("%1: the name is longer than %2 characters")
                        .arg(where).arg(PTSwatchLibraryImporter::maximumNameLength);
            return false;
        }
        // The loop sees single UTF-16 units, so a character above U+FFFF, stored as a surrogate
        // pair, is refused along with control characters.
        for (const QChar c : name) {
            if (c.category() == QChar::Other_Control || c.isNonCharacter() || c.isSurrogate()) {
                error = QStringLiteral("%1: the name holds a control character").arg(where);
                return false;
            }
        }
        // A repeated name counts as success and is dropped. Testing this before the cap lets a
        // full library still accept repeats.
        if (m_seen.contains(name)) return true;
        if (m_names.size() >= PTSwatchLibraryImporter::maximumNumberOfColors) {
            error = QStringLiteral("the file holds more than %1 colours").arg(PTSwatchLibraryImporter::maximumNumberOfColors);
            return false;
        }
        // The RGB keys are written after the format's extra values, so they win if a key were ever
        // in both. Rounding is half away from zero: a grey of 0.5 arrives as 127.5 and is stored
        // as 128.
        QVariantMap record = extra;
        record.insert(PTSwatchLibraryKeyRed, qint64(std::lround(rgb[0])));
        record.insert(PTSwatchLibraryKeyGreen, qint64(std::lround(rgb[1])));
        record.insert(PTSwatchLibraryKeyBlue, qint64(std::lround(rgb[2])));
        // The three containers must grow together: the set answers the duplicate test, the list
        // keeps file order, and the map, which sorts by key, holds the records.
        m_seen.insert(name);
        m_names.append(name);
        m_info.insert(name, record);
        return true;
    }

    // Call once after the last add. The count reported is of the colours kept, so skipped
    // duplicates are not in it.
    Result finish()
    {
        if (m_names.isEmpty()) return refused(QStringLiteral("the file holds no colours"));
        Result result;
        result.numberOfColors = int(m_names.size());
        QVariantMap library;
        library.insert(PTSwatchLibraryKeyColorNames, m_names);
        library.insert(PTSwatchLibraryKeyColorInfo, m_info);
        result.library = library;
        return result;
    }

    // Meaningful only after add, or AseReader's fail, has returned false.
    QString error;

private:
    QSet<QString> m_seen;
    QVariantList m_names;
    QVariantMap m_info;
};

// NaN and infinity can be spelled by the bits of a float in a file. Rejecting them here keeps them
// out of the conversions and out of lround, which has no defined result for them.
bool inRange(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// --- Adobe Swatch Exchange ---------------------------------------------------------------------------
// "ASEF", version 1.x, a block count, then blocks: type (16 bits), length (32 bits), body. All numbers
// big-endian. Group starts and ends are flattened away; a colour entry holds a UTF-16 name with its
// terminating NUL, a four-character model, its float values and a colour type.

class AseReader {
public:
    // Only a reference is kept, so the byte array must outlive the reader.
    explicit AseReader(const QByteArray& data) : m_data(data) {}

    // Walks the blocks with `pos` at the start of the next one. Each length is checked before
    // `pos` moves, so `pos` never passes the end and the subtractions from the data size stay
    // non-negative.
    Result read()
    {
        // Twelve bytes cover the signature (0 to 3), the major version (4), the minor version (6),
        // which is not looked at, and the block count (8).
        if (m_data.size() < 12 || std::memcmp(m_data.constData(), "ASEF", 4) != 0)
            return refused(QStringLiteral("not an Adobe Swatch Exchange file"));
        const quint16 major = u16(4);
        if (major != 1) return refused(QStringLiteral("Adobe Swatch Exchange version %1 is not supported").arg(major));
        const quint32 blocks = u32(8);
        qsizetype pos = 12;
        // The count is taken from the file but nothing is allocated from it. An exaggerated count
        // ends in a refusal as soon as fewer than six bytes remain for a block header.
        for (quint32 i = 0; i < blocks; ++i) {
            const QString where = QStringLiteral("block %1").arg(i + 1);
            if (m_data.size() - pos < 6) return refused(QStringLiteral("the file ends before %1").arg(where));
            const quint16 type = u16(pos);
            const quint32 length = u32(pos + 2);
            pos += 6;
            // The comparison is made in 64 bits, so a length near 4294967295 cannot wrap around
            // and pass.
            if (length > quint64(m_data.size() - pos))
                return refused(QStringLiteral("%1 runs past the end of the file").arg(where));
            if (type == 0x0001 && !readColor(pos, qsizetype(length), where)) return refused(m_builder.error);
            // Advances by the declared length rather than by what readColor consumed. This steps
            // over the colour type, any extra bytes in a colour block, and whole blocks of other
            // types.
            pos += qsizetype(length);
        }
        return m_builder.finish();
    }

private:
    // These readers do no bounds check; callers must first make sure the bytes are there. The
    // offsets need not be aligned.
    quint16 u16(qsizetype at) const { return qFromBigEndian<quint16>(m_data.constData() + at); }
    quint32 u32(qsizetype at) const { return qFromBigEndian<quint32>(m_data.constData() + at); }
    float f32(qsizetype at) const
    {
        // The bytes are put in host order as an integer first, then copied into the float, since
        // reading one type through a pointer to the other is undefined.
        const quint32 bits = u32(at);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    // Stores the message in the builder, so read finds the reason in one place whether the parsing
    // or the builder refused.
    bool fail(const QString& message)
    {
        m_builder.error = message;
        return false;
    }

    // Reads one colour body, checking each part against `end` before touching it. An RGB entry
    // named "Red" takes 2 bytes for the unit count, 8 for three letters and the NUL, 4 for the
    // model and 12 for the floats, then the colour type.
    bool readColor(qsizetype pos, qsizetype length, const QString& where)
    {
        const qsizetype end = pos + length;
        if (length < 2) return fail(QStringLiteral("%1 is too short for a colour").arg(where));
        // The count is in UTF-16 units and includes the terminator, so the byte length is twice
        // this.
        const qsizetype units = u16(pos);
        pos += 2;
        // The extra 4 reserves room for the model, which is then read without a check of its own.
        if (units * 2 + 4 > end - pos) return fail(QStringLiteral("%1: the name runs past the block").arg(where));
        QByteArray nameBytes = m_data.mid(pos, units * 2);
        pos += units * 2;
        // Drops a single terminator if there is one; a NUL left elsewhere is refused below. A
        // count of zero gives an empty name, which the builder replaces with the hexadecimal text.
        if (nameBytes.size() >= 2 && nameBytes.endsWith(QByteArray(2, '\0'))) nameBytes.chop(2);
        // Stateless makes a sequence cut off at the end an error instead of something kept for a
        // next call. The decoding happens on conversion to QString, so hasError has to be asked
        // afterwards.
        QStringDecoder decoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        const QString name = decoder(nameBytes);
        if (decoder.hasError()) return fail(QStringLiteral("%1: the name is not valid UTF-16").arg(where));
        if (name.contains(QChar(0))) return fail(QStringLiteral("%1: the name holds a control character").arg(where));

        // The model is always four bytes, so the shorter names are compared with their padding
        // space.
        const QByteArray model = m_data.mid(pos, 4);
        pos += 4;
        int count = 0;
        if (model == "RGB ") count = 3;
        else if (model == "CMYK") count = 4;
        else if (model == "LAB ") count = 3;
        else if (model == "Gray") count = 1;
        else {
            QString shown;
            // Bytes outside printable ASCII appear as "?", which keeps raw file bytes out of the
            // message.
            for (const char c : model) shown += (c >= 0x20 && c < 0x7f) ? QLatin1Char(c) : QLatin1Char('?');
            return fail(QStringLiteral("%1: the colour model \"%2\" is not RGB, CMYK, LAB or Gray").arg(where, shown.trimmed()));
        }
        // Only the floats have to fit; the colour type after them is neither read nor required.
        if (count * 4 > end - pos) return fail(QStringLiteral("%1: the colour values run past the block").arg(where));
        double v[4] = {0, 0, 0, 0};
        for (int k = 0; k < count; ++k) v[k] = f32(pos + 4 * k);

        double rgb[3];
        QVariantMap extra;
        if (model == "RGB " || model == "Gray") {
            for (int k = 0; k < count; ++k)
                if (!inRange(v[k], 0, 1)) return fail(QStringLiteral("%1: a colour value is not a number from 0 to 1").arg(where));
            // Grey repeats its one value in all three components.
            for (int k = 0; k < 3; ++k) rgb[k] = (model == "Gray" ? v[0] : v[k]) * 255.0;
        } else if (model == "CMYK") {
            for (int k = 0; k < 4; ++k)
                if (!inRange(v[k], 0, 1)) return fail(QStringLiteral("%1: a CMYK value is not a number from 0 to 1").arg(where));
            // The file holds fractions and the conversion takes percentages. The ink values are
            // also kept in the record, because the RGB result cannot be turned back into them.
            PTSwatchLibraryImporter::rgbFromCMYK(v[0] * 100, v[1] * 100, v[2] * 100, v[3] * 100, rgb);
            extra.insert(QStringLiteral("Cyan"), twoDecimals(v[0] * 100));
            extra.insert(QStringLiteral("Magenta"), twoDecimals(v[1] * 100));
            extra.insert(QStringLiteral("Yellow"), twoDecimals(v[2] * 100));
            extra.insert(QStringLiteral("Black"), twoDecimals(v[3] * 100));
        } else {
            // Lightness is stored as a fraction and scaled by 100 below, while a and b are stored
            // at full scale and pass through unchanged.
            if (!inRange(v[0], 0, 1) || !inRange(v[1], -128, 128) || !inRange(v[2], -128, 128))
                return fail(QStringLiteral("%1: a Lab value is out of range").arg(where));
            PTSwatchLibraryImporter::rgbFromLab(v[0] * 100, v[1], v[2], rgb);
            extra.insert(QStringLiteral("L"), twoDecimals(v[0] * 100));
            extra.insert(QStringLiteral("a"), twoDecimals(v[1]));
            extra.insert(QStringLiteral("b"), twoDecimals(v[2]));
        }
        return m_builder.add(name, rgb, extra, where);
    }

    const QByteArray& m_data;
    LibraryBuilder m_builder;
};

// --- Text formats ------------------------------------------------------------------------------------

std::optional<QString> decodeUtf8(const QByteArray& data)
{
    // As with the names above, the conversion to QString must come before hasError for the error
    // to be seen.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(data);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// A whole number from 0 to 255, written as digits only.
std::optional<int> component(const QString& text)
{
    const QString t = text.trimmed();
    // Three digits at most means toInt cannot overflow. Leading zeros are accepted: "007" is 7.
    if (t.isEmpty() || t.size() > 3) return std::nullopt;
    // Compares with ASCII digits because isDigit also accepts digits of other scripts. Signs and
    // decimal points fail here too.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int v = t.toInt();
    if (v > 255) return std::nullopt;
    return v;
}

// Text that is meant as a number, right or wrong ("300", "-1", "0.5", "nan" is not): a header's words are not.
bool looksNumeric(const QString& text)
{
    // Deliberately looser than component: it accepts malformed numbers, so that readCsv reports a
    // bad first row instead of skipping it as a header.
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('+') && c != QLatin1Char('.')) return false;
    return true;
}

// "FF8000" or "#ff8000": exactly six hexadecimal digits.
std::optional<QString> hexComponent(const QString& text)
{
    QString t = text.trimmed();
    // Removes one "#" at most; a second one would make the length or digit test fail.
    if (t.startsWith(QLatin1Char('#'))) t.remove(0, 1);
    if (t.size() != 6) return std::nullopt;
    for (const QChar c : t)
        if (!std::isxdigit(c.toLatin1()) || c.unicode() > 0x7f) return std::nullopt;
    return t;
}

// Reads the palette line by line after its signature line. Header fields, comments and blank lines
// are skipped wherever they occur, and any other line must be a colour.
Result readGpl(const QByteArray& data)
{
    const auto text = decodeUtf8(data);
    if (!text) return refused(QStringLiteral("the file is not UTF-8 text"));
    // split returns at least one element even for empty text, so first() below has something to
    // return.
    const QStringList lines = text->split(QLatin1Char('\n'));
    if (lines.first().trimmed() != QLatin1String("GIMP Palette")) return refused(QStringLiteral("not a GIMP palette"));
    LibraryBuilder builder;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString where = QStringLiteral("line %1").arg(i + 1);
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
        if (trimmed.startsWith(QLatin1String("Name:")) || trimmed.startsWith(QLatin1String("Columns:"))) continue;
        // Three numbers separated by white space, then the name (the rest of the line, may be empty).
        qsizetype pos = 0;
        double rgb[3];
        for (int k = 0; k < 3; ++k) {
            while (pos < line.size() && line[pos].isSpace()) ++pos;
            // On a line with too few numbers `start` reaches the end, the piece is empty and
            // component rejects it. For "255 128 0 Dark Orange" the loop stops just after the 0,
            // leaving " Dark Orange" as the name.
            const qsizetype start = pos;
            while (pos < line.size() && !line[pos].isSpace()) ++pos;
            const auto v = component(line.mid(start, pos - start));
            if (!v) return refused(QStringLiteral("%1: expected three whole numbers from 0 to 255 before the name").arg(where));
            rgb[k] = *v;
        }
        // The rest still has its leading white space, which add trims; an empty rest gets a
        // hexadecimal name.
        if (!builder.add(line.mid(pos), rgb, {}, where)) return refused(builder.error);
    }
    return builder.finish();
}

// Fields of one CSV record (RFC 4180 quoting); nothing for an unterminated quote.
std::optional<QStringList> csvFields(const QString& line)
{
    // The field `"Red, ""warm""",200,30,40` splits into four: the comma inside quotes is kept and
    // each doubled quote becomes one, giving `Red, "warm"`, then 200, 30 and 40.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += c;
                    // Steps over the second quote of the pair, which would otherwise close the
                    // field.
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted) return std::nullopt;
    // The last field has no comma after it, so it is added here. A trailing comma therefore yields
    // an empty final field.
    fields << field;
    return fields;
}

// Each line is a record of its own, so a quoted field has to close on the line where it opens. The
// field count picks the form line by line: four for decimal components, two for hexadecimal.
Result readCsv(const QByteArray& data)
{
    const auto text = decodeUtf8(data);
    if (!text) return refused(QStringLiteral("the file is not UTF-8 text"));
    const QStringList lines = text->split(QLatin1Char('\n'));
    LibraryBuilder builder;
    bool first = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString where = QStringLiteral("line %1").arg(i + 1);
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const auto fields = csvFields(line);
        if (!fields) return refused(QStringLiteral("%1: a quoted field is not closed").arg(where));
        // Cleared before the branches, so only the first non-blank line can be taken as a header,
        // whichever way that line ends.
        const bool wasFirst = std::exchange(first, false);
        double rgb[3];
        if (fields->size() == 4) {
            bool ok = true;
            for (int k = 0; k < 3; ++k) {
                const auto v = component(fields->at(k + 1));
                ok = ok && v.has_value();
                // The 0 is a mere placeholder; `ok` is then false and the line never reaches the
                // builder.
                rgb[k] = v.value_or(0);
            }
            if (!ok) {
                // All three cells must look like words. "Name,Red,Green,Blue" is skipped, but
                // "Rust,300,10,10" is refused, so a mistyped first colour is not silently lost.
                if (wasFirst && !looksNumeric(fields->at(1)) && !looksNumeric(fields->at(2)) && !looksNumeric(fields->at(3)))
                    continue; // a header line: name, red, green, blue
                return refused(QStringLiteral("%1: red, green and blue must be whole numbers from 0 to 255").arg(where));
            }
        } else if (fields->size() == 2) {
            const auto hex = hexComponent(fields->at(1));
            if (!hex) {
                if (wasFirst && !fields->at(1).trimmed().startsWith(QLatin1Char('#')) && !looksNumeric(fields->at(1)))
                    continue; // a header line: name, hex
                return refused(QStringLiteral("%1: the colour must be six hexadecimal digits").arg(where));
            }
            const platform::Color c = PTColorConversionColorFromHexString(*hex);
            // Rounding restores the whole number, since a component such as 128/255 is not exact
            // in floating point.
            rgb[0] = std::round(c.red * 255.0);
            rgb[1] = std::round(c.green * 255.0);
            rgb[2] = std::round(c.blue * 255.0);
        } else {
            return refused(QStringLiteral("%1: expected a name and red, green, blue (or a name and hexadecimal colour)").arg(where));
        }
        if (!builder.add(fields->first(), rgb, {}, where)) return refused(builder.error);
    }
    return builder.finish();
}

// Clamping comes first because colours outside sRGB arrive below 0 or above 1, and pow of a
// negative base would give NaN. A linear 0.5 becomes about 0.735, stored as 188.
double linearToSrgb(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

} // namespace

// Decides by the last suffix alone, in any letter case, without opening the file; the readers
// check the content.
std::optional<PTSwatchLibraryImporter::Format> PTSwatchLibraryImporter::formatForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ase")) return Format::ASE;
    if (suffix == QLatin1String("gpl")) return Format::GPL;
    if (suffix == QLatin1String("csv")) return Format::CSV;
    return std::nullopt;
}

PTSwatchLibraryImporter::Result PTSwatchLibraryImporter::libraryFromData(const QByteArray& data, Format format)
{
    if (data.isEmpty()) return refused(QStringLiteral("the file is empty"));
    // Repeated here although libraryFromFile tests the size as well, because data can be passed in
    // directly and a file can grow after that test.
    if (data.size() > maximumFileSize) return refused(QStringLiteral("the file is larger than a colour book can be"));
    switch (format) {
    case Format::ASE: return AseReader(data).read();
    case Format::GPL: return readGpl(data);
    case Format::CSV: return readCsv(data);
    }
    // Reached only by a value outside the enumeration.
    return refused(QStringLiteral("unknown format"));
}

PTSwatchLibraryImporter::Result PTSwatchLibraryImporter::libraryFromFile(const QString& path)
{
    const auto format = formatForPath(path);
    if (!format) return refused(QStringLiteral("the file is not a .ase, .gpl or .csv colour book"));
    const QFileInfo info(path);
    if (!info.exists()) return refused(QStringLiteral("the file does not exist"));
    if (!info.isFile()) return refused(QStringLiteral("not a regular file"));
    if (info.size() > maximumFileSize) return refused(QStringLiteral("the file is larger than a colour book can be"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(QStringLiteral("the file cannot be read"));
    // Asks for one byte more than allowed, so a file that grew since the size test is refused as
    // too large rather than cut off and parsed.
    const QByteArray data = file.read(maximumFileSize + 1);
    return libraryFromData(data, *format);
}

// Joins the identifier into the path without checking it; installLibrary and removeLibrary look it
// up in the library table first.
QString PTSwatchLibraryImporter::userLibraryPath(const QString& identifier)
{
    return platform::Paths::libraryDirectory() + QLatin1Char('/') + PTSwatchLibraryDirectory + QLatin1Char('/')
           + identifier + QStringLiteral(".plist");
}

// Replaces a known library's data with the user's. A failure at any step returns before the cache
// is touched, and `error` may be null.
bool PTSwatchLibraryImporter::installLibrary(const QVariantMap& library, const QString& identifier, QString* error)
{
    // Holding the shared pointer keeps the store alive to the end even if another thread
    // invalidates the shared controller.
    const auto store = PTSwatchLibraryController::sharedLibraryController();
    auto setError = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    // Must precede building the path, so that only identifiers from the table become file names.
    if (!store->libraryIdentifiers().contains(identifier))
        return setError(QStringLiteral("\"%1\" is not a swatch library").arg(identifier));
    const QString path = userLibraryPath(identifier);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return setError(QStringLiteral("the folder for swatch libraries cannot be made"));
    if (!platform::PropertyList::writeToFile(library, path))
        return setError(QStringLiteral("the library file cannot be written"));
    // Comes after the write: dropped earlier, the data could be loaded again from the old file by
    // another thread and stay cached.
    store->invalidateColorDataForLibrary(identifier);
    return true;
}

bool PTSwatchLibraryImporter::removeLibrary(const QString& identifier, QString* error)
{
    const auto store = PTSwatchLibraryController::sharedLibraryController();
    auto setError = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    if (!store->libraryIdentifiers().contains(identifier))
        return setError(QStringLiteral("\"%1\" is not a swatch library").arg(identifier));
    const QString path = userLibraryPath(identifier);
    const QFileInfo info(path);
    // exists() follows links and is false for a link whose target is gone. The second test lets
    // such a link be removed too.
    if (!info.exists() && !info.isSymLink()) return setError(QStringLiteral("no library of yours replaces \"%1\"").arg(identifier));
    if (!QFile::remove(path)) return setError(QStringLiteral("the library file cannot be removed"));
    // Follows the removal for the same reason as in installLibrary: the next request must not find
    // the old data in the cache.
    store->invalidateColorDataForLibrary(identifier);
    return true;
}

// Returns a null string on success and the reason otherwise. `numberOfColors` is optional and is
// left untouched on failure.
QString PTSwatchLibraryImporter::importFile(const QString& path, const QString& identifier, int* numberOfColors)
{
    const Result result = libraryFromFile(path);
    if (!result.library) return result.error;
    QString error;
    if (!installLibrary(*result.library, identifier, &error)) return error;
    if (numberOfColors) *numberOfColors = result.numberOfColors;
    return QString();
}

// Takes percentages and gives unrounded values from 0 to 255, without clamping, so callers check
// the range. For 0, 50, 100, 20 the factor `k` is 0.8 and the result is 204, 102, 0.
void PTSwatchLibraryImporter::rgbFromCMYK(double cyan, double magenta, double yellow, double black, double rgb[3])
{
    const double k = 1.0 - black / 100.0;
    rgb[0] = 255.0 * (1.0 - cyan / 100.0) * k;
    rgb[1] = 255.0 * (1.0 - magenta / 100.0) * k;
    rgb[2] = 255.0 * (1.0 - yellow / 100.0) * k;
}

// Takes L from 0 to 100 and gives unrounded values from 0 to 255. For L = 100 with a and b zero,
// fy is 1, XYZ equals the D50 white, the adaptation moves it to the D65 white, and all three
// results come out at about 255.
void PTSwatchLibraryImporter::rgbFromLab(double L, double a, double b, double rgb[3])
{
    // Lab (D50) to XYZ.
    constexpr double epsilon = 6.0 / 29.0;
    // The inverse is a cube above 6/29 and a straight line below. Both give about 0.008856 at the
    // joint, which for neutral colours lies at L = 8.
    auto finv = [](double t) { return t > epsilon ? t * t * t : 3.0 * epsilon * epsilon * (t - 4.0 / 29.0); };
    const double fy = (L + 16.0) / 116.0;
    const double X = 0.96422 * finv(fy + a / 500.0);
    const double Y = 1.00000 * finv(fy);
    const double Z = 0.82521 * finv(fy - b / 200.0);
    // Bradford adaptation D50 to D65.
    const double X65 = 0.9555766 * X - 0.0230393 * Y + 0.0631636 * Z;
    const double Y65 = -0.0282895 * X + 1.0099416 * Y + 0.0210077 * Z;
    const double Z65 = 0.0122982 * X - 0.0204830 * Y + 1.3299098 * Z;
    // XYZ (D65) to linear sRGB, then the transfer curve.
    const double r = 3.2404542 * X65 - 1.5371385 * Y65 - 0.4985314 * Z65;
    const double g = -0.9692660 * X65 + 1.8760108 * Y65 + 0.0415560 * Z65;
    const double bl = 0.0556434 * X65 - 0.2040259 * Y65 + 1.0572252 * Z65;
    // Saturated Lab colours can lie outside sRGB; linearToSrgb clamps each channel separately, so
    // the results stay within 0 to 255 but the hue may shift.
    rgb[0] = 255.0 * linearToSrgb(r);
    rgb[1] = 255.0 * linearToSrgb(g);
    rgb[2] = 255.0 * linearToSrgb(bl);
}
