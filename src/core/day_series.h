// The day's shape, named once: the series counted in each hour and, for each, its label, its row
// in the grid, its colour slot, its place in the simulation file and its count in the table.
// Whatever goes over the series (the document, the grid's model, the files) iterates kDaySeries,
// so a new series is one more line here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/grid_shape.h"
#include "core/hour_table.h"
#include "core/translatable.h"

// The colour slots of the colour settings file, by what they colour; slots 4 and 5 are only
// copied along.
enum class ColourSlot { Grid = 1, Cars = 2, People = 3 };

enum class SeriesId { Cars, People };

struct Series {
    SeriesId id;
    // The grid's row label; the printed sheet and the chart name the series by it too.
    std::string_view label;
    // Its name within a sentence, as the totals line names its peak: "cars hour 18 (330)".
    std::string_view inSentence;
    // Its name in the columns of the command line's CSV: lower case, one word.
    std::string_view column;
    // The series' row in the grid, in the grid's coordinates (grid_shape.h).
    int gridRow;
    ColourSlot colour;
    // Which of an hour's lines in the simulation file holds it: 0 the first, 1 the second.
    int lineInHour;
    // Its count of an hour in the counts table.
    std::int32_t HourEntry::*count;
};

// In the order of the file's lines within an hour, which is also the grid's order of rows.
// The label and the name within a sentence are marked texts (translatable.h); the column's name
// is the CSV's, which stays as it is.
inline constexpr std::array<Series, 2> kDaySeries{{
    {SeriesId::Cars, QT_TRANSLATE_NOOP("DaySeries", "Cars"), QT_TRANSLATE_NOOP("DaySeries", "cars"),
     "cars", kFirstSeriesRow, ColourSlot::Cars, 0, &HourEntry::cars},
    {SeriesId::People, QT_TRANSLATE_NOOP("DaySeries", "People"),
     QT_TRANSLATE_NOOP("DaySeries", "people"), "people", kFirstSeriesRow + 1, ColourSlot::People, 1,
     &HourEntry::people},
}};

inline constexpr int kSeriesCount = static_cast<int>(kDaySeries.size());

// The heading of the label column, above the series' labels (a marked text).
inline constexpr std::string_view kHoursLabel = QT_TRANSLATE_NOOP("DaySeries", "Hours");

// Each series stands at its id's index, at its line within the hour, one grid row after the
// other: code that goes from one of these to another relies on it.
constexpr bool seriesTableIsInOrder() {
    for (std::size_t i = 0; i < kDaySeries.size(); ++i) {
        const Series& series = kDaySeries[i];
        if (static_cast<std::size_t>(series.id) != i || series.lineInHour != static_cast<int>(i) ||
            series.gridRow != kFirstSeriesRow + static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(seriesTableIsInOrder());

constexpr const Series& seriesOf(SeriesId id) { return kDaySeries[static_cast<std::size_t>(id)]; }

// The grid's rows: the headings and a row a series.
inline constexpr int kGridRows = kFirstSeriesRow + kSeriesCount;
inline constexpr int kCarsRow = seriesOf(SeriesId::Cars).gridRow;
inline constexpr int kPeopleRow = seriesOf(SeriesId::People).gridRow;

// One cell of the day: an hour (1 to 24) and a series.
struct CellId {
    int hour = 1;
    SeriesId series = SeriesId::Cars;
    bool operator==(const CellId&) const = default;
};

inline constexpr int kCellCount = kHours * kSeriesCount;

// Cells in the order of the simulation file's lines: hour by hour, the series in their order.
constexpr int cellIndex(CellId cell) {
    return (cell.hour - 1) * kSeriesCount + static_cast<int>(cell.series);
}
constexpr CellId cellAt(int index) {
    return {index / kSeriesCount + 1, static_cast<SeriesId>(index % kSeriesCount)};
}
