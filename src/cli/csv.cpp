/*
 * Turns single fields into comma-separated text and whole texts back into records. ReadCsv drives
 * one scanner in a fixed cycle: pass blank lines, note the line number, read a record, until the
 * text ends or a record breaks the form. The scanner's position and line count only move forward,
 * and its methods share them. Fields are copied into strings, so the records do not depend on the
 * text staying alive.
 */
#include "cli/csv.h"

namespace {

bool NeedsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

// Walks the text one record at a time, keeping count of the lines it has passed.
class CsvScanner {
public:
    explicit CsvScanner(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    std::size_t Line() const { return line_; }

    // Skips the line ends of blank lines; true when a record follows.
    bool SkipBlankLines() {
        while (!AtEnd() && IsLineEnd(text_[pos_])) SkipLineEnd();
        return !AtEnd();
    }

    // Reads one record and its line end; false with `error` set when it breaks the form.
    bool ReadRecord(std::vector<std::string>& fields, std::string& error) {
        fields.clear();
        for (;;) {
            std::string field;
            if (!ReadField(field, error)) return false;
            fields.push_back(std::move(field));
            // Tested only after a field is stored, so "a," gives two fields: the comma leads to
            // one more round, which reads an empty field at the end of the text.
            if (AtEnd()) return true;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            SkipLineEnd();
            return true;
        }
    }

private:
    static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

    void SkipLineEnd() {
        // CR LF is passed as one line end and counted once; a CR alone also ends a line. The
        // caller must be at a line end already.
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }

    bool ReadField(std::string& field, std::string& error) {
        if (AtEnd() || text_[pos_] != '"') return ReadBareField(field, error);
        ++pos_;
        for (;;) {
            const std::size_t quote = text_.find('"', pos_);
            if (quote == std::string_view::npos) {
                error = "a quoted field is not closed";
                return false;
            }
            const std::string_view part = text_.substr(pos_, quote - pos_);
            // Line ends inside quotes belong to the field but still count, by their LF, so later
            // records keep their true line numbers.
            for (char c : part) line_ += c == '\n' ? 1 : 0;
            field.append(part);
            pos_ = quote + 1;
            // A second quote straight after the first stands for one quote in the field: "a""b" is
            // read as a, then a quote, then b.
            if (pos_ < text_.size() && text_[pos_] == '"') {
                field += '"';
                ++pos_;
                continue;
            }
            if (AtEnd() || text_[pos_] == ',' || IsLineEnd(text_[pos_])) return true;
            error = "text after a closing quote";
            return false;
        }
    }

    bool ReadBareField(std::string& field, std::string& error) {
        const std::size_t end = text_.find_first_of(",\r\n", pos_);
        // At the end of the text this is an empty view, as pos_ never exceeds the size that substr
        // accepts.
        const std::string_view part =
            text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
        if (part.find('"') != std::string_view::npos) {
            error = "a quote inside a field that does not start with one";
            return false;
        }
        field.assign(part);
        pos_ += part.size();
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

}  // namespace

void AppendCsvField(std::string& line, std::string_view field) {
    if (!NeedsQuotes(field)) {
        line.append(field);
        return;
    }
    line += '"';
    for (char c : field) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

CsvReading ReadCsv(std::string_view text) {
    CsvReading reading;
    CsvScanner scanner(text);
    while (scanner.SkipBlankLines()) {
        CsvRecord record;
        // Taken before the record is read, since a quoted field may move the count on; an error is
        // therefore reported at the line where its record starts.
        record.Line = scanner.Line();
        if (!scanner.ReadRecord(record.Fields, reading.Error)) {
            reading.ErrorLine = record.Line;
            return reading;
        }
        reading.Records.push_back(std::move(record));
    }
    return reading;
}
