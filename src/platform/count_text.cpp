#include "platform/count_text.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

namespace {

// "-2147483648", the longest text a 32-bit count has, holds ten digits.
constexpr qsizetype kMostDigits = 10;

}  // namespace

bool isCountText(QStringView text) {
    const QStringView digits = text.startsWith(u'-') ? text.mid(1) : text;
    return !digits.isEmpty() && digits.size() <= kMostDigits &&
           std::all_of(digits.begin(), digits.end(),
                       [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// A tenth of the font's size: a pixel at the designed 11 pixels, four at 28 points (37 pixels).
int cellPadding(const QFont& font) {
    return std::max(1, qRound(QFontInfo(font).pixelSize() / 10.0));
}

int widthHoldingCounts(const QFont& font, const QStringList& texts) {
    const QFontMetrics metrics(font);
    int widest = -1;
    for (const QString& text : texts) {
        if (isCountText(text)) widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    return widest < 0 ? 0 : widest + 2 * cellPadding(font);
}
