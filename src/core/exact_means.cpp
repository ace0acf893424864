#include "core/exact_means.h"

#include <string>

#include "core/day_summary.h"

namespace {

// `sum` / `count` rounded half away from zero; `count` is positive.
WideSum roundedQuotient(WideSum sum, std::int64_t count) {
    const WideSum magnitude = sum < 0 ? -sum : sum;
    const WideSum rounded = (magnitude * 2 + count) / (WideSum{count} * 2);
    return sum < 0 ? -rounded : rounded;
}

}  // namespace

std::int64_t meanTenths(const ExactMean& mean) {
    if (mean.empty()) return 0;
    return static_cast<std::int64_t>(roundedQuotient(mean.sum * 10, mean.count));
}

std::string meanText(const ExactMean& mean) {
    if (mean.empty()) return {};
    return plainTenthsText(meanTenths(mean));
}

std::int32_t roundedMean(const ExactMean& mean) {
    if (mean.empty()) return 0;
    return static_cast<std::int32_t>(roundedQuotient(mean.sum, mean.count));
}
