// The swatch exports, each read back by a reader written here from the formats' own definitions (or by
// Python's standard library), never by the code that wrote them.
#include <gtest/gtest.h>

#include "PTColorConversion.h"
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PTWheelExport.h"
#include "RunLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

using platform::Color;

namespace {

// Exports one wheel in five formats and reads the result back into plain structures that the tests
// compare with the wheel itself. ASE and GPL go through the two readers below, JSON through Qt,
// JSON and HTML through Python, and CSS is searched as text. Expected names and 8-bit values come
// from the wheel's preview colours by way of Swatch. The readers set ok only once they reach the
// end of the data, so a test must check ok before it trusts the rest.
struct Swatch {
    QString name;
    int red = 0, green = 0, blue = 0;
    bool operator==(const Swatch& o) const { return name == o.name && red == o.red && green == o.green && blue == o.blue; }
};

// GoogleTest finds this operator when a comparison of swatches fails and prints names and numbers
// with it; without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Swatch& s)
{
    return os << s.name.toStdString() << " " << s.red << "," << s.green << "," << s.blue;
}

// A triadic wheel with its key at exactly (1, 0.5, 0) and names that exports must carry as typed.
std::unique_ptr<PTWheel> makeWheel()
{
    auto wheel = std::make_unique<PTWheel>(QRectF(0, 0, 320, 320));
    wheel->applyDictionaryRepresentation(QVariantMap(), false);
    wheel->setColorScheme(PTWheelColorSchemeTriadic);
    wheel->matchKeyColorToColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    wheel->setName(QStringLiteral("Sun & <Moon>"));
    // Index 2 is left empty on purpose: that colour is the key, and exports must fall back to its
    // type as a name. The others bring a non-ASCII letter, quotes, a leading digit with a colon,
    // and a tab.
    const char* names[] = {"Grün", "Key \"Orange\"", "", "3rd: Violet", "Tab\there"};
    for (size_t i = 0; i < wheel->colors().size() && i < 5; ++i) wheel->colors()[i]->setName(QString::fromUtf8(names[i]));
    return wheel;
}

// The swatches the wheel shows: each colour's name and the hexadecimal text the application shows for
// its preview, so that every export agrees with what the user sees.
std::vector<Swatch> expectedSwatches(PTWheel& wheel)
{
    std::vector<Swatch> out;
    for (int i = 0; i < wheel.numberOfColors(); ++i) {
        // The text has six digits and no #, so FF8000 is cut into FF, 80 and 00, which give 255,
        // 128 and 0.
        const QString hex = PTColorConversionHexStringFromColor(wheel.previewColorForWheelColor(wheel.colors()[i]));
        out.push_back({PTWheelExportColorName(wheel, i), hex.mid(0, 2).toInt(nullptr, 16), hex.mid(2, 2).toInt(nullptr, 16),
                       hex.mid(4, 2).toInt(nullptr, 16)});
    }
    return out;
}

// --- Adobe Swatch Exchange, read as its specification lays it out ---------------------------------------

struct ASEFile {
    bool ok = false;
    int major = 0, minor = 0;
    QStringList groups;
    std::vector<Swatch> colors;
    std::vector<int> colorTypes;
    std::vector<std::vector<float>> floats;
};

// Walks the data with one cursor, at, and returns early with ok still false at the first thing
// that does not fit. Groups and colours read up to then stay in the result.
ASEFile readASE(const QByteArray& data)
{
    ASEFile f;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    qsizetype at = 0;
    // Tests that k more bytes remain without moving the cursor. The two readers below do move it
    // and make no such test themselves, so the header and each block are measured first.
    auto need = [&](qsizetype k) { return at + k <= n; };
    auto u16 = [&] { const quint16 v = qFromBigEndian<quint16>(p + at); at += 2; return v; };
    auto u32 = [&] { const quint32 v = qFromBigEndian<quint32>(p + at); at += 4; return v; };
    // The fixed header takes 12 bytes: 4 of signature, 2 and 2 of version, and 4 for the number of
    // blocks.
    if (!need(12) || std::memcmp(p, "ASEF", 4) != 0) return f;
    at = 4;
    f.major = u16();
    f.minor = u16();
    const quint32 blocks = u32();
    for (quint32 b = 0; b < blocks; ++b) {
        // A block opens with 6 bytes, a 2-byte type and a 4-byte length, and the length counts
        // only what follows them.
        if (!need(6)) return f;
        const quint16 type = u16();
        const quint32 length = u32();
        if (!need(length)) return f;
        const qsizetype end = at + length;
        QString name;
        // A group start (0xC001) and a colour (0x0001) both begin with a name. A block of another
        // type passes only with an empty body, because nothing here moves the cursor over one.
        if (type == 0xC001 || type == 0x0001) {
            // The count is in UTF-16 units and includes the closing NUL: "Key" is stored as 4, so
            // the loop takes 3 characters and the check after it takes the NUL.
            const quint16 units = u16();
            for (int i = 0; i + 1 < units; ++i) name += QChar(u16());
            if (u16() != 0) return f; // the terminating NUL
        }
        if (type == 0xC001) f.groups << name;
        if (type == 0x0001) {
            // The model name fills four bytes, so RGB carries a trailing space.
            if (std::memcmp(p + at, "RGB ", 4) != 0) return f;
            at += 4;
            std::vector<float> v(3);
            for (float& x : v) {
                // The float is stored big-endian, so its bits are first read as an integer in host
                // order and then copied unchanged into the float.
                const quint32 bits = u32();
                std::memcpy(&x, &bits, 4);
            }
            f.colorTypes.push_back(u16());
            f.floats.push_back(v);
            // The components stay in floats, unrounded, so this swatch carries a name only; its
            // zeros must not be compared with expected colours.
            f.colors.push_back({name, 0, 0, 0});
        }
        // The declared length must match what was read. For "Key" that is 2 for the count, 8 for
        // the name, 4 for the model, 12 for the floats and 2 for the type, 28 in all.
        if (at != end) return f;
    }
    // Bytes left over after the last block also make the file invalid.
    f.ok = at == n;
    return f;
}

// --- GIMP palette ---------------------------------------------------------------------------------------

struct GPLFile {
    bool ok = false;
    QString name;
    int columns = -1;
    std::vector<Swatch> colors;
};

// Takes the first line as the signature and sorts the others by how they begin. A line that is no
// field, comment or blank must be a colour, and one malformed colour ends the reading with ok
// false.
GPLFile readGPL(const QByteArray& data)
{
    GPLFile f;
    const QStringList lines = QString::fromUtf8(data).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines[0] != QLatin1String("GIMP Palette")) return f;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String("Name: "))) f.name = line.mid(6);
        else if (line.startsWith(QLatin1String("Columns: "))) f.columns = line.mid(9).toInt();
        else if (line.startsWith(QLatin1Char('#')) || line.isEmpty()) continue;
        else {
            // The first tab separates numbers from name, so a later tab would stay inside the
            // name.
            const int tab = line.indexOf(QLatin1Char('\t'));
            if (tab < 0) return f;
            // Collapsing the spaces first makes padded numbers split cleanly: " 51 102 153" gives
            // three parts and no empty ones.
            const QStringList rgb = line.left(tab).simplified().split(QLatin1Char(' '));
            if (rgb.size() != 3) return f;
            f.colors.push_back({line.mid(tab + 1), rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()});
        }
    }
    f.ok = true;
    return f;
}

