// The grid check on 48 typed texts, against a loop that does the same steps with the standard
// library alone. Both sides read the day document's texts, make the same report's text, and write
// every count back as one change of the document.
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

#include "core/day_document.h"
#include "core/error_report.h"
#include "core/failure_codes.h"
#include "core/grid_check.h"
#include "core/grid_shape.h"

namespace {

// The check's rewrite lands in a store of its own instead of the texts, so each run of the check
// meets what the user typed, without retyping between runs.
class AsideHistory : public DayDocument::History {
public:
    void record(ChangeKind, TextWrites writes, const DayDocument::Exchange&) override {
        for (TextWrite& write : writes) shown[cellIndex(write.cell)] = std::move(write.text);
    }
    const std::string& shownText(int hour, SeriesId series) const {
        return shown[cellIndex({hour, series})];
    }
    DayCellTexts shown;
};

// The day with the typed texts and the aside history in place, and the last report's text. Texts
// for the cells (1, Cars), (1, People), (2, Cars), ... (24, People).
class BenchDay {
public:
    explicit BenchDay(const std::vector<std::string>& texts) {
        TextWrites typed;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            typed.push_back({cellAt(static_cast<int>(i)), texts[i]});
        }
        day.change(ChangeKind::Typing, std::move(typed));
        day.setHistory(&aside);
    }
    DayDocument day;
    AsideHistory aside;
    std::string report;
};

std::vector<std::string> integerTexts() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> count(0, 9999);
    std::vector<std::string> texts;
    for (int i = 0; i < 2 * kHours; ++i) texts.push_back(std::to_string(count(random)));
    return texts;
}

std::vector<std::string> realTexts() { return std::vector<std::string>(2 * kHours, "12.7"); }
std::vector<std::string> letterTexts() { return std::vector<std::string>(2 * kHours, "abc"); }

// ---- The plain twin --------------------------------------------------------------------------

bool readWhole(const std::string& text, std::int32_t& count) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    return error == std::errc{} && stop == end;
}

// The real, then its whole-number part cut from its 15-digit text form.
bool readRealAndCut(const std::string& text, std::int32_t& count) {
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
std::string plainReport(std::int32_t flags) {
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

void plainReadGrid(BenchDay& bench) {
    DayDocument& day = bench.day;
    const DayCellTexts& texts = day.texts();
    std::int32_t flags = 0;
    for (int h = 1; h <= kHours; ++h) {
        for (const SeriesId series : {SeriesId::Cars, SeriesId::People}) {
            std::int32_t& count =
                series == SeriesId::Cars ? day.table[h].cars : day.table[h].people;
            const std::string& text = texts[cellIndex({h, series})];
            if (text.empty()) {
                count = 0;
                continue;
            }
            if (readWhole(text, count)) continue;
            if (!readRealAndCut(text, count)) flags = kLetterInCell;
            if (flags == 0) flags = kRealConverted;
        }
    }
    day.errorFlags = flags;
    if (flags != 0) bench.report = plainReport(flags);
    TextWrites rewrite;
    rewrite.reserve(texts.size());
    for (int h = 1; h <= kHours; ++h) {
        for (const SeriesId series : {SeriesId::Cars, SeriesId::People}) {
            std::array<char, 12> text{};
            const std::int32_t count =
                series == SeriesId::Cars ? day.table[h].cars : day.table[h].people;
            char* end = std::to_chars(text.data(), text.data() + text.size(), count).ptr;
            rewrite.push_back({{h, series}, std::string(text.data(), end)});
        }
    }
    day.change(ChangeKind::Rewrite, std::move(rewrite));
}

// ---- The pairs -------------------------------------------------------------------------------

// The check as a click runs it: the first half, the report's text, the second half.
void ourCheck(BenchDay& bench) {
    const CheckResult checked = readGrid(bench.day);
    if (checked.errorFlags != 0) bench.report = errorReportText(checked.errorFlags);
    showCheckedGrid(bench.day, checked.refused);
}

// What a check leaves: every count, the flags, the report made and the cells written back.
std::vector<std::string> outcomeOf(void (*check)(BenchDay&),
                                   const std::vector<std::string>& texts) {
    BenchDay bench(texts);
    check(bench);
    std::vector<std::string> outcome{std::to_string(bench.day.errorFlags), bench.report};
    for (int h = 1; h <= kHours; ++h) {
        outcome.push_back(std::to_string(bench.day.table[h].cars) + " " +
                          std::to_string(bench.day.table[h].people));
        outcome.push_back(bench.aside.shownText(h, SeriesId::Cars) + " " +
                          bench.aside.shownText(h, SeriesId::People));
    }
    return outcome;
}

void runCheck(benchmark::State& state, void (*check)(BenchDay&),
              std::vector<std::string> (*texts)()) {
    // Both sides must leave the same outcome, or the pair compares nothing.
    if (outcomeOf(ourCheck, texts()) != outcomeOf(plainReadGrid, texts())) {
        state.SkipWithError("the twin's outcome differs from the grid check's");
        return;
    }
    BenchDay bench(texts());
    for (auto _ : state) {
        check(bench);
        benchmark::DoNotOptimize(bench.day.table);
    }
}

void ours(benchmark::State& state, std::vector<std::string> (*texts)()) {
    runCheck(state, ourCheck, texts);
}

void std(benchmark::State& state, std::vector<std::string> (*texts)()) {
    runCheck(state, plainReadGrid, texts);
}

[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark("Ours/ReadGrid/IntegerTexts", ours, integerTexts);
    benchmark::RegisterBenchmark("Std/ReadGrid/IntegerTexts", std, integerTexts);
    benchmark::RegisterBenchmark("Ours/ReadGrid/RealTexts", ours, realTexts);
    benchmark::RegisterBenchmark("Std/ReadGrid/RealTexts", std, realTexts);
    benchmark::RegisterBenchmark("Ours/ReadGrid/LetterTexts", ours, letterTexts);
    benchmark::RegisterBenchmark("Std/ReadGrid/LetterTexts", std, letterTexts);
    return true;
}();

}  // namespace
