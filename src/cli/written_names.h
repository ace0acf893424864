// The names of the files a command writes (print's OUT, import's DIR and days, any file a
// command makes), looked at before anything is written. On Windows a ':' after a name's drive
// names an NTFS stream inside a file: "s.pdf:hidden" is the stream "hidden" of s.pdf, which
// Explorer, a folder's listing and the file's size never show, so that what was written would
// be lost to the user and the file they find would stay as it was. Such a name is refused.
#pragma once

#include <string>
#include <string_view>

// Why `name` cannot be written, in words ("names an NTFS stream, ..."), made to follow the name
// in a message; empty when it can be. Elsewhere than on Windows a ':' is a character as any.
std::string writtenNameFault(std::string_view name);
