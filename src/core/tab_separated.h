// Ranges of cell texts as spreadsheets exchange them as plain text: the cells of a row separated
// by tabs, the rows by line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using TextRows = std::vector<std::vector<std::string>>;

// Splits the text into rows at line ends (CR LF, LF or a lone CR), dropping one last empty line
// (the line end after the last row), and each row into cells at tabs. The cell texts are kept as
// they are. An empty text gives no rows.
TextRows SplitTabSeparated(std::string_view text);

// The rows' cells joined by tabs, the rows joined by "\n", with no line end after the last row.
std::string JoinTabSeparated(const TextRows& rows);

// Whether the text holds more than one cell: a tab, or a line end followed by more text. A single
// value, with or without its line end, is one cell.
bool HoldsSeveralCells(std::string_view text);
