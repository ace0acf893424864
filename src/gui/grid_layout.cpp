#include "gui/grid_layout.h"

#include <QFontMetrics>
#include <algorithm>

#include "core/day_series.h"
#include "platform/count_text.h"
#include "platform/string_grid.h"
#include "platform/window_placement.h"

int HourColumnWidth(const QFont& font, const QStringList& hourTexts) {
    const int designed = QFontMetrics(font).horizontalAdvance(QStringLiteral("999"));
    return std::max(designed, WidthHoldingCounts(font, hourTexts));
}

// Read from the grid's model, which holds them: the hours as its header data, the counts as its
// cells.
QStringList HourTexts(const StringGrid& grid) {
    QStringList texts;
    const QAbstractItemModel* model = grid.model();
    if (!model) return texts;
    texts.reserve(kHours * kGridRows);
    for (int c = 0; c < model->columnCount(); ++c) {
        texts << model->headerData(c, Qt::Horizontal).toString();
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int c = 0; c < model->columnCount(); ++c) {
            texts << model->index(row, c).data(Qt::DisplayRole).toString();
        }
    }
    return texts;
}

void LayOutGrid(StringGrid& grid, const QFont& font) {
    const QFontMetrics metrics(font);
    const int hourWidth = HourColumnWidth(font, HourTexts(grid));
    for (int c = 1; c <= kHours; ++c) grid.setColWidth(c, hourWidth);
    int widest = 0;
    for (int row = 0; row < kGridRows; ++row) {
        widest = std::max(widest, metrics.horizontalAdvance(grid.cellString(kLabelColumn, row)));
    }
    // A fifth more than the widest label. Cutting the product directly gives the same width as
    // the number-text cut (which rounds to 15 digits first): for a whole-pixel width the exact
    // product is a whole number or lies a fifth or more away from one, and the rounding of the
    // double product is far too small to cross a whole number.
    grid.setColWidth(kLabelColumn, static_cast<int>(widest * 1.2));
    grid.setRowHeight(Scaled(StringGrid::kDefaultRowHeight, FontScale(font)));
}

bool FitHourColumns(StringGrid& grid, const QFont& font) {
    const int hourWidth = HourColumnWidth(font, HourTexts(grid));
    if (hourWidth == grid.colWidth(1)) return false;
    for (int c = 1; c <= kHours; ++c) grid.setColWidth(c, hourWidth);
    return true;
}
