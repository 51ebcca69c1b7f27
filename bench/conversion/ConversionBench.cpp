// RGB to HSB throughput: the float-pointer conversion used by every ranking and wheel match, next to
// the dictionary formulation that the detail screens read.
#include "../support/BenchMain.h"

#include "PTColorConversion.h"

#include <random>
#include <vector>

namespace {

// Built on the first call and kept. The fixed seed 11 gives the same 4096 colours on each run, and
// both benchmarks walk this one list, so their times can be compared.
const std::vector<platform::Color>& colours()
{
    static const std::vector<platform::Color> list = [] {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<platform::Color> v;
        for (int i = 0; i < 4096; ++i) v.emplace_back(unit(random), unit(random), unit(random));
        return v;
    }();
    return list;
}

// One iteration converts the whole list, so the time reported is for 4096 conversions, not for
// one.
void BM_RGB2HSB(benchmark::State& state)
{
    const auto& list = colours();
    for (auto _ : state) {
        for (const platform::Color& c : list) {
            float h, s, b;
            PTColorConversionRGB2HSB(c.red, c.green, c.blue, &h, &s, &b);
            // Nothing else reads the results, so without these calls the compiler could drop the
            // conversion being timed.
            benchmark::DoNotOptimize(h);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(b);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_RGB2HSB);

void BM_HSBComponentsFromRGB(benchmark::State& state)
{
    const auto& list = colours();
    for (auto _ : state) {
        for (const platform::Color& c : list) {
            QVariantMap components = PTColorConversionHSBComponentsFromRGB(c.red, c.green, c.blue);
            benchmark::DoNotOptimize(components);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_HSBComponentsFromRGB);

} // namespace

int main(int argc, char** argv)
{
    return pallanto::bench::runWithFigures(argc, argv, [](const pallanto::bench::Results& r) {
        // The times are for a pass over the list, hence the factor n: a pass of 40960 ns gives
        // 4096 * 1e9 / 40960 = 1e8 conversions per second.
        const double n = static_cast<double>(colours().size());
        const double pointerNs = r.ns("BM_RGB2HSB");
        const double dictionaryNs = r.ns("BM_HSBComponentsFromRGB");
        // A benchmark left out by a filter has a time of 0, and its rate then stays 0 instead of
        // dividing by zero.
        const double perSecond = pointerNs > 0 ? n * 1e9 / pointerNs : 0;
        const double dictionaryPerSecond = dictionaryNs > 0 ? n * 1e9 / dictionaryNs : 0;
        return pallanto::bench::Figures{
            {"rgb2hsb_per_second", perSecond},
            {"hsb_components_per_second", dictionaryPerSecond},
            {"rgb2hsb_vs_components_ratio", dictionaryPerSecond > 0 ? perSecond / dictionaryPerSecond : 0},
        };
    });
}
