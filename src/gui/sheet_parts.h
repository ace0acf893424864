// What the printed sheets share, so that a count sheet and a site's report read as one family:
// their font, their tables of texts (heading and totals in bold, numbers on their right, rules
// under chosen rows) and their lines shortened in the middle when the page is too narrow.
#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <vector>

#include "gui/count_sheet_texts.h"

class LaidOutTexts;
class QPaintDevice;
class QPainter;
class QRectF;

// The sheets' texts are 10 points; smaller only on a page too small for them, down to 5, below
// which a sheet is no longer read at arm's length.
inline constexpr double kSheetPointSize = 10;
inline constexpr double kSmallestSheetPointSize = 5;

// The layout that `layOutAt(pointSize)` gives at the largest size up to kSheetPointSize at which
// it fits (its `fits`), a tenth smaller a step; the smallest readable size's, not fitting, when
// none does.
template <typename LayOutAt>
auto largestFittingLayout(LayOutAt layOutAt) {
    double size = kSheetPointSize;
    auto layout = layOutAt(size);
    while (!layout.fits && size * 0.9 >= kSmallestSheetPointSize) {
        size *= 0.9;
        layout = layOutAt(size);
    }
    return layout;
}

// Texts are laid out to fit their boxes; should a font measure otherwise, a text runs over its
// box rather than being cut.
inline constexpr int kSheetLeft = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
inline constexpr int kSheetRight = Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip;
inline constexpr int kSheetParagraph = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The sheets' own font, Liberation Sans (else DejaVu Sans or Arial), at `pointSize`.
QFont sheetFont(double pointSize);

// A table's column widths in a font, each but the first with the gap before it.
struct TableSize {
    std::vector<double> columns;
    double width = 0;
    double height = 0;
};

// The gap between a table's columns in `font`.
double columnGap(const QFont& font, QPaintDevice& device, LaidOutTexts& texts);

TableSize measureTable(const TextTable& table, const QFont& font, QPaintDevice& device, double line,
                       LaidOutTexts& texts);

// Paints the table with its top left corner at `at`, a row a line, in the columns of `size`.
void paintTable(QPainter& painter, const TextTable& table, const TableSize& size, QPointF at,
                const QFont& font, double line, LaidOutTexts& texts);

// The line as it fits `width`: whole, or shortened in the middle, keeping its start and end.
QString fittedLine(const QString& line, const QFont& font, QPaintDevice* device, double width,
                   LaidOutTexts& texts);

// What a page too small for a sheet says instead, as large as the page lets it be, up to the
// sheets' own size.
void paintNoRoom(QPainter& painter, const QRectF& page, const QString& text);
