// Answers modal windows the way a user would: each modal window that appears is handed, in
// order, to the next queued action, from inside the modal window's own event loop.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

class ModalAnswers : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    ModalAnswers() {
        connect(&timer_, &QTimer::timeout, this, &ModalAnswers::poll);
        timer_.start(5);
    }

    void then(Action action) { pending_.push_back(std::move(action)); }
    bool done() const { return pending_.empty(); }
    // Drops the answers still waiting for a window that never came.
    void forget() { pending_.clear(); }

    // Common answers.
    static Action pressKey(Qt::Key key) {
        return [key](QWidget* modal) { QTest::keyClick(modal, key); };
    }
    // Types a name (relative to the dialog's folder) into a file dialog's name field and clicks its
    // Open or Save button (the name field's completer would take a Return for itself).
    static Action typeFileName(const QString& name) {
        return [name](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = modal->findChild<QDialogButtonBox*>("buttonBox");
            QVERIFY2(edit && buttons, "not a file dialog");
            edit->selectAll();
            QTest::keyClicks(edit, name);
            for (QAbstractButton* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
        };
    }
    // Reads a message box's title and text, then presses the given key on it.
    static Action readMessage(QString* title, QString* text, Qt::Key key = Qt::Key_Return) {
        return [title, text, key](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY2(box, "expected a message box");
            if (title) *title = box->windowTitle();
            if (text) *text = box->text();
            QTest::keyClick(box, key);
        };
    }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == handled_ || pending_.empty()) return;
        // A window whose answer opened another one is still being answered once that closes.
        if (std::find(answering_.begin(), answering_.end(), modal) != answering_.end()) return;
        handled_ = modal;
        Action action = std::move(pending_.front());
        pending_.pop_front();
        // Run from the event loop, not from this timer's handler: a timer does not fire again
        // while its handler runs, so a modal window that the action opens in turn (a button of
        // one window opening another) could not be answered.
        QTimer::singleShot(0, this, [this, action = std::move(action), answered = QPointer(modal)] {
            if (answered) answer(action, answered);
        });
    }

    void answer(const Action& action, QPointer<QWidget> answered) {
        answering_.push_back(answered.data());
        action(answered);
        answering_.pop_back();
        // A check that failed inside the action may have left the window open: close it, so
        // that the test reports the failure instead of waiting for its time limit.
        if (QTest::currentTestFailed() && answered && answered->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(answered.data())) dialog->reject();
        }
        // A dialog the program keeps and shows again is a new window to answer next time.
        if (answered && !answered->isVisible()) handled_ = nullptr;
    }

    QTimer timer_;
    std::deque<Action> pending_;
    QPointer<QWidget> handled_;
    std::vector<QWidget*> answering_;  // innermost last
};
