// Undo and redo of the counts in the main window, driven as a user would: typing, a paste, Clear
// and Load, undone and redone with the keys and the grid's cell menu.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QUndoStack>
#include <functional>

#include "day_cells.h"
#include "gui/count_history.h"
#include "gui/main_window.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "platform/application.h"
#include "platform/string_grid.h"
#include "user_input.h"
#include "waits.h"

namespace {

using Act = std::function<void()>;

// Every data cell's text, Cars row first.
QStringList dataTexts(const StringGrid* grid) {
    QStringList texts;
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 24; ++col) texts << grid->cellString(col, row);
    }
    return texts;
}

// The smallest range holding every cell whose text differs between the two snapshots.
QRect changedRange(const QStringList& before, const QStringList& after) {
    QRect range;
    for (int i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) range |= QRect(1 + i % 24, 1 + i / 24, 1, 1);
    }
    return range;
}

}  // namespace

class CountHistoryTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachStepIsUndoneAndRedone_data();
    void eachStepIsUndoneAndRedone();
    void theCheckRewriteBelongsToTheTyping_data();
    void theCheckRewriteBelongsToTheTyping();
    void aCheckWithoutItsStepChangesNoStep_data();
    void aCheckWithoutItsStepChangesNoStep();
    void anEditEndsItsStepWithoutReturn_data();
    void anEditEndsItsStepWithoutReturn();
    void undoKeysInAnOpenEditorAreTheEditors();
    void anEditThatChangesNothingKeepsTheStepsToRedo_data();
    void anEditThatChangesNothingKeepsTheStepsToRedo();
    void aChangeOfNoTextIsNoStep_data();
    void aChangeOfNoTextIsNoStep();
    void anOpenEditTheCheckTakesBackKeepsTheStepsToRedo_data();
    void anOpenEditTheCheckTakesBackKeepsTheStepsToRedo();
    void aRedoShowsWhatItPutBack_data();
    void aRedoShowsWhatItPutBack();
    void aChangeLeavesTheSelectionWhereItIs_data();
    void aChangeLeavesTheSelectionWhereItIs();
    void refusedMarksOutlastTheOldestStepsGoing();
    void theHundredAndFirstStepDropsTheFirst();
    void theStepsKeepWithinTheMemoryBudget_data();
    void theStepsKeepWithinTheMemoryBudget();
    void cellMenuOffersUndoAndRedo_data();
    void cellMenuOffersUndoAndRedo();

private:
    // Types the text into the current cell and closes the editor with Return: one step.
    void typeAndReturn(const QString& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { pressKey(grid_, key, modifiers); }
    void trigger(const char* action) { QVERIFY2(chooseMenuItem(window_.get(), action), action); }
    // Runs the check through the user's act, answering its warning box with Return.
    void checkAnsweringTheWarning(const std::function<void()>& act);
    void pressCellAnsweringTheWarning(int col, int row) {
        checkAnsweringTheWarning([=, this] { QVERIFY(pressGridCell(grid_, col, row)); });
    }

    QUndoStack* history_ = nullptr;
};

void CountHistoryTest::init() {
    openMainWindow(Start::Active);
    if (QTest::currentTestFailed()) return;
    history_ = window_->findChild<QUndoStack*>("countHistory");
    QVERIFY(history_);
    QCOMPARE(history_->count(), 0);
}

void CountHistoryTest::cleanup() { closeMainWindow(); }

void CountHistoryTest::typeAndReturn(const QString& text) {
    typeText(grid_, text);
    QVERIFY(grid_->editorOpen());
    key(Qt::Key_Return);
}

void CountHistoryTest::checkAnsweringTheWarning(const std::function<void()>& act) {
    answers_->then(ModalAnswers::pressKey(Qt::Key_Return));
    act();
    WAIT_VERIFY(answers_->done());
    // Without a window manager the window does not become active again by itself.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get(), kHangLimitMs));
}

