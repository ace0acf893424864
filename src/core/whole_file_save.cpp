#include "core/whole_file_save.h"

#include "core/failure_codes.h"
#include "core/host_files.h"
#include "core/text_files.h"

void SaveWholeFile(HostFiles& host, const std::string& path, std::string_view bytes) {
    TextFile file(host);
    file.SetFileName(path);
    // The channel writes a device in place, as Save does for /dev/null; a whole file is only ever
    // meant for a file.
    FileKind kind = FileKind::Regular;
    if (host.Inspect(path, kind) == 0 && kind != FileKind::Regular) throw IoFailure(kAccessDenied);
    file.CreateForWriting();
    file.CheckFailure();
    for (const char c : bytes) file.WriteChar(c);
    file.CheckFailure();
    file.CloseFile();
    file.CheckFailure();
}
