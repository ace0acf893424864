// The error report: one warning listing every pending error bit, highest bit first.
#pragma once

#include <cstdint>

// The error bits of ErrorFlags.
constexpr std::int32_t kIntegerExpected = 1;
constexpr std::int32_t kFileError = 2;
constexpr std::int32_t kRealFound = 4;
constexpr std::int32_t kDataNotSaved = 8;
constexpr std::int32_t kLetterFound = 16;

// Fills ErrorMessages and shows the report text for the given bits in the warning box.
void ShowErrors(std::int32_t bits);
