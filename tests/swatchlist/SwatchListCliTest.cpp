// pallanto-cli import-library and contrast, run as a user runs them.
#include "AseWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// GoogleTest finds this overload by argument-dependent lookup and then prints a failed comparison
// as readable text in quotes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The exit code starts at -1, so a run that never finished can pass neither the checks for 0 nor
// those for 2.
struct CliRun {
    int exitCode = -1;
    QStringList out;
    QString err;
};

class SwatchListCli : public ::testing::Test {
protected:
    // Both folders belong to the fixture object, which GoogleTest makes anew for each test.
    // Libraries imported by one call are therefore still there for the next call in the same test,
    // but not for another test.
    CliRun run(const QStringList& args)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only this variable is replaced. The rest of the environment is passed on, since the
        // program may need it to start.
        env.insert(QStringLiteral("PALLANTO_DATA_DIR"), m_data.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(PALLANTO_BINARY_DIR "/pallanto-cli"), args);
        CliRun r;
        // The wait also returns false when the program could not be started. ADD_FAILURE is used
        // because the ASSERT macros cannot return from a function that has a result.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "pallanto-cli did not finish: " << args.join(' ').toStdString();
            return r;
        }
        r.exitCode = process.exitCode();
        // Trimming drops the final newline, which would otherwise give an extra empty line. The
        // empty case is handled apart because splitting an empty string gives one empty element,
        // not none.
        const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        r.out = out.isEmpty() ? QStringList() : out.split('\n');
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }
    // The file is flushed and closed when the QFile goes out of scope at the return, so the
    // program started next reads complete contents.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_files.path() + '/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QStringList libraries() { return run({"libraries"}).out; }

    QTemporaryDir m_data;
    QTemporaryDir m_files;
};

TEST_F(SwatchListCli, ImportsABookAsALibraryByNameOrIndexAndRemovesIt)
{
    const QString goe = QString::fromUtf8("PANTONE\u00AE Goe\u2122 coated");
    EXPECT_TRUE(libraries().contains(goe + "\t0"));
    // The second colour is pure black ink, which the nearest search below must find as 000000.
    const QString ase = write("b.ase", pallanto::testing::AseWriter()
                                           .color("One", "RGB ", {1, 0, 0})
                                           .color("Two", "CMYK", {0, 0, 0, 1})
                                           .data());
    CliRun r = run({"import-library", "--as", "2", ase});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringList{"imported 2 colours as " + goe});
    EXPECT_TRUE(libraries().contains(goe + "\t2"));
    r = run({"nearest", "--library", goe, "000000"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(!r.out.isEmpty() && r.out.first().startsWith("Two\t000000")) << r.out.join('|').toStdString();

    r = run({"import-library", "--remove", goe});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(libraries().contains(goe + "\t0"));
}

TEST_F(SwatchListCli, RefusesBadRequestsWithOneLineAndExitTwo)
{
    const QString good = write("good.gpl", "GIMP Palette\n1 2 3 Kept\n");
    ASSERT_EQ(run({"import-library", "--as", "Web Safe Colors", good}).exitCode, 0);
    // The truncated file is a bare twelve-byte header that announces three blocks and has none.
    // Its length is passed explicitly because the bytes contain zeros, at which a plain C string
    // would end.
    const struct {
        const char* label;
        QStringList args;
    } cases[] = {
        {"truncated", {"import-library", "--as", "Web Safe Colors", write("t.ase", QByteArray("ASEF\0\1\0\0\0\0\0\3", 12))}},
        {"empty", {"import-library", "--as", "Web Safe Colors", write("e.csv", QByteArray())}},
        {"unknown library", {"import-library", "--as", "Mine", good}},
        {"index out of the table", {"import-library", "--as", "6", good}},
        {"no --as", {"import-library", good}},
        {"two files", {"import-library", "--as", "0", good, good}},
        {"remove with a file", {"import-library", "--remove", "0", good}},
        {"nothing to remove", {"import-library", "--remove", "0"}},
        {"contrast of nothing", {"contrast"}},
        {"contrast of a bad colour", {"contrast", "bluish"}},
        {"contrast of three colours", {"contrast", "000", "FFF", "777"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // The first two cases aimed bad files at this very library. It still holds the one colour
    // imported at the start, so a refused import leaves the old contents alone.
    EXPECT_TRUE(libraries().contains("Web Safe Colors\t1"));
}

TEST_F(SwatchListCli, ContrastPrintsRatiosAndLevels)
{
    // Grey 777777 has a relative luminance of about 0.1845, so on white the ratio is 1.05 / 0.2345
    // = 4.478. It is printed as 4.47, cut and not rounded, and stays below the 4.5 that AA asks
    // for.
    const struct {
        QStringList args;
        QStringList lines;
    } cases[] = {
        {{"contrast", "777777"}, {"on white\t4.47:1\tAA large", "on black\t4.68:1\tAA large, AA"}},
        {{"contrast", "FFFFFF", "#000"}, {"against\t21.00:1\tAA large, AA, AAA"}},
        {{"contrast", "EEEEEE", "FFFFFF"}, {"against\t1.16:1\tfails"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.lines);
    }
}

} // namespace
