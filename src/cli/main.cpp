// traffic-counts-cli: the hourly counts of many days from a terminal or a script.
#include <iostream>

#include "cli/commands.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it builds on.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

// The arguments in UTF-8, as the host file calls take names: main's own are in the system's
// code page, which cannot hold every name.
Arguments ProgramArguments(int, char**) {
    Arguments arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; wide && i < count; ++i) {
        const int size =
            ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), size, nullptr, nullptr);
        arguments.push_back(std::move(utf8));
    }
    ::LocalFree(wide);
    return arguments;
}
#else
Arguments ProgramArguments(int argc, char** argv) { return Arguments(argv + 1, argv + argc); }
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // CSV lines end in CR LF already; a text-mode standard output would double the CR.
    ::_setmode(::_fileno(stdout), _O_BINARY);
#endif
    return RunCli(ProgramArguments(argc, argv), {std::cout, std::cerr});
}
