#include "cell_editor.h"

#include <QKeyEvent>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "fitted_text.h"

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

// The keys that end an edit; the others (caret keys, typing, the line edit's own shortcuts) stay
// with the line edit.
void CellEditor::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (IsVerticalMoveKey(key) || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        emit committed(event->keyCombination());
    } else if (key == Qt::Key_Escape) {
        event->accept();
        emit cancelled();
    } else {
        QLineEdit::keyPressEvent(event);
    }
}
