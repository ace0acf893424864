// The CSV reader on sources that hand their bytes over as a pipe may, a few at a time: a byte
// order mark at the start is dropped however it is split, and kept nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cli/csv.h"

namespace {

// A source that gives `text` at most `piece` bytes a call.
CsvReader::Source inPieces(std::string text, std::size_t piece) {
    return [text = std::move(text), piece, at = std::size_t(0)](char* buffer, std::size_t capacity,
                                                                std::size_t& got) mutable {
        got = std::min({piece, capacity, text.size() - at});
        std::memcpy(buffer, text.data() + at, got);
        at += got;
        return 0;
    };
}

struct Read {
    std::string header;
    std::vector<std::vector<std::string>> records;
};

Read readAll(const std::string& text, std::size_t piece) {
    CsvReader reader(inPieces(text, piece), 1024);
    Read read;
    std::size_t line = 0;
    if (!reader.firstLine(read.header, line)) return read;
    for (CsvRecord record; reader.next(record);) read.records.push_back(record.fields);
    EXPECT_EQ(reader.fault(), "");
    return read;
}

struct Pieces {
    const char* name;
    std::string text;
    std::size_t piece;
    std::string header;
};

void PrintTo(const Pieces& pieces, std::ostream* out) { *out << pieces.name; }

class CsvInPieces : public ::testing::TestWithParam<Pieces> {};

TEST_P(CsvInPieces, ReadTheSameRecords) {
    const Pieces& run = GetParam();
    const Read read = readAll(run.text, run.piece);
    EXPECT_EQ(read.header, run.header);
    EXPECT_EQ(read.records, (std::vector<std::vector<std::string>>{{"Z\xc3\xbcrich.Sim", "1"},
                                                                   {"\xEF\xBB\xBFx", "2"}}));
}

const std::string kRows = "\r\nZ\xc3\xbcrich.Sim,1\r\n\xEF\xBB\xBFx,2\r\n";

const Pieces kPieces[] = {
    {"AMarkInOneBlock",
     "\xEF\xBB\xBF"
     "file,hour" +
         kRows,
     64 * 1024, "file,hour"},
    {"AMarkByteByByte",
     "\xEF\xBB\xBF"
     "file,hour" +
         kRows,
     1, "file,hour"},
    {"AMarkInTwoPieces",
     "\xEF\xBB\xBF"
     "file,hour" +
         kRows,
     2, "file,hour"},
    {"NoMarkByteByByte", "file,hour" + kRows, 1, "file,hour"},
    // Only a whole mark is one: two of its bytes belong to the header.
    {"HalfAMark",
     "\xEF\xBB"
     "file,hour" +
         kRows,
     1,
     "\xEF\xBB"
     "file,hour"},
};

INSTANTIATE_TEST_SUITE_P(Sources, CsvInPieces, ::testing::ValuesIn(kPieces),
                         [](const auto& info) { return std::string(info.param.name); });

// A text of a byte order mark alone has no header row, and is no fault of the form.
TEST(CsvReader, AMarkAloneHasNoHeader) {
    CsvReader reader(inPieces("\xEF\xBB\xBF", 1), 1024);
    std::string header;
    std::size_t line = 0;
    EXPECT_FALSE(reader.firstLine(header, line));
    EXPECT_EQ(reader.fault(), "");
    EXPECT_EQ(reader.sourceError(), 0);
}

}  // namespace
