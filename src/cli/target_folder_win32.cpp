// DIR and the folders below it on Windows, by their full wide names: a folder or target that is
// a reparse point (a symbolic link or a junction) is refused, as on POSIX a link is; the parts
// of a name take at most 255 characters and a whole path the 260 of MAX_PATH, which this
// console program is held to.
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/import_targets.h"
#include "cli/messages.h"
#include "cli/target_folder.h"
#include "core/failure_text.h"
#include "core/host_errors.h"
#include "core/host_files.h"
#include "core/text_files.h"
#include "core/wide_text_win32.h"
#include "core/windows_api.h"

namespace {

constexpr std::size_t kLongestPart = 255;
constexpr std::size_t kLongestPath = MAX_PATH - 1;

std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::wstring wideOf(const std::string& utf8) {
    std::wstring wide;
    wideOfUtf8(utf8, wide);
    return wide;
}

std::wstring fullPath(const std::wstring& wide) {
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return wide;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    full.resize(length < size ? length : 0);
    return full.empty() ? wide : full;
}

DWORD attributesOf(const std::string& path) { return ::GetFileAttributesW(wideOf(path).c_str()); }

bool isMissing(DWORD attributes) {
    const DWORD error = ::GetLastError();
    return attributes == INVALID_FILE_ATTRIBUTES &&
           (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
}

std::string wordsOf(int error) {
    return failureBoxText(IoFailure::messageFor(codeForHostError(error, HostStep::Other)));
}

}  // namespace

struct TargetFolder::State {
    std::string dir;
    bool missing = false;
    std::string lastFolder;
    bool haveLast = false;
    std::string lastFault;
    bool lastNew = false;

    // DIR and the parts below it with "\\" between all of them, whichever separator DIR was
    // given with: the name as Windows shows it, which its calls take as it stands.
    std::string shown(const std::vector<std::string_view>& parts) const {
        std::string shown = dir;
        for (char& c : shown) {
            if (c == '/') c = kFolderSeparator;
        }
        if (!parts.empty() && !shown.empty() && shown.back() != kFolderSeparator) {
            shown += kFolderSeparator;
        }
        return shown + joinedParts(parts);
    }

    static std::string folderKey(const std::vector<std::string_view>& parts) {
        return targetKey(joinedParts({parts.begin(), parts.end() - 1}));
    }

    void lookAtWay(const std::vector<std::string_view>& parts) {
        const std::string key = folderKey(parts);
        if (haveLast && key == lastFolder) return;
        haveLast = true;
        lastFolder = key;
        lastFault.clear();
        lastNew = missing;
        for (std::size_t i = 0; i + 1 < parts.size() && !lastNew; ++i) {
            const std::string folder =
                shown({parts.begin(), parts.begin() + static_cast<long>(i + 1)});
            const DWORD attributes = attributesOf(folder);
            if (isMissing(attributes)) {
                lastNew = true;
            } else if (attributes == INVALID_FILE_ATTRIBUTES) {
                lastFault = inQuotes(folder) + ": " + wordsOf(static_cast<int>(::GetLastError()));
                return;
            } else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                lastFault = inQuotes(folder) + " is a link; no file is written through a link";
                return;
            } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                lastFault = inQuotes(folder) + " is not a folder";
                return;
            }
        }
    }
};

TargetFolder::TargetFolder(std::string dir) : state_(std::make_unique<State>()) {
    state_->dir = std::move(dir);
}

TargetFolder::~TargetFolder() = default;

HostFiles& TargetFolder::host() { return systemHostFiles(); }

std::string TargetFolder::shown(const std::vector<std::string_view>& parts) const {
    return state_->shown(parts);
}

std::string TargetFolder::open() {
    State& s = *state_;
    const DWORD attributes = attributesOf(s.dir);
    if (isMissing(attributes)) {
        // Made below its deepest existing folder, which must be one.
        s.missing = true;
        std::filesystem::path above = pathOf(s.dir).parent_path();
        for (std::error_code error; !above.empty() && !std::filesystem::exists(above, error);) {
            above = above.parent_path();
        }
        std::error_code error;
        if (!above.empty() && !std::filesystem::is_directory(above, error)) {
            const std::u8string name = above.u8string();
            return inQuotes(shownName(std::string(name.begin(), name.end()))) + " is not a folder";
        }
        return {};
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return inQuotes(shownName(s.dir)) + ": " + wordsOf(static_cast<int>(::GetLastError()));
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return inQuotes(shownName(s.dir)) + " is not a folder";
    return {};
}

TargetFault TargetFolder::check(const std::vector<std::string_view>& parts, bool force) {
    State& s = *state_;
    const std::string shown = s.shown(parts);
    for (const std::string_view part : parts) {
        const std::size_t length = wideOf(std::string(part)).size();
        if (length > kLongestPart) {
            return {inQuotes(shown) + " has a name of " + std::to_string(length) +
                    " characters; Windows takes names of at most " + std::to_string(kLongestPart)};
        }
    }
    const std::size_t length = fullPath(wideOf(shown)).size();
    if (length > kLongestPath) {
        return {inQuotes(shown) + " is " + std::to_string(length) +
                " characters long as a full path; Windows takes at most " +
                std::to_string(kLongestPath)};
    }
    const bool known = s.haveLast && s.lastFolder == State::folderKey(parts);
    s.lookAtWay(parts);
    if (!s.lastFault.empty()) return {s.lastFault, known};
    if (s.lastNew) return {};
    const DWORD attributes = attributesOf(shown);
    if (isMissing(attributes)) return {};
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return {inQuotes(shown) + ": " + wordsOf(static_cast<int>(::GetLastError()))};
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        return {inQuotes(shown) + " is a link; no file is written through a link"};
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {inQuotes(shown) + " is a folder"};
    if (!force) return {inQuotes(shown) + " exists; --force replaces it"};
    if (attributes & FILE_ATTRIBUTE_READONLY) return {inQuotes(shown) + " is not writable"};
    return {};
}

int TargetFolder::prepare(const std::vector<std::string_view>& parts, std::string& path) {
    State& s = *state_;
    std::string folder = s.dir;
    std::vector<std::string> way = {s.dir};
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        way.push_back(s.shown({parts.begin(), parts.begin() + static_cast<long>(i + 1)}));
    }
    for (const std::string& step : way) {
        const DWORD attributes = attributesOf(step);
        if (isMissing(attributes)) {
            // DIR's own missing folders are made too, as any folder that holds it.
            std::wstring wide = fullPath(wideOf(step));
            for (std::size_t at = wide.find_first_of(L"\\/", 3); at != std::wstring::npos;
                 at = wide.find_first_of(L"\\/", at + 1)) {
                ::CreateDirectoryW(wide.substr(0, at).c_str(), nullptr);
            }
            if (!::CreateDirectoryW(wide.c_str(), nullptr) &&
                ::GetLastError() != ERROR_ALREADY_EXISTS) {
                return static_cast<int>(::GetLastError());
            }
        } else if (attributes != INVALID_FILE_ATTRIBUTES &&
                   (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && step != s.dir) {
            return ERROR_CANT_ACCESS_FILE;
        }
    }
    s.missing = false;
    path = s.shown(parts);
    return 0;
}
