/*
 * Holds the shared ground of the command-line tool: a registry of commands, the two output
 * channels, and the readers for colours, options and library names. Registration appends to one
 * process-wide list, which lookup and listing then read. A command typically strips its options
 * with takeOptions, checks the positional arguments that remain, and leaves through fail, whose
 * result is its exit status.
 */
#include "Command.h"

#include "PTColorConversion.h"
#include "PTSwatchLibraryController.h"
#include "TextEscaping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace pallanto::cli {

namespace {

std::vector<CliCommand>& _registry()
{
    // Being local to the function, the list is built on the first registration, whichever file's
    // static objects are initialised first.
    static std::vector<CliCommand> registry; // filled during static initialisation, read afterwards
    return registry;
}

bool _isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

void registerCommand(const CliCommand& command) { _registry().push_back(command); }

bool commandNeedsWidgets(const CliCommand& command, const QStringList& args)
{
    // Without a predicate the answer is true, so a command that draws nothing must say so to run
    // without widgets.
    return command.needsWidgets ? command.needsWidgets(args) : true;
}

std::vector<CliCommand> commands()
{
    // Sorts a copy, because findCommand hands out pointers into the registry itself; a later
    // registration can invalidate those too.
    std::vector<CliCommand> sorted = _registry();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CliCommand& a, const CliCommand& b) { return std::strcmp(a.name, b.name) < 0; });
    return sorted;
}

const CliCommand* findCommand(const QString& name)
{
    for (const CliCommand& command : _registry())
        if (name == QLatin1String(command.name)) return &command;
    return nullptr;
}

void printLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

int fail(const QString& message)
{
    // One line, whatever the message quotes: names and paths in it are the user's or a document's.
    const QByteArray bytes = "pallanto-cli: " + escapedText(message).toUtf8() + '\n';
    // Flushed first so that lines already printed come before the error when both streams go to
    // the same place.
    std::fflush(stdout);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    return ExitUsage;
}

std::optional<platform::Color> parseColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.contains(QLatin1Char(','))) {
        const QStringList parts = trimmed.split(QLatin1Char(','));
        // split keeps empty parts, so "1,0,0," has four and is refused.
        if (parts.size() != 3) return std::nullopt;
        float components[3];
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            const float value = parts[i].trimmed().toFloat(&ok);
            // toFloat accepts "nan" and "inf", hence the finite test. "1,0.5,0" passes and gives
            // opaque (1, 0.5, 0).
            if (!ok || !std::isfinite(value) || value < 0.0f || value > 1.0f) return std::nullopt;
            components[i] = value;
        }
        return platform::Color(components[0], components[1], components[2], 1.0f);
    }
    // Hexadecimal text: up to six digits after any leading "#"s. Longer or other text is refused
    // rather than read as the lenient reader would (which never fails and so would hide a typo).
    qsizetype start = 0;
    while (start < trimmed.size() && trimmed[start] == QLatin1Char('#')) ++start;
    // For "#F80" start is 1 and digits is 3; "#" alone leaves 0 and is refused.
    const qsizetype digits = trimmed.size() - start;
    if (digits < 1 || digits > 6) return std::nullopt;
    for (qsizetype i = start; i < trimmed.size(); ++i)
        if (!_isHexDigit(trimmed[i])) return std::nullopt;
    return PTColorConversionColorFromHexString(text);
}

std::optional<QString> OptionValues::value(const QString& name) const
{
    for (const auto& [key, v] : values)
        if (key == name) return v;
    return std::nullopt;
}

bool takeOptions(QStringList& args, const QStringList& names, OptionValues& out, QString& error)
{
    // The index moves only past positional arguments; removing an option slides the next argument
    // into its place. A single dash is positional, so "-5" can be a coordinate. On failure, args
    // and out keep whatever was already taken.
    for (qsizetype i = 0; i < args.size();) {
        const QString arg = args[i];
        if (arg == QLatin1String("--")) {
            args.removeAt(i);
            break;
        }
        if (!arg.startsWith(QLatin1String("--"))) {
            ++i;
            continue;
        }
        QString name = arg;
        std::optional<QString> value;
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        // Splits at the first "=" only: "--save=a=b" gives the name "--save" and the value "a=b".
        if (equals > 0) {
            name = arg.left(equals);
            value = arg.mid(equals + 1);
        }
        if (!names.contains(name)) {
            error = QStringLiteral("unknown option %1").arg(name);
            return false;
        }
        if (out.value(name)) {
            error = QStringLiteral("option %1 given twice").arg(name);
            return false;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("option %1 needs a value").arg(name);
                return false;
            }
            // The next argument is the value whatever it looks like, even if it starts with "--".
            // It is removed before the option so that i still points at the option.
            value = args[i + 1];
            args.removeAt(i + 1);
        }
        args.removeAt(i);
        out.values.emplace_back(name, *value);
    }
    return true;
}

QString libraryNamed(const PTSwatchLibraryController& store, const QString& text)
{
    const QStringList identifiers = store.libraryIdentifiers();
    if (identifiers.contains(text)) return text;
    bool ok = false;
    const int index = text.toInt(&ok);
    // Comparing with the number written back refuses "01" and "+1", which toInt accepts.
    if (ok && index >= 0 && index < identifiers.size() && text == QString::number(index)) return identifiers[index];
    return QString();
}

} // namespace pallanto::cli
