// A save into a folder that holds many unrelated files costs what a save into an empty folder
// does: the sweep of leftover temporaries looks only at the names of its own target's slots,
// never at the whole folder. Ours/SaveIntoFolderOf/<n> saves 48 lines beside n other files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench_folder.h"
#include "core/text_files.h"

namespace {

// A folder below the build tree (on the disk the program would write to) with `count` empty
// files of names unlike the program's own, removed when the benchmark ends.
class CrowdedFolder {
public:
    explicit CrowdedFolder(long count) : folder_("crowded") {
        for (long n = 0; n < count; ++n) {
            const std::string name = folder_.pathOf("unrelated-" + std::to_string(n) + ".dat");
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0) throw std::runtime_error("cannot fill the bench folder");
            ::close(fd);
        }
    }
    std::string target() const { return folder_.pathOf("counts.Sim"); }

private:
    BenchFolder folder_;
};

void save(TextFile& file, const std::string& target) {
    file.setFileName(target);
    file.createForWriting();
    file.checkFailure();
    for (int line = 0; line < 48; ++line) {
        file.writeNumber(line);
        file.writeLineEnd();
        file.checkFailure();
    }
    file.closeFile();
    file.checkFailure();
}

void saveIntoFolderOf(benchmark::State& state) {
    const CrowdedFolder folder(state.range(0));
    TextFile file;
    save(file, folder.target());  // the target exists, as it does for every save after the first
    for (auto _ : state) save(file, folder.target());
}

BENCHMARK(saveIntoFolderOf)
    ->Name("Ours/SaveIntoFolderOf")
    ->Arg(0)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
