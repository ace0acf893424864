// The string grid driven like a user would: presses, keys and wheel notches on a shown grid of a
// day of its own (the program's shape: 25 columns, 3 rows), counting its click events.
#include "platform/string_grid.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "day_cells.h"
#include "gui/day_model.h"
#include "gui/grid_layout.h"
#include "paint_counter.h"
#include "platform/system_colours.h"
#include "platform/window_placement.h"
#include "user_input.h"
#include "waits.h"

namespace {

constexpr int kLabelWidth = 44;
constexpr int kHourWidth = 22;

// The data cells' texts by column and row.
using CellTexts = std::array<std::array<QString, 3>, 25>;

// The day's texts in UTF-8, as the program's own writes and reads take them.
class CellTextsInUtf8 {
public:
    explicit CellTextsInUtf8(DayDocument& day) : day_(day) {}
    std::string cellText(int col, int row) const { return day_.text(dayCell(col, row)); }
    void setCellText(int col, int row, const std::string& text) {
        writeDayCell(day_, col, row, QString::fromStdString(text));
    }

private:
    DayDocument& day_;
};

// Ten rows of 24 hours, "0" in every cell: a grid taller than the day's, whose pages show.
class TenRowsModel : public GridModel {
public:
    using GridModel::GridModel;
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 10;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 24;
    }
    QVariant data(const QModelIndex&, int role) const override {
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(QStringLiteral("0"))
                                                               : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override {
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    void pasteCells(std::vector<CellText>) override {}
    void clearCells(const QModelIndexList&, Clearing) override {}
};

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
    void textsGoIntoTheDayInUtf8_data();
    void textsGoIntoTheDayInUtf8();
    void cellRectsAndHits_data();
    void cellRectsAndHits();
    void endKeyScrollsLabelsStay();
    void pageKeysMoveByTheRowsShownWhole_data();
    void pageKeysMoveByTheRowsShownWhole();
    void wheelNeverScrolls();
    void wheelWithoutFocusDoesNothing();
    void scrollBarOnlyWhenCellsDoNotFit_data();
    void scrollBarOnlyWhenCellsDoNotFit();
    void paintsColours();
    void gridLinesAreTheHeadersLines_data();
    void gridLinesAreTheHeadersLines();
    void neighbouringTextsNeverTouch_data();
    void neighbouringTextsNeverTouch();
    void keysWorkAfterWindowShownAgain();
    void focusMark_data();
    void focusMark();
    void textStandsOutFromCell_data();
    void textStandsOutFromCell();
    void refusedCellIsFramedReadably_data();
    void refusedCellIsFramedReadably();
    void editorFollowsGridColour();
    void accessibleTable();
    void accessibleHeaders();
    void accessibleTreeIsComplete();
    void accessibleEditor();
    void rangeCommands_data();
    void rangeCommands();
    void pasteCountsTheCellsLeftOut_data();
    void pasteCountsTheCellsLeftOut();
    void copyPutsAnHtmlTableOfTheSameCells();
    void pasteIntoOpenEditor_data();
    void pasteIntoOpenEditor();
    void rangePastedIntoOpenEditor_data();
    void rangePastedIntoOpenEditor();
    void tabInTheOpenEditorLosesNothing_data();
    void tabInTheOpenEditorLosesNothing();
    void openEditorIsFramedWithACaret_data();
    void openEditorIsFramedWithACaret();
    void selectAllKeepsTheCurrentCell();
    void cellMenu_data();
    void cellMenu();
    void unchangedWriteRepaintsNothing();
    void unchangedWriteUnderEditorIsWhatEscapeRestores();
    void textsArePaintedAsDrawTextPaintsThem_data();
    void textsArePaintedAsDrawTextPaintsThem();
    void wideTextsAreDrawnSmallerOrCut_data();
    void wideTextsAreDrawnSmallerOrCut();
    void wideTextShowsAsTooltip_data();
    void wideTextShowsAsTooltip();
    void everyTextChangeIsSignalledOnce_data();
    void everyTextChangeIsSignalledOnce();
    void rowHeightCanBeSet();
    void programMoveClosesTheEditor();
    void hidingTakesTheFocusOffTheEditor();

private:
    QPoint centre(int col, int row) const;
    // The widget under a cell's centre and the centre in its coordinates: the viewport for a
    // data cell (whatever covers it), the header or the corner for a heading or label.
    QPair<QWidget*, QPoint> pressTarget(int col, int row) const;
    void run(const QStringList& steps);
    void runStep(const QString& step);
    void openCellMenu(int col, int row);
    void chooseFromCellMenu(const QString& caption);
    void pasteByEditorMenu();
    // Writes "col:row" into every data cell; returns the texts the cells hold once those in
    // `written` ("col,row=text") are written over.
    CellTexts nameCellsExpecting(const QStringList& written);
    // The first data cell whose text is not the expected one, as (col, row) holds "text"; empty
    // when every cell holds its expected text.
    QString firstWrongCell(const CellTexts& expected) const;
    void useProgramFont();
    // The cells as the grid shows them, headings and labels included; a cell's rectangle in that
    // image is shownRect.
    QImage grabCells() const;
    QRect shownRect(int col, int row) const;

    std::unique_ptr<DayDocument> day_;
    std::unique_ptr<DayModel> model_;
    std::unique_ptr<QWidget> window_;
    StringGrid* grid_ = nullptr;
    std::unique_ptr<CellTextsInUtf8> cells_;
    std::unique_ptr<QSignalSpy> clicks_;
};

// A grid laid out like the main window's: headings, labels and "0" in every data cell.
void StringGridTest::init() {
    day_ = std::make_unique<DayDocument>();
    model_ = std::make_unique<DayModel>(*day_, nullptr);
    window_ = std::make_unique<QWidget>();
    window_->resize(570, 150);
    grid_ = new StringGrid(window_.get());
    grid_->setModel(model_.get());
    grid_->setCornerText(QStringLiteral("Hours"));
    cells_ = std::make_unique<CellTextsInUtf8>(*day_);
    grid_->setGeometry(0, 0, 545, 97);
    grid_->setColWidth(0, kLabelWidth);
    for (int col = 1; col < 25; ++col) {
        grid_->setColWidth(col, kHourWidth);
        cells_->setCellText(col, 1, "0");
        cells_->setCellText(col, 2, "0");
    }
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get(), kHangLimitMs));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get(), kHangLimitMs));
    grid_->setFocus();
    WAIT_VERIFY(grid_->hasFocus());
    clicks_ = std::make_unique<QSignalSpy>(grid_, &StringGrid::cellClicked);
}

void StringGridTest::cleanup() {
    clicks_.reset();
    cells_.reset();
    window_.reset();
    grid_ = nullptr;
    model_.reset();
    day_.reset();
}

QPoint StringGridTest::centre(int col, int row) const {
    const QRect rect = grid_->cellRect(col, row);
    return rect.isEmpty() ? QPoint(-1, -1) : rect.center();
}

QPair<QWidget*, QPoint> StringGridTest::pressTarget(int col, int row) const {
    const QPoint at = centre(col, row);
    QWidget* viewport = grid_->viewport();
    if (col > 0 && row > 0) return {viewport, at};
    const QPoint inGrid = viewport->mapTo(grid_, at);
    QWidget* target = grid_->childAt(inGrid);
    if (!target) target = grid_;
    return {target, target->mapFrom(grid_, inGrid)};
}

// The headings, the labels and the viewport with the cells; not the scroll bars.
QImage StringGridTest::grabCells() const {
    return grid_
        ->grab(QRect(grid_->contentsRect().topLeft(), grid_->viewport()->geometry().bottomRight()))
        .toImage();
}

QRect StringGridTest::shownRect(int col, int row) const {
    const QRect rect = grid_->cellRect(col, row);
    return rect.translated(grid_->viewport()->pos() - grid_->contentsRect().topLeft());
}

// A right press on the cell (openGridCellMenu), or on the heading or label where it stands. A cell
// of (-1, -1) stands for the Menu key, whose event goes to the focused widget.
void StringGridTest::openCellMenu(int col, int row) {
    if (col < 0) {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(),
                                keyTarget(grid_)->mapToGlobal(QPoint()));
        QApplication::sendEvent(keyTarget(grid_), &event);
        return;
    }
    if (col > 0 && row > 0) {
        openGridCellMenu(grid_, col, row);
        return;
    }
    const auto [target, at] = pressTarget(col, row);
    QTest::mousePress(target, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
}

// Clicks the item of the open cell menu, as a user would.
void StringGridTest::chooseFromCellMenu(const QString& caption) {
    QMenu* menu = shownCellMenu(grid_);
    QVERIFY2(menu, "no cell menu is open");
    const QList<QAction*> actions = menu->actions();
    const auto item = std::find_if(actions.begin(), actions.end(),
                                   [&](QAction* action) { return action->text() == caption; });
    QVERIFY2(item != actions.end(), qPrintable(caption));
    clickMenuItem(menu, *item);
    WAIT_VERIFY(!shownCellMenu(grid_));
}

// A right press on the open editor and its own menu's Paste, clicked.
void StringGridTest::pasteByEditorMenu() {
    QWidget* editor = grid_->editor();
    const QPoint at = editor->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->mapToGlobal(at));
    QApplication::sendEvent(editor, &event);
    QMenu* menu = nullptr;
    WAIT_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    const QList<QAction*> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
        return action->text().startsWith(QStringLiteral("&Paste"));
    });
    QVERIFY2(paste != actions.end(), "the editor's menu has no Paste");
    clickMenuItem(menu, *paste);
    WAIT_VERIFY(!QApplication::activePopupWidget());
}

CellTexts StringGridTest::nameCellsExpecting(const QStringList& written) {
    CellTexts expected;
    for (int col = 1; col <= 24; ++col) {
        for (int row = 1; row <= 2; ++row) {
            expected[col][row] = QStringLiteral("%1:%2").arg(col).arg(row);
            writeDayCell(*day_, col, row, expected[col][row]);
        }
    }
    for (const QString& cell : written) {
        const QString at = cell.section('=', 0, 0);
        expected[at.section(',', 0, 0).toInt()][at.section(',', 1).toInt()] = cell.section('=', 1);
    }
    return expected;
}

