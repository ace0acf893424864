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

// The rule of SplitTabSeparated for text of any character type (a QString is UTF-16), giving
// the cells as views into `text`. Only the first `most_rows` rows and the first `most_cells`
// cells of each are given: the rest of a long text is only looked through for line ends, never
// copied.
template <typename Char>
TextRowViews<Char> SplitTabSeparatedViews(std::basic_string_view<Char> text,
                                          std::size_t most_rows = std::size_t(-1),
                                          std::size_t most_cells = std::size_t(-1)) {
    constexpr Char kLineEnds[] = {Char('\r'), Char('\n'), Char(0)};
    TextRowViews<Char> rows;
    while (!text.empty() && rows.size() < most_rows) {
        const std::size_t end = text.find_first_of(kLineEnds);
        std::basic_string_view<Char> line = text.substr(0, end);
        auto& cells = rows.emplace_back();
        while (cells.size() < most_cells) {
            const std::size_t tab = line.find(Char('\t'));
            cells.push_back(line.substr(0, tab));
            if (tab == std::basic_string_view<Char>::npos) break;
            line.remove_prefix(tab + 1);
        }
        if (end == std::basic_string_view<Char>::npos) break;
        const bool crLf =
            text[end] == Char('\r') && end + 1 < text.size() && text[end + 1] == Char('\n');
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    return rows;
}

// Splits the text into rows at line ends (CR LF, LF or a lone CR), dropping one last empty line
// (the line end after the last row), and each row into cells at tabs. The cell texts are kept as
// they are. An empty text gives no rows.
TextRows SplitTabSeparated(std::string_view text);

// The rows' cells joined by tabs, the rows joined by "\n", with no line end after the last row.
std::string JoinTabSeparated(const TextRows& rows);
