// A cell's text laid out once for its cell and painted from that layout on every paint. A text
// that fits is drawn at the font's size, exactly as QPainter::drawText draws it left-aligned and
// vertically centred; a wider text is drawn smaller, down to about 70% of the font's size, and a
// text that is still too wide is cut with an ellipsis, so that a number never shows as another.
// A text keeps a pixel of the cell's background to each edge of its cell, so that the texts of
// neighbouring cells never run into one ("186" "243" read as two counts, not as "186243").
#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

class QPainter;
class QRect;

class FittedText {
public:
    // Pixels between a cell's left edge and its text, when the text leaves room for them.
    static constexpr int kInset = 2;
    // Pixels of the cell's background always kept between its text and each edge of the cell.
    static constexpr int kPadding = 1;

    // Lays the text out for a cell of the given width, unless the text, font and width are those
    // of the last layout.
    void fit(const QString& text, const QFont& font, int cellWidth);

    // Paints the laid-out text into the cell with the painter's pen. The painter's font must be
    // the font given to fit().
    void paint(QPainter& painter, const QRect& cell) const;

    // Whether the whole text fits into the cell, padding kept, at the font's own size.
    bool fitsAtFullSize() const { return fitsAtFullSize_; }

private:
    void layOut();

    // What the layout was made for.
    QString text_;
    QFont font_;
    int cellWidth_ = -1;

    // The layout: the shaped text, its font when not the cell's font, and its place in the cell.
    QStaticText shaped_;
    QFont drawFont_;
    bool ownFont_ = false;
    bool fitsAtFullSize_ = true;
    int inset_ = 0;
    qreal lineHeight_ = 0;
    qreal textWidth_ = 0;
};
