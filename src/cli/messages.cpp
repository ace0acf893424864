#include "cli/messages.h"

#include <cstdio>
#include <ostream>

#include "cli/commands.h"

std::string PrintableName(std::string_view name) {
    std::string printable;
    printable.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            printable += "\\n";
        } else if (c == '\r') {
            printable += "\\r";
        } else if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            printable += escape;
        } else {
            printable += c;
        }
    }
    return printable;
}

std::string InQuotes(std::string_view text, char quote) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += quote;
    quoted += text;
    quoted += quote;
    return quoted;
}

void ReportLine(std::ostream& errors, std::string_view text) {
    std::string line(kProgramName);
    line += ": ";
    line += text;
    line += '\n';
    errors << line << std::flush;
}

void ReportAbout(std::ostream& errors, std::string_view name, std::string_view reason) {
    std::string text = PrintableName(name);
    text += ": ";
    text += reason;
    ReportLine(errors, text);
}

int WrongCommandLine(std::ostream& errors, std::string_view command, std::string_view fault) {
    std::string text(kProgramName);
    text += ": ";
    if (!command.empty()) {
        text += command;
        text += ": ";
    }
    text += fault;
    text += "\nTry '";
    text += kProgramName;
    if (!command.empty()) {
        text += ' ';
        text += command;
    }
    text += " --help'.\n";
    errors << text << std::flush;
    return kWrongUsage;
}
