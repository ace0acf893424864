#include "cli/standard_output.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "cli/messages.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// One write of the system's; the number of bytes it took, or -1 with errno set.
long long writeSome(int descriptor, const char* data, std::size_t size) {
#ifdef _WIN32
    const unsigned part = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
    return ::_write(descriptor, data, part);
#else
    return ::write(descriptor, data, size);
#endif
}

int closeDescriptor(int descriptor) {
#ifdef _WIN32
    return ::_close(descriptor);
#else
    return ::close(descriptor);
#endif
}

}  // namespace

DescriptorOutput::DescriptorOutput(int descriptor) : descriptor_(descriptor) {
    buffer_.resize(kBufferSize);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool DescriptorOutput::flush() {
    writeOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    flush();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize DescriptorOutput::xsputn(const char* data, std::streamsize count) {
    const auto size = static_cast<std::size_t>(count);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), data, size);
        pbump(static_cast<int>(count));
        return count;
    }
    flush();
    if (size < buffer_.size()) {
        std::memcpy(pptr(), data, size);
        pbump(static_cast<int>(count));
    } else {
        writeOut(data, size);
    }
    return count;
}

int DescriptorOutput::sync() { return flush() ? 0 : -1; }

// After a failure nothing more is written: the output is broken, and the end reports it.
void DescriptorOutput::writeOut(const char* data, std::size_t size) {
    while (size > 0 && error_ == 0) {
        const long long written = writeSome(descriptor_, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error_ = written < 0 ? errno : EIO;
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

int finishStandardOutput(DescriptorOutput& output, std::ostream& errors, int status) {
    int error = output.flush() ? 0 : output.error();
    // A closed standard output that nothing was written to is no failure (EBADF), as in
    // coreutils; a file system that reports its failure only at the close (NFS) is one.
    if (closeDescriptor(output.descriptor()) != 0 && error == 0 && errno != EBADF) error = errno;
    if (error == 0) return status;
    reportLine(errors, std::string("write error: ") + std::strerror(error));
    return 1;
}
