// Copy and paste of a range of cells as spreadsheets exchange it: tab-separated columns, one
// line per row. They read and write the cells through the functions they are given, so they need
// neither a grid nor a clipboard.
#pragma once

#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <string_view>

// The characters of a QString as the core's text rules take them, without a copy.
inline std::u16string_view utf16View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

using CellReader = std::function<QString(int col, int row)>;
using CellWriter = std::function<void(int col, int row, const QString& text)>;

// The texts of the range's cells, tab between columns and a line feed between rows.
QString copiedTextOf(const QRect& range, const CellReader& read);

// The same cells as an HTML table, which spreadsheets paste cell for cell without their
// text-import dialog.
QString copiedHtml(const QRect& range, const CellReader& read);

// A single pasted value as it goes into a cell: the plain number of a count written with
// thousands groups (as `locale` or any locale groups them), else the text as it is.
QString pastedValue(const QString& text, const QLocale& locale = QLocale());

// What a paste wrote: the range of its cells (empty when the text holds no cell) and how many
// cells of the text were left out.
struct PastedRange {
    QRect range;
    std::size_t notPasted = 0;
};

// Writes the cells of tab-separated `text` into `cells` where paste_placement.h puts them: from
// `start` rightwards and downwards, what falls outside `cells` left out, unless the text is a
// whole day turned on its side or in the grid's own layout. A count written with thousands
// groups, as `locale` or any locale groups them, goes in as its plain number.
PastedRange pasteText(const QString& text, const QPoint& start, const QRect& cells,
                      const CellWriter& write, const QLocale& locale = QLocale());
