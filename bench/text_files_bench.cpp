// Reading a 48-line number file through the text-file channel, against a plain open/read loop
// with std::from_chars over the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "text_files.h"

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
    const std::string& Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

const BenchFile& ShortCounts() {
    static const BenchFile file("short.Sim", 0, 999);
    return file;
}

const BenchFile& WideValues() {
    static const BenchFile file("wide.Sim", INT32_MIN, INT32_MAX);
    return file;
}

void ReadThroughChannel(benchmark::State& state, const BenchFile& input) {
    TextFile file;
    for (auto _ : state) {
        std::int64_t sum = 0;
        file.SetFileName(input.Path());
        file.OpenForReading();
        file.CheckFailure();
        for (int i = 0; i < kLines; ++i) {
            sum += file.ReadNumber();
            file.SkipRestOfLine();
            file.CheckFailure();
        }
        file.CloseFile();
        file.CheckFailure();
        benchmark::DoNotOptimize(sum);
    }
}

void ReadThroughStd(benchmark::State& state, const BenchFile& input) {
    char buffer[16384];
    for (auto _ : state) {
        std::int64_t sum = 0;
        const int fd = ::open(input.Path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error("cannot open bench file");
        std::size_t held = 0;
        for (ssize_t n; (n = ::read(fd, buffer + held, sizeof buffer - held)) > 0;) {
            held += static_cast<std::size_t>(n);
        }
        ::close(fd);
        const char* p = buffer;
        const char* end = buffer + held;
        for (int i = 0; i < kLines && p < end; ++i) {
            while (p < end && static_cast<unsigned char>(*p) <= 32) ++p;
            std::int32_t value = 0;
            p = std::from_chars(p, end, value).ptr;
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void Ours_ShortCounts(benchmark::State& state) { ReadThroughChannel(state, ShortCounts()); }
void Std_ShortCounts(benchmark::State& state) { ReadThroughStd(state, ShortCounts()); }
void Ours_WideValues(benchmark::State& state) { ReadThroughChannel(state, WideValues()); }
void Std_WideValues(benchmark::State& state) { ReadThroughStd(state, WideValues()); }

}  // namespace

BENCHMARK(Ours_ShortCounts)->Name("Ours/ReadFile/ShortCounts");
BENCHMARK(Std_ShortCounts)->Name("Std/ReadFile/ShortCounts");
BENCHMARK(Ours_WideValues)->Name("Ours/ReadFile/WideValues");
BENCHMARK(Std_WideValues)->Name("Std/ReadFile/WideValues");
