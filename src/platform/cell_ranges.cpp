#include "platform/cell_ranges.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/html_table.h"
#include "core/paste_placement.h"
#include "core/tab_separated.h"

namespace {

// The locale's own thousands separator and decimal point, where each is one character.
LocaleNumbers numbersOf(const QLocale& locale) {
    const auto only = [](const QString& mark) {
        const QList<uint> characters = mark.toUcs4();
        return characters.size() == 1 ? static_cast<char32_t>(characters.front()) : U'\0';
    };
    return {only(locale.groupSeparator()), only(locale.decimalPoint())};
}

TextRows rangeRows(const QRect& range, const CellReader& read) {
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

QString copiedTextOf(const QRect& range, const CellReader& read) {
    return QString::fromStdString(joinTabSeparated(rangeRows(range, read)));
}

QString copiedHtml(const QRect& range, const CellReader& read) {
    return QString::fromStdString(htmlTable(rangeRows(range, read)));
}

QString pastedValue(const QString& text, const QLocale& locale) {
    const std::u16string number = ungroupedCount(utf16View(text), numbersOf(locale));
    return number.empty() ? text
                          : QString(reinterpret_cast<const QChar*>(number.data()),
                                    static_cast<qsizetype>(number.size()));
}

// Every text is made before the first cell is written, so that a text too large for the memory
// left fails the paste with the grid as it was. Only the part of the pasted text that lands in
// the grid is looked at or copied, and a text that is one cell whole is shared, not copied.
PastedRange pasteText(const QString& text, const QPoint& start, const QRect& cells,
                      const CellWriter& write, const QLocale& locale) {
    const std::u16string_view whole = utf16View(text);
    const auto placement =
        placePastedText(whole, {start.x() - cells.left(), start.y() - cells.top()},
                        {cells.width(), cells.height()}, numbersOf(locale));
    struct Write {
        QPoint cell;
        QString text;
    };
    std::vector<Write> writes;
    writes.reserve(placement.cells.size());
    for (const auto& placed : placement.cells) {
        const std::u16string_view part = placed.written();
        const QPoint cell = cells.topLeft() + QPoint(placed.cell.column, placed.cell.row);
        const bool all = part.data() == whole.data() && part.size() == whole.size();
        writes.push_back({cell, all ? text
                                    : QString(reinterpret_cast<const QChar*>(part.data()),
                                              static_cast<qsizetype>(part.size()))});
    }
    QRect range;
    for (const Write& w : writes) {
        write(w.cell.x(), w.cell.y(), w.text);
        range |= QRect(w.cell, QSize(1, 1));
    }
    return {range, placement.notPasted};
}
