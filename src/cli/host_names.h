// A name from the command line as the host file calls are given it.
#pragma once

#include <algorithm>
#include <string>

// On Windows, with its own separators: Wine's ReplaceFileW, which replaces an existing file,
// refuses a relative name with "/" in it (error 267), though every other call takes either
// separator. A name in the \\?\ form is taken as it stands. Elsewhere the name as it stands.
inline std::string HostName(std::string name) {
#ifdef _WIN32
    if (name.rfind("\\\\?\\", 0) != 0) std::replace(name.begin(), name.end(), '/', '\\');
#endif
    return name;
}
