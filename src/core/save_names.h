// The name that a file dialog's answer stands for: the extension rule of the program's save
// dialogs (simulation files, the count sheet's PDFs), after Windows' own rule for the end of a
// name.
#pragma once

#include <string>
#include <string_view>

// On Windows, the dots and blanks at the end of the file's name go first, as Windows drops them
// from every name it is given ("a.Sim." names a.Sim); then ".Sim" is added when the file's name
// has no extension. Elsewhere a dot or a blank at the end is part of the name.
std::string withSimulationExtension(const std::string& path);

// The same rule for another extension ("pdf").
std::string withExtension(const std::string& path, std::string_view extension);
