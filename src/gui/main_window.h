// The main window "Main": the counts grid and the menu. It owns the program's state (it is a
// TMainState) and hands the data procedures its grid and dialogs through the core's seams.
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <memory>

#include "main_state.h"

class QAction;
class QFont;
class QFontDialog;
class QMenu;
class StringGrid;
class TFileDialog;
class TWarningBox;

class TForm1 : public TMainState, public QMainWindow {
public:
    TForm1();
    ~TForm1() override;

    StringGrid* Grid() const { return grid_; }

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
    void Colours1Click();
    void Fonts1Click();
    void Maximise1Click();
    void Exit1Click();
    void StringGrid1Click();

private:
    void BuildGrid();
    void BuildMenu();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption);
    void FormCreate();
    void FitToContents(QMargins frame);
    QSize GridSize(double scale, QSize room) const;
    QFontDialog* FontDialog();

    StringGrid* grid_ = nullptr;
    TFileDialog* openDialog_ = nullptr;
    TFileDialog* saveDialog_ = nullptr;
    TFileDialog* saveDialog2_ = nullptr;  // present like the others, used by no command
    QFontDialog* fontDialog_ = nullptr;
    std::unique_ptr<TWarningBox> warningBox_;
};

// The main window, for the parts of the program that need it as a window.
TForm1* MainWindow();
