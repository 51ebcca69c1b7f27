// Runs the built pallanto-cli and checks what it prints and how it exits.
#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The exit code stays -1 when the program did not finish normally, a value none of the tests
// expects.
struct CliRun {
    int exitCode = -1;
    QStringList out; // lines of standard output
    QString err;
};

CliRun runCli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PALLANTO_BINARY_DIR "/pallanto-cli"), args);
    CliRun run;
    // A hang of 60 seconds or a crash is recorded as a failure without stopping the test. The run
    // returned is still empty, so the caller's own checks fail too instead of reading half an
    // output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "pallanto-cli did not finish normally: " << args.join(' ').toStdString();
        return run;
    }
    run.exitCode = process.exitCode();
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Removes one newline only, the end of the last line. A blank line too many at the end would
    // remain as an extra empty entry and fail the comparison.
    if (out.endsWith(QLatin1Char('\n'))) out.chop(1);
    // Splitting an empty string gives a list with one empty string, so no output is handled apart
    // and gives an empty list.
    run.out = out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The lines `nearest` should print, from the store in this process.
QStringList nearestLines(const platform::Color& color, const QString& library, int count)
{
    // Builds the expected text with the same store and formatting functions the tests link in. The
    // comparison therefore checks the command's argument reading, order and layout, not whether
    // the ranking itself is right. Each line is name, hex and distance, separated by tabs.
    PTSwatchLibraryController store;
    QStringList lines;
    for (const PTSwatchRank& rank : store.rankedColorsClosestToColor(color, library, count)) {
        const auto c = store.previewColorForLibrary(library, rank.name);
        EXPECT_TRUE(c);
        lines << rank.name + QLatin1Char('\t') + PTColorConversionHexStringFromRGB(c->red, c->green, c->blue)
                     + QLatin1Char('\t') + platform::shortestFloatText(rank.distance);
    }
    return lines;
}

TEST(Cli, ConvertPrintsFiveLines)
{
    // Short hex is filled with zeros on the left, not doubled digit by digit: F80 becomes 000F80,
    // so green is 15/255 = 0.05882353 and blue 128/255 = 0.5019608. Decimal input keeps its value
    // in the rgb line while hex rounds: 0.5 x 255 = 127.5 prints as 80. The last two colors both
    // have a channel mean of 0.6 but get different labels, so the label does not follow from the
    // plain mean.
    const struct {
        const char* color;
        QStringList lines;
    } cases[] = {
        {"1,0.5,0",
         {"hex FF8000", "rgb 1 0.5 0", "hsb 0.083333336 1 1", "description UIDeviceRGBColorSpace 1 0.5 0 1", "label white"}},
        {" 1 , 0.5 , 0 ",
         {"hex FF8000", "rgb 1 0.5 0", "hsb 0.083333336 1 1", "description UIDeviceRGBColorSpace 1 0.5 0 1", "label white"}},
        {"#ff0000", {"hex FF0000", "rgb 1 0 0", "hsb 0 1 1", "description UIDeviceRGBColorSpace 1 0 0 1", "label white"}},
        {"F80", {"hex 000F80", "rgb 0 0.05882353 0.5019608", "hsb 0.64713544 1 0.5019608",
                 "description UIDeviceRGBColorSpace 0 0.05882353 0.5019608 1", "label white"}},
        {"0.6,0.6,0.6", {"hex 999999", "rgb 0.6 0.6 0.6", "hsb 0 0 0.6", "description UIDeviceRGBColorSpace 0.6 0.6 0.6 1",
                         "label black"}},
        {"0.5,0.5,0.8", {"hex 8080CC", "rgb 0.5 0.5 0.8", "hsb 0.6666667 0.375 0.8",
                         "description UIDeviceRGBColorSpace 0.5 0.5 0.8 1", "label white"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        const CliRun run = runCli({QStringLiteral("convert"), QLatin1String(c.color)});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.lines);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(Cli, LibrariesListsTheTableWithColourCounts)
{
    const CliRun run = runCli({QStringLiteral("libraries")});
    EXPECT_EQ(run.exitCode, 0);
    // The order matters as much as the counts: a library's position here, from 0, is the number
    // that `nearest --library` accepts. The two entries with count 0 are listed although they hold
    // no colors.
    const QStringList expected{
        QString::fromUtf8("PANTONE\u00AE solid coated\t1729"), QString::fromUtf8("PANTONE\u00AE solid uncoated\t1729"),
        QString::fromUtf8("PANTONE\u00AE Goe\u2122 coated\t0"), QString::fromUtf8("PANTONE\u00AE Goe\u2122 uncoated\t0"),
        QStringLiteral("Web Safe Colors\t216"), QStringLiteral("HTML Colors\t148")};
    EXPECT_EQ(run.out, expected);
}

TEST(Cli, NearestPrintsTheRanking)
{
    PTSwatchLibraryController store;
    const QStringList ids = store.libraryIdentifiers();
    // Between them the cases cover both defaults (first library, one result), a library given by
    // name and by number, `--count 4` and `--count=3`, and options after the color. The hex FF8000
    // is matched with 128/255 and not 0.5, as the printed distance would show the difference.
    const struct {
        QStringList args;
        platform::Color color;
        QString library;
        int count;
    } cases[] = {
        {{"nearest", "FF8000"}, platform::Color(1, 128 / 255.0f, 0), ids[0], 1},
        {{"nearest", "--count", "4", "0.2,0.4,0.6"}, platform::Color(0.2f, 0.4f, 0.6f), ids[0], 4},
        {{"nearest", "--library", "HTML Colors", "--count=3", "#336699"}, platform::Color(0.2f, 0.4f, 0.6f), ids[5], 3},
        {{"nearest", "0,1,0", "--library", "4"}, platform::Color(0, 1, 0), ids[4], 1},
        {{"nearest", "--library", ids[1], "--count", "5000", "123456"}, PTColorConversionColorFromHexString("123456"), ids[1], 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList expected = nearestLines(c.color, c.library, c.count);
        // Asking for more than there is gives the whole library and no error: 5000 from a library
        // of 1729 prints 1729 lines.
        EXPECT_EQ(run.out.size(), std::min(c.count, store.numberOfColorsInLibrary(c.library)));
        EXPECT_EQ(run.out, expected);
    }
}

TEST(Cli, DataDirectoryBringsUserLibraries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Library/Swatch Libraries")));
    // The copy takes the name of a library that is empty in the built-in table, so the file must
    // fill that entry, number 2, and not add a seventh.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PALLANTO_SOURCE_DIR "/tests/store/fixtures/user-library-binary.plist"),
                            dir.path() + QString::fromUtf8("/Library/Swatch Libraries/PANTONE\u00AE Goe\u2122 coated.plist")));
    const CliRun byOption = runCli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("nearest"), QStringLiteral("--library"),
                                 QStringLiteral("2"), QStringLiteral("0,0,1")});
    EXPECT_EQ(byOption.exitCode, 0) << byOption.err.toStdString();
    // Pure blue is in the sample file, so the nearest color is an exact match at distance 0.
    EXPECT_EQ(byOption.out, QStringList{QStringLiteral("Sample Blue\t0000FF\t0")});

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable must have the same effect as the option. The list still has six entries, and
    // the third now counts 4 colors where it had 0.
    env.insert(QStringLiteral("PALLANTO_DATA_DIR"), dir.path());
    const CliRun byEnvironment = runCli({QStringLiteral("libraries")}, env);
    EXPECT_EQ(byEnvironment.exitCode, 0);
    ASSERT_EQ(byEnvironment.out.size(), 6);
    EXPECT_EQ(byEnvironment.out[2], QString::fromUtf8("PANTONE\u00AE Goe\u2122 coated\t4"));
}

