// The text scanner: skipping, case, strings, scan-up-to, numbers, and that failures consume nothing.
#include <gtest/gtest.h>

#include "Scanner.h"

#include <cmath>
#include <limits>

using platform::Scanner;

TEST(Scanner, ScanStringSkipsWhiteSpaceAndIgnoresCase)
{
    // Four white space characters stand before "Hello", so a match of five characters ends at
    // location 9.
    Scanner scanner(QStringLiteral(" \t\n Hello World"));
    QString got;
    EXPECT_TRUE(scanner.scanString(u"hello", &got));
    EXPECT_EQ(got, QStringLiteral("Hello")); // the text as it stands, not the pattern
    EXPECT_EQ(scanner.scanLocation(), 9);

    const qsizetype before = scanner.scanLocation();
    EXPECT_FALSE(scanner.scanString(u"Earth"));
    // An empty pattern is a failure, not a match of length zero, so a loop that scans for it
    // cannot go on without moving.
    EXPECT_FALSE(scanner.scanString(u""));
    EXPECT_EQ(scanner.scanLocation(), before); // the blank before "World" is not consumed by a failure

    // The setting takes effect from the next scan and leaves the location where it was.
    scanner.setCaseSensitive(true);
    EXPECT_FALSE(scanner.scanString(u"world"));
    EXPECT_TRUE(scanner.scanString(u"World"));
    EXPECT_TRUE(scanner.isAtEnd());
    EXPECT_FALSE(scanner.scanString(u"x"));
}

TEST(Scanner, ScanUpToString)
{
    // The location counts skipped blanks: in the second row 2 blanks, "abc" and 2 more blanks make
    // 7, though only "abc  " is handed out. When nothing stands before the stop, the scan fails
    // and the skipped blanks are given back, so the location is 0 again.
    const struct {
        const char* text;
        const char* stop;
        bool ok;
        const char* scanned;
        qsizetype location;
    } cases[] = {
        {"abc<tag>def", "<tag>", true, "abc", 3},
        {"  abc  <TAG>def", "<tag>", true, "abc  ", 7},   // leading blanks skipped, trailing ones kept
        {"abc def", "<tag>", true, "abc def", 7},         // no stop: to the end
        {"<tag>def", "<tag>", false, "", 0},              // stop right here
        {"  \n<tag>def", "<tag>", false, "", 0},          // ... after nothing but white space
        {"   ", "<tag>", false, "", 0},                   // nothing left
        {"", "<tag>", false, "", 0},
        {"abc", "", true, "abc", 3},                      // an empty stop occurs nowhere
    };
    for (const auto& c : cases) {
        Scanner scanner(QString::fromLatin1(c.text));
        QString scanned;
        EXPECT_EQ(scanner.scanUpToString(QString::fromLatin1(c.stop), &scanned), c.ok) << c.text;
        // On failure the expected text is empty because the string began empty.
        EXPECT_EQ(scanned, QString::fromLatin1(c.scanned)) << c.text;
        EXPECT_EQ(scanner.scanLocation(), c.location) << c.text;
    }

    Scanner exact(QStringLiteral("ab<TAG>cd<tag>"));
    exact.setCaseSensitive(true);
    QString scanned;
    // With case respected, "<TAG>" is ordinary text and the scan runs on to the lower-case one.
    EXPECT_TRUE(exact.scanUpToString(u"<tag>", &scanned));
    EXPECT_EQ(scanned, QStringLiteral("ab<TAG>cd"));
}

