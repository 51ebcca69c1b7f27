// Entry point of the test programs that run as the command line does, under a plain core application
// with no graphical one: the manual clock, and data folders under a fresh temporary folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "RunLoop.h"

int main(int argc, char** argv)
{
    QTemporaryDir dataDir;
    if (qEnvironmentVariableIsEmpty("PALLANTO_DATA_DIR")) qputenv("PALLANTO_DATA_DIR", dataDir.path().toUtf8());
    QCoreApplication app(argc, argv);
    app.setApplicationName("Pallanto");
    platform::RunLoop::main().setManualClock(true);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    platform::RunLoop::main().reset();
    return rc;
}