QString StringGridTest::firstWrongCell(const CellTexts& expected) const {
    for (int col = 1; col <= 24; ++col) {
        for (int row = 1; row <= 2; ++row) {
            const QString text = grid_->cellString(col, row);
            if (text != expected[col][row]) {
                return QStringLiteral("(%1, %2) holds \"%3\"").arg(col).arg(row).arg(text);
            }
        }
    }
    return QString();
}

// The main window's font, with every hour column exactly as wide as "999" in it.
void StringGridTest::useProgramFont() {
    grid_->setFont(defaultWindowFont(grid_));
    const int hourWidth = grid_->fontMetrics().horizontalAdvance(QStringLiteral("999"));
    for (int col = 1; col < 25; ++col) grid_->setColWidth(col, hourWidth);
}

namespace {

int luminanceOf(const QColor& colour) {
    return (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
}

// The columns of the rectangle that hold a pixel other than the background, as (first, last)
// relative to the rectangle's left edge; (-1, -1) when there is none.
QPair<int, int> inkColumns(const QImage& image, const QRect& rect, const QColor& background) {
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

// A cell's header cells as the AT-SPI bridge takes them: Qt makes them anew for each question and
// leaves them to whoever asked, and the bridge hands each to the accessibility cache, which keeps
// it (and deletes it with the grid).
QList<QAccessibleInterface*> registered(QList<QAccessibleInterface*> headers) {
    for (QAccessibleInterface* header : headers) QAccessible::uniqueId(header);
    return headers;
}

// Lightest and darkest luminance inside the rectangle.
QPair<int, int> luminanceRange(const QImage& image, const QRect& rect) {
    int lightest = 0;
    int darkest = 255;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const int luminance = luminanceOf(image.pixelColor(x, y));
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
// "write c r <text>", "select c r", "clip <text>" (the clipboard's text, with \t, \r and \n),
// "menu c r <caption>" (an item of the cell menu of a right press on a cell),
// "menukey <caption>" (an item of the cell menu of the Menu key).
void StringGridTest::run(const QStringList& steps) {
    for (const QString& step : steps) runStep(step);
}

void StringGridTest::runStep(const QString& step) {
    const QStringList words = step.split(' ');
    const QString& verb = words[0];
    const auto cell = [&] { return centre(words[1].toInt(), words[2].toInt()); };
    const auto target = [&] { return pressTarget(words[1].toInt(), words[2].toInt()); };
    QWidget* viewport = grid_->viewport();
    if (verb == "press") {
        QTest::mousePress(target().first, Qt::LeftButton, {}, target().second);
    } else if (verb == "rpress") {
        openCellMenu(words[1].toInt(), words[2].toInt());
    } else if (verb == "mpress") {
        QTest::mousePress(target().first, Qt::MiddleButton, {}, target().second);
    } else if (verb == "click") {
        QTest::mouseClick(target().first, Qt::LeftButton, {}, target().second);
    } else if (verb == "dclick") {
        QTest::mouseDClick(target().first, Qt::LeftButton, {}, target().second);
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
        pressKey(grid_, combination.key(), combination.keyboardModifiers());
    } else if (verb == "type") {
        typeText(grid_, words[1]);
    } else if (verb == "wheel") {
        turnWheel(grid_->viewport(), centre(2, 1), words[1].toInt());
    } else if (verb == "write") {
        cells_->setCellText(words[1].toInt(), words[2].toInt(), words[3].toStdString());
    } else if (verb == "select") {
        grid_->setCurrentCell(words[1].toInt(), words[2].toInt());
    } else if (verb == "clip") {
        QString text = words.mid(1).join(' ');
        text.replace("\\t", "\t").replace("\\r", "\r").replace("\\n", "\n");
        QGuiApplication::clipboard()->setText(text);
    } else if (verb == "menu") {
        openCellMenu(words[1].toInt(), words[2].toInt());
        chooseFromCellMenu(words.mid(3).join(' '));
    } else if (verb == "menukey") {
        openCellMenu(-1, -1);
        chooseFromCellMenu(words.mid(1).join(' '));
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
    QTest::newRow("half a notch") << QStringList{"wheel -60"} << 0 << start << false;
    QTest::newRow("two half notches")
        << QStringList{"wheel -60", "wheel -60"} << 1 << QPoint(1, 2) << false;
    QTest::newRow("wheel while editing")
        << QStringList{"click 1 1", "wheel -120"} << 2 << QPoint(1, 2) << false;
    QTest::newRow("typing") << QStringList{"type 5"} << 0 << start << true;
    QTest::newRow("program writes and moves")
        << QStringList{"write 2 1 7", "select 3 2"} << 0 << QPoint(3, 2) << false;
    QTest::newRow("Ctrl+C") << QStringList{"key Ctrl+C"} << 0 << start << false;
    QTest::newRow("Ctrl+Insert") << QStringList{"key Ctrl+Ins"} << 0 << start << false;
    QTest::newRow("Ctrl+V") << QStringList{"clip 5\\t6\\n7", "key Ctrl+V"} << 0 << start << false;
    QTest::newRow("Shift+Insert") << QStringList{"clip 5", "key Shift+Ins"} << 0 << start << false;
    QTest::newRow("Ctrl+A") << QStringList{"key Ctrl+A"} << 0 << start << false;
    QTest::newRow("cell menu, Paste")
        << QStringList{"clip 5", "menu 4 2 Paste"} << 0 << start << false;
    QTest::newRow("cell menu, Copy") << QStringList{"menu 1 1 Copy"} << 0 << start << false;
    QTest::newRow("Menu key, Select All")
        << QStringList{"menukey Select All"} << 0 << start << false;
    QTest::newRow("paste into the open editor")
        << QStringList{"key F2", "clip 5\\r\\n", "key Ctrl+V"} << 0 << start << true;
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
    connect(grid_, &StringGrid::cellClicked, this, [&] {
        seen = {cells_->cellText(1, 1), grid_->editorOpen(), grid_->hasFocus(),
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

// Cell (1, 1) holds "34". The grid shows the editor's text while it is open, and the cell holds
// the text only once the editor has closed with it.
void StringGridTest::editing() {
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(bool, editing);
    QFETCH(QPoint, current);
    QFETCH(int, clicks);

    cells_->setCellText(1, 1, "34");
    run(steps);

    QCOMPARE(grid_->cellString(1, 1), text);
    QCOMPARE(QString::fromStdString(cells_->cellText(1, 1)), editing ? QString("34") : text);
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

    cells_->setCellText(2, 1, "5");
    QCOMPARE(grid_->editor()->text(), QStringLiteral("0"));
    cells_->setCellText(1, 1, "99");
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
    run({"key Return"});
    QCOMPARE(cells_->cellText(1, 1), longText.toStdString());

    run({"key F2"});
    cells_->setCellText(1, 1, longText.toStdString() + "8");
    QCOMPARE(grid_->editor()->text().size(), longText.size() + 1);
}

// A text pasted into a cell goes into the day in UTF-8 and comes back to the grid as it was,
// whatever it ends in, with its length in characters as the grid counts them: U+007F is the last
// character of one byte and U+0080 the first of two, and a character beyond the Basic Multilingual
// Plane counts two.
void StringGridTest::textsGoIntoTheDayInUtf8_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("utf8");
    const QChar below(0x7F);
    const QChar first(0x80);
    QTest::newRow("U+0080 alone") << QString(first) << QByteArray("\xC2\x80");
    QTest::newRow("U+007F last of 8") << "1234567" + QString(below) << QByteArray("1234567\x7F");
    QTest::newRow("U+0080 last of 8")
        << "1234567" + QString(first) << QByteArray("1234567\xC2\x80");
    QTest::newRow("U+0080 last of 9")
        << "12345678" + QString(first) << QByteArray("12345678\xC2\x80");
    QTest::newRow("U+0080 last of 16")
        << "123456789012345" + QString(first) << QByteArray("123456789012345\xC2\x80");
    QTest::newRow("U+20AC of three bytes")
        << QString::fromUtf8(u8"12 \u20AC") << QByteArray("12 \xE2\x82\xAC");
    QTest::newRow("U+1F697 beyond the plane")
        << QString::fromUcs4(U"7\U0001F697") << QByteArray("7\xF0\x9F\x9A\x97");
}

void StringGridTest::textsGoIntoTheDayInUtf8() {
    QFETCH(QString, text);
    QFETCH(QByteArray, utf8);
    QGuiApplication::clipboard()->setText(text);
    run({"select 2 1", "key Ctrl+V"});
    QCOMPARE(QByteArray::fromStdString(cells_->cellText(2, 1)), utf8);
    QCOMPARE(grid_->cellString(2, 1), text);
    QCOMPARE(grid_->modelIndex(2, 1).data(GridModel::kTextLengthRole).value<qsizetype>(),
             text.size());
}

void StringGridTest::cellRectsAndHits_data() {
    QTest::addColumn<int>("firstCol");  // the first hour shown
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QRect>("rect");  // in the viewport's coordinates; empty when not shown

    const int hour = kHourWidth + 1;  // a column with its grid line
    const int row = 24 + 1;
    QTest::newRow("corner") << 1 << QPoint(0, 0) << QRect(-kLabelWidth - 1, -row, kLabelWidth, 24);
    QTest::newRow("heading of hour 2") << 1 << QPoint(2, 0) << QRect(hour, -row, kHourWidth, 24);
    QTest::newRow("hour 1, cars") << 1 << QPoint(1, 1) << QRect(0, 0, kHourWidth, 24);
    QTest::newRow("hour 3, people") << 1 << QPoint(3, 2) << QRect(2 * hour, row, kHourWidth, 24);
    QTest::newRow("hour 23 starts outside") << 1 << QPoint(23, 1) << QRect();
    // Scrolled as far as it goes (hours 4 to 24 fill the viewport), the first hour shown is whole.
    QTest::newRow("scrolled: labels stay")
        << 4 << QPoint(0, 2) << QRect(-kLabelWidth - 1, row, kLabelWidth, 24);
    QTest::newRow("scrolled: hour 4 follows the labels")
        << 4 << QPoint(4, 1) << QRect(0, 0, kHourWidth, 24);
    QTest::newRow("scrolled: its heading too")
        << 4 << QPoint(4, 0) << QRect(0, -row, kHourWidth, 24);
    QTest::newRow("scrolled: hour 24 whole")
        << 4 << QPoint(24, 2) << QRect(20 * hour, row, kHourWidth, 24);
    QTest::newRow("scrolled: hour 3 out of view") << 4 << QPoint(3, 1) << QRect();
    QTest::newRow("outside the grid") << 1 << QPoint(25, 1) << QRect();
}

// A cell's rectangle, and the points of its area (its grid lines included) lead back to it.
void StringGridTest::cellRectsAndHits() {
    QFETCH(int, firstCol);
    QFETCH(QPoint, cell);
    QFETCH(QRect, rect);
    grid_->horizontalScrollBar()->setValue(firstCol - 1);
    QCOMPARE(grid_->horizontalScrollBar()->value(), firstCol - 1);
    QCOMPARE(grid_->cellRect(cell.x(), cell.y()), rect);
    if (rect.isEmpty()) return;
    QCOMPARE(grid_->cellAt(rect.topLeft()), cell);
    QCOMPARE(grid_->cellAt({rect.left(), rect.bottom() + 1}), cell);  // its lower grid line
    QCOMPARE(grid_->cellAt({rect.right() + 1, rect.top()}), cell);    // its right grid line
    QVERIFY(grid_->cellAt(rect.topLeft() - QPoint(1, 0)) != cell);
}

void StringGridTest::endKeyScrollsLabelsStay() {
    QVERIFY(grid_->cellRect(24, 1).isEmpty());  // the hours do not all fit in 545 pixels
    run({"key End"});
    const QRect last = grid_->cellRect(24, 1);
    QVERIFY(!last.isEmpty());
    QVERIFY(last.right() < grid_->viewport()->width());
    // The label column stands left of the viewport, beside the first hour shown.
    QCOMPARE(grid_->cellRect(0, 1).topLeft(), QPoint(-kLabelWidth - 1, 0));
    QCOMPARE(grid_->cellAt(grid_->cellRect(0, 0).center()), QPoint(0, 0));
    QVERIFY(grid_->cellRect(1, 1).isEmpty());
    run({"key Home"});
    QVERIFY(!grid_->cellRect(1, 1).isEmpty());
}

void StringGridTest::pageKeysMoveByTheRowsShownWhole_data() {
    QTest::addColumn<int>("height");  // the viewport's, under rows 25 pixels high with their line
    QTest::addColumn<int>("page");
    QTest::newRow("3 rows, the last one's line hidden") << 74 << 3;
    QTest::newRow("3 rows and all of a fourth but a pixel and its line") << 98 << 3;
    QTest::newRow("4 rows, the last one's line hidden") << 99 << 4;
}

// Page Down and Page Up move the current cell by the rows shown whole, from wherever the view is
// scrolled, and each raises the click event.
void StringGridTest::pageKeysMoveByTheRowsShownWhole() {
    QFETCH(int, height);
    QFETCH(int, page);
    grid_->setModel(new TenRowsModel(grid_));
    window_->resize(750, 300);
    grid_->setGeometry(0, 0, 700, 200);
    WAIT_VERIFY(!grid_->horizontalScrollBar()->isVisible());
    grid_->setGeometry(0, 0, 700, 200 + height - grid_->viewport()->height());
    WAIT_COMPARE(grid_->viewport()->height(), height);

    run({"key PgDown"});
    QCOMPARE(grid_->row(), 1 + page);
    run({"key PgDown"});
    QCOMPARE(grid_->row(), 1 + 2 * page);
    run({"key PgUp"});
    QCOMPARE(grid_->row(), 1 + page);
    QCOMPARE(clicks_->count(), 3);
}

// A notch over the scroll bar moves the current cell like any other and leaves the view alone.
void StringGridTest::wheelNeverScrolls() {
    QScrollBar* bar = grid_->horizontalScrollBar();
    QVERIFY(bar->isVisible());
    const int before = bar->value();
    turnWheel(bar, QPoint(5, 5), -kWheelNotch);
    QCOMPARE(bar->value(), before);
    QCOMPARE(clicks_->count(), 1);
    QCOMPARE(grid_->row(), 2);
}

void StringGridTest::wheelWithoutFocusDoesNothing() {
    auto* other = new QLineEdit(window_.get());
    other->setGeometry(0, 110, 100, 20);
    other->show();
    other->setFocus();
    WAIT_VERIFY(other->hasFocus());
    turnWheel(grid_->viewport(), centre(2, 1), -kWheelNotch);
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
    WAIT_COMPARE(grid_->horizontalScrollBar()->isVisible(), horizontal);
    WAIT_COMPARE(grid_->verticalScrollBar()->isVisible(), vertical);
}

// Data cells and the empty area in the grid colour, fixed cells in the button face, the range
// beyond the focused current cell in the highlight colour.
void StringGridTest::paintsColours() {
    grid_->setGeometry(0, 0, 700, 97);  // leaves empty area to the right of hour 24
    grid_->setGridColour(0x0000FF);     // red
    run({"key Shift+Right"});
    const QImage image = grabCells();
    const auto inside = [&](int col, int row) {
        const QRect rect = shownRect(col, row);
        return image.pixelColor(rect.right() - 3, rect.center().y());
    };
    const QPalette& palette = grid_->palette();
    QCOMPARE(inside(5, 2), QColor(255, 0, 0));
    QCOMPARE(inside(2, 1), QColor(255, 0, 0));  // the focused current cell
    QCOMPARE(inside(3, 0), resolveColour(clBtnFace, palette));
    QCOMPARE(inside(0, 1), resolveColour(clBtnFace, palette));
    QCOMPARE(inside(1, 1), resolveColour(clHighlight, palette));
    QCOMPARE(image.pixelColor(image.width() - 2, 5), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(5, image.height() - 2), QColor(255, 0, 0));  // below the rows
}

void StringGridTest::gridLinesAreTheHeadersLines_data() {
    QTest::addColumn<ColourCode>("colour");
    QTest::newRow("black") << ColourCode(clBlack);
    QTest::newRow("white") << ColourCode(clWhite);
    QTest::newRow("window colour") << ColourCode(clWindow);
    QTest::newRow("red") << ColourCode(0x0000FF);
}

// On any grid colour a line a pixel wide in the palette's mid colour runs right of every hour and
// below every row, on from the headers' lines, as far as the cells go; beyond them is the grid
// colour.
void StringGridTest::gridLinesAreTheHeadersLines() {
    QFETCH(ColourCode, colour);
    grid_->setGeometry(0, 0, 700, 97);  // leaves empty area right of hour 24 and below the rows
    grid_->setGridColour(colour);
    const QImage image = grabCells();
    const QRgb line = grid_->palette().color(QPalette::Mid).rgb();
    const QColor empty = resolveColour(colour, grid_->palette());
    const QRect cells = shownRect(1, 1).united(shownRect(24, 2)).adjusted(0, 0, 1, 1);
    for (int col = 1; col <= 24; ++col) {
        const int x = shownRect(col, 1).right() + 1;
        for (int y = shownRect(col, 0).top(); y <= cells.bottom(); ++y) {
            QVERIFY2(image.pixel(x, y) == line, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        }
    }
    for (int row = 0; row <= 2; ++row) {
        const int y = shownRect(1, row).bottom() + 1;
        for (int x = shownRect(0, row).left(); x <= cells.right(); ++x) {
            QVERIFY2(image.pixel(x, y) == line, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        }
    }
    QCOMPARE(image.pixelColor(cells.right() + 1, shownRect(24, 1).center().y()), empty);
    QCOMPARE(image.pixelColor(shownRect(3, 2).center().x(), cells.bottom() + 1), empty);
}

void StringGridTest::neighbouringTextsNeverTouch_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QStringList>("texts");
    const QStringList counts{"186", "243", "152"};
    const auto font = [](const char* family, int pixels) {
        QFont chosen{QString::fromLatin1(family)};
        chosen.setPixelSize(pixels);
        return chosen;
    };
    QTest::newRow("program font") << QFont() << counts;
    QTest::newRow("program font, widest counts") << QFont() << QStringList{"999", "888", "999"};
    QTest::newRow("program font, busy hours") << QFont() << QStringList{"2400", "1876", "-999"};
    QTest::newRow("program font, drawn smaller or cut")
        << QFont() << QStringList{"12.75", "12345678901", "Letters"};
    QTest::newRow("small") << font("Liberation Sans", 7) << counts;
    QTest::newRow("large") << font("Liberation Sans", 26) << counts;
    QTest::newRow("wide family") << font("DejaVu Sans", 15) << counts;
}

// In hour columns as wide as the window makes them for the texts in any font, every text keeps a
// pixel of the cell's background to each edge of its cell: the counts of neighbouring hours never
// run together.
void StringGridTest::neighbouringTextsNeverTouch() {
    QFETCH(QFont, font);
    QFETCH(QStringList, texts);
    if (font == QFont()) font = defaultWindowFont(grid_);
    QVERIFY2(QFontInfo(font).family() == font.family(), qPrintable(font.family()));
    grid_->setFont(font);
    const int hourWidth = hourColumnWidth(font, texts);
    for (int col = 1; col < 25; ++col) grid_->setColWidth(col, hourWidth);
    grid_->setGeometry(0, 0, 800, 400);
    grid_->setGridColour(clWhite);
    for (int i = 0; i < texts.size(); ++i) writeDayCell(*day_, 3 + i, 2, texts[i]);

    const QImage image = grabCells();
    const QColor white(Qt::white);
    for (int i = 0; i < texts.size(); ++i) {
        const QRect cell = shownRect(3 + i, 2);
        QVERIFY(!cell.isEmpty());
        const QPair<int, int> ink = inkColumns(image, cell, white);
        QVERIFY2(ink.first >= 1 && ink.second <= cell.width() - 2, qPrintable(texts[i]));
        for (int x = cell.left(); x <= cell.right(); ++x) {
            QCOMPARE(image.pixelColor(x, cell.top()), white);
            QCOMPARE(image.pixelColor(x, cell.bottom()), white);
        }
    }
}

// The window is hidden with the editor open (the Colours window takes its place) and shown
// again: the keys reach the grid as before, without a press on a cell first.
void StringGridTest::keysWorkAfterWindowShownAgain() {
    run({"type 5"});
    QVERIFY(grid_->editorOpen());
    window_->hide();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get(), kHangLimitMs));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get(), kHangLimitMs));
    QCOMPARE(cells_->cellText(1, 1), std::string("5"));

    run({"key Right"});
    QCOMPARE(clicks_->count(), 1);
    QCOMPARE(QPoint(grid_->col(), grid_->row()), QPoint(2, 1));
    run({"type 7"});
    QVERIFY(grid_->editorOpen());
    QCOMPARE(grid_->cellString(2, 1), QString("7"));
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
    grid_->setGridColour(colour);
    writeDayCell(*day_, 1, 1, QString());
    if (!focus) {
        auto* other = new QLineEdit(window_.get());
        other->setGeometry(0, 110, 100, 20);
        other->show();
        other->setFocus();
        WAIT_VERIFY(other->hasFocus());
    }
    const QImage image = grabCells();
    const QRect cell = shownRect(1, 1);
    const QColor background = focus ? resolveColour(colour, grid_->palette())
                                    : resolveColour(clHighlight, grid_->palette());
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
    grid_->setGridColour(colour);
    writeDayCell(*day_, 4, 2, QStringLiteral("888"));

    const QImage image = grabCells();
    const QRect cell = shownRect(4, 2);
    const QColor background = resolveColour(colour, grid_->palette());
    QCOMPARE(image.pixelColor(cell.right() - 1, cell.top() + 1), background);
    const auto [lightest, darkest] = luminanceRange(image, cell);
    if (light) {
        QVERIFY2(lightest > luminanceOf(background) + 96, qPrintable(QString::number(lightest)));
    } else {
        QVERIFY2(darkest < luminanceOf(background) - 96, qPrintable(QString::number(darkest)));
    }
}

void StringGridTest::refusedCellIsFramedReadably_data() {
    QTest::addColumn<ColourCode>("colour");
    QTest::newRow("black, the first start's") << ColourCode(clBlack);
    QTest::newRow("white") << ColourCode(clWhite);
    QTest::newRow("window colour") << ColourCode(clWindow);
    QTest::newRow("highlight colour") << ColourCode(clHighlight);
    QTest::newRow("mid grey") << ColourCode(0x808080);
    QTest::newRow("orange, the highlight's complement") << ColourCode(0x3973CF);
}

// On any grid colour a cell marked refused is framed on its edge in one colour that stands out
// from the cell, also in the selected range; its count is drawn as in an unmarked cell; the
// focused current cell shows its focus mark's dots over the frame. Unmarked cells keep plain
// edges. Hours 3 to 6 of both rows hold "88"; 3 and 5 are marked, the range is hours 4 to 6 of
// the people, hour 4's people current.
void StringGridTest::refusedCellIsFramedReadably() {
    QFETCH(ColourCode, colour);
    grid_->setGridColour(colour);
    for (int col = 3; col <= 6; ++col) {
        for (int row = 1; row <= 2; ++row) writeDayCell(*day_, col, row, QStringLiteral("88"));
    }
    CellMarks marks;
    for (const int col : {3, 5}) {
        for (const int row : {1, 2})
            marks.set(static_cast<std::size_t>(cellIndex(dayCell(col, row))));
    }
    day_->markRefused(marks);
    grid_->selectRange(QRect(QPoint(4, 2), QPoint(6, 2)));
    const QImage image = grabCells();
    const QPalette& palette = grid_->palette();
    const QColor cellColour = resolveColour(colour, palette);
    const QColor selected = resolveColour(clHighlight, palette);
    // The edge's colours, each once.
    const auto edge = [&](int col, int row) {
        const QRect cell = shownRect(col, row);
        QSet<QRgb> colours;
        for (int x = cell.left(); x <= cell.right(); ++x) {
            colours << image.pixel(x, cell.top()) << image.pixel(x, cell.bottom());
        }
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            colours << image.pixel(cell.left(), y) << image.pixel(cell.right(), y);
        }
        return colours;
    };
    const auto inside = [&](int col, int row) {
        return image.copy(shownRect(col, row).adjusted(1, 1, -1, -1));
    };
    const auto framedOn = [&](int col, int row, const QColor& background) {
        const QSet<QRgb> colours = edge(col, row);
        if (colours.size() != 1) return false;
        const QColor frame(*colours.begin());
        return std::abs(luminanceOf(frame) - luminanceOf(background)) >= 96;
    };
    QVERIFY(framedOn(3, 1, cellColour));
    QVERIFY(framedOn(5, 2, selected));
    QCOMPARE(edge(4, 1), QSet<QRgb>{cellColour.rgb()});
    QCOMPARE(edge(6, 2), QSet<QRgb>{selected.rgb()});
    QCOMPARE(inside(3, 1), inside(4, 1));
    QCOMPARE(inside(5, 2), inside(6, 2));

    // The focused current cell, marked: the frame's colour and the dots' ink on it.
    day_->markRefused(CellMarks().set(static_cast<std::size_t>(cellIndex(dayCell(4, 2)))));
    const QSet<QRgb> focused = [&] {
        const QImage again = grabCells();
        const QRect cell = shownRect(4, 2);
        QSet<QRgb> colours;
        for (int x = cell.left(); x <= cell.right(); ++x) colours << again.pixel(x, cell.top());
        return colours;
    }();
    const QColor frame(*edge(3, 1).begin());
    QCOMPARE(focused.size(), 2);
    QVERIFY(focused.contains(frame.rgb()));
    const QColor dots(*std::find_if(focused.begin(), focused.end(),
                                    [&](QRgb pixel) { return pixel != frame.rgb(); }));
    QVERIFY2(dots == Qt::black || dots == Qt::white, qPrintable(dots.name()));
    QVERIFY(std::abs(luminanceOf(dots) - luminanceOf(frame)) >= 96);
}

// The open editor takes the grid colour and a readable text colour, also when the colour
// changes while it is open.
void StringGridTest::editorFollowsGridColour() {
    grid_->setGridColour(clWhite);
    run({"key F2"});
    QVERIFY(grid_->editorOpen());
    QCOMPARE(grid_->editor()->palette().color(QPalette::Base), QColor(Qt::white));
    QVERIFY(luminanceOf(grid_->editor()->palette().color(QPalette::Text)) < 96);

    grid_->setGridColour(clBlack);
    QCOMPARE(grid_->editor()->palette().color(QPalette::Base), QColor(Qt::black));
    QVERIFY(luminanceOf(grid_->editor()->palette().color(QPalette::Text)) > 160);
    QVERIFY(grid_->editorOpen());
}

void StringGridTest::accessibleTable() {
    cells_->setCellText(3, 1, "12");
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
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("12"));
    QCOMPARE(grid->child(grid->indexOfChild(cell)), cell);
    QAccessibleTableCellInterface* cellTable = cell->tableCellInterface();
    QVERIFY(cellTable);
    QCOMPARE(cellTable->columnIndex(), 2);
    QCOMPARE(cellTable->rowIndex(), 0);
    QCOMPARE(registered(cellTable->columnHeaderCells()).value(0)->text(QAccessible::Name),
             QStringLiteral("3"));
    QCOMPARE(registered(cellTable->rowHeaderCells()).value(0)->text(QAccessible::Name),
             QStringLiteral("Cars"));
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
// cell at (0, column) (at (row, 0)); the table carries the name its owner gave the widget. The
// hours are the column headers, the series' labels the row headers.
void StringGridTest::accessibleHeaders() {
    grid_->setAccessibleName(QStringLiteral("Counts of the day"));
    grid_->setAccessibleDescription(QStringLiteral("What was counted"));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    QAccessibleTableInterface* table = grid->tableInterface();
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Counts of the day"));
    QCOMPARE(grid->text(QAccessible::Description), QStringLiteral("What was counted"));

    for (int column = 0; column < table->columnCount(); ++column) {
        const QList<QAccessibleInterface*> headers =
            registered(table->cellAt(0, column)->tableCellInterface()->columnHeaderCells());
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers[0]->role(), QAccessible::ColumnHeader);
        QCOMPARE(headers[0]->text(QAccessible::Name), QString::number(column + 1));
        QCOMPARE(headers[0]->parent(), grid);
        const QList<QAccessibleInterface*> below =
            registered(table->cellAt(1, column)->tableCellInterface()->columnHeaderCells());
        QCOMPARE(below.size(), 1);
        QCOMPARE(below[0]->text(QAccessible::Name), headers[0]->text(QAccessible::Name));
    }
    const QStringList labels{"Cars", "People"};
    for (int row = 0; row < table->rowCount(); ++row) {
        const QList<QAccessibleInterface*> headers =
            registered(table->cellAt(row, 0)->tableCellInterface()->rowHeaderCells());
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers[0]->role(), QAccessible::RowHeader);
        QCOMPARE(headers[0]->text(QAccessible::Name), labels[row]);
        const QList<QAccessibleInterface*> right =
            registered(table->cellAt(row, 23)->tableCellInterface()->rowHeaderCells());
        QCOMPARE(right.size(), 1);
        QCOMPARE(right[0]->text(QAccessible::Name), labels[row]);
    }
}

// Every cell, header cells included, is a child of the grid exactly once (and the corner above
// the labels), and each child's index leads back to it.
void StringGridTest::accessibleTreeIsComplete() {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    QCOMPARE(grid->childCount(), 25 * 3);
    QSet<QString> names;
    int cells = 0;
    int headers = 0;
    for (int index = 0; index < grid->childCount(); ++index) {
        QAccessibleInterface* child = grid->child(index);
        QVERIFY(child);
        QCOMPARE(grid->indexOfChild(child), index);
        QCOMPARE(child->parent(), grid);
        cells += child->role() == QAccessible::Cell;
        const bool header =
            child->role() == QAccessible::ColumnHeader || child->role() == QAccessible::RowHeader;
        headers += header;
        if (header) names.insert(child->text(QAccessible::Name));
    }
    QCOMPARE(cells, 48);
    QCOMPARE(headers, 24 + 2);
    QVERIFY(names.contains("1") && names.contains("24") && names.contains("Cars") &&
            names.contains("People"));
}

// The open editor is an editable text under the grid with the keyboard focus, so that its focus
// and the typed text reach the screen reader; once it closes, the focus is the current cell's.
void StringGridTest::accessibleEditor() {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    run({"type 5"});
    QVERIFY(grid_->editorOpen());
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(grid_->editor());
    QVERIFY(editor);
    QCOMPARE(editor->role(), QAccessible::EditableText);
    QVERIFY(editor->state().focused);
    QAccessibleInterface* above = editor->parent();
    while (above && above != grid) above = above->parent();
    QCOMPARE(above, grid);
    QCOMPARE(editor->text(QAccessible::Value), QStringLiteral("5"));
    QAccessibleTextInterface* text = editor->textInterface();
    QVERIFY(text);
    run({"type 8"});
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("58"));
    QCOMPARE(text->cursorPosition(), 2);

    run({"key Return"});
    QVERIFY(!grid_->editorOpen());
    QCOMPARE(grid->focusChild(), grid->tableInterface()->cellAt(0, 0));
    QCOMPARE(grid->focusChild()->text(QAccessible::Name), QStringLiteral("58"));
}

// Each data cell (c, r) starts as "c:r", so that every cell a command reads or writes shows.
// Each row: the clipboard's text, the steps, then the clipboard's text after them, the cells
// written ("c,r=text"; every other cell keeps its text), the selected range and the current cell.
void StringGridTest::rangeCommands_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QRect>("range");
    QTest::addColumn<QPoint>("current");

