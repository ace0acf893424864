// The program's message boxes: the warning box of the error report, and the failure box and the
// notice box of the application. Both are modal to the whole application and centred on the screen.
#pragma once

#include <QString>

#include "core/seams.h"

class QWidget;

class WarningBox : public WarningDialog {
public:
    explicit WarningBox(QWidget* owner) : owner_(owner) {}
    // Caption "Warning", OK (Enter) and Cancel (Escape); the answer is not used.
    void ShowWarning(const std::string& message) override;

private:
    QWidget* owner_;
};

// The critical box with one OK button that shows a failure escaping a command.
void ShowFailureBox(const QString& title, const QString& text);
// The information box with one OK button that tells of a command done only in part.
void ShowNoticeBox(const QString& title, const QString& text);
