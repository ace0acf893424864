// The box that offers a file left unfinished by an interrupted save its content back from the
// backup beside it.
#pragma once

#include "core/restore_question.h"

class QWidget;

class RestoreBox : public RestoreQuestion {
public:
    explicit RestoreBox(QWidget* owner) : owner_(owner) {}
    // Names the file and its backup; "Restore" (Enter) answers true, "Keep as it is" (Escape)
    // false.
    bool AskRestore(const std::string& file, const std::string& backup) override;

private:
    QWidget* owner_;
};
