// Copy and paste of a range of cells as spreadsheets exchange it: tab-separated columns, one
// line per row. They read and write the cells through the functions they are given, so they need
// neither a grid nor a clipboard.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

using CellReader = std::function<QString(int col, int row)>;
using CellWriter = std::function<void(int col, int row, const QString& text)>;

// The texts of the range's cells, tab between columns and a line feed between rows.
QString CopiedText(const QRect& range, const CellReader& read);

// The same cells as an HTML table, which spreadsheets paste cell for cell without their
// text-import dialog.
QString CopiedHtml(const QRect& range, const CellReader& read);

// Writes the rows of tab-separated `text` into the cells from `start` rightwards and downwards;
// what falls outside `cells` is dropped. Returns the range written (from `start`), or an empty
// rectangle when the text holds no row.
QRect PasteText(const QString& text, const QPoint& start, const QRect& cells,
                const CellWriter& write);
