// The colour settings file: three colour values read once at start-up into slots 1 to 3.
#include "colour_settings.h"

#include "main_state.h"

ColourSlots SavedColours;

namespace {

constexpr std::int32_t kFileNotFoundCode = 2;  // "File not found"

void OpenColourSettings() {
    TextFile& file = Form1->DataFile;
    file.SetFileName(kColourSettingsFile);
    file.OpenForReading();
    file.CheckFailure();
}

void WriteDefaultColours() {
    TextFile& file = Form1->DataFile;
    file.SetFileName(kColourSettingsFile);
    file.CreateForWriting();
    file.CheckFailure();
    for (int line = 1; line <= 3; ++line) {
        file.WriteChar('0');
        file.WriteLineEnd();
        file.CheckFailure();
    }
    file.CloseFile();
    file.CheckFailure();
}

}  // namespace

void ApplyGridColour() { Form1->StringGrid1->SetGridColour(Form1->Colours[1]); }

void LoadColours() {
    TextFile& file = Form1->DataFile;
    try {
        OpenColourSettings();
    } catch (const IoFailure& failure) {
        // Only a missing file is made anew, silently. A file that exists but cannot be read (no
        // read permission, a folder, a FIFO, a device) is the user's: the failure is shown and
        // the file stays exactly as it is.
        if (failure.Code() != kFileNotFoundCode) throw;
        WriteDefaultColours();
        OpenColourSettings();
    }
    for (int slot = 1; slot <= 3; ++slot) {
        Form1->Colours[slot] = file.ReadNumber();
        file.SkipRestOfLine();
        file.CheckFailure();
    }
    file.CloseFile();
    file.CheckFailure();
    ApplyGridColour();
}

void SnapshotColours() { SavedColours = Form1->Colours; }

void RestoreColours() { Form1->Colours = SavedColours; }
