#include "core/save_names.h"

#include <string_view>

#include "core/path_separators.h"

std::string withSimulationExtension(const std::string& path) { return withExtension(path, "Sim"); }

std::string withExtension(const std::string& path, std::string_view extension) {
    const std::size_t nameStart = path.find_last_of(kPathSeparators) + 1;  // 0 without a folder
    std::string result = path;
#ifdef _WIN32
    // A name of nothing but dots and blanks stays as it is, for the host to refuse.
    const std::size_t last = result.find_last_not_of(". ");
    if (last != std::string::npos && last >= nameStart) result.erase(last + 1);
#endif
    if (result.find('.', nameStart) == std::string::npos) {
        result += '.';
        result += extension;
    }
    return result;
}