// Every data cell starts with a text of its own ("c:r", never checked, as no click comes); each
// row is one user action from the current cell (1, 1).
void CountHistoryTest::eachStepIsUndoneAndRedone_data() {
    QTest::addColumn<std::function<void(CountHistoryTest*)>>("act");
    QTest::addColumn<QString>("name");
    using Action = std::function<void(CountHistoryTest*)>;
    QTest::newRow("typing") << Action([](auto* t) { t->typeAndReturn("12"); }) << "Typing";
    QTest::newRow("paste of a 2 x 24 block") << Action([](auto* t) {
        QStringList rows;
        for (const char* prefix : {"p", "q"}) {
            QStringList cells;
            for (int h = 1; h <= 24; ++h) cells << prefix + QString::number(h);
            rows << cells.join('\t');
        }
        QGuiApplication::clipboard()->setText(rows.join("\r\n") + "\r\n");
        t->key(Qt::Key_V, Qt::ControlModifier);
    }) << "Paste";
    QTest::newRow("Clear") << Action([](auto* t) { t->trigger("Clear1"); }) << "Clear";
    QTest::newRow("Load of a file") << Action([](auto* t) {
        QFile file(t->dir_->filePath("day.Sim"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int line = 1; line <= 48; ++line) file.write(QByteArray::number(line * 3) + "\r\n");
        file.close();
        t->answers_->then(ModalAnswers::typeFileName("day.Sim"));
        t->trigger("Load1");
        WAIT_VERIFY(t->answers_->done());
    }) << "Load";
}

void CountHistoryTest::eachStepIsUndoneAndRedone() {
    QFETCH(std::function<void(CountHistoryTest*)>, act);
    QFETCH(QString, name);
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 24; ++col)
            writeCell(col, row, QStringLiteral("%1:%2").arg(col).arg(row));
    }
    const QStringList before = dataTexts(grid_);
    act(this);
    const QStringList after = dataTexts(grid_);
    QVERIFY(after != before);
    QCOMPARE(history_->count(), 1);
    QCOMPARE(history_->undoText(), name);

    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(dataTexts(grid_), before);
    QCOMPARE(grid_->selection(), changedRange(before, after));
    QCOMPARE(QPoint(grid_->col(), grid_->row()), changedRange(before, after).topLeft());
    QCOMPARE(history_->redoText(), name);
    key(Qt::Key_Z, Qt::ControlModifier);  // nothing more to undo
    QCOMPARE(dataTexts(grid_), before);

    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(dataTexts(grid_), after);
    QCOMPARE(grid_->selection(), changedRange(before, after));
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(dataTexts(grid_), after);
    QCOMPARE(grid_->cellString(0, 1), QString("Cars"));
}

// A typed text, then a check (a press on a cell, Run Simulation, Print) rewrites it, and that
// rewrite is part of the typing's step, also when the check runs while the editor still holds
// the typed text. A word goes back to the count the cell had, so the typing has left nothing to
// undo.
void CountHistoryTest::theCheckRewriteBelongsToTheTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("returnFirst");  // the editor closed before the check
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<int>("steps");
    QTest::addColumn<std::function<void(CountHistoryTest*)>>("check");
    using Check = std::function<void(CountHistoryTest*)>;
    const Check pressAnother = [](auto* t) { t->pressCellAnsweringTheWarning(4, 2); };
    const auto menuItem = [](const char* item) {
        return Check(
            [item](auto* t) { t->checkAnsweringTheWarning([t, item] { t->trigger(item); }); });
    };
    QTest::newRow("real") << QString("12.7") << true << QString("12") << 1 << pressAnother;
    QTest::newRow("word") << QString("abc") << true << QString("0") << 0 << pressAnother;
    // The press opens the editor on the typed cell before its click runs the check.
    QTest::newRow("real, pressed again")
        << QString("12.7") << true << QString("12") << 1
        << Check([](auto* t) { t->pressCellAnsweringTheWarning(1, 1); });
    QTest::newRow("real, Run Simulation")
        << QString("12.7") << true << QString("12") << 1 << menuItem("RunSimulation1");
    QTest::newRow("real in the open editor, Run Simulation")
        << QString("12.7") << false << QString("12") << 1 << menuItem("RunSimulation1");
    QTest::newRow("real in the open editor, Print")
        << QString("12.7") << false << QString("12") << 1 << menuItem("Print1");
    QTest::newRow("word in the open editor, Run Simulation")
        << QString("abc") << false << QString("0") << 0 << menuItem("RunSimulation1");
}

