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

std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::wstring Wide(const std::string& utf8) {
    std::wstring wide;
    WideOfUtf8(utf8, wide);
    return wide;
}

std::wstring FullPath(const std::wstring& wide) {
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return wide;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    full.resize(length < size ? length : 0);
    return full.empty() ? wide : full;
}

DWORD Attributes(const std::string& path) { return ::GetFileAttributesW(Wide(path).c_str()); }

bool Missing(DWORD attributes) {
    const DWORD error = ::GetLastError();
    return attributes == INVALID_FILE_ATTRIBUTES &&
           (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
}

std::string WordsOf(int error) {
    return FailureBoxText(IoFailure::MessageFor(CodeForHostError(error, HostStep::Other)));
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
    std::string Shown(const std::vector<std::string_view>& parts) const {
        std::string shown = dir;
        for (char& c : shown) {
            if (c == '/') c = kFolderSeparator;
        }
        if (!parts.empty() && !shown.empty() && shown.back() != kFolderSeparator) {
            shown += kFolderSeparator;
        }
        return shown + JoinedParts(parts);
    }

    static std::string FolderKey(const std::vector<std::string_view>& parts) {
        return TargetKey(JoinedParts({parts.begin(), parts.end() - 1}));
    }

    void LookAtWay(const std::vector<std::string_view>& parts) {
        const std::string key = FolderKey(parts);
        if (haveLast && key == lastFolder) return;
        haveLast = true;
        lastFolder = key;
        lastFault.clear();
        lastNew = missing;
        for (std::size_t i = 0; i + 1 < parts.size() && !lastNew; ++i) {
            const std::string shown =
                Shown({parts.begin(), parts.begin() + static_cast<long>(i + 1)});
            const DWORD attributes = Attributes(shown);
            if (Missing(attributes)) {
                lastNew = true;
            } else if (attributes == INVALID_FILE_ATTRIBUTES) {
                lastFault = InQuotes(shown) + ": " + WordsOf(static_cast<int>(::GetLastError()));
                return;
            } else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                lastFault = InQuotes(shown) + " is a link; no file is written through a link";
                return;
            } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                lastFault = InQuotes(shown) + " is not a folder";
                return;
            }
        }
    }
};

TargetFolder::TargetFolder(std::string dir) : state_(std::make_unique<State>()) {
    state_->dir = std::move(dir);
}

TargetFolder::~TargetFolder() = default;

HostFiles& TargetFolder::Host() { return SystemHostFiles(); }

std::string TargetFolder::Shown(const std::vector<std::string_view>& parts) const {
    return state_->Shown(parts);
}

std::string TargetFolder::Open() {
    State& s = *state_;
    const DWORD attributes = Attributes(s.dir);
    if (Missing(attributes)) {
        // Made below its deepest existing folder, which must be one.
        s.missing = true;
        std::filesystem::path above = PathOf(s.dir).parent_path();
        for (std::error_code error; !above.empty() && !std::filesystem::exists(above, error);) {
            above = above.parent_path();
        }
        std::error_code error;
        if (!above.empty() && !std::filesystem::is_directory(above, error)) {
            const std::u8string name = above.u8string();
            return InQuotes(ShownName(std::string(name.begin(), name.end()))) + " is not a folder";
        }
        return {};
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return InQuotes(ShownName(s.dir)) + ": " + WordsOf(static_cast<int>(::GetLastError()));
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return InQuotes(ShownName(s.dir)) + " is not a folder";
    return {};
}

TargetFault TargetFolder::Check(const std::vector<std::string_view>& parts, bool force) {
    State& s = *state_;
    const std::string shown = s.Shown(parts);
    for (const std::string_view part : parts) {
        const std::size_t length = Wide(std::string(part)).size();
        if (length > kLongestPart) {
            return {InQuotes(shown) + " has a name of " + std::to_string(length) +
                    " characters; Windows takes names of at most " + std::to_string(kLongestPart)};
        }
    }
    const std::size_t length = FullPath(Wide(shown)).size();
    if (length > kLongestPath) {
        return {InQuotes(shown) + " is " + std::to_string(length) +
                " characters long as a full path; Windows takes at most " +
                std::to_string(kLongestPath)};
    }
    const bool known = s.haveLast && s.lastFolder == State::FolderKey(parts);
    s.LookAtWay(parts);
    if (!s.lastFault.empty()) return {s.lastFault, known};
    if (s.lastNew) return {};
    const DWORD attributes = Attributes(shown);
    if (Missing(attributes)) return {};
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return {InQuotes(shown) + ": " + WordsOf(static_cast<int>(::GetLastError()))};
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        return {InQuotes(shown) + " is a link; no file is written through a link"};
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {InQuotes(shown) + " is a folder"};
    if (!force) return {InQuotes(shown) + " exists; --force replaces it"};
    if (attributes & FILE_ATTRIBUTE_READONLY) return {InQuotes(shown) + " is not writable"};
    return {};
}

int TargetFolder::Prepare(const std::vector<std::string_view>& parts, std::string& path) {
    State& s = *state_;
    std::string folder = s.dir;
    std::vector<std::string> way = {s.dir};
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        way.push_back(s.Shown({parts.begin(), parts.begin() + static_cast<long>(i + 1)}));
    }
    for (const std::string& step : way) {
        const DWORD attributes = Attributes(step);
        if (Missing(attributes)) {
            // DIR's own missing folders are made too, as any folder that holds it.
            std::wstring wide = FullPath(Wide(step));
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
    path = s.Shown(parts);
    return 0;
}
