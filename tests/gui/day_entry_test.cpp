// Getting a day in and out of the main window's grid, as a user would: a count sheet pasted with
// the hours in rows or in the grid's own layout, a paste that does not fit, the cells the check
// refused marked, Delete and Cut, what is typed into an open editor counting at Save and Run
// Simulation, and the day's totals under the grid as they follow the check, Load, undo and a
// closed editor.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QUndoStack>
#include <functional>

#include "grid_reading.h"
#include "gui/main_window.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "platform/application.h"
#include "platform/grid_model.h"
#include "platform/string_grid.h"
#include "user_input.h"
#include "waits.h"

namespace {

// Every data cell's text, Cars row first.
QStringList dataTexts(const StringGrid* grid) {
    QStringList texts;
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 24; ++col) texts << grid->cellString(col, row);
    }
    return texts;
}

// A count sheet's rows: hour h has 10 h cars and h people.
QString sheet(bool headings) {
    QStringList rows;
    if (headings) rows << "Hour\tCars\tPeople";
    for (int hour = 1; hour <= 24; ++hour) {
        rows << (headings ? QString::number(hour) + '\t' : QString()) + QString::number(hour * 10) +
                    '\t' + QString::number(hour);
    }
    return rows.join("\r\n") + "\r\n";
}

}  // namespace

class DayEntryTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aSheetWithTheHoursInRowsIsOnePaste_data();
    void aSheetWithTheHoursInRowsIsOnePaste();
    void cellsOutsideTheGridAreToldOfAfterThePaste();
    void deleteAndCutAreOneStepEach_data();
    void deleteAndCutAreOneStepEach();
    void refusedCellsAreMarkedUntilTheirTextChanges();
    void whatIsTypedCountsWithTheEditorOpen_data();
    void whatIsTypedCountsWithTheEditorOpen();
    void theTotalsFollowTheCheckLoadAndUndo();
    void theTotalsFollowAnEditorClosedWithEnter();
    void theTotalsLineIsNamedAndInTheWindow();

private:
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { pressKey(grid_, key, modifiers); }
    // Right-presses the cell and clicks the cell menu's item of that caption.
    void chooseFromCellMenu(int col, int row, const QString& caption);
    // The totals, after the day that the line begins with (its own test is in day_details_window_test).
    QString totalsLine() const { return window_->totals()->text().section("   ", 1); }
    // The cells the grid's model marks refused, as "hour,row", and what it says of each.
    QStringList markedCells() const;
    QString whyMarked(int col, int row) const {
        return grid_->modelIndex(col, row).data(Qt::ToolTipRole).toString();
    }
    QUndoStack* history() const { return window_->findChild<QUndoStack*>("countHistory"); }
};

void DayEntryTest::init() { openMainWindow(Start::Active); }

void DayEntryTest::cleanup() { closeMainWindow(); }

QStringList DayEntryTest::markedCells() const {
    QStringList marked;
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 24; ++col) {
            if (grid_->modelIndex(col, row).data(GridModel::kRefusedRole).toBool()) {
                marked << QStringLiteral("%1,%2").arg(col).arg(row);
            }
        }
    }
    return marked;
}

void DayEntryTest::chooseFromCellMenu(int col, int row, const QString& caption) {
    QMenu* menu = openGridCellMenu(grid_, col, row);
    QVERIFY(menu);
    QAction* item = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) item = action;
    }
    QVERIFY2(item, qPrintable("the cell menu has no " + caption));
    clickMenuItem(menu, item);
    WAIT_VERIFY(!shownCellMenu(grid_));
}

void DayEntryTest::aSheetWithTheHoursInRowsIsOnePaste_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QStringList>("cars");
    QTest::addColumn<QStringList>("people");

    QStringList tens, ones, zeros;
    for (int hour = 1; hour <= 24; ++hour) {
        tens << QString::number(hour * 10);
        ones << QString::number(hour);
        zeros << "0";
    }
    QTest::newRow("24 x 2, Ctrl+V on hour 9's people")
        << sheet(false) << QPoint(9, 2) << false << tens << ones;
    QTest::newRow("headings, the cell menu on hour 20")
        << sheet(true) << QPoint(20, 1) << true << tens << ones;
    QTest::newRow("one column into the people row")
        << tens.join('\n') << QPoint(24, 2) << false << zeros << tens;

    // The grid's own layout from a spreadsheet that formats its counts: hour h has 100 h cars.
    QStringList hours{"Hours"}, cars{"Cars"}, people{"People"}, hundreds;
    for (int hour = 1; hour <= 24; ++hour) {
        hours << QString::number(hour);
        cars << QLocale(QLocale::English).toString(hour * 100);
        people << QString::number(hour);
        hundreds << QString::number(hour * 100);
    }
    QTest::newRow("the grid's layout, counts in thousands, on hour 9's people")
        << QStringList{hours.join('\t'), cars.join('\t'), people.join('\t')}.join("\r\n")
        << QPoint(9, 2) << false << hundreds << ones;
}

