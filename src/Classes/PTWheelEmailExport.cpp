#include "PTWheelEmailExport.h"

#include "Bundle.h"
#include "PTColorConversion.h"
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PTWheelModel.h"
#include "Scanner.h"
#include "UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>

namespace {

// A template is a small page; anything far larger is not one.
constexpr qint64 kMaximumTemplateBytes = 1 << 20;

const QString kRepeatOpen = QStringLiteral("<pt_colorRepeat>");
const QString kRepeatClose = QStringLiteral("</pt_colorRepeat>");

QString componentText(float value)
{
    // Rounded to the nearest integer, halves to the even neighbour, as "%.0f" does.
    return QString::asprintf("%.0f", double(value) * 255.0);
}

// Text cut at its tags: literal pieces and the indexes of the tags between them. Tags are matched in any
// letter case. Filling the tags in one pass gives what replacing each tag in turn over the whole text
// gives, because every value is HTML-escaped and so cannot hold a "<" that would start a later tag.
struct TaggedText {
    struct Piece {
        QString text;  // literal text, or the tag as written
        int tag = -1;
    };
    std::vector<Piece> pieces;

    TaggedText(const QString& text, const std::vector<QLatin1String>& tags)
    {
        qsizetype start = 0;
        for (qsizetype i = text.indexOf(QLatin1Char('<')); i >= 0; i = text.indexOf(QLatin1Char('<'), i + 1)) {
            for (int t = 0; t < int(tags.size()); ++t) {
                if (QStringView(text).mid(i, tags[t].size()).compare(tags[t], Qt::CaseInsensitive) != 0) continue;
                if (i > start) pieces.push_back({text.mid(start, i - start), -1});
                pieces.push_back({text.mid(i, tags[t].size()), t});
                start = i + tags[t].size();
                i = start - 1;
                break;
            }
        }
        if (start < text.size()) pieces.push_back({text.mid(start), -1});
    }

    // A null value leaves its tag as written.
    void appendFilled(QString& out, const QString* escapedValues) const
    {
        for (const Piece& p : pieces) out += p.tag < 0 || escapedValues[p.tag].isNull() ? p.text : escapedValues[p.tag];
    }
};

const std::vector<QLatin1String>& colorTags()
{
    static const std::vector<QLatin1String> tags = {
        QLatin1String("<pt_colorName/>"), QLatin1String("<pt_colorType/>"), QLatin1String("<pt_colorPropertyRed/>"),
        QLatin1String("<pt_colorPropertyGreen/>"), QLatin1String("<pt_colorPropertyBlue/>"), QLatin1String("<pt_colorPreviewColorHex/>")};
    return tags;
}

const std::vector<QLatin1String>& wheelTags()
{
    static const std::vector<QLatin1String> tags = {
        QLatin1String("<pt_wheelName/>"), QLatin1String("<pt_wheelType/>"), QLatin1String("<pt_wheelKeyColorPreviewColor/>"),
        QLatin1String("<pt_wheelColorCount/>"), QLatin1String("<pt_applicationProductPage/>")};
    return tags;
}

void appendExpandedBlock(QString& out, const PTWheelModel& wheel, const QString& block)
{
    const TaggedText tagged(block, colorTags());
    for (const PTWheelColorRef& color : wheel.colors()) {
        if (!color) continue;
        const std::optional<platform::Color> preview = wheel.previewColorForWheelColor(color.get());
        float red = 0, green = 0, blue = 0;
        PTColorConversionColor2RGB(preview, &red, &green, &blue);
        const QString values[] = {PTWheelEmailHTMLEscape(color->name()), PTWheelEmailHTMLEscape(color->typeAsLocalizedString()),
                                  componentText(red), componentText(green), componentText(blue),
                                  PTColorConversionHexStringFromColor(preview)};
        tagged.appendFilled(out, values);
    }
}

} // namespace

namespace {

bool isAllowedInURLSlow(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case '-':
    case '.': case '/': case ':': case ';': case '=': case '?': case '@': case '_': case '~':
        return true;
    default:
        return false;
    }
}

// The same answers from a table of the 256 byte values.
bool isAllowedInURL(char c)
{
    static const auto table = [] {
        std::array<bool, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = isAllowedInURLSlow(char(i));
        return t;
    }();
    return table[static_cast<unsigned char>(c)];
}

} // namespace

bool PTWheelEmailIsPlainHostName(const QString& host)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(?=.{1,253}(:|$))[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*(?::[0-9]{1,5})?$"));
    return pattern.match(host).hasMatch();
}

