// traffic-counts-cli on many days against plain loops doing the same observable work:
//  - summary of 1,000 and 10,000 day files against fopen/fread/strtol over the same files (and an
//    fopen of each day's details file, which these days lack), each writing the same CSV rows into
//    the same sink; and the heap each needs at its peak;
//  - print of 365 days into one PDF against a plain QPdfWriter that reads the same files the same
//    plain way and paints the same sheet, every text with drawText, saved through QSaveFile (a
//    new file, flushed to the disk, renamed into place, as the command's save does): the same
//    pages with the same words and the same chart;
//  - and, as a floor, the sheet's table alone (hours, counts, shares and totals) painted the same
//    plain way.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/print.h"

// Every allocation of the process counted, so that a run's peak heap shows.
namespace {
std::atomic<std::int64_t> heapNow{0};
std::atomic<std::int64_t> heapPeak{0};

struct alignas(std::max_align_t) BlockHead {
    std::size_t size;
};

void* allocate(std::size_t size) {
    auto* head = static_cast<BlockHead*>(std::malloc(sizeof(BlockHead) + size));
    if (!head) throw std::bad_alloc();
    head->size = size;
    const std::int64_t now = heapNow += static_cast<std::int64_t>(size);
    for (std::int64_t peak = heapPeak; now > peak && !heapPeak.compare_exchange_weak(peak, now);) {
    }
    return head + 1;
}

void release(void* block) {
    if (!block) return;
    BlockHead* head = static_cast<BlockHead*>(block) - 1;
    heapNow -= static_cast<std::int64_t>(head->size);
    std::free(head);
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }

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
    const std::vector<std::string>& names() const { return names_; }
    std::string output(const char* name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
    std::vector<std::string> names_;
};

const DayFolder& folderOfDays(int count) {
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
bool readPlainly(const std::string& name, PlainDay& day) {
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

void recordPeakHeap(benchmark::State& state, std::int64_t before) {
    state.counters["peak_heap_bytes"] =
        benchmark::Counter(static_cast<double>(heapPeak.load() - before));
}

void Ours_Summary(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Arguments files = folderOfDays(count).names();
    DiscardingBuffer discard;
    std::ostream out(&discard);
    std::ostream err(&discard);
    const std::int64_t before = heapNow;
    heapPeak = before;
    for (auto _ : state) {
        if (runSummary(files, {out, err}) != kAllDone) state.SkipWithError("a file failed");
    }
    recordPeakHeap(state, before);
    state.SetItemsProcessed(state.iterations() * count);
}

void Std_Summary(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string>& files = folderOfDays(count).names();
    DiscardingBuffer discard;
    std::ostream out(&discard);
    const std::int64_t before = heapNow;
    heapPeak = before;
    for (auto _ : state) {
        out << "file,cars_total,people_total,cars_peak_hour,cars_peak,people_peak_hour,"
               "people_peak,site,count_date,direction\r\n";
        PlainDay day;
        char row[4200];
        for (const std::string& name : files) {
            if (!readPlainly(name, day)) state.SkipWithError("a file failed");
            // The day's details file is looked for; these days have none.
            std::snprintf(row, sizeof row, "%s.json", name.c_str());
            if (std::FILE* details = std::fopen(row, "rb")) {
                std::fclose(details);
                state.SkipWithError("a day has details, which this loop does not read");
            }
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
                std::snprintf(row, sizeof row, "%s,%lld,%lld,%d,%ld,%d,%ld,,,\r\n", name.c_str(),
                              totals[0], totals[1], peakHour[0], peak[0], peakHour[1], peak[1]);
            out.write(row, size);
        }
    }
    recordPeakHeap(state, before);
    state.SetItemsProcessed(state.iterations() * count);
}

void Ours_Print(benchmark::State& state) {
    const DayFolder& days = folderOfDays(kYear);
    Arguments arguments = {"--pdf", days.output("year.pdf")};
    arguments.insert(arguments.end(), days.names().begin(), days.names().end());
    DiscardingBuffer discard;
    std::ostream out(&discard);
    for (auto _ : state) {
        if (runPrint(arguments, {out, out}) != kAllDone) state.SkipWithError("print failed");
    }
    state.counters["pdf_bytes"] =
        static_cast<double>(std::filesystem::file_size(days.output("year.pdf")));
}

// A day's share of its total in per cent with one decimal, as the sheet writes it; empty for a
// total of 0.
QString plainShare(long long count, long long total) {
    if (total == 0) return QString();
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%",
                  100.0 * static_cast<double>(count) / static_cast<double>(total));
    return QString::fromLatin1(text);
}

QString plainClock(int hour) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:00-%02d:00", hour - 1, hour);
    return QString::fromLatin1(text);
}

// The sheet's table as plain text: the heading, each hour's counts with their shares of the day
// in per cent, and the totals.
QStringList plainTableRow(const QString& first, long long cars, long long carsTotal,
                          long long people, long long peopleTotal) {
    return {first, QString::number(cars), plainShare(cars, carsTotal), QString::number(people),
            plainShare(people, peopleTotal)};
}

// The sheet's table alone, its texts one drawText each at fixed places, saved through QSaveFile.
// Less than the sheet paints (no head, clock times, peaks, chart or footer): a floor, not a twin.
void Std_PrintTableAlone(benchmark::State& state) {
    const DayFolder& days = folderOfDays(kYear);
    const QString output = QString::fromStdString(days.output("plain.pdf"));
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
            for (const std::string& name : days.names()) {
                if (!readPlainly(name, day)) state.SkipWithError("a file failed");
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
                    rows.push_back(plainTableRow(QString::number(h + 1), day.cars[h], totals[0],
                                                 day.people[h], totals[1]));
                }
                rows.push_back(plainTableRow(QStringLiteral("Total"), totals[0], totals[0],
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

// The count sheet painted the plain way: every text the sheet shows (title, head, the hours'
// table with clock times and shares, the peaks, the chart's ticks, hours, legend and titles, the
// footer) with QPainter::drawText in the sheet's fonts and alignments, the same rules, grid
// lines, axes and bars, the people's bars hatched with Qt's diagonal pattern at the sheet's
// spacing (three fills a third of a tile apart) and outlined. Its places are worked out once for
// the whole document from the font's metrics, where the sheet measures every page.
class PlainSheetPainter {
public:
    PlainSheetPainter(QPainter& painter, const QRectF& page) : painter_(painter), page_(page) {
        font_.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        font_.setPointSizeF(10);
        bold_ = font_;
        bold_.setBold(true);
        title_ = bold_;
        title_.setPointSizeF(16);
        const QFontMetricsF metrics(bold_, painter.device());
        line_ = metrics.lineSpacing();
        gap_ = metrics.horizontalAdvance(QStringLiteral("MM"));
        // Each column as wide as its widest text can be.
        for (const char* widest :
             {"Total", "00:00-01:00", "-2147483648", "100.0%", "-2147483648", "100.0%"}) {
            hourColumns_.push_back(metrics.horizontalAdvance(QString::fromLatin1(widest)) + gap_);
        }
        for (const char* widest : {"People", "00:00-01:00", "-2147483648", "00:00-01:00",
                                   "-2147483648", "00:00-01:00", "-2147483648"}) {
            peakColumns_.push_back(metrics.horizontalAdvance(QString::fromLatin1(widest)) + gap_);
        }
    }

    void paint(const PlainDay& day, const QString& fileName, const QString& printed) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setPen(QPen(Qt::black, line_ / 16));
        double y = page_.top();
        painter_.setFont(title_);
        const double titleLine = QFontMetricsF(title_, painter_.device()).lineSpacing();
        painter_.drawText(QRectF(page_.left(), y, page_.width(), titleLine), kLeft,
                          QStringLiteral("Hourly counts"));
        y += titleLine;
        painter_.setFont(font_);
        for (const QString& head : {QStringLiteral("Site:"), QStringLiteral("Count date:"),
                                    QStringLiteral("Direction:"), "File: " + fileName}) {
            painter_.drawText(QRectF(page_.left(), y, page_.width(), line_), kLeft, head);
            y += line_;
        }
        y += line_ * 0.75;
        y = paintHours(day, y) + line_ * 0.75;
        y = paintPeaks(day, y) + line_ * 0.75;
        const QRectF footer(page_.left(), page_.bottom() - line_, page_.width(), line_);
        paintChart(day, QRectF(QPointF(page_.left(), y),
                               QPointF(page_.right(), std::min(footer.top() - line_ * 0.75,
                                                               y + page_.width() * 0.75))));
        painter_.setFont(font_);
        painter_.drawText(footer, kLeft, printed);
        painter_.restore();
    }

private:
    static constexpr int kLeft = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
    static constexpr int kRight = Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip;
    static constexpr int kCentre = Qt::AlignCenter | Qt::TextDontClip;

    // A table's rows, the heading (and the totals, when `boldLast`) bold, numbers on the right,
    // a rule under the rows in `rules`; gives the bottom of the table.
    double paintTable(const std::vector<QStringList>& rows, const std::vector<double>& columns,
                      const std::vector<bool>& right, bool boldLast,
                      std::initializer_list<std::size_t> rules, double y) {
        const double width = std::accumulate(columns.begin(), columns.end(), 0.0);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            painter_.setFont(r == 0 || (boldLast && r + 1 == rows.size()) ? bold_ : font_);
            double x = page_.left();
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const QString& text = rows[r][static_cast<int>(c)];
                if (!text.isEmpty()) {
                    const double indent = right[c] || c == 0 ? 0 : gap_;
                    painter_.drawText(QRectF(x + indent, y, columns[c] - indent, line_),
                                      right[c] ? kRight : kLeft, text);
                }
                x += columns[c];
            }
            y += line_;
            if (std::find(rules.begin(), rules.end(), r) != rules.end()) {
                painter_.drawLine(QPointF(page_.left(), y), QPointF(page_.left() + width, y));
            }
        }
        return y;
    }

    double paintHours(const PlainDay& day, double y) {
        long long totals[2] = {0, 0};
        for (int h = 0; h < 24; ++h) {
            totals[0] += day.cars[h];
            totals[1] += day.people[h];
        }
        std::vector<QStringList> rows = {{QStringLiteral("Hour"), QStringLiteral("Time"),
                                          QStringLiteral("Cars"), QStringLiteral("Share"),
                                          QStringLiteral("People"), QStringLiteral("Share")}};
        for (int h = 1; h <= 24; ++h) {
            QStringList row = plainTableRow(QString::number(h), day.cars[h - 1], totals[0],
                                            day.people[h - 1], totals[1]);
            row.insert(1, plainClock(h));
            rows.push_back(row);
        }
        QStringList total =
            plainTableRow(QStringLiteral("Total"), totals[0], totals[0], totals[1], totals[1]);
        total.insert(1, QString());
        rows.push_back(total);
        return paintTable(rows, hourColumns_, {false, false, true, true, true, true}, true, {0, 24},
                          y);
    }

    double paintPeaks(const PlainDay& day, double y) {
        const auto row = [](const QString& name, const long* counts) {
            QStringList cells = {name};
            for (const auto& [first, last] :
                 {std::pair{1, 12}, std::pair{13, 24}, std::pair{1, 24}}) {
                int peak = first;
                for (int h = first + 1; h <= last; ++h) {
                    if (counts[h - 1] > counts[peak - 1]) peak = h;
                }
                cells << plainClock(peak) << QString::number(counts[peak - 1]);
            }
            return cells;
        };
        const std::vector<QStringList> rows = {
            {QStringLiteral("Peaks"), QStringLiteral("Morning"), QString(),
             QStringLiteral("Afternoon"), QString(), QStringLiteral("Whole day"), QString()},
            row(QStringLiteral("Cars"), day.cars),
            row(QStringLiteral("People"), day.people)};
        return paintTable(rows, peakColumns_, {false, false, true, false, true, false, true}, false,
                          {0}, y);
    }

    void paintChart(const PlainDay& day, const QRectF& area) {
        painter_.setFont(font_);
        const double line = QFontMetricsF(font_, painter_.device()).height();
        const double pen = line / 14;
        // The legend: a swatch and a name for each series, in the middle.
        const QRectF carSwatch(area.center().x() - line * 4, area.top() + line * 0.1, line * 0.8,
                               line * 0.8);
        const QRectF peopleSwatch = carSwatch.translated(line * 5, 0);
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(carSwatch.right() + line * 0.4, area.top(), line * 3, line), kLeft,
                          QStringLiteral("Cars"));
        painter_.drawText(QRectF(peopleSwatch.right() + line * 0.4, area.top(), line * 3, line),
                          kLeft, QStringLiteral("People"));
        // The value axis: 0 to the day's highest count in steps of 1, 2 or 5 times a power of
        // ten, at most a tick every two lines.
        long highest = 1;
        for (int h = 0; h < 24; ++h) highest = std::max({highest, day.cars[h], day.people[h]});
        const double top = area.top() + line * 2;
        const double bottom = area.bottom() - line * 2.5;
        const long maxTicks = static_cast<long>((bottom - top) / (line * 2)) + 1;
        const auto fits = [&](long step) { return (highest + step - 1) / step + 1 <= maxTicks; };
        long step = 1;
        for (long power = 1; !fits(step); power *= 10) {
            for (const long factor : {1, 2, 5}) {
                step = factor * power;
                if (fits(step)) break;
            }
        }
        const long high = (highest + step - 1) / step * step;
        const double labelWidth =
            QFontMetricsF(font_, painter_.device()).horizontalAdvance(QString::number(high));
        const QRectF plot(QPointF(area.left() + line * 1.75 + labelWidth, top),
                          QPointF(area.right() - line * 0.25, bottom));
        const auto valueY = [&](double value) {
            return plot.bottom() - value / static_cast<double>(high) * plot.height();
        };
        QColor grid(Qt::black);
        grid.setAlphaF(0.2);
        for (long value = 0; value <= high; value += step) {
            const double y = valueY(static_cast<double>(value));
            painter_.setPen(QPen(grid, 0));
            painter_.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            painter_.setPen(Qt::black);
            painter_.drawText(
                QRectF(plot.left() - line * 0.5 - labelWidth, y - line / 2, labelWidth, line),
                kRight, QString::number(value));
        }
        painter_.setPen(QPen(Qt::black, pen));
        painter_.drawLine(plot.topLeft(), plot.bottomLeft());
        painter_.drawLine(plot.bottomLeft(), plot.bottomRight());
        // The bars, the legend's swatch first: cars solid, people hatched and outlined.
        const double slot = plot.width() / 24;
        std::vector<QRectF> cars = {carSwatch};
        std::vector<QRectF> people = {peopleSwatch};
        for (int h = 0; h < 24; ++h) {
            const double x = plot.left() + h * slot + slot * 0.12;
            cars.emplace_back(QPointF(x, valueY(static_cast<double>(day.cars[h]))),
                              QPointF(x + slot * 0.38, plot.bottom()));
            people.emplace_back(
                QPointF(x + slot * 0.38, valueY(static_cast<double>(day.people[h]))),
                QPointF(x + slot * 0.76, plot.bottom()));
        }
        painter_.save();
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(Qt::black);
        painter_.drawRects(cars.data(), static_cast<int>(cars.size()));
        painter_.setRenderHint(QPainter::NonCosmeticBrushPatterns);
        const double unit = pen * 3 / 8 * 3;
        QBrush hatching(Qt::black, Qt::BDiagPattern);
        hatching.setTransform(QTransform::fromScale(unit, unit));
        for (int fill = 0; fill < 3; ++fill) {
            painter_.setBrushOrigin(QPointF(unit * 8 / 3 * fill, 0));
            painter_.setBrush(hatching);
            painter_.drawRects(people.data(), static_cast<int>(people.size()));
        }
        painter_.setPen(QPen(Qt::black, pen));
        painter_.setBrush(Qt::NoBrush);
        for (QRectF& bar : people) bar.adjust(pen / 2, pen / 2, -pen / 2, -pen / 2);
        painter_.drawRects(people.data(), static_cast<int>(people.size()));
        painter_.restore();
        // The hours under the plot, and the axes' titles.
        painter_.setPen(Qt::black);
        for (int h = 1; h <= 24; ++h) {
            painter_.drawText(
                QRectF(plot.left() + (h - 1) * slot, plot.bottom() + line * 0.25, slot, line),
                kCentre, QString::number(h));
        }
        painter_.drawText(QRectF(plot.left(), plot.bottom() + line * 1.25, plot.width(), line),
                          kCentre, QStringLiteral("Hour"));
        painter_.save();
        painter_.translate(area.left() + line / 2, plot.center().y());
        painter_.rotate(-90);
        painter_.drawText(QRectF(-plot.height() / 2, -line / 2, plot.height(), line), kCentre,
                          QStringLiteral("Count"));
        painter_.restore();
    }

