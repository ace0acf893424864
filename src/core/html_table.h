// A range of cell texts as an HTML table, the form in which spreadsheets take a pasted range
// cell for cell without asking how to split a text.
#pragma once

#include <string>

#include "core/tab_separated.h"

// One table row per row and one cell per cell, the texts (UTF-8) kept as they are with the
// characters that HTML gives a meaning (& < > ") written as entities.
std::string htmlTable(const TextRows& rows);
