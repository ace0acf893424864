// The yardstick for the start-up benchmark: a bare Qt program showing one window of the main
// window's size with a 25 x 3 grid of plain widgets (labels for the headings, line edits for the
// 48 cells). It does nothing else.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "first_paint_probe.h"

namespace {

constexpr int kColumns = 25;
constexpr int kRows = 3;

QWidget* cellWidget(int col, int row, QWidget* parent) {
    if (row == 0) return new QLabel(col == 0 ? QString("Hours") : QString::number(col), parent);
    if (col == 0) return new QLabel(row == 1 ? "Cars" : "People", parent);
    return new QLineEdit("0", parent);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Main");
    window.resize(570, 212);
    auto* grid = new QGridLayout(&window);
    grid->setSpacing(1);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            grid->addWidget(cellWidget(col, row, &window), row, col);
    FirstPaintProbe::watchIfRequested(window);
    window.show();
    return app.exec();
}
