// The core's texts in the user's language. The core marks the texts the windows show
// (core/translatable.h) and keeps them in English; these functions translate them where they
// are shown, with the places filled in as the windows write numbers (locale_numbers.h).
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct DetailsFault;
struct Series;

// A marked text of the core, translated in its context ("IoFailure", "DaySeries", ...).
QString translatedText(const char* context, std::string_view marked);

// The series' label in the grid, on the sheet and in the chart: "Cars".
QString seriesLabel(const Series& series);
// Its name within a sentence: "cars".
QString seriesInSentence(const Series& series);
// The heading of the grid's label column: "Hours".
QString hoursLabel();

// A file failure's text (IoFailure::messageFor): "File not found", "I/O error 112".
QString failureMessage(std::int32_t code);
// The same as the failure box shows it, with a full stop as failureBoxText adds one.
QString failureBoxMessage(std::int32_t code);
// Any message as the failure box shows it: a full stop added as failureBoxText adds one.
QString withFullStop(QString message);

// The error report's text (errorReportText), each of its lines translated, one line each.
QString errorReportMessage(const std::string& report);

// What a refused cell says (refusedCellText), its kept count written as the grid writes it.
QString refusedCellMessage(std::int32_t kept);

// The notice of a paste whose `count` values fell outside the grid (notPastedText).
QString notPastedMessage(std::size_t count);

// Why a details file is not used, as a clause to follow its name (DetailsFault).
QString detailsFaultMessage(const DetailsFault& fault);
