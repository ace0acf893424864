#include "platform/readable_text.h"

namespace {

QColor colourOf(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace

Rgb rgbOf(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

int luminance(const QColor& colour) { return luminance(rgbOf(colour)); }

QColor readableText(const QColor& text, const QColor& background) {
    const Rgb ink = readableInk(rgbOf(text), rgbOf(background));
    return ink == rgbOf(text) ? text : colourOf(ink);
}

QColor inkOn(const QColor& background) { return colourOf(inkOn(rgbOf(background))); }

QColor complement(const QColor& colour) { return colourOf(complement(rgbOf(colour))); }

bool hardToTellApart(const QColor& a, const QColor& b) {
    return hardToTellApart(rgbOf(a), rgbOf(b));
}

bool hardToTellApartOnPaper(const QColor& a, const QColor& b) {
    return hardToTellApartOnPaper(rgbOf(a), rgbOf(b));
}
