// The main window "Main": the counts grid and the menu. It owns the program's state (it is a
// TMainState) and hands the data procedures its grid and dialogs through the core's seams.
#pragma once

#include <QMainWindow>
#include <memory>

#include "main_state.h"

class QAction;
class QMenu;
class SimulationWindow;
class StringGrid;
class TFileDialog;
class TWarningBox;

class TForm1 : public TMainState, public QMainWindow {
public:
    TForm1();
    ~TForm1() override;

    StringGrid* Grid() const { return grid_; }
    // The window "Simulation", once Run Simulation has opened it; null before.
    SimulationWindow* Simulation() const { return simulation_; }

    // Shows the window centred on the screen with its designed outer size.
    void ShowFirstTime();

    // Menu and grid handlers.
    void Save1Click();
    void Load1Click();
    void Clear1Click();
    void Colours1Click();
    void RunSimulation1Click();
    void Maximise1Click();
    void Exit1Click();
    void StringGrid1Click();

private:
    void BuildGrid();
    void BuildMenu();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption);
    void FormCreate();

    StringGrid* grid_ = nullptr;
    TFileDialog* openDialog_ = nullptr;
    TFileDialog* saveDialog_ = nullptr;
    TFileDialog* saveDialog2_ = nullptr;  // present like the others, used by no command
    std::unique_ptr<TWarningBox> warningBox_;
    SimulationWindow* simulation_ = nullptr;  // a child window, made at its first use
};

// The main window, for the parts of the program that need it as a window.
TForm1* MainWindow();
