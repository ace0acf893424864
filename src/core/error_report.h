// The error report: one warning listing every pending error bit, highest bit first.
#pragma once

#include <cstdint>
#include <string>

#include "core/failure_codes.h"

// The report's text for the given bits: each bit's text after a line feed and a carriage return,
// the highest bit first; empty for 0 or less.
std::string errorReportText(std::int32_t bits);
