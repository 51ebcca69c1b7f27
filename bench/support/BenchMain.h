/*
 * Runs the benchmarks and turns their times into named figures. runWithFigures takes out its own
 * option, lets the library read the rest, and runs the benchmarks through a CollectingReporter,
 * which fills a Results while the usual console table is still printed. The caller's function is
 * called once with those results, after the runs are over. Names link the two sides: a figure has
 * to ask for a benchmark by its full reported name.
 */
#pragma once
// A benchmark program's main: runs the benchmarks, keeps every result, and then prints the program's
// figures as `figure NAME VALUE` lines (also into the file given by --figures=FILE, for scripts/bench).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pallanto::bench {

struct Results {
    std::map<std::string, double> realNs;      // adjusted real time per iteration, nanoseconds
    std::map<std::string, double> cpuNs;
    std::map<std::string, std::map<std::string, double>> counters;

    // Median when repetitions ran, else the single run.
    double ns(const std::string& name) const
    {
        // BM_X/repeats:5 is looked up as BM_X/repeats:5_median first. An unknown name gives 0, so
        // callers check before dividing.
        auto m = realNs.find(name + "_median");
        if (m != realNs.end()) return m->second;
        auto it = realNs.find(name);
        return it == realNs.end() ? 0.0 : it->second;
    }
};

using Figures = std::vector<std::pair<std::string, double>>;

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    explicit CollectingReporter(Results& r) : m_results(r) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // The adjusted time is in the benchmark's own unit: 2.5 ms becomes 2.5 * 1e6 = 2500000
            // ns.
            const double toNs = run.time_unit == benchmark::kSecond ? 1e9
                              : run.time_unit == benchmark::kMillisecond ? 1e6
                              : run.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0;
            const std::string name = run.benchmark_name();
            // Repetitions share one name, so a later one overwrites an earlier one; the aggregates
            // have names of their own.
            m_results.realNs[name] = run.GetAdjustedRealTime() * toNs;
            m_results.cpuNs[name] = run.GetAdjustedCPUTime() * toNs;
            for (const auto& [k, c] : run.counters) m_results.counters[name][k] = c.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    Results& m_results;
};

inline int runWithFigures(int argc, char** argv, const std::function<Figures(const Results&)>& figures)
{
    std::string figuresFile;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--figures=", 10) == 0) figuresFile = argv[i] + 10;
        else args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    Results results;
    CollectingReporter reporter(results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Stays null without the option or when the file cannot be opened; the figures then go to
    // standard output alone.
    FILE* out = figuresFile.empty() ? nullptr : std::fopen(figuresFile.c_str(), "w");
    for (const auto& [name, value] : figures(results)) {
        std::printf("figure %s %.6g\n", name.c_str(), value);
        if (out) std::fprintf(out, "figure %s %.6g\n", name.c_str(), value);
    }
    if (out) std::fclose(out);
    return 0;
}

} // namespace pallanto::bench
