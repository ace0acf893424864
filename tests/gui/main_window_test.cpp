// The main window driven as a user would: presses, keys, wheel, menu items and real dialogs.
#include "gui/main_window.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "core/failure_codes.h"
#include "core/failure_text.h"
#include "core/host_files.h"
#include "core/number_texts.h"
#include "gui/simulation_window.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "platform/application.h"
#include "platform/message_boxes.h"
#include "platform/string_grid.h"
#include "platform/window_placement.h"
#include "user_input.h"
#include "waits.h"

namespace {

QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(file.readAll());
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray simulationBytes(const std::function<int(int line)>& value) {
    QByteArray bytes;
    for (int line = 1; line <= 48; ++line) bytes += QByteArray::number(value(line)) + "\r\n";
    return bytes;
}

}  // namespace

class MainWindowTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithHeadingsZerosAndWidthsFromTheFont();
    void wholeDayFitsInLiberationSansAtElevenPixels();
    void fontsAppliesTheChosenFontAsAtStartUp_data();
    void fontsAppliesTheChosenFontAsAtStartUp();
    void cancelledFontsChangesNothing();
    void menuHasTheCaptionsInOrderWithoutShortcuts();
    void gridIsNamedForScreenReaders();
    void screenReadersReachTheCaptionAndTheSimulation();
    void theMenuBarShowsTheTitleTheKeyboardReached();
    void theWindowShowsTheProgramsIcon();
    void userActionsRunTheCheck_data();
    void userActionsRunTheCheck();
    void aRealAndALetterAreReportedAndRewritten_data();
    void aRealAndALetterAreReportedAndRewritten();
    void pastedTextsAreReportedAtTheNextMove_data();
    void pastedTextsAreReportedAtTheNextMove();
    void pastedTextsReachTheDayAsTheyAre();
    void warningBoxHasItsCaptionIconAndButtons();
    void typedNumberIsSavedWithoutClickingElsewhere();
    void saveAndLoadThroughTheFileDialogs();
    void aSaveTheCheckRefusesWritesNothing_data();
    void aSaveTheCheckRefusesWritesNothing();
    void aPendingReportComesAgainAndBlocksLoad_data();
    void aPendingReportComesAgainAndBlocksLoad();
    void aFileLeftUnfinishedIsOfferedItsBackup();
    void cancelledLoadStillRewritesTheGrid();
    void failedLoadShowsTheFailureBoxAndKeepsTheGrid();
    void theFailureBoxIsAsWideAsItsTitle_data();
    void theFailureBoxIsAsWideAsItsTitle();
    void anIndexOutOfRangeEndsTheCommandInTheFailureBox();
    void clearSetsEveryCountToZero();
    void printWithARealOrAWordShowsTheReportAndNoPrintDialog_data();
    void printWithARealOrAWordShowsTheReportAndNoPrintDialog();
    void minimiseMinimises();
    void startUpWithABadColourFileShowsTheFailureFirst();
    void everyEndingGivesExitCodeZero_data();
    void everyEndingGivesExitCodeZero();

private:
    void pressCell(int col, int row);
    void type(const QString& text);
    void trigger(const char* action);
    void chooseFont(const QFont& font, QFont* offered);
    QString path(const QString& name) const { return dir_->filePath(name); }
};

void MainWindowTest::init() { openMainWindow(Start::Active); }

void MainWindowTest::cleanup() { closeMainWindow(); }

void MainWindowTest::pressCell(int col, int row) {
    QVERIFY2(pressGridCell(grid_, col, row), "the cell is out of view");
}

void MainWindowTest::type(const QString& text) { typeText(grid_, text); }

void MainWindowTest::trigger(const char* action) {
    QVERIFY2(chooseMenuItem(window_.get(), action), action);
}

