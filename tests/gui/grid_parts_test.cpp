// The grid's parts that need no window: the selection with its key arithmetic, the rules for the
// mouse, the keys and the wheel on a view that records what they ask of it, and copy and paste of
// ranges over plain cells. Laid out like the program's grid: 25 columns and 3 rows, the first of
// each fixed (the input rules on 10 rows of data cells, so that pages and notches show).
#include <QTest>
#include <map>
#include <optional>
#include <utility>

#include "platform/cell_ranges.h"
#include "platform/grid_input.h"
#include "platform/grid_selection.h"

namespace {

// Both counts include the fixed column 0 and row 0, so the data cells run from (1, 1) to (24, 2).
// The expected values below spell out 24 and 2 and have to change along with these.
constexpr int kCols = 25;
constexpr int kRows = 3;

GridSelection programSelection() {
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
    void input_data();
    void input();
    void editingKeys_data();
    void editingKeys();
    void copiedText_data();
    void copiedText();
    void pastedText_data();
    void pastedText();
};

void GridPartsTest::keyTargets_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // An empty optional means the key is no move at all, which differs from a target outside the
    // grid. A streamed value must have exactly its column's type, hence the int(...) and
    // std::optional(...) wrappers in the rows.
    QTest::addColumn<std::optional<QPoint>>("target");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const QPoint at(5, 2);
    // The target is plain arithmetic on the current cell: Down from row 2 gives row 3, although
    // row 2 is the last. Bringing it back inside is left to moveTo.
    QTest::newRow("Up") << at << int(Qt::Key_Up) << none << std::optional(QPoint(5, 1));
    QTest::newRow("Down leaves the grid, unclamped")
        << at << int(Qt::Key_Down) << none << std::optional(QPoint(5, 3));
    QTest::newRow("Left") << at << int(Qt::Key_Left) << none << std::optional(QPoint(4, 2));
    QTest::newRow("Shift+Right") << at << int(Qt::Key_Right) << shift
                                 << std::optional(QPoint(6, 2));
    // Home stops at column 1, the first data column, and keeps the row; with Ctrl it goes to row 1
    // as well.
    QTest::newRow("Home") << at << int(Qt::Key_Home) << none << std::optional(QPoint(1, 2));
    QTest::newRow("End") << at << int(Qt::Key_End) << none << std::optional(QPoint(24, 2));
    QTest::newRow("Ctrl+Home") << at << int(Qt::Key_Home) << ctrl << std::optional(QPoint(1, 1));
    // Starts from (1, 1) because from row 2 the result would be the same as for End alone.
    QTest::newRow("Ctrl+End") << QPoint(1, 1) << int(Qt::Key_End) << ctrl
                              << std::optional(QPoint(24, 2));
    // Row 2 less a page of 3 rows is -1, again left unclamped.
    QTest::newRow("Page Up, a page of 3")
        << at << int(Qt::Key_PageUp) << none << std::optional(QPoint(5, -1));
    // Qt adds KeypadModifier to keys from the keypad, so it must not stop a move as Alt does.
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
    GridSelection selection = programSelection();
    selection.moveTo(from, false);
    QCOMPARE(selection.keyTarget(Qt::Key(key), Qt::KeyboardModifiers(modifiers), 3), target);
}

void GridPartsTest::movesClampToDataCells_data() {
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<bool>("extend");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QPoint>("current");
    // QRect(x, y, 1, 1) takes a width and height, while QRect(QPoint, QPoint) takes two corners
    // that both belong to the range.
    QTest::addColumn<QRect>("range");

    // Every move starts at (3, 1).
    QTest::newRow("to another cell")
        << QPoint(7, 2) << false << true << QPoint(7, 2) << QRect(7, 2, 1, 1);
    QTest::newRow("extending keeps the corner")
        << QPoint(5, 2) << true << true << QPoint(5, 2) << QRect(QPoint(3, 1), QPoint(5, 2));
    // Row 0 is clamped to row 1, where the move began, so nothing changes and moveTo returns
    // false.
    QTest::newRow("onto the heading row stays")
        << QPoint(3, 0) << false << false << QPoint(3, 1) << QRect(3, 1, 1, 1);
    QTest::newRow("past the last column")
        << QPoint(40, 9) << false << true << QPoint(24, 2) << QRect(24, 2, 1, 1);
    // Column -3 becomes 1 while the corner stays at column 3. The range is still given from its
    // left column to its right one, though the current cell is now on the left.
    QTest::newRow("onto the label column")
        << QPoint(-3, 1) << true << true << QPoint(1, 1) << QRect(QPoint(1, 1), QPoint(3, 1));
}

