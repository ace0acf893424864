#include "cli/import_targets.h"

#include <algorithm>

#include "cli/messages.h"
#include "cli/written_names.h"

#ifdef _WIN32
#include "core/wide_text_win32.h"
#endif

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

#ifdef _WIN32
bool sameLetters(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return upper(x) == upper(y); });
}

// What Windows refuses in a part of a name, as Explorer does: the names it keeps for devices in
// every folder whatever their extension (CON, NUL, COM1 ... and the ports' superscript digits),
// the characters no name may hold, and a trailing dot or space, which Windows drops.
std::string windowsFault(std::string_view part) {
    std::string_view base = part.substr(0, part.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (sameLetters(base, device))
            return inQuotes(part) + " is a name Windows keeps for a device";
    }
    const std::string_view port = base.substr(0, 3);
    const std::string_view digit = base.size() > 3 ? base.substr(3) : std::string_view();
    const bool portDigit = (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') ||
                           digit == "\xc2\xb9" || digit == "\xc2\xb2" || digit == "\xc2\xb3";
    if (portDigit && (sameLetters(port, "COM") || sameLetters(port, "LPT"))) {
        return inQuotes(part) + " is a name Windows keeps for a device";
    }
    if (std::wstring wide; !wideOfUtf8(part, wide)) {
        return inQuotes(part) + " is no UTF-8 text, which Windows names are";
    }
    for (const char c : part) {
        if (static_cast<unsigned char>(c) < 32 ||
            std::string_view("<>:\"|?*").find(c) != std::string_view::npos) {
            return inQuotes(part) + " holds a character that Windows names cannot hold";
        }
    }
    if (part.back() == '.' || part.back() == ' ') {
        return inQuotes(part) + " ends in a dot or a space, which Windows drops";
    }
    return {};
}
#endif

}  // namespace

std::string splitName(std::string_view name, std::vector<std::string_view>& parts) {
    parts.clear();
    if (name.empty() || isSeparator(name.back()))
        return inQuotes(name) + " names no file of its own";
    if (name.size() >= 2 && isLetter(name[0]) && name[1] == ':') {
        return inQuotes(name) + " begins with a drive";
    }
    if (std::string fault = writtenNameFault(name); !fault.empty()) {
        return inQuotes(name) + " " + fault;
    }
    std::size_t at = 0;
    if (isSeparator(name[0])) {
        parts.emplace_back("/");
        at = 1;
    }
    while (at <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", at), name.size());
        const std::string_view part = name.substr(at, end - at);
        at = end + 1;
        if (part == "..")
            return inQuotes(name) + " holds \"..\", which could lead out of the folder";
        if (part.empty()) return inQuotes(name) + " has an empty part";
        if (part == ".") continue;
#ifdef _WIN32
        if (std::string fault = windowsFault(part); !fault.empty()) {
            // A name of one part is named once.
            return part.size() == name.size() ? fault : inQuotes(name) + ": " + fault;
        }
#endif
        parts.push_back(part);
    }
    if (parts.empty() || parts.back() == "/") return inQuotes(name) + " names no file of its own";
    return {};
}

void CommonFolder::add(const std::vector<std::string_view>& parts) {
    const std::size_t folders = parts.size() - 1;
    if (!started_) {
        started_ = true;
        common_.assign(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(folders));
        return;
    }
    std::size_t same = 0;
    while (same < common_.size() && same < folders &&
           targetKey(common_[same]) == targetKey(parts[same])) {
        ++same;
    }
    common_.resize(same);
}

std::vector<std::string_view> partsBelow(const std::vector<std::string_view>& parts,
                                         std::size_t depth) {
    return {parts.begin() + static_cast<std::ptrdiff_t>(depth), parts.end()};
}

std::string joinedParts(const std::vector<std::string_view>& parts) {
    std::string joined;
    for (const std::string_view part : parts) {
        if (!joined.empty()) joined += kFolderSeparator;
        joined += part;
    }
    return joined;
}

std::string targetKey(std::string_view target) {
    std::string key(target);
#ifdef _WIN32
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
#endif
    return key;
}

long long TargetNames::add(const std::string& target, std::size_t day) {
    const std::string key = targetKey(target);
    const std::uint64_t hash = std::hash<std::string>()(key);
    const auto [first, last] = days_.equal_range(hash);
    for (auto at = first; at != last; ++at) {
        if (targetKey(targetOf_(at->second)) == key) return static_cast<long long>(at->second);
    }
    days_.emplace(hash, day);
    return -1;
}
