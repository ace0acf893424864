#include "gui/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMimeData>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "core/colour_settings.h"
#include "core/counts_table.h"
#include "core/day_details.h"
#include "core/error_report.h"
#include "core/grid_check.h"
#include "core/grid_shape.h"
#include "core/number_texts.h"
#include "core/simulation_files.h"
#include "gui/count_history.h"
#include "gui/count_sheet.h"
#include "gui/count_sheet_window.h"
#include "gui/day_model.h"
#include "gui/day_totals_line.h"
#include "gui/grid_layout.h"
#include "gui/simulation_window.h"
#include "gui/window_fit.h"
#include "platform/application.h"
#include "platform/core_texts.h"
#include "platform/file_dialogs.h"
#include "platform/font_dialog.h"
#include "platform/menu_bar.h"
#include "platform/message_boxes.h"
#include "platform/named_label.h"
#include "platform/printing.h"
#include "platform/restore_box.h"
#include "platform/string_grid.h"
#include "platform/system_colours.h"
#include "platform/window_placement.h"

namespace {

constexpr QSize kOuterSize(570, 212);
constexpr QSize kGridSize(545, 97);

// The one local file a drag carries, named as the host file calls take it; empty for text,
// several files or a remote address.
std::string draggedFile(const QMimeData* data) {
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    return urls.size() == 1 && urls.constFirst().isLocalFile()
               ? fileNameOfAddress(urls.constFirst())
               : std::string();
}

// How a drop of a file is taken: as a copy, or as a link where the drag offers no copy; never as
// a move, which the file manager that the file came from would honour by taking it away.
Qt::DropAction dropTakenAs(Qt::DropActions offered) {
    if (offered & Qt::CopyAction) return Qt::CopyAction;
    if (offered & Qt::LinkAction) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// Takes the drag's file as dropTakenAs says, or refuses it; true when it was taken.
bool takeDraggedFile(QDropEvent* event) {
    const Qt::DropAction action = dropTakenAs(event->possibleActions());
    if (draggedFile(event->mimeData()).empty() || action == Qt::IgnoreAction) {
        event->ignore();
        return false;
    }
    event->setDropAction(action);
    event->accept();
    return true;
}

// A name or site in the line under the grid, cut in the middle when long, so that the line
// keeps room for the totals.
QString shortened(const QString& text) {
    constexpr qsizetype kLongest = 32;
    if (text.size() <= kLongest) return text;
    return text.left(kLongest / 2 - 1) + QChar(0x2026) + text.right(kLongest / 2);
}

}  // namespace

MainWindow::MainWindow(HostFiles& host)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(host) {
    setObjectName("Form1");
    setWindowTitle(tr("Main"));
    setFont(defaultWindowFont(this));
    buildGrid();
    buildMenu();
    openDialog_ = new FileDialog(FileDialog::Kind::Open, this, "OpenDialog1");
    saveDialog_ = new FileDialog(FileDialog::Kind::Save, this, "SaveDialog1");
    // The design's second save dialog, which no command uses, is a part of the window only.
    new FileDialog(FileDialog::Kind::Save, this, "SaveDialog2");
    warningBox_ = std::make_unique<WarningBox>(this);
    restoreBox_ = std::make_unique<RestoreBox>(this);
    printing_ = std::make_unique<Printing>(this);
    setAcceptDrops(true);

    // A new day is counted today.
    state_.details.countDate = QDate::currentDate().toString(Qt::ISODate).toStdString();
    keepAsSaved();

    // A failure here is shown before the window first appears; the remaining steps are skipped.
    Application::guard([this] { onCreate(); });
    // From here on every change of the texts is a step the user can undo; start-up's are not.
    buildHistory();
}

// The history, the grid and its model go before the day they refer to; the window's other
// children go after. They still signal as they go (the grid hides, closing its editor): nothing
// of this window may answer them then.
MainWindow::~MainWindow() {
    state_.day.setTypedText(nullptr);
    for (const QObject* part : {static_cast<QObject*>(grid_), static_cast<QObject*>(model_),
                                static_cast<QObject*>(history_)}) {
        disconnect(part, nullptr, this, nullptr);
    }
    delete history_;
    delete grid_;
    delete model_;
}

void MainWindow::buildGrid() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    grid_ = new StringGrid(client);
    grid_->setObjectName("StringGrid1");
    grid_->setAccessibleName(tr("Hourly counts"));
    grid_->setAccessibleDescription(tr("Cars and people counted in each hour of the day"));
    model_ = new DayModel(state_.day, this);
    grid_->setModel(model_);
    // What is typed into the open cell editor goes into the day when the editor closes; before,
    // the check reads it and the program's changes take it in first (day_document.h).
    state_.day.setTypedText([this]() -> std::optional<TextWrite> {
        const CellEditor* editor = grid_->editor();
        if (!editor) return std::nullopt;
        return model_->typedText(grid_->modelIndex(grid_->col(), grid_->row()), *editor);
    });
    grid_->setCornerText(hoursLabel());
    connect(grid_, &StringGrid::cellClicked, this, guarded(this, &MainWindow::onGridClick));
    connect(grid_, &StringGrid::cellsNotPasted, this, &MainWindow::tellNotPasted);
    totals_ = new NamedLabel(tr("Day's totals"), client);
    totals_->setObjectName("DayTotals");
    // Every change the program makes, the check's rewrite among them, every undo and redo and an
    // edit once its editor closes show in the totals; a key typed into the open editor does not.
    connect(model_, &GridModel::cellsWritten, this, &MainWindow::showCheckedTotals);
    connect(grid_, &StringGrid::editingFinished, this, &MainWindow::showCheckedTotals);
    // The hour columns follow the counts whenever the texts have been rewritten: after each change
    // the program makes (a check, Load, Clear, a paste), an edit once its editor closes, an undo
    // and a redo; never on a key typed into the open editor. Measuring takes longer than a click's
    // check, so it waits for a text to have changed.
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) textsChanged_ = true;
            });
    connect(model_, &GridModel::cellsWritten, this, &MainWindow::fitColumnsToCounts);
    connect(grid_, &StringGrid::editingFinished, this, &MainWindow::fitColumnsToCounts);
}

