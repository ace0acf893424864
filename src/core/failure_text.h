// Texts of the top-level failure box.
#pragma once

#include <string>

// The failure's message, with "." added when it is not empty and its last character's code is
// above that of "." (so a message ending in a letter or digit gains a full stop).
std::string failureBoxText(const std::string& message);

// The program file's name without its folder and without everything from its first ".", each
// character after the first in lower case.
std::string applicationTitle(const std::string& programPath);
