// The open cell editor's frame, so that the editor is visibly an edit field, not a selected cell:
// a one-pixel ring on the grid lines around the edited cell, outside the editor, so that the
// editor's text and caret keep all of the cell. The lines above and left of a cell in the first
// row or column belong to the headers, so the frame is a widget of its own over the grid's
// viewport and headers alike, and lets the mouse through.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class EditorFrame : public QWidget {
public:
    // Hidden until placed.
    explicit EditorFrame(QWidget* parent);

    // Frames `cell` (in the parent's coordinates, without its grid lines) in `colour`, as far as
    // the ring lies within `visible`; hides the frame when none of it does.
    void frame(const QRect& cell, const QRect& visible, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The ring in the frame's own coordinates.
    QRect ring_;
    QColor colour_;
};
