#pragma once
// pallanto-cli's commands. A command is a name, a one-line usage and a function over the arguments that
// follow its name; it answers the process's exit status. A file adds commands of its own with
// PALLANTO_CLI_COMMAND, without touching the dispatcher:
//
//     static int runScheme(const QStringList& args) { ... }
//     PALLANTO_CLI_COMMAND(scheme, "scheme [--mode N] COLOR", runScheme); // the command "scheme"

#include "Color.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class PTSwatchLibraryController;

struct CliCommand {
    const char* name;
    const char* usage; // the command line after "pallanto-cli": "nearest [--count N] COLOR"
    int (*run)(const QStringList& args);
    // Whether a run with these arguments draws with widgets, and so needs the graphical application
    // object; a command that does not say is given one.
    bool (*needsWidgets)(const QStringList& args) = nullptr;
};

namespace pallanto::cli {

// Exit statuses: success, and bad arguments or unreadable input.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitUsage = 2;

// Every registered command, sorted by name.
std::vector<CliCommand> commands();
const CliCommand* findCommand(const QString& name);
void registerCommand(const CliCommand& command);
bool commandNeedsWidgets(const CliCommand& command, const QStringList& args);

struct CommandRegistrar {
    explicit CommandRegistrar(const CliCommand& command) { registerCommand(command); }
};

// Writes one line (UTF-8) to standard output.
void printLine(const QString& line);
// Writes "pallanto-cli: MESSAGE" as one line to standard error and answers ExitUsage.
int fail(const QString& message);

// A colour from the command line: hexadecimal text ("FF8000", "#ff8000", "F80") read as the system
// reads it, or three numbers "r,g,b" from 0 to 1. Nothing for anything else.
std::optional<platform::Color> parseColor(const QString& text);

// Options of the form "--name VALUE" taken out of `args` (in any position before "--"). Answers false
// when an option is given without its value or twice; `error` then says why.
struct OptionValues {
    std::vector<std::pair<QString, QString>> values; // (name, value)
    std::optional<QString> value(const QString& name) const;
};
bool takeOptions(QStringList& args, const QStringList& names, OptionValues& out, QString& error);

// A library named on the command line: its identifier, or its index in the store's table written as a
// plain number; null for anything else.
QString libraryNamed(const PTSwatchLibraryController& store, const QString& text);

} // namespace pallanto::cli

#define PALLANTO_CLI_COMMAND_CONCAT2(a, b) a##b
#define PALLANTO_CLI_COMMAND_CONCAT(a, b) PALLANTO_CLI_COMMAND_CONCAT2(a, b)
// Registers a command at start-up. `id` is an identifier unique within the file.
#define PALLANTO_CLI_COMMAND(id, usage, fn)                                                              \
    static const ::pallanto::cli::CommandRegistrar PALLANTO_CLI_COMMAND_CONCAT(_pallantoCliCommand_, id)( \
        ::CliCommand{#id, usage, fn})
// The same for a command that needs widgets only for some runs: `needsWidgets(args)` tells which.
#define PALLANTO_CLI_COMMAND_DRAWING(id, usage, fn, needsWidgets)                                          \
    static const ::pallanto::cli::CommandRegistrar PALLANTO_CLI_COMMAND_CONCAT(_pallantoCliCommand_, id)( \
        ::CliCommand{#id, usage, fn, needsWidgets})
