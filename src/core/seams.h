// What the data procedures need of the windows: the grid's two cell operations and its colour,
// the warning box and the two file dialogs. The Qt windows implement these; tests use stand-ins.
#pragma once

#include <cstdint>
#include <string>

// A colour value: 0..16777215 plain (red in the lowest byte), negative a system colour named by
// its lowest byte, 16777216 and up their lowest 24 bits.
using TColor = std::int32_t;

// Grid coordinates are (column, row), as grid_shape.h lays them out.
class CellGrid {
public:
    virtual ~CellGrid() = default;
    // A cell never written reads as the empty text.
    virtual std::string CellText(int col, int row) const = 0;
    virtual void SetCellText(int col, int row, const std::string& text) = 0;
    virtual void SetGridColour(TColor colour) = 0;
};

class WarningDialog {
public:
    virtual ~WarningDialog() = default;
    // Shows the text modally; returns when the user closed it. The answer is not used.
    virtual void ShowWarning(const std::string& message) = 0;
};

class FileNameDialog {
public:
    virtual ~FileNameDialog() = default;
    // Runs the dialog modally: true when the user confirmed a name, false on cancel or when the
    // dialog could not be shown.
    virtual bool Execute() = 0;
    // The full path last confirmed in this dialog.
    virtual std::string FileName() const = 0;
};
