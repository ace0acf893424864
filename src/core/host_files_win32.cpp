// The host file calls on Windows. Names arrive in UTF-8 and go to the wide (UTF-16) calls; every
// refusal is Windows' own error number (GetLastError), which the text-file channel turns into
// its codes: 2 file not found, 3 path not found or a name that is no file's (a device's), 4 too
// many open files, 5 access denied, and any other number, such as 32 (the file is in use by another
// program) or 112 (disk full), shown as it is.
#include "core/windows_api.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/host_files.h"
#include "core/wide_text_win32.h"

namespace {

HANDLE handle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

FileHandle fromHandle(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(handle);
}

int lastError() {
    const DWORD error = ::GetLastError();
    return error == 0 ? ERROR_GEN_FAILURE : static_cast<int>(error);
}

// Windows' file systems take at most 255 UTF-16 units in one part of a name.
constexpr std::size_t kLongestNamePart = 255;

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool hasOverlongPart(const std::wstring& wide) {
    std::size_t part = 0;
    for (const wchar_t c : wide) {
        part = isSeparator(c) ? 0 : part + 1;
        if (part > kLongestNamePart) return true;
    }
    return false;
}

bool isDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Equal letter for letter, ASCII letters in either case.
bool sameLetters(std::wstring_view a, std::wstring_view b) {
    const auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](auto x, auto y) { return upper(x) == upper(y); });
}

// Windows takes some names for devices in every folder, whatever their extension: a save to
// "nul" vanishes, one to "aux" or "com1" goes to a serial port. The name of a part is what comes
// before its first dot (or the colon of a stream), without the trailing spaces Windows drops.
// The ports' digits may also be written as superscript one, two and three.
bool isDeviceName(std::wstring_view part) {
    std::wstring_view base = part.substr(0, part.find_first_of(L".:"));
    while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
    for (const std::wstring_view device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (sameLetters(base, device)) return true;
    }
    if (base.size() != 4) return false;
    const wchar_t digit = base[3];
    const bool portDigit = (digit >= L'1' && digit <= L'9') || digit == L'\u00b9' ||
                           digit == L'\u00b2' || digit == L'\u00b3';
    const std::wstring_view port = base.substr(0, 3);
    return portDigit && (sameLetters(port, L"COM") || sameLetters(port, L"LPT"));
}

// \\.\ reaches the device namespace, as \\?\ (and the kernel's \??\) do for anything but a
// drive (\\?\C:\...) or a share (\\?\UNC\...), which are files.
bool namesTheDeviceNamespace(std::wstring_view path) {
    if (path.size() < 4 || !isSeparator(path[0]) || !isSeparator(path[3])) return false;
    if (isSeparator(path[1]) && path[2] == L'.') return true;
    if (!(isSeparator(path[1]) || path[1] == L'?') || path[2] != L'?') return false;
    const std::wstring_view rest = path.substr(4);
    const bool drive =
        rest.size() >= 3 && isDriveLetter(rest[0]) && rest[1] == L':' && isSeparator(rest[2]);
    const bool share =
        rest.size() >= 4 && sameLetters(rest.substr(0, 3), L"UNC") && isSeparator(rest[3]);
    return !drive && !share;
}

// Whether a path reaches a device rather than a file: by a device's name as its last part, in
// any folder ("C:nul" too), or through the device namespace.
bool namesADevice(std::wstring_view path) {
    const auto separator = path.find_last_of(L"\\/");
    std::wstring_view last =
        separator == std::wstring_view::npos ? path : path.substr(separator + 1);
    if (separator == std::wstring_view::npos && path.size() >= 2 && path[1] == L':') {
        last = path.substr(2);
    }
    return isDeviceName(last) || namesTheDeviceNamespace(path);
}

bool isVerbatim(std::wstring_view path) { return path.substr(0, 4) == L"\\\\?\\"; }

// The full Windows path of a name, as Windows itself makes it of a relative name before a call:
// from the current folder (and drive), "/" turned into "\", "." and ".." parts gone. The calls
// are given full paths because not all of them make one: ReplaceFileW (under Wine at least)
// refuses a relative name with "/" in it (error 267). A name in the \\?\ form is passed on
// verbatim, as Windows passes it; one Windows makes no path of (an empty one) is passed on as it
// is, for the call to refuse.
std::wstring fullPath(const std::wstring& wide) {
    if (wide.empty() || isVerbatim(wide)) return wide;
    DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    // The current folder may change between the two calls; then the size is asked again.
    while (size > 0) {
        std::wstring full(size, L'\0');
        const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
        if (length < size) {
            if (length == 0) break;
            full.resize(length);
            return full;
        }
        size = length;
    }
    return wide;
}