    const auto cells = [](QPoint from, QPoint to) { return QRect(from, to); };
    QString allCells;
    for (int row = 1; row <= 2; ++row) {
        QStringList texts;
        for (int col = 1; col <= 24; ++col) texts << QStringLiteral("%1:%2").arg(col).arg(row);
        allCells += (row > 1 ? "\n" : "") + texts.join('\t');
    }
    QStringList hours;
    QStringList hourCells;
    for (int hour = 1; hour <= 24; ++hour) {
        hours << QString::number(hour * 10);
        hourCells << QStringLiteral("%1,1=%2").arg(hour).arg(hour * 10);
    }
    QStringList blockCells = hourCells;
    for (int hour = 1; hour <= 24; ++hour) blockCells << QStringLiteral("%1,2=p%1").arg(hour);
    QStringList peopleRow;
    for (int hour = 1; hour <= 24; ++hour) peopleRow << QStringLiteral("p%1").arg(hour);

    QTest::newRow("copy 3 x 2") << "old"
                                << QStringList{"press 2 1", "drag 4 2", "release 4 2", "key Ctrl+C"}
                                << "2:1\t3:1\t4:1\n2:2\t3:2\t4:2" << QStringList{}
                                << cells({2, 1}, {4, 2}) << QPoint(2, 1);
    QTest::newRow("copy of a range spanned leftwards")
        << "old" << QStringList{"select 4 1", "key Shift+Left", "key Shift+Left", "key Ctrl+Ins"}
        << "2:1\t3:1\t4:1" << QStringList{} << cells({2, 1}, {4, 1}) << QPoint(2, 1);
    QTest::newRow("copy of one cell") << "old" << QStringList{"select 5 2", "key Ctrl+C"} << "5:2"
                                      << QStringList{} << cells({5, 2}, {5, 2}) << QPoint(5, 2);
    QTest::newRow("copy of all cells")
        << "old" << QStringList{"key Ctrl+A", "key Ctrl+C"} << allCells << QStringList{}
        << cells({1, 1}, {24, 2}) << QPoint(1, 1);
    QTest::newRow("24 values from hour 1") << hours.join('\t') + "\r\n"
                                           << QStringList{"key Ctrl+V"} << hours.join('\t') + "\r\n"
                                           << hourCells << cells({1, 1}, {24, 1}) << QPoint(1, 1);
    // A day from a count sheet, the hours in rows: into the hours from hour 1, whatever the
    // current cell.
    QStringList sheetRows;
    for (int hour = 1; hour <= 24; ++hour)
        sheetRows << QStringLiteral("%1\tp%2").arg(hour * 10).arg(hour);
    QTest::newRow("24 x 2 sheet, hours in rows")
        << sheetRows.join("\r\n") + "\r\n"
        << QStringList{"select 9 2", "key Ctrl+V"} << sheetRows.join("\r\n") + "\r\n"
        << blockCells << cells({1, 1}, {24, 2}) << QPoint(1, 1);
    const QStringList cleared{"3,1=0", "4,1=0", "3,2=0", "4,2=0"};
    const QStringList selectThree{"press 3 1", "drag 4 2", "release 4 2"};
    QTest::newRow("Delete") << "old" << (selectThree + QStringList{"key Del"}) << "old" << cleared
                            << cells({3, 1}, {4, 2}) << QPoint(3, 1);
    QTest::newRow("Cut") << "old" << (selectThree + QStringList{"key Ctrl+X"})
                         << "3:1\t4:1\n3:2\t4:2" << cleared << cells({3, 1}, {4, 2})
                         << QPoint(3, 1);
    QTest::newRow("cell menu, Delete")
        << "old" << QStringList{"select 6 2", "menu 6 2 Delete"} << "old" << QStringList{"6,2=0"}
        << cells({6, 2}, {6, 2}) << QPoint(6, 2);
    QTest::newRow("cell menu, Cut")
        << "old" << QStringList{"select 6 2", "menu 6 2 Cut"} << "6:2" << QStringList{"6,2=0"}
        << cells({6, 2}, {6, 2}) << QPoint(6, 2);
    QTest::newRow("Delete in the open editor is the editor's")
        << "old" << QStringList{"select 6 2", "key F2", "key Home", "key Del", "key Return"}
        << "old" << QStringList{"6,2=:2"} << cells({6, 2}, {6, 2}) << QPoint(6, 2);
    QTest::newRow("2 x 24 block") << hours.join('\t') + "\n" + peopleRow.join('\t') + "\n"
                                  << QStringList{"key Shift+Ins"}
                                  << hours.join('\t') + "\n" + peopleRow.join('\t') + "\n"
                                  << blockCells << cells({1, 1}, {24, 2}) << QPoint(1, 1);
    QTest::newRow("overflow dropped")
        << "a\tb\tc\nd\te\tf" << QStringList{"select 23 2", "key Ctrl+V"} << "a\tb\tc\nd\te\tf"
        << QStringList{"23,2=a", "24,2=b"} << cells({23, 2}, {24, 2}) << QPoint(23, 2);
    QTest::newRow("CR LF rows") << "7\r\n8\r\n"
                                << QStringList{"select 4 1", "key Ctrl+V"} << "7\r\n8\r\n"
                                << QStringList{"4,1=7", "4,2=8"} << cells({4, 1}, {4, 2})
                                << QPoint(4, 1);
    QTest::newRow("LF rows") << "7\n8" << QStringList{"select 4 1", "key Ctrl+V"} << "7\n8"
                             << QStringList{"4,1=7", "4,2=8"} << cells({4, 1}, {4, 2})
                             << QPoint(4, 1);
    QTest::newRow("CR rows") << "7\r8\r" << QStringList{"select 4 1", "key Ctrl+V"} << "7\r8\r"
                             << QStringList{"4,1=7", "4,2=8"} << cells({4, 1}, {4, 2})
                             << QPoint(4, 1);
    QTest::newRow("an empty line inside is a row")
        << "7\n\n"
        << QStringList{"select 4 1", "key Ctrl+V"} << "7\n\n"
        << QStringList{"4,1=7", "4,2="} << cells({4, 1}, {4, 2}) << QPoint(4, 1);
    QTest::newRow("single value") << "250" << QStringList{"select 6 2", "key Ctrl+V"} << "250"
                                  << QStringList{"6,2=250"} << cells({6, 2}, {6, 2})
                                  << QPoint(6, 2);
    QTest::newRow("single value from a spreadsheet cell")
        << "250\r\n"
        << QStringList{"select 6 2", "key Ctrl+V"} << "250\r\n"
        << QStringList{"6,2=250"} << cells({6, 2}, {6, 2}) << QPoint(6, 2);
    QTest::newRow("single value with a bare line feed")
        << "250\n"
        << QStringList{"select 6 1", "key Ctrl+V"} << "250\n"
        << QStringList{"6,1=250"} << cells({6, 1}, {6, 1}) << QPoint(6, 1);
    // Rows of different lengths: each row's cells from the start column, the range spanning the
    // longest; the row below the grid is dropped.
    QTest::newRow("ragged rows") << "1\t2\t3\n4\n5\t6" << QStringList{"select 4 1", "key Ctrl+V"}
                                 << "1\t2\t3\n4\n5\t6"
                                 << QStringList{"4,1=1", "5,1=2", "6,1=3", "4,2=4"}
                                 << cells({4, 1}, {6, 2}) << QPoint(4, 1);
    QTest::newRow("ragged rows, the longer below")
        << "1\n2\t3\t4\r\n"
        << QStringList{"select 22 1", "key Ctrl+V"} << "1\n2\t3\t4\r\n"
        << QStringList{"22,1=1", "22,2=2", "23,2=3", "24,2=4"} << cells({22, 1}, {24, 2})
        << QPoint(22, 1);
    QTest::newRow("into the current cell of a range")
        << "x" << QStringList{"select 2 1", "key Shift+Right", "key Ctrl+V"} << "x"
        << QStringList{"3,1=x"} << cells({3, 1}, {3, 1}) << QPoint(3, 1);
    QTest::newRow("texts unchanged")
        << " 12.7 \tabc" << QStringList{"select 1 2", "key Ctrl+V"} << " 12.7 \tabc"
        << QStringList{"1,2= 12.7 ", "2,2=abc"} << cells({1, 2}, {2, 2}) << QPoint(1, 2);
    QTest::newRow("empty clipboard") << "" << QStringList{"select 6 2", "key Ctrl+V"} << ""
                                     << QStringList{} << cells({6, 2}, {6, 2}) << QPoint(6, 2);
    QTest::newRow("copied range pasted elsewhere")
        << "old" << QStringList{"press 2 1",  "drag 3 2",    "release 3 2",
                                "key Ctrl+C", "select 10 1", "key Ctrl+V"}
        << "2:1\t3:1\n2:2\t3:2" << QStringList{"10,1=2:1", "11,1=3:1", "10,2=2:2", "11,2=3:2"}
        << cells({10, 1}, {11, 2}) << QPoint(10, 1);
}

