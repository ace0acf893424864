// traffic-counts-cli on many days against plain loops doing the same observable work:
//  - summary of 1,000 and 10,000 day files against fopen/fread/strtol over the same files, each
//    writing the same CSV rows into the same sink; and the heap each needs at its peak, which must
//    not grow with the number of files;
//  - print of 365 days into one PDF against a plain QPdfWriter that reads the same files the same
//    plain way and draws the table's texts alone with drawText, saved through QSaveFile (a new
//    file, flushed to the disk, renamed into place, as the command's save does). The table is the
//    sheet's: hours, counts, shares and totals.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/commands.h"

// Every allocation of the process counted, so that a run's peak heap shows.
namespace {
std::atomic<std::int64_t> heapNow{0};
std::atomic<std::int64_t> heapPeak{0};

struct alignas(std::max_align_t) BlockHead {
    std::size_t size;
};

void* Allocate(std::size_t size) {
    auto* head = static_cast<BlockHead*>(std::malloc(sizeof(BlockHead) + size));
    if (!head) throw std::bad_alloc();
    head->size = size;
    const std::int64_t now = heapNow += static_cast<std::int64_t>(size);
    for (std::int64_t peak = heapPeak; now > peak && !heapPeak.compare_exchange_weak(peak, now);) {
    }
    return head + 1;
}

void Release(void* block) {
    if (!block) return;
    BlockHead* head = static_cast<BlockHead*>(block) - 1;
    heapNow -= static_cast<std::int64_t>(head->size);
    std::free(head);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

namespace {

constexpr int kYear = 365;

// Takes every byte and keeps none: the standard output of a run into /dev/null, without the
// system calls, for both sides alike.
class DiscardingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// A folder of day files as Save writes them (counts 0 to 999, a few in the millions), made once.
class DayFolder {
public:
    explicit DayFolder(int days) {
        const std::filesystem::path base(TRAFFIC_BENCH_TMP);
        std::filesystem::create_directories(base);
        folder_ = base / ("days-" + std::to_string(days) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::mt19937 random(days);
        std::uniform_int_distribution<int> count(0, 999);
        std::uniform_int_distribution<int> busy(0, 3000000);
        for (int d = 0; d < days; ++d) {
            const std::string path = (folder_ / ("day-" + std::to_string(d) + ".Sim")).string();
            std::ofstream out(path, std::ios::binary);
            for (int line = 1; line <= 48; ++line) {
                out << (line % 17 == 0 ? busy(random) : count(random)) << "\r\n";
            }
            names_.push_back(path);
        }
    }
    ~DayFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::vector<std::string>& Names() const { return names_; }
    std::string Output(const char* name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
    std::vector<std::string> names_;
};

const DayFolder& Days(int count) {
    static std::map<int, std::unique_ptr<DayFolder>> folders;
    std::unique_ptr<DayFolder>& folder = folders[count];
    if (!folder) folder = std::make_unique<DayFolder>(count);
    return *folder;
}

struct PlainDay {
    long cars[24];
    long people[24];
};

// The plain way to read a day: the whole file at once, then strtol number after number.
bool ReadPlainly(const std::string& name, PlainDay& day) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return false;
    char text[4096];
    const std::size_t size = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[size] = '\0';
    const char* at = text;
    for (int h = 0; h < 24; ++h) {
        char* end = nullptr;
        day.cars[h] = std::strtol(at, &end, 10);
        day.people[h] = std::strtol(end, &end, 10);
        at = end;
    }
    return true;
}

void RecordPeakHeap(benchmark::State& state, std::int64_t before) {
    state.counters["peak_heap_bytes"] =
        benchmark::Counter(static_cast<double>(heapPeak.load() - before));
}

void Ours_Summary(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Arguments files = Days(count).Names();
    DiscardingBuffer discard;
    std::ostream out(&discard);
    std::ostream err(&discard);
    const std::int64_t before = heapNow;
    heapPeak = before;
    for (auto _ : state) {
        if (RunSummary(files, {out, err}) != kAllDone) state.SkipWithError("a file failed");
    }
    RecordPeakHeap(state, before);
    state.SetItemsProcessed(state.iterations() * count);
}

void Std_Summary(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string>& files = Days(count).Names();
    DiscardingBuffer discard;
    std::ostream out(&discard);
    const std::int64_t before = heapNow;
    heapPeak = before;
    for (auto _ : state) {
        out << "file,cars_total,people_total,cars_peak_hour,cars_peak,people_peak_hour,"
               "people_peak\r\n";
        PlainDay day;
        char row[4200];
        for (const std::string& name : files) {
            if (!ReadPlainly(name, day)) state.SkipWithError("a file failed");
            long long totals[2] = {0, 0};
            int peakHour[2] = {1, 1};
            long peak[2] = {day.cars[0], day.people[0]};
            for (int h = 0; h < 24; ++h) {
                const long counts[2] = {day.cars[h], day.people[h]};
                for (int s = 0; s < 2; ++s) {
                    totals[s] += counts[s];
                    if (counts[s] > peak[s]) {
                        peak[s] = counts[s];
                        peakHour[s] = h + 1;
                    }
                }
            }
            const int size =
                std::snprintf(row, sizeof row, "%s,%lld,%lld,%d,%ld,%d,%ld\r\n", name.c_str(),
                              totals[0], totals[1], peakHour[0], peak[0], peakHour[1], peak[1]);
            out.write(row, size);
        }
    }
    RecordPeakHeap(state, before);
    state.SetItemsProcessed(state.iterations() * count);
}

void Ours_Print(benchmark::State& state) {
    const DayFolder& days = Days(kYear);
    Arguments arguments = {"--pdf", days.Output("year.pdf")};
    arguments.insert(arguments.end(), days.Names().begin(), days.Names().end());
    DiscardingBuffer discard;
    std::ostream out(&discard);
    for (auto _ : state) {
        if (RunPrint(arguments, {out, out}) != kAllDone) state.SkipWithError("print failed");
    }
    state.counters["pdf_bytes"] =
        static_cast<double>(std::filesystem::file_size(days.Output("year.pdf")));
}

// The sheet's table as plain text: the heading, each hour's counts with their shares of the day
// in per cent, and the totals.
QStringList PlainTableRow(const QString& first, long long cars, long long carsTotal,
                          long long people, long long peopleTotal) {
    const auto share = [](long long count, long long total) {
        char text[32];
        if (total == 0) return QString();
        std::snprintf(text, sizeof text, "%.1f%%",
                      100.0 * static_cast<double>(count) / static_cast<double>(total));
        return QString::fromLatin1(text);
    };
    return {first, QString::number(cars), share(cars, carsTotal), QString::number(people),
            share(people, peopleTotal)};
}

void Std_Print(benchmark::State& state) {
    const DayFolder& days = Days(kYear);
    const QString output = QString::fromStdString(days.Output("plain.pdf"));
    for (auto _ : state) {
        QSaveFile file(output);
        if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("no PDF");
        {
            QPdfWriter writer(&file);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
            QPainter painter(&writer);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPointSizeF(10);
            painter.setFont(font);
            const int line = painter.fontMetrics().lineSpacing();
            const int column = painter.fontMetrics().horizontalAdvance(QStringLiteral("M")) * 8;
            bool first = true;
            PlainDay day;
            for (const std::string& name : days.Names()) {
                if (!ReadPlainly(name, day)) state.SkipWithError("a file failed");
                if (!first) writer.newPage();
                first = false;
                long long totals[2] = {0, 0};
                for (int h = 0; h < 24; ++h) {
                    totals[0] += day.cars[h];
                    totals[1] += day.people[h];
                }
                std::vector<QStringList> rows = {{QStringLiteral("Hour"), QStringLiteral("Cars"),
                                                  QStringLiteral("Share"), QStringLiteral("People"),
                                                  QStringLiteral("Share")}};
                for (int h = 0; h < 24; ++h) {
                    rows.push_back(PlainTableRow(QString::number(h + 1), day.cars[h], totals[0],
                                                 day.people[h], totals[1]));
                }
                rows.push_back(PlainTableRow(QStringLiteral("Total"), totals[0], totals[0],
                                             totals[1], totals[1]));
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    for (int c = 0; c < rows[r].size(); ++c) {
                        painter.drawText(column * c, line * static_cast<int>(r + 1), rows[r][c]);
                    }
                }
            }
        }
        if (!file.commit()) state.SkipWithError("the PDF was not saved");
    }
    state.counters["pdf_bytes"] =
        static_cast<double>(std::filesystem::file_size(output.toStdString()));
}

}  // namespace

BENCHMARK(Ours_Summary)
    ->Name("Ours/Summary/Files")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Std_Summary)
    ->Name("Std/Summary/Files")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_Print)->Name("Ours/Print/Year")->Unit(benchmark::kMillisecond);
BENCHMARK(Std_Print)->Name("Std/Print/Year")->Unit(benchmark::kMillisecond);

// The painting needs the application object the command would make for itself; made here once,
// on the offscreen platform, for both sides.
int main(int argc, char** argv) {
    int qtArgc = 3;
    char name[] = "many_days_bench";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qtArgv[] = {name, platform, offscreen, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
