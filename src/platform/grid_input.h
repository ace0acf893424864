// The grid's rules for the mouse, the keys and the wheel, without any widget: what a press, a
// drag, a moving key, a key that opens the cell editor and a wheel notch do to the current cell,
// the range and the editor, and when the grid's click event comes. The view hands each event on
// with the cell it lands on and carries out what the rules ask of it (GridInput::View).
//
// The click event comes exactly on:
//  1. a left press on a data cell (a press on the open editor is the editor's), at the press: the
//     editor is closed, the grid takes the focus, then the editor opens on the pressed cell when
//     it already was the current cell, or the pressed cell becomes the current cell;
//  2. a moving key (arrows, Home, End, Page Up, Page Down, alone or with Ctrl or Shift) that moves
//     the current cell to another cell, after the move;
//  3. a wheel notch that moves the current cell one row, while the grid or its editor has focus.
// Nothing else raises it: not other presses or buttons, releases, double-clicks, drags, typing,
// nor the program's own writes and moves. The editor stays open until a move, Return or Escape.
#pragma once

#include <QKeyCombination>
#include <QPoint>
#include <QString>
#include <Qt>

#include "platform/grid_selection.h"

class GridInput {
public:
    // How the cell editor opens: with the cell's text selected, or the caret after it.
    enum class Caret { SelectAll, AtEnd };

    // What the rules ask of the grid's view.
    class View {
    public:
        // Opens the cell editor on the current cell.
        virtual void openEditor(Caret caret) = 0;
        // Closes the open editor, whose text is in its cell already; nothing when none is open.
        virtual void closeEditor() = 0;
        // Whether the grid or its open editor has the keyboard focus.
        virtual bool focused() const = 0;
        virtual void takeFocus() = 0;
        // The range changed; the current cell is where it was.
        virtual void showSelection() = 0;
        // The current cell was moved (perhaps onto itself): the range is shown and the current
        // cell scrolled into view.
        virtual void showCurrentCell() = 0;
        // How many rows Page Up and Page Down move: the rows shown whole.
        virtual int pageRows() const = 0;
        // The grid's click event.
        virtual void clicked() = 0;

    protected:
        ~View() = default;
    };

    // What a key that moves nothing does while no editor is open.
    enum class EditingKey {
        None,           // nothing: the key is not the grid's
        Opens,          // F2 opened the editor with the caret after the text, Return or Enter
                        // with the text selected
        OpensAndTypes,  // Backspace or a typed character opened it with the text selected, and
                        // the key goes on into it
    };

    // The rules work on the grid's selection, which the view shows.
    GridInput(GridSelection& selection, View& view);

    // Moves the current cell to the data cell nearest to `target` (see GridSelection::moveTo); a
    // move to another cell closes the open editor first, as it stands on the cell it edits.
    // Raises no click event. Returns whether the current cell changed.
    bool moveTo(QPoint target, bool extend);

    // A press, a move of the pointer with these buttons held, a release, over `cell` (the cell
    // under the pointer, or (-1, -1) outside the cells). Dragging with the left button from a
    // press that moved the current cell spans the range to the cell under the pointer.
    void press(Qt::MouseButton button, QPoint cell);
    void drag(Qt::MouseButtons buttons, QPoint cell);
    void release(Qt::MouseButton button);

    // Whether the key is a moving key; the click event follows when it moved the current cell.
    // With Shift the range's other corner stays.
    bool moveByKey(QKeyCombination key);
    // A key while no editor is open that is no moving key (nor a range or history command);
    // `text` is the key's text.
    EditingKey openEditorByKey(QKeyCombination key, const QString& text);
    // The open editor ended its edit with this key (Return, Enter or a vertical moving key): it
    // closes, and a moving key moves on.
    void editorCommitted(QKeyCombination key);

    // A turn of the wheel by `angleDelta` eighths of a degree, away from the user positive: each
    // whole notch (120) moves the current cell a row up or down, parts of notches add up until
    // the wheel turns the other way.
    void wheel(int angleDelta);

private:
    void moveByWheel(int rows);

    GridSelection& selection_;
    View& view_;
    bool dragging_ = false;
    int wheelRemainder_ = 0;
};