void StringGridTest::rangeCommands() {
    QFETCH(QString, clipboard);
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboardAfter);
    QFETCH(QStringList, written);
    QFETCH(QRect, range);
    QFETCH(QPoint, current);

    const CellTexts expected = nameCellsExpecting(written);
    QGuiApplication::clipboard()->setText(clipboard);
    run(steps);

    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    const QString wrong = firstWrongCell(expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(grid_->selection(), range);
    QCOMPARE(QPoint(grid_->col(), grid_->row()), current);
    QVERIFY(!grid_->editorOpen());
}

void StringGridTest::pasteCountsTheCellsLeftOut_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QList<qsizetype>>("notPasted");  // as told, once the paste is made

    QStringList sheet;
    for (int hour = 1; hour <= 24; ++hour) sheet << QStringLiteral("%1\t%2\t7").arg(hour).arg(hour);
    QTest::newRow("beyond the right and the bottom")
        << "a\tb\tc\nd\te\tf" << QPoint(23, 2) << QList<qsizetype>{4};
    QTest::newRow("a sheet with its hour column")
        << sheet.join('\n') << QPoint(20, 2) << QList<qsizetype>{};
    QTest::newRow("all in the grid") << "a\tb\nc\td" << QPoint(23, 1) << QList<qsizetype>{};
    QTest::newRow("a column off the bottom") << "5\n6\n7\n8" << QPoint(4, 2) << QList<qsizetype>{3};
    QTest::newRow("a column from the cars") << "5\n6\n7" << QPoint(4, 1) << QList<qsizetype>{1};
}

