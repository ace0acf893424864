// A cell's text laid out once for its cell and painted from that layout on every paint. A text
// that fits is drawn at the font's size, exactly as QPainter::drawText draws it left-aligned and
// vertically centred. A count (count_text.h) is always drawn so, whole: the grid's columns are
// made wide enough for it, and until they are it keeps less padding or is clipped at the cell's
// edge. Any other text that is too wide is drawn smaller, down to about 70% of the font's size,
// and one that is still too wide is cut with an ellipsis.
// A text keeps the cell's padding (a pixel of the cell's background at the designed size, more
// in larger fonts) to each edge of its cell, so that the texts of neighbouring cells never run
// into one ("186" "243" read as two counts, not as "186243").
#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

class QPainter;
class QRect;

class FittedText {
public:
    // Pixels between a cell's left edge and its text at the designed size, when the text leaves
    // room for them.
    static constexpr int kInset = 2;
    // No cell shows more characters than this, even at the smallest size: only these are measured
    // and shaped, so that a whole document pasted into a cell costs no more than a count.
    static constexpr qsizetype kLongestShown = 512;

    // Lays the text out for a cell of the given width, unless the text, font and width are those
    // of the last layout.
    void fit(const QString& text, const QFont& font, int cellWidth);
    // The text of the last layout.
    const QString& text() const { return text_; }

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
    int padding_ = 1;
    // Pixels kept free at the cell's right edge: the padding, or none for a count too wide for it.
    int rightPadding_ = 1;
    qreal lineHeight_ = 0;
    qreal textWidth_ = 0;
};
