// The numbers the program reports, named once: the codes of a file failure (IoFailure::code)
// and the error bits of ErrorFlags. Tests and benchmarks use these names too, so that a code
// read in one place means the same everywhere.
#pragma once

#include <cstdint>

// Codes of an IoFailure. Any other code is the host's own error number, shown as
// "I/O error <code>".
inline constexpr std::int32_t kFileNotFound = 2;
inline constexpr std::int32_t kInvalidFilename = 3;
inline constexpr std::int32_t kTooManyOpenFiles = 4;
inline constexpr std::int32_t kAccessDenied = 5;
// The two codes below have texts but no producer: the end of the data is never a failure (a
// number asked for there reads as 0), and a full disk is reported with the host's own number.
inline constexpr std::int32_t kReadBeyondEnd = 100;
inline constexpr std::int32_t kDiskFullText = 101;
inline constexpr std::int32_t kNotOpen = 103;
inline constexpr std::int32_t kInvalidNumber = 106;
// A full disk, reported through "I/O error" with the number Windows gives it.
inline constexpr std::int32_t kDiskFull = 112;

// The error bits of ErrorFlags.
inline constexpr std::int32_t kIntegerExpected = 1;
inline constexpr std::int32_t kFileError = 2;
inline constexpr std::int32_t kRealFound = 4;
inline constexpr std::int32_t kDataNotSaved = 8;
inline constexpr std::int32_t kLetterFound = 16;
// What the grid check leaves: a real cut to a whole number, and a text that is no number.
inline constexpr std::int32_t kRealConverted = kRealFound | kIntegerExpected;   // 5
inline constexpr std::int32_t kLetterInCell = kLetterFound | kIntegerExpected;  // 17
