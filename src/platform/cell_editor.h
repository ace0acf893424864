// The grid's in-place line editor. It opens over one cell with that cell's text, holds one line
// (text pasted or dropped into it is kept up to its first line end), remembers the text Escape
// goes back to, and takes the keys that end an edit: Return and Enter commit, the vertical moving
// keys commit and are to move the current cell, Escape cancels. A paste (its keys or its menu's
// Paste) with a range of cells on the clipboard is the grid's. Tab does nothing. What it does with
// the cell's text is the grid's business: it only signals. Its caret is drawn in the text colour,
// so that it shows on every cell colour.
#pragma once

#include <QKeyCombination>
#include <QLineEdit>
#include <QString>

class QColor;
class QKeyEvent;

class CellEditor : public QLineEdit {
    Q_OBJECT

public:
    enum class Caret { SelectAll, AtEnd };

    explicit CellEditor(QWidget* parent);

    bool isOpen() const { return !isHidden(); }
    // Shows the editor with the cell's text, which becomes the text Escape goes back to, and
    // gives it the focus.
    void open(const QString& text, Caret caret);

    const QString& restoreText() const { return restoreText_; }
    // The program wrote the cell under the editor: Escape goes back to that text now.
    void setRestoreText(const QString& text) { restoreText_ = text; }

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

private:
    QString restoreText_;
};