QString PTWheelEmailProductPageAddress()
{
    const QVariant stored = platform::UserDefaults::standard().objectForKey(PTAppPrefProductPageHost);
    QString host = stored.typeId() == QMetaType::QString ? stored.toString().trimmed() : QString();
    if (!PTWheelEmailIsPlainHostName(host)) host = PTAppProductPageDefaultHost;
    return QStringLiteral("http://%1/software/pallanto").arg(host);
}

QString PTWheelEmailStandardTemplate()
{
    const QString path = platform::Bundle::main().pathForResource(QStringLiteral("StandardEmailTemplate"), QStringLiteral("html"));
    if (path.isNull()) return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray data = file.read(kMaximumTemplateBytes + 1);
    if (data.size() > kMaximumTemplateBytes) return QString();
    return QString::fromUtf8(data);
}

QString PTWheelEmailHTMLEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString PTWheelEmailSubject(const PTWheelModel& wheel)
{
    const QString name = wheel.name();
    return name.isEmpty() ? wheel.defaultName() : name;
}

QString PTWheelEmailBodyWithTemplate(const PTWheelModel& wheel, const QString& templateText)
{
    platform::Scanner scanner(templateText);
    QString output;
    for (;;) {
        QString text;
        if (!scanner.scanUpToString(kRepeatOpen, &text)) break;
        output += text;
        scanner.scanString(kRepeatOpen);
        QString block;
        if (!scanner.scanUpToString(kRepeatClose, &block)) continue;
        if (!scanner.scanString(kRepeatClose)) continue; // the block ran to the end: dropped
        appendExpandedBlock(output, wheel, block);
    }

    // A scheme without a name leaves its tag as written.
    const QString scheme = wheel.colorSchemeAsLocalizedString();
    const QString values[] = {PTWheelEmailHTMLEscape(PTWheelEmailSubject(wheel)),
                              scheme.isNull() ? QString() : PTWheelEmailHTMLEscape(scheme),
                              PTColorConversionHexStringFromColor(wheel.previewColorForWheelColor(wheel.keyColor().get())),
                              QString::number(wheel.numberOfColors()), PTWheelEmailHTMLEscape(PTWheelEmailProductPageAddress())};
    QString filled;
    filled.reserve(output.size() + output.size() / 8);
    TaggedText(output, wheelTags()).appendFilled(filled, values);
    return filled;
}

QString PTWheelEmailEncode(const QString& text)
{
    // One pass does all four steps: a byte the URL allows stays, "&" becomes "%26", a tab, line feed or
    // carriage return goes (its escape would be deleted: every "%" of the text is itself escaped, so
    // "%09", "%0A" and "%0D" can only be those bytes' escapes), and every other byte is escaped.
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out(utf8.size() * 3, Qt::Uninitialized);
    char* o = out.data();
    for (const char c : utf8) {
        if (c == '&') {
            *o++ = '%', *o++ = '2', *o++ = '6';
        } else if (c == '\t' || c == '\n' || c == '\r') {
            continue;
        } else if (isAllowedInURL(c)) {
            *o++ = c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            *o++ = '%', *o++ = hex[byte >> 4], *o++ = hex[byte & 0xF];
        }
    }
    out.truncate(o - out.data());
    return QString::fromLatin1(out);
}

QString PTWheelEmailURLStringWithTemplate(const PTWheelModel& wheel, const QString& templateText)
{
    if (templateText.isNull()) return QString();
    const QString body = PTWheelEmailBodyWithTemplate(wheel, templateText);
    return QStringLiteral("mailto:?subject=%1&body=%2")
        .arg(PTWheelEmailEncode(PTWheelEmailSubject(wheel)), PTWheelEmailEncode(body));
}

QString PTWheelEmailURLString(const PTWheelModel& wheel)
{
    return PTWheelEmailURLStringWithTemplate(wheel, PTWheelEmailStandardTemplate());
}

// The screen's wheel: its model holds what the message shows.
QString PTWheelEmailBodyWithTemplate(PTWheel& wheel, const QString& templateText)
{
    return PTWheelEmailBodyWithTemplate(wheel.model(), templateText);
}

QString PTWheelEmailSubject(const PTWheel& wheel)
{
    return PTWheelEmailSubject(wheel.model());
}

QString PTWheelEmailURLStringWithTemplate(PTWheel& wheel, const QString& templateText)
{
    return PTWheelEmailURLStringWithTemplate(wheel.model(), templateText);
}

QString PTWheelEmailURLString(PTWheel& wheel)
{
    return PTWheelEmailURLString(wheel.model());
}
