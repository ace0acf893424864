#include "cell_editor.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "application.h"
#include "fitted_text.h"

namespace {

// The longest text the line edit holds: laying out a line takes time with its length (about
// 0.05 s for this many characters on an ordinary machine, seconds for a document).
constexpr qsizetype kLongestEditable = 131072;
// How much of a longer text the editor shows, more than any cell is wide.
constexpr qsizetype kShownOfCut = 512;

bool IsLineEnd(QChar ch) { return ch == u'\r' || ch == u'\n'; }

QString FirstLine(const QString& text) {
    return text.left(std::find_if(text.cbegin(), text.cend(), IsLineEnd) - text.cbegin());
}

bool IsPasteKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Paste) ||
           (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier);
}

bool IsCopyKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Copy) ||
           (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier);
}

// A key that types a character (Space included).
bool TypesText(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const QString text = event->text();
    return !text.isEmpty() && text.front().unicode() >= 32 && text.front().unicode() != 127;
}

// Text pasted or dropped into the editor is kept up to its first line end, so that a count
// copied from a spreadsheet cell, line end and all, reads as the count. The inserted text ends
// at the caret, and the text around it had no line end before.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& caret) const override {
        const auto first = std::find_if(text.cbegin(), text.cend(), IsLineEnd);
        if (first == text.cend()) return Acceptable;
        const qsizetype firstAt = first - text.cbegin();
        const qsizetype afterLast =
            std::find_if(text.crbegin(), text.crend(), IsLineEnd).base() - text.cbegin();
        text = text.left(firstAt) + text.mid(std::max<qsizetype>(caret, afterLast));
        caret = static_cast<int>(firstAt);
        return Acceptable;
    }
};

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
    cut_ = true;  // so that the text is set afresh whatever the editor held
    showCellText(text);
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
        cut_ = true;
        cellText_ = text;
        setReadOnly(true);
        setText(text.left(kShownOfCut) + QChar(0x2026));
        selectAll();
        return;
    }
    if (cut_ || this->text() != text) {
        cut_ = false;
        cellText_.clear();
        setReadOnly(false);
        setText(text);
    }
}

// Stands for the new text and tells the grid, as an edit of the line edit's own does.
void CellEditor::replaceAll(const QString& text) {
    showCellText(text);
    emit textEdited(text);
}

// A paste too large for the memory left is reported in the failure box and changes nothing.
void CellEditor::paste(const QString& pasted) {
    TApplication::Guard([&] {
        const QString line = FirstLine(pasted);
        if (cut_) return replaceAll(line);
        const qsizetype replaced = selectedText().size();
        if (text().size() - replaced + line.size() <= kLongestEditable) return insert(line);
        const qsizetype at = hasSelectedText() ? selectionStart() : cursorPosition();
        replaceAll(QString(text()).replace(at, replaced, line));
    });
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

// The keys that end an edit; the others (caret keys, typing, the line edit's own shortcuts) stay
// with the line edit, except that pasting is the editor's own.
void CellEditor::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (IsVerticalMoveKey(key) || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        emit committed(event->keyCombination());
    } else if (key == Qt::Key_Escape) {
        event->accept();
        emit cancelled();
    } else if (IsPasteKey(event)) {
        event->accept();
        paste(QGuiApplication::clipboard()->text());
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
    if (IsCopyKey(event) || event->matches(QKeySequence::Cut)) {
        QGuiApplication::clipboard()->setText(cellText_);
    }
    if (TypesText(event)) {
        replaceAll(QString());
        QLineEdit::keyPressEvent(event);
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
               event->matches(QKeySequence::Cut)) {
        replaceAll(QString());
    }
}

// The line edit's own menu, with Copy copying a cut text whole and Paste being the editor's.
void CellEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto take = [&](const char* name, auto command) {
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(name));
        if (!action) return;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, command);
    };
    take("edit-paste", [this] { paste(QGuiApplication::clipboard()->text()); });
    if (cut_) take("edit-copy", [this] { QGuiApplication::clipboard()->setText(cellText_); });
    menu->popup(event->globalPos());
    event->accept();
}

// The middle button pastes the selection clipboard where the system has one.
void CellEditor::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !cut_) {
        event->accept();
        paste(clipboard->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// A dropped text too long for the line edit goes in the way a paste does, at the drop's caret.
void CellEditor::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (cut_ || !data->hasText() ||
        text().size() + FirstLine(data->text()).size() <= kLongestEditable) {
        return QLineEdit::dropEvent(event);
    }
    event->acceptProposedAction();
    deselect();
    paste(data->text());
}
