// The number conversions against the standard library's on the same inputs:
// Ours/<what>/<inputs> and Std/<what>/<inputs> run side by side.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/number_texts.h"

namespace {

// Size of each generated input set, for integers and reals alike. One benchmark iteration converts
// the whole set, so raising this lengthens the time reported per iteration while the items per
// second stay comparable.
constexpr std::size_t kWideCount = 1024;
// Fixed, so that every run of the same build converts the same inputs. Another seed gives other
// texts, and timings of the wide sets could no longer be compared with earlier ones.
constexpr unsigned kSeed = 20240611;

// Counts as a user types them into the grid.
const std::vector<std::string>& shortIntegerTexts() {
    static const std::vector<std::string> texts{"127", "12", "0",  "2024", "-5", "7",
                                                "350", "1",  "48", "999",  "60", "13"};
    return texts;
}

const std::vector<std::string>& wideIntegerTexts() {
    static const std::vector<std::string> texts = [] {
        std::mt19937 random(kSeed);
        std::uniform_int_distribution<std::int32_t> any;
        std::vector<std::string> result;
        for (std::size_t i = 0; i < kWideCount; ++i) {
            result.push_back(std::to_string(any(random)));
        }
        return result;
    }();
    return texts;
}

// Doubles over a wide span of magnitudes, both signs, with a fixed seed.
const std::vector<double>& wideReals() {
    static const std::vector<double> values = [] {
        std::mt19937 random(kSeed);
        std::uniform_real_distribution<double> significand(1.0, 10.0);
        std::uniform_int_distribution<int> exponent(-30, 30);
        std::bernoulli_distribution negative;
        std::vector<double> result;
        for (std::size_t i = 0; i < kWideCount; ++i) {
            const double value = significand(random) * std::pow(10.0, exponent(random));
            result.push_back(negative(random) ? -value : value);
        }
        return result;
    }();
    return values;
}

const std::vector<double>& shortReals() {
    static const std::vector<double> values{12.7, 127, 0.5, 3.25, 99.9, 1.5, 8, 0.1, 42.42, 100};
    return values;
}

// The reals a user types into a cell, as the grid check meets them.
const std::vector<double>& typedCounts() {
    static const std::vector<double> values{12.7, 0.5, 250.25, 1e3};
    return values;
}

const std::vector<std::string>& shortRealTexts() {
    static const std::vector<std::string> texts{"12.7", "127", "0.5", "3.25",  "99.9",
                                                "1.5",  "8",   "0.1", "42.42", "100"};
    return texts;
}

const std::vector<std::string>& wideRealTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> result;
        for (const double value : wideReals()) {
            std::array<char, 32> text{};
            std::snprintf(text.data(), text.size(), "%.17g", value);
            result.emplace_back(text.data());
        }
        return result;
    }();
    return texts;
}

void oursTextToInteger(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            benchmark::DoNotOptimize(textToInteger(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts->size()));
}

void stdTextToInteger(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            std::int32_t value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts->size()));
}

void oursTextToReal(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            benchmark::DoNotOptimize(textToReal(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts->size()));
}

void stdTextToReal(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts->size()));
}

void oursRealToText(benchmark::State& state, const std::vector<double>* values) {
    for (auto _ : state) {
        for (const double value : *values) {
            benchmark::DoNotOptimize(realToText(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values->size()));
}

// 15 significant digits in the general format, returned as a std::string like ours.
void stdRealToText(benchmark::State& state, const std::vector<double>* values) {
    for (auto _ : state) {
        for (const double value : *values) {
            std::array<char, 32> text{};
            const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                               std::chars_format::general, 15);
            benchmark::DoNotOptimize(std::string(text.data(), written.ptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values->size()));
}

[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark("Ours/TextToInteger/short", oursTextToInteger,
                                 &shortIntegerTexts());
    benchmark::RegisterBenchmark("Std/TextToInteger/short", stdTextToInteger, &shortIntegerTexts());
    benchmark::RegisterBenchmark("Ours/TextToInteger/wide", oursTextToInteger, &wideIntegerTexts());
    benchmark::RegisterBenchmark("Std/TextToInteger/wide", stdTextToInteger, &wideIntegerTexts());
    benchmark::RegisterBenchmark("Ours/TextToReal/short", oursTextToReal, &shortRealTexts());
    benchmark::RegisterBenchmark("Std/TextToReal/short", stdTextToReal, &shortRealTexts());
    benchmark::RegisterBenchmark("Ours/TextToReal/wide", oursTextToReal, &wideRealTexts());
    benchmark::RegisterBenchmark("Std/TextToReal/wide", stdTextToReal, &wideRealTexts());
    benchmark::RegisterBenchmark("Ours/RealToText/short", oursRealToText, &shortReals());
    benchmark::RegisterBenchmark("Std/RealToText/short", stdRealToText, &shortReals());
    benchmark::RegisterBenchmark("Ours/RealToText/wide", oursRealToText, &wideReals());
    benchmark::RegisterBenchmark("Std/RealToText/wide", stdRealToText, &wideReals());
    benchmark::RegisterBenchmark("Ours/RealToText/counts", oursRealToText, &typedCounts());
    benchmark::RegisterBenchmark("Std/RealToText/counts", stdRealToText, &typedCounts());
    return true;
}();

}  // namespace
