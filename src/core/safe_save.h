// The steps of every save, written once: the day's Save and the colour settings file (through
// the text-file channel), the count sheet's PDFs and the day's details file (through
// saveWholeFile) all reach the disk through a SafeSave. The steps differ in one rule only, what
// is done with a device under the name, which each caller gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/host_files.h"

// What a save does when the name it is given denotes a device (a character or block device).
enum class DeviceRule {
    WriteInPlace,  // the device gets the bytes, as Save gives /dev/null a day
    Refuse,        // "File access denied", as for a FIFO: a PDF never goes to a device
};

// One save of a file's new content. Open finds the file that a write of the name must reach
// (symbolic links followed) and looks at what it is: a folder, a FIFO or a socket is refused
// before anything is opened, so that no other end is waited for (a FIFO with no reader would
// stall the program, one that loses its reader would end it); a device is written in place or
// refused by the caller's rule; a regular file, or a name nothing has yet, gets a replacement
// beside it that takes the target's place only at Finish, once every byte was written and
// flushed to the disk. Every step answers 0 or the failure code that IoFailure::messageFor names
// ("File access denied", "I/O error 112" for a full disk ...). A refused step leaves an existing
// file as it was and nothing of the replacement behind, and the save is then no longer open.
class SafeSave {
public:
    explicit SafeSave(HostFiles& host);
    ~SafeSave();  // abandons a save that was not finished
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // Starts a save of `path` (an empty name or one with a NUL is "Invalid filename"),
    // abandoning any save still open.
    std::int32_t open(const std::string& path, DeviceRule devices);

    // Whether the open save writes into a device itself: each Write reaches the device at once,
    // and there is nothing to flush or to put in place.
    bool inPlace() const { return device_ != kNoFile; }

    // Gives the host the next bytes of the new content.
    std::int32_t write(std::string_view bytes);

    // Flushes the replacement and puts it in the target's place in one step (or closes the
    // device). After it the save is closed, whatever it answers.
    std::int32_t finish();

    // Drops a save that is not to be finished: its replacement goes, the target stays as it was
    // (a device is closed). Does nothing when no save is open.
    void abandon();

private:
    std::int32_t openDevice();
    std::int32_t openReplacement(bool exists);

    HostFiles& host_;
    std::string target_;
    Replacement replacement_;
    FileHandle device_ = kNoFile;
};
