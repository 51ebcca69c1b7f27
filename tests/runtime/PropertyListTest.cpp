/*
 * Checks that QVariant trees survive being written as XML or binary property lists and read back,
 * and that damaged, cyclic, over-deep or explosively shared input yields no value. Helpers in the
 * unnamed namespace supply the material: a sample dictionary, nested XML, and binary documents
 * assembled byte by byte so that their structure can be extreme. Further tests cover writing to
 * disk and the lenient number readers with their fallbacks. The last two tests exchange documents
 * with Python's plistlib, so that a mistake shared by the reader and the writer here cannot hide;
 * they are skipped where python3 is not found.
 */
#include <gtest/gtest.h>

#include "PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointF>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

QString fixture(const QString& name)
{
    // The macro has to expand to a string literal, because it is joined with the path at compile
    // time. An empty name gives the fixtures folder itself, which one test uses as a path that is
    // no file.
    return QStringLiteral(PALLANTO_SOURCE_DIR "/tests/runtime/fixtures/") + name;
}

QByteArray readFile(const QString& path)
{
    // A file that cannot be opened reads as empty bytes, so a caller has to compare with non-empty
    // content to notice a missing file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The values are picked so that both forms give back an equal map: dates are in whole seconds
// because the XML form drops fractions, and the two integer extremes and a date before 2001 probe
// the ends of the ranges.
QVariantMap sampleDocument()
{
    // This map sits inside a list next to another list, so the round trip passes through
    // containers of both kinds within each other.
    QVariantMap colour{{"Type", qint64(0)}, {"Saturation", 80.5}, {"Hidden", false}};
    return {
        {"Text", QString::fromUtf8("Grün <&> \"quoted\"")},
        {"Negative", qint64(-5)},
        {"Large", std::numeric_limits<qint64>::max()},
        {"Small", std::numeric_limits<qint64>::min()},
        {"Real", 0.1},
        {"True", true},
        {"Date", QDateTime(QDate(2009, 6, 1), QTime(10, 30, 15), QTimeZone::utc())},
        {"Before 2001", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), QTimeZone::utc())},
        {"Data", QByteArray("\0\1\2\xff", 4)},
        {"Empty", QVariantMap()},
        {"Colors", QVariantList{colour, QVariantList{qint64(1), QString("two")}}},
    };
}

// Root plus the number of containers above it; `afterOpening` follows every opening tag.
QByteArray nestedXml(int depth, const QByteArray& afterOpening = QByteArray())
{
    // The string lies inside `depth` arrays, so a depth of 2 gives array, array, string. Text
    // passed as afterOpening lands inside the array just opened, where a reader that merely
    // searches for tags could miscount it.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    for (int i = 0; i < depth; ++i) xml += "<array>" + afterOpening;
    xml += "<string>deep</string>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "\n</plist>\n";
}

// Ends a hand-made binary property list: the offset table (4-byte offsets), then the trailer with
// 2-byte object references and the first object as the root.
QByteArray withOffsetTable(QByteArray out, const QList<quint32>& offsets)
{
    // The position has to be taken before the loop appends the offsets, since the trailer must
    // point at the first of them. For nestedBinary(1) the header takes 8 bytes, the array 3 and
    // the string 5, so the table starts at 16 with the offsets 8 and 11.
    const quint64 table = quint64(out.size());
    for (quint32 off : offsets) {
        // Numbers in the format are big-endian, so the highest byte goes first: offset 258 is
        // written as 00 00 01 02.
        for (int b = 3; b >= 0; --b) out += char((off >> (8 * b)) & 0xff);
    }
    // Bytes 16 to 23 hold the number of the root object and stay zero, which makes the object
    // written first the root.
    QByteArray trailer(32, '\0');
    trailer[6] = 4;  // offset size
    trailer[7] = 2;  // reference size
    const quint64 count = quint64(offsets.size());
    // Both fields are 8-byte big-endian numbers: the object count fills bytes 8 to 15 and the
    // table position bytes 24 to 31.
    for (int b = 0; b < 8; ++b) {
        trailer[8 + b] = char((count >> (8 * (7 - b))) & 0xff);
        trailer[24 + b] = char((table >> (8 * (7 - b))) & 0xff);
    }
    return out + trailer;
}

