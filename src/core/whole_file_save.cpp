#include "core/whole_file_save.h"

#include "core/safe_save.h"

std::int32_t saveWholeFile(HostFiles& host, const std::string& path, std::string_view content) {
    SafeSave save(host);
    std::int32_t code = save.open(path, DeviceRule::Refuse);
    if (code == 0) code = save.write(content);
    if (code == 0) code = save.finish();
    return code;
}
