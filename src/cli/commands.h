// The subcommands of traffic-counts-cli, each in a file of its own. Each gets the arguments after
// its name and the two streams, and gives the program's exit code: 0 when everything was done,
// 1 when a file or a row failed, 2 when the command line was wrong.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

inline constexpr int kAllDone = 0;
inline constexpr int kSomethingFailed = 1;
inline constexpr int kWrongUsage = 2;

struct Streams {
    std::ostream& Out;
    std::ostream& Err;
};

// summary FILE...: one CSV row of totals and peaks a file.
int RunSummary(const Arguments& arguments, Streams streams);
// export FILE...: 24 CSV rows a file, one an hour.
int RunExport(const Arguments& arguments, Streams streams);
// import CSV DIR [--force]: the files of an exported CSV written into DIR, all or none.
int RunImport(const Arguments& arguments, Streams streams);
// print --pdf OUT FILE... [--page A4|Letter] [--landscape]: one count sheet a page.
int RunPrint(const Arguments& arguments, Streams streams);

// The whole program: `arguments` without the program's own name.
int RunCli(const Arguments& arguments, Streams streams);

// Reports a wrong command line of a subcommand ("traffic-counts-cli summary: no file given.")
// with the usage, and gives kWrongUsage.
int WrongUsage(Streams streams, const std::string& command, const std::string& why);

// The files a subcommand is given: every argument but a "--" that ends the options, so that a
// file may start with "-". Read in place, so that memory does not grow with their number.
class FileArguments {
public:
    explicit FileArguments(const Arguments& arguments);
    // The argument before any "--" that looks like an option; empty when there is none.
    const std::string& Unknown() const { return unknown_; }
    bool Empty() const { return arguments_.size() == (separator_ < arguments_.size() ? 1u : 0u); }
    template <typename Each>
    void ForEach(Each each) const {
        for (std::size_t i = 0; i < arguments_.size(); ++i) {
            if (i != separator_) each(arguments_[i]);
        }
    }

private:
    const Arguments& arguments_;
    std::size_t separator_;
    std::string unknown_;
};
