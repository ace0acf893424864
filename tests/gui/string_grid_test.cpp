// The string grid driven like a user would: presses, keys and wheel notches on a shown grid of the
// program's shape (25 columns, 3 rows), counting its click events.
#include "string_grid.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "system_colours.h"
#include "user_input.h"

namespace {

constexpr int kLabelWidth = 44;
constexpr int kHourWidth = 22;

}  // namespace

class StringGridTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickEvents_data();
    void clickEvents();
    void stateWhenPressRaisesClick();
    void editing_data();
    void editing();
    void programWriteShowsInOpenEditor();
    void editorKeepsEveryCharacter();
    void textsAreLatin1();
    void endKeyScrollsLabelsStay();
    void wheelNeverScrolls();
    void wheelWithoutFocusDoesNothing();
    void scrollBarOnlyWhenCellsDoNotFit_data();
    void scrollBarOnlyWhenCellsDoNotFit();
    void paintsColours();
    void threeDigitsShowInFull_data();
    void threeDigitsShowInFull();
    void keysWorkAfterWindowShownAgain();
    void focusMark_data();
    void focusMark();
    void textStandsOutFromCell_data();
    void textStandsOutFromCell();
    void editorFollowsGridColour();
    void accessibleTable();
    void accessibleHeaders();
    void accessibleTreeIsComplete();
    void accessibleEditor();

private:
    QPoint centre(int col, int row) const;
    void run(const QStringList& steps);
    void runStep(const QString& step);
    QImage grabCells() const;

    std::unique_ptr<QWidget> window_;
    StringGrid* grid_ = nullptr;
    std::unique_ptr<QSignalSpy> clicks_;
};

// A grid laid out like the main window's: headings, labels and "0" in every data cell.
void StringGridTest::init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(570, 150);
    grid_ = new StringGrid(window_.get());
    grid_->setColCount(25);
    grid_->setRowCount(3);
    grid_->setGeometry(0, 0, 545, 97);
    grid_->setColWidth(0, kLabelWidth);
    for (int col = 1; col < 25; ++col) {
        grid_->setColWidth(col, kHourWidth);
        grid_->SetCellText(col, 0, std::to_string(col));
        grid_->SetCellText(col, 1, "0");
        grid_->SetCellText(col, 2, "0");
    }
    grid_->SetCellText(0, 0, "Hours");
    grid_->SetCellText(0, 1, "Cars");
    grid_->SetCellText(0, 2, "People");
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    grid_->setFocus();
    QTRY_VERIFY(grid_->hasFocus());
    clicks_ = std::make_unique<QSignalSpy>(grid_, &StringGrid::clicked);
}

void StringGridTest::cleanup() {
    clicks_.reset();
    window_.reset();
    grid_ = nullptr;
}

QPoint StringGridTest::centre(int col, int row) const {
    const QRect rect = grid_->cellRect(col, row);
    return rect.isEmpty() ? QPoint(-1, -1) : rect.center();
}

QImage StringGridTest::grabCells() const { return grid_->viewport()->grab().toImage(); }

namespace {

int Luminance(const QColor& colour) {
    return (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
}

// The columns of the rectangle that hold a pixel other than the background, as (first, last)
// relative to the rectangle's left edge; (-1, -1) when there is none.
QPair<int, int> InkColumns(const QImage& image, const QRect& rect, const QColor& background) {
    int first = -1;
    int last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (image.pixelColor(x, y) == background) continue;
            if (first < 0) first = x - rect.left();
            last = x - rect.left();
            break;
        }
    }
    return {first, last};
}

// Lightest and darkest luminance inside the rectangle.
QPair<int, int> LuminanceRange(const QImage& image, const QRect& rect) {
    int lightest = 0;
    int darkest = 255;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const int luminance = Luminance(image.pixelColor(x, y));
            lightest = std::max(lightest, luminance);
            darkest = std::min(darkest, luminance);
        }
    }
    return {lightest, darkest};
}

}  // namespace

// Steps: "press c r", "rpress c r", "mpress c r" (left, right, middle button down),
// "click c r", "dclick c r", "drag c r" (move with the left button held), "release c r",
// "pressEditor", "pressEmpty", "key <sequence>", "type <text>", "wheel <delta>",
// "write c r <text>", "select c r".
void StringGridTest::run(const QStringList& steps) {
    for (const QString& step : steps) runStep(step);
}

