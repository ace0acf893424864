// The keys of the clipboard commands, as the grid and its cell editor both read them: the
// platform's own sequences and the older Ctrl+Insert and Shift+Insert.
#pragma once

#include <QKeyEvent>
#include <QKeySequence>

inline bool isCopyKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Copy) ||
           (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier);
}

// Ctrl+X, and Shift+Delete where the platform cuts with it.
inline bool isCutKey(const QKeyEvent* event) { return event->matches(QKeySequence::Cut); }

inline bool isPasteKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Paste) ||
           (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier);
}
