// Shared entry point of every test program: an offscreen application, the manual clock, and data
// folders under a fresh temporary folder so that no test reads or writes the user's files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "RunLoop.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
    QTemporaryDir dataDir;
    if (qEnvironmentVariableIsEmpty("PALLANTO_DATA_DIR")) qputenv("PALLANTO_DATA_DIR", dataDir.path().toUtf8());
    QApplication app(argc, argv);
    app.setApplicationName("Pallanto");
    platform::RunLoop::main().setManualClock(true);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    platform::RunLoop::main().reset();
    return rc;
}
