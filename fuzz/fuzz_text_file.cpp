// Any bytes read as a 48-line number file, as the Load command reads it, give values or
// "Invalid numeric input" and nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/failure_codes.h"
#include "core/text_files.h"

namespace {

// One file per process, rewritten for every input and removed when the process ends.
class FuzzFile {
public:
    FuzzFile() {
        char pattern[] = "/tmp/fuzz_text_file_XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd < 0) std::abort();
        ::close(fd);
        path_ = pattern;
    }
    ~FuzzFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

    void write(const std::uint8_t* data, std::size_t size) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }

private:
    std::string path_;
};

void readAsCountsFile(TextFile& file, const std::string& path) {
    file.setFileName(path);
    file.openForReading();
    file.checkFailure();
    for (int line = 0; line < 48; ++line) {
        const std::int32_t value = file.readNumber();
        file.skipRestOfLine();
        try {
            file.checkFailure();
        } catch (const IoFailure& failure) {
            // Only a number text can fail, and it then gives 0.
            if (failure.code() != kInvalidNumber || value != 0) std::abort();
            return;
        }
    }
    file.closeFile();
    file.checkFailure();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFile fuzzFile;
    static TextFile file;
    fuzzFile.write(data, size);
    try {
        readAsCountsFile(file, fuzzFile.path());
    } catch (...) {
        // Opening and closing a file written just now never fails.
        std::abort();
    }
    return 0;
}
