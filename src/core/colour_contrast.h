// Which colours stand out from which, decided once for every part that paints: the grid's cells
// and headers, the cell editor and its frame, the tooltips, the chart on the screen and on paper,
// and the street. A colour here is a plain value (red, green, blue), so the rules need no Qt.
#pragma once

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// Perceived brightness, 0 black to 255 white, with the weights by which PDF viewers and
// printers also turn a colour into grey.
int luminance(Rgb colour);

// Black on a light colour, white on a dark one: the ink of lines, marks and outlines.
Rgb inkOn(Rgb background);

// `text` where it stands out from `background` in brightness, else inkOn(background).
Rgb readableInk(Rgb text, Rgb background);

// The colour opposite on every channel: orange for a blue highlight, so that what is marked in
// it tells itself from the highlight (readableInk decides whether it shows on its background).
Rgb complement(Rgb colour);

// Too close to be told apart at a glance, in colour: a perceptual distance on red, green and
// blue, weighted as the eye weighs them.
bool hardToTellApart(Rgb a, Rgb b);

// Hard to tell apart on paper, which may be printed in grey: in colour, or in their greys.
bool hardToTellApartOnPaper(Rgb a, Rgb b);