// A binary property list of `depth` one-element arrays, each holding the next, the last the string "deep".
QByteArray nestedBinary(int depth)
{
    QByteArray out = "bplist00";
    QList<quint32> offsets;
    for (int i = 0; i < depth; ++i) {
        offsets.append(quint32(out.size()));
        // The high half of the marker byte, A, means array and the low half is the element count,
        // here 1.
        out += char(0xA1);
        // Object i is the array at level i, so its element is object i + 1; the last array points
        // at the string appended after the loop. References have two bytes, which limits object
        // numbers to 65535 and so the depth callers may ask for.
        const quint32 ref = quint32(i + 1);
        out += char(ref >> 8);
        out += char(ref & 0xff);
    }
    offsets.append(quint32(out.size()));
    // Marker 5 is an ASCII string and the low half is its length, 4 for "deep".
    out += char(0x54);
    out += "deep";
    return withOffsetTable(out, offsets);
}

// A binary property list of `depth` two-element arrays, each holding the next one twice (one object
// referenced from two places), the last the string "x": it reads as 2^depth copies of "x".
QByteArray sharedBinary(int depth)
{
    // The size grows by 9 bytes a level, 5 for the array and 4 for its offset, while the number of
    // values read doubles. At depth 20 the document has 226 bytes but stands for 1048576 strings.
    QByteArray out = "bplist00";
    QList<quint32> offsets;
    for (int i = 0; i < depth; ++i) {
        offsets.append(quint32(out.size()));
        out += char(0xA2);
        // Both elements carry the same object number, so the next level is stored once and reached
        // by two paths. This is sharing, not a cycle, since references go only to later objects.
        for (int twice = 0; twice < 2; ++twice) {
            out += char((i + 1) >> 8);
            out += char((i + 1) & 0xff);
        }
    }
    offsets.append(quint32(out.size()));
    out += char(0x51);
    out += 'x';
    return withOffsetTable(out, offsets);
}

} // namespace

TEST(PropertyList, SharedContainersReadAsCopiesWithinTheDocumentsSize)
{
    // A few shared arrays read as their copies.
    auto v = PropertyList::valueFromData(sharedBinary(4));
    ASSERT_TRUE(v.has_value());
    for (int level = 0; level < 4; ++level) {
        // The list is held in its own variable because v is overwritten with one of its elements
        // at the end of the step.
        const QVariantList pair = v->toList();
        ASSERT_EQ(pair.size(), 2) << "level " << level;
        EXPECT_EQ(pair[0], pair[1]);
        v = pair[0];
    }
    EXPECT_EQ(v->toString(), QString("x"));
    // A few hundred bytes that would expand to millions or billions of values are refused, not expanded.
    for (const int depth : {20, 40, 200}) {
        SCOPED_TRACE(depth);
        EXPECT_FALSE(PropertyList::valueFromData(sharedBinary(depth)).has_value());
    }
}

TEST(PropertyList, DocumentsRoundTripInBothForms)
{
    const QVariantMap doc = sampleDocument();
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "XML");
        const QByteArray data = binary ? PropertyList::binaryData(doc) : PropertyList::xmlData(doc);
        // An empty result means that nothing could be written, so stopping here keeps a writing
        // failure apart from a reading failure.
        ASSERT_FALSE(data.isEmpty());
        const auto back = PropertyList::dictionaryFromData(data);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, doc);
        // QDateTime equality compares moments in time, so the map comparison above would not
        // notice a date that came back with another time specification.
        EXPECT_EQ(back->value("Date").toDateTime().timeSpec(), Qt::TimeZone);
        // QVariant compares numbers of different types by value, so a double would pass the map
        // comparison; the type has to be checked by itself.
        EXPECT_EQ(back->value("Large").metaType().id(), QMetaType::LongLong);
    }
}

