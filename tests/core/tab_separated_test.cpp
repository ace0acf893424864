// Tab-separated ranges: how clipboard texts split into rows and cells, and how ranges join.
#include "core/tab_separated.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SplitCase {
    const char* name;
    std::string text;
    TextRows rows;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SplitTabSeparatedTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTabSeparatedTest, GivesTheRowsAndCells) {
    EXPECT_EQ(splitTabSeparated(GetParam().text), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitTabSeparatedTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OneValue", "250", {{"250"}}},
                      SplitCase{"OneValueWithCrLf", "250\r\n", {{"250"}}},
                      SplitCase{"OneValueWithLf", "250\n", {{"250"}}},
                      SplitCase{"OneValueWithCr", "250\r", {{"250"}}},
                      SplitCase{"OnlyALineEnd", "\r\n", {{""}}},
                      SplitCase{"RowOfCells", "1\t2\t3", {{"1", "2", "3"}}},
                      SplitCase{"CrLfRows", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
                      SplitCase{"LfRows", "1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}},
                      SplitCase{"CrRows", "1\t2\r3\t4\r", {{"1", "2"}, {"3", "4"}}},
                      SplitCase{"MixedLineEnds", "1\r\n2\n3\r4", {{"1"}, {"2"}, {"3"}, {"4"}}},
                      SplitCase{"LfCrIsTwoLineEnds", "1\n\r2", {{"1"}, {""}, {"2"}}},
                      SplitCase{"OnlyOneLastEmptyLineDropped", "1\n\n", {{"1"}, {""}}},
                      SplitCase{"EmptyLineInside", "1\n\n2", {{"1"}, {""}, {"2"}}},
                      SplitCase{"EmptyCells", "\t5\t\n", {{"", "5", ""}}},
                      SplitCase{"RaggedRows", "1\t2\t3\n4\n", {{"1", "2", "3"}, {"4"}}},
                      SplitCase{
                          "TextsKeptAsTheyAre", " 12.7 \tabc\t$1F", {{" 12.7 ", "abc", "$1F"}}}));

// A text pasted into the open cell editor goes into the cells as a range when it holds more
// than one cell.
TEST(HoldsSeveralCells, TellsARangeFromASingleValue) {
    for (const char* single : {"", "250", "250\r\n", "250\n", "250\r", " 12.7 "}) {
        EXPECT_FALSE(holdsSeveralCells(single)) << single;
    }
    for (const char* range : {"7\t8", "\t", "250\r\n300", "250\n300\n", "1\n\n", "\r\n\r\n"}) {
        EXPECT_TRUE(holdsSeveralCells(range)) << range;
    }
}

// Only the rows and cells asked for are given, however much text follows, and the views are
// of the text itself.
TEST(SplitTabSeparatedViewsTest, GivesOnlyTheRowsAndCellsAskedFor) {
    const std::u16string text = u"1\t2\t3\r\n4\t5\t6\n7\t8";
    const auto rows = splitTabSeparatedViews(std::u16string_view(text), 2, 2);
    const TextRowViews<char16_t> expected = {{u"1", u"2"}, {u"4", u"5"}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(rows[1][0].data(), text.data() + 7);
}

struct JoinCase {
    const char* name;
    TextRows rows;
    std::string text;
};

void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

class JoinTabSeparatedTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTabSeparatedTest, GivesTheText) {
    EXPECT_EQ(joinTabSeparated(GetParam().rows), GetParam().text);
}

// Splitting what the join gives brings the same rows back; only a range of one empty cell,
// which joins to no text at all, comes back as no rows.
TEST_P(JoinTabSeparatedTest, SplitsBackIntoTheSameRows) {
    const TextRows& rows = GetParam().rows;
    const TextRows expected = rows == TextRows{{""}} ? TextRows{} : rows;
    EXPECT_EQ(splitTabSeparated(joinTabSeparated(rows)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, JoinTabSeparatedTest,
    ::testing::Values(JoinCase{"NoRows", {}, ""}, JoinCase{"OneCell", {{"250"}}, "250"},
                      JoinCase{"OneEmptyCell", {{""}}, ""},
                      JoinCase{"OneRow", {{"1", "2", "3"}}, "1\t2\t3"},
                      JoinCase{
                          "ThreeByTwo", {{"1", "2", "3"}, {"4", "5", "6"}}, "1\t2\t3\n4\t5\t6"},
                      JoinCase{"EmptyCellsKeepTheirPlace", {{"", "7"}, {"8", ""}}, "\t7\n8\t"}));

}  // namespace

// The search for the next tab or line end looks at many characters at a time: every place of the
// control character (either side of a block's edge), every start, and the characters nearest to
// it that are no control characters (just above a carriage return, the highest, a UTF-8 lead
// byte) give the one place a character at a time gives.
TEST(NextControlCharacter, FindsTheFirstAtEveryPlace) {
    for (const char16_t filler : {u'a', char16_t(14), char16_t(0x8000), char16_t(0xFFFF)}) {
        for (const char16_t control : {u'\t', u'\n', u'\r', char16_t(0), char16_t(11)}) {
            for (std::size_t size : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 33u, 70u}) {
                const std::u16string plain(size, filler);
                for (std::size_t start = 0; start <= size; start += 3) {
                    EXPECT_EQ(nextControlCharacter(std::u16string_view(plain), start), size);
                }
                for (std::size_t at = 0; at < size; ++at) {
                    std::u16string text = plain;
                    text[at] = control;
                    for (std::size_t start = 0; start <= at; start += 5) {
                        EXPECT_EQ(nextControlCharacter(std::u16string_view(text), start), at)
                            << "size " << size << " at " << at << " from " << start;
                    }
                }
            }
        }
    }
    for (const char filler : {'a', char(14), char(0x8D), char(0xFF)}) {
        for (std::size_t size : {0u, 15u, 16u, 17u, 33u, 70u}) {
            const std::string plain(size, filler);
            EXPECT_EQ(nextControlCharacter(std::string_view(plain), 0), size);
            for (std::size_t at = 0; at < size; ++at) {
                std::string text = plain;
                text[at] = '\t';
                EXPECT_EQ(nextControlCharacter(std::string_view(text), 0), at)
                    << "size " << size << " at " << at;
                EXPECT_EQ(nextControlCharacter(std::string_view(text), at), at);
            }
        }
    }
}

// A range in a long text splits as in a short one, wherever its tabs and line ends fall.
TEST(SplitTabSeparatedViewsTest, SplitsLongCellsAsShortOnes) {
    const std::string cell(37, 'x');
    const std::string text = cell + "\t" + cell + "\r\n" + cell + "\n\x0b" + cell;
    EXPECT_EQ(splitTabSeparated(text), (TextRows{{cell, cell}, {cell}, {"\x0b" + cell}}));
}
