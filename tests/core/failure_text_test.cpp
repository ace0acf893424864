#include "core/failure_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TextCase {
    const char* message;
    const char* shown;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class FailureBox : public ::testing::TestWithParam<TextCase> {};

TEST_P(FailureBox, AddsAFullStopOnlyAfterCharactersAbovePoint) {
    EXPECT_EQ(failureBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, FailureBox,
                         ::testing::Values(TextCase{"File not found", "File not found."},
                                           TextCase{"I/O error 112", "I/O error 112."},
                                           TextCase{"Disk full.", "Disk full."},
                                           TextCase{"Stop!", "Stop!"}, TextCase{"(code)", "(code)"},
                                           TextCase{"trailing ", "trailing "},
                                           TextCase{"a/", "a/."}, TextCase{"", ""}));

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstPointWithTheRestInLowerCase) {
    EXPECT_EQ(applicationTitle("/usr/bin/traffic-counts"), "traffic-counts");
    EXPECT_EQ(applicationTitle("/opt/My.Tool.exe"), "My");
    EXPECT_EQ(applicationTitle("./TRAFFIC"), "Traffic");
    EXPECT_EQ(applicationTitle("/a.b/Counts"), "Counts");
    EXPECT_EQ(applicationTitle("plain"), "plain");
#ifdef _WIN32
    EXPECT_EQ(applicationTitle("C:\\Program Files\\Traffic\\TRAFFIC-COUNTS.EXE"), "Traffic-counts");
    EXPECT_EQ(applicationTitle("D:traffic-counts.exe"), "traffic-counts");
#endif
}

}  // namespace
