// What a user waits for when Load is pointed at a sparse file of 10 GiB: the channel reads its
// first number and then stops at the read bound of 64 MiB, reading the rest as ended. Against a
// plain open/read loop with std::from_chars that stops at the same bound and gives the same 48
// numbers.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_folder.h"
#include "core/text_files.h"

namespace {

constexpr int kLines = 48;
constexpr std::uint64_t kReadBound = 64ULL << 20;
constexpr std::size_t kBlock = 16384;

// "5" on the first line, "7" on the last, 10 GiB of holes between, below the build's temporary
// folder (on the disk the program would read from); removed when the process ends.
class SparseFile {
public:
    SparseFile() : folder_("sparse_bench"), path_(folder_.pathOf("big.Sim")) {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        constexpr off_t kFar = off_t{10} << 30;
        if (fd < 0 || ::write(fd, "5\r\n", 3) != 3 || ::pwrite(fd, "7\r\n", 3, kFar) != 3) {
            throw std::runtime_error("cannot make the sparse file");
        }
        ::close(fd);
    }
    const std::string& path() const { return path_; }

private:
    BenchFolder folder_;
    std::string path_;
};

const SparseFile& tenGiB() {
    static const SparseFile file;
    return file;
}

// The numbers as Load reads them: a number, then the rest of its line, 48 times.
void Ours_SparseTenGiB(benchmark::State& state) {
    TextFile file;
    for (auto _ : state) {
        std::int64_t sum = 0;
        file.setFileName(tenGiB().path());
        file.openForReading();
        file.checkFailure();
        for (int i = 0; i < kLines; ++i) {
            sum += file.readNumber();
            file.skipRestOfLine();
            file.checkFailure();
        }
        file.closeFile();
        file.checkFailure();
        if (sum != 5) throw std::runtime_error("the sparse file read wrongly");
        benchmark::DoNotOptimize(sum);
    }
}

// The same system calls: open without waiting on a FIFO's writer, make sure the file is a regular
// one, switch back to blocking reads, take its size, read blocks of 16384 bytes up to the bound,
// close. Each number is read with std::from_chars from the first byte that is no blank or control
// character; the rest of its line is skipped up to LF, CR LF or CR.
void Std_SparseTenGiB(benchmark::State& state) {
    auto buffer = std::make_unique_for_overwrite<char[]>(kBlock);
    for (auto _ : state) {
        const int fd =
            ::open(tenGiB().path().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error("cannot open bench file");
        const int flags = ::fcntl(fd, F_GETFL);
        struct stat facts {};
        if (::fstat(fd, &facts) < 0 || !S_ISREG(facts.st_mode) || flags < 0 ||
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 || ::fstat(fd, &facts) < 0) {
            throw std::runtime_error("bench file is no regular file");
        }
        const auto size = static_cast<std::uint64_t>(facts.st_size);
        std::uint64_t unread = size > 0 ? std::min(size, kReadBound) : kReadBound;
        const char* p = buffer.get();
        const char* end = p;
        // Makes unread bytes available; false at the end of the data.
        const auto more = [&] {
            if (p < end) return true;
            const std::size_t asked =
                static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, unread));
            const ssize_t got = asked == 0 ? 0 : ::read(fd, buffer.get(), asked);
            if (got < 0) throw std::runtime_error("cannot read bench file");
            unread -= static_cast<std::uint64_t>(got);
            p = buffer.get();
            end = p + got;
            return got > 0;
        };
        std::int64_t sum = 0;
        for (int i = 0; i < kLines; ++i) {
            while (more() && static_cast<unsigned char>(*p) <= 32) {
                while (p < end && static_cast<unsigned char>(*p) <= 32) ++p;
            }
            if (p == end) break;  // every later number is 0
            std::string digits;
            while (more() && static_cast<unsigned char>(*p) > 32) digits += *p++;
            std::int32_t value = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
            sum += value;
            while (more() && *p != '\n' && *p != '\r') ++p;
            if (p < end && *p++ == '\r' && more() && *p == '\n') ++p;
        }
        ::close(fd);
        if (sum != 5) throw std::runtime_error("the sparse file read wrongly");
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(Ours_SparseTenGiB)->Name("Ours/ReadFile/SparseTenGiB")->Unit(benchmark::kMillisecond);
BENCHMARK(Std_SparseTenGiB)->Name("Std/ReadFile/SparseTenGiB")->Unit(benchmark::kMillisecond);
