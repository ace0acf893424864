#include "core/pdf_target.h"

#include "core/host_files.h"
#include "core/whole_file_read.h"

bool holdsOtherThanPdf(HostFiles& host, const std::string& path) {
    FileKind kind = FileKind::Regular;
    if (host.inspect(path, kind) != 0 || kind != FileKind::Regular) return false;
    const WholeFileRead start = readWholeFile(host, path, kPdfSignature.size());
    return start.code != 0 || start.content != kPdfSignature;
}
