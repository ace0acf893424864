#include "cli/usage.h"

#include "cli/messages.h"

namespace {

constexpr std::string_view kProgram =
    "Usage: traffic-counts-cli COMMAND [OPTION]... [ARGUMENT]...\n"
    "The hourly counts of many days, one simulation file (*.Sim) a day.\n"
    "\n"
    "Commands:\n"
    "  summary   each day's totals and peak hours, as CSV\n"
    "  export    each day's 24 hours, as CSV\n"
    "  import    the days of an exported CSV, written into a folder\n"
    "  print     one count sheet a day, into a PDF\n"
    "  report    the days summed up by site: CSV, or a PDF with a page a site\n"
    "  help      a command's usage: traffic-counts-cli help COMMAND\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and end\n"
    "  -v, --version  show the program's version and end\n"
    "\n"
    "'traffic-counts-cli COMMAND --help' shows what COMMAND does and takes.\n"
    "Exit status: 0 all done, 1 a file or a row failed, 2 a wrong command line.\n";

constexpr std::string_view kSummary =
    "Usage: traffic-counts-cli summary [OPTION]... FILE...\n"
    "   or: traffic-counts-cli summary [OPTION]... --files-from LIST [FILE]...\n"
    "Writes a CSV to standard output: a header row, then one row a day,\n"
    "  file,cars_total,people_total,cars_peak_hour,cars_peak,people_peak_hour,people_peak,\n"
    "  site,count_date,direction\n"
    "(totals in 64 bits; a peak hour is the first hour with the highest count; the day's\n"
    "details from its details file, NAME.json beside the day NAME).\n"
    "\n"
    "Options:\n"
    "      --files-from LIST  read more days' names from LIST, one a line, after the\n"
    "                         FILEs ('-': standard input)\n"
    "  -0, --null             the names in LIST end with a NUL byte, as find -print0\n"
    "                         writes them\n"
    "      --bom              begin the CSV with UTF-8's byte order mark, by which\n"
    "                         Excel knows that it is UTF-8\n"
    "  -h, --help             show this help and end\n"
    "\n"
    "A FILE '-' is read from standard input; '--' ends the options, so that a name\n"
    "may begin with '-'. A day that cannot be read is named on standard error, and\n"
    "the others go on.\n"
    "Exit status: 0 all done, 1 a day could not be read, 2 a wrong command line.\n";

constexpr std::string_view kExport =
    "Usage: traffic-counts-cli export [OPTION]... FILE...\n"
    "   or: traffic-counts-cli export [OPTION]... --files-from LIST [FILE]...\n"
    "Writes a CSV to standard output: a header row, then 24 rows a day,\n"
    "  file,hour,cars,people,site,count_date,direction,notes\n"
    "(the day's details from its details file, NAME.json beside the day NAME, on each\n"
    "of its rows), which import reads back.\n"
    "With --sqlite DB, writes the days into the SQLite database DB instead (made when\n"
    "missing), in the tables\n"
    "  days(file TEXT PRIMARY KEY, site TEXT, count_date TEXT, direction TEXT,\n"
    "       notes TEXT)\n"
    "  counts(file TEXT, hour INTEGER, cars INTEGER, people INTEGER,\n"
    "         PRIMARY KEY(file, hour))\n"
    "replacing the rows of a day already there, all in one transaction: a failure or\n"
    "a kill leaves DB as it was.\n"
    "\n"
    "Options:\n"
    "      --sqlite DB        write the days into the SQLite database DB\n"
    "      --files-from LIST  read more days' names from LIST, one a line, after the\n"
    "                         FILEs ('-': standard input)\n"
    "  -0, --null             the names in LIST end with a NUL byte, as find -print0\n"
    "                         writes them\n"
    "      --bom              begin the CSV with UTF-8's byte order mark, by which\n"
    "                         Excel knows that it is UTF-8\n"
    "  -h, --help             show this help and end\n"
    "\n"
    "A FILE '-' is read from standard input; '--' ends the options, so that a name\n"
    "may begin with '-'. A day that cannot be read is named on standard error, and\n"
    "the others go on.\n"
    "Exit status: 0 all done, 1 a day or the database failed, 2 a wrong command line.\n";

constexpr std::string_view kImport =
    "Usage: traffic-counts-cli import [OPTION]... CSV DIR\n"
    "Writes the days of a CSV that export wrote (or a spreadsheet saved) into the\n"
    "folder DIR, which is made when it is missing; each day with exactly the bytes\n"
    "Save writes, through the same safe save, and with its details file NAME.json\n"
    "when the CSV has the details' columns. A CSV '-' is read from standard input;\n"
    "a byte order mark at its start (Excel's \"CSV UTF-8\") is read past.\n"
    "\n"
    "Every row is checked before any file is written: each day's hours 1 to 24 once\n"
    "each, counts that are whole numbers of 32 bits, its details the same on all its\n"
    "rows, names that stay below DIR and that its file system can hold, no link\n"
    "where a file or folder goes, and no existing file without --force. Any fault\n"
    "writes nothing.\n"
    "The folders of the names below the folder they all share are kept:\n"
    "siteA/mon.Sim and siteB/mon.Sim go to DIR/siteA/mon.Sim and DIR/siteB/mon.Sim,\n"
    "names all in one folder straight into DIR.\n"
    "\n"
    "Options:\n"
    "  -d, --delimiter C  the CSV's separator: comma (','), semicolon (';') or tab;\n"
    "                     without it, the one that splits the header row into its\n"
    "                     columns\n"
    "  -f, --force        replace existing files\n"
    "  -h, --help         show this help and end\n"
    "\n"
    "A write the system refuses (a full disk), SIGINT or SIGTERM stops the import\n"
    "once the file being written is whole; standard error says how many of the\n"
    "files were written.\n"
    "Exit status: 0 all done, 1 a row or a file failed, 2 a wrong command line,\n"
    "130 or 143 stopped by SIGINT or SIGTERM.\n";

constexpr std::string_view kReport =
    "Usage: traffic-counts-cli report [OPTION]... FILE...\n"
    "   or: traffic-counts-cli report [OPTION]... --files-from LIST [FILE]...\n"
    "Sums the days up by site (the site of the day's details, else the folder of\n"
    "its name, '.' for none) and writes a CSV to standard output: a header row, then\n"
    "one row a site, in the order the sites first appear,\n"
    "  site,days,cars_per_day,people_per_day,weekdays,cars_per_weekday,weekend_days,\n"
    "  cars_per_weekend_day,am_peak_hour,am_peak_cars,pm_peak_hour,pm_peak_cars\n"
    "(means of the daily totals with one decimal; weekdays and weekend days by the\n"
    "day's count date; the peaks the first hour of 1-12 and of 13-24 with the most\n"
    "cars in the average weekday, or the average day when no day has a count date).\n"
    "With --pdf OUT, paints the sites into the PDF OUT ('-': standard output)\n"
    "instead, a page a site, saved as Save saves.\n"
    "\n"
    "Options:\n"
    "      --pdf OUT          the PDF to write; an OUT that begins with '-' is taken\n"
    "                         only as --pdf=OUT\n"
    "      --page SIZE        A4 (the default) or Letter, in any case, with --pdf\n"
    "      --landscape        landscape pages, with --pdf\n"
    "      --force            replace an existing OUT that is no PDF\n"
    "      --files-from LIST  read more days' names from LIST, one a line, after the\n"
    "                         FILEs ('-': standard input)\n"
    "  -0, --null             the names in LIST end with a NUL byte, as find -print0\n"
    "                         writes them\n"
    "      --bom              begin the CSV with UTF-8's byte order mark, by which\n"
    "                         Excel knows that it is UTF-8\n"
    "  -h, --help             show this help and end\n"
    "\n"
    "A FILE '-' is read from standard input; '--' ends the options. A day that\n"
    "cannot be read is named on standard error and left out.\n"
    "Exit status: 0 all done, 1 a day or the PDF failed, 2 a wrong command line.\n";

constexpr std::string_view kPrint =
    "Usage: traffic-counts-cli print --pdf OUT [OPTION]... FILE...\n"
    "   or: traffic-counts-cli print --pdf OUT [OPTION]... --files-from LIST [FILE]...\n"
    "One count sheet a day, the sheet that Print paints with the day's details, one\n"
    "page each, into the PDF OUT ('-': standard output), saved as Save saves. Needs\n"
    "no display.\n"
    "\n"
    "Options:\n"
    "      --pdf OUT          the PDF to write; an OUT that begins with '-' is taken\n"
    "                         only as --pdf=OUT\n"
    "      --page SIZE        A4 (the default) or Letter, in any case\n"
    "      --landscape        landscape pages\n"
    "      --force            replace an existing OUT that is no PDF\n"
    "      --files-from LIST  read more days' names from LIST, one a line, after the\n"
    "                         FILEs ('-': standard input)\n"
    "  -0, --null             the names in LIST end with a NUL byte, as find -print0\n"
    "                         writes them\n"
    "  -h, --help             show this help and end\n"
    "\n"
    "OUT is never one of the days. An existing OUT that does not begin with %PDF- is\n"
    "replaced only with --force. A FILE '-' is read from standard input; '--' ends\n"
    "the options. A day that cannot be read is named on standard error and gets no\n"
    "page.\n"
    "Exit status: 0 all done, 1 a day or the PDF failed, 2 a wrong command line.\n";

// The commands with their usage, in the order the program's usage names them.
struct CommandText {
    std::string_view command;
    std::string_view usage;
};

constexpr CommandText kCommands[] = {
    {"summary", kSummary}, {"export", kExport}, {"import", kImport},
    {"print", kPrint},     {"report", kReport}, {"help", kProgram},
};

}  // namespace

std::string programUsage() { return withLineEnds(kProgram); }

std::string commandUsage(std::string_view command) {
    for (const CommandText& known : kCommands) {
        if (known.command == command) return withLineEnds(known.usage);
    }
    return {};
}