void StringGridTest::runStep(const QString& step) {
    const QStringList words = step.split(' ');
    const QString& verb = words[0];
    const auto cell = [&] { return centre(words[1].toInt(), words[2].toInt()); };
    QWidget* viewport = grid_->viewport();
    if (verb == "press") {
        QTest::mousePress(viewport, Qt::LeftButton, {}, cell());
    } else if (verb == "rpress") {
        QTest::mousePress(viewport, Qt::RightButton, {}, cell());
    } else if (verb == "mpress") {
        QTest::mousePress(viewport, Qt::MiddleButton, {}, cell());
    } else if (verb == "click") {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, cell());
    } else if (verb == "dclick") {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell());
    } else if (verb == "drag") {
        QTest::mouseMove(viewport, cell());
    } else if (verb == "release") {
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, cell());
    } else if (verb == "pressEditor") {
        QVERIFY(grid_->editorOpen());
        QTest::mousePress(grid_->editor(), Qt::LeftButton);
    } else if (verb == "pressEmpty") {
        const QPoint below(viewport->width() / 2, viewport->height() - 1);
        QCOMPARE(grid_->cellAt(below), QPoint(-1, -1));
        QTest::mousePress(viewport, Qt::LeftButton, {}, below);
    } else if (verb == "key") {
        const QKeyCombination combination = QKeySequence::fromString(words[1])[0];
        PressKey(grid_, combination.key(), combination.keyboardModifiers());
    } else if (verb == "type") {
        TypeText(grid_, words[1]);
    } else if (verb == "wheel") {
        TurnWheel(grid_->viewport(), centre(2, 1), words[1].toInt());
    } else if (verb == "write") {
        grid_->SetCellText(words[1].toInt(), words[2].toInt(), words[3].toStdString());
    } else if (verb == "select") {
        grid_->setCurrentCell(words[1].toInt(), words[2].toInt());
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

void StringGridTest::clickEvents_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<bool>("editing");

    const QPoint start(1, 1);
    QTest::newRow("heading cell") << QStringList{"press 3 0"} << 0 << start << false;
    QTest::newRow("label cell") << QStringList{"press 0 2"} << 0 << start << false;
    QTest::newRow("corner cell") << QStringList{"click 0 0"} << 0 << start << false;
    QTest::newRow("empty area") << QStringList{"pressEmpty"} << 0 << start << false;
    QTest::newRow("data cell, at the press")
        << QStringList{"press 3 2"} << 1 << QPoint(3, 2) << false;
    QTest::newRow("release adds none") << QStringList{"click 3 2"} << 1 << QPoint(3, 2) << false;
    QTest::newRow("current cell opens editor") << QStringList{"press 1 1"} << 1 << start << true;
    QTest::newRow("press inside open editor")
        << QStringList{"click 1 1", "pressEditor"} << 1 << start << true;
    QTest::newRow("press elsewhere while editing")
        << QStringList{"click 1 1", "press 2 1"} << 2 << QPoint(2, 1) << false;
    QTest::newRow("double-click") << QStringList{"click 4 2", "dclick 4 2"} << 1 << QPoint(4, 2)
                                  << false;
    QTest::newRow("right button") << QStringList{"rpress 3 1"} << 0 << start << false;
    QTest::newRow("middle button") << QStringList{"mpress 3 2"} << 0 << start << false;
    QTest::newRow("drag") << QStringList{"press 2 1", "drag 5 2", "release 5 2"} << 1
                          << QPoint(2, 1) << false;
    QTest::newRow("four Right") << QStringList{"key Right", "key Right", "key Right", "key Right"}
                                << 4 << QPoint(5, 1) << false;
    QTest::newRow("Up on row 1") << QStringList{"key Up"} << 0 << start << false;
    QTest::newRow("Left on column 1") << QStringList{"key Left"} << 0 << start << false;
    QTest::newRow("Down twice, second stays")
        << QStringList{"key Down", "key Down"} << 1 << QPoint(1, 2) << false;
    QTest::newRow("End") << QStringList{"key End"} << 1 << QPoint(24, 1) << false;
    QTest::newRow("Home back to hour 1")
        << QStringList{"key Right", "key Home"} << 2 << start << false;
    QTest::newRow("Ctrl+End") << QStringList{"key Ctrl+End"} << 1 << QPoint(24, 2) << false;
    QTest::newRow("Ctrl+Home") << QStringList{"key Ctrl+End", "key Ctrl+Home"} << 2 << start
                               << false;
    QTest::newRow("Page Down") << QStringList{"key PgDown"} << 1 << QPoint(1, 2) << false;
    QTest::newRow("Page Up on row 1") << QStringList{"key PgUp"} << 0 << start << false;
    QTest::newRow("Shift+Right") << QStringList{"key Shift+Right"} << 1 << QPoint(2, 1) << false;
    QTest::newRow("Ctrl+Down") << QStringList{"key Ctrl+Down"} << 1 << QPoint(1, 2) << false;
    QTest::newRow("wheel towards user") << QStringList{"wheel -120"} << 1 << QPoint(1, 2) << false;
    QTest::newRow("wheel away on row 1") << QStringList{"wheel 120"} << 0 << start << false;
    QTest::newRow("wheel down then up")
        << QStringList{"wheel -120", "wheel 120"} << 2 << start << false;
    QTest::newRow("two half notches")
        << QStringList{"wheel -60", "wheel -60"} << 1 << QPoint(1, 2) << false;
    QTest::newRow("wheel while editing")
        << QStringList{"click 1 1", "wheel -120"} << 2 << QPoint(1, 2) << false;
    QTest::newRow("typing") << QStringList{"type 5"} << 0 << start << true;
    QTest::newRow("program writes and moves")
        << QStringList{"write 2 1 7", "select 3 2"} << 0 << QPoint(3, 2) << false;
}

