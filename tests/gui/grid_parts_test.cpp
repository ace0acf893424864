// The grid's parts that need no window: the selection with its key arithmetic, and copy and paste
// of ranges over plain cells. Laid out like the program's grid: 25 columns and 3 rows, the first
// of each fixed.
#include <QTest>
#include <map>
#include <optional>
#include <utility>

#include "platform/cell_ranges.h"
#include "platform/grid_selection.h"

namespace {

constexpr int kCols = 25;
constexpr int kRows = 3;

GridSelection ProgramSelection() {
    GridSelection selection(1, 1);
    selection.setCellCounts(kCols, kRows);
    return selection;
}

}  // namespace

class GridPartsTest : public QObject {
    Q_OBJECT

private slots:
    void keyTargets_data();
    void keyTargets();
    void movesClampToDataCells_data();
    void movesClampToDataCells();
    void selectAllLastsUntilTheNextMove();
    void smallerGridKeepsTheCurrentCellInside();
    void copiedText_data();
    void copiedText();
    void pastedText_data();
    void pastedText();
};

void GridPartsTest::keyTargets_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<std::optional<QPoint>>("target");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const QPoint at(5, 2);
    QTest::newRow("Up") << at << int(Qt::Key_Up) << none << std::optional(QPoint(5, 1));
    QTest::newRow("Down leaves the grid, unclamped")
        << at << int(Qt::Key_Down) << none << std::optional(QPoint(5, 3));
    QTest::newRow("Left") << at << int(Qt::Key_Left) << none << std::optional(QPoint(4, 2));
    QTest::newRow("Shift+Right") << at << int(Qt::Key_Right) << shift
                                 << std::optional(QPoint(6, 2));
    QTest::newRow("Home") << at << int(Qt::Key_Home) << none << std::optional(QPoint(1, 2));
    QTest::newRow("End") << at << int(Qt::Key_End) << none << std::optional(QPoint(24, 2));
    QTest::newRow("Ctrl+Home") << at << int(Qt::Key_Home) << ctrl << std::optional(QPoint(1, 1));
    QTest::newRow("Ctrl+End") << QPoint(1, 1) << int(Qt::Key_End) << ctrl
                              << std::optional(QPoint(24, 2));
    QTest::newRow("Page Up, a page of 3")
        << at << int(Qt::Key_PageUp) << none << std::optional(QPoint(5, -1));
    QTest::newRow("keypad Down") << QPoint(5, 1) << int(Qt::Key_Down) << int(Qt::KeypadModifier)
                                 << std::optional(QPoint(5, 2));
    QTest::newRow("Alt+Down moves nothing")
        << at << int(Qt::Key_Down) << int(Qt::AltModifier) << std::optional<QPoint>();
    QTest::newRow("Tab moves nothing") << at << int(Qt::Key_Tab) << none << std::optional<QPoint>();
    QTest::newRow("a digit moves nothing")
        << at << int(Qt::Key_5) << none << std::optional<QPoint>();
}

void GridPartsTest::keyTargets() {
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(std::optional<QPoint>, target);
    GridSelection selection = ProgramSelection();
    selection.moveTo(from, false);
    QCOMPARE(selection.keyTarget(Qt::Key(key), Qt::KeyboardModifiers(modifiers), 3), target);
}

void GridPartsTest::movesClampToDataCells_data() {
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<bool>("extend");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QRect>("range");

    // Every move starts at (3, 1).
    QTest::newRow("to another cell")
        << QPoint(7, 2) << false << true << QPoint(7, 2) << QRect(7, 2, 1, 1);
    QTest::newRow("extending keeps the corner")
        << QPoint(5, 2) << true << true << QPoint(5, 2) << QRect(QPoint(3, 1), QPoint(5, 2));
    QTest::newRow("onto the heading row stays")
        << QPoint(3, 0) << false << false << QPoint(3, 1) << QRect(3, 1, 1, 1);
    QTest::newRow("past the last column")
        << QPoint(40, 9) << false << true << QPoint(24, 2) << QRect(24, 2, 1, 1);
    QTest::newRow("onto the label column")
        << QPoint(-3, 1) << true << true << QPoint(1, 1) << QRect(QPoint(1, 1), QPoint(3, 1));
}

void GridPartsTest::movesClampToDataCells() {
    QFETCH(QPoint, target);
    QFETCH(bool, extend);
    QFETCH(bool, moved);
    QFETCH(QPoint, current);
    QFETCH(QRect, range);
    GridSelection selection = ProgramSelection();
    selection.moveTo({3, 1}, false);
    QCOMPARE(selection.moveTo(target, extend), moved);
    QCOMPARE(selection.current(), current);
    QCOMPARE(selection.range(), range);
}

void GridPartsTest::selectAllLastsUntilTheNextMove() {
    GridSelection selection = ProgramSelection();
    selection.moveTo({5, 2}, false);
    selection.selectAll();
    QCOMPARE(selection.range(), QRect(QPoint(1, 1), QPoint(24, 2)));
    QCOMPARE(selection.current(), QPoint(5, 2));
    selection.moveTo({5, 2}, false);  // even a move onto the same cell ends it
    QCOMPARE(selection.range(), QRect(5, 2, 1, 1));
    selection.selectAll();
    selection.setCorner({7, 1});
    QCOMPARE(selection.range(), QRect(QPoint(5, 1), QPoint(7, 2)));
}