void StringGridTest::pasteCountsTheCellsLeftOut() {
    QFETCH(QString, clipboard);
    QFETCH(QPoint, start);
    QFETCH(QList<qsizetype>, notPasted);
    QGuiApplication::clipboard()->setText(clipboard);
    grid_->setCurrentCell(start.x(), start.y());
    QList<qsizetype> told;
    connect(grid_, &StringGrid::cellsNotPasted, this, [&](qsizetype count) { told << count; });
    run({"key Ctrl+V"});
    QCOMPARE(told, notPasted);
}

// Spreadsheets take the HTML table cell for cell: it holds the same cells as the text, also texts
// that HTML would misread. The table is read back as a browser reads it.
void StringGridTest::copyPutsAnHtmlTableOfTheSameCells() {
    const QStringList texts{"<b>", "a&b", "", "12.7", "\"x\"", QString::fromLatin1("caf\xe9")};
    for (int i = 0; i < 6; ++i) writeDayCell(*day_, 3 + i % 3, 1 + i / 3, texts[i]);
    run({"press 3 1", "drag 5 2", "release 5 2", "key Ctrl+C"});

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasHtml());
    QCOMPARE(data->text(), texts.mid(0, 3).join('\t') + '\n' + texts.mid(3).join('\t'));
    QTextDocument document;
    document.setHtml(data->html());
    QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (!table) table = qobject_cast<QTextTable*>(frame);
    }
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 3);
    for (int i = 0; i < 6; ++i) {
        const QTextTableCell cell = table->cellAt(i / 3, i % 3);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QCOMPARE(cursor.selectedText(), texts[i]);
    }
}