void StringGridTest::clickEvents() {
    QFETCH(QStringList, steps);
    QFETCH(int, clicks);
    QFETCH(QPoint, current);
    QFETCH(bool, editing);

    run(steps);

    QCOMPARE(clicks_->count(), clicks);
    QCOMPARE(QPoint(grid_->col(), grid_->row()), current);
    QCOMPARE(grid_->editorOpen(), editing);
}

// At the click event of a press the editor's text is in its cell, the editor is closed, the grid
// has the focus and the pressed cell is current: the check that runs then sees all of it.
void StringGridTest::stateWhenPressRaisesClick() {
    struct Seen {
        std::string typed;
        bool editing = true;
        bool focus = false;
        QPoint current;
    } seen;
    connect(grid_, &StringGrid::clicked, this, [&] {
        seen = {grid_->CellText(1, 1), grid_->editorOpen(), grid_->hasFocus(),
                QPoint(grid_->col(), grid_->row())};
    });
    run({"type 12", "press 3 2"});

    QCOMPARE(clicks_->count(), 1);
    QCOMPARE(seen.typed, std::string("12"));
    QVERIFY(!seen.editing);
    QVERIFY(seen.focus);
    QCOMPARE(seen.current, QPoint(3, 2));
}

void StringGridTest::editing_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<int>("clicks");

    const QPoint start(1, 1);
    QTest::newRow("typing replaces") << QStringList{"type 12"} << "12" << true << start << 0;
    QTest::newRow("Backspace clears") << QStringList{"key Backspace"} << "" << true << start << 0;
    QTest::newRow("F2 keeps text")
        << QStringList{"key F2", "type 5"} << "345" << true << start << 0;
    QTest::newRow("Enter opens") << QStringList{"key Return"} << "34" << true << start << 0;
    QTest::newRow("Enter closes") << QStringList{"type 9", "key Return"} << "9" << false << start
                                  << 0;
    QTest::newRow("Escape restores")
        << QStringList{"type 12", "key Escape"} << "34" << false << start << 0;
    QTest::newRow("Escape after deleting")
        << QStringList{"key F2", "key Backspace", "key Backspace", "key Escape"} << "34" << false
        << start << 0;
    QTest::newRow("Left moves the caret")
        << QStringList{"key F2", "key Left", "key Left", "type x"} << "x34" << true << start << 0;
    QTest::newRow("Right, Home and End move the caret")
        << QStringList{"key F2", "key Home", "key Right", "type y", "key End", "type z"} << "3y4z"
        << true << start << 0;
    QTest::newRow("Down commits and moves")
        << QStringList{"type 7", "key Down"} << "7" << false << QPoint(1, 2) << 1;
    QTest::newRow("Page Down commits and moves")
        << QStringList{"type 7", "key PgDown"} << "7" << false << QPoint(1, 2) << 1;
    QTest::newRow("Up on row 1 closes only")
        << QStringList{"type 7", "key Up"} << "7" << false << start << 0;
}

