// Commands over the colour wheel: scheme (build a wheel from options, save or draw it) and wheel (show a
// saved document).
#include "Command.h"

#include "AtomicFile.h"
#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "PTWheel.h"
#include "PTWheelColor.h"
#include "PTWheelFileController.h"
#include "PTWheelModel.h"
#include "RunLoop.h"
#include "TextEscaping.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>

#include <cmath>
#include <memory>

using namespace pallanto::cli;

namespace {

// With the default scale this gives an image of 320 x 2 = 640 pixels a side.
constexpr qreal kDefaultSize = 320;
constexpr qreal kDefaultScale = 2;
// The disc needs room for its rim inset; the image stays within what a PNG viewer copes with.
constexpr qreal kMinimumSize = 60;
// Compared with size times scale: 4096 points at scale 2 is exactly 8192 and still allowed.
constexpr qreal kMaximumPixels = 8192;

// A library by identifier, or by its index in the table.
QString libraryNamed(const QString& text)
{
    // The identifier is tried before the index, so a library whose identifier is itself a number
    // can still be reached. Only the plain form of an index counts: "2" is read, "02" is not.
    const QStringList identifiers = PTSwatchLibraryController::sharedLibraryController()->libraryIdentifiers();
    if (identifiers.contains(text)) return text;
    bool ok = false;
    const int index = text.toInt(&ok);
    if (ok && index >= 0 && index < identifiers.size() && text == QString::number(index)) return identifiers[index];
    return QString();
}

// A scheme by name (any letter case) or by its number; -1 for anything else.
int schemeNamed(const QString& text)
{
    // The loop runs over positions, and colorSchemeForIndex turns each into the scheme's own
    // number. It is that number, not the position, which is matched and returned.
    for (int index = 0; index < 8; ++index) {
        const int scheme = PTWheel::colorSchemeForIndex(index);
        if (text.trimmed().compare(PTWheel::nameOfColorScheme(scheme), Qt::CaseInsensitive) == 0) return scheme;
        if (text.trimmed() == QString::number(scheme)) return scheme;
    }
    return -1;
}

QString schemeText(int scheme)
{
    // A scheme without a name is shown by its number, which keeps the field filled.
    const QString name = PTWheel::nameOfColorScheme(scheme);
    return name.isNull() ? QString::number(scheme) : name;
}

std::optional<double> finiteNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Widgets need a GUI application; the command line runs one offscreen when a run draws.
bool haveWidgets()
{
    // The cast gives null both when there is no application object and when it is one without
    // widgets.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Only an image is drawn with the wheel's view; everything else is the model's.
bool schemeNeedsWidgets(const QStringList& args)
{
    // takeOptions stops at "--", so a "--png" after it is not an option and must not ask for
    // widgets.
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    return args.mid(0, end < 0 ? args.size() : end).contains(QStringLiteral("--png"));
}

bool wheelNeedsWidgets(const QStringList&)
{
    // Showing a document uses the model alone. This has to be said outright, because a command
    // without a predicate is given widgets.
    return false;
}

// One line per colour with four tab-separated fields: name, type (its number when it has no text),
// the preview colour in hexadecimal, and the nearest swatch in the given library. Both names are
// escaped so that they cannot add fields or lines.
void printColors(const PTWheelModel& wheel, const QString& library)
{
    for (const PTWheelColorRef& c : wheel.colors()) {
        const QString type = c->typeAsString();
        const QString nearest = c->swatchLibraryColorNameWithLibraryIdentifier(library);
        printLine(escapedText(c->name()) + QLatin1Char('\t') + (type.isNull() ? QString::number(c->type()) : type) + QLatin1Char('\t')
                  + PTColorConversionHexStringFromColor(wheel.previewColorForWheelColor(c.get())) + QLatin1Char('\t') + escapedText(nearest));
    }
}

bool writePng(const PTWheel& wheel, qreal scale, const QString& path)
{
    // The image is encoded in memory first, so a failed encoding returns before the file at path
    // is touched.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !wheel.renderImage(scale).save(&buffer, "PNG")) return false;
    return platform::writeFileAtomically(path, png);
}

int runScheme(const QStringList& arguments)
{
    QStringList args = arguments;
    OptionValues options;
    QString error;
    const QStringList names = {"--scheme", "--mode", "--key", "--angle", "--library", "--save", "--png", "--size", "--scale"};
    if (!takeOptions(args, names, options, error)) return fail(error);
    if (!args.isEmpty()) return fail(QStringLiteral("scheme takes only options, not \"%1\"").arg(args.first()));
    const auto png = options.value("--png");
    // Checked before a view is made, since Qt cannot create a widget without a QApplication.
    if (png && !haveWidgets()) return fail(QStringLiteral("scheme --png needs the graphical application object"));

    // Read every option before building anything, so that a bad one changes nothing.
    int mode = -1;
    // Here and below an option that was not given keeps a marker (-1, an empty optional or a null
    // string), and its setter is then skipped so that the new wheel's own default stands.
    if (const auto v = options.value("--mode")) {
        if (v->compare(QLatin1String("ryb"), Qt::CaseInsensitive) == 0) mode = PTWheelModeRYB;
        else if (v->compare(QLatin1String("rgb"), Qt::CaseInsensitive) == 0) mode = PTWheelModeRGB;
        else return fail(QStringLiteral("--mode is ryb or rgb, not \"%1\"").arg(*v));
    }
    int scheme = -1;
    if (const auto v = options.value("--scheme")) {
        scheme = schemeNamed(*v);
        if (scheme < 0) return fail(QStringLiteral("unknown scheme \"%1\"").arg(*v));
    }
    std::optional<double> angle;
    if (const auto v = options.value("--angle")) {
        // The optional keeps a given angle of 0 apart from no angle at all.
        angle = finiteNumber(*v);
        if (!angle) return fail(QStringLiteral("--angle needs a number of degrees, not \"%1\"").arg(*v));
    }
    std::optional<platform::Color> key;
    if (const auto v = options.value("--key")) {
        key = parseColor(*v);
        if (!key) return fail(QStringLiteral("cannot read the colour \"%1\"").arg(*v));
    }
    QString library;
    if (const auto v = options.value("--library")) {
        library = libraryNamed(*v);
        if (library.isNull()) return fail(QStringLiteral("unknown library \"%1\"").arg(*v));
    }
    qreal size = kDefaultSize, scale = kDefaultScale;
    if (const auto v = options.value("--size")) {
        const auto n = finiteNumber(*v);
        // Size and scale are checked even when no image is asked for, so a bad value fails with or
        // without --png.
        if (!n || *n < kMinimumSize) return fail(QStringLiteral("--size needs at least %1 points, not \"%2\"").arg(kMinimumSize).arg(*v));
        size = *n;
    }
    if (const auto v = options.value("--scale")) {
        const auto n = finiteNumber(*v);
        if (!n || *n <= 0) return fail(QStringLiteral("--scale needs a positive number, not \"%1\"").arg(*v));
        scale = *n;
    }
    if (size * scale > kMaximumPixels)
        return fail(QStringLiteral("the image would be wider than %1 pixels").arg(kMaximumPixels));

    // A wheel as a new one is built, then the options in the wheel screen's order of effect. The view
    // is made only to draw an image.
    std::unique_ptr<PTWheel> view;
    // Exactly one of view and plain is filled; wheel below refers to the model inside whichever it
    // is, so both must outlive its last use.
    std::unique_ptr<PTWheelModel> plain;
    if (png) view = std::make_unique<PTWheel>(QRectF(0, 0, size, size));
    else plain = std::make_unique<PTWheelModel>();
    PTWheelModel& wheel = view ? view->model() : *plain;
    // The order matters: the key colour is matched on a wheel that already has its mode, scheme
    // and angle.
    if (mode >= 0) wheel.setMode(mode);
    if (scheme >= 0) wheel.setColorScheme(scheme);
    if (angle) wheel.setWheelAngle(float(*angle));
    if (key) wheel.matchKeyColorToColor(*key, true);
    if (!library.isNull()) wheel.setSwatchLibrary(library);

    QString savePath;
    if (const auto given = options.value("--save")) {
        // The names the save dialog takes: trimmed, not empty, without a tab (the wheel's lines are
        // tab-separated) or a "/".
        const QString name = given->trimmed();
        // These checks come before any output, so a refused name prints no colours and saves
        // nothing.
        if (name.isEmpty() || name.contains(QLatin1Char('\t')))
            return fail(QStringLiteral("\"%1\" cannot name a document").arg(*given));
        if (!isStorableName(name))
            return fail(QStringLiteral("\"%1\" cannot name a document: it holds a control character").arg(*given));
        // The file controller has the last word on a name, answering a null path when it refuses
        // one.
        savePath = PTWheelFileController::sharedFileController()->pathWithFilename(name);
        if (savePath.isNull()) return fail(QStringLiteral("\"%1\" cannot name a document").arg(*given));
        // The wheel takes its name from the file it will be saved as, without the last suffix:
        // "Sky.v2.ext" gives "Sky.v2". It is set before dictionaryRepresentation is taken for
        // saving.
        wheel.setName(QFileInfo(savePath).completeBaseName());
    }

    // Printed before saving and drawing, so the colours are already on standard output if either
    // of those fails.
    printColors(wheel, wheel.swatchLibrary());

    if (!savePath.isNull()) {
        PTWheelFileController* files = PTWheelFileController::sharedFileController();
        const QString path = savePath;
        if (!files->saveColorWheelRepresentation(wheel.dictionaryRepresentation(), path))
            return fail(QStringLiteral("cannot save the document \"%1\"").arg(path));
        // The path is printed only once the document is saved, as the line after the colours.
        printLine(escapedText(path));
    }
    // Comes after the save, so a failed image leaves the saved document in place.
    if (view && !writePng(*view, scale, *png)) return fail(QStringLiteral("cannot write the image \"%1\"").arg(*png));
    platform::RunLoop::main().reset();
    return ExitSuccess;
}

int runWheel(const QStringList& args)
{
    if (args.size() != 1) return fail(QStringLiteral("wheel takes one FILE"));
    // An empty optional means that the document could not be read; the model is built only after
    // that check.
    const auto dict = PTWheelFileController::sharedFileController()->colorWheelRepresentationWithPath(args.first());
    if (!dict) return fail(QStringLiteral("cannot read the wheel document \"%1\"").arg(args.first()));

    PTWheelModel wheel;
    wheel.applyDictionaryRepresentation(*dict);
    // A document without a name is shown under the model's default name; only a null name counts
    // as missing, not an empty one.
    const QString name = wheel.name().isNull() ? wheel.defaultName() : wheel.name();
    printLine(QStringLiteral("wheel ") + escapedText(name) + QLatin1Char('\t') + schemeText(wheel.colorScheme()) + QLatin1Char('\t')
              + (wheel.mode() == PTWheelModeRGB ? QStringLiteral("RGB") : QStringLiteral("RYB")));
    // Nearest swatches are looked up in the wheel's own library, as this command has no option to
    // choose another.
    printColors(wheel, wheel.swatchLibrary());
    platform::RunLoop::main().reset();
    return ExitSuccess;
}

} // namespace

// The predicate is asked with the raw arguments, before runScheme has parsed them.
PALLANTO_CLI_COMMAND_DRAWING(scheme,
                     "scheme [--scheme NAME|NUMBER] [--mode ryb|rgb] [--key COLOR] [--angle DEGREES] [--library ID] "
                     "[--save NAME] [--png FILE [--size POINTS] [--scale N]]",
                     runScheme, schemeNeedsWidgets);
PALLANTO_CLI_COMMAND_DRAWING(wheel, "wheel FILE", runWheel, wheelNeedsWidgets);
