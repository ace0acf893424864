#include "core/paste_placement.h"

#include <algorithm>
#include <cstdint>

#include "core/day_summary.h"
#include "core/number_texts.h"
#include "core/tab_separated.h"

namespace {

// The cell's text in the narrow characters the number rules read, or nothing for a text with a
// character beyond ASCII, which no number holds.
template <typename Char>
bool NarrowText(std::basic_string_view<Char> text, std::string& narrow) {
    narrow.clear();
    for (const Char c : text) {
        if (static_cast<std::uint32_t>(c) >= 0x80) return false;
        narrow += static_cast<char>(c);
    }
    return true;
}

template <typename Char>
bool ReadsAsNumber(std::basic_string_view<Char> text) {
    std::string narrow;
    if (!NarrowText(text, narrow)) return false;
    std::int32_t whole = 0;
    double real = 0;
    return TryTextToInteger(narrow, whole) || TryTextToReal(narrow, real) == RealFailure::kNone;
}

template <typename Char>
bool ReadsAsWhole(std::basic_string_view<Char> text, std::int32_t expected) {
    std::string narrow;
    std::int32_t whole = 0;
    return NarrowText(text, narrow) && TryTextToInteger(narrow, whole) && whole == expected;
}

// The block turned on its side, when the text is one: `rows` holds the text's first rows (at
// least two more than the grid has columns) and their first cells (at least two more than it has
// rows), enough to tell a block too long or too wide.
template <typename Char>
bool PlaceTurned(const TextRowViews<Char>& rows, GridCell current, GridCell size,
                 PastePlacement<Char>& placement) {
    const std::size_t width = rows.empty() ? 0 : rows.front().size();
    const bool rectangular = std::all_of(rows.begin(), rows.end(),
                                         [&](const auto& cells) { return cells.size() == width; });
    if (!rectangular) return false;
    const auto hours = static_cast<std::size_t>(size.column);
    std::size_t first = 0;
    if (rows.size() == hours + 1 && std::none_of(rows.front().begin(), rows.front().end(),
                                                 [](auto cell) { return ReadsAsNumber(cell); })) {
        first = 1;
    }
    if (rows.size() - first != hours) return false;
    std::size_t skipped = 0;
    if (width >= 2) {
        bool numbered = true;
        for (std::size_t r = 0; r < hours && numbered; ++r) {
            numbered = ReadsAsWhole(rows[first + r].front(), static_cast<std::int32_t>(r + 1));
        }
        if (numbered) skipped = 1;
    }
    const std::size_t series = width - skipped;
    if (series < 1 || series > static_cast<std::size_t>(size.row)) return false;
    const int firstRow = std::min(current.row, size.row - static_cast<int>(series));
    for (std::size_t r = 0; r < hours; ++r) {
        for (std::size_t c = 0; c < series; ++c) {
            placement.cells.push_back({{static_cast<int>(r), firstRow + static_cast<int>(c)},
                                       rows[first + r][skipped + c]});
        }
    }
    placement.turned = true;
    return true;
}

}  // namespace

// One pass over the text: its first rows split as far as either placement needs them, the rest
// only counted.
template <typename Char>
PastePlacement<Char> PlacePastedText(std::basic_string_view<Char> text, GridCell current,
                                     GridCell size) {
    PastePlacement<Char> placement;
    const auto rowsLeft = static_cast<std::size_t>(std::max(size.row - current.row, 0));
    const auto cellsLeft = static_cast<std::size_t>(std::max(size.column - current.column, 0));
    std::size_t all = 0;
    const auto rows =
        SplitTabSeparatedViews(text, std::max(static_cast<std::size_t>(size.column) + 2, rowsLeft),
                               std::max(static_cast<std::size_t>(size.row) + 2, cellsLeft), &all);
    if (PlaceTurned(rows, current, size, placement)) return placement;

    for (std::size_t r = 0; r < std::min(rows.size(), rowsLeft); ++r) {
        for (std::size_t c = 0; c < std::min(rows[r].size(), cellsLeft); ++c) {
            placement.cells.push_back(
                {{current.column + static_cast<int>(c), current.row + static_cast<int>(r)},
                 rows[r][c]});
        }
    }
    placement.notPasted = all - placement.cells.size();
    return placement;
}

template PastePlacement<char> PlacePastedText(std::string_view, GridCell, GridCell);
template PastePlacement<char16_t> PlacePastedText(std::u16string_view, GridCell, GridCell);

std::string NotPastedText(std::size_t count) {
    const std::string number = GroupedWholeText(static_cast<std::int64_t>(count));
    return count == 1 ? "1 value was not pasted: it falls outside the grid."
                      : number + " values were not pasted: they fall outside the grid.";
}