// Cell (1, 1) holds "34"; CellText is read while the editor may still be open, so every
// keystroke must already be in the cell.
void StringGridTest::editing() {
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(bool, editing);
    QFETCH(QPoint, current);
    QFETCH(int, clicks);

    grid_->SetCellText(1, 1, "34");
    run(steps);

    QCOMPARE(QString::fromStdString(grid_->CellText(1, 1)), text);
    QCOMPARE(grid_->editorOpen(), editing);
    QCOMPARE(QPoint(grid_->col(), grid_->row()), current);
    QCOMPARE(clicks_->count(), clicks);
    if (!editing) QVERIFY(grid_->hasFocus());
}

void StringGridTest::programWriteShowsInOpenEditor() {
    run({"key F2"});
    QVERIFY(grid_->editorOpen());
    QCOMPARE(grid_->editor()->objectName(), QStringLiteral("cellEditor"));
    QCOMPARE(grid_->editor()->geometry(), grid_->cellRect(1, 1));

    grid_->SetCellText(2, 1, "5");
    QCOMPARE(grid_->editor()->text(), QStringLiteral("0"));
    grid_->SetCellText(1, 1, "99");
    QCOMPARE(grid_->editor()->text(), QStringLiteral("99"));
    QCOMPARE(clicks_->count(), 0);
}

// A long paste is what the check reads, not its first 32767 characters: "0...07" is 7.
void StringGridTest::editorKeepsEveryCharacter() {
    const QString longText = QString(99999, QLatin1Char('0')) + QLatin1Char('7');
    run({"key F2"});
    QApplication::clipboard()->setText(longText);
    grid_->editor()->selectAll();
    QTest::keyClick(grid_->editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid_->CellText(1, 1), longText.toStdString());

    grid_->SetCellText(1, 1, longText.toStdString() + "8");
    QCOMPARE(grid_->editor()->text().size(), longText.size() + 1);
}

void StringGridTest::textsAreLatin1() {
    const std::string text = "caf\xE9";
    grid_->SetCellText(4, 2, text);
    QCOMPARE(grid_->cellString(4, 2), QStringLiteral(u"caf\u00E9"));
    QCOMPARE(grid_->CellText(4, 2), text);
    QCOMPARE(grid_->CellText(7, 2), std::string("0"));
    grid_->setCellString(7, 2, {});
    QCOMPARE(grid_->CellText(7, 2), std::string());
}

void StringGridTest::endKeyScrollsLabelsStay() {
    QVERIFY(grid_->cellRect(24, 1).isEmpty());  // the hours do not all fit in 545 pixels
    run({"key End"});
    const QRect last = grid_->cellRect(24, 1);
    QVERIFY(!last.isEmpty());
    QVERIFY(last.right() < grid_->viewport()->width());
    QCOMPARE(grid_->cellRect(0, 1).topLeft(), QPoint(0, grid_->rowHeight() + 1));
    QCOMPARE(grid_->cellAt(grid_->cellRect(0, 0).center()), QPoint(0, 0));
    QVERIFY(grid_->cellRect(1, 1).isEmpty());
    run({"key Home"});
    QVERIFY(!grid_->cellRect(1, 1).isEmpty());
}

// A notch over the scroll bar moves the current cell like any other and leaves the view alone.
void StringGridTest::wheelNeverScrolls() {
    QScrollBar* bar = grid_->horizontalScrollBar();
    QVERIFY(bar->isVisible());
    const int before = bar->value();
    TurnWheel(bar, QPoint(5, 5), -kWheelNotch);
    QCOMPARE(bar->value(), before);
    QCOMPARE(clicks_->count(), 1);
    QCOMPARE(grid_->row(), 2);
}

void StringGridTest::wheelWithoutFocusDoesNothing() {
    auto* other = new QLineEdit(window_.get());
    other->setGeometry(0, 110, 100, 20);
    other->show();
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    TurnWheel(grid_->viewport(), centre(2, 1), -kWheelNotch);
    QCOMPARE(clicks_->count(), 0);
    QCOMPARE(grid_->row(), 1);
}

