// Where import writes each day below DIR: its name's folders below the folder that all names of
// the CSV share, and its own name. "siteA/mon.Sim" and "siteB/mon.Sim" go to siteA/mon.Sim and
// siteB/mon.Sim; names all in one folder go straight into DIR. Either "/" or "\" separates
// folders (a CSV made on Windows names its files with "\"), and "." parts are left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The parts of a name: its folders, then its own name; "/" stands first for a name that starts
// at the root. The fault in words when the name cannot be written below DIR: an empty name, one
// that ends in a separator, a ".." (which could lead out of DIR), an empty part ("a//b", a share
// "\\server"), a drive ("C:"), and on Windows a part that Windows keeps for a device or cannot
// hold.
std::string splitName(std::string_view name, std::vector<std::string_view>& parts);

// The folder all names share, found one name at a time.
class CommonFolder {
public:
    void add(const std::vector<std::string_view>& parts);
    // How many leading parts of each name are the shared folder's.
    std::size_t depth() const { return common_.size(); }

private:
    bool started_ = false;
    std::vector<std::string> common_;
};

// The target's parts below DIR: the name's parts after the shared folder.
std::vector<std::string_view> partsBelow(const std::vector<std::string_view>& parts,
                                         std::size_t depth);

// What separates a folder from the name below it where names are joined: "\" on Windows, as
// its own names are written, "/" elsewhere.
#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
#else
inline constexpr char kFolderSeparator = '/';
#endif

// The parts below DIR as one relative name, kFolderSeparator between them.
std::string joinedParts(const std::vector<std::string_view>& parts);

// Two targets that would be one file: the same name, or on Windows, whose names ignore case of
// ASCII letters, any case. Only a hash of each name is kept, so that a hundred thousand days
// cost little; a hash met twice is looked at again through `targetOf`, which gives the target
// of a day by its number.
class TargetNames {
public:
    using TargetOf = std::function<std::string(std::size_t day)>;
    explicit TargetNames(TargetOf targetOf) : targetOf_(std::move(targetOf)) {}

    // The number of the day that has the same target already, or -1.
    long long add(const std::string& target, std::size_t day);

private:
    TargetOf targetOf_;
    std::unordered_multimap<std::uint64_t, std::size_t> days_;
};

// The key by which two relative names are the same file here.
std::string targetKey(std::string_view target);