// The whole day in one paste, whatever the current cell, and one step to undo.
void DayEntryTest::aSheetWithTheHoursInRowsIsOnePaste() {
    QFETCH(QString, clipboard);
    QFETCH(QPoint, current);
    QFETCH(bool, byMenu);
    QFETCH(QStringList, cars);
    QFETCH(QStringList, people);
    QApplication::clipboard()->setText(clipboard);
    grid_->setCurrentCell(current.x(), current.y());
    if (byMenu) {
        chooseFromCellMenu(current.x(), current.y(), "Paste");
    } else {
        key(Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(dataTexts(grid_), cars + people);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->undoText(), QString("Paste"));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(dataTexts(grid_), QStringList(48, "0"));
}

// The box comes once the paste is made, and answering it keeps the paste.
void DayEntryTest::cellsOutsideTheGridAreToldOfAfterThePaste() {
    QString title;
    QString text;
    QString shownUnderTheBox;
    answers_->then([&](QWidget* box) {
        shownUnderTheBox = grid_->cellString(24, 2);
        ModalAnswers::readMessage(&title, &text)(box);
    });
    QApplication::clipboard()->setText("a\tb\tc\nd\te\tf\n");
    grid_->setCurrentCell(23, 2);
    key(Qt::Key_V, Qt::ControlModifier);
    WAIT_VERIFY(answers_->done());
    QCOMPARE(text, QString("4 values were not pasted: they fall outside the grid."));
    QCOMPARE(title, static_cast<Application*>(QCoreApplication::instance())->title());
    QCOMPARE(shownUnderTheBox, QString("b"));
    QCOMPARE(grid_->cellString(23, 2), QString("a"));
    QCOMPARE(grid_->cellString(24, 2), QString("b"));
    QCOMPARE(history()->count(), 1);
}

void DayEntryTest::deleteAndCutAreOneStepEach_data() {
    QTest::addColumn<std::function<void(DayEntryTest*)>>("act");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("copies");
    using Act = std::function<void(DayEntryTest*)>;
    QTest::newRow("Delete key") << Act([](auto* t) { t->key(Qt::Key_Delete); }) << "Delete"
                                << false;
    QTest::newRow("Ctrl+X") << Act([](auto* t) { t->key(Qt::Key_X, Qt::ControlModifier); }) << "Cut"
                            << true;
    QTest::newRow("cell menu, Delete")
        << Act([](auto* t) { t->chooseFromCellMenu(4, 1, "Delete"); }) << "Delete" << false;
    QTest::newRow("cell menu, Cut")
        << Act([](auto* t) { t->chooseFromCellMenu(4, 2, "Cut"); }) << "Cut" << true;
}

// The range hours 3 to 5 of both rows, cleared to 0 as one step that undo and redo take whole.
void DayEntryTest::deleteAndCutAreOneStepEach() {
    QFETCH(std::function<void(DayEntryTest*)>, act);
    QFETCH(QString, name);
    QFETCH(bool, copies);
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 24; ++col) writeCell(col, row, QString::number(col * 10 + row));
    }
    const QStringList before = dataTexts(grid_);
    QApplication::clipboard()->setText("old");
    grid_->selectRange(QRect(QPoint(3, 1), QPoint(5, 2)));
    act(this);

    QStringList after = before;
    for (const int at : {2, 3, 4, 26, 27, 28}) after[at] = "0";
    QCOMPARE(dataTexts(grid_), after);
    QCOMPARE(grid_->selection(), QRect(QPoint(3, 1), QPoint(5, 2)));
    QCOMPARE(QApplication::clipboard()->text(),
             copies ? QString("31\t41\t51\n32\t42\t52") : QString("old"));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->undoText(), name);
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(dataTexts(grid_), before);
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(dataTexts(grid_), after);
}

