// Which ink stands out on which fill, and which colours look alike on the screen and on paper.
#include "core/colour_contrast.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const Rgb& c, std::ostream* out) {
    *out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

namespace {

constexpr Rgb kGrey(int level) { return {level, level, level}; }
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kDarkGreen{0, 128, 0};
constexpr Rgb kHighlight{48, 140, 198};

struct InkCase {
    Rgb text;
    Rgb fill;
    Rgb ink;  // what a text in `text` is painted in on `fill`
};

void PrintTo(const InkCase& c, std::ostream* out) {
    PrintTo(c.text, out);
    *out << " on ";
    PrintTo(c.fill, out);
}

class ReadableInkTest : public ::testing::TestWithParam<InkCase> {};

TEST_P(ReadableInkTest, KeepsTheTextOrTakesBlackOrWhite) {
    EXPECT_EQ(readableInk(GetParam().text, GetParam().fill), GetParam().ink);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ReadableInkTest,
    ::testing::Values(
        // The first start's colours: a black grid and black window text.
        InkCase{kBlack, kBlack, kWhite}, InkCase{kWhite, kWhite, kBlack},
        InkCase{kBlack, kWhite, kBlack}, InkCase{kWhite, kBlack, kWhite},
        // Mid greys: black and white both stand out from the middle; white turns black on a
        // lighter grey.
        InkCase{kBlack, kGrey(127), kBlack}, InkCase{kBlack, kGrey(128), kBlack},
        InkCase{kWhite, kGrey(128), kWhite}, InkCase{kWhite, kGrey(159), kWhite},
        InkCase{kWhite, kGrey(160), kBlack},
        // Too close in brightness: black on a dark grey, a grey on a grey.
        InkCase{kBlack, kGrey(95), kWhite}, InkCase{kBlack, kGrey(96), kBlack},
        InkCase{kGrey(100), kGrey(150), kBlack}, InkCase{kGrey(150), kGrey(100), kWhite},
        // Yellow is light: white text on it turns black.
        InkCase{kWhite, kYellow, kBlack}, InkCase{kBlack, kYellow, kBlack},
        // Pure green is lighter than the middle, yet white still stands out on it.
        InkCase{kWhite, kGreen, kWhite}, InkCase{kGrey(100), kGreen, kBlack},
        // Red and blue are dark: black on blue turns white, red on black too.
        InkCase{kBlack, kBlue, kWhite}, InkCase{kRed, kBlack, kWhite},
        // A highlight's white text stands out from the highlight as it is.
        InkCase{kWhite, kHighlight, kWhite}, InkCase{kRed, kWhite, kRed}));

struct FillCase {
    Rgb fill;
    Rgb ink;  // of lines and outlines on it
};

void PrintTo(const FillCase& c, std::ostream* out) { PrintTo(c.fill, out); }

class InkOnTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(InkOnTest, BlackOnLightWhiteOnDark) { EXPECT_EQ(inkOn(GetParam().fill), GetParam().ink); }

INSTANTIATE_TEST_SUITE_P(Fills, InkOnTest,
                         ::testing::Values(FillCase{kBlack, kWhite}, FillCase{kWhite, kBlack},
                                           FillCase{kGrey(127), kWhite},
                                           FillCase{kGrey(128), kBlack},
                                           FillCase{kYellow, kBlack}, FillCase{kGreen, kBlack},
                                           FillCase{kRed, kWhite}, FillCase{kBlue, kWhite},
                                           FillCase{kNavy, kWhite}));

struct PairCase {
    Rgb a;
    Rgb b;
    bool alikeOnScreen;
    bool alikeOnPaper;
};

void PrintTo(const PairCase& c, std::ostream* out) {
    PrintTo(c.a, out);
    *out << " and ";
    PrintTo(c.b, out);
}

class LookAlikeTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(LookAlikeTest, OnTheScreen) {
    EXPECT_EQ(hardToTellApart(GetParam().a, GetParam().b), GetParam().alikeOnScreen);
    EXPECT_EQ(hardToTellApart(GetParam().b, GetParam().a), GetParam().alikeOnScreen);
}

TEST_P(LookAlikeTest, OnPaper) {
    EXPECT_EQ(hardToTellApartOnPaper(GetParam().a, GetParam().b), GetParam().alikeOnPaper);
    EXPECT_EQ(hardToTellApartOnPaper(GetParam().b, GetParam().a), GetParam().alikeOnPaper);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, LookAlikeTest,
    ::testing::Values(
        // One colour, and the edge of a glance: a grey of 33 on black is too close, 34 is not.
        PairCase{kRed, kRed, true, true}, PairCase{kBlack, kGrey(33), true, true},
        PairCase{kBlack, kGrey(34), false, true},
        // Greys on paper: 63 apart look alike, 64 apart do not.
        PairCase{kWhite, kGrey(192), false, true}, PairCase{kWhite, kGrey(191), false, false},
        PairCase{kBlack, kWhite, false, false},
        // Colours told apart on the screen that print as nearly the same grey.
        PairCase{kRed, kBlue, false, true}, PairCase{kRed, kDarkGreen, false, true},
        PairCase{kYellow, kWhite, false, true}, PairCase{kNavy, kBlack, false, true},
        // Colours told apart both ways.
        PairCase{kYellow, kBlue, false, false}, PairCase{kGreen, kRed, false, false}));

}  // namespace
