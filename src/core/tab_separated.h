// Ranges of cell texts as spreadsheets exchange them as plain text: the cells of a row separated
// by tabs, the rows by line ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using TextRows = std::vector<std::vector<std::string>>;

template <typename Char>
using TextRowViews = std::vector<std::vector<std::basic_string_view<Char>>>;

// The first character from `at` on that is a carriage return or below (a tab, a line end, another
// control character), or the text's size when there is none. Texts are looked through many
// characters at a time, so that a document pasted by mistake is split in a moment.
std::size_t nextControlCharacter(std::u16string_view text, std::size_t at);
std::size_t nextControlCharacter(std::string_view text, std::size_t at);

// The rule of splitTabSeparated for text of any character type (a QString is UTF-16), giving
// the cells as views into `text`. Only the first `mostRows` rows and the first `mostCells`
// cells of each are given: the rest of a long text is only looked through for line ends, never
// copied. Given `allCells`, the whole text is looked through, and that is set to the number of
// cells it holds in all, those left out included.
template <typename Char>
TextRowViews<Char> splitTabSeparatedViews(std::basic_string_view<Char> text,
                                          std::size_t mostRows = std::size_t(-1),
                                          std::size_t mostCells = std::size_t(-1),
                                          std::size_t* allCells = nullptr) {
    TextRowViews<Char> rows;
    std::size_t counted = 0;
    // One pass over each row finds its tabs and its end; most characters are above all three.
    while (!text.empty() && (rows.size() < mostRows || allCells)) {
        auto* cells = rows.size() < mostRows ? &rows.emplace_back() : nullptr;
        std::size_t start = 0;
        std::size_t at = 0;
        for (;; ++at) {
            at = nextControlCharacter(text, at);
            const bool ended =
                at == text.size() || text[at] == Char('\r') || text[at] == Char('\n');
            if (!ended && text[at] != Char('\t')) continue;
            if (cells && cells->size() < mostCells)
                cells->push_back(text.substr(start, at - start));
            ++counted;
            start = at + 1;
            if (ended) break;
        }
        if (at == text.size()) break;
        const bool crLf =
            text[at] == Char('\r') && at + 1 < text.size() && text[at + 1] == Char('\n');
        text.remove_prefix(at + (crLf ? 2 : 1));
    }
    if (allCells) *allCells = counted;
    return rows;
}

// Splits the text into rows at line ends (CR LF, LF or a lone CR), dropping one last empty line
// (the line end after the last row), and each row into cells at tabs. The cell texts are kept as
// they are. An empty text gives no rows.
TextRows splitTabSeparated(std::string_view text);

// The rows' cells joined by tabs, the rows joined by "\n", with no line end after the last row.
std::string joinTabSeparated(const TextRows& rows);

// Whether the text holds more than one cell: a tab, or a line end followed by more text. A single
// value, with or without its line end, is one cell. Only the text's first two cells are looked
// for, however long it is.
template <typename Char>
bool holdsSeveralCells(std::basic_string_view<Char> text) {
    const auto rows = splitTabSeparatedViews(text, 2, 2);
    return rows.size() > 1 || (rows.size() == 1 && rows.front().size() > 1);
}
bool holdsSeveralCells(std::string_view text);