// A day pasted with a word and blanks in it: once the check has refused them (its box as
// always), those two cells show their kept counts marked, to the pointer and to screen readers,
// through later checks, until a count is typed over one.
void DayEntryTest::refusedCellsAreMarkedUntilTheirTextChanges() {
    writeCell(6, 1, "575");
    QVERIFY(pressGridCell(grid_, 1, 1));  // the check takes 575 as hour 6's cars
    QCOMPARE(window_->state().day.table[6].cars, 575);
    QStringList rows;
    for (int hour = 1; hour <= 24; ++hour) {
        rows << (hour == 6 ? QString("n/a") : QString::number(hour * 10)) + '\t' +
                    (hour == 9 ? QString("  ") : QString::number(hour));
    }
    QApplication::clipboard()->setText(rows.join("\r\n"));
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(markedCells(), QStringList());  // a paste runs no check

    QString report;
    answers_->then(ModalAnswers::readMessage(nullptr, &report));
    key(Qt::Key_Down);
    WAIT_VERIFY(answers_->done());
    QCOMPARE(report, QString("\nLetter Found!\nInteger Expected!"));
    QCOMPARE(grid_->cellString(6, 1), QString("575"));
    QCOMPARE(grid_->cellString(9, 2), QString("0"));
    QCOMPARE(markedCells(), (QStringList{"6,1", "9,2"}));
    const QString kept575("Not a whole number: the count 575 is kept");
    QCOMPARE(whyMarked(6, 1), kept575);
    QCOMPARE(whyMarked(9, 2), QString("Not a whole number: the count 0 is kept"));
    QCOMPARE(grid_reading::cellAt(grid_, 6, 1)->text(QAccessible::Description), kept575);
    QCOMPARE(grid_reading::cellAt(grid_, 7, 1)->text(QAccessible::Description), QString());

    // The next check reads the kept counts as counts, which does not make them counted. (With no
    // window manager to hand it back, the window takes the focus again after the box.)
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get(), kHangLimitMs));
    QVERIFY(pressGridCell(grid_, 6, 1));
    QCOMPARE(markedCells(), (QStringList{"6,1", "9,2"}));

    typeText(grid_, "612");
    key(Qt::Key_Return);
    QVERIFY(!grid_->editorOpen());
    QCOMPARE(markedCells(), QStringList{"9,2"});
    QCOMPARE(grid_reading::cellAt(grid_, 6, 1)->text(QAccessible::Description), QString());
    QVERIFY(pressGridCell(grid_, 9, 2));
    QCOMPARE(window_->state().day.table[6].cars, 612);
    QCOMPARE(markedCells(), QStringList{"9,2"});

    // Resting the pointer on the cell still marked says why.
    const QPoint at = grid_->cellRect(9, 2).center();
    QHelpEvent rest(QEvent::ToolTip, at, grid_->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid_->viewport(), &rest);
    WAIT_VERIFY(QToolTip::isVisible());
    QTextDocument tip;  // what the tip's label makes of its text
    tip.setHtml(QToolTip::text());
    QCOMPARE(tip.toPlainText(), QString("Not a whole number: the count 0 is kept"));
    QToolTip::hideText();
}

// Typed into cell (1, 1), the editor still open, the text is what Save and Run Simulation count:
// also in a blank cell, which they fill with 0 otherwise, and blank itself, which counts 0.
void DayEntryTest::whatIsTypedCountsWithTheEditorOpen_data() {
    QTest::addColumn<QString>("before");    // the cell's text
    QTest::addColumn<QStringList>("keys");  // "F2" and "Backspace", or a text to type
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("counted");
    QTest::newRow("a count, Save") << "0" << QStringList{"42"} << QByteArray("Save1") << 42;
    QTest::newRow("into a blank cell, Save")
        << "" << QStringList{"42"} << QByteArray("Save1") << 42;
    QTest::newRow("into a blank cell, Run Simulation")
        << "" << QStringList{"17"} << QByteArray("RunSimulation1") << 17;
    QTest::newRow("blanked, Save")
        << "5" << QStringList{"F2", "Backspace"} << QByteArray("Save1") << 0;
}

void DayEntryTest::whatIsTypedCountsWithTheEditorOpen() {
    QFETCH(QString, before);
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, command);
    QFETCH(int, counted);
    writeCell(1, 1, before);
    window_->state().day.table[1].cars = 3;
    for (const QString& step : keys) {
        if (step == "F2") {
            key(Qt::Key_F2);
        } else if (step == "Backspace") {
            key(Qt::Key_Backspace);
        } else {
            typeText(grid_, step);
        }
    }
    QVERIFY(grid_->editorOpen());
    if (command == "Save1") answers_->then(ModalAnswers::typeFileName("typed.Sim"));
    QVERIFY(chooseMenuItem(window_.get(), command.constData()));
    WAIT_VERIFY(answers_->done());

    QCOMPARE(window_->state().day.table[1].cars, counted);
    QCOMPARE(grid_->cellString(1, 1), QString::number(counted));
    if (command != "Save1") return;
    QFile saved(dir_->filePath("typed.Sim"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readLine(), QString::number(counted).toLatin1() + "\r\n");
}

