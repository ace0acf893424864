// The grid check on a full store of 48 texts, against a plain parse-and-write-back loop.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "grid_check.h"
#include "stand_in_window.h"

namespace {

std::vector<std::string> IntegerTexts() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> count(0, 9999);
    std::vector<std::string> texts;
    for (int i = 0; i < 48; ++i) texts.push_back(std::to_string(count(random)));
    return texts;
}

void Fill(StoreGrid& grid, const std::vector<std::string>& texts) {
    for (int i = 0; i < 48; ++i) grid.SetCellText(i / 2 + 1, i % 2 + 1, texts[static_cast<std::size_t>(i)]);
}

void Ours_ReadGrid_IntegerTexts(benchmark::State& state) {
    StandInWindow window;
    const auto texts = IntegerTexts();
    // The texts are canonical, so every run writes back exactly what it read.
    Fill(window.grid, texts);
    for (auto _ : state) {
        ReadGrid();
        benchmark::DoNotOptimize(window.Table);
    }
}

// The same work done plainly: read each cell, parse it, store it, write its text back. Like the
// grid check it reaches the store through the grid's two cell operations.
void Std_ReadGrid_IntegerTexts(benchmark::State& state) {
    StandInWindow window;
    const auto texts = IntegerTexts();
    // The texts are canonical, so every run writes back exactly what it read.
    Fill(window.grid, texts);
    CellGrid* store = &window.grid;
    benchmark::DoNotOptimize(store);
    for (auto _ : state) {
        for (int h = 1; h <= 24; ++h) {
            for (int row = 1; row <= 2; ++row) {
                const std::string text = store->CellText(h, row);
                std::int32_t value = 0;
                std::from_chars(text.data(), text.data() + text.size(), value);
                (row == 1 ? window.Cars[h] : window.People[h]) = value;
            }
        }
        for (int h = 1; h <= 24; ++h) {
            for (int row = 1; row <= 2; ++row) {
                char buffer[12];
                const auto end = std::to_chars(buffer, buffer + sizeof buffer,
                                               row == 1 ? window.Cars[h] : window.People[h]).ptr;
                store->SetCellText(h, row, std::string(buffer, end));
            }
        }
        benchmark::DoNotOptimize(window.Table);
    }
}

// Reals are cut to whole numbers and reported; the report answers at once.
void Ours_ReadGrid_RealTexts(benchmark::State& state) {
    StandInWindow window;
    const std::vector<std::string> texts(48, "12.7");
    for (auto _ : state) {
        state.PauseTiming();
        Fill(window.grid, texts);
        window.warnings.shown.clear();
        state.ResumeTiming();
        ReadGrid();
        benchmark::DoNotOptimize(window.Table);
    }
}

}  // namespace

BENCHMARK(Ours_ReadGrid_IntegerTexts)->Name("Ours/ReadGrid/IntegerTexts");
BENCHMARK(Std_ReadGrid_IntegerTexts)->Name("Std/ReadGrid/IntegerTexts");
BENCHMARK(Ours_ReadGrid_RealTexts)->Name("Ours/ReadGrid/RealTexts");
