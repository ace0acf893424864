// Saving a file's whole content, held in memory, the way Save writes a simulation file: a PDF of
// the count sheet goes to the disk through this one function, from the window and from the
// command line alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class HostFiles;

// Writes `content` as the whole new content of `path`. The bytes go into a new file beside the
// target, which takes on the old file's owner, group, permission bits and attributes, is flushed
// to the disk and only then takes the target's place in one step: the steps of a SafeSave, every
// host call checked. Only a regular file (or a name nothing has yet) is written: a folder, a
// device, a FIFO or a socket is refused before anything is opened, so no other end is waited for
// and no device gets the bytes. Returns 0, or the failure code that IoFailure::messageFor names
// ("File access denied", "I/O error 112" for a full disk ...). A failure leaves an existing file
// as it was and nothing of the new one behind.
std::int32_t saveWholeFile(HostFiles& host, const std::string& path, std::string_view content);