TEST(PropertyList, ValuesTheFormatCannotHoldAreLeftOut)
{
    // The two texts with a NUL are given explicit lengths, 9 and 7, because fromUtf8 would
    // otherwise stop at the NUL and leave a harmless shorter text.
    const QVariantMap doc{
        {"Point", QPointF(1, 2)},
        {"Kept", QString("yes")},
        {"List", QVariantList{QVariant::fromValue(QPointF(3, 4)), qint64(7)}},
        {"Never set", QVariant()},
        {"With NUL", QString::fromUtf8("cut\0short", 9)},
        {QString::fromUtf8("Key\0NUL", 7), QString("value")},
    };
    const auto back = PropertyList::dictionaryFromData(PropertyList::xmlData(doc));
    ASSERT_TRUE(back.has_value());
    // An entry is dropped whole, whether its key or its value is at fault, while the list loses
    // just the bad element and keeps 7.
    EXPECT_EQ(*back, (QVariantMap{{"Kept", QString("yes")}, {"List", QVariantList{qint64(7)}}}));
    // A root has no container it could be left out of, so the whole result is empty.
    EXPECT_TRUE(PropertyList::xmlData(QVariant(QPointF(1, 2))).isEmpty());
    EXPECT_FALSE(PropertyList::normalized(QVariant(QPointF(1, 2))).has_value());
}

TEST(PropertyList, NormalizedValueIsWhatAWrittenDocumentReadsBack)
{
    // The milliseconds are expected to be cut off, not rounded: 23:59:58.750 becomes 23:59:58, as
    // in the XML form.
    const QDateTime withMilliseconds(QDate(2020, 2, 29), QTime(23, 59, 58, 750), QTimeZone::utc());
    const auto date = PropertyList::normalized(withMilliseconds);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->toDateTime(), withMilliseconds.addMSecs(-750));

    const auto list = PropertyList::normalized(QStringList{"a", "b"});
    ASSERT_TRUE(list.has_value());
    // The element comparison below goes through toList(), which also converts a QStringList, so
    // the stored type is checked on its own.
    EXPECT_EQ(list->metaType().id(), QMetaType::QVariantList);
    EXPECT_EQ(list->toList(), (QVariantList{QString("a"), QString("b")}));

    const auto number = PropertyList::normalized(int(42));
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(number->metaType().id(), QMetaType::LongLong);
}

TEST(PropertyList, BinaryDatesKeepMilliseconds)
{
    // A binary date is a double counting seconds from the start of 2001 in UTC, so the two earlier
    // dates are negative: 1999-12-31 23:59:58.250 is -31622401.75. Fractions such as .015 and .989
    // have no exact double, and cutting instead of rounding could lose a millisecond.
    const QDateTime dates[] = {
        QDateTime(QDate(2026, 12, 18), QTime(9, 10, 10, 15), QTimeZone::utc()),
        QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 250), QTimeZone::utc()),
        QDateTime(QDate(1932, 12, 13), QTime(20, 45, 53, 989), QTimeZone::utc()),
    };
    for (const QDateTime& date : dates) {
        SCOPED_TRACE(date.toString(Qt::ISODateWithMs).toStdString());
        QVariant v = date;
        for (int trip = 0; trip < 3; ++trip) {
            const auto back = PropertyList::valueFromData(PropertyList::binaryData(v));
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->toDateTime(), date) << "trip " << trip;
            // The next trip starts from the date just read, so an error that grows with each save
            // would show up.
            v = *back;
        }
    }
}

TEST(PropertyList, NanRealSurvivesBothForms)
{
    const QVariantMap doc{{"NaN", std::numeric_limits<double>::quiet_NaN()}, {"Inf", -HUGE_VAL}};
    for (const QByteArray& data : {PropertyList::xmlData(doc), PropertyList::binaryData(doc)}) {
        const auto back = PropertyList::dictionaryFromData(data);
        ASSERT_TRUE(back.has_value());
        // NaN is unequal to itself, so the maps cannot be compared as a whole. A missing key would
        // read as 0 and fail here too.
        EXPECT_TRUE(std::isnan(back->value("NaN").toDouble()));
        EXPECT_EQ(back->value("Inf").toDouble(), -HUGE_VAL);
    }
}

