#include "gui/grid_layout.h"

#include <QFontMetrics>
#include <algorithm>

#include "core/day_series.h"
#include "platform/count_text.h"
#include "platform/string_grid.h"
#include "platform/window_placement.h"

int hourColumnWidth(const QFont& font, const QStringList& hourTexts) {
    const int designed = QFontMetrics(font).horizontalAdvance(QStringLiteral("999"));
    return std::max(designed, widthHoldingCounts(font, hourTexts));
}

// Read from the grid's model, which holds them: the hours as its header data, the counts as its
// cells.
QStringList hourTexts(const StringGrid& grid) {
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

void layOutGrid(StringGrid& grid, const QFont& font) {
    const QFontMetrics metrics(font);
    const int hourWidth = hourColumnWidth(font, hourTexts(grid));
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
    grid.setRowHeight(scaled(StringGrid::kDefaultRowHeight, fontScale(font)));
}

bool fitHourColumns(StringGrid& grid, const QFont& font) {
    const int hourWidth = hourColumnWidth(font, hourTexts(grid));
    if (hourWidth == grid.colWidth(1)) return false;
    for (int c = 1; c <= kHours; ++c) grid.setColWidth(c, hourWidth);
    return true;
}
