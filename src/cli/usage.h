// What --help and "help COMMAND" print: the program's usage, and each command's.
#pragma once

#include <string_view>

std::string_view ProgramUsage();

// The usage of `command`; empty when the program has no such command.
std::string_view CommandUsage(std::string_view command);
