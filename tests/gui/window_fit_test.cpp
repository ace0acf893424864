// The main window's size for its grid and the totals line under it, without any widget: the
// designed size holds both as long as they fit it, and grows to hold either, within the room; the
// grid grows to show every cell, within the room, with room for the scroll bar of a day that does
// not fit.
#include "gui/window_fit.h"

#include <QTest>

namespace {

constexpr QSize kRoom(1280, 700);

}  // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void theGridShowsEveryCellOrScrolls_data();
    void theGridShowsEveryCellOrScrolls();
    void theWindowHoldsTheGridAndTheTotalsLine_data();
    void theWindowHoldsTheGridAndTheTotalsLine();
};

void WindowFitTest::theGridShowsEveryCellOrScrolls_data() {
    QTest::addColumn<QSize>("allCells");
    QTest::addColumn<QSize>("grid");

    // On a screen leaving 1280 x 700 (kRoom); the designed grid is 545 x 97, the vertical scroll
    // bar 17 pixels wide, the horizontal one 13 high.
    const QSize screen = kRoom;
    QTest::newRow("the designed size holds the cells") << QSize(500, 80) << QSize(545, 97);
    QTest::newRow("grown to the cells") << QSize(900, 120) << QSize(900, 120);
    QTest::newRow("exactly the room: no scroll bar") << QSize(1280, 700) << screen;
    QTest::newRow("wider than the room: the horizontal bar's room below the cells")
        << QSize(1500, 97) << QSize(1280, 110);
    QTest::newRow("higher than the room: the vertical bar's room beside the cells")
        << QSize(900, 800) << QSize(917, 700);
    QTest::newRow("wider and higher than the room") << QSize(1500, 800) << screen;
    QTest::newRow("higher, and the vertical bar makes it wider than the room")
        << QSize(1270, 800) << screen;
}

void WindowFitTest::theGridShowsEveryCellOrScrolls() {
    QFETCH(QSize, allCells);
    QFETCH(QSize, grid);
    QCOMPARE(gridViewSize(QSize(545, 97), allCells, kRoom, ScrollBarSizes{17, 13}), grid);
}

void WindowFitTest::theWindowHoldsTheGridAndTheTotalsLine_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<QSize>("line");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("client");

    const QSize screen(1920, 1200);
    QTest::newRow("both in the designed size")
        << 1.0 << QSize(545, 97) << QSize(400, 13) << screen << QSize(570, 212);
    QTest::newRow("a line wider than the window")
        << 1.0 << QSize(545, 97) << QSize(700, 13) << screen << QSize(708, 212);
    QTest::newRow("a line wider than the room")
        << 1.0 << QSize(545, 97) << QSize(700, 13) << QSize(650, 600) << QSize(650, 212);
    // 8 pixels under a grid 200 high: 221 pixels under a menu 21 high.
    QTest::newRow("a line below the designed band")
        << 1.0 << QSize(545, 200) << QSize(400, 13) << screen << QSize(570, 242);
    QTest::newRow("scaled twice: the margin too")
        << 2.0 << QSize(1090, 194) << QSize(1200, 26) << screen << QSize(1216, 424);
}

void WindowFitTest::theWindowHoldsTheGridAndTheTotalsLine() {
    QFETCH(double, scale);
    QFETCH(QSize, grid);
    QFETCH(QSize, line);
    QFETCH(QSize, room);
    QFETCH(QSize, client);
    const QRect placed = totalsLineRect(grid, line, scale);
    QCOMPARE(placed.size(), line);
    QCOMPARE(placed.top(), grid.height() + static_cast<int>(8 * scale));
    QCOMPARE(mainClientSize(QSize(570, 212), QMargins(), scale, grid, placed, 21, room), client);
}

QTEST_APPLESS_MAIN(WindowFitTest)
#include "window_fit_test.moc"
