// Saving a whole file at once (a PDF painted into memory) by Save's own way of writing: the bytes
// go into a new file beside the target, which takes the target's place only once all of them are
// on the disk, so a failed save leaves an existing file as it was.
#pragma once

#include <string>
#include <string_view>

class HostFiles;

// Writes `bytes` as the file `path`, replacing a regular file there. Anything else of that name
// (a folder, a device, a FIFO or a socket) is refused before anything is written. Throws
// IoFailure with the failure code of the refusal, and std::invalid_argument for a name no host
// file call can take.
void SaveWholeFile(HostFiles& host, const std::string& path, std::string_view bytes);