void StringGridTest::scrollBarOnlyWhenCellsDoNotFit_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    const int allCols = kLabelWidth + 24 * kHourWidth + 25;
    QTest::newRow("program's size") << 545 << 97 << true << false;
    QTest::newRow("wide enough") << allCols + 10 << 97 << false << false;
    QTest::newRow("too low") << allCols + 40 << 50 << false << true;
    QTest::newRow("vertical bar takes the room") << allCols + 10 << 50 << true << true;
    QTest::newRow("both") << 300 << 50 << true << true;
}

void StringGridTest::scrollBarOnlyWhenCellsDoNotFit() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    grid_->setGeometry(0, 0, width, height);
    QTRY_COMPARE(grid_->horizontalScrollBar()->isVisible(), horizontal);
    QTRY_COMPARE(grid_->verticalScrollBar()->isVisible(), vertical);
}

// Data cells and the empty area in the grid colour, fixed cells in the button face, the range
// beyond the focused current cell in the highlight colour.
void StringGridTest::paintsColours() {
    grid_->setGeometry(0, 0, 700, 97);  // leaves empty area to the right of hour 24
    grid_->SetGridColour(0x0000FF);     // red
    run({"key Shift+Right"});
    const QImage image = grid_->viewport()->grab().toImage();
    const auto inside = [&](int col, int row) {
        const QRect rect = grid_->cellRect(col, row);
        return image.pixelColor(rect.right() - 3, rect.center().y());
    };
    const QPalette& palette = grid_->palette();
    QCOMPARE(inside(5, 2), QColor(255, 0, 0));
    QCOMPARE(inside(2, 1), QColor(255, 0, 0));  // the focused current cell
    QCOMPARE(inside(3, 0), ResolveColour(clBtnFace, palette));
    QCOMPARE(inside(0, 1), ResolveColour(clBtnFace, palette));
    QCOMPARE(inside(1, 1), ResolveColour(clHighlight, palette));
    QCOMPARE(image.pixelColor(image.width() - 2, 5), QColor(255, 0, 0));
}

void StringGridTest::threeDigitsShowInFull_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("widest count") << "999";
    QTest::newRow("count seen cut off") << "140";
    QTest::newRow("one digit") << "7";
}

// An hour column is exactly as wide as "999": the text drawn there must have the same ink as in
// a column with room to spare, only shifted left.
void StringGridTest::threeDigitsShowInFull() {
    QFETCH(QString, text);
    const int exact = grid_->fontMetrics().horizontalAdvance(QStringLiteral("999"));
    grid_->SetGridColour(clWhite);
    grid_->setCellString(3, 2, text);
    const QColor white(Qt::white);

    grid_->setColWidth(3, exact + 20);
    const QPair<int, int> roomy = InkColumns(grabCells(), grid_->cellRect(3, 2), white);
    grid_->setColWidth(3, exact);
    const QPair<int, int> tight = InkColumns(grabCells(), grid_->cellRect(3, 2), white);

    QVERIFY(roomy.first >= 0);
    QCOMPARE(tight.second - tight.first, roomy.second - roomy.first);
    QVERIFY(tight.second < exact);
}

// The window is hidden with the editor open (the Colours window takes its place) and shown
// again: the keys reach the grid as before, without a press on a cell first.
void StringGridTest::keysWorkAfterWindowShownAgain() {
    run({"type 5"});
    QVERIFY(grid_->editorOpen());
    window_->hide();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(grid_->CellText(1, 1), std::string("5"));

    run({"key Right"});
    QCOMPARE(clicks_->count(), 1);
    QCOMPARE(QPoint(grid_->col(), grid_->row()), QPoint(2, 1));
    run({"type 7"});
    QVERIFY(grid_->editorOpen());
    QCOMPARE(grid_->CellText(2, 1), std::string("7"));
}

void StringGridTest::focusMark_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("focus");
    QTest::newRow("black, focused") << 0x000000 << true;
    QTest::newRow("white, focused") << 0xFFFFFF << true;
    QTest::newRow("red, focused") << 0x0000FF << true;
    QTest::newRow("black, without focus") << 0x000000 << false;
}