void GridPartsTest::movesClampToDataCells() {
    QFETCH(QPoint, target);
    QFETCH(bool, extend);
    QFETCH(bool, moved);
    QFETCH(QPoint, current);
    QFETCH(QRect, range);
    GridSelection selection = programSelection();
    selection.moveTo({3, 1}, false);
    QCOMPARE(selection.moveTo(target, extend), moved);
    QCOMPARE(selection.current(), current);
    QCOMPARE(selection.range(), range);
}

void GridPartsTest::selectAllLastsUntilTheNextMove() {
    GridSelection selection = programSelection();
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
    GridSelection selection = programSelection();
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

constexpr int kInputRows = 11;

QString cellName(const QPoint& cell) { return QStringLiteral("%1,%2").arg(cell.x()).arg(cell.y()); }

// A grid view as the input rules see it, recording what they ask of it: "open C,R selected" or
// "open C,R at end" (the editor opens on the current cell), "close" (the open editor closes),
// "focus", "click C,R" (the click event, with the current cell then). A page is 3 rows.
class RecordingView : public GridInput::View {
public:
    explicit RecordingView(const GridSelection& selection) : selection_(selection) {
        shownRange = selection.range();
    }

    void openEditor(GridInput::Caret caret) override {
        editorOpen = true;
        log << QStringLiteral("open %1 %2")
                   .arg(cellName(selection_.current()), caret == GridInput::Caret::AtEnd
                                                            ? QStringLiteral("at end")
                                                            : QStringLiteral("selected"));
    }
    void closeEditor() override {
        if (!editorOpen) return;
        editorOpen = false;
        log << QStringLiteral("close");
    }
    bool focused() const override { return hasFocus; }
    void takeFocus() override {
        hasFocus = true;
        log << QStringLiteral("focus");
    }
    void showSelection() override { shownRange = selection_.range(); }
    void showCurrentCell() override {
        shownRange = selection_.range();
        scrolledTo = selection_.current();
    }
    int pageRows() const override { return 3; }
    void clicked() override { log << QStringLiteral("click ") + cellName(selection_.current()); }

    QStringList log;
    bool editorOpen = false;
    bool hasFocus = true;
    QRect shownRange;
    QPoint scrolledTo{1, 1};

private:
    const GridSelection& selection_;
};

// "Up", "PgDown", "Return", "F2" and the like, after "Shift+" or "Ctrl+".
QKeyCombination keyNamed(QString name) {
    Qt::KeyboardModifiers modifiers;
    for (const auto& [prefix, modifier] :
         {std::pair{"Shift+", Qt::ShiftModifier}, std::pair{"Ctrl+", Qt::ControlModifier}}) {
        if (name.startsWith(QLatin1String(prefix))) {
            modifiers |= modifier;
            name.remove(0, qsizetype(qstrlen(prefix)));
        }
    }
    static const std::map<QString, Qt::Key> keys{
        {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},       {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right}, {"Home", Qt::Key_Home},       {"End", Qt::Key_End},
        {"PgUp", Qt::Key_PageUp}, {"PgDown", Qt::Key_PageDown}, {"Return", Qt::Key_Return},
        {"Enter", Qt::Key_Enter}, {"F2", Qt::Key_F2},           {"Tab", Qt::Key_Tab}};
    return QKeyCombination(modifiers, keys.at(name));
}

}  // namespace