// The history takes every change of the texts; the grid's keys and cell menu undo and redo, and
// an undone or redone step selects the cells it put back.
void MainWindow::buildHistory() {
    history_ = new CountHistory(state_.day, this);
    grid_->setUndoStack(&history_->stack());
    connect(history_, &CountHistory::cellsRestored, grid_,
            [this](const std::vector<CellId>& cells) {
                QRect range;
                for (const CellId cell : cells) {
                    range |= QRect(cell.hour, seriesOf(cell.series).gridRow, 1, 1);
                }
                grid_->selectRange(range);
            });
    // The totals line first: the window is fitted to it as well as to the columns.
    connect(history_, &CountHistory::cellsRestored, this, &MainWindow::showCheckedTotals);
    connect(history_, &CountHistory::cellsRestored, this, &MainWindow::fitColumnsToCounts);
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

void MainWindow::buildMenu() {
    auto* bar = new MenuBar(this);
    setMenuBar(bar);
    bar->setObjectName("MainMenu1");
    bar->setNativeMenuBar(false);

    QMenu* data = bar->addMenu(tr("Data"));
    data->setObjectName("Data1");
    data->menuAction()->setObjectName("Data1");
    connect(addItem(data, "Save1", tr("Save")), &QAction::triggered, this,
            guarded(this, &MainWindow::onSave));
    connect(addItem(data, "Load1", tr("Load")), &QAction::triggered, this,
            guarded(this, &MainWindow::onLoad));
    connect(addItem(data, "Clear1", tr("Clear")), &QAction::triggered, this,
            guarded(this, &MainWindow::onClear));
    data->addSeparator()->setObjectName("N1");
    connect(addItem(data, "Print1", tr("Print")), &QAction::triggered, this,
            guarded(this, &MainWindow::onPrint));
    connect(addItem(data, "PrintSetup1", tr("Print Setup")), &QAction::triggered, this,
            guarded(this, &MainWindow::onPrintSetup));

    QMenu* layout = bar->addMenu(tr("Layout"));
    layout->setObjectName("Layout1");
    layout->menuAction()->setObjectName("Layout1");
    connect(addItem(layout, "Colours1", tr("Colours")), &QAction::triggered, this,
            guarded(this, &MainWindow::onColours));
    connect(addItem(layout, "Fonts1", tr("Fonts")), &QAction::triggered, this,
            guarded(this, &MainWindow::onFonts));

    auto addToBar = [bar](const char* name, const QString& caption) {
        QAction* item = bar->addAction(caption);
        item->setObjectName(name);
        return item;
    };
    connect(addToBar("RunSimulation1", tr("Run Simulation")), &QAction::triggered, this,
            guarded(this, &MainWindow::onRunSimulation));
    connect(addToBar("Maximise1", tr("Minimise")), &QAction::triggered, this,
            guarded(this, &MainWindow::onMinimise));
    connect(addToBar("Exit1", tr("Exit")), &QAction::triggered, this,
            guarded(this, &MainWindow::onExit));
}

// The headings and labels are the model's header data (the hours, the series' labels) and the
// grid's corner text. A colour file that cannot be read is shown in the failure box, and the grid
// keeps its colour; the slots read before the failure keep what was read.
void MainWindow::onCreate() {
    layOutGrid(*grid_, font());
    writeDay([this] { clearTable(state_.day); });
    const ColourReading reading = readColourSettings(state_.host);
    state_.colours = reading.colours;
    if (reading.failure) {
        Application::showFailureText(failureBoxMessage(reading.failure->code()));
        return;
    }
    applyGridColour();
}

void MainWindow::applyGridColour() { grid_->setGridColour(state_.colours[ColourSlot::Grid]); }

void MainWindow::showReport(std::int32_t bits) {
    if (bits != 0) warningBox_->showWarning(errorReportText(bits));
}

// The check of a click, a move, Save, Print and Run Simulation, once: its report (if anything was
// wrong) while the grid still shows what was typed, then the grid rewritten with the counts, and
// the totals from the check's own counts. True when the check found nothing wrong.
bool MainWindow::checkGrid() {
    const CheckResult checked = readGrid(state_.day);
    showReport(checked.errorFlags);
    writeDay([&] { showCheckedGrid(state_.day, checked.refused); });
    return checked.errorFlags == 0;
}

// Prepares the day for output as Save does: blank cells become "0", then the check.
bool MainWindow::prepareGrid() {
    fillBlankCells();
    return checkGrid();
}

// The check reads a blank cell and "0" alike, so the totals stay as they are.
void MainWindow::fillBlankCells() {
    const QScopedValueRollback writing(writingDay_, true);
    fillBlankCellsIn(state_.day);
}

// Runs a Load or a Save. When it finds the backup a killed save left beside a file that is not
// whole, the user answers about it first, and the command runs again with the answer.
DayFileResult MainWindow::runFileCommand(
    const std::function<DayFileResult(LeftoverLook)>& command) {
    DayFileResult result = command(LeftoverLook::Look);
    if (!result.leftover) return result;
    std::optional<IoFailure> failure = answerLeftover(*result.leftover);
    // The backup is let go before the command touches the file.
    result.leftover.reset();
    if (failure) return {.failure = std::move(failure)};
    return command(LeftoverLook::Answered);
}

// Tells the user what lies beside the file when it is not its backup; otherwise asks whether the
// file gets its backup's content back, and restores it on a thread of its own while the windows
// paint. The restore's failure, if it failed.
std::optional<IoFailure> MainWindow::answerLeftover(LeftoverBackupFound& found) {
    if (const std::optional<NotItsBackup> why = found.notItsBackup()) {
        restoreBox_->tellNotItsBackup(found.file(), found.backup(), *why);
        return std::nullopt;
    }
    if (!restoreBox_->askRestore(found.file(), found.backup())) return std::nullopt;
    const std::int32_t code = restoreBox_->runRestore([&found] { return found.restore(); });
    if (code != 0) return IoFailure(code);
    return std::nullopt;
}

// What a Load or Save ended with: its failure in the failure box, or its report in the warning
// box. False after a failure, which leaves the day's texts as they are.
bool MainWindow::showOutcome(const DayFileResult& result) {
    if (result.failure) {
        Application::showFailureText(failureBoxMessage(result.failure->code()));
        return false;
    }
    showReport(result.errorBits);
    return true;
}

// The window's own writes of the counts' texts into the day (the check's rewrite, Load, Clear)
// show their totals from the counts they wrote, without a check of the texts.
void MainWindow::writeDay(const std::function<void()>& write) {
    {
        const QScopedValueRollback writing(writingDay_, true);
        write();
    }
    showTotals(state_.day.table);
}

// The window at its designed size scaled with the font, grown to hold the menu and the grid,
// within the screen's available area; the grid at its designed size scaled alike, grown to show
// every cell.
void MainWindow::fitToContents(QMargins frame) {
    const double scale = fontScale(font());
    const int menuHeight = menuBar()->sizeHint().height();
    const QSize room = clientRoom(this, frame);
    const ScrollBarSizes bars{grid_->verticalScrollBar()->sizeHint().width(),
                              grid_->horizontalScrollBar()->sizeHint().height()};
    grid_->resize(gridViewSize(scaled(kGridSize, scale), grid_->sizeShowingAllCells(),
                               room - QSize(0, menuHeight), bars));
    placeTotals();
    resize(mainClientSize(kOuterSize, frame, scale, grid_->size(), totals_->geometry(), menuHeight,
                          room));
}

void MainWindow::placeTotals() {
    totals_->setGeometry(totalsLineRect(grid_->size(), totals_->sizeHint(), fontScale(font())));
}

// After a change the window did not write itself (an undo, a redo, a paste, Delete, Cut, an
// editor closed), the totals are what the next check will make of the cells: a cell it would
// refuse keeps the table's count. The window's own writes show the counts they wrote.
void MainWindow::showCheckedTotals() {
    if (writingDay_) return;
    showTotals(checkTexts(state_.day.texts(), state_.day.table).table);
}

// The totals of the counts as the check reads the cells. A line grown beyond the window widens
// it, as wider columns do.
void MainWindow::showTotals(const HourTable& counts) {
    const QString line = dayHeading(counts) + QStringLiteral("   ") + dayTotalsLine(counts);
    if (line == totals_->text()) return;
    totals_->showText(line);
    totals_->setToolTip(QDir::toNativeSeparators(simulationFileText()));
    placeTotals();
    if (isVisible() && totals_->geometry().right() >= centralWidget()->width()) {
        fitToContents(frameOf(this));
        keepOnScreen(this);
    }
}

// The day the line under the grid begins with: its file's name (or "New day"), marked "*" while
// its counts or details differ from what was last saved or loaded, then its site and count date
// when they are set.
QString MainWindow::dayHeading(const HourTable& counts) const {
    QString name = state_.simulationFileName.empty()
                       ? tr("New day")
                       : shortened(QFileInfo(simulationFileText()).fileName());
    if (counts != savedCounts_ || state_.details != savedDetails_) name += QLatin1Char('*');
    QStringList parts = {name};
    const QString site = QString::fromStdString(state_.details.site).simplified();
    if (!site.isEmpty()) parts << shortened(site);
    if (!state_.details.countDate.empty()) {
        parts << QString::fromStdString(state_.details.countDate);
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

void MainWindow::keepAsSaved() {
    savedCounts_ = state_.day.table;
    savedDetails_ = state_.details;
}

// Told once the paste has been made: the pasted cells stay as they are.
void MainWindow::tellNotPasted(qsizetype count) {
    Application::showNotice(notPastedMessage(static_cast<std::size_t>(count)));
}

// The grid's texts were rewritten (by a check, Load, Clear, a paste, undo or redo, or a closing
// editor): the hour columns follow the widest count, and the grid and the window follow the
// columns, the window keeping its place as far as the screen lets it. Nothing changes while the
// columns keep their width, so a window the user has sized stays as it is.
void MainWindow::fitColumnsToCounts() {
    if (!std::exchange(textsChanged_, false) || !fitHourColumns(*grid_, font())) return;
    fitToContents(frameOf(this));
    keepOnScreen(this);
}

// Without a window manager nobody hands out the keyboard focus, so the window asks for it: the
// first keys typed reach the grid without a click.
void MainWindow::showFirstTime() {
    showCentred(this, [this](QMargins frame) { fitToContents(frame); });
    activateWindow();
}

// Blank cells become "0" (also when the dialog is cancelled), then the dialog, the check and the
// write; a check that finds anything wrong is followed by "Data not saved.", and nothing is
// written. The day's details go beside the day.
void MainWindow::onSave() {
    fillBlankCells();
    if (!saveDialog_->exec()) {
        showReport(state_.day.errorFlags);
        return;
    }
    const std::string fileName = saveDialog_->fileName();
    checkGrid();
    const DayFileResult result = runFileCommand(
        [&](LeftoverLook look) { return saveDay(state_.host, fileName, state_.day, look); });
    if (!showOutcome(result) || !result.done) return;
    state_.simulationFileName = fileName;
    savedCounts_ = state_.day.table;
    saveDetails();
    showTotals(state_.day.table);
}

// The details go beside the day, or an older details file of its name goes, so that none
// describes another day. A failure is told; the day's own save stands.
void MainWindow::saveDetails() {
    const std::int32_t code =
        saveDayDetails(state_.host, state_.simulationFileName, state_.details);
    if (code == 0) {
        savedDetails_ = state_.details;
        return;
    }
    savedDetails_.reset();
    const QString file =
        QFileInfo(decodeFileName(detailsFileName(state_.simulationFileName))).fileName();
    const QString text =
        state_.details.empty()
            ? tr("The day's counts are saved, but the older details file \"%1\" beside it could "
                 "not be removed: %2")
            : tr("The day's counts are saved, but its details could not be saved in \"%1\": %2");
    Application::showFailureText(text.arg(file, failureBoxMessage(code)));
}

// A cancelled Load shows the pending report, if any, and the counts as they are.
void MainWindow::onLoad() {
    if (openDialog_->exec()) {
        loadFile(openDialog_->fileName());
        return;
    }
    showReport(state_.day.errorFlags);
    writeDay([this] { showTable(state_.day, ChangeKind::Load); });
}

// The grid shows the counts after any report: the file's when it was read, else the counts as
// they are. A failure leaves the grid as it is.
void MainWindow::loadFile(const std::string& fileName) {
    const DayFileResult result = runFileCommand(
        [&](LeftoverLook look) { return loadDay(state_.host, fileName, state_.day, look); });
    if (!showOutcome(result)) return;
    writeDay([this] { showTable(state_.day, ChangeKind::Load); });
    if (!result.done) return;
    state_.simulationFileName = fileName;
    takeLoadedDetails();
}

// The loaded day's details replace the last day's, none when it has no usable details file, so
// that nothing of one day is shown with another; without details its count date comes from its
// file's name when that holds one. A faulty details file is named in a box; the counts stand.
void MainWindow::takeLoadedDetails() {
    const std::string& day = state_.simulationFileName;
    const DetailsReading reading = readDayDetails(state_.host, day);
    state_.details = reading.details;
    if (!reading.found || !reading.fault.empty()) {
        state_.details.countDate = countDateInFileName(day);
    }
    keepAsSaved();
    showTotals(state_.day.table);
    if (reading.fault.empty()) return;
    const QFileInfo file(decodeFileName(detailsFileName(day)));
    Application::showFailureText(
        tr("The details file \"%1\" in %2 is not used: %3. The day's counts are loaded without "
           "details; saving the day replaces that file.")
            .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()),
                 detailsFaultMessage(reading.why)));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { takeDraggedFile(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) { takeDraggedFile(event); }

// The file loads from the event loop, once the drop has ended: a box it shows must not keep the
// file manager waiting for the drop.
void MainWindow::dropEvent(QDropEvent* event) {
    if (!takeDraggedFile(event)) return;
    const std::string file = draggedFile(event->mimeData());
    QTimer::singleShot(0, this, [this, file] { Application::guard([&] { loadFile(file); }); });
}

void MainWindow::onClear() {
    writeDay([this] { clearTable(state_.day); });
}

// A grid the check finds fault with is not printed: its report has told the user already.
// Otherwise the window "Count Sheet" shows the sheet, to print or to save as a PDF.
void MainWindow::onPrint() {
    if (!prepareGrid()) return;
    if (!countSheet_) countSheet_ = new CountSheetWindow(*printing_, state_.host, this);
    countSheet_->open(sheetNow(), state_.details, simulationFileText());
    showTotals(state_.day.table);
}

void MainWindow::onPrintSetup() { printing_->executePageSetup(this); }

QString MainWindow::simulationFileText() const { return decodeFileName(state_.simulationFileName); }

// The counts as they stand, in the colours of the cars' and the people's slots. The
// sheet names the file without its folder: the name is what tells one count from another on
// paper, while the folder is where this computer keeps it (long, and private to its user).
CountSheet MainWindow::sheetNow() const {
    const QPalette& palette = grid_->palette();
    CountSheet sheet;
    sheet.table = state_.day.table;
    sheet.cars = resolveColour(state_.colours[seriesOf(SeriesId::Cars).colour], palette);
    sheet.people = resolveColour(state_.colours[seriesOf(SeriesId::People).colour], palette);
    sheet.fileName = QFileInfo(simulationFileText()).fileName();
    return sheet;
}

// The main window stays hidden while the Colours window is shown; its Ok and Cancel bring it
// back (program.cpp).
void MainWindow::onColours() {
    hide();
    emit coloursRequested();
}

// The chosen font lasts for the run; the cells, the selection, an open editor and the table stay
// as they are.
void MainWindow::onFonts() {
    QFontDialog* dialog = fontDialog();
    dialog->setCurrentFont(font());
    if (dialog->exec() != QDialog::Accepted) return;
    applyFont(dialog->selectedFont());
}

// Built on first use: the dialog lists every font family of the system, and most runs never
// open it. Below 6 or above 72 pixels the windows would no longer be usable.
QFontDialog* MainWindow::fontDialog() {
    if (!fontDialog_) {
        fontDialog_ = new LimitedFontDialog(this, 6, 72);
        fontDialog_->setObjectName("FontDialog1");
    }
    return fontDialog_;
}

void MainWindow::applyFont(const QFont& chosen) {
    setFont(chosen);
    layOutGrid(*grid_, font());
    fitToContents(frameOf(this));
    keepOnScreen(this);
}

// Prepares the grid as Save does; with a clean check the window "Simulation" plays the table as
// it is now, the one window again when it is already open. The main window stays usable.
void MainWindow::onRunSimulation() {
    if (!prepareGrid()) return;
    if (!simulation_) simulation_ = new SimulationWindow(this);
    simulation_->start(state_.day.table, state_.colours);
}

void MainWindow::onMinimise() { setWindowState(windowState() | Qt::WindowMinimized); }

void MainWindow::onExit() { QCoreApplication::exit(0); }

void MainWindow::onGridClick() { checkGrid(); }