void CountHistoryTest::theCheckRewriteBelongsToTheTyping() {
    QFETCH(QString, typed);
    QFETCH(bool, returnFirst);
    QFETCH(QString, shownAfter);
    QFETCH(int, steps);
    QFETCH(std::function<void(CountHistoryTest*)>, check);
    if (returnFirst) {
        typeAndReturn(typed);
    } else {
        typeText(grid_, typed);
        QVERIFY(grid_->editorOpen());
    }
    check(this);
    if (grid_->editorOpen()) key(Qt::Key_Escape);
    QCOMPARE(grid_->cellString(1, 1), shownAfter);
    QCOMPARE(history_->count(), steps);

    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
    // Undo does not touch the table.
    QCOMPARE(window_->state().day.table[1].cars, shownAfter.toInt());
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), shownAfter);
}

// A check that rewrites texts no step of the user's left in the grid: the stack stays exactly as
// it was, with no new step and every step to redo still there.
void CountHistoryTest::aCheckWithoutItsStepChangesNoStep_data() {
    QTest::addColumn<std::function<void(CountHistoryTest*)>>("before");
    QTest::addColumn<int>("steps");
    using Action = std::function<void(CountHistoryTest*)>;
    QTest::newRow("at start-up") << Action([](auto* t) { t->writeCell(1, 1, "2.5"); }) << 0;
    QTest::newRow("after an undo") << Action([](auto* t) {
        t->typeAndReturn("2.5");
        t->trigger("Clear1");
        t->key(Qt::Key_Z, Qt::ControlModifier);
    }) << 2;
}

void CountHistoryTest::aCheckWithoutItsStepChangesNoStep() {
    QFETCH(std::function<void(CountHistoryTest*)>, before);
    QFETCH(int, steps);
    before(this);
    QCOMPARE(grid_->cellString(1, 1), QString("2.5"));
    const int index = history_->index();
    pressCellAnsweringTheWarning(4, 2);
    QCOMPARE(grid_->cellString(1, 1), QString("2"));
    QCOMPARE(history_->count(), steps);
    QCOMPARE(history_->index(), index);
    if (steps == 0) return;
    QCOMPARE(history_->redoText(), QString("Clear"));
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
    QVERIFY(!history_->canUndo());
}

// "7" typed, the editor still open: hiding the window (for the Colours window) ends the edit and
// its step; a range pasted into the editor and Clear chosen from the main menu end the edit's
// step so far and are steps of their own. The names are the steps' from the newest.
void CountHistoryTest::anEditEndsItsStepWithoutReturn_data() {
    QTest::addColumn<std::function<void(CountHistoryTest*)>>("act");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("afterOneUndo");  // of cell (1, 1)
    using Action = std::function<void(CountHistoryTest*)>;
    QTest::newRow("window hidden") << Action([](auto* t) {
        t->trigger("Colours1");
        QVERIFY(!t->window_->isVisible());
        t->window_->show();
    }) << QStringList{"Typing"} << QString("0");
    QTest::newRow("range pasted into the editor") << Action([](auto* t) {
        QGuiApplication::clipboard()->setText("8\t9");
        t->key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(t->grid_->cellString(2, 1), QString("9"));
    }) << QStringList{"Paste", "Typing"} << QString("7");
    QTest::newRow("Clear from the main menu") << Action([](auto* t) { t->trigger("Clear1"); })
                                              << QStringList{"Clear", "Typing"} << QString("7");
}

void CountHistoryTest::anEditEndsItsStepWithoutReturn() {
    QFETCH(std::function<void(CountHistoryTest*)>, act);
    QFETCH(QStringList, names);
    QFETCH(QString, afterOneUndo);
    typeText(grid_, "7");
    QVERIFY(grid_->editorOpen());
    act(this);
    QStringList namesNow;
    for (int step = history_->count() - 1; step >= 0; --step) namesNow << history_->text(step);
    QCOMPARE(namesNow, names);
    if (grid_->editorOpen()) key(Qt::Key_Escape);
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), afterOneUndo);
    while (history_->canUndo()) key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in an open editor work on the editor's text, never on the
