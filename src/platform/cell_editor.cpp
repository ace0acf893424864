#include "cell_editor.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "clipboard_keys.h"
#include "fitted_text.h"
#include "tab_separated.h"

namespace {

// Text pasted or dropped into the editor is kept up to its first line end, so that a count
// copied from a spreadsheet cell, line end and all, reads as the count. The inserted text ends
// at the caret, and the text around it had no line end before.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& caret) const override {
        const auto isLineEnd = [](QChar ch) { return ch == u'\r' || ch == u'\n'; };
        const auto first = std::find_if(text.cbegin(), text.cend(), isLineEnd);
        if (first == text.cend()) return Acceptable;
        const qsizetype firstAt = first - text.cbegin();
        const qsizetype afterLast =
            std::find_if(text.crbegin(), text.crend(), isLineEnd).base() - text.cbegin();
        text = text.left(firstAt) + text.mid(std::max<qsizetype>(caret, afterLast));
        caret = static_cast<int>(firstAt);
        return Acceptable;
    }
};

bool ClipboardHoldsRange() {
    return HoldsSeveralCells(QGuiApplication::clipboard()->text().toStdString());
}

bool IsVerticalMoveKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

}  // namespace

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("cellEditor"));
    setFrame(false);
    // The check reads whatever the user typed or pasted, however long: the line edit's own
    // limit of 32767 characters would cut a long text short without a word.
    setMaxLength(std::numeric_limits<int>::max());
    setTextMargins(-FittedText::kInset, 0, -FittedText::kInset, 0);
    setValidator(new FirstLineOnly(this));
    hide();
}

void CellEditor::open(const QString& text, Caret caret) {
    restoreText_ = text;
    setText(text);
    if (caret == Caret::SelectAll) {
        selectAll();
    } else {
        end(false);
    }
    show();
    setFocus(Qt::OtherFocusReason);
}

void CellEditor::setCellColours(const QColor& background, const QColor& text) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, text);
    setPalette(pal);
}

void CellEditor::placeOver(const QRect& cell) {
    if (cell.isEmpty()) {
        move(-width() - 1, -height() - 1);
    } else {
        setGeometry(cell);
    }
}

// The grid does no Tab handling, so Tab and Shift+Tab do nothing here either: Qt would move the
// focus out of the editor, and the next typed key would go astray while the editor stays open.
bool CellEditor::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

// The keys that end an edit, and a paste of a range; the others (caret keys, typing, the line
// edit's own shortcuts) stay with the line edit.
void CellEditor::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (IsPasteKey(event) && ClipboardHoldsRange()) {
        event->accept();
        emit rangePasted();
    } else if (IsVerticalMoveKey(key) || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        emit committed(event->keyCombination());
    } else if (key == Qt::Key_Escape) {
        event->accept();
        emit cancelled();
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

// Qt draws the caret by inverting the pixels under it, which leaves it invisible on a mid-grey
// cell and faint on many colours; this one goes over it in the text colour, which stands out
// from the cell, and does not blink.
void CellEditor::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFocus() || hasSelectedText()) return;
    const QRect caret = cursorRect();
    QPainter painter(this);
    painter.fillRect(QRect(caret.center().x(), caret.top(), 1, caret.height()),
                     palette().color(QPalette::Text));
}

// The line edit's own menu, whose Paste hands a range to the grid like the paste keys. Qt names
// the menu's actions by their captions only; Paste is the one that shows the paste shortcut.
void CellEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pasteShortcut =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (!action->text().endsWith(pasteShortcut)) continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] {
            if (ClipboardHoldsRange()) {
                emit rangePasted();
            } else {
                paste();
            }
        });
    }
    menu->popup(event->globalPos());
}