// The full wide path of a UTF-8 name; false for bytes that are no UTF-8.
bool widePath(const std::string& utf8, std::wstring& wide) {
    if (!wideOfUtf8(utf8, wide)) return false;
    wide = fullPath(wide);
    return true;
}

// The full wide path of a name for a call. A name that is no UTF-8 is one Windows could not take
// either; an overlong part is refused here as Windows refuses it, whatever lies below (Wine). A
// device's name is refused as invalid, as Explorer refuses it, before any call can reach the
// device.
int wideName(const std::string& utf8, std::wstring& wide) {
    if (!wideOfUtf8(utf8, wide) || namesADevice(wide)) return ERROR_INVALID_NAME;
    if (hasOverlongPart(wide)) return ERROR_FILENAME_EXCED_RANGE;
    wide = fullPath(wide);
    return 0;
}

// The folder part of a path with its trailing separator ("C:" for "C:name"); empty for a bare name.
std::string folderOf(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    if (separator != std::string::npos) return path.substr(0, separator + 1);
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return {};
}

std::string folderToOpen(const std::string& path) {
    const std::string folder = folderOf(path);
    return folder.empty() ? "." : folder;
}

// A named pipe is reached as \\server\pipe\name (\\.\pipe\name on this machine). Only its name
// tells it apart without opening it, and opening one takes up an instance of the pipe.
bool namesAPipe(const std::string& path) {
    if (path.size() < 2 || (path[0] != '\\' && path[0] != '/') ||
        (path[1] != '\\' && path[1] != '/')) {
        return false;
    }
    const auto serverEnd = path.find_first_of("/\\", 2);
    if (serverEnd == std::string::npos || path.size() < serverEnd + 6) return false;
    std::string part = path.substr(serverEnd + 1, 5);
    for (char& c : part) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return part == "pipe\\" || part == "pipe/";
}