void MainWindowTest::startsWithHeadingsZerosAndWidthsFromTheFont() {
    QCOMPARE(window_->windowTitle(), QString("Main"));
    // The designed client area (the outer size less the frame) scales with the font's text height.
    const QMargins frame = window_->windowHandle()->frameMargins();
    WAIT_COMPARE(
        window_->frameGeometry().size(),
        scaled(QSize(570, 212).shrunkBy(frame), fontScale(window_->font())).grownBy(frame));
    QCOMPARE(grid_->cellString(0, 0), QString("Hours"));
    QCOMPARE(grid_->cellString(0, 1), QString("Cars"));
    QCOMPARE(grid_->cellString(0, 2), QString("People"));
    // Every label fits its column with room to spare: the column is the whole part of six
    // fifths of the widest label (integer bounds, so no product is recomputed here).
    const QFontMetrics metrics(window_->font());
    const int labelColumn = grid_->colWidth(0);
    int widest = 0;
    for (const char* label : {"Hours", "Cars", "People"}) {
        const int width = metrics.horizontalAdvance(label);
        QVERIFY2(width < labelColumn, label);
        widest = std::max(widest, width);
    }
    QVERIFY(labelColumn * 5 <= widest * 6 && widest * 6 < (labelColumn + 1) * 5);
    // Three digits, the widest count an hour column is made for, fill it exactly.
    const int threeDigits = metrics.horizontalAdvance("999");
    for (int h = 1; h <= 24; ++h) {
        QCOMPARE(grid_->cellString(h, 0), QString::number(h));
        QCOMPARE(grid_->cellString(h, 1), QString("0"));
        QCOMPARE(grid_->cellString(h, 2), QString("0"));
        QCOMPARE(grid_->colWidth(h), threeDigits);
    }
    QCOMPARE(QPoint(grid_->col(), grid_->row()), QPoint(1, 1));
    QCOMPARE(readAll(path("CarData.Ini")), QString("0\r\n0\r\n0\r\n"));
    QCOMPARE(window_->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                       Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint),
             Qt::WindowFlags());
}

// The windows' font on Linux has the designed font's widths: "999" is 18 pixels, and the whole
// day is in view without scrolling.
void MainWindowTest::wholeDayFitsInLiberationSansAtElevenPixels() {
    const QFontInfo used(window_->font());
    QCOMPARE(used.family(), QString("Liberation Sans"));
    QCOMPARE(used.pixelSize(), 11);
    for (int h = 1; h <= 24; ++h) QCOMPARE(grid_->colWidth(h), 18);
    QVERIFY(!grid_->horizontalScrollBar()->isVisible());
    QVERIFY(grid_->viewport()->rect().contains(grid_->cellRect(24, 2)));
}

// Picks the font in the open font dialog and presses its Ok button (or, without a font, presses
// Escape); `offered` receives the font the dialog started with.
void MainWindowTest::chooseFont(const QFont& font, QFont* offered) {
    answers_->then([font, offered](QWidget* modal) {
        auto* dialog = qobject_cast<QFontDialog*>(modal);
        QVERIFY2(dialog, "expected the font dialog");
        *offered = dialog->currentFont();
        if (font == QFont()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        dialog->setCurrentFont(font);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    trigger("Fonts1");
    QVERIFY(answers_->done());
}

void MainWindowTest::fontsAppliesTheChosenFontAsAtStartUp_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("wholeDay");  // in view on the 800 x 600 offscreen screen
    QTest::newRow("small") << "Liberation Sans" << 6 << true;
    QTest::newRow("larger") << "Liberation Sans" << 10 << true;
    QTest::newRow("wide family") << "DejaVu Sans" << 8 << true;
    QTest::newRow("too large for the screen") << "Liberation Sans" << 20 << false;
}

// Ok in the Fonts dialog lays the grid out in the chosen font by the start-up rules and grows the
// window to hold it; the texts, the current cell, the open editor and the table stay, and no
// check runs.
void MainWindowTest::fontsAppliesTheChosenFontAsAtStartUp() {
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, wholeDay);
    const QFont chosen(family, points);
    QCOMPARE(QFontInfo(chosen).family(), family);
    pressCell(4, 1);
    type("45");
    window_->state().day.table[5].cars = 7;
    writeCell(5, 1, "7");
    writeCell(6, 2, "typed");
    QStringList texts;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 25; ++col) texts << grid_->cellString(col, row);
    }
    const QSignalSpy clicks(grid_, &StringGrid::cellClicked);
    const QFont before = window_->font();

    QFont offered;
    chooseFont(chosen, &offered);
    QCOMPARE(offered.family(), before.family());

    QCOMPARE(QFontInfo(window_->font()).family(), family);
    QCOMPARE(window_->font().pointSize(), points);
    const QFontMetrics metrics(window_->font());
    for (int h = 1; h <= 24; ++h) QCOMPARE(grid_->colWidth(h), metrics.horizontalAdvance("999"));
    const int widest =
        std::max({metrics.horizontalAdvance("Hours"), metrics.horizontalAdvance("Cars"),
                  metrics.horizontalAdvance("People")});
    QVERIFY(grid_->colWidth(0) * 5 <= widest * 6 && widest * 6 < (grid_->colWidth(0) + 1) * 5);
    QCOMPARE(grid_->rowHeight(), scaled(24, fontScale(window_->font())));

    QStringList after;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 25; ++col) after << grid_->cellString(col, row);
    }
    QCOMPARE(after, texts);
    QCOMPARE(QPoint(grid_->col(), grid_->row()), QPoint(4, 1));
    QVERIFY(grid_->editorOpen());
    QCOMPARE(grid_->editor()->text(), QString("45"));
    QCOMPARE(window_->state().day.table[5].cars, 7);
    QCOMPARE(window_->state().day.table[4].cars, 0);
    QCOMPARE(clicks.count(), 0);

    // The whole day is in view when the screen has room for it; the window never leaves the
    // screen's available area, and holds its grid.
    const QRect available = window_->screen()->availableGeometry();
    QVERIFY(available.contains(window_->frameGeometry()));
    const QRect gridInWindow(grid_->mapTo(window_.get(), QPoint()), grid_->size());
    QVERIFY(window_->rect().contains(gridInWindow));
    WAIT_COMPARE(grid_->horizontalScrollBar()->isVisible(), !wholeDay);
    if (wholeDay) WAIT_VERIFY(grid_->viewport()->rect().contains(grid_->cellRect(24, 2)));
    WAIT_VERIFY(grid_->viewport()->rect().contains(grid_->cellRect(grid_->col(), 2)));
}