void StringGridTest::pasteIntoOpenEditor_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QStringList{"key Return"} << "250\r\n"
                           << "250";
    QTest::newRow("LF") << QStringList{"key Return"} << "250\n"
                        << "250";
    QTest::newRow("CR") << QStringList{"key Return"} << "250\r"
                        << "250";
    QTest::newRow("at the caret") << QStringList{"key F2", "key Home"} << "1\r\n"
                                  << "134";
    QTest::newRow("no line end") << QStringList{"key F2"} << "5"
                                 << "345";
    QTest::newRow("a count in thousands") << QStringList{"key Return"} << "1,180\r\n"
                                          << "1180";
    QTest::newRow("a count in thousands at the caret")
        << QStringList{"key F2", "key Home"} << "2 388"
        << "238834";
    QTest::newRow("a real stays as it is") << QStringList{"key Return"} << "1,18"
                                           << "1,18";
}

// Cell (1, 1) holds "34"; the paste is the editor's own, through Ctrl+V.
void StringGridTest::pasteIntoOpenEditor() {
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    writeDayCell(*day_, 1, 1, QStringLiteral("34"));
    run(steps);
    QVERIFY(grid_->editorOpen());
    QGuiApplication::clipboard()->setText(clipboard);
    run({"key Ctrl+V"});

    QCOMPARE(grid_->editor()->text(), text);
    QCOMPARE(grid_->cellString(1, 1), text);
    QCOMPARE(grid_->cellString(1, 2), QStringLiteral("0"));
    QVERIFY(grid_->editorOpen());
}

// A range pasted while the editor is open goes into the cells as without the editor: the editor
// closes and the range starts at the current cell. Cell (c, r) starts as "c:r" and the editor is
// opened on (3, 1) by typing "5". Each row: the clipboard, the cells written, the range.
void StringGridTest::rangePastedIntoOpenEditor_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QRect>("range");
    QStringList cars;
    QStringList people;
    QStringList written;
    for (int hour = 3; hour <= 24; ++hour) {
        cars << QString::number(100 + hour);
        people << QString::number(200 + hour);
        written << QStringLiteral("%1,1=%2").arg(hour).arg(100 + hour)
                << QStringLiteral("%1,2=%2").arg(hour).arg(200 + hour);
    }
    // Calc's 2 x 24 block, from hour 3: what falls beyond hour 24 is dropped.
    QTest::newRow("2 x 24 block") << cars.join('\t') + "\t125\t126\r\n" + people.join('\t') +
                                         "\t225\t226\r\n"
                                  << written << QRect(QPoint(3, 1), QPoint(24, 2));
    QTest::newRow("one row with tabs")
        << "7\t8\t9" << QStringList{"3,1=7", "4,1=8", "5,1=9"} << QRect(QPoint(3, 1), QPoint(5, 1));
    QTest::newRow("two lines") << "250\r\n300\r\n"
                               << QStringList{"3,1=250", "3,2=300"}
                               << QRect(QPoint(3, 1), QPoint(3, 2));
    QTest::newRow("single value with line end")
        << "250\r\n"
        << QStringList{"3,1=5250"} << QRect(QPoint(3, 1), QPoint(3, 1));
    QTest::newRow("single value with a bare line feed")
        << "250\n"
        << QStringList{"3,1=5250"} << QRect(QPoint(3, 1), QPoint(3, 1));
    QTest::newRow("single value") << "250" << QStringList{"3,1=5250"}
                                  << QRect(QPoint(3, 1), QPoint(3, 1));
    QTest::newRow("one row with tabs, by the editor's menu")
        << "7\t8" << QStringList{"3,1=7", "4,1=8"} << QRect(QPoint(3, 1), QPoint(4, 1));
    QTest::newRow("single value, by the editor's menu")
        << "250" << QStringList{"3,1=5250"} << QRect(QPoint(3, 1), QPoint(3, 1));
}

void StringGridTest::rangePastedIntoOpenEditor() {
    QFETCH(QString, clipboard);
    QFETCH(QStringList, written);
    QFETCH(QRect, range);
    const CellTexts expected = nameCellsExpecting(written);
    run({"select 3 1", "type 5"});
    QVERIFY(grid_->editorOpen());
    QGuiApplication::clipboard()->setText(clipboard);
    if (QByteArray(QTest::currentDataTag()).endsWith("by the editor's menu")) {
        pasteByEditorMenu();
    } else {
        run({"key Ctrl+V"});
    }

    const bool single = range.width() == 1 && range.height() == 1;
    QCOMPARE(grid_->editorOpen(), single);
    if (single) QCOMPARE(grid_->editor()->text(), expected[3][1]);
    const QString wrong = firstWrongCell(expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(grid_->selection(), range);
    QCOMPARE(QPoint(grid_->col(), grid_->row()), QPoint(3, 1));
    QCOMPARE(clicks_->count(), 0);
}

// The grid does no Tab handling: in the open editor Tab and Shift+Tab change nothing, so every
// typed key lands where it would have without them.
void StringGridTest::tabInTheOpenEditorLosesNothing_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("5 Tab 6 Tab 7")
        << QStringList{"type 5", "key Tab", "type 6", "key Tab", "type 7"} << "567" << 3;
    QTest::newRow("Shift+Tab") << QStringList{"type 5", "key Shift+Tab", "type 6"} << "56" << 2;
    QTest::newRow("caret inside") << QStringList{"key F2", "key Home", "key Tab", "type 9"} << "934"
                                  << 1;
    QTest::newRow("selected text kept")
        << QStringList{"key Return", "key Tab", "key Shift+Tab", "key End", "type 1"} << "341" << 3;
}

void StringGridTest::tabInTheOpenEditorLosesNothing() {
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(int, caret);
    writeDayCell(*day_, 1, 1, QStringLiteral("34"));
    run(steps);
    QVERIFY(grid_->editorOpen());
    QVERIFY(grid_->editor()->hasFocus());
    QCOMPARE(grid_->editor()->text(), text);
    QCOMPARE(grid_->editor()->cursorPosition(), caret);
    QCOMPARE(grid_->cellString(1, 1), text);
    QCOMPARE(QPoint(grid_->col(), grid_->row()), QPoint(1, 1));
}

void StringGridTest::openEditorIsFramedWithACaret_data() {
    QTest::addColumn<ColourCode>("colour");
    QTest::newRow("black") << ColourCode(clBlack);
    QTest::newRow("white") << ColourCode(clWhite);
    QTest::newRow("window colour, the default") << ColourCode(clWindow);
    QTest::newRow("highlight colour") << ColourCode(clHighlight);
    QTest::newRow("mid grey, where an inverted caret vanishes") << ColourCode(0x808080);
}

