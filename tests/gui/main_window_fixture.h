// The main window as the program starts it, for the window tests: each test gets a fresh window
// in a fresh temporary folder made the current directory (where the window reads and writes its
// colour file), with the modal dialogs answered as the test says. A test class derives from it
// and calls openMainWindow() from its init() and closeMainWindow() from its cleanup().
#pragma once

#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/host_files.h"
#include "day_cells.h"
#include "gui/main_window.h"
#include "modal_answers.h"
#include "platform/string_grid.h"
#include "waits.h"

class MainWindowFixture : public QObject {
protected:
    // How far the window is brought before a test starts.
    enum class Start {
        Exposed,  // shown on the screen
        // also the active window, with the keyboard focus in the grid, for tests that press keys
        // (no window manager activates it on the offscreen platform)
        Active,
    };

    // The window makes its file calls through `host`: the machine's, or one that refuses some.
    void openMainWindow(Start start, HostFiles& host = systemHostFiles()) {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_->path());
        answers_ = std::make_unique<ModalAnswers>();
        window_ = std::make_unique<MainWindow>(host);
        window_->showFirstTime();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get(), kHangLimitMs));
        grid_ = window_->grid();
        if (start == Start::Exposed) return;
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get(), kHangLimitMs));
        grid_->setFocus();
    }

    // Fails the test when a dialog it expected did not appear; then closes the window and goes
    // back to the directory the test started in.
    void closeMainWindow() {
        QVERIFY2(answers_->done(), "a dialog that the test expected did not appear");
        window_.reset();
        answers_.reset();
        QDir::setCurrent(previousDir_);
        dir_.reset();
    }

    // The program's own write of a data cell's text (as the check's rewrite is).
    void writeCell(int col, int row, const QString& text) {
        writeDayCell(window_->state().day, col, row, text);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QString previousDir_;
    std::unique_ptr<ModalAnswers> answers_;
    std::unique_ptr<MainWindow> window_;
    StringGrid* grid_ = nullptr;
};
