// Reading a 48-line number file through the text-file channel, against a plain open/read loop
// with std::from_chars over the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "core/text_files.h"

namespace {

constexpr int kLines = 48;

// Writes the file once per input set, in a folder that is removed when the process ends.
class BenchFile {
public:
    BenchFile(const std::string& name, std::int64_t low, std::int64_t high) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/text_bench_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no bench folder");
        folder_ = pattern;
        path_ = folder_ + "/" + name;
        std::mt19937 random(42);
        std::uniform_int_distribution<std::int64_t> pick(low, high);
        std::ofstream out(path_, std::ios::binary);
        for (int i = 0; i < kLines; ++i) out << pick(random) << "\r\n";
    }
    ~BenchFile() { std::filesystem::remove_all(folder_); }
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

const BenchFile& shortCounts() {
    static const BenchFile file("short.Sim", 0, 999);
    return file;
}

const BenchFile& wideValues() {
    static const BenchFile file("wide.Sim", INT32_MIN, INT32_MAX);
    return file;
}

void readThroughChannel(benchmark::State& state, const BenchFile& input) {
    TextFile file;
    for (auto _ : state) {
        std::int64_t sum = 0;
        file.setFileName(input.path());
        file.openForReading();
        file.checkFailure();
        for (int i = 0; i < kLines; ++i) {
            sum += file.readNumber();
            file.skipRestOfLine();
            file.checkFailure();
        }
        file.closeFile();
        file.checkFailure();
        benchmark::DoNotOptimize(sum);
    }
}

// The same system calls as the channel makes: open without waiting on a FIFO's writer, make
// sure the file is a regular one and switch back to blocking reads, read one block of 16384
// bytes, which holds all 48 lines of these files, and close. The numbers are read with
// std::from_chars from each line's first character that is no blank or control character.
void readThroughStd(benchmark::State& state, const BenchFile& input) {
    constexpr std::size_t kBlock = 16384;
    auto buffer = std::make_unique_for_overwrite<char[]>(kBlock);
    for (auto _ : state) {
        std::int64_t sum = 0;
        const int fd = ::open(input.path().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error("cannot open bench file");
        const int flags = ::fcntl(fd, F_GETFL);
        struct stat facts {};
        if (::fstat(fd, &facts) < 0 || !S_ISREG(facts.st_mode) || flags < 0 ||
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
            throw std::runtime_error("bench file is no regular file");
        }
        const ssize_t held = ::read(fd, buffer.get(), kBlock);
        ::close(fd);
        if (held < 0) throw std::runtime_error("cannot read bench file");
        const char* p = buffer.get();
        const char* end = p + held;
        for (int i = 0; i < kLines && p < end; ++i) {
            while (p < end && static_cast<unsigned char>(*p) <= 32) ++p;
            std::int32_t value = 0;
            p = std::from_chars(p, end, value).ptr;
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void Ours_ShortCounts(benchmark::State& state) { readThroughChannel(state, shortCounts()); }
void Std_ShortCounts(benchmark::State& state) { readThroughStd(state, shortCounts()); }
void Ours_WideValues(benchmark::State& state) { readThroughChannel(state, wideValues()); }
void Std_WideValues(benchmark::State& state) { readThroughStd(state, wideValues()); }

}  // namespace

BENCHMARK(Ours_ShortCounts)->Name("Ours/ReadFile/ShortCounts");
BENCHMARK(Std_ShortCounts)->Name("Std/ReadFile/ShortCounts");
BENCHMARK(Ours_WideValues)->Name("Ours/ReadFile/WideValues");
BENCHMARK(Std_WideValues)->Name("Std/ReadFile/WideValues");

namespace {

// ---- Saving -----------------------------------------------------------------------------------

std::vector<std::int32_t> savedCounts() {
    std::mt19937 random(42);
    std::uniform_int_distribution<std::int32_t> pick(0, 999);
    std::vector<std::int32_t> counts;
    for (int i = 0; i < kLines; ++i) counts.push_back(pick(random));
    return counts;
}

// The Save command's own steps on the channel: a fresh name, 48 lines, the close that puts the
// file in place of the old one.
void Ours_SaveCounts(benchmark::State& state) {
    const BenchFolder folder("save_bench");
    const std::string path = folder.pathOf("counts.Sim");
    const std::vector<std::int32_t> counts = savedCounts();
    TextFile file;
    for (auto _ : state) {
        file.setFileName(path);
        file.createForWriting();
        file.checkFailure();
        for (const std::int32_t count : counts) {
            file.writeNumber(count);
            file.writeLineEnd();
            file.checkFailure();
        }
        file.closeFile();
        file.checkFailure();
    }
}

// The same system calls as the channel's save of a regular file that is already there: look at
// the name (no link, a regular file, writable), open an unnamed file in its folder, give it the
// old file's owner and permission bits, write the whole text in one call, flush it, link it under
// a unique name, close it, rename it over the old file and flush the folder.
void Std_SaveCounts(benchmark::State& state) {
    const BenchFolder folder("save_bench");
    const std::string path = folder.pathOf("counts.Sim");
    const std::string folderPath = path.substr(0, path.rfind('/') + 1);
    const std::vector<std::int32_t> counts = savedCounts();
    unsigned saves = 0;
    for (auto _ : state) {
        std::string text;
        for (const std::int32_t count : counts) {
            char digits[12];
            text.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
            text += "\r\n";
        }
        struct stat facts {};
        const bool exists = ::lstat(path.c_str(), &facts) == 0 && ::stat(path.c_str(), &facts) == 0;
        if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
            throw std::runtime_error("bench file not writable");
        }
        const int fd =
            ::open(folderPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_TMPFILE, 0666);
        if (fd < 0) throw std::runtime_error("no unnamed file");
        if (exists &&
            (::stat(path.c_str(), &facts) != 0 || ::fchown(fd, facts.st_uid, facts.st_gid) != 0 ||
             ::fchmod(fd, facts.st_mode & 07777) != 0)) {
            throw std::runtime_error("cannot take on the old file's attributes");
        }
        if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0) {
            throw std::runtime_error("cannot write bench file");
        }
        const std::string temporary = folderPath + ".plain-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(++saves) + ".tmp";
        const std::string handle = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) !=
            0) {
            throw std::runtime_error("cannot name bench file");
        }
        ::close(fd);
        if (::rename(temporary.c_str(), path.c_str()) != 0) throw std::runtime_error("no rename");
        const int dir = ::open(folderPath.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

BENCHMARK(Ours_SaveCounts)->Name("Ours/SaveFile/Counts");
BENCHMARK(Std_SaveCounts)->Name("Std/SaveFile/Counts");
