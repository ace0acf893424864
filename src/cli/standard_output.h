// The program's standard output, written through a buffer of its own on descriptor 1, so that a
// failed write is known with the system's reason and reported at the end, as coreutils'
// close_stdout does: a command whose output did not all arrive never ends with status 0.
#pragma once

#include <iosfwd>
#include <streambuf>
#include <vector>

class DescriptorOutput : public std::streambuf {
public:
    explicit DescriptorOutput(int descriptor);
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // Hands on what the buffer holds; false when this or an earlier write failed.
    bool flush();
    // The system's error number of the first write that failed; 0 while none has.
    int error() const { return error_; }
    int descriptor() const { return descriptor_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    void writeOut(const char* data, std::size_t size);

    int descriptor_;
    int error_ = 0;
    std::vector<char> buffer_;
};

// Flushes the output and closes its descriptor. When a write or the close failed, says
// "traffic-counts-cli: write error: <the system's reason>" on `errors` and gives 1; otherwise
// gives `status`, the command's own exit status.
int finishStandardOutput(DescriptorOutput& output, std::ostream& errors, int status);
