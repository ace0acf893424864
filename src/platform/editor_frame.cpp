#include "platform/editor_frame.h"

#include <QPainter>

EditorFrame::EditorFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void EditorFrame::frame(const QRect& cell, const QRect& visible, const QColor& colour) {
    const QRect ring = cell.adjusted(-1, -1, 1, 1);
    const QRect shown = ring & visible;
    if (shown.isEmpty()) {
        hide();
        return;
    }
    ring_ = ring.translated(-shown.topLeft());
    colour_ = colour;
    setGeometry(shown);
    raise();
    show();
    update();
}

void EditorFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(colour_);
    painter.drawRect(ring_.adjusted(0, 0, -1, -1));
}