QString hexOf(const Swatch& s)
{
    // 255, 128, 0 packs into 0xFF8000. The padding to six digits keeps leading zeros, so pure blue
    // is #0000FF and not #FF.
    return QStringLiteral("#") + QStringLiteral("%1").arg((s.red << 16) | (s.green << 8) | s.blue, 6, 16, QLatin1Char('0')).toUpper();
}

class ExportFormats : public ::testing::Test {
protected:
    void TearDown() override { platform::RunLoop::main().reset(); }
};

} // namespace

TEST_F(ExportFormats, ASEHoldsOneGroupOfGlobalRGBColours)
{
    auto wheel = makeWheel();
    const ASEFile ase = readASE(PTWheelExportData(*wheel, PTWheelExportFormat::ASE));
    ASSERT_TRUE(ase.ok);
    EXPECT_EQ(ase.major, 1);
    EXPECT_EQ(ase.minor, 0);
    EXPECT_EQ(ase.groups, QStringList{QStringLiteral("Sun & <Moon>")});
    ASSERT_EQ(ase.colors.size(), size_t(wheel->numberOfColors()));
    for (int type : ase.colorTypes) EXPECT_EQ(type, 0) << "global";
    // Names as typed, floats the previews' own components, not rounded.
    for (int i = 0; i < wheel->numberOfColors(); ++i) {
        const Color c = *wheel->previewColorForWheelColor(wheel->colors()[i]);
        // Exact equality is right here because the reader copies the float's bits; no decimal text
        // or 8-bit step lies between the preview and the file.
        EXPECT_EQ(ase.floats[i], (std::vector<float>{c.red, c.green, c.blue})) << i;
        EXPECT_EQ(ase.colors[i].name, expectedSwatches(*wheel)[i].name);
    }
    EXPECT_EQ(ase.colors[1].name, QStringLiteral("Key \"Orange\""));
    EXPECT_EQ(ase.colors[2].name, QStringLiteral("Key")) << "an unnamed colour goes by its type";
}

