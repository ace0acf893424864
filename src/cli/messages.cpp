#include "cli/messages.h"

#include <cstdio>
#include <ostream>

#include "cli/commands.h"

namespace {

void appendEscape(std::string& text, unsigned char byte) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    text += escape;
}

// The length of the UTF-8 sequence that starts `text`: 1 to 4 for a whole one (no overlong
// form, no surrogate, nothing past U+10FFFF), 0 when it is none.
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

}  // namespace

std::string withLineEnds(std::string_view text) {
    std::string ended;
    ended.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') {
            ended += kLineEnd;
        } else {
            ended += c;
        }
    }
    return ended;
}

std::string printableName(std::string_view name) {
    std::string printable;
    printable.reserve(name.size());
    while (!name.empty()) {
        const char c = name.front();
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = sequenceLength(name);
        // U+0080 to U+009F: the C1 controls, which a terminal may take as a command.
        const bool c1 = length == 2 && byte == 0xc2 && static_cast<unsigned char>(name[1]) < 0xa0;
        if (c == '\n') {
            printable += "\\n";
        } else if (c == '\r') {
            printable += "\\r";
        } else if (length == 0 || (byte < 0x20 && c != '\t') || byte == 0x7f) {
            appendEscape(printable, byte);
        } else if (c1) {
            appendEscape(printable, byte);
            appendEscape(printable, static_cast<unsigned char>(name[1]));
        } else {
            printable.append(name.substr(0, length));
        }
        name.remove_prefix(length == 0 ? 1 : length);
    }
    return printable;
}

std::string shownName(std::string_view name) {
    std::string shown = printableName(name);
#ifdef _WIN32
    for (char& c : shown) {
        if (c == '/') c = '\\';
    }
#endif
    return shown;
}

std::string inQuotes(std::string_view text, char quote) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += quote;
    quoted += text;
    quoted += quote;
    return quoted;
}

void reportLine(std::ostream& errors, std::string_view text) {
    std::string line(kProgramName);
    line += ": ";
    line += printableName(text);
    line += kLineEnd;
    errors << line << std::flush;
}

void reportAbout(std::ostream& errors, std::string_view name, std::string_view reason) {
    std::string text = shownName(name);
    text += ": ";
    text += reason;
    reportLine(errors, text);
}

int wrongCommandLine(std::ostream& errors, std::string_view command, std::string_view fault) {
    std::string text(kProgramName);
    text += ": ";
    if (!command.empty()) {
        text += command;
        text += ": ";
    }
    text += printableName(fault);
    text += kLineEnd;
    text += "Try '";
    text += kProgramName;
    if (!command.empty()) {
        text += ' ';
        text += command;
    }
    text += " --help'.";
    text += kLineEnd;
    errors << text << std::flush;
    return kWrongUsage;
}
