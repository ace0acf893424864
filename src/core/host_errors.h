// The failure codes that the host's error numbers become (failure_codes.h): the channel's own
// table, shared by everything in the core that reports a refusal of the host.
#pragma once

#include <cerrno>
#include <cstdint>

// Which host call refused: a missing name means a missing file when opening an existing one
// whose folder is there, but a missing folder otherwise (creating makes any missing file).
enum class HostStep { OpenExistingInFolder, Other };

// The host's number for a refused access: ERROR_ACCESS_DENIED on Windows, EACCES elsewhere.
#ifdef _WIN32
inline constexpr int kHostAccessDenied = 5;
#else
inline constexpr int kHostAccessDenied = EACCES;
#endif

std::int32_t codeForHostError(int error, HostStep step);
