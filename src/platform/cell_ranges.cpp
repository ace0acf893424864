#include "platform/cell_ranges.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/html_table.h"
#include "core/tab_separated.h"

namespace {

TextRows RangeRows(const QRect& range, const CellReader& read) {
    TextRows rows;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int col = range.left(); col <= range.right(); ++col) {
            cells.push_back(read(col, row).toStdString());
        }
    }
    return rows;
}

}  // namespace

QString CopiedText(const QRect& range, const CellReader& read) {
    return QString::fromStdString(JoinTabSeparated(RangeRows(range, read)));
}

QString CopiedHtml(const QRect& range, const CellReader& read) {
    return QString::fromStdString(HtmlTable(RangeRows(range, read)));
}

// Every text is made before the first cell is written, so that a text too large for the memory
// left fails the paste with the grid as it was. Only the part of the pasted text that lands in
// the grid is looked at or copied, and a text that is one cell whole is shared, not copied.
QRect PasteText(const QString& text, const QPoint& start, const QRect& cells,
                const CellWriter& write) {
    const std::u16string_view whole = Utf16View(text);
    const auto rows = SplitTabSeparatedViews(
        whole, static_cast<std::size_t>(std::max(cells.bottom() - start.y() + 1, 0)),
        static_cast<std::size_t>(std::max(cells.right() - start.x() + 1, 0)));
    if (rows.empty()) return {};
    struct Write {
        QPoint cell;
        QString text;
    };
    std::vector<Write> writes;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::u16string_view part = rows[r][c];
            const QPoint cell(start.x() + static_cast<int>(c), start.y() + static_cast<int>(r));
            writes.push_back({cell, part.size() == whole.size()
                                        ? text
                                        : QString(reinterpret_cast<const QChar*>(part.data()),
                                                  static_cast<qsizetype>(part.size()))});
        }
    }
    QPoint last = start;
    for (const Write& w : writes) {
        write(w.cell.x(), w.cell.y(), w.text);
        last = {std::max(last.x(), w.cell.x()), std::max(last.y(), w.cell.y())};
    }
    return QRect(start, last);
}