TEST(PropertyList, MalformedInputGivesNothing)
{
    const QByteArray xml = PropertyList::xmlData(sampleDocument());
    const QByteArray binary = PropertyList::binaryData(sampleDocument());
    QByteArray badTrailer = binary;
    badTrailer[badTrailer.size() - 1] = char(0xff); // offset table beyond the end
    QByteArray hugeCount = binary;
    // These are the eight trailer bytes of the object count. Filling them all gives a number far
    // beyond what the file could hold, which has to be refused before anything is sized by it.
    for (int i = 8; i < 16; ++i) hugeCount[hugeCount.size() - 32 + i] = char(0x7f);
    // In nestedBinary(1) the array marker is at byte 8 and its reference at bytes 9 and 10.
    // Changing byte 10 turns object 1 into object 64, while the table lists just objects 0 and 1.
    QByteArray badRef = nestedBinary(1);
    badRef[10] = char(0x40); // first array's element refers past the object table

    // An array whose only element is itself.
    QByteArray cycle = "bplist00";
    cycle += char(0xA1);
    cycle += char(0x00);
    cycle += char(0x08);
    // The array takes bytes 8 and 9, and the table is the single byte at 10 holding the offset 8.
    // Offsets and references are one byte wide and the count is 1, so the document is well formed
    // apart from the loop.
    QByteArray trailer(32, '\0');
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = 1;
    trailer[31] = 10;
    cycle += trailer;

    // A dictionary whose key is the integer 5.
    QByteArray integerKey = "bplist00";
    integerKey += QByteArray("\xD1\x01\x02\x10\x05\x51x\x08\x0B\x0D", 10);
    QByteArray keyTrailer(32, '\0');
    keyTrailer[6] = 1;
    keyTrailer[7] = 1;
    keyTrailer[15] = 3;
    keyTrailer[31] = 18;
    integerKey += keyTrailer;

    // Closing tags hidden in comments or character data would bring a plain tag counter back to
    // zero at every level, so these cases show that the depth check knows markup from text. The
    // extreme depths would exhaust the stack of a reader that recursed without a limit.
    const struct { const char* name; QByteArray data; } cases[] = {
        {"empty", QByteArray()},
        {"binary integer key", integerKey},
        {"XML NUL in a key", QByteArray("<plist version=\"1.0\"><dict><key>a&#x00;b</key><string>x</string></dict></plist>")},
        {"text", QByteArray("Last Application Utility = Color Wheel")},
        {"truncated XML", xml.left(xml.size() / 2)},
        {"truncated binary", binary.left(binary.size() - 12)},
        {"binary header only", QByteArray("bplist00")},
        {"binary table beyond end", badTrailer},
        {"binary object count beyond file", hugeCount},
        {"binary reference past table", badRef},
        {"binary cycle", cycle},
        {"XML nested too deeply", nestedXml(PropertyList::maximumDepth + 1)},
        {"XML nested very deeply", nestedXml(100000)},
        {"XML nested very deeply behind comments", nestedXml(100000, "<!-- </array> -->")},
        {"XML nested very deeply behind character data", nestedXml(100000, "<![CDATA[</array>]]>")},
        {"XML closing another container", QByteArray("<plist version=\"1.0\"><array><dict></array></dict></plist>")},
        {"XML document type with markup", QByteArray("<!DOCTYPE plist [<!ENTITY e \"</array>\">]><plist version=\"1.0\"><array/></plist>")},
        {"binary nested too deeply", nestedBinary(PropertyList::maximumDepth + 1)},
        {"binary nested very deeply", nestedBinary(60000)},
        {"value without key", QByteArray("<plist version=\"1.0\"><dict><string>x</string></dict></plist>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader that takes a root of any kind is used, so an array at the root cannot be the
        // reason for a refusal.
        EXPECT_FALSE(PropertyList::valueFromData(c.data).has_value());
    }
}

TEST(PropertyList, NestingUpToTheLimitIsAccepted)
{
    // The limit counts containers and not the string inside them. One array more is refused in
    // MalformedInputGivesNothing, so the two tests together fix the exact boundary.
    const int depth = PropertyList::maximumDepth;
    // Markup in comments and processing instructions is no nesting.
    for (const QByteArray& data : {nestedXml(depth), nestedXml(depth, "<!-- <array> <dict> -->"),
                                   nestedXml(depth, "<?note <array>?>"), nestedBinary(depth)}) {
        auto v = PropertyList::valueFromData(data);
        ASSERT_TRUE(v.has_value());
        for (int i = 0; i < depth; ++i) {
            ASSERT_EQ(v->metaType().id(), QMetaType::QVariantList) << "level " << i;
            // value(0) gives an invalid QVariant for an empty list, so a document that reads too
            // shallow fails the type check instead of indexing past the end.
            v = v->toList().value(0);
        }
        EXPECT_EQ(v->toString(), QString("deep"));
    }
}

TEST(PropertyList, DictionaryReadersRefuseOtherRootsAndMissingFiles)
{
    // Both documents are valid property lists with a root that is no dictionary, so the refusal
    // can come just from the kind of root.
    EXPECT_FALSE(PropertyList::dictionaryFromData(PropertyList::xmlData(QVariantList{qint64(1)})).has_value());
    EXPECT_FALSE(PropertyList::dictionaryFromData(PropertyList::binaryData(QString("text"))).has_value());
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(fixture("settings-root-array.xml")).has_value());
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(fixture("no-such-file.plist")).has_value());
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(fixture(QString())).has_value()); // a folder
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(QString()).has_value());
    // The one success shows that the fixtures folder is found; with a wrong path the refusals
    // above would pass for no good reason.
    EXPECT_TRUE(PropertyList::dictionaryWithContentsOfFile(fixture("settings.bplist")).has_value());
}

