// Many threads rank and look up while the main thread drops the cache, the repository and the shared
// store: every answer must be whole and the same as a quiet run's.
#include "PTSwatchLibraryController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using platform::Color;

namespace {

// One case and the ranking it must give. The ranking also serves as the reference for the nearest
// name (its first entry) and for the library's colour count (its size).
struct Expected {
    Color target;
    QString library;
    QStringList ranking;
};

TEST(SwatchLibraryConcurrency, RankingWhileInvalidatingGivesWholeAnswers)
{
    const QString libraries[] = {QStringLiteral("Web Safe Colors"), QStringLiteral("HTML Colors")};
    const Color targets[] = {Color(0.9f, 0.2f, 0.1f), Color(0.1f, 0.7f, 0.3f), Color(0.5f, 0.5f, 0.5f),
                             Color(0.2f, 0.3f, 0.95f)};
    std::vector<Expected> expected;
    {
        PTSwatchLibraryController quiet;
        for (const QString& library : libraries)
            for (const Color& target : targets)
                expected.push_back({target, library, quiet.namesOfColorsClosestToColor(target, library)});
    }
    // Checked before any thread exists: the workers call ranking.first(), and a failed ASSERT
    // returns from the test, which would end the process if joinable threads were alive.
    for (const Expected& e : expected) ASSERT_FALSE(e.ranking.isEmpty());

    constexpr int kThreads = 8;
    constexpr int kRounds = 60;
    // Starts at the full count, so the main loop cannot see 0 and stop dropping before the workers
    // have begun.
    std::atomic<int> running{kThreads};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Two libraries by four targets give 8 cases, and adding t spreads the workers
                // over them: thread 3 in round 7 takes case 10 % 8 = 2.
                const Expected& e = expected[size_t(t + round) % expected.size()];
                // The local keeps this whole round on one store, even when the shared one is
                // replaced midway.
                const auto store = PTSwatchLibraryController::sharedLibraryController();
                if (store->nameOfColorClosestToColor(e.target, e.library) != e.ranking.first()) ++wrong;
                if (round % 4 == 0 && store->namesOfColorsClosestToColor(e.target, e.library) != e.ranking) ++wrong;
                if (store->numberOfColorsInLibrary(e.library) != e.ranking.size()) ++wrong;
                const auto names = store->colorNamesForLibrary(e.library);
                if (!names || !store->colorInfoForLibrary(e.library, names->last())) ++wrong;
            }
            --running;
        });
    }
    // Meanwhile the main thread drops whatever it can, as low-memory reports would.
    for (int i = 0; running.load() > 0; ++i) {
        const auto store = PTSwatchLibraryController::sharedLibraryController();
        switch (i % 4) {
        case 0: store->invalidateColorDataForLibrary(QString()); break;
        case 1: store->invalidateColorDataForLibrary(libraries[i % 2]); break;
        case 2: store->invalidateLibraryRepository(); break;
        default: PTSwatchLibraryController::invalidateSharedLibraryController(); break;
        }
        (void)store->libraryRepository();
        std::this_thread::yield();
    }
    // The count reaches 0 slightly before the threads have ended, and destroying a joinable
    // std::thread terminates the process.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