void MainWindowTest::cancelledFontsChangesNothing() {
    const QFont before = window_->font();
    const QSize size = window_->size();
    const int hourWidth = grid_->colWidth(1);
    QFont offered;
    chooseFont(QFont(), &offered);
    QCOMPARE(offered.family(), before.family());
    QCOMPARE(window_->font(), before);
    QCOMPARE(window_->size(), size);
    QCOMPARE(grid_->colWidth(1), hourWidth);
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
}

void MainWindowTest::menuHasTheCaptionsInOrderWithoutShortcuts() {
    QStringList bar;
    for (QAction* item : window_->menuBar()->actions()) bar << item->text();
    QCOMPARE(bar, QStringList({"Data", "Layout", "Run Simulation", "Minimise", "Exit"}));
    QStringList data;
    for (QAction* item : window_->findChild<QMenu*>("Data1")->actions()) {
        data << (item->isSeparator() ? QString("-") : item->text());
    }
    QCOMPARE(data, QStringList({"Save", "Load", "Clear", "-", "Print", "Print Setup"}));
    QStringList layout;
    for (QAction* item : window_->findChild<QMenu*>("Layout1")->actions()) layout << item->text();
    QCOMPARE(layout, QStringList({"Colours", "Fonts"}));
    for (QAction* item : window_->findChildren<QAction*>()) {
        QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
        QVERIFY2(!item->text().contains('&'), qPrintable(item->text()));
        QVERIFY(item->isEnabled());
    }
}

void MainWindowTest::gridIsNamedForScreenReaders() {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    QVERIFY(grid);
    QCOMPARE(grid->role(), QAccessible::Table);
    QCOMPARE(grid->text(QAccessible::Name), QString("Hourly counts"));
    QCOMPARE(grid->text(QAccessible::Description),
             QString("Cars and people counted in each hour of the day"));
}

namespace {

// How many pixels of the bar's image inside the rectangle have the colour.
int pixelsOfColour(const QImage& image, const QRect& rect, QColor colour) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) count += image.pixelColor(x, y) == colour;
    }
    return count;
}

}  // namespace

// A bare Alt press makes the bar active with its first title highlighted, and Right moves the
// highlight on, while no menu is open.
// As a screen reader walks the accessibility tree: the table's caption is the corner's text, and
// the Simulation window is a window named by its title. (The totals line: day_entry_test.)
void MainWindowTest::screenReadersReachTheCaptionAndTheSimulation() {
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(grid_);
    QVERIFY(grid && grid->tableInterface());
    QAccessibleInterface* caption = grid->tableInterface()->caption();
    QVERIFY2(caption, "the table has no caption");
    QCOMPARE(caption->text(QAccessible::Name), grid_->cellString(0, 0));
    QCOMPARE(caption->text(QAccessible::Name), QString("Hours"));
    QCOMPARE(caption->role(), QAccessible::StaticText);
    // The cells are still the table's, with the table as their parent.
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(1, 2);
    QVERIFY(cell);
    QCOMPARE(cell->parent(), grid);

    trigger("RunSimulation1");
    QVERIFY(window_->simulation());
    QAccessibleInterface* simulation = QAccessible::queryAccessibleInterface(window_->simulation());
    QVERIFY(simulation);
    QCOMPARE(simulation->role(), QAccessible::Window);
    QCOMPARE(simulation->text(QAccessible::Name), QString("Simulation"));
}

