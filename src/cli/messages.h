// What the program says on standard error: every line begins with its name, then the file or
// line it is about, then the reason, so that one fault is one line a script can read.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

inline constexpr std::string_view kProgramName = "traffic-counts-cli";

// The line end of every line the program writes but the records of CSV (which end in CR LF
// everywhere): CR LF on Windows, as Windows' own programs write text, LF elsewhere. Standard
// output and standard error are written byte for byte, so the help, the messages and the
// version all end their lines alike.
#ifdef _WIN32
inline constexpr std::string_view kLineEnd = "\r\n";
#else
inline constexpr std::string_view kLineEnd = "\n";
#endif

// `text`, whose lines end in "\n", with kLineEnd at the end of each.
std::string withLineEnds(std::string_view text);

// A text as it may stand in one line: line ends and other control characters but the tab are
// written as escapes ("\n", "\r", "\x1b", and "\xc2\x9b" for a C1 control), and so is every
// byte that is no part of UTF-8, so that a name can neither break the line nor reach the
// terminal as a command.
std::string printableName(std::string_view name);

// A file's name as messages show it: printable, and on Windows with "\" between its folders
// whichever separator it was given or joined with, as Windows itself shows names.
std::string shownName(std::string_view name);

// `text` between two `quote`s.
std::string inQuotes(std::string_view text, char quote = '"');

// "traffic-counts-cli: <text>" and the line end, as one write; the text made printable, so
// that whatever a name or a file holds, one message is one line.
void reportLine(std::ostream& errors, std::string_view text);

// "traffic-counts-cli: <name>: <reason>", the name as a file's name is shown.
void reportAbout(std::ostream& errors, std::string_view name, std::string_view reason);

// A wrong command line of `command` (empty for the program's own): the fault in one line, then
// "Try 'traffic-counts-cli COMMAND --help'."; gives the exit status 2.
int wrongCommandLine(std::ostream& errors, std::string_view command, std::string_view fault);
