#include "core/tab_separated.h"

TextRows SplitTabSeparated(std::string_view text) {
    TextRows rows;
    for (const auto& cells : SplitTabSeparatedViews(text)) {
        rows.emplace_back(cells.begin(), cells.end());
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

bool HoldsSeveralCells(std::string_view text) { return HoldsSeveralCells<char>(text); }
