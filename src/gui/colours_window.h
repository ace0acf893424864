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
class TShape;
class TColorDialog;

class TForm2 : public QWidget {
    Q_OBJECT

public:
    // Starts hidden, working on no slots until it is opened.
    TForm2();
    ~TForm2() override;

    // Lays the window out for the font: the parts scaled with its text height, the window
    // holding them. Done with the windows' font at construction.
    void ApplyFont(const QFont& font);

    // Works on `colourSlots` from now on: takes the snapshot of them that Cancel restores, puts
    // them on the swatches and shows the window with the focus on its first button. The slots
    // must outlive the window's showing.
    void Open(ColourSlots& colourSlots);

    QPushButton* Button2;  // "Stringgrids": slot 1, the grid
    QPushButton* Button3;  // "Cars": slot 2
    QPushButton* Button4;  // "People": slot 3
    QPushButton* Button5;  // "Ok"
    QPushButton* Button6;  // "Cancel"
    TShape* Shape1;
    TShape* Shape2;
    TShape* Shape3;
    std::unique_ptr<TColorDialog> ColorDialog;

    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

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
    QPushButton* AddButton(const char* name, const char* caption);
    TShape* AddSwatch(const char* name, const char* spokenName);
    void BuildLayout();
    void SizeParts();
    void ChooseColour(ColourSlot slot, const QString& title);
    void ShowSwatches();
    void Dismiss();
    void FitToContents(QMargins frame);
    void UseButtonFaceBackground();

    ColourSlots* slots_ = nullptr;  // the slots of the latest opening
    ColourSlots savedColours_;      // those slots as that opening found them
    QVBoxLayout* rows_ = nullptr;
    // A colour button with its swatch in each of the first three rows, Ok and Cancel in the last.
    std::array<QGridLayout*, 4> rowLayouts_{};
    std::array<QSpacerItem*, 3> rowGaps_{};
    double scale_ = 1.0;
    bool placed_ = false;
};
