// The plain twin of `traffic-counts-cli summary FILE...`: each file read whole with fopen and
// fread, its 48 numbers with strtol, its details file looked for with fopen, the same CSV rows
// written through stdio's buffer, a failed write reported at the end. The same bytes on standard
// output for the files this program takes (Save's, with no blanks or words, and no details
// files: one that is there ends it); it checks nothing of what Load checks.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    std::fputs(
        "file,cars_total,people_total,cars_peak_hour,cars_peak,people_peak_hour,"
        "people_peak,site,count_date,direction\r\n",
        stdout);
    char details[4200];
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::FILE* file = std::fopen(argv[i], "rb");
        if (!file) {
            std::fprintf(stderr, "%s: not found\n", argv[i]);
            status = 1;
            continue;
        }
        char text[4096];
        const std::size_t size = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        text[size] = '\0';
        long counts[2][24];
        const char* at = text;
        for (int h = 0; h < 24; ++h) {
            char* end = nullptr;
            counts[0][h] = std::strtol(at, &end, 10);
            counts[1][h] = std::strtol(end, &end, 10);
            at = end;
        }
        long long totals[2] = {0, 0};
        int peakHour[2] = {1, 1};
        for (int s = 0; s < 2; ++s) {
            for (int h = 0; h < 24; ++h) {
                totals[s] += counts[s][h];
                if (counts[s][h] > counts[s][peakHour[s] - 1]) peakHour[s] = h + 1;
            }
        }
        std::snprintf(details, sizeof details, "%s.json", argv[i]);
        if (std::FILE* json = std::fopen(details, "rb")) {
            std::fclose(json);
            std::fprintf(stderr, "%s: details are not read here\n", details);
            return 1;
        }
        std::printf("%s,%lld,%lld,%d,%ld,%d,%ld,,,\r\n", argv[i], totals[0], totals[1], peakHour[0],
                    counts[0][peakHour[0] - 1], peakHour[1], counts[1][peakHour[1] - 1]);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::perror("write error");
        return 1;
    }
    return status;
}
