// What the data procedures need of the windows: the grid's colour, the warning box and the two
// file dialogs. The Qt windows implement these; tests use stand-ins. The cells' texts are not the
// windows': they are the day document's (day_document.h), which the grid shows.
#pragma once

#include <cstdint>
#include <string>

// A colour value: 0..16777215 plain (red in the lowest byte), negative a system colour named by
// its lowest byte, 16777216 and up their lowest 24 bits.
using ColourCode = std::int32_t;

// The grid, which the colour settings colour.
class GridColour {
public:
    virtual ~GridColour() = default;
    virtual void setGridColour(ColourCode colour) = 0;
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
