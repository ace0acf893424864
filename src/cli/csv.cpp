#include "cli/csv.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

bool needsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

void appendCsvField(std::string& line, std::string_view field) {
    if (!needsQuotes(field)) {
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

CsvReader::CsvReader(Source source, std::size_t longestRecord)
    : source_(std::move(source)),
      longest_(longestRecord),
      block_(std::make_unique_for_overwrite<char[]>(kBlockSize)) {}

bool CsvReader::refill() {
    at_ = held_ = 0;
    // At the start, as many reads as the byte order mark's three bytes take (a pipe may hand
    // them over one at a time).
    const std::size_t wanted = started_ ? 1 : kByteOrderMark.size();
    while (!ended_ && held_ < wanted) {
        std::size_t got = 0;
        if (const int error = source_(block_.get() + held_, kBlockSize - held_, got); error != 0) {
            sourceError_ = error;
            ended_ = true;
            return false;
        }
        if (got == 0) ended_ = true;
        held_ += got;
    }
    if (!started_) {
        started_ = true;
        if (std::string_view(block_.get(), held_).starts_with(kByteOrderMark)) {
            at_ = kByteOrderMark.size();
        }
    }
    return at_ < held_ || (held_ > 0 && refill());
}

bool CsvReader::peek(char& c) {
    if (at_ == held_ && (ended_ || !refill())) return false;
    c = block_[at_];
    return true;
}

bool CsvReader::get(char& c) {
    if (!peek(c)) return false;
    ++at_;
    return true;
}

// After a CR or LF that was read: a CR's LF belongs to it.
void CsvReader::skipLineEnd(char c) {
    char next = 0;
    if (c == '\r' && peek(next) && next == '\n') ++at_;
    ++line_;
}

bool CsvReader::skipBlankLines() {
    char c = 0;
    while (peek(c) && isLineEnd(c)) {
        ++at_;
        skipLineEnd(c);
    }
    return fault_.empty() && sourceError_ == 0 && peek(c);
}

bool CsvReader::refuse(std::size_t line, std::string why) {
    fault_ = std::move(why);
    faultLine_ = line;
    ended_ = true;
    at_ = held_ = 0;
    return false;
}

bool CsvReader::count(std::size_t line, std::size_t& size) {
    if (++size <= longest_) return true;
    return refuse(line, "the line is longer than " + std::to_string(longest_ / 1024) + " KiB");
}

bool CsvReader::take(std::string& field, char c, std::size_t line, std::size_t& size) {
    if (!count(line, size)) return false;
    field += c;
    return true;
}

bool CsvReader::firstLine(std::string& line, std::size_t& number) {
    line.clear();
    if (!skipBlankLines()) return false;
    number = line_;
    std::size_t size = 0;
    char c = 0;
    while (get(c)) {
        if (isLineEnd(c)) {
            skipLineEnd(c);
            break;
        }
        if (!take(line, c, number, size)) return false;
    }
    return sourceError_ == 0;
}

bool CsvReader::next(CsvRecord& record) {
    record.fields.clear();
    if (!skipBlankLines()) return false;
    record.line = line_;
    std::size_t size = 0;
    std::string field;
    enum class State { Start, Bare, Quoted, AfterQuote } state = State::Start;
    for (char c = 0;;) {
        if (!get(c)) {
            if (sourceError_ != 0) return false;
            if (state == State::Quoted) return refuse(record.line, "a quoted field is not closed");
            record.fields.push_back(std::move(field));
            return true;
        }
        switch (state) {
            case State::Quoted:
                if (c == '"') {
                    state = State::AfterQuote;
                    continue;
                }
                if (c == '\n') ++line_;
                if (!take(field, c, record.line, size)) return false;
                continue;
            case State::AfterQuote:
                if (c == '"') {
                    state = State::Quoted;
                    if (!take(field, c, record.line, size)) return false;
                    continue;
                }
                if (c != separator_ && !isLineEnd(c)) {
                    return refuse(record.line, "text after a closing quote");
                }
                break;
            case State::Start:
                if (c == '"') {
                    state = State::Quoted;
                    continue;
                }
                [[fallthrough]];
            case State::Bare:
                if (c == '"') {
                    return refuse(record.line,
                                  "a quote inside a field that does not start with one");
                }
                if (c != separator_ && !isLineEnd(c)) {
                    state = State::Bare;
                    if (!take(field, c, record.line, size)) return false;
                    continue;
                }
                break;
        }
        // A separator or a line end after a field.
        record.fields.push_back(std::move(field));
        field.clear();
        if (isLineEnd(c)) {
            skipLineEnd(c);
            return true;
        }
        if (!count(record.line, size)) return false;
        state = State::Start;
    }
}

std::vector<std::string> splitCsvLine(std::string_view line, char separator) {
    CsvReader reader(
        [line, done = false](char* buffer, std::size_t capacity, std::size_t& got) mutable {
            got = done ? 0 : std::min(capacity, line.size());
            std::memcpy(buffer, line.data(), got);
            line.remove_prefix(got);
            done = line.empty();
            return 0;
        },
        line.size() + 1);
    reader.setSeparator(separator);
    CsvRecord record;
    if (!reader.next(record)) return {};
    return record.fields;
}
