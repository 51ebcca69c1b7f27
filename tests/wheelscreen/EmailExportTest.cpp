// The e-mail export: the template's repeat blocks and tags, the escaping of inserted names, the URL
// encoding and the mailto URL built from the shipped template.
#include <gtest/gtest.h>

#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PTWheelEmailExport.h"
#include "RunLoop.h"
#include "UserDefaults.h"

#include <QUrl>
#include <QUrlQuery>

using platform::Color;

namespace {

// A complementary wheel whose key shows exactly (0.5, 0, 0), cut down to one colour and then the key.
std::unique_ptr<PTWheel> makeWheel(const QString& name, const QString& keyName = QStringLiteral("Key"))
{
    auto wheel = std::make_unique<PTWheel>(QRectF(0, 0, 320, 320));
    // Applying an empty dictionary leaves the wheel without colours, as makeEmptyWheel relies on,
    // so the scheme set next supplies them.
    wheel->applyDictionaryRepresentation(QVariantMap(), false);
    wheel->setColorScheme(PTWheelColorSchemeComplementary);
    wheel->matchKeyColorToColor(Color(0.5f, 0.0f, 0.0f, 1.0f));
    auto& colors = wheel->colors();
    // Takes the first colour, or the last when the first is the key. The copied reference keeps
    // this colour alive while the list is replaced below.
    const PTWheelColorRef other = colors.front() == wheel->keyColor() ? colors.back() : colors.front();
    // colors refers to the wheel's own list, so this assignment changes the wheel. The key is put
    // last, and tests rely on finding it at index 1.
    colors = {other, wheel->keyColor()};
    wheel->setName(name);
    wheel->keyColor()->setName(keyName);
    return wheel;
}

// No scheme is set after the empty dictionary, so the wheel has no colours and not even a key to
// rename.
std::unique_ptr<PTWheel> makeEmptyWheel(const QString& name)
{
    auto wheel = std::make_unique<PTWheel>(QRectF(0, 0, 320, 320));
    wheel->applyDictionaryRepresentation(QVariantMap(), false);
    wheel->setName(name);
    return wheel;
}

class EmailExport : public ::testing::Test {
protected:
    void TearDown() override
    {
        // User defaults are shared by the tests of a process, so a host left behind would change
        // the product page link in later ones.
        platform::UserDefaults::standard().removeObjectForKey(PTAppPrefProductPageHost);
        platform::RunLoop::main().reset();
    }
};

// The label is printed when a case fails; templ is the input and body the exact text expected from
// it.
struct TemplateCase {
    const char* label;
    const char* templ;
    const char* body; // for the complementary wheel named "W" with the key "Key" first
};


} // namespace

TEST_F(EmailExport, TemplateScannerSemantics)
{
    auto wheel = makeWheel(QStringLiteral("W"));
    ASSERT_EQ(wheel->numberOfColors(), 2);
    // One-letter names make the order of repetition visible in the results: A is the ordinary
    // colour and B the key.
    wheel->colors()[0]->setName(QStringLiteral("A"));
    wheel->colors()[1]->setName(QStringLiteral("B"));
    ASSERT_EQ(wheel->colors()[1], wheel->keyColor());

    // A block is repeated only if some text stands before it, counted from the start or from the
    // end of the previous block. That is why a block at the very start gives nothing, and why "h",
    // a block, a space and a second block give only "h11": the space is skipped, so no text lies
    // between the two. White space is skipped after a block's opening and closing tags, but white
    // space before the closing tag belongs to the block and is repeated with it, hence the two
    // spaces after each "</i>".
    const TemplateCase cases[] = {
        {"one block", "<h1><pt_wheelName/></h1><pt_colorRepeat>[<pt_colorName/>]</pt_colorRepeat><p>", "<h1>W</h1>[A][B]<p>"},
        {"white space after tags is skipped, trailing kept", "x<pt_colorRepeat>\n  <i><pt_colorName/></i>  </pt_colorRepeat>\n  y",
         "x<i>A</i>  <i>B</i>  y"},
        {"leading white space of the template is skipped", "  \n\tstart", "start"},
        {"no block: no colours, wheel tags filled", "<pt_wheelName/> has <pt_wheelColorCount/>", "W has 2"},
        {"unclosed block drops the rest", "head<pt_colorRepeat><pt_colorName/> tail", "head"},
        {"empty block copies its closing tag", "head<pt_colorRepeat> </pt_colorRepeat>tail", "head</pt_colorRepeat>tail"},
        {"block at the start gives an empty body", "<pt_colorRepeat><pt_colorName/></pt_colorRepeat>tail", ""},
        {"adjacent second block is dropped with the rest", "h<pt_colorRepeat>1</pt_colorRepeat> <pt_colorRepeat>2</pt_colorRepeat>t",
         "h11"},
        {"two blocks with text between", "h<pt_colorRepeat><pt_colorName/></pt_colorRepeat>|<pt_colorRepeat>-</pt_colorRepeat>t",
         "hAB|--t"},
        {"tags in capitals", "h<PT_COLORREPEAT><PT_COLORNAME/></Pt_ColorRepeat><PT_WHEELNAME/>", "hABW"},
        {"colour tags outside a block stay", "h<pt_colorName/>", "h<pt_colorName/>"},
        {"wheel tags inside a block", "h<pt_colorRepeat><pt_wheelName/>,</pt_colorRepeat>", "hW,W,"},
    };
    for (const TemplateCase& c : cases)
        EXPECT_EQ(PTWheelEmailBodyWithTemplate(*wheel, QString::fromUtf8(c.templ)), QString::fromUtf8(c.body)) << c.label;
}

