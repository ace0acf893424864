#include "core/colour_contrast.h"

#include <cmath>
#include <cstdlib>

namespace {

// Below this gap in brightness a text does not stand out from its background.
constexpr int kReadableGap = 96;
// Below this distance (out of about 765 from black to white) two colours look alike at a
// glance: black and a grey of 33 are 100 apart.
constexpr double kCloseColours = 100.0;
// Greys closer than this look alike on a grey print: red and blue are 47 apart.
constexpr int kCloseGreys = 64;

double colourDistance(Rgb a, Rgb b) {
    const double meanRed = (a.red + b.red) / 2.0;
    const double dr = a.red - b.red;
    const double dg = a.green - b.green;
    const double db = a.blue - b.blue;
    return std::sqrt((2.0 + meanRed / 256.0) * dr * dr + 4.0 * dg * dg +
                     (2.0 + (255.0 - meanRed) / 256.0) * db * db);
}

}  // namespace

int luminance(Rgb colour) {
    return (299 * colour.red + 587 * colour.green + 114 * colour.blue) / 1000;
}

Rgb inkOn(Rgb background) { return luminance(background) < 128 ? kWhite : kBlack; }

Rgb readableInk(Rgb text, Rgb background) {
    if (std::abs(luminance(text) - luminance(background)) >= kReadableGap) return text;
    return inkOn(background);
}

Rgb complement(Rgb colour) { return {255 - colour.red, 255 - colour.green, 255 - colour.blue}; }

bool hardToTellApart(Rgb a, Rgb b) { return colourDistance(a, b) < kCloseColours; }

bool hardToTellApartOnPaper(Rgb a, Rgb b) {
    return hardToTellApart(a, b) || std::abs(luminance(a) - luminance(b)) < kCloseGreys;
}