TEST(PropertyList, WritesAtomicallyAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Saved/wheel.plist");
    const QVariantMap first{{"Name", QString("first")}};
    ASSERT_TRUE(PropertyList::writeToFile(first, path)); // creates the missing folder
    // A failed read is an empty optional, which is unequal to any map, so no separate has_value
    // check is needed.
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(path), first);
    const QVariantMap second{{"Name", QString("second")}};
    ASSERT_TRUE(PropertyList::writeToFile(second, path));
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(path), second);
    // Hidden files are listed as well, so that a leftover temporary file with a leading dot would
    // be seen.
    EXPECT_EQ(QDir(dir.filePath("Saved")).entryList(QDir::Files | QDir::Hidden), QStringList{"wheel.plist"});

    // A folder in the way, or a file where the folder should be: false, nothing touched.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Saved/folder.plist/inside"));
    EXPECT_FALSE(PropertyList::writeToFile(second, dir.filePath("Saved/folder.plist")));
    EXPECT_TRUE(QFileInfo(dir.filePath("Saved/folder.plist/inside")).isDir());
    // wheel.plist is a file, so no folder of that name can be created, and the check after this
    // one shows that its content survived the attempt.
    EXPECT_FALSE(PropertyList::writeDataToFile("jpeg", dir.filePath("Saved/wheel.plist/photo.jpg")));
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(path), second);
    EXPECT_FALSE(PropertyList::writeDataToFile("x", QString()));

    // The explicit length keeps the part after the NUL, so a writer that treated the bytes as C
    // text would be caught.
    const QByteArray bytes("\xff\xd8\xff\0tail", 8);
    ASSERT_TRUE(PropertyList::writeDataToFile(bytes, dir.filePath("photo.jpg")));
    EXPECT_EQ(readFile(dir.filePath("photo.jpg")), bytes);
}