TEST_F(EmailExport, ColourTagsGiveComponentsAndHex)
{
    auto wheel = makeWheel(QStringLiteral("W"));
    // The leading "h" is there because a template that starts with a block gives an empty body.
    // The type tag gives "Key" for the key colour, and the hexadecimal tags give the digits
    // without a "#".
    const QString body = PTWheelEmailBodyWithTemplate(
        *wheel, QStringLiteral("h<pt_colorRepeat><pt_colorType/> <pt_colorPropertyRed/>,<pt_colorPropertyGreen/>,"
                               "<pt_colorPropertyBlue/> <pt_colorPreviewColorHex/>;</pt_colorRepeat>"
                               "key <pt_wheelKeyColorPreviewColor/> <pt_wheelType/>"));
    // Red 0.5 x 255 = 127.5 rounds to the even 128; the key's hexadecimal text is 800000.
    EXPECT_TRUE(body.contains(QStringLiteral("Key 128,0,0 800000;"))) << body.toStdString();
    // Matching the end of the body shows that wheel tags after the block are filled as well, with
    // the same hexadecimal text as the key had inside it.
    EXPECT_TRUE(body.endsWith(QStringLiteral("key 800000 Complementary"))) << body.toStdString();
}

TEST_F(EmailExport, WheelWithoutColoursAndWithoutName)
{
    auto wheel = makeEmptyWheel(QString());
    const QString body = PTWheelEmailBodyWithTemplate(
        *wheel, QStringLiteral("h<pt_colorRepeat>[<pt_colorName/>]</pt_colorRepeat>|<pt_wheelColorCount/>|<pt_wheelName/>"));
    // With no colours the block is repeated zero times and leaves nothing between "h" and the bar.
    // The default name is escaped in the body but not in the subject below.
    EXPECT_EQ(body, QStringLiteral("h|0|") + PTWheelEmailHTMLEscape(wheel->defaultName()));
    EXPECT_FALSE(wheel->defaultName().isEmpty());
    EXPECT_EQ(PTWheelEmailSubject(*wheel), wheel->defaultName());
    wheel->setName(QStringLiteral(""));
    EXPECT_EQ(PTWheelEmailSubject(*wheel), wheel->defaultName());
}

TEST_F(EmailExport, InsertedNamesAreEscapedAndCannotInjectTags)
{
    // The key's name contains a wheel tag on purpose. If names went in unescaped before the wheel
    // tags were filled, that tag would be replaced by the wheel's name; escaping turns its "<"
    // into "&lt;", so it no longer reads as a tag.
    auto wheel = makeWheel(QStringLiteral("<b>Sun</b> & \"Moon\""), QStringLiteral("<script>alert(1)</script><pt_wheelName/>"));
    const QString body = PTWheelEmailBodyWithTemplate(
        *wheel, QStringLiteral("h<pt_colorRepeat>(<pt_colorName/>)</pt_colorRepeat><pt_wheelName/>"));
    EXPECT_TRUE(body.contains(QStringLiteral("(&lt;script&gt;alert(1)&lt;/script&gt;&lt;pt_wheelName/&gt;)"))) << body.toStdString();
    EXPECT_TRUE(body.endsWith(QStringLiteral("&lt;b&gt;Sun&lt;/b&gt; &amp; &quot;Moon&quot;"))) << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(body.contains(QStringLiteral("<b>")));
    // The subject is plain text: the name exactly as typed.
    EXPECT_EQ(PTWheelEmailSubject(*wheel), QStringLiteral("<b>Sun</b> & \"Moon\""));
}