// history.
void CountHistoryTest::undoKeysInAnOpenEditorAreTheEditors() {
    typeAndReturn("7");
    typeText(grid_, "12");
    key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(grid_->editorOpen());
    QCOMPARE(grid_->editor()->text(), QString("7"));
    QCOMPARE(grid_->cellString(1, 1), QString("7"));
    QCOMPARE(history_->index(), 1);

    key(Qt::Key_Escape);
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
    key(Qt::Key_F2);
    key(Qt::Key_Y, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(grid_->editorOpen());
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
    QVERIFY(history_->canRedo());
}

// Cell (1, 1) holds "7" typed, then Clear is chosen and undone: "7" shows, Clear can be redone.
// An edit of the cell that leaves its text as it was is no step and keeps Clear to redo, however
// it ends; one that changes the text is a step of its own, and Clear cannot be redone any more.
void CountHistoryTest::anEditThatChangesNothingKeepsTheStepsToRedo_data() {
    QTest::addColumn<std::function<void(CountHistoryTest*)>>("edit");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<bool>("clearRedone");  // by Ctrl+Y after the edit
    using Edit = std::function<void(CountHistoryTest*)>;
    QTest::newRow("a digit, Escape") << Edit([](auto* t) {
        typeText(t->grid_, "5");
        t->key(Qt::Key_Escape);
    }) << QString("7") << true;
    QTest::newRow("F2, a digit, Escape") << Edit([](auto* t) {
        t->key(Qt::Key_F2);
        typeText(t->grid_, "5");
        t->key(Qt::Key_Escape);
    }) << QString("7") << true;
    QTest::newRow("a digit, Backspace, the old digit, Return") << Edit([](auto* t) {
        typeText(t->grid_, "5");
        t->key(Qt::Key_Backspace);
        t->typeAndReturn("7");
    }) << QString("7") << true;
    QTest::newRow("a digit, Return") << Edit([](auto* t) { t->typeAndReturn("5"); })
                                     << QString("5") << false;
}

void CountHistoryTest::anEditThatChangesNothingKeepsTheStepsToRedo() {
    QFETCH(std::function<void(CountHistoryTest*)>, edit);
    QFETCH(QString, shownAfter);
    QFETCH(bool, clearRedone);
    typeAndReturn("7");
    trigger("Clear1");
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), QString("7"));
    QVERIFY(history_->canRedo());

    edit(this);
    QVERIFY(!grid_->editorOpen());
    QCOMPARE(grid_->cellString(1, 1), shownAfter);
    QCOMPARE(history_->canRedo(), clearRedone);
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), clearRedone ? QString("0") : shownAfter);
    // Every step made can be undone back to the start.
    while (history_->canUndo()) key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
}

// With "5" and "6" pasted into hours 1 and 2 and the paste undone (every cell shows "0" again,
// Redo offers the paste), a change that writes each cell it touches with the text it has is no
// step: the paste can still be redone.
void CountHistoryTest::aChangeOfNoTextIsNoStep_data() {
    QTest::addColumn<std::function<void(CountHistoryTest*)>>("change");
    using Change = std::function<void(CountHistoryTest*)>;
    QTest::newRow("Delete") << Change([](auto* t) { t->key(Qt::Key_Delete); });
    QTest::newRow("Cut") << Change([](auto* t) { t->key(Qt::Key_X, Qt::ControlModifier); });
    QTest::newRow("paste of the texts the cells hold") << Change([](auto* t) {
        QGuiApplication::clipboard()->setText("0\t0\r\n0\t0");
        t->key(Qt::Key_V, Qt::ControlModifier);
    });
    QTest::newRow("Clear") << Change([](auto* t) { t->trigger("Clear1"); });
    QTest::newRow("Load of a day of zeros") << Change([](auto* t) {
        QFile file(t->dir_->filePath("zeros.Sim"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int line = 1; line <= 48; ++line) file.write("0\r\n");
        file.close();
        t->answers_->then(ModalAnswers::typeFileName("zeros.Sim"));
        t->trigger("Load1");
        WAIT_VERIFY(t->answers_->done());
    });
}

void CountHistoryTest::aChangeOfNoTextIsNoStep() {
    QFETCH(std::function<void(CountHistoryTest*)>, change);
    QGuiApplication::clipboard()->setText("5\t6");
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    grid_->setCurrentCell(1, 1);
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
    QCOMPARE(history_->redoText(), QString("Paste"));

    change(this);
    QCOMPARE(history_->count(), 1);
    QCOMPARE(history_->index(), 0);
    QCOMPARE(history_->redoText(), QString("Paste"));
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(2, 1), QString("6"));
}

