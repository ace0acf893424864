// The yardstick for a repaint of the grid: a plain widget with the grid's 25 x 3 cells, column
// widths, row height, font, colours and texts, that paints every cell with QPainter::drawText on
// every paint and keeps nothing from one paint to the next. It is a fixed reference for what a
// repaint costs without any caching: it must stay as plain as it is.
#pragma once

#include <QPainter>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/string_grid.h"
#include "platform/system_colours.h"

class NaiveGrid : public QWidget {
public:
    // Takes the grid's sizes, texts, font and colours as they are now.
    explicit NaiveGrid(const StringGrid& grid)
        : cols_(grid.colCount()), rows_(grid.rowCount()), rowHeight_(grid.rowHeight()) {
        setFont(grid.viewport()->font());
        resize(grid.contentsRect().size());  // the cells, headings and labels included
        for (int col = 0; col < cols_; ++col) widths_.push_back(grid.colWidth(col));
        for (int row = 0; row < rows_; ++row) {
            for (int col = 0; col < cols_; ++col) texts_.push_back(grid.cellString(col, row));
        }
        const QPalette& palette = grid.palette();
        background_ = resolveColour(grid.gridColour(), palette);
        fixedBackground_ = resolveColour(clBtnFace, palette);
        text_ = background_.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
        fixedText_ = palette.color(QPalette::ButtonText);
        line_ = palette.color(QPalette::Mid);
    }

protected:
    // Row by row, each cell that starts inside the widget: its background, its text, and the
    // grid lines to its right and below.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), background_);
        int y = 0;
        for (int row = 0; row < rows_ && y < height(); ++row) {
            int x = 0;
            for (int col = 0; col < cols_ && x < width(); ++col) {
                const int cellWidth = widths_[static_cast<std::size_t>(col)];
                const QRect cell(x, y, cellWidth, rowHeight_);
                const bool fixed = row == 0 || col == 0;
                painter.fillRect(cell, fixed ? fixedBackground_ : background_);
                painter.setPen(fixed ? fixedText_ : text_);
                painter.drawText(cell.adjusted(2, 0, 0, 0),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 texts_[static_cast<std::size_t>(row * cols_ + col)]);
                painter.fillRect(x + cellWidth, y, 1, rowHeight_ + 1, line_);
                x += cellWidth + 1;
            }
            painter.fillRect(0, y + rowHeight_, x, 1, line_);
            y += rowHeight_ + 1;
        }
    }

private:
    int cols_;
    int rows_;
    int rowHeight_;
    std::vector<int> widths_;
    std::vector<QString> texts_;
    QColor background_;
    QColor fixedBackground_;
    QColor text_;
    QColor fixedText_;
    QColor line_;
};
