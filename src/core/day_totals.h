// The day's totals and peaks in one line, as the main window shows them under the grid:
// "Cars 2,942   People 1,246   Peak: cars hour 18 (330), people hour 18 (140)". Totals are
// summed in 64 bits; a peak is the first hour with the series' highest count, as on the sheet.
#pragma once

#include <string>

#include "core/hour_table.h"

std::string DayTotalsText(const HourTable& table);