int kindOf(HANDLE handle, FileKind& kind) {
    switch (::GetFileType(handle)) {
        case FILE_TYPE_DISK: {
            BY_HANDLE_FILE_INFORMATION facts{};
            if (!::GetFileInformationByHandle(handle, &facts)) return lastError();
            kind = (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder
                                                                       : FileKind::Regular;
            return 0;
        }
        case FILE_TYPE_PIPE:
            kind = FileKind::Pipe;
            return 0;
        default:
            // A character device (a console, a serial port, NUL) or something Windows cannot
            // name: either way no regular file.
            kind = FileKind::Device;
            return 0;
    }
}

// Opens an existing name and tells what it is; `sharing` says what others may do meanwhile.
int openAndTell(const std::wstring& wide, DWORD access, DWORD sharing, FileHandle& file,
                FileKind& kind) {
    file = kNoFile;
    const HANDLE handle = ::CreateFileW(wide.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lastError();
    if (const int error = kindOf(handle, kind); error != 0) {
        ::CloseHandle(handle);
        return error;
    }
    file = fromHandle(handle);
    return 0;
}

// A name that no other writer picks, hidden by its leading dot as on other hosts.
std::string siblingName(const std::string& target, unsigned attempt) {
    static std::atomic<unsigned> counter = 0;
    char name[64];
    std::snprintf(name, sizeof name, ".traffic-%lu-%u-%llx.tmp",
                  static_cast<unsigned long>(::GetCurrentProcessId()), ++counter + attempt,
                  static_cast<unsigned long long>(::GetTickCount64()) & 0xffffffULL);
    return folderOf(target) + name;
}

bool takenName(int error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

// The attributes the saved file ends with: the target's own plain attributes (hidden, system,
// archive; ReplaceFileW keeps its ACL and identity), or a new file's usual ones. They are set on
// the replacement before it takes the target's place, so the result has them whatever
// ReplaceFileW carries over.
DWORD finalAttributes(const std::wstring& target) {
    constexpr DWORD kSettable = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD current = ::GetFileAttributesW(target.c_str());
    if (current == INVALID_FILE_ATTRIBUTES) return FILE_ATTRIBUTE_ARCHIVE;
    const DWORD kept = current & kSettable;
    return kept == 0 ? FILE_ATTRIBUTE_NORMAL : kept;
}

bool pathExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Replacing needs the right to write and delete the file, and no other program holding it
// without sharing those: each refusal shows with its own number (5 for a read-only file or an
// ACL that forbids it, 32 for a file in use), before anything is written and again just before
// the replace, where ReplaceFileW itself would give less telling numbers.
int checkReplaceable(const std::wstring& target) {
    // The read-only attribute binds every user; it is asked for by itself so that it also holds
    // where the host below would let an administrator through (Wine run as root).
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return ERROR_ACCESS_DENIED;
    }
    const HANDLE handle = ::CreateFileW(target.c_str(), GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lastError();
    ::CloseHandle(handle);
    return 0;
}

// Makes the replaced file's new identity durable: flushing a file on NTFS commits the file
// system's log with it. The new content stands in its place already, so a refusal here is not
// reported as a failed save.
void flushMetadataOf(const std::wstring& path) {
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    ::FlushFileBuffers(handle);
    ::CloseHandle(handle);
}

// Puts the closed replacement in the place of `target`. ReplaceFileW keeps the target's
// identity (ACL, creation time, streams); a target that does not exist yet is moved onto.
int putInPlace(const std::wstring& replacement, const std::wstring& target) {
    const DWORD writeThrough = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (!pathExists(target)) {
        return ::MoveFileExW(replacement.c_str(), target.c_str(), writeThrough) ? 0 : lastError();
    }
    if (const int error = checkReplaceable(target); error != 0) return error;
    if (::ReplaceFileW(target.c_str(), replacement.c_str(), nullptr,
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        flushMetadataOf(target);
        return 0;
    }
    const int error = lastError();
    // The old file went but the new one could not take its name: finish the move, or the data
    // would exist only under the temporary name.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT && !pathExists(target)) {
        return ::MoveFileExW(replacement.c_str(), target.c_str(), writeThrough) ? 0 : lastError();
    }
    return error;
}

class WindowsHostFiles final : public HostFiles {
public:
    // Reading shares as Windows programs share: a file that another program holds open for
    // writing (and lets others read, as spreadsheets do) can be loaded.
    int openExisting(const std::string& path, FileHandle& file, FileKind& kind) override {
        file = kNoFile;
        std::wstring wide;
        if (const int error = wideName(path, wide); error != 0) return error;
        // A pipe is no file to read, and opening it would take up one of its instances.
        if (namesAPipe(path)) return ERROR_ACCESS_DENIED;
        // Opening a folder for reading is refused (access denied), as its contents are no file.
        return openAndTell(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, file, kind);
    }

    int read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        got = 0;
        const DWORD asked = capacity > 0x40000000u ? 0x40000000u : static_cast<DWORD>(capacity);
        DWORD read = 0;
        if (!::ReadFile(handle(file), buffer, asked, &read, nullptr)) {
            const int error = lastError();
            // A device or pipe whose writer has gone has simply ended.
            return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE ? 0 : error;
        }
        got = read;
        return 0;
    }

    int size(FileHandle file, std::uint64_t& bytes) override {
        LARGE_INTEGER size{};
        bytes = 0;
        if (!::GetFileSizeEx(handle(file), &size)) return lastError();
        if (size.QuadPart > 0) bytes = static_cast<std::uint64_t>(size.QuadPart);
        return 0;
    }

    // A symbolic link (or a junction) on the last part is followed to the file it names, so the
    // replacement goes beside that file and the link stays a link.
    int finalTarget(const std::string& path, std::string& target) override {
        target = path;
        std::wstring wide;
        if (const int error = wideName(path, wide); error != 0) return error;
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            return 0;
        }
        const HANDLE handle =
            ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return lastError();
        std::wstring final(MAX_PATH, L'\0');
        DWORD length = 0;
        for (;;) {
            length = ::GetFinalPathNameByHandleW(handle, final.data(),
                                                 static_cast<DWORD>(final.size()), 0);
            if (length < final.size()) break;
            final.resize(length + 1);
        }
        const int error = length == 0 ? lastError() : 0;
        ::CloseHandle(handle);
        if (error != 0) return error;
        final.resize(length);
        target = utf8OfWide(final);
        return 0;
    }

    int inspect(const std::string& path, FileKind& kind) override {
        std::wstring wide;
        if (const int error = wideName(path, wide); error != 0) return error;
        if (namesAPipe(path)) {
            kind = FileKind::Pipe;
            return 0;
        }
        // Asking for no access at all reads what the name is without taking part in sharing.
        const HANDLE handle =
            ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return lastError();
        const int error = kindOf(handle, kind);
        ::CloseHandle(handle);
        return error;
    }

    bool holdingFolderExists(const std::string& path) override {
        std::wstring wide;
        if (!widePath(folderToOpen(path), wide)) return false;
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    int checkWritable(const std::string& path) override {
        std::wstring wide;
        if (const int error = wideName(path, wide); error != 0) return error;
        return checkReplaceable(wide);
    }

    // Others may read what is being written, not write it.
    int openInPlace(const std::string& path, FileHandle& file, FileKind& kind) override {
        file = kNoFile;
        std::wstring wide;
        if (const int error = wideName(path, wide); error != 0) return error;
        return openAndTell(wide, GENERIC_WRITE, FILE_SHARE_READ, file, kind);
    }

    // The replacement always has a name: ReplaceFileW and MoveFileExW take names, and the file
    // must be closed before either. Its attributes are set at the commit.
    int createReplacement(const std::string& target, bool /*keep_target_attributes*/,
                          Replacement& replacement) override {
        replacement = Replacement{};
        int error = ERROR_FILE_EXISTS;
        for (unsigned attempt = 0; takenName(error) && attempt < 100; ++attempt) {
            const std::string name = siblingName(target, attempt);
            std::wstring wide;
            if (const int nameError = wideName(name, wide); nameError != 0) return nameError;
            const HANDLE handle =
                ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_HIDDEN, nullptr);
            if (handle != INVALID_HANDLE_VALUE) {
                replacement.file = fromHandle(handle);
                replacement.kind = NamedReplacement{name, kNoFile};
                return 0;
            }
            error = lastError();
        }
        return error;
    }

    int write(FileHandle file, const char* data, std::size_t size) override {
        while (size > 0) {
            const DWORD part = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
            DWORD written = 0;
            if (!::WriteFile(handle(file), data, part, &written, nullptr)) return lastError();
            if (written == 0) return ERROR_WRITE_FAULT;
            data += written;
            size -= written;
        }
        return 0;
    }

    int sync(FileHandle file) override {
        return ::FlushFileBuffers(handle(file)) ? 0 : lastError();
    }

    int close(FileHandle file) override { return ::CloseHandle(handle(file)) ? 0 : lastError(); }

    int commitReplacement(Replacement& replacement, const std::string& target) override {
        const auto* named = std::get_if<NamedReplacement>(&replacement.kind);
        const int closed = named == nullptr ? ERROR_INVALID_HANDLE : close(replacement.file);
        replacement.file = kNoFile;
        std::wstring from;
        std::wstring to;
        int error = closed;
        if (error == 0 && (!widePath(named->name, from) || !widePath(target, to))) {
            error = ERROR_INVALID_NAME;
        }
        if (error == 0 && !::SetFileAttributesW(from.c_str(), finalAttributes(to))) {
            error = lastError();
        }
        if (error == 0) error = putInPlace(from, to);
        if (error != 0) {
            discardReplacement(replacement);
            return error;
        }
        replacement = Replacement{};
        return 0;
    }

    void discardReplacement(Replacement& replacement) override {
        if (replacement.file != kNoFile) close(replacement.file);
        const auto* named = std::get_if<NamedReplacement>(&replacement.kind);
        std::wstring wide;
        if (named != nullptr && widePath(named->name, wide)) ::DeleteFileW(wide.c_str());
        replacement = Replacement{};
    }

    // A link is removed as a link; a read-only file is refused (access denied).
    int remove(const std::string& path) override {
        std::wstring wide;
        if (const int error = wideName(path, wide); error != 0) return error;
        return ::DeleteFileW(wide.c_str()) ? 0 : lastError();
    }

    // Saves on Windows never write a file in place (ReplaceFileW keeps what the target carries),
    // so they leave no backups.
    int openLeftoverBackup(const std::string&, LeftoverBackup& backup) override {
        backup = LeftoverBackup{};
        return ERROR_FILE_NOT_FOUND;
    }
    int removeLeftoverBackup(LeftoverBackup& backup) override {
        backup = LeftoverBackup{};
        return 0;
    }
    int restoreLeftoverBackup(const std::string&, LeftoverBackup& backup, std::uint64_t) override {
        backup = LeftoverBackup{};
        return ERROR_FILE_NOT_FOUND;
    }
};

}  // namespace

HostFiles& systemHostFiles() {
    static WindowsHostFiles host;
    return host;
}

// Every replacement on Windows has a name from the start.
HostFiles& systemHostFilesWithNamedReplacements() { return systemHostFiles(); }
