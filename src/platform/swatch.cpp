#include "platform/swatch.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "platform/system_colours.h"

Swatch::Swatch(QWidget* parent) : QWidget(parent) {
    // A swatch only shows a colour: clicks go to whatever lies below it, and it never takes focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void Swatch::setBrushColor(ColourCode colour) {
    if (colour == brush_) return;
    brush_ = colour;
    update();
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), resolveColour(brush_, QApplication::palette()));
}

// A system colour follows the colour scheme: repaint when the palette changes.
void Swatch::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}
