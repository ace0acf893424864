// The grid's in-place line editor. It opens over one cell with that cell's text, holds one line
// (text pasted or dropped into it is kept up to its first line end) and what the user typed until
// the edit ends, and takes the keys that end an edit: Return and Enter commit, the vertical moving
// keys commit and are to move the current cell, Escape cancels. A paste (its keys or its menu's
// Paste) with a range of cells on the clipboard is the grid's. Tab does nothing. What it does with
// the cell's text is the grid's business: it only signals. Its caret is drawn in the text colour,
// so that it shows on every cell colour. A text too long to lay out at once (a document pasted
// by mistake) is not put into the line edit: the editor shows its start, selected, and the next
// edit replaces it whole; a paste that would make the text that long goes the same way. Such a
// cell's text is given by its start and a way to get all of it, which only Copy needs.
#pragma once

#include <QKeyCombination>
#include <QLineEdit>
#include <QString>
#include <functional>

class QColor;
class QKeyEvent;

class CellEditor : public QLineEdit {
    Q_OBJECT

public:
    enum class Caret { SelectAll, AtEnd };

    // The longest text the line edit holds: laying out a line takes time with its length (about
    // 0.05 s for this many characters on an ordinary machine, seconds for a document).
    static constexpr qsizetype kLongestEditable = 131072;
    // How much of a longer text the editor shows, more than any cell is wide.
    static constexpr qsizetype kShownOfCut = 512;

    explicit CellEditor(QWidget* parent);

    bool isOpen() const { return !isHidden(); }
    // Shows the editor with the cell's text it was given (showCellText) and gives it the focus.
    void open(Caret caret);

    // The text of the cell the editor stands for, whether it holds it or shows it cut. Whether
    // the user changed it since it was given (typing, Backspace, a paste, a drop) is
    // isModified().
    QString cellText() const { return cut_ ? cutText_() : text(); }
    // Stands for this text from now on, as the one given: the cell's when the editor opens, or
    // when the program wrote the cell.
    void showCellText(const QString& text);
    // The same for a text longer than kLongestEditable characters, given by its start (at least
    // kShownOfCut characters) and what gets the whole of it.
    void showLongCellText(const QString& start, std::function<QString()> whole);

    // The cell's background and the text colour on it.
    void setCellColours(const QColor& background, const QColor& text);
    // Over the cell's rectangle, or out of sight while that cell is scrolled away (empty).
    void placeOver(const QRect& cell);

signals:
    // The user ended the edit with this key: Return, Enter or a vertical moving key.
    void committed(QKeyCombination key);
    // The user pressed Escape.
    void cancelled();
    // The user pasted while the clipboard holds more than one cell; nothing was pasted into the
    // editor.
    void rangePasted();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void keyOnCutText(QKeyEvent* event);
    // A paste of the clipboard: a range goes to the grid, one cell's text into the editor.
    void pasteClipboard();
    // Puts the first line of `pasted` in place of the selection (or at the caret), or in place
    // of the whole of a cut text.
    void pasteLine(const QString& pasted);
    void replaceAll(const QString& text);

    // Whether the text stands cut in the line edit, and then what gets the whole of it.
    bool cut_ = false;
    std::function<QString()> cutText_;
};