TEST(PropertyList, LenientNumberReaders)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct { const char* name; QVariant value; int asInt; float asFloat; bool asBool; } cases[] = {
        {"integer", qint64(42), 42, 42.0f, true},
        {"zero", qint64(0), 0, 0.0f, false},
        {"real toward zero", 2.75, 2, 2.75f, true},
        {"negative real toward zero", -2.75, -2, -2.75f, true},
        {"boolean", true, 1, 1.0f, true},
        {"decimal text", QString(" 3.5 "), 3, 3.5f, true},
        {"integer beyond int", std::numeric_limits<qint64>::max(), std::numeric_limits<int>::max(), 9.223372e18f, true},
        {"integer below int", std::numeric_limits<qint64>::min(), std::numeric_limits<int>::min(), -9.223372e18f, true},
        {"real beyond int", 1e20, std::numeric_limits<int>::max(), 1e20f, true},
        {"real below int", -1e20, std::numeric_limits<int>::min(), -1e20f, true},
        {"number before a sign", QString("12.5%"), 12, 12.5f, true},
        {"number before a unit", QString("1x"), 1, 1.0f, true},
        {"negative number before words", QString(" -3.25 px"), -3, -3.25f, true},
        {"exponent before a unit", QString("2e3m"), 2000, 2000.0f, true},
        {"exponent without digits", QString("2e"), 2, 2.0f, true},
        {"zero before words", QString("0 items"), 0, 0.0f, false},
        {"fraction below one", QString("0.5"), 0, 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fallback -7 is no expected value, so it cannot pass for a converted number. Reals
        // are cut toward zero, and values outside int stop at its nearest limit, so 1e20 gives the
        // largest int.
        EXPECT_EQ(PropertyList::intValue(c.value, -7), c.asInt);
        // 9.223372e18f rounds to 2^63, the same float that the largest qint64 becomes. Reals such
        // as 1e20 need no clamping here because float can hold their size.
        EXPECT_FLOAT_EQ(PropertyList::floatValue(c.value, -7.0f), c.asFloat);
        // The fallback is the opposite of the expected answer, so falling back fails. A text is
        // judged by its leading characters and not its numeric value: "0.5" is false although it
        // reads as 0.5.
        EXPECT_EQ(PropertyList::boolValue(c.value, !c.asBool), c.asBool);
    }

    // Nothing that is a number: the fallback.
    const struct { const char* name; QVariant value; } notNumbers[] = {
        {"never set", QVariant()},
        {"word", QString("Color Wheel")},
        {"dictionary", QVariantMap{{"a", 1}}},
        {"data", QByteArray("12")},
    };
    for (const auto& c : notNumbers) {
        SCOPED_TRACE(c.name);
        // The data case holds the digits 12 as raw bytes, and these are not taken for text.
        EXPECT_FALSE(PropertyList::numberValue(c.value).has_value());
        EXPECT_EQ(PropertyList::intValue(c.value, -7), -7);
        EXPECT_EQ(PropertyList::floatValue(c.value, -7.0f), -7.0f);
        EXPECT_TRUE(PropertyList::boolValue(c.value, true));
    }
    // NaN has no integer or truth value, so both readers answer the fallback although the variant
    // does hold a double.
    EXPECT_EQ(PropertyList::intValue(nan, -7), -7);
    EXPECT_TRUE(PropertyList::boolValue(nan, true));

    // The boolean value of a text: "Y", "T" or a digit 1 to 9 (past a sign and leading zeros) first.
    const struct { const char* text; bool expected; } texts[] = {
        {"Y", true}, {"yes", true}, {"T", true}, {"true", true}, {" t", true}, {"007", true}, {"-1", true},
        {"+9 lives", true}, {"N", false}, {"no", false}, {"FALSE", false}, {"0", false}, {"00", false},
        {"-0.0", false},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        // "007" is true since its zeros are skipped and 7 follows; "-0.0" is false since a point
        // follows the sign and the zero.
        EXPECT_EQ(PropertyList::boolValue(QString::fromUtf8(t.text), !t.expected), t.expected);
    }
    // Too large a double turns into infinity rather than the largest float, unlike the int reader,
    // which stops at the limit.
    EXPECT_EQ(PropertyList::floatValue(1e300), std::numeric_limits<float>::infinity());
}

// Documents travel between this system and other property-list tools: checked against Python's plistlib.
class PlistlibInterop : public ::testing::Test {
protected:
    void SetUp() override
    {
        python = QStandardPaths::findExecutable("python3");
        // A skip in SetUp also keeps the test body from running, so neither test needs its own
        // check for an empty path.
        if (python.isEmpty()) GTEST_SKIP() << "python3 not available";
        ASSERT_TRUE(dir.isValid());
    }
    // Runs a script with the folder as its argument; answers its standard output.
    QByteArray runPython(const QByteArray& script)
    {
        QProcess p;
        // With -c, Python puts "-c" itself in sys.argv[0], so the scripts find the folder in
        // sys.argv[1].
        p.start(python, {"-c", QString::fromUtf8(script), dir.path()});
        // Failures are recorded with EXPECT because ASSERT needs a function returning void; the
        // caller goes on with whatever output there is.
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Trimming removes the newline after the last print, which would otherwise add an empty
        // entry when the output is split into lines.
        return p.readAllStandardOutput().trimmed();
    }
    QString python;
    QTemporaryDir dir;
};

