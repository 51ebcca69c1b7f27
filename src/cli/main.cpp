// pallanto-cli: the colour conversions and swatch libraries of Pallanto on the command line.
#include "Command.h"
#include "Paths.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

void printUsage()
{
    using namespace pallanto::cli;
    printLine(QStringLiteral("usage: pallanto-cli [--data-dir DIR] COMMAND [ARGUMENTS]"));
    printLine(QString());
    printLine(QStringLiteral("commands:"));
    for (const CliCommand& command : commands()) printLine(QStringLiteral("  pallanto-cli %1").arg(QString::fromUtf8(command.usage)));
    printLine(QString());
    printLine(QStringLiteral("COLOR is hexadecimal text (FF8000, #ff8000) or three numbers r,g,b from 0 to 1."));
    printLine(QStringLiteral("A library is named by its identifier or its index (0 to 5) in `pallanto-cli libraries`."));
}

} // namespace

// The tool's output is its own lines; Qt's notes about the environment (no runtime folder and the like)
// would only clutter stderr, where scripts read our one-line errors.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
        abort();
    }
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietQtMessages);
    // The command is known before the application object is made: most runs need no graphical one,
    // which starts faster and needs no display. Runs that draw with the widgets the app shows get one
    // that always renders offscreen, since the tool never opens a window.
    QStringList given;
    for (int i = 0; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
    platform::Paths::applyCommandLine(given);
    const CliCommand* requested = given.size() > 1 ? pallanto::cli::findCommand(given.at(1)) : nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (requested && pallanto::cli::commandNeedsWidgets(*requested, given.mid(2))) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Pallanto"));
    QStringList args = QCoreApplication::arguments();
    platform::Paths::applyCommandLine(args);
    if (!args.isEmpty()) args.removeFirst();

    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        printUsage();
        return pallanto::cli::ExitSuccess;
    }
    const CliCommand* command = pallanto::cli::findCommand(args.first());
    if (!command)
        return pallanto::cli::fail(QStringLiteral("unknown command \"%1\"; see pallanto-cli --help").arg(args.first()));
    try {
        return command->run(args.mid(1));
    } catch (const std::exception& e) {
        return pallanto::cli::fail(QStringLiteral("%1 failed: %2").arg(args.first(), QString::fromLocal8Bit(e.what())));
    }
}
