#include "platform/grid_input.h"

namespace {

// One notch of a mouse wheel, in the eighths of a degree that wheel events count.
constexpr int kWheelNotch = 120;

// Backspace, or a printable character typed without Ctrl, Alt or Meta.
bool typesIntoTheEditor(QKeyCombination key, const QString& text) {
    if (key.key() == Qt::Key_Backspace) return true;
    if (key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return !text.isEmpty() && text.front().unicode() >= 32 && text.front().unicode() != 127;
}

}  // namespace

GridInput::GridInput(GridSelection& selection, View& view) : selection_(selection), view_(view) {}

bool GridInput::moveTo(QPoint target, bool extend) {
    const bool moved = selection_.clamped(target) != selection_.current();
    if (moved) view_.closeEditor();
    selection_.moveTo(target, extend);
    view_.showCurrentCell();
    return moved;
}

void GridInput::press(Qt::MouseButton button, QPoint cell) {
    if (button != Qt::LeftButton || !selection_.isDataCell(cell)) return;
    view_.closeEditor();
    view_.takeFocus();
    if (cell == selection_.current()) {
        moveTo(cell, false);
        view_.openEditor(Caret::SelectAll);
    } else {
        moveTo(cell, false);
        dragging_ = true;
    }
    view_.clicked();
}

// The pressed cell stays the current one.
void GridInput::drag(Qt::MouseButtons buttons, QPoint cell) {
    if (!dragging_ || !(buttons & Qt::LeftButton)) return;
    if (!selection_.isDataCell(cell) || cell == selection_.corner()) return;
    selection_.setCorner(cell);
    view_.showSelection();
}

void GridInput::release(Qt::MouseButton button) {
    if (button == Qt::LeftButton) dragging_ = false;
}

bool GridInput::moveByKey(QKeyCombination key) {
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    const auto target = selection_.keyTarget(key.key(), modifiers, view_.pageRows());
    if (!target) return false;
    if (moveTo(*target, modifiers & Qt::ShiftModifier)) view_.clicked();
    return true;
}

GridInput::EditingKey GridInput::openEditorByKey(QKeyCombination key, const QString& text) {
    switch (key.key()) {
        case Qt::Key_F2:
            view_.openEditor(Caret::AtEnd);
            return EditingKey::Opens;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            view_.openEditor(Caret::SelectAll);
            return EditingKey::Opens;
        default:
            if (!typesIntoTheEditor(key, text)) return EditingKey::None;
            view_.openEditor(Caret::SelectAll);
            return EditingKey::OpensAndTypes;
    }
}

void GridInput::editorCommitted(QKeyCombination key) {
    view_.closeEditor();
    moveByKey(key);
}

void GridInput::wheel(int angleDelta) {
    if (!view_.focused() || angleDelta == 0) return;
    if ((angleDelta > 0) != (wheelRemainder_ > 0)) wheelRemainder_ = 0;
    wheelRemainder_ += angleDelta;
    while (wheelRemainder_ >= kWheelNotch) {
        wheelRemainder_ -= kWheelNotch;
        moveByWheel(-1);
    }
    while (wheelRemainder_ <= -kWheelNotch) {
        wheelRemainder_ += kWheelNotch;
        moveByWheel(+1);
    }
}

void GridInput::moveByWheel(int rows) {
    const QPoint target = selection_.current() + QPoint(0, rows);
    if (!selection_.isDataCell(target)) return;
    view_.closeEditor();
    moveTo(target, false);
    view_.clicked();
}