// While the grid has the focus the current cell is in the grid colour with a mark on its edge,
// from the start (no keyboard focus change); without the focus it is highlighted.
void StringGridTest::focusMark() {
    QFETCH(int, colour);
    QFETCH(bool, focus);
    grid_->SetGridColour(colour);
    grid_->setCellString(1, 1, {});
    if (!focus) {
        auto* other = new QLineEdit(window_.get());
        other->setGeometry(0, 110, 100, 20);
        other->show();
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
    }
    const QImage image = grabCells();
    const QRect cell = grid_->cellRect(1, 1);
    const QColor background = focus ? ResolveColour(colour, grid_->palette())
                                    : ResolveColour(clHighlight, grid_->palette());
    QCOMPARE(image.pixelColor(cell.center()), background);

    int marked = 0;
    for (int x = cell.left(); x <= cell.right(); ++x) {
        marked += image.pixelColor(x, cell.top()) != background;
        marked += image.pixelColor(x, cell.bottom()) != background;
    }
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        marked += image.pixelColor(cell.left(), y) != background;
        marked += image.pixelColor(cell.right(), y) != background;
    }
    if (focus) {
        QVERIFY2(marked > cell.width(), qPrintable(QString::number(marked)));
    } else {
        QCOMPARE(marked, 0);
    }
}

void StringGridTest::textStandsOutFromCell_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<QColor>("windowText");
    QTest::addColumn<bool>("light");
    QTest::newRow("black grid, black text") << 0x000000 << QColor(Qt::black) << true;
    QTest::newRow("black grid, dark grey text") << 0x000000 << QColor(0x30, 0x30, 0x30) << true;
    QTest::newRow("white grid, black text") << 0xFFFFFF << QColor(Qt::black) << false;
    QTest::newRow("white grid, white text") << 0xFFFFFF << QColor(Qt::white) << false;
    QTest::newRow("grey grid, white text kept") << 0x404040 << QColor(Qt::white) << true;
}

// A data cell's text is painted in a colour that stands out from the grid colour, whatever the
// window text colour is; the cell itself keeps the grid colour.
void StringGridTest::textStandsOutFromCell() {
    QFETCH(int, colour);
    QFETCH(QColor, windowText);
    QFETCH(bool, light);
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Text, windowText);
    grid_->setPalette(palette);
    grid_->SetGridColour(colour);
    grid_->setCellString(4, 2, QStringLiteral("888"));

    const QImage image = grabCells();
    const QRect cell = grid_->cellRect(4, 2);
    const QColor background = ResolveColour(colour, grid_->palette());
    QCOMPARE(image.pixelColor(cell.right() - 1, cell.top() + 1), background);
    const auto [lightest, darkest] = LuminanceRange(image, cell);
    if (light) {
        QVERIFY2(lightest > Luminance(background) + 96, qPrintable(QString::number(lightest)));
    } else {
        QVERIFY2(darkest < Luminance(background) - 96, qPrintable(QString::number(darkest)));
    }
}

// The open editor takes the grid colour and a readable text colour, also when the colour
// changes while it is open.
void StringGridTest::editorFollowsGridColour() {
    grid_->SetGridColour(clWhite);
    run({"key F2"});
    QVERIFY(grid_->editorOpen());
    QCOMPARE(grid_->editor()->palette().color(QPalette::Base), QColor(Qt::white));
    QVERIFY(Luminance(grid_->editor()->palette().color(QPalette::Text)) < 96);

    grid_->SetGridColour(clBlack);
    QCOMPARE(grid_->editor()->palette().color(QPalette::Base), QColor(Qt::black));
    QVERIFY(Luminance(grid_->editor()->palette().color(QPalette::Text)) > 160);
    QVERIFY(grid_->editorOpen());
}

void StringGridTest::accessibleTable() {
    grid_->SetCellText(3, 1, "12");
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    QVERIFY(grid);
    QCOMPARE(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 24);  // data cells only, the headers are header objects
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->cellAt(2, 0), nullptr);
    QCOMPARE(table->cellAt(0, 24), nullptr);

    QAccessibleInterface* cell = table->cellAt(0, 2);  // grid cell (3, 1)
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Value), QStringLiteral("12"));
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("12"));
    QCOMPARE(grid->indexOfChild(cell), 2);  // the data cells come first, row by row
    QCOMPARE(grid->child(2), cell);
    QAccessibleTableCellInterface* cellTable = cell->tableCellInterface();
    QVERIFY(cellTable);
    QCOMPARE(cellTable->columnIndex(), 2);
    QCOMPARE(cellTable->rowIndex(), 0);
    QCOMPARE(cellTable->columnHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("3"));
    QCOMPARE(cellTable->rowHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("Cars"));
    QVERIFY(!cellTable->isSelected());

    run({"key Right", "key Right"});
    const QList<QAccessibleInterface*> selected = table->selectedCells();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0], cell);
    QVERIFY(cell->state().selected);
    QVERIFY(cell->state().focused);
    QCOMPARE(grid->focusChild(), cell);

    run({"key Shift+Down"});
    QCOMPARE(table->selectedCellCount(), 2);
    QCOMPARE(table->selectedColumns(), QList<int>{2});
    QVERIFY(table->isColumnSelected(2));
}

