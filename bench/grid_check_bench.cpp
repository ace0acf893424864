// The grid check on 48 typed texts, against a loop that does the same steps with the standard
// library alone. Both sides reach the cells through the grid's two cell operations, show the same
// report in a warning box that answers at once, and write every count back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/failure_codes.h"
#include "core/grid_check.h"
#include "core/grid_shape.h"
#include "stand_in_window.h"

namespace {

// Every read gives the texts as typed while the writes land in a store of their own, so each run
// of the check meets what the user typed, without refilling the grid between runs.
class TypedGrid : public CellGrid {
public:
    // Texts for the cells (1, 1), (1, 2), (2, 1), ... (24, 2).
    explicit TypedGrid(const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int hour = static_cast<int>(i) / 2 + 1;
            typed_[Index(hour, static_cast<int>(i) % 2 + 1)] = texts[i];
        }
    }
    std::string CellText(int col, int row) const override { return typed_[Index(col, row)]; }
    void SetCellText(int col, int row, const std::string& text) override {
        shown_[Index(col, row)] = text;
    }
    void SetGridColour(TColor) override {}

    const std::string& Shown(int col, int row) const { return shown_[Index(col, row)]; }

private:
    static std::size_t Index(int col, int row) {
        return static_cast<std::size_t>(row * kGridColumns + col);
    }
    std::array<std::string, kGridColumns * kGridRows> typed_{};
    std::array<std::string, kGridColumns * kGridRows> shown_{};
};

class AnsweringWarnings : public WarningDialog {
public:
    void ShowWarning(const std::string& message) override { last = message; }
    std::string last;
};

// The stand-in window with the typed grid and the answering warning box in place.
class BenchWindow : public StandInWindow {
public:
    explicit BenchWindow(const std::vector<std::string>& texts) : typed(texts) {
        state.StringGrid1 = &typed;
        state.WarningBox = &answering;
    }
    TypedGrid typed;
    AnsweringWarnings answering;
};

std::vector<std::string> IntegerTexts() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> count(0, 9999);
    std::vector<std::string> texts;
    for (int i = 0; i < 2 * kHours; ++i) texts.push_back(std::to_string(count(random)));
    return texts;
}

std::vector<std::string> RealTexts() { return std::vector<std::string>(2 * kHours, "12.7"); }
std::vector<std::string> LetterTexts() { return std::vector<std::string>(2 * kHours, "abc"); }

// ---- The plain twin --------------------------------------------------------------------------

bool ReadWhole(const std::string& text, std::int32_t& count) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    return error == std::errc{} && stop == end;
}

// The real, then its whole-number part cut from its 15-digit text form.
bool ReadRealAndCut(const std::string& text, std::int32_t& count) {
    const char* end = text.data() + text.size();
    double real = 0.0;
    const auto [stop, error] = std::from_chars(text.data(), end, real);
    if (error != std::errc{} || stop != end) return false;
    std::array<char, 32> written{};
    char* writtenEnd = std::to_chars(written.data(), written.data() + written.size(), real,
                                     std::chars_format::general, 15)
                           .ptr;
    const char* point = std::find(written.data(), writtenEnd, '.');
    std::int32_t whole = 0;
    const auto [cutStop, cutError] = std::from_chars(written.data(), point, whole);
    if (cutError != std::errc{} || cutStop != point) return false;
    count = whole;
    return true;
}

// The report text: each pending bit's message, highest bit first, after a line feed and a
// carriage return.
std::string PlainReport(std::int32_t flags) {
    static constexpr std::array<std::pair<std::int32_t, const char*>, 5> kMessages{{
        {kLetterFound, "Letter Found!"},
        {kDataNotSaved, "Data not saved."},
        {kRealFound, "Real Found (Converted)."},
        {kFileError, "File Error"},
        {kIntegerExpected, "Integer Expected!"},
    }};
    std::string text;
    for (const auto& [bit, message] : kMessages) {
        if ((flags & bit) != 0) {
            text += "\n\r";
            text += message;
        }
    }
    return text;
}

void PlainReadGrid(TMainState& window) {
    CellGrid& grid = *window.StringGrid1;
    std::int32_t flags = 0;
    for (int h = 1; h <= kHours; ++h) {
        for (const int row : {kCarsRow, kPeopleRow}) {
            std::int32_t& count = row == kCarsRow ? window.Cars[h] : window.People[h];
            const std::string text = grid.CellText(h, row);
            if (text.empty()) {
                count = 0;
                continue;
            }
            if (ReadWhole(text, count)) continue;
            if (!ReadRealAndCut(text, count)) flags = kLetterInCell;
            if (flags == 0) flags = kRealConverted;
        }
    }
    window.ErrorFlags = flags;
    if (flags != 0) window.WarningBox->ShowWarning(PlainReport(flags));
    for (int h = 1; h <= kHours; ++h) {
        for (const int row : {kCarsRow, kPeopleRow}) {
            std::array<char, 12> text{};
            const std::int32_t count = row == kCarsRow ? window.Cars[h] : window.People[h];
            char* end = std::to_chars(text.data(), text.data() + text.size(), count).ptr;
            grid.SetCellText(h, row, std::string(text.data(), end));
        }
    }
}

// ---- The pairs -------------------------------------------------------------------------------

void OurCheck(TMainState& state) { ReadGrid(state); }

// What a check leaves: every count, the flags, the report shown and the cells written back.
std::vector<std::string> OutcomeOf(void (*check)(TMainState&),
                                   const std::vector<std::string>& texts) {
    BenchWindow window(texts);
    check(window.state);
    std::vector<std::string> outcome{std::to_string(window.state.ErrorFlags),
                                     window.answering.last};
    for (int h = 1; h <= kHours; ++h) {
        outcome.push_back(std::to_string(window.state.Cars[h]) + " " +
                          std::to_string(window.state.People[h]));
        outcome.push_back(window.typed.Shown(h, kCarsRow) + " " +
                          window.typed.Shown(h, kPeopleRow));
    }
    return outcome;
}

void RunCheck(benchmark::State& state, void (*check)(TMainState&),
              std::vector<std::string> (*texts)()) {
    // Both sides must leave the same outcome, or the pair compares nothing.
    if (OutcomeOf(OurCheck, texts()) != OutcomeOf(PlainReadGrid, texts())) {
        state.SkipWithError("the twin's outcome differs from the grid check's");
        return;
    }
    BenchWindow window(texts());
    for (auto _ : state) {
        check(window.state);
        benchmark::DoNotOptimize(window.state.Table);
    }
}

void Ours(benchmark::State& state, std::vector<std::string> (*texts)()) {
    RunCheck(state, OurCheck, texts);
}

void Std(benchmark::State& state, std::vector<std::string> (*texts)()) {
    RunCheck(state, PlainReadGrid, texts);
}

[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark("Ours/ReadGrid/IntegerTexts", Ours, IntegerTexts);
    benchmark::RegisterBenchmark("Std/ReadGrid/IntegerTexts", Std, IntegerTexts);
    benchmark::RegisterBenchmark("Ours/ReadGrid/RealTexts", Ours, RealTexts);
    benchmark::RegisterBenchmark("Std/ReadGrid/RealTexts", Std, RealTexts);
    benchmark::RegisterBenchmark("Ours/ReadGrid/LetterTexts", Ours, LetterTexts);
    benchmark::RegisterBenchmark("Std/ReadGrid/LetterTexts", Std, LetterTexts);
    return true;
}();

}  // namespace
