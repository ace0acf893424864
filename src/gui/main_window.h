// The main window "Main": the counts grid and the menu. It holds the program's state and sets
// its grid and dialogs into it through the core's seams; every handler hands that state to the
// data procedures.
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <functional>
#include <memory>

#include "core/main_state.h"

class CountHistory;
class CountSheetWindow;
class DayModel;
class HostFiles;
class QAction;
class QDragEnterEvent;
class QDropEvent;
class QFont;
class QFontDialog;
class QLabel;
class QMenu;
class SimulationWindow;
class StringGrid;
class TFileDialog;
class TPrinting;
struct CountSheet;
class TWarningBox;
class TRestoreBox;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // The data file channel makes its file calls through `host`.
    explicit TForm1(HostFiles& host);
    ~TForm1() override;

    TMainState& State() { return state_; }
    StringGrid* Grid() const { return grid_; }
    // The line of the day's totals and peaks under the grid.
    QLabel* Totals() const { return totals_; }
    // The window "Simulation", once Run Simulation has opened it; null before.
    SimulationWindow* Simulation() const { return simulation_; }

    // Shows the window centred on the screen with its designed outer size, scaled with the font
    // as its grid is (FitToContents).
    void ShowFirstTime();

    // Lays the window and its grid out for the font, as at start-up, keeping the window on the
    // screen: what Ok in the Fonts dialog does.
    void ApplyFont(const QFont& font);

    // Menu and grid handlers.
    void Save1Click();
    void Load1Click();
    void Clear1Click();
    void Print1Click();
    void PrintSetup1Click();
    void Colours1Click();
    void Fonts1Click();
    void RunSimulation1Click();
    void Maximise1Click();
    void Exit1Click();
    void StringGrid1Click();
    // Load of a file named without the dialog: given on the command line or dropped on the window.
    void LoadFile(const QString& fileName);

signals:
    // The Colours item has hidden this window; the Colours window is to open on the state's
    // colour slots (program.cpp joins the two).
    void coloursRequested();

protected:
    // One local file dropped on the window loads as Load would; other drops are refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildGrid();
    void BuildHistory();
    void BuildMenu();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption);
    void SetPartsIntoState();
    void FormCreate();
    QString SimulationFileText() const;
    CountSheet SheetNow() const;
    void FitToContents(QMargins frame);
    void FitColumnsToCounts();
    void ShowTotals();
    void PlaceTotals();
    void TellNotPasted(qsizetype count);
    QFontDialog* FontDialog();

    // Built first, so that it exists before any window part is set into it.
    TMainState state_;
    StringGrid* grid_ = nullptr;
    QLabel* totals_ = nullptr;
    // The day as the grid's model.
    DayModel* model_ = nullptr;
    // The undo history of the grid's data cells; a child of the window.
    CountHistory* history_ = nullptr;
    TFileDialog* openDialog_ = nullptr;
    TFileDialog* saveDialog_ = nullptr;
    QFontDialog* fontDialog_ = nullptr;
    std::unique_ptr<TWarningBox> warningBox_;
    std::unique_ptr<TRestoreBox> restoreBox_;
    std::unique_ptr<TPrinting> printing_;     // PrintDialog1, PrinterSetupDialog1 and their printer
    SimulationWindow* simulation_ = nullptr;  // a child window, made at its first use
    CountSheetWindow* countSheet_ = nullptr;  // a child window, made at the first Print
    // Whether a cell's text changed since the hour columns were last fitted to the counts.
    bool textsChanged_ = true;
};
