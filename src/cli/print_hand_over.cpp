#include "cli/print_hand_over.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/messages.h"

#ifdef _WIN32
#include "core/wide_text_win32.h"
#include "core/windows_api.h"
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr char kPrintProgram[] = "traffic-counts-print.exe";

std::string runningProgram() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return utf8OfWide(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
#else
constexpr char kPrintProgram[] = "traffic-counts-print";

// The running program's own file, whatever name or link it was started by.
std::string runningProgram() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
#endif

}  // namespace

std::vector<std::string> printProgramCandidates() {
    const std::string folder = folderOf(runningProgram());
    if (folder.empty()) return {};
    std::vector<std::string> candidates = {folder + kPrintProgram};
#ifdef TRAFFIC_PRINT_PROGRAM_FROM_BIN
    candidates.push_back(folder + TRAFFIC_PRINT_PROGRAM_FROM_BIN);
#endif
    return candidates;
}

#ifdef _WIN32
std::wstring windowsCommandLine(const std::vector<std::wstring>& arguments) {
    std::wstring line;
    for (const std::wstring& argument : arguments) {
        if (!line.empty()) line += L' ';
        if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
            line += argument;
            continue;
        }
        line += L'"';
        std::size_t backslashes = 0;
        for (const wchar_t c : argument) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            // Backslashes before a quote are doubled, and the quote gets one of its own.
            line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, L'\\');  // before the closing quote
        line += L'"';
    }
    return line;
}

int handPrintOver(std::string_view command, ArgumentList arguments, Streams streams) {
    streams.out.flush();
    std::string tried;
    for (const std::string& candidate : printProgramCandidates()) {
        std::wstring program;
        if (!wideOfUtf8(candidate, program)) continue;
        std::wstring name;
        wideOfUtf8(std::string(command), name);
        std::vector<std::wstring> wide = {program, name};
        for (const std::string& argument : arguments) {
            std::wstring text;
            if (!wideOfUtf8(argument, text)) text = L"\uFFFD";
            wide.push_back(text);
        }
        std::wstring line = windowsCommandLine(wide);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              nullptr, &startup, &process)) {
            tried = candidate;
            continue;
        }
        ::CloseHandle(process.hThread);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = kSomethingFailed;
        if (!::GetExitCodeProcess(process.hProcess, &status)) status = kSomethingFailed;
        ::CloseHandle(process.hProcess);
        return static_cast<int>(status);
    }
    reportLine(streams.err, std::string(command) + ": the program that paints (" +
                                shownName(tried) + ") cannot be started");
    return kSomethingFailed;
}
#else
int handPrintOver(std::string_view command, ArgumentList arguments, Streams streams) {
    streams.out.flush();
    const std::string name(command);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kPrintProgram));
    argv.push_back(const_cast<char*>(name.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::string tried;
    int error = ENOENT;
    for (const std::string& candidate : printProgramCandidates()) {
        ::execv(candidate.c_str(), argv.data());
        // A candidate that is not there gives way to the next; any other refusal is its own.
        if (tried.empty() || errno != ENOENT) {
            tried = candidate;
            error = errno;
        }
    }
    reportLine(streams.err, name + ": the program that paints, " + shownName(tried) +
                                ", cannot be started: " + std::strerror(error));
    return kSomethingFailed;
}
#endif