// Each row starts on a grid of 10 data rows with (1, 1) current, no editor open and the focus
// in the grid. Steps: "press c r", "rpress c r", "mpress c r" (left, right, middle button),
// "drag c r" (moved with the left button held), "hover c r" (moved without a button), "release",
// "key K" (a moving key, see keyNamed), "commit K" (the open editor ends its edit with K),
// "wheel D", "move c r" (the program's move), "unfocus".
void GridPartsTest::input_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QRect>("range");

    const QPoint start(1, 1);
    const QRect one(1, 1, 1, 1);
    const QStringList opened{"focus", "open 1,1 selected", "click 1,1"};
    // Mouse
    QTest::newRow("press on another cell moves at the press")
        << QStringList{"press 3 2"} << QStringList{"focus", "click 3,2"} << QPoint(3, 2)
        << QRect(3, 2, 1, 1);
    QTest::newRow("press on the current cell opens its editor")
        << QStringList{"press 1 1"} << opened << start << one;
    QTest::newRow("press elsewhere closes the editor before it moves")
        << QStringList{"press 1 1", "press 4 2"}
        << opened + QStringList{"close", "focus", "click 4,2"} << QPoint(4, 2) << QRect(4, 2, 1, 1);
    QTest::newRow("presses on a heading, a label, outside")
        << QStringList{"press 3 0", "press 0 2", "press -1 -1"} << QStringList{} << start << one;
    QTest::newRow("right and middle buttons")
        << QStringList{"rpress 3 2", "mpress 3 2"} << QStringList{} << start << one;
    QTest::newRow("drag spans from the pressed cell, which stays current")
        << QStringList{"press 2 1", "drag 5 3", "release"} << QStringList{"focus", "click 2,1"}
        << QPoint(2, 1) << QRect(QPoint(2, 1), QPoint(5, 3));
    QTest::newRow("drag onto the headings or labels keeps the range")
        << QStringList{"press 2 3", "drag 4 4", "drag 6 0", "drag 0 2"}
        << QStringList{"focus", "click 2,3"} << QPoint(2, 3) << QRect(QPoint(2, 3), QPoint(4, 4));
    QTest::newRow("no drag after the release")
        << QStringList{"press 2 1", "release", "drag 5 3"} << QStringList{"focus", "click 2,1"}
        << QPoint(2, 1) << QRect(2, 1, 1, 1);
    QTest::newRow("no drag without the button")
        << QStringList{"press 2 1", "hover 5 3"} << QStringList{"focus", "click 2,1"}
        << QPoint(2, 1) << QRect(2, 1, 1, 1);
    QTest::newRow("no drag from a press that opened the editor")
        << QStringList{"press 1 1", "drag 3 2"} << opened << start << one;
    // Keys
    QTest::newRow("Page Down by a page of 3")
        << QStringList{"key PgDown"} << QStringList{"click 1,4"} << QPoint(1, 4)
        << QRect(1, 4, 1, 1);
    QTest::newRow("Page Down twice, Page Up")
        << QStringList{"key PgDown", "key PgDown", "key PgUp"}
        << QStringList{"click 1,4", "click 1,7", "click 1,4"} << QPoint(1, 4) << QRect(1, 4, 1, 1);
    QTest::newRow("Page Down stops on the last row")
        << QStringList{"move 1 9", "key PgDown", "key PgDown"} << QStringList{"click 1,10"}
        << QPoint(1, 10) << QRect(1, 10, 1, 1);
    QTest::newRow("Shift+Page Down spans the range")
        << QStringList{"key Shift+PgDown"} << QStringList{"click 1,4"} << QPoint(1, 4)
        << QRect(QPoint(1, 1), QPoint(1, 4));
    QTest::newRow("moving keys on the edge move nothing")
        << QStringList{"key Up", "key Left", "key Home", "key Ctrl+Home", "key PgUp"}
        << QStringList{} << start << one;
    QTest::newRow("Ctrl+End") << QStringList{"key Ctrl+End"} << QStringList{"click 24,10"}
                              << QPoint(24, 10) << QRect(24, 10, 1, 1);
    QTest::newRow("an edit ended with Down closes the editor, then moves")
        << QStringList{"press 1 1", "commit Down"} << opened + QStringList{"close", "click 1,2"}
        << QPoint(1, 2) << QRect(1, 2, 1, 1);
    QTest::newRow("an edit ended with Return closes only")
        << QStringList{"press 1 1", "commit Return"} << opened + QStringList{"close"} << start
        << one;
    QTest::newRow("an edit ended with Up on the first row closes only")
        << QStringList{"press 1 1", "commit Up"} << opened + QStringList{"close"} << start << one;
    // Wheel
    QTest::newRow("a notch towards the user")
        << QStringList{"wheel -120"} << QStringList{"click 1,2"} << QPoint(1, 2)
        << QRect(1, 2, 1, 1);
    QTest::newRow("half a notch moves nothing")
        << QStringList{"wheel -60"} << QStringList{} << start << one;
    QTest::newRow("the second half of a notch moves")
        << QStringList{"wheel -60", "wheel -60"} << QStringList{"click 1,2"} << QPoint(1, 2)
        << QRect(1, 2, 1, 1);
    QTest::newRow("three notches at once")
        << QStringList{"wheel -360"} << QStringList{"click 1,2", "click 1,3", "click 1,4"}
        << QPoint(1, 4) << QRect(1, 4, 1, 1);
    QTest::newRow("notches past the last row")
        << QStringList{"move 1 9", "wheel -360"} << QStringList{"click 1,10"} << QPoint(1, 10)
        << QRect(1, 10, 1, 1);
    QTest::newRow("a notch away from the user on the first row")
        << QStringList{"wheel 120"} << QStringList{} << start << one;
    QTest::newRow("a notch away from the user")
        << QStringList{"move 1 5", "wheel 120"} << QStringList{"click 1,4"} << QPoint(1, 4)
        << QRect(1, 4, 1, 1);
    QTest::newRow("turning back starts the notch anew")
        << QStringList{"wheel -90", "wheel 30", "wheel -90"} << QStringList{} << start << one;
    QTest::newRow("a notch closes the open editor before it moves")
        << QStringList{"press 1 1", "wheel -120"} << opened + QStringList{"close", "click 1,2"}
        << QPoint(1, 2) << QRect(1, 2, 1, 1);
    QTest::newRow("no notch without the focus")
        << QStringList{"unfocus", "wheel -120"} << QStringList{} << start << one;
    // The program's moves
    QTest::newRow("a program move closes the editor, without a click")
        << QStringList{"press 1 1", "move 3 2"} << opened + QStringList{"close"} << QPoint(3, 2)
        << QRect(3, 2, 1, 1);
    QTest::newRow("a program move onto the edited cell keeps the editor")
        << QStringList{"press 1 1", "move 1 1"} << opened << start << one;
}

