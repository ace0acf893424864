// The files a command line names, read by the command line's own rules on top of the machine's
// calls: "-" is the standard input, and a pipe or FIFO ("<(...)", "/dev/stdin", a named FIFO)
// is read as a file is, to its end or to the reader's bound (64 MiB), as `cat` reads it. The
// window keeps refusing them, as a person picks no pipe in a file dialog; a device (/dev/zero)
// is refused here as there, at once, since it may send for ever.
#pragma once

#include <string_view>

#include "core/forwarding_files.h"

// The name that stands for the standard input (and, as print's OUT, the standard output).
inline constexpr std::string_view kStandardStream = "-";

class CommandLineFiles final : public ForwardingFiles {
public:
    CommandLineFiles();

    // A pipe is told as a regular file, which the reader then reads; "-" opens the standard
    // input. A named FIFO waits for its writer, as any reader of it waits.
    int openExisting(const std::string& path, FileHandle& file, FileKind& kind) override;
    // The size of the regular file opened last is the one told at its open.
    int size(FileHandle file, std::uint64_t& bytes) override;
    int close(FileHandle file) override;
    // "-" is what the standard input is.
    int inspect(const std::string& path, FileKind& kind) override;
    bool holdingFolderExists(const std::string& path) override;

private:
    HostFiles& system_;
    FileHandle opened_ = kNoFile;
    std::uint64_t openedSize_ = 0;
};