// The line shows the counts as the check reads them: it follows the check, not the keys typed
// into the open editor; Load's counts; and an undo's texts.
void DayEntryTest::theTotalsFollowTheCheckLoadAndUndo() {
    const QString empty("Cars 0   People 0   Peak: cars hour 1 (0), people hour 1 (0)");
    QCOMPARE(totalsLine(), empty);

    grid_->setCurrentCell(18, 1);
    typeText(grid_, "1330");
    QVERIFY(grid_->editorOpen());
    QCOMPARE(totalsLine(), empty);
    QVERIFY(pressGridCell(grid_, 18, 2));  // closes the editor; the press checks the grid
    QCOMPARE(totalsLine(), QString("Cars 1,330   People 0   Peak: cars hour 18 (1,330), people "
                                   "hour 1 (0)"));

    QFile file(dir_->filePath("day.Sim"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int hour = 1; hour <= 24; ++hour) {
        file.write(hour == 7 ? "2147483647\r\n-5\r\n" : "100\r\n20\r\n");
    }
    file.close();
    answers_->then(ModalAnswers::typeFileName("day.Sim"));
    QVERIFY(chooseMenuItem(window_.get(), "Load1"));
    WAIT_VERIFY(answers_->done());
    const QString loaded(
        "Cars 2,147,485,947   People 455   Peak: cars hour 7 (2,147,483,647), "
        "people hour 1 (20)");
    QCOMPARE(totalsLine(), loaded);
    // The widened line is in the window whole, as wider columns are.
    QVERIFY(window_->centralWidget()->rect().contains(window_->totals()->geometry()));

    key(Qt::Key_Z, Qt::ControlModifier);  // the Load undone
    QCOMPARE(grid_->cellString(7, 1), QString("0"));
    QCOMPARE(totalsLine(), QString("Cars 1,330   People 0   Peak: cars hour 18 (1,330), people "
                                   "hour 1 (0)"));
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(totalsLine(), loaded);

    QVERIFY(chooseMenuItem(window_.get(), "Clear1"));
    QCOMPARE(totalsLine(), empty);
}

// An edit closed with Enter, which runs no check, shows in the line as the check will read it;
// Escape puts the line back with the text.
void DayEntryTest::theTotalsFollowAnEditorClosedWithEnter() {
    grid_->setCurrentCell(18, 1);
    typeText(grid_, "1330");
    key(Qt::Key_Return);
    QVERIFY(!grid_->editorOpen());
    const QString typed("Cars 1,330   People 0   Peak: cars hour 18 (1,330), people hour 1 (0)");
    QCOMPARE(totalsLine(), typed);
    QCOMPARE(window_->state().day.table[18].cars, 0);  // no check ran

    grid_->setCurrentCell(3, 2);
    typeText(grid_, "4a");  // refused by the check: it will keep 0
    key(Qt::Key_Return);
    QCOMPARE(totalsLine(), typed);
    key(Qt::Key_F2);
    typeText(grid_, "0");
    key(Qt::Key_Escape);
    QCOMPARE(totalsLine(), typed);
    key(Qt::Key_Return);  // opens the editor again
    typeText(grid_, "25");
    key(Qt::Key_Return);
    QCOMPARE(totalsLine(),
             QString("Cars 1,330   People 25   Peak: cars hour 18 (1,330), people hour 3 (25)"));
}

// Screen readers name it and read the line as its text, whole or by character, as it is now;
// it stands under the grid in the window's font.
void DayEntryTest::theTotalsLineIsNamedAndInTheWindow() {
    QLabel* line = window_->findChild<QLabel*>("DayTotals");
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(line);
    QVERIFY(readable);
    QCOMPARE(readable->role(), QAccessible::StaticText);
    QCOMPARE(readable->text(QAccessible::Name), QString("Day's totals"));
    QAccessibleTextInterface* text = readable->textInterface();
    QVERIFY2(text, "the line gives screen readers no text");
    QCOMPARE(text->text(0, text->characterCount()), line->text());
    typeText(grid_, "1234");
    key(Qt::Key_Down);
    QVERIFY2(line->text().contains("1,234"), qPrintable(line->text()));
    QCOMPARE(text->text(0, text->characterCount()), line->text());
    // Each character where it is drawn, in the line's place on the screen.
    const QRect onScreen(line->mapToGlobal(QPoint(0, 0)), line->size());
    QVERIFY(onScreen.contains(text->characterRect(0)));
    QVERIFY(text->characterRect(1).left() > text->characterRect(0).left());
    QCOMPARE(text->offsetAtPoint(text->characterRect(3).center()), 3);
    QCOMPARE(line->font(), window_->font());
    QVERIFY(line->geometry().top() > grid_->geometry().bottom());
    QVERIFY(window_->centralWidget()->rect().contains(line->geometry()));
}

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Application app(argc, argv);
    DayEntryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "day_entry_test.moc"