TEST(Cli, BadArgumentsExitWithOneLineOnStandardError)
{
    // Grouped by command: wrong number of arguments, bad hex digits or length, and decimal colors
    // with a part out of 0 to 1, not a number, or with too few or too many parts. For `nearest`
    // come unknown libraries, counts that are zero, not numeric, missing or given twice, and an
    // unknown option. Library names are matched by case, so "web safe colors" is refused. Library
    // 2 fails only while it has no data; the data directory test uses the same number with
    // success.
    const QStringList cases[] = {
        {"convert"},
        {"convert", "FF0000", "00FF00"},
        {"convert", "GG0000"},
        {"convert", "1234567"},
        {"convert", "#"},
        {"convert", ""},
        {"convert", "1,2,3"},
        {"convert", "1,0.5"},
        {"convert", "1,0.5,0,1"},
        {"convert", "nan,0,0"},
        {"convert", "-0.1,0,0"},
        {"libraries", "extra"},
        {"nearest"},
        {"nearest", "--library", "9", "FF0000"},
        {"nearest", "--library", "Nope", "FF0000"},
        {"nearest", "--library", "web safe colors", "FF0000"},
        {"nearest", "--library", "2", "FF0000"}, // a library without data
        {"nearest", "--count", "0", "FF0000"},
        {"nearest", "--count", "two", "FF0000"},
        {"nearest", "FF0000", "--count"},
        {"nearest", "--count", "1", "--count", "2", "FF0000"},
        {"nearest", "--colour", "FF0000"},
        {"nearest", "FF0000", "00FF00"},
        {"paint"},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 2);
        // Standard output must stay empty, so a script reading it never takes an error message for
        // a result.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.join('|').toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("pallanto-cli: "))) << run.err.toStdString();
        // Exactly one newline means one complete line: neither a usage text after the message nor
        // a message without its line end.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    }
}

TEST(Cli, UsageOnRequest)
{
    // Running without arguments counts as a request for help, not as an error: it exits with 0 and
    // prints the usage on standard output.
    for (const QStringList& args : {QStringList(), QStringList{QStringLiteral("--help")}}) {
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.err.isEmpty());
        const QString text = run.out.join(QLatin1Char('\n'));
        for (const char* usage : {"convert COLOR", "libraries", "nearest [--library ID] [--count N] COLOR"})
            EXPECT_TRUE(text.contains(QLatin1String(usage))) << usage;
    }
}

} // namespace