// What the rules asked of the view, in order, where the current cell and the range end up, and
// that the view was given that range to show and the current cell to scroll to.
void GridPartsTest::input() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, log);
    QFETCH(QPoint, current);
    QFETCH(QRect, range);
    GridSelection selection(1, 1);
    selection.setCellCounts(kCols, kInputRows);
    RecordingView view(selection);
    GridInput input(selection, view);
    for (const QString& step : steps) {
        const QStringList words = step.split(' ');
        const QString& verb = words[0];
        const auto cell = [&] { return QPoint(words[1].toInt(), words[2].toInt()); };
        if (verb == "press") {
            input.press(Qt::LeftButton, cell());
        } else if (verb == "rpress") {
            input.press(Qt::RightButton, cell());
        } else if (verb == "mpress") {
            input.press(Qt::MiddleButton, cell());
        } else if (verb == "drag") {
            input.drag(Qt::LeftButton, cell());
        } else if (verb == "hover") {
            input.drag(Qt::NoButton, cell());
        } else if (verb == "release") {
            input.release(Qt::LeftButton);
        } else if (verb == "key") {
            QVERIFY2(input.moveByKey(keyNamed(words[1])), qPrintable(step));
        } else if (verb == "commit") {
            input.editorCommitted(keyNamed(words[1]));
        } else if (verb == "wheel") {
            input.wheel(words[1].toInt());
        } else if (verb == "move") {
            input.moveTo(cell(), false);
        } else if (verb == "unfocus") {
            view.hasFocus = false;
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    QCOMPARE(view.log, log);
    QCOMPARE(selection.current(), current);
    QCOMPARE(selection.range(), range);
    QCOMPARE(view.shownRange, range);
    QCOMPARE(view.scrolledTo, current);
}

void GridPartsTest::editingKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<GridInput::EditingKey>("editing");
    QTest::addColumn<QString>("opened");  // as the view logs it; empty when it stays closed

    using Editing = GridInput::EditingKey;
    const int none = Qt::NoModifier;
    const QString selected = "open 1,1 selected";
    QTest::newRow("F2: the caret after the text")
        << int(Qt::Key_F2) << none << "" << Editing::Opens << "open 1,1 at end";
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << Editing::Opens << selected;
    QTest::newRow("Enter on the keypad")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << Editing::Opens << selected;
    QTest::newRow("a digit") << int(Qt::Key_5) << none << "5" << Editing::OpensAndTypes << selected;
    QTest::newRow("a capital") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A"
                               << Editing::OpensAndTypes << selected;
    QTest::newRow("a minus on the keypad") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << "-"
                                           << Editing::OpensAndTypes << selected;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << Editing::OpensAndTypes
                               << selected;
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << int(Qt::ControlModifier) << "5" << Editing::None
                            << "";
    QTest::newRow("Alt+x") << int(Qt::Key_X) << int(Qt::AltModifier) << "x" << Editing::None << "";
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << Editing::None << "";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << Editing::None << "";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << Editing::None << "";
    QTest::newRow("a key without text") << int(Qt::Key_F5) << none << "" << Editing::None << "";
}