    QPainter& painter_;
    QRectF page_;
    QFont font_;
    QFont bold_;
    QFont title_;
    double line_ = 0;
    double gap_ = 0;
    std::vector<double> hourColumns_;
    std::vector<double> peakColumns_;
};

void Std_Print(benchmark::State& state) {
    const DayFolder& days = folderOfDays(kYear);
    const QString output = QString::fromStdString(days.output("plain.pdf"));
    for (auto _ : state) {
        QSaveFile file(output);
        if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("no PDF");
        {
            QPdfWriter writer(&file);
            writer.setCreator(QStringLiteral("traffic-counts-cli"));
            writer.setTitle(QStringLiteral("Hourly counts"));
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
            QPainter painter(&writer);
            painter.setBackground(Qt::white);
            PlainSheetPainter sheet(painter, QRectF(0, 0, writer.width(), writer.height()));
            const QString printed =
                QDateTime::currentDateTime().toString(QStringLiteral("'Printed 'yyyy-MM-dd HH:mm"));
            bool first = true;
            PlainDay day;
            for (const std::string& name : days.names()) {
                if (!readPlainly(name, day)) state.SkipWithError("a file failed");
                if (!first) writer.newPage();
                first = false;
                sheet.paint(day, QFileInfo(QString::fromStdString(name)).fileName(), printed);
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
BENCHMARK(Std_PrintTableAlone)->Name("Std/PrintTableAlone/Year")->Unit(benchmark::kMillisecond);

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
