// Reading a small file whole into memory, up to a bound, the way Load opens a simulation file:
// only a regular file is read, and nothing waits for the other end of a FIFO or reads a device
// for ever. The day's details file is read so, and so is the start of a file a PDF would replace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class HostFiles;

struct WholeFileRead {
    // 0 when the file was read (up to the bound), else the failure code that IoFailure::messageFor
    // names: kFileNotFound when nothing has that name, kAccessDenied for a folder, a device, a
    // FIFO or a socket, ...
    std::int32_t code = 0;
    // The file's bytes; at most `limit` of them.
    std::string content;
    // The file holds more than `limit` bytes; `content` then holds its first `limit`.
    bool longer = false;
};

// Reads the file `path` through `host`, at most `limit` bytes of it (and one more, to know that
// there are more). Never throws for a file that cannot be read; std::bad_alloc goes on up.
WholeFileRead readWholeFile(HostFiles& host, const std::string& path, std::size_t limit);
