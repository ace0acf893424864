// The error report: one warning listing every pending error bit, highest bit first.
#pragma once

#include <cstdint>

#include "core/failure_codes.h"

class TMainState;

// Fills the state's ErrorMessages and shows the report text for the given bits in its warning
// box.
void ShowErrors(TMainState& state, std::int32_t bits);