// On any grid colour the open editor is framed on the grid lines around its cell, in one colour
// that stands out from the cell, and its caret shows; a current cell without the editor keeps
// the plain grid lines (and its dotted focus mark inside).
void StringGridTest::openEditorIsFramedWithACaret() {
    QFETCH(ColourCode, colour);
    grid_->setGridColour(colour);
    writeDayCell(*day_, 2, 1, QString());
    run({"select 2 1"});
    const QRect cell = shownRect(2, 1);
    const QRect ring = cell.adjusted(-1, -1, 1, 1);
    const QColor background = resolveColour(colour, grid_->palette());
    const auto standsOut = [&](const QColor& ink) {
        return std::abs(luminanceOf(ink) - luminanceOf(background)) >= 96;
    };
    // The ring's colour when it is all of one colour, else an invalid colour.
    const auto ringColour = [&](const QImage& image) {
        const QColor first = image.pixelColor(ring.topLeft());
        for (int x = ring.left(); x <= ring.right(); ++x) {
            if (image.pixelColor(x, ring.top()) != first) return QColor();
            if (image.pixelColor(x, ring.bottom()) != first) return QColor();
        }
        for (int y = ring.top(); y <= ring.bottom(); ++y) {
            if (image.pixelColor(ring.left(), y) != first) return QColor();
            if (image.pixelColor(ring.right(), y) != first) return QColor();
        }
        return first;
    };
    const QColor gridLine = ringColour(grabCells());
    QVERIFY(gridLine.isValid());

    run({"key F2"});
    QVERIFY(grid_->editorOpen());
    const QImage image = grabCells();
    const QColor frame = ringColour(image);
    QVERIFY(frame.isValid());
    QVERIFY2(frame != gridLine, qPrintable(frame.name()));
    QVERIFY2(standsOut(frame), qPrintable(frame.name() + " on " + background.name()));
    // The cell is empty, so whatever stands out inside the frame is the caret.
    int caret = 0;
    for (int x = cell.left(); x <= cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            caret += standsOut(image.pixelColor(x, y));
    }
    QVERIFY2(caret >= cell.height() / 2, qPrintable(QString::number(caret)));
}

void StringGridTest::selectAllKeepsTheCurrentCell() {
    run({"select 5 2", "key Ctrl+A"});
    QCOMPARE(grid_->selection(), QRect(QPoint(1, 1), QPoint(24, 2)));
    QCOMPARE(QPoint(grid_->col(), grid_->row()), QPoint(5, 2));
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(grid_)->tableInterface();
    QCOMPARE(table->selectedCellCount(), 48);

    run({"key Right"});
    QCOMPARE(grid_->selection(), QRect(6, 2, 1, 1));
    QCOMPARE(clicks_->count(), 1);
}

void StringGridTest::cellMenu_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QPoint>("at");  // (-1, -1): the Menu key
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QList<bool>>("enabled");  // Cut, Copy, Paste, Delete, Select All

    const QList<bool> all{true, true, true, true, true};
    QTest::newRow("right press on a data cell")
        << QStringList{} << QPoint(3, 2) << "5" << true << all;
    QTest::newRow("Menu key") << QStringList{} << QPoint(-1, -1) << "5" << true << all;
    QTest::newRow("nothing to paste") << QStringList{} << QPoint(3, 2) << "" << true
                                      << QList<bool>{true, true, false, true, true};
    QTest::newRow("on another cell while editing")
        << QStringList{"key F2"} << QPoint(3, 2) << "5" << true
        << QList<bool>{false, false, false, false, false};
    QTest::newRow("heading cell") << QStringList{} << QPoint(3, 0) << "5" << false << all;
    QTest::newRow("label cell") << QStringList{} << QPoint(0, 1) << "5" << false << all;
}

// The menu offers Cut, Copy, Paste, Delete and Select All with their usual shortcut texts, as they
// apply; its showing moves nothing and raises no click event.
void StringGridTest::cellMenu() {
    QFETCH(QStringList, steps);
    QFETCH(QPoint, at);
    QFETCH(QString, clipboard);
    QFETCH(bool, shown);
    QFETCH(QList<bool>, enabled);
    QGuiApplication::clipboard()->setText(clipboard);
    run(steps);
    openCellMenu(at.x(), at.y());

    QMenu* menu = shownCellMenu(grid_);
    QCOMPARE(menu != nullptr, shown);
    QCOMPARE(QPoint(grid_->col(), grid_->row()), QPoint(1, 1));
    QCOMPARE(grid_->selection(), QRect(1, 1, 1, 1));
    QCOMPARE(clicks_->count(), 0);
    if (!menu) return;
    QStringList captions;
    QList<bool> enabledNow;
    for (QAction* action : menu->actions()) {
        captions << action->text();
        enabledNow << action->isEnabled();
        QVERIFY(action->isShortcutVisibleInContextMenu());
    }
    QCOMPARE(captions, QStringList({"Cut", "Copy", "Paste", "Delete", "Select All"}));
    QCOMPARE(enabledNow, enabled);
    const QList<QKeySequence::StandardKey> keys{QKeySequence::Cut, QKeySequence::Copy,
                                                QKeySequence::Paste, QKeySequence::Delete,
                                                QKeySequence::SelectAll};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QCOMPARE(menu->actions()[i]->shortcut(), QKeySequence(keys[i]));
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    WAIT_VERIFY(!shownCellMenu(grid_));
}

// The grid check writes every cell back; a write of the text a cell holds must cost no repaint.
void StringGridTest::unchangedWriteRepaintsNothing() {
    QApplication::processEvents();
    PaintCounter paints(grid_->viewport());
    for (int col = 1; col < 25; ++col) cells_->setCellText(col, 2, "0");
    QApplication::processEvents();
    QCOMPARE(paints.count, 0);
    cells_->setCellText(3, 2, "7");
    WAIT_VERIFY(paints.count > 0);
    QCOMPARE(grid_->cellString(3, 2), QStringLiteral("7"));
}

// A program write to the cell under the open editor is the text Escape goes back to, also when
// it equals what the user typed.
void StringGridTest::unchangedWriteUnderEditorIsWhatEscapeRestores() {
    run({"type 5"});
    cells_->setCellText(1, 1, "5");
    run({"type 6", "key Escape"});
    QCOMPARE(grid_->cellString(1, 1), QStringLiteral("5"));
}

namespace {

// The cell as the grid painted it before texts were laid out in advance: the background, then
// the text through QPainter::drawText, left-aligned with an inset of up to 2 pixels and at least
// 1, vertically centred, a pixel kept free on the right. A count too wide for that is drawn from
// the cell's left edge and clipped at its right one.
QImage paintedByDrawText(const QImage& like, const QRect& cell, const QColor& background,
                         const QColor& pen, const QFont& font, const QString& text) {
    QImage image(like.size(), like.format());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(cell, background);
    painter.setPen(pen);
    painter.setFont(font);
    const int free = cell.width() - QFontMetrics(font).horizontalAdvance(text);
    const bool overflows = free < 2;
    const int inset = overflows ? std::max(0, std::min(1, free)) : std::clamp(free - 1, 1, 2);
    painter.setClipRect(cell);
    painter.drawText(cell.adjusted(inset, 1, overflows ? 0 : -1, -1),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    return image;
}

// The number of pixels in the rectangle that differ between the images.
int differingPixels(const QImage& a, const QImage& b, const QRect& rect) {
    int differing = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return differing;
}

}  // namespace

void StringGridTest::textsArePaintedAsDrawTextPaintsThem_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");  // 0: as wide as "999"; -1: the text and a pixel either side
    QTest::addColumn<int>("gridColour");
    QTest::addColumn<QColor>("pen");  // invalid: the palette's button text

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QPoint hour(3, 2);
    QTest::newRow("count") << QStringList{} << hour << "140" << -1 << 0xFFFFFF << black;
    QTest::newRow("widest count") << QStringList{} << hour << "999" << -1 << 0xFFFFFF << black;
    QTest::newRow("one digit") << QStringList{} << hour << "7" << 0 << 0xFFFFFF << black;
    QTest::newRow("real, room to spare")
        << QStringList{} << hour << "12.7" << 40 << 0xFFFFFF << black;
    QTest::newRow("Latin-1 word, just fitting")
        << QStringList{} << hour << u"caf\u00E9"_qs << -1 << 0xFFFFFF << black;
    QTest::newRow("readable on black") << QStringList{} << hour << "888" << -1 << 0x000000 << white;
    QTest::newRow("readable on red") << QStringList{} << hour << "888" << -1 << 0x0000FF << white;
    QTest::newRow("in the range") << QStringList{"select 2 1", "key Shift+Right"} << QPoint(2, 1)
                                  << "42" << 0 << 0xFFFFFF << resolveColour(clHighlightText, {});
    QTest::newRow("current cell, focused")
        << QStringList{} << QPoint(1, 1) << "42" << 0 << 0xFFFFFF << black;
    QTest::newRow("heading") << QStringList{} << QPoint(5, 0) << "5" << 0 << 0xFFFFFF << QColor();
    QTest::newRow("label") << QStringList{} << QPoint(0, 2) << "People" << 0 << 0xFFFFFF
                           << QColor();
}

// Texts that fit their cells are painted pixel for pixel as QPainter::drawText paints them, in
// the program's font; the focused current cell is compared inside its focus mark. A width of -1
// makes the column as wide as the text and its padding, a pixel on either side.
void StringGridTest::textsArePaintedAsDrawTextPaintsThem() {
    QFETCH(QStringList, steps);
    QFETCH(QPoint, cell);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, gridColour);
    QFETCH(QColor, pen);
    useProgramFont();
    if (width < 0) width = grid_->fontMetrics().horizontalAdvance(text) + 2;
    if (width > 0) grid_->setColWidth(cell.x(), width);
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Text, Qt::black);
    grid_->setPalette(palette);
    grid_->setGridColour(gridColour);
    run(steps);
    const bool fixed = cell.x() == 0 || cell.y() == 0;
    if (fixed) {
        QCOMPARE(grid_->cellString(cell.x(), cell.y()), text);  // the model's header data
    } else {
        writeDayCell(*day_, cell.x(), cell.y(), text);
    }
    grid_->update();

    const QImage grab = grabCells();
    const QRect rect = shownRect(cell.x(), cell.y());
    const QFont font = grid_->viewport()->font();
    QVERIFY(QFontMetrics(font).horizontalAdvance(text) <= rect.width() - 2);
    const QColor background = grab.pixelColor(rect.right() - 1, rect.top() + 1);
    const QImage expected = paintedByDrawText(
        grab, rect, background, fixed ? palette.color(QPalette::ButtonText) : pen, font, text);
    const bool focusMark = cell == QPoint(grid_->col(), grid_->row()) && grid_->hasFocus();
    const QRect compared = focusMark ? rect.adjusted(1, 1, -1, -1) : rect;
    QCOMPARE(differingPixels(grab, expected, compared), 0);
}

