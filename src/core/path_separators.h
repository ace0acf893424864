// The characters that part a file's name from its folders: "/", and on Windows "\" too, which
// names typed or given there use as often.
#pragma once

#include <string_view>

#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\/";
#else
inline constexpr std::string_view kPathSeparators = "/";
#endif

inline bool isPathSeparator(char c) { return kPathSeparators.find(c) != std::string_view::npos; }