// Cell (1, 1) shows "7", the table counts 7, and Clear is undone, so that Redo offers Clear. A
// text typed into the open editor that the check (at Run Simulation, Print or Save, the editor
// still open) makes "7" again changes nothing: no step, Clear can still be redone, and the editor
// shows "7".
void CountHistoryTest::anOpenEditTheCheckTakesBackKeepsTheStepsToRedo_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("check");  // the menu item
    QTest::addColumn<bool>("warns");
    QTest::newRow("a real, Run Simulation")
        << QString("7.25") << QByteArray("RunSimulation1") << true;
    QTest::newRow("a word, Print") << QString("seven") << QByteArray("Print1") << true;
    QTest::newRow("a count written otherwise, Save")
        << QString("$07") << QByteArray("Save1") << false;
}

void CountHistoryTest::anOpenEditTheCheckTakesBackKeepsTheStepsToRedo() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, check);
    QFETCH(bool, warns);
    typeAndReturn("7");
    trigger("Clear1");
    key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(pressGridCell(grid_, 3, 2));  // the check: the table counts 7
    QCOMPARE(window_->state().day.table[1].cars, 7);
    grid_->setCurrentCell(1, 1);
    QCOMPARE(history_->redoText(), QString("Clear"));

    typeText(grid_, typed);
    QVERIFY(grid_->editorOpen());
    if (warns) answers_->then(ModalAnswers::pressKey(Qt::Key_Return));
    if (check == "Save1") answers_->then(ModalAnswers::typeFileName("day.Sim"));
    trigger(check.constData());
    WAIT_VERIFY(answers_->done());
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get(), kHangLimitMs));

    QCOMPARE(grid_->cellString(1, 1), QString("7"));
    QCOMPARE(history_->count(), 2);
    QCOMPARE(history_->index(), 1);
    QCOMPARE(history_->redoText(), QString("Clear"));
    if (grid_->editorOpen()) {
        QCOMPARE(grid_->editor()->text(), QString("7"));
        key(Qt::Key_Return);
    }
    QCOMPARE(history_->redoText(), QString("Clear"));
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
}

// After a redo the grid selects the cells the step put back, the totals line shows the day as
// the step left it, and the hour columns are as wide as its counts: all as right after the
// change. `before` prepares the day and is no step of its own.
void CountHistoryTest::aRedoShowsWhatItPutBack_data() {
    QTest::addColumn<std::function<void(CountHistoryTest*)>>("before");
    QTest::addColumn<std::function<void(CountHistoryTest*)>>("change");
    using Act = std::function<void(CountHistoryTest*)>;
    const Act nothing = [](auto*) {};
    QTest::newRow("a wide count typed") << nothing << Act([](auto* t) {
        t->grid_->setCurrentCell(5, 2);
        t->typeAndReturn("1234567");
    });
    QTest::newRow("a range pasted") << nothing << Act([](auto* t) {
        t->grid_->setCurrentCell(3, 1);
        QGuiApplication::clipboard()->setText("250000\t7\r\n3\t41");
        t->key(Qt::Key_V, Qt::ControlModifier);
    });
    QTest::newRow("Clear of wide counts") << Act([](auto* t) {
        t->writeCell(2, 1, "99999");
        t->writeCell(7, 2, "4000000");
    }) << Act([](auto* t) { t->trigger("Clear1"); });
}

void CountHistoryTest::aRedoShowsWhatItPutBack() {
    QFETCH(std::function<void(CountHistoryTest*)>, before);
    QFETCH(std::function<void(CountHistoryTest*)>, change);
    before(this);
    const QStringList texts = dataTexts(grid_);
    change(this);
    const QRect changed = changedRange(texts, dataTexts(grid_));
    const QString totals = window_->totals()->text();
    const int width = grid_->colWidth(1);

    key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window_->totals()->text() != totals);
    QVERIFY(grid_->colWidth(1) != width);
    grid_->setCurrentCell(24, 2);
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(grid_->selection(), changed);
    QCOMPARE(window_->totals()->text(), totals);
    QCOMPARE(grid_->colWidth(1), width);
}

