// Means of counts over many days, worked out exactly from whole-number sums: a mean in doubles
// would round a half that binary fractions cannot hold (2941.05 is 2941.0499... as a double) the
// wrong way, and its sums would lose counts once they pass 2^53.
#pragma once

#include <cstdint>
#include <string>

// A sum of counts over any number of days. A day's total reaches 24 x (2^31 - 1), so 64 bits
// would overflow after some 10^8 such days, and a list of names may repeat one day that often.
__extension__ using WideSum = __int128;

// The sum of `count` values, and how many there were.
struct ExactMean {
    WideSum sum = 0;
    std::int64_t count = 0;

    void add(std::int64_t value) {
        sum += value;
        ++count;
    }
    bool empty() const { return count == 0; }
};

// The mean in tenths, rounded half away from zero: 29415 for a mean of 2941.45; 0 when there are
// no values. The mean of counts is a count, so its tenths fit 64 bits by far.
std::int64_t meanTenths(const ExactMean& mean);

// The mean with one decimal, rounded half away from zero, as "2941.5", "-0.5" or "0.0" (no sign
// on a mean that rounds to zero); the empty text when there are no values.
std::string meanText(const ExactMean& mean);

// The mean rounded half away from zero to a whole number; 0 when there are no values. The mean of
// 32-bit counts is a 32-bit count.
std::int32_t roundedMean(const ExactMean& mean);
