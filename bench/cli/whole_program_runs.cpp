// Whole-program runs of traffic-counts-cli against plain twins, interleaved round by round so
// that a machine's changing load falls on both alike (a timed run outside the test suite):
//  - `--version` against a plain C++ program printing the same line (plain_version);
//  - `summary` of 1,000 and of 10,000 day files against a plain fopen/strtol loop writing the
//    same CSV (plain_summary), both giving the same bytes, checked first; the peak memory of
//    both;
//  - `import` of a CSV of 100,000 days: its peak memory against the days' own size (the bytes
//    of the files it writes).
// Each run is started with posix_spawn, its standard output going to /dev/null; its wall time
// is taken around the start and wait4, its peak memory (max RSS) from wait4.
//
//   whole_program_runs [ROUNDS] [IMPORT_DAYS]     (defaults 30 and 100000)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Measured {
    double milliseconds = 0;
    long maxRssKiB = 0;
    int status = -1;
};

// Runs `arguments` with its standard output into `output`, in the folder `folder` (the current
// one when empty), and measures it.
Measured runOnce(const std::vector<std::string>& arguments, const std::string& output,
                 const std::string& folder = {}) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    Measured measured;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    measured.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    measured.maxRssKiB = usage.ru_maxrss;
    measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    posix_spawn_file_actions_destroy(&actions);
    return measured;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Day files as Save writes them (counts 0 to 999, a few in the millions).
std::vector<std::string> makeDays(const fs::path& folder, int days) {
    fs::create_directories(folder);
    std::mt19937 random(days);
    std::uniform_int_distribution<int> count(0, 999);
    std::uniform_int_distribution<int> busy(0, 3000000);
    std::vector<std::string> names;
    for (int d = 0; d < days; ++d) {
        const std::string path = (folder / ("day-" + std::to_string(d) + ".Sim")).string();
        std::ofstream out(path, std::ios::binary);
        for (int line = 1; line <= 48; ++line) {
            out << (line % 17 == 0 ? busy(random) : count(random)) << "\r\n";
        }
        names.push_back(path);
    }
    return names;
}

// Ours and the twin, `rounds` times each, interleaved; which goes first changes every round.
void pair(const char* what, const std::vector<std::string>& ours,
          const std::vector<std::string>& twin, int rounds) {
    std::vector<double> oursMs, twinMs, ratios, oursRss, twinRss;
    for (int round = 0; round < rounds; ++round) {
        Measured a, b;
        if (round % 2 == 0) {
            a = runOnce(ours, "/dev/null");
            b = runOnce(twin, "/dev/null");
        } else {
            b = runOnce(twin, "/dev/null");
            a = runOnce(ours, "/dev/null");
        }
        if (a.status != 0 || b.status != 0) {
            std::fprintf(stderr, "%s: a run failed (%d, %d)\n", what, a.status, b.status);
            std::exit(1);
        }
        oursMs.push_back(a.milliseconds);
        twinMs.push_back(b.milliseconds);
        ratios.push_back(a.milliseconds / b.milliseconds);
        oursRss.push_back(static_cast<double>(a.maxRssKiB));
        twinRss.push_back(static_cast<double>(b.maxRssKiB));
    }
    std::printf(
        "%-22s ours %8.2f ms  twin %8.2f ms  ratio of medians %.2f  median ratio %.2f"
        "   max RSS ours %6.0f KiB  twin %6.0f KiB  (%.2fx)\n",
        what, median(oursMs), median(twinMs), median(oursMs) / median(twinMs), median(ratios),
        median(oursRss), median(twinRss), median(oursRss) / median(twinRss));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    const int importDays = argc > 2 ? std::atoi(argv[2]) : 100000;
    const fs::path base = fs::path(TRAFFIC_BENCH_TMP) / ("whole-" + std::to_string(::getpid()));
    fs::create_directories(base);
    const std::string cli = TRAFFIC_CLI;

    pair("--version", {cli, "--version"}, {TRAFFIC_PLAIN_VERSION}, rounds);

    for (const int days : {1000, 10000}) {
        const std::vector<std::string> names =
            makeDays(base / ("days-" + std::to_string(days)), days);
        std::vector<std::string> ours = {cli, "summary"};
        std::vector<std::string> twin = {TRAFFIC_PLAIN_SUMMARY};
        ours.insert(ours.end(), names.begin(), names.end());
        twin.insert(twin.end(), names.begin(), names.end());
        // The same observable work: the same bytes out.
        runOnce(ours, (base / "ours.csv").string());
        runOnce(twin, (base / "twin.csv").string());
        if (contents((base / "ours.csv").string()) != contents((base / "twin.csv").string())) {
            std::fprintf(stderr, "summary of %d days: the twins' CSVs differ\n", days);
            return 1;
        }
        pair(days == 1000 ? "summary, 1,000 days" : "summary, 10,000 days", ours, twin, rounds);
    }

    if (importDays > 0) {
        // The CSV that export writes of `importDays` days, made by the tool itself, run in their
        // folder as `cd site-4 && traffic-counts-cli export *.Sim` runs.
        const fs::path folder = base / "import-days";
        const std::vector<std::string> names = makeDays(folder, importDays);
        const std::string list = (base / "import-list").string();
        {
            std::ofstream out(list, std::ios::binary);
            for (const std::string& name : names) out << fs::path(name).filename().string() << '\n';
        }
        const std::string csv = (base / "import.csv").string();
        runOnce({cli, "export", "--files-from", list}, csv, folder.string());
        std::uintmax_t daysBytes = 0;
        for (const std::string& name : names) daysBytes += fs::file_size(name);
        const fs::path into = base / "imported";
        const Measured imported = runOnce({cli, "import", csv, into.string()}, "/dev/null");
        std::uintmax_t written = 0;
        for (const auto& entry : fs::directory_iterator(into)) written += entry.file_size();
        std::printf(
            "import, %d days: %.0f ms, max RSS %ld KiB; the days' own size %ju KiB "
            "(written %ju KiB), the CSV %ju KiB: peak memory %.2fx the days' size\n",
            importDays, imported.milliseconds, imported.maxRssKiB, daysBytes / 1024, written / 1024,
            static_cast<std::uintmax_t>(fs::file_size(csv)) / 1024,
            static_cast<double>(imported.maxRssKiB) * 1024 / static_cast<double>(daysBytes));
        if (imported.status != 0 || written != daysBytes) {
            std::fprintf(stderr, "import: status %d, %ju bytes written of %ju\n", imported.status,
                         written, daysBytes);
            return 1;
        }
    }
    std::error_code ignored;
    fs::remove_all(base, ignored);
    return 0;
}
