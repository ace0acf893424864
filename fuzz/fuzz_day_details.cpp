// Any bytes read as a day's details file give details or a reason, never a crash or an
// exception; details that were read are written back as a text that reads as the same details.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/day_details.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DayDetails details;
    std::string fault;
    if (!parseDayDetails(bytes, details, fault)) {
        if (fault.empty() || !details.empty()) std::abort();
        return 0;
    }
    DayDetails again;
    if (!parseDayDetails(dayDetailsText(details), again, fault) || !(again == details)) {
        std::abort();
    }
    return 0;
}
