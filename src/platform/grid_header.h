// The grid's heading row (the hours) and label column (the series), which stay in view while the
// hours scroll: a header view of a fixed thickness whose sections look like the grid's fixed
// cells (the button face, the text readable on it, the grid lines), beyond the last section the
// grid colour. Its sections neither select, move nor resize.
#pragma once

#include <QHeaderView>
#include <vector>

#include "core/colour_slots.h"
#include "platform/fitted_text.h"

class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    GridHeader(Qt::Orientation orientation, QWidget* parent);

    // The label column's width or the heading row's height, its grid line included.
    void setThickness(int pixels);
    int thickness() const { return thickness_; }
    void setGridColour(ColourCode colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The sections look the same whichever cell is current: nothing to repaint.
    void currentChanged(const QModelIndex& current, const QModelIndex& old) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int thickness_ = 0;
    ColourCode colour_;
    mutable std::vector<FittedText> fitted_;
};

// Paints a fixed cell (a heading, a label, the corner above the labels) on its section: the
// button face, the text fitted into it, the grid lines right of and below it.
void paintFixedCell(QPainter& painter, const QRect& section, const QString& text,
                    const QPalette& palette, FittedText& fitted);