TEST_F(ExportFormats, GPLListsEveryColourOnItsOwnLine)
{
    auto wheel = makeWheel();
    const GPLFile gpl = readGPL(PTWheelExportData(*wheel, PTWheelExportFormat::GPL));
    ASSERT_TRUE(gpl.ok);
    EXPECT_EQ(gpl.name, QStringLiteral("Sun & <Moon>"));
    // As many columns as colours puts the whole wheel in one row of the palette.
    EXPECT_EQ(gpl.columns, wheel->numberOfColors());
    std::vector<Swatch> expected = expectedSwatches(*wheel);
    for (Swatch& s : expected) s.name.replace(QLatin1Char('\t'), QLatin1Char(' ')); // a tab would end the name
    EXPECT_EQ(gpl.colors, expected);
}

TEST_F(ExportFormats, JSONAndCSSCarryNamesTypesAndHex)
{
    auto wheel = makeWheel();
    const std::vector<Swatch> expected = expectedSwatches(*wheel);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(PTWheelExportData(*wheel, PTWheelExportFormat::JSON), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const QJsonObject root = doc.object();
    EXPECT_EQ(root.value("name").toString(), QStringLiteral("Sun & <Moon>"));
    EXPECT_EQ(root.value("scheme").toString(), QStringLiteral("Triadic"));
    EXPECT_EQ(root.value("mode").toString(), QStringLiteral("RYB"));
    const QJsonArray colors = root.value("colors").toArray();
    ASSERT_EQ(colors.size(), qsizetype(expected.size()));
    for (int i = 0; i < colors.size(); ++i) {
        const QJsonObject c = colors[i].toObject();
        EXPECT_EQ(c.value("name").toString(), expected[i].name);
        EXPECT_EQ(c.value("type").toString(), wheel->colors()[i]->typeAsString());
        EXPECT_EQ(c.value("hex").toString(), hexOf(expected[i]));
    }

    const QString css = QString::fromUtf8(PTWheelExportData(*wheel, PTWheelExportFormat::CSS));
    // The property names follow from makeWheel: quotes, colon and tab turn into hyphens, a leading
    // digit gets color- in front, and the unnamed key colour appears as --key.
    EXPECT_TRUE(css.contains(QStringLiteral("--grün: #")));
    EXPECT_TRUE(css.contains(QStringLiteral("--key-orange: #"))) << css.toStdString();
    EXPECT_TRUE(css.contains(QStringLiteral("--key: #FF8000;"))) << css.toStdString();
    EXPECT_TRUE(css.contains(QStringLiteral("--color-3rd-violet: #")));
    EXPECT_TRUE(css.contains(QStringLiteral("--tab-here: #")));
    EXPECT_TRUE(css.contains(QStringLiteral(":root {")));
}

TEST_F(ExportFormats, CSSIdentifiers)
{
    // A run of characters that cannot stand in the name becomes one hyphen, and hyphens at either
    // end are dropped. Letters are lower-cased, accented ones included, and a name with nothing
    // left becomes color.
    const struct {
        const char* name;
        const char* identifier;
    } cases[] = {
        {"Key Color", "key-color"}, {"  Sky -- Blue!! ", "sky-blue"}, {"", "color"}, {"***", "color"},
        {"1st", "color-1st"},       {"a}b{c;d", "a-b-c-d"},           {"Été", "été"},  {"--x--", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(PTWheelExportCSSIdentifier(QString::fromUtf8(c.name)), QString::fromUtf8(c.identifier)) << c.name;

    // Two colours of the same name get distinct properties.
    auto wheel = makeWheel();
    for (auto& color : wheel->colors()) color->setName(QStringLiteral("Same"));
    const QString css = QString::fromUtf8(PTWheelExportData(*wheel, PTWheelExportFormat::CSS));
    // The first colour keeps the plain name and numbering starts at 2 with the second.
    EXPECT_TRUE(css.contains(QStringLiteral("--same: #")));
    EXPECT_TRUE(css.contains(QStringLiteral("--same-2: #")));
    // A wheel name cannot end the comment it stands in.
    wheel->setName(QStringLiteral("a */ body { color: red } /*"));
    const QString hostile = QString::fromUtf8(PTWheelExportData(*wheel, PTWheelExportFormat::CSS));
    // The one closing mark allowed is that of the export's own heading comment; a second would
    // mean that the name's mark came through and the rest of it was read as rules.
    EXPECT_EQ(hostile.count(QStringLiteral("*/")), 1) << hostile.toStdString();
}

TEST_F(ExportFormats, PythonReadsTheFilesWritten)
{
    // A python3 that cannot be started also gives a non-zero result, so the test is skipped where
    // there is none.
    if (QProcess::execute(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("pass")}) != 0)
        GTEST_SKIP() << "no python3";
    auto wheel = makeWheel();
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("w.json"));
    const QString html = dir.filePath(QStringLiteral("w.html"));
    ASSERT_TRUE(PTWheelExportWriteToFile(*wheel, PTWheelExportFormat::JSON, json));
    ASSERT_TRUE(PTWheelExportWriteToFile(*wheel, PTWheelExportFormat::HTML, html));
    QProcess py;
    // With -c the arguments after the program start at sys.argv[1], so the JSON path is 1 and the
    // HTML path is 2. The parser decodes character references before handle_data, which is why the
    // second line looks for the name as typed.
    py.start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(
        "import json, sys, html.parser\n"
        "d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
        "print(d['name'] + '|' + ','.join(c['name'] + '=' + c['hex'] for c in d['colors']))\n"
        "class P(html.parser.HTMLParser):\n"
        "    text = []\n"
        "    tags = set()\n"
        "    def handle_starttag(self, t, a): self.tags.add(t)\n"
        "    def handle_data(self, d): self.text.append(d)\n"
        "p = P(); p.feed(open(sys.argv[2], encoding='utf-8').read())\n"
        "print('script' in p.tags, 'Sun & <Moon>' in ''.join(p.text))\n"), json, html});
    ASSERT_TRUE(py.waitForFinished(20000));
    // Skipping empty parts drops the piece after the last newline, leaving exactly the two printed
    // lines.
    const QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << py.readAllStandardError().toStdString();
    QStringList colors;
    for (const Swatch& s : expectedSwatches(*wheel))
        colors << s.name + QLatin1Char('=') + hexOf(s);
    EXPECT_EQ(lines[0], QStringLiteral("Sun & <Moon>|") + colors.join(QLatin1Char(',')));
    // False means that the page has no script tag, True that the wheel's name reads back from its
    // text with & and < intact.
    EXPECT_EQ(lines[1], QStringLiteral("False True"));
}

TEST_F(ExportFormats, FailedWriteKeepsWhatWasThere)
{
    auto wheel = makeWheel();
    QTemporaryDir dir;
    // A folder in the way and a path under a regular file: neither can become the export.
    const QString folder = dir.filePath(QStringLiteral("w.gpl"));
    // The folder is given a child so that clearing it to make room for the file would show up
    // below.
    ASSERT_TRUE(QDir().mkpath(folder + "/inside"));
    EXPECT_FALSE(PTWheelExportWriteToFile(*wheel, PTWheelExportFormat::GPL, folder));
    EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());

    const QString file = dir.filePath(QStringLiteral("earlier.css"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
    f.close();
    EXPECT_FALSE(PTWheelExportWriteToFile(*wheel, PTWheelExportFormat::CSS, file + "/w.css"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier"));
    // A null path is reported as a failed write as well.
    EXPECT_FALSE(PTWheelExportWriteToFile(*wheel, PTWheelExportFormat::GPL, QString()));
}