// What the AT-SPI bridge asks for a column's (row's) header: the header cells of the table's
// cell at (0, column) (at (row, 0)); the table carries the name its owner gave the widget.
void StringGridTest::accessibleHeaders() {
    grid_->setAccessibleName(QStringLiteral("Counts of the day"));
    grid_->setAccessibleDescription(QStringLiteral("What was counted"));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    QAccessibleTableInterface* table = grid->tableInterface();
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Counts of the day"));
    QCOMPARE(grid->text(QAccessible::Description), QStringLiteral("What was counted"));
    QCOMPARE(table->caption()->text(QAccessible::Name), QStringLiteral("Hours"));

    for (int column = 0; column < table->columnCount(); ++column) {
        const QList<QAccessibleInterface*> headers =
            table->cellAt(0, column)->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers[0]->role(), QAccessible::ColumnHeader);
        QCOMPARE(headers[0]->text(QAccessible::Name), QString::number(column + 1));
        QCOMPARE(headers[0]->parent(), grid);
        QCOMPARE(table->cellAt(1, column)->tableCellInterface()->columnHeaderCells(), headers);
    }
    const QStringList labels{"Cars", "People"};
    for (int row = 0; row < table->rowCount(); ++row) {
        const QList<QAccessibleInterface*> headers =
            table->cellAt(row, 0)->tableCellInterface()->rowHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers[0]->role(), QAccessible::RowHeader);
        QCOMPARE(headers[0]->text(QAccessible::Name), labels[row]);
        QCOMPARE(table->cellAt(row, 23)->tableCellInterface()->rowHeaderCells(), headers);
    }
}

// Every cell, header cells included, is a child of the grid exactly once, and each child's
// index leads back to it.
void StringGridTest::accessibleTreeIsComplete() {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    QCOMPARE(grid->childCount(), 25 * 3);
    QSet<QString> names;
    int headers = 0;
    for (int index = 0; index < grid->childCount(); ++index) {
        QAccessibleInterface* child = grid->child(index);
        QVERIFY(child);
        QCOMPARE(grid->indexOfChild(child), index);
        QCOMPARE(child->parent(), grid);
        const bool header = child->role() != QAccessible::Cell;
        headers += header;
        QVERIFY2(!header || index >= 48, "the data cells come first");
        if (header) names.insert(child->text(QAccessible::Name));
    }
    QCOMPARE(headers, 24 + 2 + 1);
    QVERIFY(names.contains("24") && names.contains("People") && names.contains("Hours"));
    QCOMPARE(grid->child(25 * 3), nullptr);
}

// The open editor is one more child of the grid, with the grid as its parent, so that its focus
// and the typed text reach the screen reader.
void StringGridTest::accessibleEditor() {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    run({"type 5"});
    QVERIFY(grid_->editorOpen());
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(grid_->editor());
    QVERIFY(editor);
    QCOMPARE(grid->childCount(), 25 * 3 + 1);
    QCOMPARE(grid->child(25 * 3), editor);
    QCOMPARE(grid->indexOfChild(editor), 25 * 3);
    QCOMPARE(editor->parent(), grid);
    QCOMPARE(grid->focusChild(), editor);
    QVERIFY(editor->state().focused);
    QCOMPARE(editor->text(QAccessible::Value), QStringLiteral("5"));
    QAccessibleTextInterface* text = editor->textInterface();
    QVERIFY(text);
    run({"type 8"});
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("58"));
    QCOMPARE(text->cursorPosition(), 2);

    run({"key Return"});
    QCOMPARE(grid->childCount(), 25 * 3);
    QCOMPARE(grid->child(25 * 3), nullptr);
    QCOMPARE(grid->indexOfChild(editor), -1);
}

QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
