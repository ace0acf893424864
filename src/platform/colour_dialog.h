// The colour dialog of the Colours window: one dialog shared by its three colour buttons. It keeps
// the colour last confirmed in it and its 16 custom colours for the whole run.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <memory>

#include "core/colour_slots.h"

class QColorDialog;

class ColourDialog {
public:
    ColourDialog();
    ~ColourDialog();
    ColourDialog(const ColourDialog&) = delete;
    ColourDialog& operator=(const ColourDialog&) = delete;

    // Shows the dialog modally with the title `title` (which colour it chooses), starting on
    // colour(), on the active window's monitor. True when the user confirmed it; then colour() is
    // the chosen plain colour and the custom colours as they stand are kept for the next run.
    // Cancelled (or not shown) changes nothing.
    bool exec(const QString& title);
    // The colour last confirmed in this dialog; black before the first confirmation.
    ColourCode colour() const { return colour_; }

    static constexpr int kCustomColourCount = 16;

private:
    using CustomColours = std::array<QColor, kCustomColourCount>;
    static CustomColours readCustomColours();
    static void writeCustomColours(const CustomColours& colours);
    void createDialog();

    // Built on first use: a Qt colour dialog is costly to create and most runs never open it.
    std::unique_ptr<QColorDialog> dialog_;
    ColourCode colour_ = 0;
    CustomColours custom_;
    // Qt keeps its custom colours in the user's settings across programs; what was there is put
    // back when the dialog goes, so a run leaves them as it found them.
    CustomColours hostCustom_;
};
