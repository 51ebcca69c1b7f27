// The colour picker's sampling on the command line: sample.
#include "Command.h"

#include <QFileInfo>

#include <cmath>

#include "PTColorConversion.h"
#include "PTColorPickerPhotoModeController.h"
#include "PTImageColorPickerControl.h"
#include "PhotoReader.h"

using namespace pallanto::cli;

namespace {

bool readPoint(const QString& text, double& out)
{
    bool ok = false;
    out = text.toDouble(&ok);
    return ok && std::isfinite(out);
}

// The colour Photo mode gives for a touch at X, Y in its image area, the photo scaled to fit as on
// screen, printed as `convert` prints a colour.
int runSample(const QStringList& arguments)
{
    // A copy, because takeOptions removes what it recognises and the rest is then counted as PHOTO
    // X Y.
    QStringList args = arguments;
    OptionValues options;
    QString error;
    if (!takeOptions(args, {QStringLiteral("--size")}, options, error)) return fail(error);
    if (args.size() != 3) return fail(QStringLiteral("sample takes PHOTO X Y"));
    float size = PTImageColorPickerControl::DefaultSampleSize;
    if (const auto text = options.value(QStringLiteral("--size"))) {
        const QStringList sizes{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50")};
        // Sizes are compared as text, so "20" passes while "20.0" is refused.
        if (!sizes.contains(*text)) return fail(QStringLiteral("--size is 10, 20, 30 or 50"));
        size = text->toFloat();
    }
    double x = 0, y = 0;
    if (!readPoint(args[1], x) || !readPoint(args[2], y))
        return fail(QStringLiteral("X and Y are numbers of points in the %1 x %2 image area")
                        .arg(PTColorPickerPhotoModeController::ImageAreaWidth)
                        .arg(PTColorPickerPhotoModeController::ImageAreaHeight));
    QString message;
    // A null image is the sign of failure, and message then carries the reader's reason. Only the
    // file name, not the whole path, goes into the error.
    const QImage photo = platform::PhotoReader::read(args[0], &message);
    if (photo.isNull())
        return fail(QStringLiteral("cannot read the photo \"%1\": %2").arg(QFileInfo(args[0]).fileName(), message));
    const QSizeF area(PTColorPickerPhotoModeController::ImageAreaWidth, PTColorPickerPhotoModeController::ImageAreaHeight);
    const QImage cached = PTImageColorPickerControl::drawCachedImage(photo, area, 1.0);
    // This one rectangle both places the photo for sampling and supplies the limits quoted when
    // the point misses it, so the message agrees with the test. X and Y are measured from the
    // area's corner, not the photo's.
    const QRectF imageRect = PTImageColorPickerControl::centredRect(area, QSizeF(cached.size()));
    const auto color = PTImageColorPickerControl::sampleColor(cached, imageRect, QPointF(x, y), size);
    if (!color)
        return fail(QStringLiteral("the point %1, %2 lies outside the photo, which fills x %3 to %4 and y %5 to %6")
                        .arg(x).arg(y).arg(imageRect.left()).arg(imageRect.right()).arg(imageRect.top()).arg(imageRect.bottom()));
    // Looked up when the command runs, by which time every file's static registrations are done.
    // The colour is passed on as hexadecimal text, so the figures convert prints are those of that
    // text, not of the sampled floats, and convert's status becomes this command's.
    const CliCommand* convert = findCommand(QStringLiteral("convert"));
    if (!convert) return fail(QStringLiteral("the convert command is missing"));
    return convert->run({PTColorConversionHexStringFromColor(*color)});
}

} // namespace

// The identifier is also the command's name. No needsWidgets is given, so commandNeedsWidgets
// answers true for it.
PALLANTO_CLI_COMMAND(sample, "sample PHOTO X Y [--size 10|20|30|50]", runSample);