TEST(Scanner, RepeatedScanUpToWalksATemplate)
{
    // The pattern the e-mail template expansion uses: text, open tag, block, close tag, text.
    Scanner scanner(QStringLiteral("<p>head</p>\n<Repeat>\n  row \n</repeat>\ntail"));
    QString head, block, tail;
    ASSERT_TRUE(scanner.scanUpToString(u"<repeat>", &head));
    ASSERT_TRUE(scanner.scanString(u"<repeat>"));
    // The line break and the two blanks after the open tag are skipped and lost; the blank and the
    // line break after "row" belong to the block.
    ASSERT_TRUE(scanner.scanUpToString(u"</repeat>", &block));
    ASSERT_TRUE(scanner.scanString(u"</repeat>"));
    // No further tag follows, so this takes the rest of the text and still succeeds. A caller
    // learns that the tag is missing from the scanString that comes next.
    ASSERT_TRUE(scanner.scanUpToString(u"<repeat>", &tail));
    EXPECT_EQ(head, QStringLiteral("<p>head</p>\n"));
    EXPECT_EQ(block, QStringLiteral("row \n"));
    EXPECT_EQ(tail, QStringLiteral("tail"));
    EXPECT_TRUE(scanner.isAtEnd());
    // Only with nothing left does the scan fail, which gives a loop over the template its end.
    EXPECT_FALSE(scanner.scanUpToString(u"<repeat>", &tail));
}

TEST(Scanner, Floats)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The longest text that forms a decimal number is taken and the rest stays: "  -3.5e2x" stops
    // before the x at 2 + 6 = 8, and "1e+" stops after the 1. At least one digit is needed before
    // or after the point. An exponent of twenty digits is still consumed whole, although it would
    // not fit an int.
    const struct {
        const char* text;
        bool ok;
        float value;
        qsizetype location;
    } cases[] = {
        {"42", true, 42, 2},
        {"  -3.5e2x", true, -350, 8},
        {"+.5", true, 0.5f, 3},
        {"5.", true, 5, 2},
        {"0.1", true, 0.1f, 3},
        {"1e", true, 1, 1},          // no digits after the exponent mark: not part of the number
        {"1e+", true, 1, 1},
        {"2E-3 ", true, 0.002f, 4},
        {"0x1A", true, 0, 1},        // decimal only
        {"1,5", true, 1, 1},         // '.' is the only separator
        {"007", true, 7, 3},
        {"0.000000000000000000000000000000000000000000001", true, 1e-45f, 47},
        {"1e39", true, inf, 4},      // overflow: infinity, all digits consumed
        {"-1e39", true, -inf, 5},
        {"99999999999999999999999999999999999999999", true, inf, 41},
        {"1e99999999999999999999", true, inf, 22},
        {"1e-50", true, 0, 5},       // underflow: zero
        {"e5", false, 0, 0},
        {"-", false, 0, 0},
        {"- 5", false, 0, 0},
        {".", false, 0, 0},
        {"-.e1", false, 0, 0},
        {"inf", false, 0, 0},
        {"nan", false, 0, 0},
        {"   ", false, 0, 0},
    };
    for (const auto& c : cases) {
        Scanner scanner(QString::fromLatin1(c.text));
        // No row expects -123, so this value shows whether a failed scan wrote to the output.
        float value = -123.0f;
        EXPECT_EQ(scanner.scanFloat(&value), c.ok) << c.text;
        EXPECT_EQ(scanner.scanLocation(), c.location) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -123.0f) << c.text; // a failure leaves the value alone
    }

    Scanner negativeTiny(QStringLiteral("-1e-60"));
    float value = 1;
    ASSERT_TRUE(negativeTiny.scanFloat(&value));
    // The sign of zero needs signbit, as -0 == 0 holds.
    EXPECT_TRUE(value == 0.0f && std::signbit(value));
}

