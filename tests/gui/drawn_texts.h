// How a text stands in a cell of a grabbed grid, judged from the pixels alone: whether it is
// drawn whole at the font's own size (as QPainter::drawText draws it, left-aligned and vertically
// centred, neither smaller nor cut), where its ink is, and how far a tooltip's text stands out.
// The window tests use it, and so does the Windows layout probe under Wine (which has no QtTest).
#pragma once

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/readable_text.h"

namespace drawn_texts {

// The device pixels a logical rectangle covers in an image of that device pixel ratio, less the
// pixels only partly covered.
inline QRect deviceRect(const QRect& logical, qreal ratio) {
    const int left = static_cast<int>(std::ceil(logical.left() * ratio));
    const int top = static_cast<int>(std::ceil(logical.top() * ratio));
    const int right = static_cast<int>(std::floor((logical.right() + 1) * ratio)) - 1;
    const int bottom = static_cast<int>(std::floor((logical.bottom() + 1) * ratio)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The colours a grid's texts are painted in: black or white on a grid colour they would not stand
// out from, the palette's own on the fixed cells, in the selected range, or on the grid.
inline QList<QColor> textPens(const QWidget* grid) {
    const QPalette& palette = grid->palette();
    return {Qt::white, Qt::black, palette.color(QPalette::HighlightedText),
            palette.color(QPalette::Text), palette.color(QPalette::ButtonText)};
}

// The cell's background: its colour just inside its top left corner (the corner itself may carry
// a focus mark; a text keeps off the cell's top edge).
inline QColor cellBackground(const QImage& grab, const QRect& cell) {
    const QRect inner = deviceRect(cell.adjusted(1, 1, -1, -1), grab.devicePixelRatio());
    return grab.pixelColor(inner.topLeft());
}

// Whether the text, drawn by drawText at the font's size with its left edge `inset` logical pixels
// into the cell, vertically centred in it, in `pen` on the cell's background, gives exactly the
// pixels of `compared` (a part of the cell) in the grab.
inline bool paintedWholeAt(const QImage& grab, const QRect& cell, const QRect& compared,
                           const QFont& font, const QString& text, int inset, const QColor& pen) {
    const qreal ratio = grab.devicePixelRatio();
    const QRect device = deviceRect(compared, ratio).adjusted(1, 1, -1, -1);
    // Drawn into an image of the compared part alone, moved by whole device pixels, so that every
    // glyph lands on the same device pixels as in the grab.
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(cellBackground(grab, cell));
    {
        QPainter painter(&image);
        painter.translate(-device.left() / ratio, -device.top() / ratio);
        painter.setPen(pen);
        painter.setFont(font);
        painter.drawText(QRectF(cell.left() + inset, cell.top(), 4 * cell.width(), cell.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    for (int y = 0; y < device.height(); ++y) {
        for (int x = 0; x < device.width(); ++x) {
            if (image.pixel(x, y) != grab.pixel(device.left() + x, device.top() + y)) return false;
        }
    }
    return true;
}

// The inset (logical pixels from the cell's left edge) at which the cell shows the text whole at
// the font's own size, in one of the pens, keeping at least one pixel of the cell's background to
// its left and right; nothing when the cell shows it otherwise (smaller, cut with an ellipsis,
// clipped, or running into the cell's edge). The cell's outermost pixel and the device pixel next
// to it, where a focus mark may be, are not compared.
inline std::optional<int> wholeTextInset(const QImage& grab, const QRect& cell, const QFont& font,
                                         const QString& text, const QList<QColor>& pens) {
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    const QRect compared = cell.adjusted(1, 1, -1, -1);
    for (int inset = 1; inset + advance <= cell.width() - 1; ++inset) {
        for (const QColor& pen : pens) {
            if (paintedWholeAt(grab, cell, compared, font, text, inset, pen)) return inset;
        }
    }
    return std::nullopt;
}

// The device columns of the grab, within the cell, that hold a pixel other than the cell's
// background, as (first, last); nothing for a cell without ink.
inline std::optional<std::pair<int, int>> inkColumns(const QImage& grab, const QRect& cell) {
    const QRect device = deviceRect(cell.adjusted(1, 1, -1, -1), grab.devicePixelRatio());
    const QRgb background = cellBackground(grab, cell).rgba();
    std::optional<std::pair<int, int>> ink;
    for (int x = device.left(); x <= device.right(); ++x) {
        for (int y = device.top(); y <= device.bottom(); ++y) {
            if (grab.pixel(x, y) == background) continue;
            if (!ink) ink = std::make_pair(x, x);
            ink->second = x;
            break;
        }
    }
    return ink;
}

// The label of the tooltip shown last (it may still be fading in), or nothing.
inline QWidget* shownTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel")) return widget;
    }
    return nullptr;
}

// The least luminance gap between a text and its background that reads well: the grid's own
// rule for its texts on coloured cells.
inline constexpr int kReadableContrast = 96;

// How far a drawn text stands out from its background, in luminance (0 to 255): the background
// is the colour at the top of the image's middle column (a tooltip's margin), the text the
// pixel that differs from it most.
inline int textContrast(const QImage& image) {
    const int background = luminance(image.pixelColor(image.width() / 2, 1));
    int contrast = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            contrast = std::max(contrast, std::abs(luminance(image.pixelColor(x, y)) - background));
        }
    }
    return contrast;
}

}  // namespace drawn_texts
