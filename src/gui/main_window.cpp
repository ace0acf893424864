#include "main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <algorithm>

#include "application.h"
#include "colour_settings.h"
#include "counts_table.h"
#include "file_dialogs.h"
#include "grid_check.h"
#include "grid_shape.h"
#include "menu_bar.h"
#include "message_boxes.h"
#include "number_texts.h"
#include "simulation_files.h"
#include "simulation_window.h"
#include "string_grid.h"
#include "window_placement.h"

namespace {

constexpr QSize kOuterSize(570, 212);
constexpr QSize kGridSize(545, 97);

}  // namespace

TForm1::TForm1(HostFiles& host)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(host) {
    setObjectName("Form1");
    setWindowTitle("Main");
    setFont(DefaultWindowFont(this));
    BuildGrid();
    BuildMenu();
    openDialog_ = new TFileDialog(TFileDialog::Kind::Open, this, "OpenDialog1");
    saveDialog_ = new TFileDialog(TFileDialog::Kind::Save, this, "SaveDialog1");
    saveDialog2_ = new TFileDialog(TFileDialog::Kind::Save, this, "SaveDialog2");
    warningBox_ = std::make_unique<TWarningBox>(this);

    SetPartsIntoState();

    // A failure here is shown before the window first appears; the remaining steps are skipped.
    TApplication::Guard([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// The data procedures reach the grid and the dialogs only through the state they are handed.
void TForm1::SetPartsIntoState() {
    state_.StringGrid1 = gridCells_.get();
    state_.OpenDialog1 = openDialog_;
    state_.SaveDialog1 = saveDialog_;
    state_.WarningBox = warningBox_.get();
}

void TForm1::BuildGrid() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    grid_ = new StringGrid(client);
    grid_->setObjectName("StringGrid1");
    grid_->setAccessibleName("Hourly counts");
    grid_->setAccessibleDescription("Cars and people counted in each hour of the day");
    grid_->setColCount(kGridColumns);
    grid_->setRowCount(kGridRows);
    const double scale = FontScale(font());
    grid_->setGeometry(0, 0, static_cast<int>(kGridSize.width() * scale),
                       static_cast<int>(kGridSize.height() * scale));
    gridCells_ = std::make_unique<GridCells>(*grid_);
    connect(grid_, &StringGrid::clicked, this, Guarded(this, &TForm1::StringGrid1Click));
}

QAction* TForm1::AddItem(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(name);
    return item;
}

void TForm1::BuildMenu() {
    auto* bar = new TMenuBar(this);
    setMenuBar(bar);
    bar->setObjectName("MainMenu1");
    bar->setNativeMenuBar(false);

    QMenu* data = bar->addMenu("Data");
    data->setObjectName("Data1");
    data->menuAction()->setObjectName("Data1");
    connect(AddItem(data, "Save1", "Save"), &QAction::triggered, this,
            Guarded(this, &TForm1::Save1Click));
    connect(AddItem(data, "Load1", "Load"), &QAction::triggered, this,
            Guarded(this, &TForm1::Load1Click));
    connect(AddItem(data, "Clear1", "Clear"), &QAction::triggered, this,
            Guarded(this, &TForm1::Clear1Click));
    data->addSeparator()->setObjectName("N1");
    AddItem(data, "Print1", "Print");
    AddItem(data, "PrintSetup1", "Print Setup");

    QMenu* layout = bar->addMenu("Layout");
    layout->setObjectName("Layout1");
    layout->menuAction()->setObjectName("Layout1");
    connect(AddItem(layout, "Colours1", "Colours"), &QAction::triggered, this,
            Guarded(this, &TForm1::Colours1Click));
    AddItem(layout, "Fonts1", "Fonts");

    auto addToBar = [bar](const char* name, const char* caption) {
        QAction* item = bar->addAction(QString::fromLatin1(caption));
        item->setObjectName(name);
        return item;
    };
    connect(addToBar("RunSimulation1", "Run Simulation"), &QAction::triggered, this,
            Guarded(this, &TForm1::RunSimulation1Click));
    connect(addToBar("Maximise1", "Minimise"), &QAction::triggered, this,
            Guarded(this, &TForm1::Maximise1Click));
    connect(addToBar("Exit1", "Exit"), &QAction::triggered, this,
            Guarded(this, &TForm1::Exit1Click));
}

void TForm1::FormCreate() {
    const QFontMetrics metrics(font());
    for (int c = 1; c <= kHours; ++c) {
        grid_->setColWidth(c, metrics.horizontalAdvance(QStringLiteral("999")));
        gridCells_->SetCellText(c, kHeadingRow, IntegerToText(c));
    }
    gridCells_->SetCellText(kLabelColumn, kHeadingRow, "Hours");
    gridCells_->SetCellText(kLabelColumn, kCarsRow, "Cars");
    gridCells_->SetCellText(kLabelColumn, kPeopleRow, "People");
    int widest = 0;
    for (int row = 0; row < kGridRows; ++row) {
        widest = std::max(widest, metrics.horizontalAdvance(grid_->cellString(kLabelColumn, row)));
    }
    // A fifth more than the widest label. Cutting the product directly gives the same width as
    // the number-text cut (which rounds to 15 digits first): for a whole-pixel width the exact
    // product is a whole number or lies a fifth or more away from one, and the rounding of the
    // double product is far too small to cross a whole number.
    grid_->setColWidth(kLabelColumn, static_cast<int>(widest * 1.2));
    ClearTable(state_);
    LoadColours(state_);
}

// Without a window manager nobody hands out the keyboard focus, so the window asks for it: the
// first keys typed reach the grid without a click.
void TForm1::ShowFirstTime() {
    ShowCentred(this, kOuterSize);
    activateWindow();
}

void TForm1::Save1Click() { SaveData(state_); }

void TForm1::Load1Click() {
    LoadData(state_);
    ShowTable(state_);
}

void TForm1::Clear1Click() { ClearTable(state_); }

// The main window stays hidden while the Colours window is shown; its Ok and Cancel bring it
// back (program.cpp).
void TForm1::Colours1Click() {
    hide();
    emit coloursRequested();
}

// Prepares the grid as Save does; with a clean check the window "Simulation" plays the table as
// it is now, the one window again when it is already open. The main window stays usable.
void TForm1::RunSimulation1Click() {
    if (!PrepareGrid(state_)) return;
    if (!simulation_) simulation_ = new SimulationWindow(this);
    simulation_->Start(state_.Table, state_.Colours);
}

void TForm1::Maximise1Click() { setWindowState(windowState() | Qt::WindowMinimized); }

void TForm1::Exit1Click() { QCoreApplication::exit(0); }

void TForm1::StringGrid1Click() { ReadGrid(state_); }