void GridPartsTest::smallerGridKeepsTheCurrentCellInside() {
    GridSelection selection = ProgramSelection();
    selection.moveTo({20, 2}, false);
    selection.setCorner({22, 1});
    selection.setCellCounts(10, 2);
    QCOMPARE(selection.current(), QPoint(9, 1));
    QCOMPARE(selection.range(), QRect(9, 1, 1, 1));
    QVERIFY(selection.isDataCell({9, 1}));
    QVERIFY(!selection.isDataCell({10, 1}));
    QVERIFY(!selection.isDataCell({9, 0}));
}

namespace {

// Plain cells for copy and paste, "c:r" unless written.
using Cells = std::map<std::pair<int, int>, QString>;

QString Read(const Cells& cells, int col, int row) {
    const auto found = cells.find({col, row});
    return found != cells.end() ? found->second : QStringLiteral("%1:%2").arg(col).arg(row);
}

}  // namespace

void GridPartsTest::copiedText_data() {
    QTest::addColumn<QRect>("range");
    QTest::addColumn<QString>("text");
    QTest::newRow("one cell") << QRect(5, 2, 1, 1) << "5:2";
    QTest::newRow("a row") << QRect(QPoint(2, 1), QPoint(4, 1)) << "2:1\t3:1\t4:1";
    QTest::newRow("3 x 2") << QRect(QPoint(2, 1), QPoint(4, 2)) << "2:1\t3:1\t4:1\n2:2\t3:2\t4:2";
}

void GridPartsTest::copiedText() {
    QFETCH(QRect, range);
    QFETCH(QString, text);
    const Cells cells;
    QCOMPARE(CopiedText(range, [&](int col, int row) { return Read(cells, col, row); }), text);
}

void GridPartsTest::pastedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QStringList>("written");  // "c,r=text" in the order written
    QTest::addColumn<QRect>("range");
    QTest::addColumn<QLocale>("locale");

    QTest::newRow("one value") << "250" << QPoint(6, 2) << QStringList{"6,2=250"}
                               << QRect(6, 2, 1, 1) << QLocale::c();
    QTest::newRow("spreadsheet cell, line end and all")
        << "250\r\n"
        << QPoint(6, 2) << QStringList{"6,2=250"} << QRect(6, 2, 1, 1) << QLocale::c();
    QTest::newRow("block") << "a\tb\nc\td" << QPoint(3, 1)
                           << QStringList{"3,1=a", "4,1=b", "3,2=c", "4,2=d"}
                           << QRect(QPoint(3, 1), QPoint(4, 2)) << QLocale::c();
    QTest::newRow("overflow dropped")
        << "a\tb\tc\nd\te\tf" << QPoint(23, 2) << QStringList{"23,2=a", "24,2=b"}
        << QRect(QPoint(23, 2), QPoint(24, 2)) << QLocale::c();
    QTest::newRow("ragged rows") << "a\nb\tc" << QPoint(1, 1)
                                 << QStringList{"1,1=a", "1,2=b", "2,2=c"}
                                 << QRect(QPoint(1, 1), QPoint(2, 2)) << QLocale::c();
    QTest::newRow("empty text writes nothing")
        << "" << QPoint(6, 2) << QStringList{} << QRect() << QLocale::c();
    // Counts with thousands groups go in as plain numbers, by the locale's own separator too;
    // its decimal point never separates groups.
    const QRect twoCells(QPoint(3, 1), QPoint(4, 1));
    QTest::newRow("English commas and points")
        << "1,180\t1.180" << QPoint(3, 1) << QStringList{"3,1=1180", "4,1=1.180"} << twoCells
        << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German points and commas")
        << "1.180\t1,180" << QPoint(3, 1) << QStringList{"3,1=1180", "4,1=1,180"} << twoCells
        << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("Swiss apostrophes") << QString::fromUtf8("12\u2019345\t1 180") << QPoint(3, 1)
                                       << QStringList{"3,1=12345", "4,1=1180"} << twoCells
                                       << QLocale(QLocale::German, QLocale::Switzerland);
    QTest::newRow("French narrow no-break spaces")
        << QString::fromUtf8("2\u202F388\t1,5") << QPoint(3, 1)
        << QStringList{"3,1=2388", "4,1=1,5"} << twoCells
        << QLocale(QLocale::French, QLocale::France);
}

void GridPartsTest::pastedText() {
    QFETCH(QString, text);
    QFETCH(QPoint, start);
    QFETCH(QStringList, written);
    QFETCH(QRect, range);
    QFETCH(QLocale, locale);
    QStringList writes;
    const PastedRange pasted = PasteText(
        text, start, QRect(0, 0, kCols, kRows),
        [&](int col, int row, const QString& cell) {
            writes << QStringLiteral("%1,%2=%3").arg(col).arg(row).arg(cell);
        },
        locale);
    QCOMPARE(writes, written);
    QCOMPARE(pasted.range, range);
}

QTEST_GUILESS_MAIN(GridPartsTest)
#include "grid_parts_test.moc"
