#include "platform/readable_text.h"

namespace {

QColor ColourOf(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace

Rgb RgbOf(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

int Luminance(const QColor& colour) { return Luminance(RgbOf(colour)); }

QColor ReadableText(const QColor& text, const QColor& background) {
    const Rgb ink = ReadableInk(RgbOf(text), RgbOf(background));
    return ink == RgbOf(text) ? text : ColourOf(ink);
}

QColor InkOn(const QColor& background) { return ColourOf(InkOn(RgbOf(background))); }

QColor Complement(const QColor& colour) { return ColourOf(Complement(RgbOf(colour))); }

bool HardToTellApart(const QColor& a, const QColor& b) {
    return HardToTellApart(RgbOf(a), RgbOf(b));
}

bool HardToTellApartOnPaper(const QColor& a, const QColor& b) {
    return HardToTellApartOnPaper(RgbOf(a), RgbOf(b));
}
