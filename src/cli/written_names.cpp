#include "cli/written_names.h"

#include "cli/messages.h"

namespace {

#ifdef _WIN32
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Where the name itself begins: after a "\\?\" or "\\.\" prefix and a drive "C:".
std::size_t afterDrive(std::string_view name) {
    std::size_t at = 0;
    if (name.size() >= 4 && (name[0] == '\\' || name[0] == '/') &&
        (name[1] == '\\' || name[1] == '/') && (name[2] == '?' || name[2] == '.') &&
        (name[3] == '\\' || name[3] == '/')) {
        at = 4;
    }
    if (name.size() >= at + 2 && isLetter(name[at]) && name[at + 1] == ':') at += 2;
    return at;
}
#endif

}  // namespace

std::string writtenNameFault([[maybe_unused]] std::string_view name) {
#ifdef _WIN32
    const std::size_t colon = name.find(':', afterDrive(name));
    if (colon == std::string_view::npos) return {};
    return "names an NTFS stream, " + inQuotes(shownName(name.substr(colon + 1))) + " inside " +
           inQuotes(shownName(name.substr(0, colon))) +
           ", which no folder shows; a name may hold no ':'";
#else
    return {};
#endif
}
