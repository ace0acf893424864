#include "platform/fitted_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QtMath>
#include <algorithm>

#include "platform/count_text.h"

namespace {

// The smallest size a text is drawn at, as a share of the font's size.
constexpr double kSmallestScale = 0.7;
const QChar kEllipsis(0x2026);

// The left inset of a cell's text: the full inset (a pixel more than the padding in a larger
// font) when the text fits beside it, less (down to the padding) when the text takes the whole
// width the padding leaves. A count wider than that keeps what room there is on its left, down to
// none.
int textInset(int padding, int cellWidth, int textWidth) {
    const int inset = std::max(FittedText::kInset, padding + 1);
    const int low = std::min(padding, std::max(0, cellWidth - textWidth));
    return std::clamp(cellWidth - textWidth - padding, low, inset);
}

// One line, as drawText draws a single-line text: line ends show as blanks.
QString singleLine(QString text) {
    for (QChar& ch : text) {
        if (ch == u'\r' || ch == u'\n') ch = u' ';
    }
    return text;
}

// As much of the text as fits in the width before an ellipsis. A text that was cut ends in one
// even where its shown part fits (characters of no width), as more of it follows.
QString elided(const QFontMetrics& metrics, const QString& text, int width, bool cut) {
    QString elided = metrics.elidedText(text, Qt::ElideRight, width);
    if (cut && elided == text) {
        elided =
            metrics.elidedText(text, Qt::ElideRight, width - metrics.horizontalAdvance(kEllipsis));
        if (!elided.endsWith(kEllipsis)) elided += kEllipsis;
    }
    return elided.isEmpty() ? QString(kEllipsis) : elided;
}

}  // namespace

void FittedText::fit(const QString& text, const QFont& font, int cellWidth) {
    // A cell's own text is the same string from paint to paint: no need to compare it.
    const bool sameText =
        (text.constData() == text_.constData() && text.size() == text_.size()) || text == text_;
    if (cellWidth == cellWidth_ && sameText && font == font_) return;
    text_ = text;
    font_ = font;
    cellWidth_ = cellWidth;
    layOut();
}

// The text at the font's size when it fits, and a count always; else the largest smaller pixel
// size at which it fits; else, at the smallest size, as much of it as fits before an ellipsis. A
// text longer than any cell shows is looked at only as far as a cell can show it, and always ends
// in an ellipsis.
void FittedText::layOut() {
    const bool cut = text_.size() > kLongestShown;
    QString shown = singleLine(text_.left(kLongestShown));
    padding_ = cellPadding(font_);
    const int room = cellWidth_ - 2 * padding_;
    drawFont_ = font_;
    int advance = QFontMetrics(drawFont_).horizontalAdvance(shown);
    fitsAtFullSize_ = !cut && advance <= room;
    const bool count = isCountText(text_);
    ownFont_ = !fitsAtFullSize_ && !count;
    rightPadding_ = fitsAtFullSize_ || !count ? padding_ : 0;
    if (ownFont_) {
        const int fullPixels = QFontInfo(font_).pixelSize();
        const int smallestPixels = qCeil(fullPixels * kSmallestScale);
        for (int pixels = fullPixels - 1; pixels >= smallestPixels && (cut || advance > room);
             --pixels) {
            drawFont_.setPixelSize(pixels);
            advance = QFontMetrics(drawFont_).horizontalAdvance(shown);
        }
        if (cut || advance > room) {
            const QFontMetrics metrics(drawFont_);
            shown = elided(metrics, shown, room, cut);
            advance = metrics.horizontalAdvance(shown);
        }
    }
    inset_ = textInset(padding_, cellWidth_, advance);
    const QFontMetricsF metrics(drawFont_);
    lineHeight_ = metrics.ascent() + metrics.descent();
    textWidth_ = metrics.horizontalAdvance(shown);
    shaped_ = QStaticText(shown);
    shaped_.setTextFormat(Qt::PlainText);
    shaped_.setPerformanceHint(QStaticText::AggressiveCaching);
    shaped_.prepare(QTransform(), drawFont_);
}

// Placed where drawText(rect, AlignLeft | AlignVCenter | TextSingleLine) places a line: at the
// rectangle's left edge, centred by the line's ascent and descent; clipped to the rectangle only
// when it does not fit inside, as drawText does. The rectangle is the cell less its padding (a
// count too wide for that keeps none on the right).
void FittedText::paint(QPainter& painter, const QRect& cell) const {
    if (text_.isEmpty()) return;
    const QRect rect = cell.adjusted(inset_, padding_, -rightPadding_, -padding_);
    const QPointF topLeft(rect.x(), rect.y() + (rect.height() - lineHeight_) / 2);
    const bool clip = textWidth_ > rect.width() || lineHeight_ > rect.height();
    if (clip || ownFont_) painter.save();
    if (clip) painter.setClipRect(rect, Qt::IntersectClip);
    if (ownFont_) painter.setFont(drawFont_);
    painter.drawStaticText(topLeft, shaped_);
    if (clip || ownFont_) painter.restore();
}
