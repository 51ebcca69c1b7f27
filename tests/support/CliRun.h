#pragma once
// Runs one pallanto-cli command inside a test program, through the command registry, with its standard
// output and standard error captured.

#include <gtest/gtest.h>

#include "Command.h"
#include "RunLoop.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cli_test {

struct CliRun {
    int status = -1;  // -1: no such command
    QByteArray out;   // standard output as written
    QStringList lines; // its non-empty lines
    QString error;    // standard error
};

inline CliRun run(const QString& command, const QStringList& args)
{
    const CliCommand* c = pallanto::cli::findCommand(command);
    if (!c) return {};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CliRun r;
    r.status = c->run(args);
    r.out = QByteArray::fromStdString(testing::internal::GetCapturedStdout());
    r.error = QString::fromStdString(testing::internal::GetCapturedStderr());
    r.lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // What a command left on the run loop goes with it, so the next case starts clean.
    platform::RunLoop::main().reset();
    return r;
}

} // namespace cli_test
