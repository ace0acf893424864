#include "platform/colour_dialog.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/system_colours.h"
#include "platform/window_placement.h"

ColourDialog::ColourDialog() {
    // Qt's mark for an undefined custom colour: every run starts with none defined.
    custom_.fill(QColor(Qt::white));
}

ColourDialog::~ColourDialog() {
    if (dialog_) writeCustomColours(hostCustom_);
}

ColourDialog::CustomColours ColourDialog::readCustomColours() {
    CustomColours colours;
    for (int i = 0; i < kCustomColourCount; ++i)
        colours[static_cast<std::size_t>(i)] = QColorDialog::customColor(i);
    return colours;
}

void ColourDialog::writeCustomColours(const CustomColours& colours) {
    for (int i = 0; i < kCustomColourCount; ++i)
        QColorDialog::setCustomColor(i, colours[static_cast<std::size_t>(i)]);
}

void ColourDialog::createDialog() {
    hostCustom_ = readCustomColours();
    // No parent: the dialog belongs to the application and blocks all of its windows.
    dialog_ = std::make_unique<QColorDialog>();
    dialog_->setObjectName("ColorDialog");
    dialog_->setWindowModality(Qt::ApplicationModal);
}

bool ColourDialog::exec(const QString& title) {
    if (!dialog_) createDialog();
    dialog_->setWindowTitle(title);
    // The custom colours are shared by every colour dialog of the process, and a cancelled run
    // may have changed them: they are set back to the last confirmed run's before each showing.
    writeCustomColours(custom_);
    dialog_->setCurrentColor(resolveColour(colour_, QApplication::palette()));
    dialog_->adjustSize();
    placeOnActiveScreen(dialog_.get());
    if (dialog_->exec() != QDialog::Accepted) return false;
    colour_ = colourValue(dialog_->selectedColor());
    custom_ = readCustomColours();
    return true;
}
