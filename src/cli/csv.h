// Comma-separated values as RFC 4180 has them: fields separated by commas, records ended by
// CR LF, a field that holds a comma, a double quote or a line end in double quotes with its
// quotes doubled. The text is UTF-8 (file names are written as the host gives them). Read back,
// the separator may also be a semicolon or a tab, as spreadsheets save CSV where the decimal
// mark is a comma.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// UTF-8's byte order mark, which a CSV may begin with (--bom): Excel reads a CSV that lacks it
// in the system's code page, so that "Zürich" comes out garbled.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Appends one field, quoted where it must be.
void appendCsvField(std::string& line, std::string_view field);

// One record read back, with the line of the text it starts on (1 for the first).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

// Reads records one at a time from a source of bytes, so that memory holds one record however
// long the text is. Records may end in CR LF, LF or a lone CR, blank lines are skipped and a
// UTF-8 byte order mark at the start is dropped, however the source hands its bytes over. A record
// longer than the bound, a quote inside an unquoted field, text after a closing quote or a quoted
// field never closed ends the reading with a fault that names its line.
class CsvReader {
public:
    // Gives up to `capacity` bytes into `buffer` (`got` 0 at the end); a host error number when
    // it cannot.
    using Source = std::function<int(char* buffer, std::size_t capacity, std::size_t& got)>;

    CsvReader(Source source, std::size_t longestRecord);

    // The first line that is not blank, as it stands (without its line end), for the header;
    // false at the end of the text or at a fault. The records after it are read with Next.
    bool firstLine(std::string& line, std::size_t& number);
    void setSeparator(char separator) { separator_ = separator; }

    // The next record; false at the end of the text or at a fault.
    bool next(CsvRecord& record);

    // Why the reading stopped before the end: a fault of the form (with faultLine), or the
    // source's error number; both empty or 0 at the end of the text.
    const std::string& fault() const { return fault_; }
    std::size_t faultLine() const { return faultLine_; }
    int sourceError() const { return sourceError_; }

private:
    // Reads the next block into an empty buffer; false at the end or at the source's error.
    bool refill();
    bool get(char& c);
    bool peek(char& c);
    void skipLineEnd(char c);
    bool skipBlankLines();
    bool refuse(std::size_t line, std::string why);
    // Counts one more byte of the record that starts on `line`; false past the bound.
    bool count(std::size_t line, std::size_t& size);
    bool take(std::string& field, char c, std::size_t line, std::size_t& size);

    Source source_;
    std::size_t longest_;
    char separator_ = ',';
    std::unique_ptr<char[]> block_;
    std::size_t at_ = 0;
    std::size_t held_ = 0;
    bool ended_ = false;
    bool started_ = false;
    std::size_t line_ = 1;
    std::string fault_;
    std::size_t faultLine_ = 0;
    int sourceError_ = 0;
};

// The fields of one line of text, split by `separator` with the quoting above; empty when the
// line breaks the form.
std::vector<std::string> splitCsvLine(std::string_view line, char separator);
