// The program's command line in UTF-8, the form in which the host file calls take names.
#pragma once

#include <string>
#include <vector>

// The arguments, the program's own name first. On Windows they are read from the wide (UTF-16)
// command line: main's own are in the system's code page, which cannot hold every name. Elsewhere
// they are main's as they stand.
std::vector<std::string> programArguments(int argc, char** argv);
