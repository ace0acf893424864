// Numbers and dates as the user's locale writes them, on the screen and on paper: one function
// per kind, which the totals line, the count sheet, its chart and the Simulation window all use,
// so that no window writes one number in two styles. What is read back stays in its machine form
// under every locale (the grid's cells, the files, the command-line tool's CSV): the core writes
// those (core/number_texts.h).
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <cstdint>

// A count, a day's total or a peak in thousands groups, as the locale writes it (QLocale(), the
// system's unless set otherwise): "2,942" in English and under the C locale, "2.942" in German,
// "2 942" in French, "-1,523".
QString countText(std::int64_t count);

// A number in tenths with one decimal, as a mean of counts is written: "2,941.5" in English,
// "2.941,5" in German, "-0.5", "0.0".
QString tenthsText(std::int64_t tenths);

// A share in tenths of a per cent (core/day_summary.h's shareTenths) with one decimal: "12.5%"
// in English, "12,5 %" in German.
QString percentText(std::int64_t tenths);

// The count date with its weekday in the user's language: "2026-05-04, Monday",
// "2026-05-04, Montag"; the date itself stays as YYYY-MM-DD, as it is typed and filed.
QString countDateText(const QDate& date);