TEST_F(EmailExport, EncodingSteps)
{
    // Line breaks and tabs are dropped, not encoded, while a space becomes %20. An "&" or "#" in
    // the text has to be encoded because it would otherwise end the field or begin a fragment, and
    // "%" because it begins an escape. Letters beyond ASCII are encoded byte by byte from UTF-8,
    // so "ü" becomes %C3%BC.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"Spring & Fall", "Spring%20%26%20Fall"},
        {"<p>\nHello", "%3Cp%3EHello"},
        {"a\tb\r\nc", "abc"},
        {"100% #1", "100%25%20%231"},
        {"!$'()*+,-./:;=?@_~", "!$'()*+,-./:;=?@_~"},
        {"Grün €", "Gr%C3%BCn%20%E2%82%AC"},
        {"\"{}|\\^`[]", "%22%7B%7D%7C%5C%5E%60%5B%5D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PTWheelEmailEncode(QString::fromUtf8(c.text)), QString::fromUtf8(c.encoded)) << c.text;
}

TEST_F(EmailExport, MailtoURLFromTheShippedTemplate)
{
    auto wheel = makeWheel(QStringLiteral("Spring & Fall"));
    const QString templ = PTWheelEmailStandardTemplate();
    ASSERT_FALSE(templ.isNull());
    const QString url = PTWheelEmailURLString(*wheel);
    // The "&" of the name is written as %26, while the one before "body=" stays plain because it
    // separates the two fields.
    ASSERT_TRUE(url.startsWith(QStringLiteral("mailto:?subject=Spring%20%26%20Fall&body="))) << url.left(80).toStdString();
    EXPECT_FALSE(url.contains(QLatin1Char(' ')));
    EXPECT_FALSE(url.contains(QLatin1Char('\n')));
    // Strict mode rejects characters that should have been encoded, where the default mode would
    // quietly repair them.
    EXPECT_TRUE(QUrl(url, QUrl::StrictMode).isValid());

    // A mail program's reading of the URL gives back the message as built, line breaks aside.
    const QUrlQuery query(QUrl(url).query(QUrl::FullyEncoded));
    QString expected = PTWheelEmailBodyWithTemplate(*wheel, templ);
    // The encoder drops these three characters, so they must go from the expected text too before
    // the two are compared.
    expected.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).remove(QLatin1Char('\t'));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), expected);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Spring & Fall"));
    // The hexadecimal tags give no "#", so the one here comes from the template. The 128 in the
    // next check is 127.5 rounded to even.
    EXPECT_TRUE(expected.contains(QStringLiteral("#800000")));
    EXPECT_TRUE(expected.contains(QStringLiteral("R 128 G 0 B 0")));
    EXPECT_FALSE(expected.contains(QStringLiteral("<pt_"), Qt::CaseInsensitive)) << "every tag filled";
}

TEST_F(EmailExport, ProductPageHostIsASettingWithADefault)
{
    const QString templ = QStringLiteral("h<pt_applicationProductPage/>");
    auto wheel = makeWheel(QStringLiteral("W"));
    // No host has been stored yet, so the default applies. The next check shows that a host may
    // carry a port.
    EXPECT_EQ(PTWheelEmailBodyWithTemplate(*wheel, templ), QStringLiteral("hhttp://") + PTAppProductPageDefaultHost + "/software/pallanto");
    platform::UserDefaults::standard().setObject(QStringLiteral("colors.example.org:8080"), PTAppPrefProductPageHost);
    EXPECT_EQ(PTWheelEmailBodyWithTemplate(*wheel, templ), QStringLiteral("hhttp://colors.example.org:8080/software/pallanto"));
    // A setting that is no host name cannot bend the link: the default stands.
    for (const QVariant& bad : {QVariant(QStringLiteral("evil.org/\"><script>")), QVariant(QStringLiteral("a b")),
                                QVariant(QStringLiteral("")), QVariant(42), QVariant(QStringLiteral("user@host"))}) {
        platform::UserDefaults::standard().setObject(bad, PTAppPrefProductPageHost);
        // The valid host stored earlier has been overwritten, so the address must return to the
        // default and not to the last good setting.
        EXPECT_EQ(PTWheelEmailProductPageAddress(), QStringLiteral("http://") + PTAppProductPageDefaultHost + "/software/pallanto")
            << bad.toString().toStdString();
    }
}
