// Comma-separated values as RFC 4180 has them: fields separated by commas, records ended by
// CR LF, a field that holds a comma, a double quote or a line end in double quotes with its
// quotes doubled. The text is UTF-8 (file names are written as the host gives them).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// Appends one field, quoted where it must be.
void AppendCsvField(std::string& line, std::string_view field);

// One record read back, with the line of the text it starts on (1 for the first).
struct CsvRecord {
    std::size_t Line = 0;
    std::vector<std::string> Fields;
};

// Reads the records of `text` in order. Records may end in CR LF or LF alone, blank lines are
// skipped and a UTF-8 byte-order mark at the start is dropped. Stops at the first record that
// breaks the form (a quote inside an unquoted field, text after a closing quote, a quoted field
// never closed): `error` then says why and `errorLine` where, and the records before it stay.
struct CsvReading {
    std::vector<CsvRecord> Records;
    std::string Error;  // empty when the whole text was read
    std::size_t ErrorLine = 0;
};
CsvReading ReadCsv(std::string_view text);