void StringGridTest::wideTextsAreDrawnSmallerOrCut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("count");  // drawn at the font's size, whole, clipped at the cell
    QTest::addColumn<bool>("whole");
    QTest::newRow("real drawn smaller") << "12.5" << false << true;
    // In the program's font these need more than the hour column's room even at 70%.
    QTest::newRow("real cut") << "1004.5" << false << false;
    QTest::newRow("word cut") << "Letters" << false << false;
    QTest::newRow("eleven digits, no count, cut") << "12345678901" << false << false;
    // A count is never drawn smaller or cut: the window widens the columns for it, and until it
    // has, it keeps less padding or runs to the cell's edge.
    QTest::newRow("three digits at full size") << "999" << true << true;
    QTest::newRow("four digits at full size") << "1004" << true << true;
    QTest::newRow("smallest count at full size") << "-2147483648" << true << true;
}

// In an hour column as wide as "999" in the program's font, a text that does not fit beside a
// pixel of padding on either side is painted exactly as drawText paints it at a smaller pixel
// size, not below 70% of the font's: the whole text, or the start of it followed by an ellipsis;
// a count only at the font's own size. Nothing shows outside the cell.
void StringGridTest::wideTextsAreDrawnSmallerOrCut() {
    QFETCH(QString, text);
    QFETCH(bool, count);
    QFETCH(bool, whole);
    useProgramFont();
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Text, Qt::black);
    grid_->setPalette(palette);
    grid_->setGridColour(clWhite);
    writeDayCell(*day_, 3, 2, text);

    const QImage grab = grabCells();
    const QRect rect = shownRect(3, 2);
    const QFont font = grid_->viewport()->font();
    const int fullPixels = QFontInfo(font).pixelSize();
    QVERIFY(QFontMetrics(font).horizontalAdvance(text) > rect.width() - 2);
    QStringList candidates;
    if (whole) candidates << text;
    for (qsizetype kept = 0; !whole && kept < text.size(); ++kept) {
        candidates << text.left(kept) + QChar(0x2026);
    }
    QString match;
    const int largest = count ? fullPixels : fullPixels - 1;
    const int smallest = count ? fullPixels : (fullPixels * 7 + 9) / 10;
    for (int pixels = largest; match.isEmpty() && pixels >= smallest; --pixels) {
        QFont smaller = font;
        smaller.setPixelSize(pixels);
        for (const QString& candidate : candidates) {
            const int advance = QFontMetrics(smaller).horizontalAdvance(candidate);
            if (!count && advance > rect.width() - 2) continue;
            const QImage expected =
                paintedByDrawText(grab, rect, Qt::white, Qt::black, smaller, candidate);
            if (differingPixels(grab, expected, rect) == 0) match = candidate;
        }
    }
    QVERIFY2(!match.isEmpty(), "no allowed size or shorter text paints the cell as the grid did");
    QCOMPARE(grab.pixelColor(rect.right() + 2, rect.center().y()), QColor(Qt::white));  // (4, 2)
}

void StringGridTest::wideTextShowsAsTooltip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tip");
    QTest::addColumn<QString>("tipText");
    QTest::newRow("fits") << "99" << false << "";
    QTest::newRow("count wider than its column") << "1004" << true << "1004";
    QTest::newRow("drawn smaller") << "12.5" << true << "12.5";
    QTest::newRow("cut") << "12345678901" << true << "12345678901";
    QTest::newRow("markup shown as typed")
        << "<b>12</b><img src=x>" << true << "<b>12</b><img src=x>";
    // Up to 300 characters the tip shows the whole text, past that its first 300 and its length.
    const QString digits = QStringLiteral("1234567890").repeated(30);
    QTest::newRow("299 characters") << digits.left(299) << true << digits.left(299);
    QTest::newRow("300 characters") << digits << true << digits;
    QTest::newRow("301 characters")
        << digits + "1" << true << digits + QChar(0x2026) + " (301 characters)";
    // A document pasted by mistake: its start and its length, made at once.
    const QString document = QStringLiteral("7 <b>").repeated(400000);
    QTest::newRow("document") << document << true
                              << document.left(300) + QChar(0x2026) + " (2000000 characters)";
    // Of characters of two, three and four bytes in UTF-8, the last counting two.
    const QString letters = QString::fromUcs4(U"\u00e9 \u20ac \U0001F697 ").repeated(200000);
    QTest::newRow("document of letters")
        << letters << true
        << letters.left(300) + QChar(0x2026) +
               QStringLiteral(" (%1 characters)").arg(letters.size());
}

void StringGridTest::wideTextShowsAsTooltip() {
    QFETCH(QString, text);
    QFETCH(bool, tip);
    QFETCH(QString, tipText);
    useProgramFont();
    writeDayCell(*day_, 3, 2, text);
    const QPoint at = centre(3, 2);
    QHelpEvent event(QEvent::ToolTip, at, grid_->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid_->viewport(), &event);

    if (tip) {
        WAIT_VERIFY(QToolTip::isVisible());
        QTextDocument shown;  // what the tip's label makes of its text
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText().simplified(), tipText.simplified());
    } else {
        QVERIFY(!QToolTip::isVisible());
    }
    QToolTip::hideText();
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(grid_)->tableInterface();
    QCOMPARE(table->cellAt(1, 2)->text(QAccessible::Name), text);
}

void StringGridTest::everyTextChangeIsSignalledOnce_data() {
    QTest::addColumn<QStringList>("steps");
    // "c,r:before>after" per signal, in order
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("keys typed, none until the editor closes")
        << QStringList{"type 12"} << QStringList{};
    QTest::newRow("an edit once its editor closes")
        << QStringList{"type 12", "key Return"} << QStringList{"1,1:0>12"};
    QTest::newRow("Backspace") << QStringList{"key F2", "key Backspace", "key Return"}
                               << QStringList{"1,1:0>"};
    QTest::newRow("Escape changes nothing") << QStringList{"type 7", "key Escape"} << QStringList{};
    QTest::newRow("Escape after no change") << QStringList{"key F2", "key Escape"} << QStringList{};
    QTest::newRow("program write") << QStringList{"write 4 2 9"} << QStringList{"4,2:0>9"};
    QTest::newRow("same text, no signal") << QStringList{"write 4 2 0"} << QStringList{};
    QTest::newRow("program write under the open editor")
        << QStringList{"type 5", "write 1 1 8"} << QStringList{"1,1:0>8"};
    QTest::newRow("paste: one per changed cell")
        << QStringList{"clip 5\t0\n6", "key Ctrl+V"} << QStringList{"1,1:0>5", "1,2:0>6"};
    QTest::newRow("paste into the open editor")
        << QStringList{"key F2", "clip 4\r\n", "key Ctrl+V", "key Return"}
        << QStringList{"1,1:0>04"};
    QTest::newRow("moves and Select All change nothing")
        << QStringList{"key Right", "key Ctrl+A", "press 3 2", "wheel -120"} << QStringList{};
}

// Edits, pastes and the program's writes all change a cell's text through the day, and the
// grid's model signals each change once, after the cell holds the new text; the cell reads the
// same to assistive tools. The texts before are the test's own copy of what the cells held.
void StringGridTest::everyTextChangeIsSignalledOnce() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, changes);
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(grid_)->tableInterface();
    CellTexts held;
    for (int col = 1; col <= 24; ++col) {
        for (int row = 1; row <= 2; ++row) held[col][row] = grid_->cellString(col, row);
    }
    QStringList seen;
    const QObject watching;  // the connection ends with this test
    connect(model_.get(), &QAbstractItemModel::dataChanged, &watching,
            [&](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                QCOMPARE(bottomRight, topLeft);
                const int col = topLeft.column() + 1;
                const int row = topLeft.row() + 1;
                const QString after = grid_->cellString(col, row);
                seen << QStringLiteral("%1,%2:%3>%4").arg(col).arg(row).arg(held[col][row], after);
                held[col][row] = after;
                QCOMPARE(table->cellAt(row - 1, col - 1)->text(QAccessible::Name), after);
            });
    run(steps);
    QCOMPARE(seen, changes);
}

void StringGridTest::rowHeightCanBeSet() {
    run({"key F2"});
    grid_->setRowHeight(30);
    QCOMPARE(grid_->rowHeight(), 30);
    QCOMPARE(grid_->cellRect(3, 2), QRect(2 * (kHourWidth + 1), 31, kHourWidth, 30));
    QCOMPARE(grid_->editor()->geometry(), grid_->cellRect(1, 1));
    // Three rows of 31 pixels no longer fit the viewport's height.
    WAIT_VERIFY(grid_->verticalScrollBar()->isVisible());
}

// A program move with the editor open closes the editor: its text stays in the cell it was typed
// into, and the next keys edit the new current cell.
void StringGridTest::programMoveClosesTheEditor() {
    run({"type 5"});
    QVERIFY(grid_->editorOpen());
    run({"select 3 2"});
    QVERIFY(!grid_->editorOpen());
    QVERIFY(grid_->hasFocus());
    run({"type 7"});
    QCOMPARE(grid_->cellString(1, 1), QStringLiteral("5"));
    QCOMPARE(grid_->cellString(3, 2), QStringLiteral("7"));
    QCOMPARE(grid_->editor()->geometry(), grid_->cellRect(3, 2));
    QCOMPARE(clicks_->count(), 0);
}

// While the window is hidden with the editor open (the Colours window takes its place), the grid,
// not the hidden editor, is the window's focus widget, so that the keys reach the grid once the
// window is shown again.
void StringGridTest::hidingTakesTheFocusOffTheEditor() {
    run({"type 5"});
    QCOMPARE(window_->focusWidget(), grid_->editor());
    window_->hide();
    QVERIFY(!grid_->editorOpen());
    QCOMPARE(window_->focusWidget(), grid_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get(), kHangLimitMs));
    QCOMPARE(window_->focusWidget(), grid_);
}

QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
