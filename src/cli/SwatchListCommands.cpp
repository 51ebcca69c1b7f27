// Commands of the Swatch List: colour books the user brings (import-library) and WCAG contrast.
#include "Command.h"

#include "PTColorContrast.h"
#include "PTSwatchLibraryController.h"
#include "PTSwatchLibraryImporter.h"

using namespace pallanto::cli;

namespace {


// Two forms share this command: --remove ID alone, or --as ID with one file. The remove form is
// settled first and returns, so the code after it can insist on --as.
int runImportLibrary(const QStringList& arguments)
{
    QStringList args = arguments;
    OptionValues options;
    QString error;
    if (!takeOptions(args, {QStringLiteral("--as"), QStringLiteral("--remove")}, options, error)) return fail(error);
    const auto as = options.value(QStringLiteral("--as"));
    const auto remove = options.value(QStringLiteral("--remove"));
    const auto store = PTSwatchLibraryController::sharedLibraryController();

    if (remove) {
        // Refuses a stray file or --as before anything is removed.
        if (as || !args.isEmpty()) return fail(QStringLiteral("import-library --remove ID takes nothing else"));
        const QString library = libraryNamed(*store, *remove);
        if (library.isNull()) return fail(QStringLiteral("unknown library \"%1\"").arg(*remove));
        if (!PTSwatchLibraryImporter::removeLibrary(library, &error)) return fail(error);
        // The count is read after the removal, so it tells what the library still holds.
        printLine(QStringLiteral("removed your colours of %1; it now has %2 colours")
                      .arg(library).arg(store->numberOfColorsInLibrary(library)));
        return ExitSuccess;
    }
    if (!as) return fail(QStringLiteral("import-library needs --as ID (or --remove ID)"));
    if (args.size() != 1) return fail(QStringLiteral("import-library --as ID takes one FILE"));
    const QString library = libraryNamed(*store, *as);
    if (library.isNull()) return fail(QStringLiteral("unknown library \"%1\"").arg(*as));
    int count = 0;
    // The importer answers with an error text, and a null string means success; the test must
    // therefore be isNull, not isEmpty. Count is filled through the pointer and printed only on
    // success.
    error = PTSwatchLibraryImporter::importFile(args.first(), library, &count);
    if (!error.isNull()) return fail(QStringLiteral("%1: %2").arg(args.first(), error));
    printLine(QStringLiteral("imported %1 colours as %2").arg(count).arg(library));
    return ExitSuccess;
}

// Names the levels a ratio reaches, joined by commas, or "fails" when it reaches none, so the last
// field of a contrast line is not left blank.
QString _levels(double ratio)
{
    const QStringList levels = PTColorContrastLevelsForRatio(ratio);
    return levels.isEmpty() ? QStringLiteral("fails") : levels.join(QStringLiteral(", "));
}

int runContrast(const QStringList& args)
{
    if (args.isEmpty() || args.size() > 2) return fail(QStringLiteral("contrast takes COLOR [COLOR2]"));
    std::vector<platform::Color> colors;
    // Every colour is read before anything is printed, so a bad second colour leaves no partial
    // output.
    for (const QString& text : args) {
        const auto color = parseColor(text);
        if (!color) return fail(QStringLiteral("cannot read the colour \"%1\"").arg(text));
        colors.push_back(*color);
    }
    // Label, ratio text and levels, separated by tabs. The levels are judged from the unrounded
    // ratio, not from the text printed beside them.
    auto line = [](const QString& label, double ratio) {
        printLine(label + QLatin1Char('\t') + PTColorContrastRatioText(ratio, 2) + QLatin1Char('\t') + _levels(ratio));
    };
    // Two colours give a single "against" line; one colour gives two lines, against white and
    // against black.
    if (colors.size() == 2) {
        line(QStringLiteral("against"), PTColorContrastRatio(colors[0], colors[1]));
    } else {
        line(QStringLiteral("on white"), PTColorContrastRatio(colors[0], platform::Color::whiteColor()));
        line(QStringLiteral("on black"), PTColorContrastRatio(colors[0], platform::Color::blackColor()));
    }
    return ExitSuccess;
}

} // namespace

// Registered by hand: the command's name has a hyphen, which an identifier cannot hold.
static const CommandRegistrar _importLibraryCommand(
    CliCommand{"import-library", "import-library --as ID FILE | --remove ID", runImportLibrary});
PALLANTO_CLI_COMMAND(contrast, "contrast COLOR [COLOR2]", runContrast);
