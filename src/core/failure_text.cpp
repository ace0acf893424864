#include "core/failure_text.h"

#include <cctype>

std::string failureBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

std::string applicationTitle(const std::string& programPath) {
#ifdef _WIN32
    const std::size_t slash = programPath.find_last_of("/\\:");
#else
    const std::size_t slash = programPath.find_last_of('/');
#endif
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i) {
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return name;
}
