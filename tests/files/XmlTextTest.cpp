// Text XML 1.0 cannot hold never reaches a written document, text fields drop it as it is typed or
// pasted, and a NUL reference in one value costs that value's NUL, not the whole document.
#include <gtest/gtest.h>

#include "FileFixtures.h"

#include "PTWheelFileController.h"
#include "PropertyList.h"
#include "TextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace filetest;
using platform::PropertyList::xmlCanHold;

namespace {

// Holds the check, the document store and the text filter to one shared table of texts, so that
// they must agree on what XML can carry. Saved documents are read back by the store and also by
// outside programs where those are installed. Further tests type and paste into a text field, and
// parse hand-written XML with NUL references in various places. The store is a shared singleton,
// so the tests that save documents clear its folder before and after.
const QChar kLoneHigh(0xD83D);
// The two halves make one character only as high then low, here U+1F600. Alone or swapped they are
// no character, which the last three table rows rely on.
const QChar kLoneLow(0xDE00);

struct TextCase {
    const char* name;
    QString text;
    // One character that XML cannot hold makes the whole text false, however much of the rest is
    // fine.
    bool holdable;
};

// The rows sit on both sides of the limits: tab, line feed and carriage return pass while other
// controls below U+0020 do not, and U+FFFD passes while U+FFFE and U+FFFF do not.
std::vector<TextCase> textCases()
{
    return {
        {"plain", QStringLiteral("Sunset"), true},
        {"tab, line feed, carriage return", QStringLiteral("a\tb\nc\rd"), true},
        {"accents and emoji", QString::fromUtf8("Gr\xc3\xbcn \xf0\x9f\x8c\x85"), true},
        {"replacement character and U+FFFD", QString(QChar(0xFFFD)), true},
        {"DEL and C1 controls", QStringLiteral("a\x7f") + QChar(0x9B), true},
        {"U+0001", QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"), false},
        {"escape sequence", QStringLiteral("\x1b[2J\x1b]0;title\x07"), false},
        {"form feed", QStringLiteral("a\fb"), false},
        {"U+FFFE", QStringLiteral("a") + QChar(0xFFFE), false},
        {"U+FFFF", QStringLiteral("a") + QChar(0xFFFF), false},
        {"lone high surrogate", QStringLiteral("a") + kLoneHigh, false},
        {"lone low surrogate", kLoneLow + QStringLiteral("a"), false},
        {"swapped surrogates", QString(kLoneLow) + kLoneHigh, false},
    };
}

class XmlText : public ::testing::Test {
protected:
    // The document test expects no file at the path of a refused save, so a document left by an
    // earlier run could make a correct refusal look like a failure.
    void SetUp() override { QDir(PTWheelFileController::pathForStoredDocumentsFolder()).removeRecursively(); }
    void TearDown() override { QDir(PTWheelFileController::pathForStoredDocumentsFolder()).removeRecursively(); }
    PTWheelFileController& store() { return *PTWheelFileController::sharedFileController(); }
};

// Whether another reader takes the file: Python's plistlib, and xmllint for well-formedness.
QString otherReadersRefusal(const QString& path)
{
    // A reader that is not installed is passed over, so with neither present the answer is empty,
    // the same as acceptance.
    const QString python = QStandardPaths::findExecutable("python3");
    if (!python.isEmpty()) {
        QProcess p;
        // The path travels as an argument of its own, so the space in a name like "Case 1" needs
        // no quoting.
        p.start(python, {"-c", "import plistlib,sys; plistlib.load(open(sys.argv[1],'rb'))", path});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return "plistlib: " + QString::fromUtf8(p.readAllStandardError());
    }
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (!xmllint.isEmpty()) {
        QProcess p;
        // With --nonet no DTD is fetched over the network, so the result does not depend on a
        // connection.
        p.start(xmllint, {"--noout", "--nonet", path});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return "xmllint: " + QString::fromUtf8(p.readAllStandardError());
    }
    return QString();
}

} // namespace

TEST_F(XmlText, DocumentsHoldOnlyTextXmlCanHoldAndOtherReadersTakeThem)
{
    const QString earlierPath = store().pathWithFilename("Earlier");
    ASSERT_TRUE(store().saveColorWheelRepresentation(QVariantMap{{"Wheel Name", QStringLiteral("Earlier")}}, earlierPath));
    const QByteArray earlier = readBytes(earlierPath);
    int n = 0;
    for (const auto& c : textCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(xmlCanHold(c.text), c.holdable);
        // The text stands at the top level and again in a dictionary inside an array, so a check
        // that did not descend would be caught. The next document uses it as a key.
        const QVariantMap inValue{{"Wheel Name", c.text}, {"Colors", QVariantList{QVariantMap{{"Name", c.text}}}}};
        const QVariantMap inKey{{c.text, QStringLiteral("value")}};
        for (const QVariantMap& doc : {inValue, inKey}) {
            // The counter rises for both documents of a text, so thirteen texts use Case 1 to Case
            // 26 and none finds an earlier one's file.
            const QString path = store().pathWithFilename(QStringLiteral("Case %1").arg(++n));
            EXPECT_EQ(store().saveColorWheelRepresentation(doc, path), c.holdable);
            EXPECT_EQ(QFileInfo::exists(path), c.holdable);
            if (!c.holdable) continue;
            EXPECT_EQ(otherReadersRefusal(path), QString());
            // Carriage returns become line feeds in any XML reader; the rest reads back as written.
            if (!c.text.contains(QLatin1Char('\r'))) EXPECT_EQ(store().colorWheelRepresentationWithPath(path), doc);
        }
        // A document saved again with such text keeps what it held.
        EXPECT_EQ(store().saveColorWheelRepresentation(inValue, earlierPath), c.holdable);
        if (!c.holdable) EXPECT_EQ(readBytes(earlierPath), earlier);
        // A holdable text has just replaced this document. Writing the first content again lets
        // the next refused save be compared with the same earlier bytes.
        ASSERT_TRUE(store().saveColorWheelRepresentation(QVariantMap{{"Wheel Name", QStringLiteral("Earlier")}}, earlierPath));
    }
    // Binary documents can hold control characters, and are read with them.
    const QVariantMap binary{{"Wheel Name", QStringLiteral("bell\x07")}};
    const QString binaryPath = store().pathWithFilename("Binary");
    // Written past the store, whose save is expected to refuse a control character such as this
    // one.
    ASSERT_TRUE(writeBytes(binaryPath, platform::PropertyList::binaryData(binary)));
    EXPECT_EQ(store().colorWheelRepresentationWithPath(binaryPath), binary);
}

TEST(XmlTextFilter, DropsExactlyWhatXmlCannotHold)
{
    for (const auto& c : textCases()) {
        SCOPED_TRACE(c.name);
        const QString kept = platform::PropertyList::textXmlCanHold(c.text);
        EXPECT_TRUE(xmlCanHold(kept));
        // A holdable text must come back unchanged. For the others a shorter result shows that
        // something was dropped, and the fixed examples below pin down exactly what.
        if (c.holdable) EXPECT_EQ(kept, c.text);
        else EXPECT_LT(kept.size(), c.text.size());
    }
    // The high surrogate is followed by "b", not by a low one, so it goes along with U+0001,
    // U+001B and U+FFFE, and the two letters remain.
    EXPECT_EQ(platform::PropertyList::textXmlCanHold(QStringLiteral("a\x01") + kLoneHigh + QStringLiteral("b\x1b") + QChar(0xFFFE)),
              QStringLiteral("ab"));
    // This character takes two UTF-16 units. A filter that judged the units one by one would drop
    // both halves.
    EXPECT_EQ(platform::PropertyList::textXmlCanHold(QString::fromUtf8("\xf0\x9f\x8c\x85")), QString::fromUtf8("\xf0\x9f\x8c\x85"));
}

TEST(XmlTextField, TypedAndPastedControlCharactersAreDropped)
{
    platform::TextField field;
    field.insertText(QStringLiteral("Sun\x01set"));
    EXPECT_EQ(field.text(), QStringLiteral("Sunset"));
    // Emptied so that the pasted text is compared on its own.
    field.setText(QString());
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    clipboard->setText(QStringLiteral("\x1b[31mRed\x1b[0m") + QChar(0xFFFF) + QStringLiteral("\tWine\nDark"));
    // Skipping leaves the test here, so the last check on insertText does not run either.
    if (clipboard->text().isEmpty()) GTEST_SKIP() << "no clipboard on this platform";
    field.paste();
    // Characters are dropped one at a time, not as whole escape sequences: the two U+001B and
    // U+FFFF go, "[31m" and "[0m" stay as plain text. The tab is kept and the line feed becomes a
    // space.
    EXPECT_EQ(field.text(), QStringLiteral("[31mRed[0m\tWine Dark"));
    EXPECT_TRUE(xmlCanHold(field.text()));
    // A field holding only what cannot be kept takes nothing.
    EXPECT_FALSE(field.insertText(QStringLiteral("\x02\x03")));
}

// A NUL reference in a key would cut the key short: the document is refused. One in a value is
// dropped from that value alone, so a single colour name holding it costs no other colour.
TEST(XmlNulReference, CostsOnlyTheValueThatHoldsIt)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    // Name and key go in unescaped, so references, CDATA and raw bytes reach the parser just as
    // the cases spell them.
    auto library = [&](const QByteArray& secondName, const QByteArray& key = "Color Names") {
        return head + "<dict><key>" + key + "</key><array><string>Red</string><string>" + secondName
            + "</string><string>Blue</string></array></dict></plist>\n";
    };
    // Reading is more lenient than writing: a reference to 1 is kept, though a save would refuse
    // that character. A raw NUL refuses the document even inside a value, unlike a reference to
    // it. Its array is given a length of 6 because construction from a plain literal would stop at
    // the NUL.
    const struct {
        const char* name;
        QByteArray data;
        std::optional<QStringList> names; // nothing: the document is refused
    } cases[] = {
        {"decimal reference in a value", library("Gr&#0;een"), QStringList{"Red", "Green", "Blue"}},
        {"hex reference with zeros in a value", library("&#x0000;Green&#00;"), QStringList{"Red", "Green", "Blue"}},
        {"reference to 1 in a value is kept", library("G&#1;"), QStringList{"Red", QStringLiteral("G\x01"), "Blue"}},
        {"reference inside character data is text", library("<![CDATA[&#0;]]>"), QStringList{"Red", "&#0;", "Blue"}},
        {"reference inside a comment", library("Green<!-- &#0; -->"), QStringList{"Red", "Green", "Blue"}},
        {"reference in a key", library("Green", "Color&#0;Names"), std::nullopt},
        {"hex reference in a key", library("Green", "&#x00;"), std::nullopt},
        {"raw NUL byte", library(QByteArray("Gr\0een", 6)), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dict = platform::PropertyList::dictionaryFromData(c.data);
        // Once both sides agree, a parsed dictionary guarantees that the expected names are there
        // to be dereferenced below.
        ASSERT_EQ(dict.has_value(), c.names.has_value());
        if (!dict) continue;
        QStringList names;
        for (const QVariant& v : dict->value("Color Names").toList()) names << v.toString();
        // Comparing the whole list shows that the neighbours Red and Blue survive, in order,
        // beside the changed name.
        EXPECT_EQ(names, *c.names);
    }
}
