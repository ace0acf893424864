// What a PDF's save finds under the name it was given. A PDF replaces an older PDF as a day's
// save replaces the day, but a name chosen by a slip (the day's own file beside it, a letter)
// holds something that is no PDF, which only the user may decide to give up.
#pragma once

#include <string>
#include <string_view>

class HostFiles;

// What every PDF begins with.
inline constexpr std::string_view kPdfSignature = "%PDF-";

// True when `path` names an existing regular file (or a link to one) that does not begin with
// kPdfSignature, or whose beginning cannot be read to tell. False for a name that nothing has,
// for a PDF, and for a folder, a device, a FIFO or a socket, which a PDF's save refuses anyway.
bool holdsOtherThanPdf(HostFiles& host, const std::string& path);