// Only an undo or a redo selects the cells it put back: a change leaves the current cell and the
// range where the user has them, (3, 2) here, however many cells it changes elsewhere.
void CountHistoryTest::aChangeLeavesTheSelectionWhereItIs_data() {
    QTest::addColumn<std::function<void(CountHistoryTest*)>>("change");
    using Change = std::function<void(CountHistoryTest*)>;
    QTest::newRow("Clear") << Change([](auto* t) { t->trigger("Clear1"); });
    QTest::newRow("a check that rewrites a real")
        << Change([](auto* t) { t->pressCellAnsweringTheWarning(3, 2); });
}

void CountHistoryTest::aChangeLeavesTheSelectionWhereItIs() {
    QFETCH(std::function<void(CountHistoryTest*)>, change);
    typeAndReturn("2.5");
    grid_->setCurrentCell(3, 2);
    change(this);
    QVERIFY(history_->count() >= 1);
    QCOMPARE(grid_->selection(), QRect(3, 2, 1, 1));
}

// A cell the check refused keeps its mark when the oldest steps go for the memory budget: the
// steps kept are taken back and made again then, and the texts with them, which would take a
// mark. Hour 2's text "7.5" is pasted over by a word (a step), which the check refuses; pasted
// texts of 63 MiB and 2 MiB in hours 3 and 5, each replaced, then pass the budget.
void CountHistoryTest::refusedMarksOutlastTheOldestStepsGoing() {
    constexpr qsizetype kMiB = qsizetype{1} << 20;
    const auto paste = [this](int col, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        grid_->setCurrentCell(col, 1);
        key(Qt::Key_V, Qt::ControlModifier);
    };
    writeCell(2, 1, "7.5");
    paste(3, QString(63 * kMiB, u'a'));
    paste(3, "1");  // holds the 63 MiB
    paste(2, "word");
    pressCellAnsweringTheWarning(4, 2);
    const DayDocument& day = window_->state().day;
    QVERIFY(day.refused(dayCell(2, 1)));
    paste(5, QString(2 * kMiB, u'b'));
    QCOMPARE(history_->count(), 4);
    paste(5, "2");  // holds 2 MiB: with the 63 MiB, past the budget
    QGuiApplication::clipboard()->clear();

    QCOMPARE(history_->count(), 3);
    QVERIFY(day.refused(dayCell(2, 1)));
    QCOMPARE(grid_->cellString(2, 1), QString("0"));
    QCOMPARE(grid_->cellString(5, 1), QString("2"));
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(2, 1), QString("7.5"));
    QCOMPARE(grid_->cellString(3, 1), QString("1"));
    QVERIFY(!history_->canUndo());
}

void CountHistoryTest::theHundredAndFirstStepDropsTheFirst() {
    for (int step = 1; step <= 101; ++step) typeAndReturn(QString::number(step));
    QCOMPARE(history_->count(), 100);
    for (int undo = 1; undo <= 101; ++undo) key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid_->cellString(1, 1), QString("1"));
    QVERIFY(!history_->canUndo());
}

// One-line texts pasted into cell (1, 1) one after another, the n-th all of the n-th letter: each
// step holds the text it replaced, the first one "0". The newest steps that hold at most 64 MiB
// together stay; a step that holds more alone leaves nothing to undo.
void CountHistoryTest::theStepsKeepWithinTheMemoryBudget_data() {
    QTest::addColumn<QList<qsizetype>>("pasted");  // each text's length
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("shownFirst");  // the paste whose text shows once every step is undone
    constexpr qsizetype kMiB = qsizetype{1} << 20;
    QTest::newRow("ten of 9 MiB") << QList<qsizetype>(10, 9 * kMiB) << 7 << 3;
    QTest::newRow("one step of exactly the budget") << QList<qsizetype>{64 * kMiB, 1} << 1 << 1;
    QTest::newRow("one step over the budget") << QList<qsizetype>{64 * kMiB + 1, 1} << 0 << 2;
}

