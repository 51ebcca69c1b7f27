// The command line the application understands.
#include "Recorder.h"
#include "Application.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ApplicationArguments, ParsesTheOptionsAndKeepsTheRest)
{
    struct Case {
        QStringList args;
        double scale;
        bool headless;
        QString script;
        QString dataDir;
        QStringList remaining;
        bool error;
    } cases[] = {
        {{"app"}, 0.0, false, {}, {}, {"app"}, false},
        {{"app", "--scale", "2"}, 2.0, false, {}, {}, {"app"}, false},
        {{"app", "--scale=1.5", "-x"}, 1.5, false, {}, {}, {"app", "-x"}, false},
        {{"app", "--headless", "--script", "s.txt"}, 0.0, true, "s.txt", {}, {"app"}, false},
        {{"app", "--script=s.txt"}, 0.0, true, "s.txt", {}, {"app"}, false},
        {{"app", "--data-dir", "d", "file"}, 0.0, false, {}, "d", {"app", "file"}, false},
        {{"app", "--scale", "0"}, 0.0, false, {}, {}, {"app"}, true},
        {{"app", "--scale", "big"}, 0.0, false, {}, {}, {"app"}, true},
        {{"app", "--scale", "nan"}, 0.0, false, {}, {}, {"app"}, true},
        {{"app", "--scale"}, 0.0, false, {}, {}, {"app"}, true},
        {{"app", "--headless", "--script"}, 0.0, true, {}, {}, {"app"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(qPrintable(k.args.join(' ')));
        const LaunchOptions o = Application::parseArguments(k.args);
        EXPECT_EQ(o.scale, k.scale);
        EXPECT_EQ(o.headless, k.headless);
        EXPECT_EQ(o.script, k.script);
        EXPECT_EQ(o.dataDir, k.dataDir);
        EXPECT_EQ(o.remaining, k.remaining);
        EXPECT_EQ(!o.error.isEmpty(), k.error) << qPrintable(o.error);
    }
}
