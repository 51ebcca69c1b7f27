// Commands that send a saved wheel elsewhere: email (the mailto URL the wheel screen hands the mail
// program) and export (the swatch formats designers exchange).
#include "Command.h"

#include "PTWheel.h"
#include "PTWheelEmailExport.h"
#include "PTWheelExport.h"
#include "PTWheelFileController.h"
#include "RunLoop.h"

#include <QApplication>

#include <cstdio>
#include <memory>

using namespace pallanto::cli;

namespace {

// Turns a saved wheel document into a mailto URL or swatch data, for two commands registered at
// the end. Both run functions check their arguments first, then have loadWheel rebuild the wheel,
// render it, reset the main run loop and only then report or write the result. Loading depends on
// a QApplication, which main creates just for commands that need widgets; a plain
// QCoreApplication, or none, makes the cast give null.
bool haveWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The wheel of a document, or null after reporting why not.
std::unique_ptr<PTWheel> loadWheel(const QString& path, int* status)
{
    if (!haveWidgets()) {
        *status = fail(QStringLiteral("this command needs the graphical application object"));
        return nullptr;
    }
    const auto dict = PTWheelFileController::sharedFileController()->colorWheelRepresentationWithPath(path);
    if (!dict) {
        *status = fail(QStringLiteral("cannot read the wheel document \"%1\"").arg(path));
        return nullptr;
    }
    auto wheel = std::make_unique<PTWheel>(QRectF(0, 0, 320, 320));
    wheel->applyDictionaryRepresentation(*dict, false);
    return wheel;
}

int runEmail(const QStringList& args)
{
    if (args.size() != 1) return fail(QStringLiteral("email takes one FILE"));
    // Only a starting value: loadWheel overwrites it on both paths that return null.
    int status = ExitUsage;
    const auto wheel = loadWheel(args.first(), &status);
    if (!wheel) return status;
    const QString url = PTWheelEmailURLString(*wheel);
    // Runs before the null check, so a failed render is followed by the reset too.
    platform::RunLoop::main().reset();
    if (url.isNull()) return fail(QStringLiteral("the e-mail template cannot be read"));
    printLine(url);
    return ExitSuccess;
}

int runExport(const QStringList& arguments)
{
    // takeOptions needs a list it can change; the size check below then counts only what is left,
    // so "a --format css" passes as one FILE.
    QStringList args = arguments;
    OptionValues options;
    QString error;
    if (!takeOptions(args, {QStringLiteral("--format"), QStringLiteral("--output")}, options, error)) return fail(error);
    if (args.size() != 1) return fail(QStringLiteral("export takes one FILE"));
    const std::optional<QString> formatName = options.value(QStringLiteral("--format"));
    if (!formatName) return fail(QStringLiteral("export needs --format %1").arg(PTWheelExportFormatNames().join(QLatin1Char('|'))));
    const std::optional<PTWheelExportFormat> format = PTWheelExportFormatNamed(*formatName);
    if (!format)
        return fail(QStringLiteral("unknown format \"%1\"; use %2").arg(*formatName, PTWheelExportFormatNames().join(QLatin1Char('|'))));
    const std::optional<QString> output = options.value(QStringLiteral("--output"));
    if (!output && !PTWheelExportFormatIsText(*format))
        return fail(QStringLiteral("%1 is a binary format; give --output FILE").arg(PTWheelExportFileExtension(*format)));
    // An absent --output means stdout, while one given as empty text is an error.
    if (output && output->isEmpty()) return fail(QStringLiteral("--output needs a file name"));

    int status = ExitUsage;
    const auto wheel = loadWheel(args.first(), &status);
    if (!wheel) return status;
    const QByteArray data = PTWheelExportData(*wheel, *format);
    platform::RunLoop::main().reset();
    if (data.isEmpty()) return fail(QStringLiteral("the e-mail template cannot be read"));
    // With --output, the bytes built above serve only for the empty check; the writer gets the
    // wheel and format instead.
    if (output) {
        if (!PTWheelExportWriteToFile(*wheel, *format, *output))
            return fail(QStringLiteral("cannot write \"%1\"").arg(*output));
        return ExitSuccess;
    }
    // Written by length with no newline added, unlike printLine, so redirected output holds
    // exactly these bytes.
    std::fwrite(data.constData(), 1, size_t(data.size()), stdout);
    std::fflush(stdout);
    return ExitSuccess;
}

} // namespace

PALLANTO_CLI_COMMAND(email, "email FILE", runEmail);
// The formats are spelled out here, while the error messages take theirs from
// PTWheelExportFormatNames(), so keep the two in step.
PALLANTO_CLI_COMMAND(export, "export FILE --format ase|gpl|css|json|html [--output OUT]", runExport);