void CountHistoryTest::theStepsKeepWithinTheMemoryBudget() {
    QFETCH(QList<qsizetype>, pasted);
    QFETCH(int, kept);
    QFETCH(int, shownFirst);
    const auto text = [&](int paste) {
        return QString(pasted[paste - 1], QChar(u'a' + paste - 1));
    };
    for (int paste = 1; paste <= pasted.size(); ++paste) {
        QGuiApplication::clipboard()->setText(text(paste));
        grid_->setCurrentCell(1, 1);
        key(Qt::Key_V, Qt::ControlModifier);
    }
    QGuiApplication::clipboard()->clear();
    QVERIFY(grid_->cellString(1, 1) == text(int(pasted.size())));
    QCOMPARE(history_->count(), kept);
    QVERIFY(window_->findChild<CountHistory*>()->heldBytes() <= CountHistory::kByteBudget);

    const QPointer<QMenu> menu = openGridCellMenu(grid_, 3, 2);
    QVERIFY(menu);
    QCOMPARE(menu->actions()[0]->text(), kept > 0 ? QString("Undo Paste") : QString("Undo"));
    QCOMPARE(menu->actions()[0]->isEnabled(), kept > 0);
    QTest::keyClick(menu, Qt::Key_Escape);
    WAIT_VERIFY(!menu || !menu->isVisible());

    for (int undo = 0; undo <= kept; ++undo) key(Qt::Key_Z, Qt::ControlModifier);
    const QString shown = grid_->cellString(1, 1);
    QCOMPARE(shown.size(), pasted[shownFirst - 1]);
    QVERIFY(shown == text(shownFirst));
}

// The cell menu's first items are Undo and Redo with the step's name and the shortcut texts,
// enabled as they apply; choosing one does what the keys do. Cell (2, 1) holds "5" before each
// row's actions.
void CountHistoryTest::cellMenuOffersUndoAndRedo_data() {
    QTest::addColumn<std::function<void(CountHistoryTest*)>>("before");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<QByteArray>("choose");  // an item's object name, or nothing
    QTest::addColumn<QString>("textAfter");  // of cell (2, 1)
    using Action = std::function<void(CountHistoryTest*)>;
    const auto clear = [](auto* t) { t->trigger("Clear1"); };
    QTest::newRow("nothing done") << Action([](auto*) {}) << QStringList{"Undo", "Redo"}
                                  << QList<bool>{false, false} << QByteArray() << "5";
    QTest::newRow("after Clear") << Action(clear) << QStringList{"Undo Clear", "Redo"}
                                 << QList<bool>{true, false} << QByteArray("cellMenuUndo") << "5";
    QTest::newRow("after Clear and its undo") << Action([clear](auto* t) {
        clear(t);
        t->key(Qt::Key_Z, Qt::ControlModifier);
    }) << QStringList{"Undo", "Redo Clear"} << QList<bool>{false, true}
                                              << QByteArray("cellMenuRedo") << "0";
    QTest::newRow("while editing") << Action([clear](auto* t) {
        clear(t);
        t->key(Qt::Key_F2);
    }) << QStringList{"Undo Clear", "Redo"}
                                   << QList<bool>{false, false} << QByteArray() << "0";
}

void CountHistoryTest::cellMenuOffersUndoAndRedo() {
    QFETCH(std::function<void(CountHistoryTest*)>, before);
    QFETCH(QStringList, captions);
    QFETCH(QList<bool>, enabled);
    QFETCH(QByteArray, choose);
    QFETCH(QString, textAfter);
    writeCell(2, 1, "5");
    before(this);
    const QPointer<QMenu> menu = openGridCellMenu(grid_, 3, 2);
    QVERIFY(menu);
    const QList<QAction*> items = menu->actions();
    QCOMPARE(QStringList({items[0]->text(), items[1]->text()}), captions);
    QCOMPARE(QList<bool>({items[0]->isEnabled(), items[1]->isEnabled()}), enabled);
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3]->text(), QString("Cut"));
    QCOMPARE(items[0]->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QVERIFY(items[0]->isShortcutVisibleInContextMenu() &&
            items[1]->isShortcutVisibleInContextMenu());
    if (choose.isEmpty()) {
        QTest::keyClick(menu, Qt::Key_Escape);
    } else {
        QVERIFY(clickMenuItem(menu, choose.constData()));
    }
    WAIT_VERIFY(!menu || !menu->isVisible());
    QCOMPARE(grid_->cellString(2, 1), textAfter);
}

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Application app(argc, argv);
    CountHistoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "count_history_test.moc"
