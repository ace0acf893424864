// A folder of its own for a benchmark's files, inside the build's temporary folder (on the disk
// the program would read from and write to), removed with everything in it when it goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

class BenchFolder {
public:
    explicit BenchFolder(const std::string& prefix = "bench") {
        std::filesystem::create_directories(TRAFFIC_BENCH_TMP);
        std::string pattern = std::string(TRAFFIC_BENCH_TMP) + "/" + prefix + "_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no bench folder");
        folder_ = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(folder_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string pathOf(const std::string& name) const { return folder_ + "/" + name; }

private:
    std::string folder_;
};