void MainWindowTest::theMenuBarShowsTheTitleTheKeyboardReached() {
    QMenuBar* bar = window_->menuBar();
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    auto highlighted = [&](const char* name) {
        const QImage image = bar->grab().toImage();
        const QRect title = bar->actionGeometry(window_->findChild<QAction*>(name));
        return pixelsOfColour(image, title, highlight) > title.width() * title.height() / 3;
    };
    QVERIFY(!highlighted("Data1"));
    QTest::keyClick(grid_, Qt::Key_Alt, Qt::AltModifier);
    WAIT_VERIFY(bar->hasFocus());
    QVERIFY(highlighted("Data1"));
    QTest::keyClick(bar, Qt::Key_Right);
    QVERIFY(!highlighted("Data1"));
    QVERIFY(highlighted("Layout1"));
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QTest::keyClick(bar, Qt::Key_Escape);
}

// The title bar, the task bar and Alt+Tab show the program's own icon in the sizes they use.
void MainWindowTest::theWindowShowsTheProgramsIcon() {
    const QIcon icon = window_->windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 24, 32, 48, 256}) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }
    // A drawn image: opaque in the middle, transparent in the corner.
    const QImage image = icon.pixmap(QSize(32, 32), 1.0).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(image.pixelColor(16, 16).alpha(), 255);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

// The grid's click event runs the grid check: one row per kind of user action (the event rules
// themselves are the string grid's, tested there). Each row: what the user does, how many click
// events it raises, and what the text "007", written by the program into cell (20, 2), then
// shows: "7" once a check ran. Print and Run Simulation run the check themselves, without a
// click event.
void MainWindowTest::userActionsRunTheCheck_data() {
    QTest::addColumn<std::function<void(MainWindowTest*)>>("act");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("shownAfter");
    using Act = std::function<void(MainWindowTest*)>;
    QTest::newRow("press on a data cell") << Act([](auto* t) { t->pressCell(5, 2); }) << 1 << "7";
    QTest::newRow("key move") << Act([](auto* t) { pressKey(t->grid_, Qt::Key_Right); }) << 1
                              << "7";
    QTest::newRow("wheel notch towards the user") << Act([](auto* t) {
        turnWheel(t->grid_->viewport(), t->grid_->cellRect(2, 1).center(), -kWheelNotch);
    }) << 1 << "7";
    QTest::newRow("menu Clear") << Act([](auto* t) { t->trigger("Clear1"); }) << 0 << "0";
    const auto cancelled = [](const char* item) {
        return Act([item](MainWindowTest* t) {
            t->answers_->then(ModalAnswers::pressKey(Qt::Key_Escape));
            t->trigger(item);
            WAIT_VERIFY(t->answers_->done());
        });
    };
    QTest::newRow("menu Print, cancelled") << cancelled("Print1") << 0 << "7";
    QTest::newRow("menu Print Setup, cancelled") << cancelled("PrintSetup1") << 0 << "007";
    QTest::newRow("menu Run Simulation")
        << Act([](auto* t) { t->trigger("RunSimulation1"); }) << 0 << "7";
    // Undo and redo put texts back, like typing: "5" typed and committed, undone, and for the
    // redo keys redone.
    const auto typedThen = [](QList<QKeyCombination> keys) {
        return Act([keys](auto* t) {
            t->type("5");
            pressKey(t->grid_, Qt::Key_Return);
            for (QKeyCombination key : keys) pressKey(t->grid_, key.key(), key.keyboardModifiers());
        });
    };
    const QKeyCombination undo(Qt::ControlModifier, Qt::Key_Z);
    QTest::newRow("Ctrl+Z") << typedThen({undo}) << 0 << "007";
    QTest::newRow("Ctrl+Y") << typedThen({undo, QKeyCombination(Qt::ControlModifier, Qt::Key_Y)})
                            << 0 << "007";
    QTest::newRow("Ctrl+Shift+Z")
        << typedThen({undo, QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)})
        << 0 << "007";
}

