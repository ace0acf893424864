// The file dialogs' extension rule, and on Windows the dots and blanks that Windows drops from the
// end of a name, which go before the rule so that "a.Sim." is a.Sim and not a.Sim..Sim.
#include "core/save_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* name;
    std::string typed;
    std::string windows;  // what the name stands for on Windows
    std::string posix;    // and elsewhere
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class SaveNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SaveNames, FollowTheHostsRules) {
    const NameCase& c = GetParam();
#ifdef _WIN32
    EXPECT_EQ(withSimulationExtension(c.typed), c.windows);
#else
    EXPECT_EQ(withSimulationExtension(c.typed), c.posix);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveNames,
    ::testing::Values(
        NameCase{"NoExtension", "C:/days/day", "C:/days/day.Sim", "C:/days/day.Sim"},
        NameCase{"OwnExtension", "C:/days/day.txt", "C:/days/day.txt", "C:/days/day.txt"},
        NameCase{"SimWithTrailingDot", "C:/days/a.Sim.", "C:/days/a.Sim", "C:/days/a.Sim."},
        NameCase{"TrailingDotsAndBlanks", "C:/days/a.Sim . .", "C:/days/a.Sim",
                 "C:/days/a.Sim . ."},
        NameCase{"BareNameWithTrailingDot", "C:/days/a.", "C:/days/a.Sim", "C:/days/a."},
        NameCase{"BareNameWithTrailingBlanks", "C:/days/a  ", "C:/days/a.Sim", "C:/days/a  .Sim"},
        NameCase{"BackslashFolder", "C:\\days.d\\day ", "C:\\days.d\\day.Sim", "C:\\days.d\\day "},
        NameCase{"DotInFolderOnly", "C:/days.d/day", "C:/days.d/day.Sim", "C:/days.d/day.Sim"},
        NameCase{"OnlyDots", "C:/days/...", "C:/days/...", "C:/days/..."}));

// The count sheet's PDFs follow the same rule with their own extension.
TEST(SaveNames, TakeTheExtensionTheyAreGiven) {
    EXPECT_EQ(withExtension("C:/days/day", "pdf"), "C:/days/day.pdf");
    EXPECT_EQ(withExtension("C:/days/day.v2", "pdf"), "C:/days/day.v2");
}

}  // namespace
