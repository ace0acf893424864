// What --help and "help COMMAND" print: the program's usage, and each command's, with the
// line ends of the program's other output (kLineEnd).
#pragma once

#include <string>
#include <string_view>

std::string programUsage();

// The usage of `command`; empty when the program has no such command.
std::string commandUsage(std::string_view command);