void MainWindowTest::userActionsRunTheCheck() {
    QFETCH(std::function<void(MainWindowTest*)>, act);
    QFETCH(int, clicks);
    QFETCH(QString, shownAfter);
    grid_->setFocus();
    writeCell(20, 2, "007");
    // Pending bits that a check would reset, and a count no cell shows.
    window_->state().day.errorFlags = kRealConverted;
    window_->state().day.table[9].cars = 4;
    QSignalSpy clickEvents(grid_, &StringGrid::cellClicked);
    act(this);
    QCOMPARE(clickEvents.count(), clicks);
    QCOMPARE(grid_->cellString(20, 2), shownAfter);
    if (shownAfter == "007") {  // no check ran: the table and the error bits are untouched
        QCOMPARE(window_->state().day.errorFlags, kRealConverted);
        QCOMPARE(window_->state().day.table[9].cars, 4);
        QCOMPARE(window_->state().day.table[20].people, 0);
    }
}

namespace {

// A real and a word in a cell: the report each gives and what the cell shows after the check.
void addRealAndWordRows(const char* entered) {
    QTest::addColumn<QString>(entered);
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("real") << "12.7"
                          << "\nReal Found (Converted).\nInteger Expected!"
                          << "12";
    QTest::newRow("letter") << "abc"
                            << "\nLetter Found!\nInteger Expected!"
                            << "0";
}

}  // namespace

void MainWindowTest::aRealAndALetterAreReportedAndRewritten_data() { addRealAndWordRows("typed"); }

void MainWindowTest::aRealAndALetterAreReportedAndRewritten() {
    QFETCH(QString, typed);
    QFETCH(QString, report);
    QFETCH(QString, shownAfter);
    pressCell(3, 1);
    type(typed);
    QCOMPARE(grid_->cellString(3, 1), typed);
    QString text;
    QString textDuringReport;
    answers_->then([&](QWidget* modal) {
        textDuringReport = grid_->cellString(3, 1);
        ModalAnswers::readMessage(nullptr, &text)(modal);
    });
    pressCell(4, 2);
    WAIT_VERIFY(answers_->done());
    QCOMPARE(text, report);
    QCOMPARE(textDuringReport, typed);
    QCOMPARE(grid_->cellString(3, 1), shownAfter);
    QCOMPARE(window_->state().day.table[3].cars, shownAfter.toInt());
}

void MainWindowTest::pastedTextsAreReportedAtTheNextMove_data() { addRealAndWordRows("pasted"); }

