// What the count sheet writes, worked out from the sheet before anything is laid out: the head,
// the table of the hours, the table of the peaks, the notes and the footer.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

struct CountSheet;

// A table of texts: its heading row first. The heading, and the last row where it is a total,
// are bold; numbers line up on their right.
struct TextTable {
    std::vector<QStringList> rows;
    std::vector<bool> rightAligned;  // one entry per column
    bool totalsLast = false;
    std::vector<std::size_t> rulesUnder;  // the rows with a rule under them

    bool bold(std::size_t row) const { return row == 0 || (totalsLast && row + 1 == rows.size()); }
};

struct SheetTexts {
    QString title;
    QStringList head;  // the site, the count date, the direction and the file
    TextTable hours;
    TextTable peaks;
    QString notes;  // empty when there are none
    QString printed;
};

SheetTexts sheetTextsOf(const CountSheet& sheet);

// The sheet's title, atop it and as the title of a PDF of sheets: "Hourly counts" in English.
QString sheetTitle();
