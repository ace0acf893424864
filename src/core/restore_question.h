// The one question the data procedures ask: whether a file that a killed save left unfinished
// gets back its content from the backup beside it. The main window answers it with a box; tests
// use stand-ins.
#pragma once

#include <string>

class RestoreQuestion {
public:
    virtual ~RestoreQuestion() = default;
    // `file` is not a whole simulation file, and `backup` beside it holds what it was before a
    // save into it was interrupted: true when the user wants that content back.
    virtual bool AskRestore(const std::string& file, const std::string& backup) = 0;
};
