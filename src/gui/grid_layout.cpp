#include "gui/grid_layout.h"

#include <QFontMetrics>
#include <algorithm>

#include "core/grid_shape.h"
#include "platform/string_grid.h"
#include "platform/window_placement.h"

void LayOutGrid(StringGrid& grid, const QFont& font) {
    const QFontMetrics metrics(font);
    for (int c = 1; c <= kHours; ++c) {
        grid.setColWidth(c, metrics.horizontalAdvance(QStringLiteral("999")));
    }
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
