// The main window "Main": the counts grid and the menu. It holds the program's state; its handlers
// ask the user (the file dialogs, the restore question), hand the core what it needs of the state,
// and show what the core says happened (the warning box, the failure box).
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/main_state.h"
#include "core/simulation_files.h"
#include "platform/named_label.h"

class CountHistory;
class CountSheetWindow;
class DayModel;
class HostFiles;
class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFont;
class QFontDialog;
class QMenu;
class SimulationWindow;
class StringGrid;
class FileDialog;
class Printing;
struct CountSheet;
class WarningBox;
class RestoreBox;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The data file channel makes its file calls through `host`.
    explicit MainWindow(HostFiles& host);
    ~MainWindow() override;

    MainState& state() { return state_; }
    StringGrid* grid() const { return grid_; }
    // The line of the day's totals and peaks under the grid.
    NamedLabel* totals() const { return totals_; }
    // The window "Simulation", once Run Simulation has opened it; null before.
    SimulationWindow* simulation() const { return simulation_; }

    // Shows the window centred on the screen with its designed outer size, scaled with the font
    // as its grid is (fitToContents).
    void showFirstTime();

    // Lays the window and its grid out for the font, as at start-up, keeping the window on the
    // screen: what Ok in the Fonts dialog does.
    void applyFont(const QFont& font);

    // Puts the grid slot's colour on the grid: at start-up, and after the Colours window.
    void applyGridColour();

    // Menu and grid handlers.
    void onSave();
    void onLoad();
    void onClear();
    void onPrint();
    void onPrintSetup();
    void onColours();
    void onFonts();
    void onRunSimulation();
    void onMinimise();
    void onExit();
    void onGridClick();
    // Load of a file named without the dialog: given on the command line or dropped on the window.
    // The name is in the host file calls' form, as the system gave it.
    void loadFile(const std::string& fileName);

signals:
    // The Colours item has hidden this window; the Colours window is to open on the state's
    // colour slots (program.cpp joins the two).
    void coloursRequested();

protected:
    // One local file dropped on the window loads as Load would, the drop taken as a copy (or a
    // link), never as a move; other drops are refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildGrid();
    void buildHistory();
    void buildMenu();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption);
    void onCreate();
    void showReport(std::int32_t bits);
    bool checkGrid();
    bool prepareGrid();
    void fillBlankCells();
    DayFileResult runFileCommand(const std::function<DayFileResult(LeftoverLook)>& command);
    std::optional<IoFailure> answerLeftover(LeftoverBackupFound& found);
    bool showOutcome(const DayFileResult& result);
    void writeDay(const std::function<void()>& write);
    QString simulationFileText() const;
    CountSheet sheetNow() const;
    void takeLoadedDetails();
    void saveDetails();
    void keepAsSaved();
    QString dayHeading(const HourTable& counts) const;
    void fitToContents(QMargins frame);
    void fitColumnsToCounts();
    void showCheckedTotals();
    void showTotals(const HourTable& counts);
    void placeTotals();
    void tellNotPasted(qsizetype count);
    QFontDialog* fontDialog();

    MainState state_;
    StringGrid* grid_ = nullptr;
    NamedLabel* totals_ = nullptr;
    // The day as the grid's model.
    DayModel* model_ = nullptr;
    // The undo history of the grid's data cells; a child of the window.
    CountHistory* history_ = nullptr;
    FileDialog* openDialog_ = nullptr;
    FileDialog* saveDialog_ = nullptr;
    QFontDialog* fontDialog_ = nullptr;
    std::unique_ptr<WarningBox> warningBox_;
    std::unique_ptr<RestoreBox> restoreBox_;
    std::unique_ptr<Printing> printing_;      // PrintDialog1, PrinterSetupDialog1 and their printer
    SimulationWindow* simulation_ = nullptr;  // a child window, made at its first use
    CountSheetWindow* countSheet_ = nullptr;  // a child window, made at the first Print
    // Whether a cell's text changed since the hour columns were last fitted to the counts.
    bool textsChanged_ = true;
    // While the window writes into the day's texts itself (writeDay, fillBlankCells), whose
    // totals it knows without a check.
    bool writingDay_ = false;
    // The counts and details as last saved or loaded (a new day's: zeros, and today's date), which
    // the line under the grid marks the day as changed from; no details after a failed write of
    // them, when the file beside the day is not known to hold any.
    HourTable savedCounts_;
    std::optional<DayDetails> savedDetails_;
};
