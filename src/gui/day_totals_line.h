// The day's totals and peaks in one line, as the main window shows them under the grid, in the
// user's language and with numbers as the locale writes them: "Cars 2,942   People 1,246   Peak:
// cars hour 18 (330), people hour 18 (140)", "Pkw 2.942   Fußgänger 1.246   Spitze: ...". Totals
// are summed in 64 bits; a peak is the first hour with the series' highest count, as on the sheet.
#pragma once

#include <QString>

#include "core/hour_table.h"

QString dayTotalsLine(const HourTable& table);
