// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour-code model with Google Benchmark: the choices and Calculate,
// against the cheapest way to write three numbers, three snprintf("%.15g")
// calls, as the baseline. Every benchmark walks the same eight readings, so
// all of them format the same values.
//
// Repetitions are interleaved at random (Google Benchmark's own option), so
// the baseline and the measured code take turns; the medians of the
// repetitions are compared. Prints the usual table and then the ratios.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/reading.h"

namespace {

using colorcode::Reading;

struct Pick {
    std::string_view first, second, multiplier, tolerance;
};

// The names as the lists hold them; "Caf\xC3\xA9" is Café in UTF-8.
constexpr std::array<Pick, 8> kPicks{{
    {"Amarillo", "Violeta", "Rojo", "Dorado"},      // 4700
    {"Caf\xC3\xA9", "Negro", "Naranja", "Plata"},   // 10000
    {"Rojo", "Rojo", "Negro", "Rojo"},              // 22
    {"Naranja", "Naranja", "Verde", "Nada"},        // 3300000
    {"Blanco", "Blanco", "Blanco", "Caf\xC3\xA9"},  // 99e9
    {"Negro", "Caf\xC3\xA9", "Negro", "Dorado"},    // 1
    {"Verde", "Azul", "Amarillo", "Plata"},         // 560000
    {"Gris", "Rojo", "Caf\xC3\xA9", "Nada"},        // 820
}};

std::array<Reading, kPicks.size()> makeReadings() {
    std::array<Reading, kPicks.size()> readings{};
    for (std::size_t i = 0; i < kPicks.size(); ++i) {
        readings[i].chooseFirst(kPicks[i].first);
        readings[i].chooseSecond(kPicks[i].second);
        readings[i].chooseMultiplier(kPicks[i].multiplier);
        readings[i].chooseTolerance(kPicks[i].tolerance);
    }
    return readings;
}

std::array<double, kPicks.size()> makeValues() {
    std::array<double, kPicks.size()> values{};
    auto readings = makeReadings();
    for (std::size_t i = 0; i < kPicks.size(); ++i) {
        readings[i].calculate(".");
        values[i] = *readings[i].valor();
    }
    return values;
}

// The baseline: the three values of a calculation, each written with
// snprintf("%.15g") into a stack buffer.
void BM_Snprintf3(benchmark::State& state) {
    const auto values = makeValues();
    std::size_t i = 0;
    for (auto _ : state) {
        const double v = values[i++ % values.size()];
        benchmark::DoNotOptimize(v);
        char a[32], b[32], c[32];
        std::snprintf(a, sizeof a, "%.15g", v);
        std::snprintf(b, sizeof b, "%.15g", v / 1000.0);
        std::snprintf(c, sizeof c, "%.15g", v / 1000000.0);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
        benchmark::ClobberMemory();
    }
}

// Calculate: the product and its three number texts and the tolerance text,
// returned as four std::strings.
void BM_Calculate(benchmark::State& state) {
    auto readings = makeReadings();
    std::size_t i = 0;
    for (auto _ : state) {
        colorcode::Results r = readings[i++ % readings.size()].calculate(".");
        benchmark::DoNotOptimize(r);
    }
}

// Calculate with a two-byte decimal separator, as some locales give it.
void BM_CalculateWideSeparator(benchmark::State& state) {
    auto readings = makeReadings();
    std::size_t i = 0;
    for (auto _ : state) {
        colorcode::Results r = readings[i++ % readings.size()].calculate("\xD9\xAB");
        benchmark::DoNotOptimize(r);
    }
}

// One number text alone, to see what Calculate spends per number.
void BM_NumberText(benchmark::State& state) {
    const auto values = makeValues();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = colorcode::numberText(values[i++ % values.size()] / 1000.0, ".");
        benchmark::DoNotOptimize(s);
    }
}

// A choice in the first list: the name is looked up and the band change made.
void BM_ChooseFirst(benchmark::State& state) {
    Reading reading;
    std::size_t i = 0;
    for (auto _ : state) {
        auto change = reading.chooseFirst(kPicks[i++ % kPicks.size()].first);
        benchmark::DoNotOptimize(change);
    }
}

// A choice in the tolerance list, whose last name hides the band.
void BM_ChooseTolerance(benchmark::State& state) {
    Reading reading;
    std::size_t i = 0;
    for (auto _ : state) {
        auto change = reading.chooseTolerance(kPicks[i++ % kPicks.size()].tolerance);
        benchmark::DoNotOptimize(change);
    }
}

// A text that is no name at all: the whole list is searched in vain.
void BM_ChooseUnknown(benchmark::State& state) {
    Reading reading;
    for (auto _ : state) {
        auto change = reading.chooseMultiplier("Morado claro");
        benchmark::DoNotOptimize(change);
    }
}

BENCHMARK(BM_Snprintf3);
BENCHMARK(BM_Calculate);
BENCHMARK(BM_CalculateWideSeparator);
BENCHMARK(BM_NumberText);
BENCHMARK(BM_ChooseFirst);
BENCHMARK(BM_ChooseTolerance);
BENCHMARK(BM_ChooseUnknown);

// Passes everything on to the console and keeps the medians.
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    // Plain text: the output goes to a file and a terminal alike.
    MedianKeeper() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& medians() const { return medians_; }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Defaults that the command line may override: 20 repetitions, interleaved,
    // and only their aggregates shown.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=20";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string minTime = "--benchmark_min_time=0.05";
    args.insert(args.begin() + 1,
                {reps.data(), interleave.data(), aggregates.data(), minTime.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& m = reporter.medians();
    const auto base = m.find("BM_Snprintf3");
    if (base == m.end() || base->second <= 0) return 0;  // filtered out
    std::printf("\nmedian CPU time against three snprintf(\"%%.15g\") (%.1f ns):\n", base->second);
    for (const auto& [name, ns] : m) {
        if (name == base->first) continue;
        std::printf("  %-28s %8.1f ns   ratio %.2f\n", name.c_str(), ns, ns / base->second);
    }
    const auto calc = m.find("BM_Calculate");
    if (calc != m.end())
        std::printf("model: Calculate / three snprintf = %.2f\n", calc->second / base->second);
    return 0;
}