TEST(Scanner, DoublesKeepDoublePrecision)
{
    // 0.1 and 1e39 show that the number does not pass through a float on the way: the first would
    // lose digits and the second would become infinity.
    const struct { const char* text; double value; } cases[] = {
        {"0.1", 0.1},
        {"1e300", 1e300},
        {"1e39", 1e39},
        {"-2.2250738585072014e-308", -2.2250738585072014e-308},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
    };
    for (const auto& c : cases) {
        Scanner scanner(QString::fromLatin1(c.text));
        double value = 0;
        ASSERT_TRUE(scanner.scanDouble(&value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_TRUE(scanner.isAtEnd());
    }
}

TEST(Scanner, Ints)
{
    // The scan ends at the first character that is not a digit, so "-17.9" gives -17 and is not
    // rounded. A number out of range is held at the nearest limit, with its digits still consumed:
    // a sign and twenty digits make 21.
    const struct {
        const char* text;
        bool ok;
        int value;
        qsizetype location;
    } cases[] = {
        {"17", true, 17, 2},
        {" +17 ", true, 17, 4},
        {"-17.9", true, -17, 3},
        {"2147483647", true, 2147483647, 10},
        {"-2147483648", true, std::numeric_limits<int>::min(), 11},
        {"2147483648", true, std::numeric_limits<int>::max(), 10},     // saturates
        {"-99999999999999999999", true, std::numeric_limits<int>::min(), 21},
        {"x1", false, 0, 0},
        {"+", false, 0, 0},
        {".5", false, 0, 0},
    };
    for (const auto& c : cases) {
        Scanner scanner(QString::fromLatin1(c.text));
        int value = -5;
        EXPECT_EQ(scanner.scanInt(&value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -5) << c.text;
        EXPECT_EQ(scanner.scanLocation(), c.location) << c.text;
    }
}

TEST(Scanner, SkippedCharactersAndLocation)
{
    Scanner scanner(QStringLiteral(" 1;2;;3 "));
    float a, b;
    EXPECT_TRUE(scanner.scanFloat(&a));
    // The failed scan stays in front of the first semicolon, where the scans below go on.
    EXPECT_FALSE(scanner.scanFloat(&b)); // ';' is not skipped by default

    // The new set replaces white space and does not add to it. A run of skipped characters counts
    // as one gap, so ";;" lies between 2 and 3 without an empty field.
    scanner.setCharactersToBeSkipped([](QChar c) { return c == QLatin1Char(';'); });
    int x = 0, y = 0;
    EXPECT_TRUE(scanner.scanInt(&x));
    EXPECT_TRUE(scanner.scanInt(&y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    EXPECT_FALSE(scanner.isAtEnd()); // the trailing blank is no longer skipped

    // An empty function means that nothing is skipped: at location 0 the blank now blocks the
    // number, and at location 1 the same scan finds it.
    scanner.setCharactersToBeSkipped({});
    scanner.setScanLocation(0);
    EXPECT_FALSE(scanner.scanInt(&x));
    EXPECT_FALSE(scanner.isAtEnd());
    scanner.setScanLocation(1);
    EXPECT_TRUE(scanner.scanInt(&x));
    EXPECT_EQ(x, 1);

    // Locations outside the text are moved to its nearest end and not refused.
    scanner.setScanLocation(-4);
    EXPECT_EQ(scanner.scanLocation(), 0);
    scanner.setScanLocation(1000);
    EXPECT_EQ(scanner.scanLocation(), scanner.string().size());
    EXPECT_TRUE(scanner.isAtEnd());
}

TEST(Scanner, UnicodeWhiteSpaceAndText)
{
    // No-break space, ideographic space and line separator are white space too; positions are UTF-16.
    Scanner scanner(QStringLiteral("\u00A0\u3000\u2028Grün 😀 1"));
    QString word;
    // Ignoring case must also hold beyond ASCII: "Ü" matches "ü", and the text comes back as
    // written.
    EXPECT_TRUE(scanner.scanString(u"GRÜN", &word));
    EXPECT_EQ(word, QStringLiteral("Grün"));
    EXPECT_TRUE(scanner.scanUpToString(u"1", &word));
    // The blank before the emoji is skipped and the one after it kept. The emoji takes two UTF-16
    // units, which the final location includes.
    EXPECT_EQ(word, QStringLiteral("😀 "));
    int one = 0;
    EXPECT_TRUE(scanner.scanInt(&one));
    EXPECT_EQ(one, 1);
    EXPECT_EQ(scanner.scanLocation(), scanner.string().size());
}
