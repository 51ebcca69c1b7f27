// Commands over the colour conversions and the swatch library store: convert, libraries, nearest.
#include "Command.h"

#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "PropertyList.h"
#include "TextEscaping.h"

using namespace pallanto::cli;

namespace {

// Joins three components with single spaces, the form shared by the rgb and hsb lines.
QString _floats(float a, float b, float c)
{
    return QStringList{platform::shortestFloatText(a), platform::shortestFloatText(b), platform::shortestFloatText(c)}
        .join(QLatin1Char(' '));
}

// Prints five lines, each opening with a keyword: hex, rgb, hsb, description and label. The sample
// command ends by running this one, so a change to these lines changes its output too.
int runConvert(const QStringList& args)
{
    if (args.size() != 1) return fail(QStringLiteral("convert takes one COLOR"));
    const auto color = parseColor(args.first());
    if (!color) return fail(QStringLiteral("cannot read the colour \"%1\"").arg(args.first()));
    float r = 0, g = 0, b = 0;
    PTColorConversionColor2RGB(*color, &r, &g, &b);
    float h = 0, s = 0, v = 0;
    PTColorConversionRGB2HSB(r, g, b, &h, &s, &v);
    const platform::Color label = PTColorConversionLabelColorForBackgroundRGB(r, g, b);
    printLine(QStringLiteral("hex ") + PTColorConversionHexStringFromRGB(r, g, b));
    printLine(QStringLiteral("rgb ") + _floats(r, g, b));
    printLine(QStringLiteral("hsb ") + _floats(h, s, v));
    printLine(QStringLiteral("description ") + color->description());
    // Anything not exactly equal to white is reported as black.
    printLine(label == platform::Color::whiteColor() ? QStringLiteral("label white") : QStringLiteral("label black"));
    return ExitSuccess;
}

int runLibraries(const QStringList& args)
{
    if (!args.isEmpty()) return fail(QStringLiteral("libraries takes no arguments"));
    const auto store = PTSwatchLibraryController::sharedLibraryController();
    // One record per line, identifier then colour count, separated by a tab. The identifier is
    // escaped so that a tab or line break inside it cannot split the record. The order is the
    // store's table order, the same one that a numeric --library index counts in.
    for (const QString& identifier : store->libraryIdentifiers())
        printLine(escapedText(identifier) + QLatin1Char('\t') + QString::number(store->numberOfColorsInLibrary(identifier)));
    return ExitSuccess;
}

int runNearest(const QStringList& arguments)
{
    QStringList args = arguments;
    OptionValues options;
    QString error;
    if (!takeOptions(args, {QStringLiteral("--library"), QStringLiteral("--count")}, options, error)) return fail(error);
    if (args.size() != 1) return fail(QStringLiteral("nearest takes one COLOR"));
    const auto color = parseColor(args.first());
    if (!color) return fail(QStringLiteral("cannot read the colour \"%1\"").arg(args.first()));

    const auto store = PTSwatchLibraryController::sharedLibraryController();
    // The first library in the table is the default, so the store must list at least one.
    QString library = store->libraryIdentifiers().first();
    if (const auto given = options.value(QStringLiteral("--library"))) {
        // A null string is the sign of an unknown library, distinct from the option being absent,
        // which keeps the default.
        library = libraryNamed(*store, *given);
        if (library.isNull()) return fail(QStringLiteral("unknown library \"%1\"").arg(*given));
    }
    int count = 1;
    if (const auto given = options.value(QStringLiteral("--count"))) {
        bool ok = false;
        count = given->toInt(&ok);
        // toInt answers 0 on failure, and ok tells that apart from a typed 0; both are refused, as
        // are negative numbers.
        if (!ok || count < 1) return fail(QStringLiteral("--count needs a whole number of at least 1, not \"%1\"").arg(*given));
    }

    // Count is a request: the loop below prints as many entries as the ranking returns, and an
    // empty ranking is reported as a library without colours.
    const std::vector<PTSwatchRank> ranking = store->rankedColorsClosestToColor(*color, library, count);
    if (ranking.empty()) return fail(QStringLiteral("the library \"%1\" has no colours").arg(library));
    for (const PTSwatchRank& rank : ranking) {
        // The swatch as the ranking saw it: a missing component counts as 0.
        const QVariantMap record = store->colorInfoForLibrary(library, rank.name).value_or(QVariantMap());
        auto component = [&](const QString& key) {
            // Stored components run from 0 to 255 and the hexadecimal writer takes 0 to 1, so 255
            // becomes 1 and 51 becomes 0.2.
            return platform::PropertyList::floatValue(record.value(key), 0.0f) / 255.0f;
        };
        const QString hex = PTColorConversionHexStringFromRGB(component(PTSwatchLibraryKeyRed),
                                                              component(PTSwatchLibraryKeyGreen),
                                                              component(PTSwatchLibraryKeyBlue));
        // Name, hexadecimal colour and distance, separated by tabs; only the name comes from the
        // library, so only it is escaped.
        printLine(escapedText(rank.name) + QLatin1Char('\t') + hex + QLatin1Char('\t') + platform::shortestFloatText(rank.distance));
    }
    return ExitSuccess;
}

} // namespace

PALLANTO_CLI_COMMAND(convert, "convert COLOR", runConvert);
PALLANTO_CLI_COMMAND(libraries, "libraries", runLibraries);
PALLANTO_CLI_COMMAND(nearest, "nearest [--library ID] [--count N] COLOR", runNearest);
