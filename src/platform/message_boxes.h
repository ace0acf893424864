// The warning box of the error report.
#pragma once

#include "seams.h"

class QWidget;

class TWarningBox : public WarningDialog {
public:
    explicit TWarningBox(QWidget* owner) : owner_(owner) {}
    // Modal, caption "Warning", OK (Enter) and Cancel (Escape); the answer is not used.
    void ShowWarning(const std::string& message) override;

private:
    QWidget* owner_;
};
