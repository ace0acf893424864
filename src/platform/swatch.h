// A colour swatch: a rectangle over the whole widget with a one-pixel black outline, filled with
// a colour value. System colours are looked up in the application's palette when painted.
#pragma once

#include <QWidget>

#include "platform/system_colours.h"

class Swatch : public QWidget {
public:
    explicit Swatch(QWidget* parent = nullptr);

    ColourCode brushColor() const { return brush_; }
    // Repaints only when the colour really changes.
    void setBrushColor(ColourCode colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ColourCode brush_ = clWhite;
};
