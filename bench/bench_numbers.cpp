// Formatting and parsing of values in the exponent form that every sample,
// spectrum line and grid point of a transfer text carries.

#include "core/base/NumberFormat.h"

#include <benchmark/benchmark.h>

#include <charconv>

#include <string>
#include <vector>

using namespace ombrix;

namespace {

// One count shared by all three benchmarks, so their items per second compare directly.
constexpr int kValues = 1'000'000;

// Each value is the previous one times 1.000037 plus 3.1e-9, so no two neighbours share their
// digits: the first is 1.2345e-7, the second 1.2345e-7 × 1.000037 + 3.1e-9 ≈ 1.26555e-7. The
// sequence is the same on every call, so formatting, parsing and the baseline all see the same
// values.
std::vector<double> Samples() {
    std::vector<double> values(kValues);
    double v = 1.2345e-7;
    for (auto& x : values) {
        x = v;
        v = v * 1.000037 + 3.1e-9;
    }
    return values;
}

void BM_FormatExponentMillion(benchmark::State& state) {
    const auto values = Samples();
    for (auto _ : state) {
        std::size_t bytes = 0;
        // Summing the lengths and handing the sum to DoNotOptimize keeps the formatted strings
        // from being dropped as unused.
        for (double v : values)
            bytes += FormatFloat(v, FloatForm::Exponent, 5, 2, '.').size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_FormatExponentMillion)->Unit(benchmark::kMillisecond);

void BM_ParseExponentMillion(benchmark::State& state) {
    std::vector<std::string> texts;
    texts.reserve(kValues);
    // The texts are built once, outside the timed loop, with ',' as the decimal separator, and
    // ParseFloat reads them with that same ','.
    for (double v : Samples())
        texts.push_back(FormatFloat(v, FloatForm::Exponent, 5, 2, ','));
    for (auto _ : state) {
        double sum = 0;
        for (const auto& t : texts)
            sum += ParseFloat(t, ',');
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ParseExponentMillion)->Unit(benchmark::kMillisecond);

// Baseline: the standard library's own shortest conversion of the same values.
void BM_ToCharsMillionBaseline(benchmark::State& state) {
    const auto values = Samples();
    char buffer[64];
    for (auto _ : state) {
        std::size_t bytes = 0;
        // Precision 4 in scientific form gives one digit before the point and four after it; 64
        // bytes hold any such double, and the error code is not checked.
        for (double v : values) {
            auto [end, ec] =
                std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 4);
            bytes += static_cast<std::size_t>(end - buffer);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ToCharsMillionBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
