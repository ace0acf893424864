// The Colours window: three buttons that choose the grid, cars and people colours through one
// colour dialog, a swatch beside each showing its slot, and Ok / Cancel, after which the window
// hides and says so; the program then shows its main window again (program.cpp). Its parts sit
// in Qt layouts at their designed sizes scaled with the font, or larger where their captions need
// it.
#pragma once

#include <QMargins>
#include <QWidget>
#include <array>
#include <memory>

#include "core/main_state.h"

class QFont;
class QGridLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class Swatch;
class ColourDialog;

class ColoursWindow : public QWidget {
    Q_OBJECT

public:
    // Starts hidden, working on no slots until it is opened.
    ColoursWindow();
    ~ColoursWindow() override;

    // Lays the window out for the font: the parts scaled with its text height, the window
    // holding them. Done with the windows' font at construction.
    void applyFont(const QFont& font);

    // Works on `colourSlots` from now on: takes the snapshot of them that Cancel restores, puts
    // them on the swatches and shows the window with the focus on its first button. The slots
    // must outlive the window's showing.
    void open(ColourSlots& colourSlots);

    QPushButton* gridButton;  // "Stringgrids": slot 1, the grid
    QPushButton* carsButton;  // "Cars": slot 2
    QPushButton* peopleButton;  // "People": slot 3
    QPushButton* okButton;  // "Ok"
    QPushButton* cancelButton;  // "Cancel"
    Swatch* gridSwatch;
    Swatch* carsSwatch;
    Swatch* peopleSwatch;
    std::unique_ptr<ColourDialog> colourDialog;

    void onChooseGridColour();
    void onChooseCarsColour();
    void onChoosePeopleColour();
    void onOk();
    void onCancel();

    static constexpr int kOuterWidth = 188;
    static constexpr int kOuterHeight = 180;

signals:
    // Ok or Cancel has hidden the window; Cancel has put the slots back first.
    void dismissed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPushButton* addButton(const char* name, const QString& caption);
    Swatch* addSwatch(const char* name, const QString& spokenName);
    void buildLayout();
    void sizeParts();
    void chooseColour(ColourSlot slot, const QString& title);
    void showSwatches();
    void dismiss();
    void fitToContents(QMargins frame);
    void useButtonFaceBackground();

    ColourSlots* slots_ = nullptr;  // the slots of the latest opening
    ColourSlots savedColours_;      // those slots as that opening found them
    QVBoxLayout* rows_ = nullptr;
    // A colour button with its swatch in each of the first three rows, Ok and Cancel in the last.
    std::array<QGridLayout*, 4> rowLayouts_{};
    std::array<QSpacerItem*, 3> rowGaps_{};
    double scale_ = 1.0;
    bool placed_ = false;
};
