#include "platform/readable_text.h"

#include <cstdlib>

namespace {

// Below this gap in luminance text does not stand out from its background.
constexpr int kMinLuminanceGap = 96;

}  // namespace

int Luminance(const QColor& colour) {
    return (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
}

QColor ReadableText(const QColor& text, const QColor& background) {
    const int back = Luminance(background);
    if (std::abs(Luminance(text) - back) >= kMinLuminanceGap) return text;
    return back < 128 ? QColor(Qt::white) : QColor(Qt::black);
}