// Prints a canonical text of a document so both sides can be compared exactly.
static const QByteArray canonicalScript = R"(
import plistlib, sys, os, datetime
def canon(v):
    if isinstance(v, dict): return '{' + ','.join(repr(k) + ':' + canon(v[k]) for k in sorted(v)) + '}'
    if isinstance(v, list): return '[' + ','.join(canon(x) for x in v) + ']'
    if isinstance(v, bool): return 'B' + str(v)
    if isinstance(v, int): return 'I' + str(v)
    if isinstance(v, float): return 'R' + repr(v)
    if isinstance(v, datetime.datetime): return 'D' + v.strftime('%Y-%m-%dT%H:%M:%S')
    if isinstance(v, bytes): return 'X' + v.hex()
    return 'S' + repr(v)
)";

TEST_F(PlistlibInterop, OurDocumentsOpenInPlistlib)
{
    const QVariantMap doc = sampleDocument();
    ASSERT_TRUE(PropertyList::writeDataToFile(PropertyList::xmlData(doc), dir.filePath("ours.xml")));
    ASSERT_TRUE(PropertyList::writeDataToFile(PropertyList::binaryData(doc), dir.filePath("ours.bplist")));
    // The canon function is put in front and joined with this text into one program. It tests for
    // bool before int, because a Python bool is also an int and True would otherwise print as
    // ITrue.
    const QByteArray out = runPython(canonicalScript + R"(
d = sys.argv[1]
a = plistlib.load(open(os.path.join(d, 'ours.xml'), 'rb'))
b = plistlib.load(open(os.path.join(d, 'ours.bplist'), 'rb'))
print(canon(a)); print(canon(b))
)");
    const QList<QByteArray> lines = out.split('\n');
    // Two prints give two lines. This must stop the test if it fails, because lines[1] is read
    // next.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], lines[1]);
    // The two forms were just compared in full, so looking into one of them covers both.
    const QByteArray& text = lines[0];
    EXPECT_TRUE(text.contains("'Negative':I-5")) << text.constData();
    EXPECT_TRUE(text.contains("'Small':I-9223372036854775808")) << text.constData();
    EXPECT_TRUE(text.contains("'Date':D2009-06-01T10:30:15")) << text.constData();
    EXPECT_TRUE(text.contains("'Before 2001':D1999-12-31T23:59:59")) << text.constData();
    EXPECT_TRUE(text.contains("'Data':X000102ff")) << text.constData();
    EXPECT_TRUE(text.contains("'True':BTrue")) << text.constData();
    EXPECT_TRUE(text.contains("'Real':R0.1")) << text.constData();
    EXPECT_TRUE(text.contains("[I1,S'two']")) << text.constData();
}

TEST_F(PlistlibInterop, PlistlibDocumentsOpenInOurs)
{
    // runPython returns after the process has ended, so both files are complete when the loop
    // below reads them. A Python error is reported there through the exit code.
    runPython(R"(
import plistlib, sys, os, datetime
doc = {'Text': 'Grün <&>', 'Negative': -5, 'Large': 2**63 - 1, 'Real': 0.1, 'False': False,
       'Date': datetime.datetime(2009, 6, 1, 10, 30, 15), 'Data': b'\x00\x01\xff',
       'Colors': [{'Type': 0}, [1, 'two']], 'Empty': {}}
d = sys.argv[1]
plistlib.dump(doc, open(os.path.join(d, 'theirs.xml'), 'wb'), fmt=plistlib.FMT_XML)
plistlib.dump(doc, open(os.path.join(d, 'theirs.bplist'), 'wb'), fmt=plistlib.FMT_BINARY)
)");
    // plistlib writes a datetime without a zone as it stands and the format marks it as UTC, hence
    // the UTC date here. 2**63 - 1 is the largest qint64.
    const QVariantMap expected{
        {"Text", QString::fromUtf8("Grün <&>")},
        {"Negative", qint64(-5)},
        {"Large", std::numeric_limits<qint64>::max()},
        {"Real", 0.1},
        {"False", false},
        {"Date", QDateTime(QDate(2009, 6, 1), QTime(10, 30, 15), QTimeZone::utc())},
        {"Data", QByteArray("\0\1\xff", 3)},
        {"Colors", QVariantList{QVariantMap{{"Type", qint64(0)}}, QVariantList{qint64(1), QString("two")}}},
        {"Empty", QVariantMap()},
    };
    for (const char* name : {"theirs.xml", "theirs.bplist"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(dir.filePath(name)), expected);
    }
}
