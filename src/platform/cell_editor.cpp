#include "platform/cell_editor.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "core/tab_separated.h"
#include "platform/application.h"
#include "platform/cell_ranges.h"
#include "platform/clipboard_keys.h"
#include "platform/fitted_text.h"

namespace {

// Text pasted or dropped into the editor is kept up to its first line end, so that a count
// copied from a spreadsheet cell, line end and all, reads as the count (and one formatted with
// thousands groups goes in as its plain number). The inserted text ends
// at the caret, and the text around it had no line end before.
bool isLineEnd(QChar ch) { return ch == u'\r' || ch == u'\n'; }

class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& caret) const override {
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

// Looks only at the clipboard text's start, however long it is.
bool clipboardHoldsRange() {
    return holdsSeveralCells(utf16View(QGuiApplication::clipboard()->text()));
}

QString firstLine(const QString& text) {
    return text.left(std::find_if(text.cbegin(), text.cend(), isLineEnd) - text.cbegin());
}

// A key that types a character (Space included).
bool typesText(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const QString text = event->text();
    return !text.isEmpty() && text.front().unicode() >= 32 && text.front().unicode() != 127;
}

// The action of a line edit's standard menu that shows this shortcut: Qt names them by their
// captions only.
QAction* actionWithShortcut(const QMenu* menu, QKeySequence::StandardKey key) {
    const QString shortcut =
        QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    const QList<QAction*> actions = menu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&](const QAction* action) {
        return action->text().endsWith(shortcut);
    });
    return found == actions.end() ? nullptr : *found;
}

bool isVerticalMoveKey(int key) {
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

void CellEditor::open(Caret caret) {
    if (caret == Caret::SelectAll || cut_) {
        selectAll();
    } else {
        end(false);
    }
    show();
    setFocus(Qt::OtherFocusReason);
}

void CellEditor::showCellText(const QString& text) {
    if (text.size() > kLongestEditable) {
        showLongCellText(text, [text] { return text; });
        return;
    }
    if (cut_ || this->text() != text) {
        cut_ = false;
        cutText_ = nullptr;
        setReadOnly(false);
        setText(text);
    }
    setModified(false);
}

void CellEditor::showLongCellText(const QString& start, std::function<QString()> whole) {
    cut_ = true;
    cutText_ = std::move(whole);
    setReadOnly(true);
    setText(start.left(kShownOfCut) + QChar(0x2026));
    selectAll();
}

// Stands for the new text as the user's, and tells the grid, as an edit of the line edit's own
// does.
void CellEditor::replaceAll(const QString& text) {
    showCellText(text);
    setModified(true);
    emit textEdited(text);
}

// A paste too large for the memory left is reported in the failure box and changes nothing.
void CellEditor::pasteClipboard() {
    Application::guard([this] {
        if (clipboardHoldsRange()) {
            emit rangePasted();
        } else {
            pasteLine(QGuiApplication::clipboard()->text());
        }
    });
}

void CellEditor::pasteLine(const QString& pasted) {
    const QString line = pastedValue(firstLine(pasted));
    if (cut_) return replaceAll(line);
    const qsizetype replaced = selectedText().size();
    if (text().size() - replaced + line.size() <= kLongestEditable) return insert(line);
    const qsizetype at = hasSelectedText() ? selectionStart() : cursorPosition();
    replaceAll(QString(text()).replace(at, replaced, line));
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

// The keys that end an edit, and a paste; the others (caret keys, typing, the line edit's own
// shortcuts) stay with the line edit.
void CellEditor::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (isPasteKey(event)) {
        event->accept();
        pasteClipboard();
    } else if (isVerticalMoveKey(key) || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        emit committed(event->keyCombination());
    } else if (key == Qt::Key_Escape) {
        event->accept();
        emit cancelled();
    } else if (cut_) {
        keyOnCutText(event);
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

// A cut text is copied whole, and replaced whole by typing, Backspace, Delete or Cut; the keys
// that would move the caret inside its shown start do nothing.
void CellEditor::keyOnCutText(QKeyEvent* event) {
    event->accept();
    const bool cuts = event->matches(QKeySequence::Cut);
    if (isCopyKey(event) || cuts) QGuiApplication::clipboard()->setText(cellText());
    if (typesText(event)) {
        replaceAll(QString());
        QLineEdit::keyPressEvent(event);
    } else if (cuts || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        replaceAll(QString());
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

// The line edit's own menu, whose Paste hands a range to the grid like the paste keys, and whose
// Copy copies a cut text whole.
void CellEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = actionWithShortcut(menu, QKeySequence::Paste)) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &CellEditor::pasteClipboard);
    }
    QAction* copy = actionWithShortcut(menu, QKeySequence::Copy);
    if (copy && cut_) {
        disconnect(copy, &QAction::triggered, nullptr, nullptr);
        connect(copy, &QAction::triggered, this,
                [this] { QGuiApplication::clipboard()->setText(cellText()); });
    }
    menu->popup(event->globalPos());
}

// The middle button pastes the selection clipboard where the system has one.
void CellEditor::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !cut_) {
        event->accept();
        Application::guard([&] { pasteLine(clipboard->text(QClipboard::Selection)); });
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// A dropped text too long for the line edit goes in the way a paste does, at the drop's caret.
void CellEditor::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (cut_ || !data->hasText() ||
        text().size() + firstLine(data->text()).size() <= kLongestEditable) {
        return QLineEdit::dropEvent(event);
    }
    event->acceptProposedAction();
    deselect();
    Application::guard([&] { pasteLine(data->text()); });
}