// A paste, like typing, runs no check: the pasted texts stand in the grid until the next move
// checks them, with the usual report.
void MainWindowTest::pastedTextsAreReportedAtTheNextMove() {
    QFETCH(QString, pasted);
    QFETCH(QString, report);
    QFETCH(QString, shownAfter);
    QString text;
    answers_->then(ModalAnswers::readMessage(nullptr, &text));
    QApplication::clipboard()->setText(pasted + "\t7\r\n");
    QTest::keyClick(grid_, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(!answers_->done(), "the paste showed a report");
    QCOMPARE(grid_->cellString(1, 1), pasted);
    QCOMPARE(grid_->cellString(2, 1), QString("7"));
    QCOMPARE(window_->state().day.table[2].cars, 0);

    QTest::keyClick(grid_, Qt::Key_Down);
    WAIT_VERIFY(answers_->done());
    QCOMPARE(text, report);
    QCOMPARE(grid_->cellString(1, 1), shownAfter);
    QCOMPARE(window_->state().day.table[1].cars, shownAfter.toInt());
    QCOMPARE(window_->state().day.table[2].cars, 7);
}

// Any character a user pastes reaches the day as it is, in UTF-8, and the grid shows it back;
// the check reads such a text as a word.
void MainWindowTest::pastedTextsReachTheDayAsTheyAre() {
    const QString pasted = QString::fromUtf8("12 \u20ac\t\u00e9t\u00e9\t\u6708");
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(grid_, Qt::Key_V, Qt::ControlModifier);
    const DayDocument& day = window_->state().day;
    QCOMPARE(day.text({1, SeriesId::Cars}), std::string("12 \xE2\x82\xAC"));
    QCOMPARE(day.text({2, SeriesId::Cars}), std::string("\xC3\xA9t\xC3\xA9"));
    QCOMPARE(day.text({3, SeriesId::Cars}), std::string("\xE6\x9C\x88"));
    QCOMPARE(grid_->cellString(1, 1), pasted.section('\t', 0, 0));
    QCOMPARE(grid_->cellString(3, 1), pasted.section('\t', 2, 2));

    QString text;
    answers_->then(ModalAnswers::readMessage(nullptr, &text));
    QTest::keyClick(grid_, Qt::Key_Down);
    WAIT_VERIFY(answers_->done());
    QCOMPARE(text, QString("\nLetter Found!\nInteger Expected!"));
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
}

void MainWindowTest::warningBoxHasItsCaptionIconAndButtons() {
    window_->move(0, 0);  // the box is centred on the screen, not over the window
    writeCell(2, 2, "x");
    answers_->then([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QString("Warning"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        QVERIFY(box->defaultButton() == box->button(QMessageBox::Ok));
        QVERIFY(box->escapeButton() == box->button(QMessageBox::Cancel));
        const QPoint screenCentre = box->screen()->geometry().center();
        WAIT_VERIFY((box->frameGeometry().center() - screenCentre).manhattanLength() <= 2);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    pressCell(6, 1);
    WAIT_VERIFY(answers_->done());
    QCOMPARE(grid_->cellString(2, 2), QString("0"));
    QCOMPARE(window_->state().day.errorFlags, 17);
}

void MainWindowTest::typedNumberIsSavedWithoutClickingElsewhere() {
    type("42");
    answers_->then(ModalAnswers::typeFileName("typed.Sim"));
    trigger("Save1");
    WAIT_VERIFY(answers_->done());
    QCOMPARE(readAll(path("typed.Sim")).section("\r\n", 0, 0), QString("42"));
}

void MainWindowTest::saveAndLoadThroughTheFileDialogs() {
    pressCell(2, 2);
    type("-5");
    // A name typed without an extension gains ".Sim".
    answers_->then(ModalAnswers::typeFileName("day"));
    trigger("Save1");
    WAIT_VERIFY(answers_->done());
    const QString expected =
        QString::fromLatin1(simulationBytes([](int line) { return line == 4 ? -5 : 0; }));
    QCOMPARE(readAll(path("day.Sim")), expected);

    trigger("Clear1");
    QCOMPARE(grid_->cellString(2, 2), QString("0"));
    // A cancelled Save writes nothing.
    answers_->then(ModalAnswers::pressKey(Qt::Key_Escape));
    trigger("Save1");
    WAIT_VERIFY(answers_->done());
    QCOMPARE(readAll(path("day.Sim")), expected);

    answers_->then(ModalAnswers::typeFileName("day"));
    trigger("Load1");
    WAIT_VERIFY(answers_->done());
    QCOMPARE(window_->state().day.table[2].people, -5);
    QCOMPARE(grid_->cellString(2, 2), QString("-5"));
}

void MainWindowTest::aSaveTheCheckRefusesWritesNothing_data() { addRealAndWordRows("typed"); }

// The check's report comes first, while the cell still shows what was typed; then the grid is
// rewritten, "Data not saved." follows, and nothing is written. The grid holds whole numbers (or
// the kept count) now, so the next Save writes without a box.
void MainWindowTest::aSaveTheCheckRefusesWritesNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, report);
    QFETCH(QString, shownAfter);
    writeCell(4, 2, typed);
    QString first;
    QString second;
    QString shownDuringFirst;
    QString shownDuringSecond;
    answers_->then(ModalAnswers::typeFileName("day.Sim"));
    answers_->then([&](QWidget* modal) {
        shownDuringFirst = grid_->cellString(4, 2);
        ModalAnswers::readMessage(nullptr, &first)(modal);
    });
    answers_->then([&](QWidget* modal) {
        shownDuringSecond = grid_->cellString(4, 2);
        ModalAnswers::readMessage(nullptr, &second)(modal);
    });
    trigger("Save1");
    WAIT_VERIFY(answers_->done());
    QCOMPARE(first, report);
    QCOMPARE(second, QString("\nData not saved."));
    QCOMPARE(shownDuringFirst, typed);
    QCOMPARE(shownDuringSecond, shownAfter);
    QVERIFY(!QFileInfo::exists(path("day.Sim")));
    QCOMPARE(window_->state().day.errorFlags, kDataNotSaved);

    answers_->then(ModalAnswers::typeFileName("day.Sim"));
    trigger("Save1");
    WAIT_VERIFY(answers_->done());
    const int kept = shownAfter.toInt();
    QCOMPARE(
        readAll(path("day.Sim")),
        QString::fromLatin1(simulationBytes([kept](int line) { return line == 8 ? kept : 0; })));
}

void MainWindowTest::aPendingReportComesAgainAndBlocksLoad_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("named");
    QTest::newRow("Save cancelled") << "Save1" << false;
    QTest::newRow("Load cancelled") << "Load1" << false;
    QTest::newRow("Load of a file") << "Load1" << true;
}

// The report of a converted real is pending: a cancelled Save or Load shows it again, and so does
// a Load of a file, which reads nothing. Save fills blank cells first, also when cancelled, and
// runs no check then; Load shows the counts as they are.
void MainWindowTest::aPendingReportComesAgainAndBlocksLoad() {
    QFETCH(QString, item);
    QFETCH(bool, named);
    writeAll(path("day.Sim"), simulationBytes([](int) { return 7; }));
    window_->state().day.errorFlags = kRealConverted;
    writeCell(3, 1, "2.5");
    writeCell(4, 1, "");
    QString text;
    answers_->then(named ? ModalAnswers::typeFileName("day.Sim")
                         : ModalAnswers::pressKey(Qt::Key_Escape));
    answers_->then(ModalAnswers::readMessage(nullptr, &text));
    trigger(item.toLatin1().constData());
    WAIT_VERIFY(answers_->done());
    QCOMPARE(text, QString("\nReal Found (Converted).\nInteger Expected!"));
    QCOMPARE(window_->state().day.errorFlags, kRealConverted);
    QCOMPARE(window_->state().day.table[1].cars, 0);
    QCOMPARE(grid_->cellString(4, 1), QString("0"));
    QCOMPARE(grid_->cellString(3, 1), item == "Save1" ? QString("2.5") : QString("0"));
    QCOMPARE(window_->state().simulationFileName, std::string());
}

// A save killed while it wrote a file in place left it cut short beside the backup of its old
// content; Load names both in a box, and Restore gives the file its old content back.
void MainWindowTest::aFileLeftUnfinishedIsOfferedItsBackup() {
    const QByteArray old = simulationBytes([](int line) { return line == 1 ? 12 : 3; });
    writeAll(path("day.Sim"), old.left(20));
    writeAll(path(".day.Sim.traffic-backup"), old);
    QString shown;
    answers_->then(ModalAnswers::typeFileName("day.Sim"));
    answers_->then([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(box && box->objectName() == "RestoreBox", "not the restore box");
        shown = box->text() + "\n" + box->informativeText();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == "Restore") QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    trigger("Load1");
    WAIT_VERIFY(answers_->done());
    QVERIFY2(shown.contains("\"day.Sim\"") && shown.contains("\".day.Sim.traffic-backup\""),
             qPrintable(shown));
    QCOMPARE(readAll(path("day.Sim")), QString::fromLatin1(old));
    QVERIFY(!QFileInfo::exists(path(".day.Sim.traffic-backup")));
    QCOMPARE(grid_->cellString(1, 1), QString("12"));
    QCOMPARE(grid_->cellString(1, 2), QString("3"));
}

void MainWindowTest::cancelledLoadStillRewritesTheGrid() {
    type("99");
    answers_->then(ModalAnswers::pressKey(Qt::Key_Escape));
    trigger("Load1");
    WAIT_VERIFY(answers_->done());
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
}

void MainWindowTest::failedLoadShowsTheFailureBoxAndKeepsTheGrid() {
    writeAll(path("bad.Sim"), "1\r\n2\r\n3\r\n4\r\nword\r\n");
    writeCell(9, 1, "typed");
    QString title;
    QString text;
    answers_->then(ModalAnswers::typeFileName("bad.Sim"));
    answers_->then(ModalAnswers::readMessage(&title, &text));
    trigger("Load1");
    WAIT_VERIFY(answers_->done());
    QCOMPARE(text, QString("Invalid numeric input."));
    QCOMPARE(title, QString::fromStdString(
                        applicationTitle(QCoreApplication::applicationFilePath().toStdString())));
    QCOMPARE(grid_->cellString(9, 1), QString("typed"));
    QCOMPARE(window_->state().day.table[1].cars, 0);
}

void MainWindowTest::theFailureBoxIsAsWideAsItsTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("program name") << "traffic-counts";
    QTest::newRow("long name") << "traffic-counts-built-for-the-north-bridge-survey";
}

// A short message must not make the box narrower than its title: the title's text in bold, with
// room for at least three frame buttons a title bar high.
void MainWindowTest::theFailureBoxIsAsWideAsItsTitle() {
    QFETCH(QString, title);
    int width = 0;
    answers_->then([&](QWidget* modal) {
        width = modal->width();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    showFailureBox(title, "x.");
    QVERIFY(answers_->done());
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int buttons = 3 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + buttons,
             qPrintable(QString::number(width)));
}

// An index beyond its array (an hour 25) is refused with a failure that ends the command in the
// failure box; the window goes on with the next event.
void MainWindowTest::anIndexOutOfRangeEndsTheCommandInTheFailureBox() {
    QString text;
    answers_->then(ModalAnswers::readMessage(nullptr, &text));
    bool written = false;
    Application::guard([&] {
        window_->state().day.table[kHours + 1].cars = 1;
        written = true;
    });
    QVERIFY(answers_->done());
    QCOMPARE(text, QString("Index 25 is outside 1 to 24."));
    QVERIFY(!written);
    writeCell(2, 1, "6");
    pressCell(3, 1);
    QCOMPARE(window_->state().day.table[2].cars, 6);
}

void MainWindowTest::clearSetsEveryCountToZero() {
    window_->state().day.table[3].cars = 8;
    writeCell(3, 1, "8");
    writeCell(4, 1, "typed");
    trigger("Clear1");
    QCOMPARE(window_->state().day.table[3].cars, 0);
    QCOMPARE(grid_->cellString(4, 1), QString("0"));
    QCOMPARE(grid_->cellString(0, 1), QString("Cars"));
}

void MainWindowTest::printWithARealOrAWordShowsTheReportAndNoPrintDialog_data() {
    addRealAndWordRows("typed");
}

void MainWindowTest::printWithARealOrAWordShowsTheReportAndNoPrintDialog() {
    QFETCH(QString, typed);
    QFETCH(QString, report);
    QFETCH(QString, shownAfter);
    writeCell(3, 1, typed);
    writeCell(4, 1, "");
    QString text;
    bool anotherWindow = false;
    answers_->then(ModalAnswers::readMessage(nullptr, &text));
    answers_->then([&](QWidget* modal) {
        anotherWindow = true;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    trigger("Print1");
    WAIT_COMPARE(text, report);
    QVERIFY(letTimerTicksPass(10));
    QVERIFY2(!anotherWindow, "a window opened after the check's report");
    answers_->forget();
    QCOMPARE(grid_->cellString(3, 1), shownAfter);
    QCOMPARE(grid_->cellString(4, 1), QString("0"));
}

void MainWindowTest::minimiseMinimises() {
    trigger("Maximise1");
    WAIT_VERIFY(window_->windowState() & Qt::WindowMinimized);
    QCOMPARE(grid_->cellString(1, 1), QString("0"));
}

void MainWindowTest::startUpWithABadColourFileShowsTheFailureFirst() {
    window_.reset();
    writeAll(path("CarData.Ini"), "255\r\nred\r\n7\r\n");
    QString text;
    bool mainWindowShownDuringFailure = true;
    answers_->then([&](QWidget* modal) {
        // The window under construction is not in window_ yet; it is the top level named Form1.
        mainWindowShownDuringFailure = false;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "Form1" && top->isVisible())
                mainWindowShownDuringFailure = true;
        }
        ModalAnswers::readMessage(nullptr, &text)(modal);
    });
    window_ = std::make_unique<MainWindow>(systemHostFiles());
    QVERIFY(answers_->done());
    QCOMPARE(text, QString("Invalid numeric input."));
    QVERIFY(!mainWindowShownDuringFailure);
    window_->showFirstTime();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get(), kHangLimitMs));
    grid_ = window_->grid();
    QCOMPARE(grid_->cellString(0, 0), QString("Hours"));
    QCOMPARE(grid_->cellString(24, 2), QString("0"));
    QCOMPARE(window_->state().colours[1], 255);
    QCOMPARE(grid_->gridColour(), ColourCode(static_cast<ColourCode>(0x80000005)));
}

// The program ends with exit code 0 by its Exit item and when its window is closed.
void MainWindowTest::everyEndingGivesExitCodeZero_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit item") << "exit";
    QTest::newRow("window closed") << "close";
}

void MainWindowTest::everyEndingGivesExitCodeZero() {
    QFETCH(QString, how);
    QProcess program;
    program.setWorkingDirectory(dir_->path());
    program.start(QCoreApplication::applicationDirPath() + "/ending_probe", {how});
    QVERIFY(program.waitForFinished(kHangLimitMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(program.readAllStandardOutput().contains("ended by " + how.toLatin1()),
             "the probe did not reach its ending");
}

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Application app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
