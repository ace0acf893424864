// DIR, the folder import writes into, and the folders below it on each target's way: looked at
// before anything is written, then made and written through. Below DIR no link is followed. On
// POSIX each folder is opened from the one above it without following a link (openat with
// O_NOFOLLOW), and a save reaches its target through that open folder (/proc/self/fd/N/name),
// so that a link put into the way meanwhile cannot lead it elsewhere; a link at a target's own
// place is refused, never followed, dangling or not, with --force too. DIR itself is the user's
// name for a folder and is followed like any name typed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class HostFiles;

// What a look at a target found wrong: `fault` empty when it can be written. A fault of a folder
// that several targets share is said once: the later ones have `repeated` set.
struct TargetFault {
    std::string fault;
    bool repeated = false;
};

class TargetFolder {
public:
    explicit TargetFolder(std::string dir);
    ~TargetFolder();
    TargetFolder(const TargetFolder&) = delete;
    TargetFolder& operator=(const TargetFolder&) = delete;

    // DIR's own fault in words, or empty: an existing folder, or a missing one that its deepest
    // existing folder can take.
    std::string open();

    // Looks at one target, given by its parts below DIR: each part no longer than the folder's
    // file system takes (NAME_MAX) and the whole name no longer than a path may be (PATH_MAX;
    // on Windows 255 characters a part and the 260 of a path, and the names Windows refuses);
    // every folder on its way a folder and no link; the target no link, no folder or device,
    // and an existing file only with `force` and writable; the folder that gets it writable.
    TargetFault check(const std::vector<std::string_view>& parts, bool force);

    // Makes DIR and the folders on the target's way where missing, and gives the name through
    // which a save writes the target; a host error number when a folder cannot be made or
    // opened (a link put there since the look).
    int prepare(const std::vector<std::string_view>& parts, std::string& path);

    // The calls a save of a target makes: the machine's, with a link at the target refused.
    HostFiles& host();

    // DIR/parts, as the user reads it.
    std::string shown(const std::vector<std::string_view>& parts) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