void GridPartsTest::editingKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(GridInput::EditingKey, editing);
    QFETCH(QString, opened);
    GridSelection selection = programSelection();
    RecordingView view(selection);
    GridInput input(selection, view);
    const QKeyCombination combination{Qt::KeyboardModifiers(modifiers), Qt::Key(key)};
    QVERIFY(!input.moveByKey(combination));
    QCOMPARE(input.openEditorByKey(combination, text), editing);
    QCOMPARE(view.log, opened.isEmpty() ? QStringList{} : QStringList{opened});
}

namespace {

// Plain cells for copy and paste, "c:r" unless written.
using Cells = std::map<std::pair<int, int>, QString>;

QString read(const Cells& cells, int col, int row) {
    const auto found = cells.find({col, row});
    return found != cells.end() ? found->second : QStringLiteral("%1:%2").arg(col).arg(row);
}

}  // namespace

void GridPartsTest::copiedText_data() {
    QTest::addColumn<QRect>("range");
    QTest::addColumn<QString>("text");
    QTest::newRow("one cell") << QRect(5, 2, 1, 1) << "5:2";
    QTest::newRow("a row") << QRect(QPoint(2, 1), QPoint(4, 1)) << "2:1\t3:1\t4:1";
    // Tabs part the columns and a line feed parts the rows, with none after the last row.
    QTest::newRow("3 x 2") << QRect(QPoint(2, 1), QPoint(4, 2)) << "2:1\t3:1\t4:1\n2:2\t3:2\t4:2";
}

void GridPartsTest::copiedText() {
    QFETCH(QRect, range);
    QFETCH(QString, text);
    const Cells cells;
    QCOMPARE(copiedTextOf(range, [&](int col, int row) { return read(cells, col, row); }), text);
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
    const PastedRange pasted = pasteText(
        text, start, QRect(0, 0, kCols, kRows),
        [&](int col, int row, const QString& cell) {
            writes << QStringLiteral("%1,%2=%3").arg(col).arg(row).arg(cell);
        },
        locale);
    QCOMPARE(writes, written);
    QCOMPARE(pasted.range, range);
}

// Runs the tests under a QCoreApplication, which suffices as long as nothing here needs a widget,
// a font or the clipboard.
QTEST_GUILESS_MAIN(GridPartsTest)
#include "grid_parts_test.moc"
