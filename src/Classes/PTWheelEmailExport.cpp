/*
 * Turns a wheel into an HTML message and packs it into a mailto URL. The template is read from the
 * bundle, its repeat blocks are expanded for the wheel's colours, the wheel's own tags are filled
 * in, and subject and body are percent-escaped for the URL. Values pass through two separate
 * escapings in a fixed order: HTML when a tag is replaced, URL when the finished text is encoded.
 * A null string stands for a missing template and is passed on as a null URL.
 */
#include "PTWheelEmailExport.h"

#include "Bundle.h"
#include "PTColorConversion.h"
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "Scanner.h"
#include "UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

// Escaping matters beyond display: an inserted name has its angle brackets turned into entities,
// so it cannot match a tag that is replaced later.
void replaceTag(QString& text, const char* tag, const QString& value)
{
    text.replace(QLatin1String(tag), PTWheelEmailHTMLEscape(value), Qt::CaseInsensitive);
}

QString expandedBlock(PTWheel& wheel, const QString& block)
{
    QString out;
    for (const PTWheelColorRef& color : wheel.colors()) {
        // Empty entries give no copy of the block, and a wheel without colours makes the whole
        // block vanish.
        if (!color) continue;
        // The tags are filled in on a copy, so the block is still unfilled for the next colour.
        QString copy = block;
        const std::optional<platform::Color> preview = wheel.previewColorForWheelColor(color);
        float red = 0, green = 0, blue = 0;
        PTColorConversionColor2RGB(preview, &red, &green, &blue);
        replaceTag(copy, "<pt_colorName/>", color->name());
        replaceTag(copy, "<pt_colorType/>", color->typeAsLocalizedString());
        replaceTag(copy, "<pt_colorPropertyRed/>", componentText(red));
        replaceTag(copy, "<pt_colorPropertyGreen/>", componentText(green));
        replaceTag(copy, "<pt_colorPropertyBlue/>", componentText(blue));
        replaceTag(copy, "<pt_colorPreviewColorHex/>", PTColorConversionHexStringFromColor(preview));
        out += copy;
    }
    return out;
}

bool isAllowedInURL(char c)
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

} // namespace

// A label starts and ends with a letter or digit and has at most 63 characters (1 + 61 + 1). The
// lookahead limits the name before the port to 253. So "host-1:8080" passes, while "-host", "a..b"
// and an empty text fail.
bool PTWheelEmailIsPlainHostName(const QString& host)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(?=.{1,253}(:|$))[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*(?::[0-9]{1,5})?$"));
    return pattern.match(host).hasMatch();
}

QString PTWheelEmailProductPageAddress()
{
    const QVariant stored = platform::UserDefaults::standard().objectForKey(PTAppPrefProductPageHost);
    // A stored value that is not a string counts as empty, fails the host check and gives way to
    // the default. A text with a slash or a space fails too, so the host cannot alter the rest of
    // the address.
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
    // Asks for one byte more than the limit, so an oversized file shows itself without being read
    // whole: 1048576 bytes are accepted, 1048577 are not.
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

QString PTWheelEmailSubject(const PTWheel& wheel)
{
    const QString name = wheel.name();
    return name.isEmpty() ? wheel.defaultName() : name;
}

// Copies the plain text and expands the blocks in one pass, then fills in the wheel tags, which
// therefore work inside blocks too. With two colours, "Hi ", a block holding X and " Bye" give "Hi
// XXBye": the scanner skips the space before "Bye".
QString PTWheelEmailBodyWithTemplate(PTWheel& wheel, const QString& templateText)
{
    platform::Scanner scanner(templateText);
    QString output;
    for (;;) {
        QString text;
        // Fails at the end of the text, which is what ends the loop.
        if (!scanner.scanUpToString(kRepeatOpen, &text)) break;
        output += text;
        scanner.scanString(kRepeatOpen);
        QString block;
        if (!scanner.scanUpToString(kRepeatClose, &block)) continue;
        if (!scanner.scanString(kRepeatClose)) continue; // the block ran to the end: dropped
        output += expandedBlock(wheel, block);
    }

    replaceTag(output, "<pt_wheelName/>", PTWheelEmailSubject(wheel));
    const QString scheme = wheel.colorSchemeAsLocalizedString();
    // A null scheme name leaves the tag standing in the text, whereas an empty one would remove
    // it.
    if (!scheme.isNull()) replaceTag(output, "<pt_wheelType/>", scheme);
    replaceTag(output, "<pt_wheelKeyColorPreviewColor/>",
               PTColorConversionHexStringFromColor(wheel.previewColorForWheelColor(wheel.keyColor())));
    replaceTag(output, "<pt_wheelColorCount/>", QString::number(wheel.numberOfColors()));
    replaceTag(output, "<pt_applicationProductPage/>", PTWheelEmailProductPageAddress());
    return output;
}

QString PTWheelEmailEncode(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString escaped;
    // Room for the worst case, in which each byte becomes three characters.
    escaped.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isAllowedInURL(c)) {
            escaped += QLatin1Char(c);
        } else {
            // A plain char may be negative for bytes above 127, and the shift would then give an
            // index outside the digit table. As unsigned, the first byte of "é", 0xC3, gives
            // "%C3".
            const auto byte = static_cast<unsigned char>(c);
            escaped += QLatin1Char('%');
            escaped += QLatin1Char(hex[byte >> 4]);
            escaped += QLatin1Char(hex[byte & 0xF]);
        }
    }
    // The ampersand passes the first step but separates fields in a URL, so it is escaped
    // afterwards: "A&B" becomes "A%26B".
    escaped.replace(QLatin1String("&"), QLatin1String("%26"));
    // Removes real tabs and line breaks only. A typed "%0A" has become "%250A" by now, because the
    // percent sign itself is escaped, and does not match.
    escaped.remove(QLatin1String("%09"));
    escaped.remove(QLatin1String("%0A"));
    escaped.remove(QLatin1String("%0D"));
    return escaped;
}

QString PTWheelEmailURLStringWithTemplate(PTWheel& wheel, const QString& templateText)
{
    // Only a null template means failure; an empty one still gives a URL, with an empty body.
    if (templateText.isNull()) return QString();
    const QString body = PTWheelEmailBodyWithTemplate(wheel, templateText);
    // Both texts must go into one arg call, which fills the places in a single pass. With two
    // chained calls, an escape such as "%20" in the subject would be taken for a place to fill.
    return QStringLiteral("mailto:?subject=%1&body=%2")
        .arg(PTWheelEmailEncode(PTWheelEmailSubject(wheel)), PTWheelEmailEncode(body));
}

QString PTWheelEmailURLString(PTWheel& wheel)
{
    return PTWheelEmailURLStringWithTemplate(wheel, PTWheelEmailStandardTemplate());
}
