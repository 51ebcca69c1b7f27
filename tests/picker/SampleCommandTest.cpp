/*
 * Runs the sample command of pallanto-cli as a child process and checks its exit code, printed
 * lines and error text. One test compares the printed colours with known ones and with what
 * PTImageColorPickerControl computes in this process; the other passes bad arguments and
 * unreadable photos. Both draw their test photo in a temporary directory that is removed when the
 * test ends.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "PTColorConversion.h"
#include "PTColorPickerPhotoModeController.h"
#include "PTImageColorPickerControl.h"
#include "PhotoReader.h"

namespace {

struct CliRun {
    // Stays -1 when the process does not start or does not end in time, so such a run matches
    // neither the 0 nor the 2 that the tests expect.
    int exitCode = -1;
    QStringList out;
    QString err;
};

CliRun sample(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(PALLANTO_BINARY_DIR "/pallanto-cli"), QStringList{"sample"} + args);
    CliRun run;
    if (!process.waitForFinished(60000)) return run;
    run.exitCode = process.exitCode();
    const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // Splitting an empty string gives a list holding one empty string, so that case is made an
    // empty list by hand; the failure test relies on out.isEmpty().
    run.out = out.isEmpty() ? QStringList() : out.split('\n');
    run.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return run;
}

// A 100 x 100 photo, red on the left, blue on the right: the 320 x 326 area fits it at 320 x 320, y 3 to 323.
QString knownPhoto(QTemporaryDir& dir)
{
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    // The painter is a temporary that dies with this statement, so painting has ended before the
    // image is saved.
    QPainter(&img).fillRect(QRect(50, 0, 50, 100), QColor(0, 0, 255));
    const QString path = dir.filePath("halves.png");
    img.save(path);
    return path;
}

TEST(SampleCommand, PrintsTheColourThePhotoModeGives)
{
    QTemporaryDir dir;
    const QString photo = knownPhoto(dir);
    const CliRun red = sample({photo, "60", "160"});
    ASSERT_EQ(red.exitCode, 0) << red.err.toStdString();
    ASSERT_EQ(red.out.size(), 5);
    EXPECT_EQ(red.out[0], "hex FF0000");
    EXPECT_EQ(red.out[1], "rgb 1 0 0");
    EXPECT_TRUE(red.out[3].startsWith("description UIDeviceRGBColorSpace 1 0 0 1"));
    // x 260 falls at 260 / 320 * 100 = 81 across the photo, in the blue half. value(0) gives an
    // empty string when nothing was printed, where [0] would be out of range.
    EXPECT_EQ(sample({photo, "260", "160", "--size", "50"}).out.value(0), "hex 0000FF");

    // The same sampling as the screen's, on a real photo, for every size.
    const QString meadow = QStringLiteral(PALLANTO_SOURCE_DIR "/tests/picker/fixtures/meadow.jpg");
    const QImage read = platform::PhotoReader::read(meadow);
    ASSERT_FALSE(read.isNull());
    const QSizeF area(PTColorPickerPhotoModeController::ImageAreaWidth, PTColorPickerPhotoModeController::ImageAreaHeight);
    const QImage cached = PTImageColorPickerControl::drawCachedImage(read, area, 1.0);
    const QRectF rect = PTImageColorPickerControl::centredRect(area, QSizeF(cached.size()));
    for (const char* size : {"10", "20", "30", "50"}) {
        const auto want = PTImageColorPickerControl::sampleColor(cached, rect, QPointF(150, 250), QString(size).toFloat());
        ASSERT_TRUE(want.has_value());
        EXPECT_EQ(sample({meadow, "150", "250", "--size", size}).out.value(0), "hex " + PTColorConversionHexStringFromColor(want))
            << size;
    }
}

TEST(SampleCommand, BadArgumentsAndPhotosFailWithOneLine)
{
    QTemporaryDir dir;
    const QString photo = knownPhoto(dir);
    // The name holds a control character, which the error message must show escaped, as the four
    // characters \x01.
    const QString text = dir.filePath("words\x01.jpg");
    {
        // Closed at the end of this block, so the text is on disk before the command opens it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no photo here");
    }
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{photo, "1"}, "sample takes PHOTO X Y"},
        {{photo, "x", "3"}, "X and Y are numbers of points in the 320 x 326 image area"},
        {{photo, "nan", "3"}, "X and Y are numbers of points in the 320 x 326 image area"},
        {{photo, "5", "5", "--size", "25"}, "--size is 10, 20, 30 or 50"},
        {{photo, "160", "400"}, "the point 160, 400 lies outside the photo, which fills x 0 to 320 and y 3 to 323"},
        {{text, "1", "1"}, "cannot read the photo \"words\\x01.jpg\": The file is not a photo that can be opened."},
        {{dir.path(), "1", "1"}, nullptr},
    };
    for (const auto& c : cases) {
        const CliRun r = sample(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count('\n'), 0);
        if (c.error) EXPECT_EQ(r.err.toStdString(), std::string("pallanto-cli: ") + c.error);
        else EXPECT_TRUE(r.err.startsWith("pallanto-cli: cannot read the photo"));
    }
}

} // namespace
