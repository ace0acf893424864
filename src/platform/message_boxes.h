// The program's message boxes: the warning box of the error report, and the failure box and the
// notice box of the application. Both are modal to the whole application and centred on the screen.
#pragma once

#include <QString>
#include <string>

class QWidget;

class WarningBox {
public:
    explicit WarningBox(QWidget* owner) : owner_(owner) {}
    // Shows the text modally, with the caption "Warning", OK (Enter) and Cancel (Escape); returns
    // when the user closed it. The answer is not used.
    void showWarning(const std::string& message);

private:
    QWidget* owner_;
};

// The critical box with one OK button that shows a failure escaping a command.
void showFailureBox(const QString& title, const QString& text);
// The information box with one OK button that tells of a command done only in part.
void showNoticeBox(const QString& title, const QString& text);
