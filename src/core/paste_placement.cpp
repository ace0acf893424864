#include "core/paste_placement.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "core/day_summary.h"
#include "core/number_texts.h"
#include "core/tab_separated.h"
#include "core/translatable.h"

namespace {

// A character in the text's own encoding: UTF-8 bytes, or UTF-16 units.
template <typename Char>
std::basic_string<Char> encodedAs(char32_t c);

template <>
std::string encodedAs<char>(char32_t c) {
    std::string bytes;
    const auto byte = [&](std::uint32_t value) { bytes += static_cast<char>(value); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
    return bytes;
}

template <>
std::u16string encodedAs<char16_t>(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    const char32_t above = c - 0x10000;
    return {static_cast<char16_t>(0xD800 + (above >> 10)),
            static_cast<char16_t>(0xDC00 + (above & 0x3FF))};
}

template <typename Char>
bool isDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

// Counts as spreadsheets format them, with their thousands in groups.
template <typename Char>
class GroupedCounts {
public:
    explicit GroupedCounts(const LocaleNumbers& numbers) {
        for (const char32_t separator :
             {U',', U' ', U'\u00A0', U'\u202F', numbers.groupSeparator}) {
            if (separator == 0 || separator == numbers.decimalPoint) continue;
            std::basic_string<Char> encoded = encodedAs<Char>(separator);
            if (std::find(separators_.begin(), separators_.end(), encoded) == separators_.end()) {
                separators_.push_back(std::move(encoded));
            }
        }
    }

    // The plain number of a whole number written in groups of three digits, one separator
    // throughout, after a first group of one to three digits that does not begin with 0, with an
    // optional minus: "1180" for "1,180", "-12345678" for "-12 345 678". Empty for any other
    // text: "1,5", "1,18", "12,34,567", "0,180", a number without groups or with two separators.
    std::basic_string<Char> ungrouped(std::basic_string_view<Char> text) const {
        std::basic_string<Char> plain;
        std::size_t at = 0;
        if (at < text.size() && text[at] == Char('-')) plain += text[at++];
        // Up to a fourth digit only: a long run of digits (a document pasted by mistake) is no
        // grouped count, and is not copied to find that out.
        const std::size_t firstDigit = at;
        while (at < text.size() && at - firstDigit <= 3 && isDigit(text[at])) plain += text[at++];
        const std::size_t leading = at - firstDigit;
        if (leading < 1 || leading > 3 || text[firstDigit] == Char('0')) return {};
        const std::basic_string<Char>* separator = nullptr;
        while (at < text.size()) {
            const auto rest = text.substr(at);
            if (!separator) {
                for (const auto& candidate : separators_) {
                    if (rest.starts_with(candidate)) separator = &candidate;
                }
                if (!separator) return {};
            }
            if (!rest.starts_with(*separator)) return {};
            at += separator->size();
            for (int digit = 0; digit < 3; ++digit, ++at) {
                if (at >= text.size() || !isDigit(text[at])) return {};
                plain += text[at];
            }
        }
        return separator ? plain : std::basic_string<Char>();
    }

private:
    std::vector<std::basic_string<Char>> separators_;
};

// The cell's text in the narrow characters the number rules read, or nothing for a text with a
// character beyond ASCII, which no number holds.
template <typename Char>
bool narrowText(std::basic_string_view<Char> text, std::string& narrow) {
    narrow.clear();
    for (const Char c : text) {
        if (static_cast<std::uint32_t>(c) >= 0x80) return false;
        narrow += static_cast<char>(c);
    }
    return true;
}

// What the number rules make of pasted cells, grouped counts read as their plain numbers.
template <typename Char>
class PastedNumbers {
public:
    explicit PastedNumbers(const LocaleNumbers& numbers) : groups_(numbers) {}

    bool readsAsNumber(std::basic_string_view<Char> text) const {
        const std::basic_string<Char> number = groups_.ungrouped(text);
        std::string narrow;
        if (!narrowText(number.empty() ? text : std::basic_string_view<Char>(number), narrow)) {
            return false;
        }
        std::int32_t whole = 0;
        double real = 0;
        return tryTextToInteger(narrow, whole) || tryTextToReal(narrow, real) == RealFailure::KNone;
    }

    bool readsAsWhole(std::basic_string_view<Char> text, std::int32_t expected) const {
        std::string narrow;
        std::int32_t whole = 0;
        return narrowText(text, narrow) && tryTextToInteger(narrow, whole) && whole == expected;
    }

    // The cell as it goes into the grid.
    PlacedText<Char> placed(GridCell cell, std::basic_string_view<Char> text) const {
        return {cell, text, groups_.ungrouped(text)};
    }

private:
    GroupedCounts<Char> groups_;
};

template <typename Char>
bool rectangular(const TextRowViews<Char>& rows) {
    const std::size_t width = rows.empty() ? 0 : rows.front().size();
    return std::all_of(rows.begin(), rows.end(),
                       [&](const auto& cells) { return cells.size() == width; });
}

// Where a block of `series` rows of the grid goes: from the current row, as far up as it needs
// to fit.
int firstRowOfBlock(GridCell current, GridCell size, std::size_t series) {
    return std::min(current.row, size.row - static_cast<int>(series));
}

// The block turned on its side, when the text is one: `rows` holds the text's first rows (at
// least two more than the grid has columns) and their first cells (at least two more than it has
// rows), enough to tell a block too long or too wide.
template <typename Char>
bool placeTurned(const TextRowViews<Char>& rows, GridCell current, GridCell size,
                 const PastedNumbers<Char>& numbers, PastePlacement<Char>& placement) {
    if (!rectangular(rows)) return false;
    const std::size_t width = rows.empty() ? 0 : rows.front().size();
    const auto hours = static_cast<std::size_t>(size.column);
    std::size_t first = 0;
    if (rows.size() == hours + 1 &&
        std::none_of(rows.front().begin(), rows.front().end(),
                     [&](auto cell) { return numbers.readsAsNumber(cell); })) {
        first = 1;
    }
    if (rows.size() - first != hours) return false;
    std::size_t skipped = 0;
    if (width >= 2) {
        bool numbered = true;
        for (std::size_t r = 0; r < hours && numbered; ++r) {
            numbered =
                numbers.readsAsWhole(rows[first + r].front(), static_cast<std::int32_t>(r + 1));
        }
        if (numbered) skipped = 1;
    }
    const std::size_t series = width - skipped;
    if (series < 1 || series > static_cast<std::size_t>(size.row)) return false;
    const int firstRow = firstRowOfBlock(current, size, series);
    for (std::size_t r = 0; r < hours; ++r) {
        for (std::size_t c = 0; c < series; ++c) {
            placement.cells.push_back(
                numbers.placed({static_cast<int>(r), firstRow + static_cast<int>(c)},
                               rows[first + r][skipped + c]));
        }
    }
    placement.turned = true;
    return true;
}

// The block in the grid's own layout (see paste_placement.h), when the text is one: `rows` holds
// the text's first rows and their first cells, at least two more than the grid has columns.
template <typename Char>
bool placeAsGrid(const TextRowViews<Char>& rows, GridCell current, GridCell size,
                 const PastedNumbers<Char>& numbers, PastePlacement<Char>& placement) {
    if (rows.size() < 2 || !rectangular(rows)) return false;
    const auto hours = static_cast<std::size_t>(size.column);
    const auto& heading = rows.front();
    std::size_t labels = 0;
    if (heading.size() == hours + 1 && !numbers.readsAsNumber(heading.front())) {
        labels = 1;
    } else if (heading.size() != hours) {
        return false;
    }
    for (std::size_t h = 0; h < hours; ++h) {
        if (!numbers.readsAsWhole(heading[labels + h], static_cast<std::int32_t>(h + 1))) {
            return false;
        }
    }
    const std::size_t series = rows.size() - 1;
    if (series > static_cast<std::size_t>(size.row)) return false;
    // Rows of counts without labels under the hours could as well be counts pasted as they stand
    // (a day counting 1, 2, 3 ... above another), unless there are more than the grid holds.
    if (labels == 0 && series != static_cast<std::size_t>(size.row)) return false;
    if (labels == 1 && std::any_of(rows.begin() + 1, rows.end(), [&](const auto& cells) {
            return numbers.readsAsNumber(cells.front());
        })) {
        return false;
    }
    const int firstRow = firstRowOfBlock(current, size, series);
    for (std::size_t s = 0; s < series; ++s) {
        for (std::size_t h = 0; h < hours; ++h) {
            placement.cells.push_back(numbers.placed(
                {static_cast<int>(h), firstRow + static_cast<int>(s)}, rows[1 + s][labels + h]));
        }
    }
    placement.asGrid = true;
    return true;
}

}  // namespace

// One pass over the text: its first rows split as far as any placement needs them, the rest only
// counted.
template <typename Char>
PastePlacement<Char> placePastedText(std::basic_string_view<Char> text, GridCell current,
                                     GridCell size, const LocaleNumbers& locale) {
    PastePlacement<Char> placement;
    const PastedNumbers<Char> numbers(locale);
    const auto rowsLeft = static_cast<std::size_t>(std::max(size.row - current.row, 0));
    const auto cellsLeft = static_cast<std::size_t>(std::max(size.column - current.column, 0));
    std::size_t all = 0;
    const auto rows =
        splitTabSeparatedViews(text, std::max(static_cast<std::size_t>(size.column) + 2, rowsLeft),
                               std::max({static_cast<std::size_t>(size.row) + 2,
                                         static_cast<std::size_t>(size.column) + 2, cellsLeft}),
                               &all);
    if (placeTurned(rows, current, size, numbers, placement)) return placement;
    if (placeAsGrid(rows, current, size, numbers, placement)) return placement;

    for (std::size_t r = 0; r < std::min(rows.size(), rowsLeft); ++r) {
        for (std::size_t c = 0; c < std::min(rows[r].size(), cellsLeft); ++c) {
            placement.cells.push_back(numbers.placed(
                {current.column + static_cast<int>(c), current.row + static_cast<int>(r)},
                rows[r][c]));
        }
    }
    placement.notPasted = all - placement.cells.size();
    return placement;
}

template PastePlacement<char> placePastedText(std::string_view, GridCell, GridCell,
                                              const LocaleNumbers&);
template PastePlacement<char16_t> placePastedText(std::u16string_view, GridCell, GridCell,
                                                  const LocaleNumbers&);

template <typename Char>
std::basic_string<Char> ungroupedCount(std::basic_string_view<Char> text,
                                       const LocaleNumbers& numbers) {
    return GroupedCounts<Char>(numbers).ungrouped(text);
}

template std::string ungroupedCount(std::string_view, const LocaleNumbers&);
template std::u16string ungroupedCount(std::u16string_view, const LocaleNumbers&);

std::string_view notPastedMarkedText(std::size_t count) {
    return count == 1 ? QT_TRANSLATE_NOOP("PastePlacement",
                                          "1 value was not pasted: it falls outside the grid.")
                      : QT_TRANSLATE_NOOP("PastePlacement",
                                          "%1 values were not pasted: they fall outside the grid.");
}

std::string notPastedText(std::size_t count) {
    std::string text(notPastedMarkedText(count));
    const std::size_t number = text.find("%1");
    if (number != std::string::npos) {
        text.replace(number, 2, groupedWholeText(static_cast<std::int64_t>(count)));
    }
    return text;
}
