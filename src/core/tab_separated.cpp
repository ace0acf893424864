#include "tab_separated.h"

namespace {

std::vector<std::string> SplitAtTabs(std::string_view line) {
    std::vector<std::string> cells;
    for (;;) {
        const std::size_t tab = line.find('\t');
        cells.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return cells;
        line.remove_prefix(tab + 1);
    }
}

}  // namespace

TextRows SplitTabSeparated(std::string_view text) {
    TextRows rows;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        rows.push_back(SplitAtTabs(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    return rows;
}

std::string JoinTabSeparated(const TextRows& rows) {
    std::string text;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row > 0) text += '\n';
        for (std::size_t cell = 0; cell < rows[row].size(); ++cell) {
            if (cell > 0) text += '\t';
            text += rows[row][cell];
        }
    }
    return text;
}

bool HoldsSeveralCells(std::string_view text) {
    const TextRows rows = SplitTabSeparated(text);
    return rows.size() > 1 || (rows.size() == 1 && rows.front().size() > 1);
}
