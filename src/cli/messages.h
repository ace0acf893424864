// What the program says on standard error: every line begins with its name, then the file or
// line it is about, then the reason, so that one fault is one line a script can read.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

inline constexpr std::string_view kProgramName = "traffic-counts-cli";

// A name as it may stand in one line: line ends and other control characters but the tab are
// written as escapes ("\n", "\r", "\x1b"), so that a name can neither break the line nor reach
// the terminal as a command.
std::string PrintableName(std::string_view name);

// `text` between two `quote`s.
std::string InQuotes(std::string_view text, char quote = '"');

// "traffic-counts-cli: <text>", as one write.
void ReportLine(std::ostream& errors, std::string_view text);

// "traffic-counts-cli: <name>: <reason>", the name made printable.
void ReportAbout(std::ostream& errors, std::string_view name, std::string_view reason);

// A wrong command line of `command` (empty for the program's own): the fault in one line, then
// "Try 'traffic-counts-cli COMMAND --help'."; gives the exit status 2.
int WrongCommandLine(std::ostream& errors, std::string_view command, std::string_view fault);
