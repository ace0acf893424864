#include "cell_ranges.h"

#include <algorithm>
#include <string>
#include <vector>

#include "html_table.h"
#include "tab_separated.h"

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

QRect PasteText(const QString& text, const QPoint& start, const QRect& cells,
                const CellWriter& write) {
    const TextRows rows = SplitTabSeparated(text.toStdString());
    if (rows.empty()) return {};
    QPoint last = start;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = start.y() + static_cast<int>(r);
        if (row > cells.bottom()) break;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const int col = start.x() + static_cast<int>(c);
            if (col > cells.right()) break;
            write(col, row, QString::fromStdString(rows[r][c]));
            last = {std::max(last.x(), col), std::max(last.y(), row)};
        }
    }
    return QRect(start, last);
}
