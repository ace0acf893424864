#include "core/program_arguments.h"

#ifdef _WIN32
#include "core/windows_api.h"
// After windows.h, which it builds on.
#include <shellapi.h>

#include "core/wide_text_win32.h"

std::vector<std::string> programArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(utf8OfWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}
#else
std::vector<std::string> programArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}
#endif
