// The colour settings file: three colour values read once at start-up into slots 1 to 3.
#include "core/colour_settings.h"

#include "core/failure_codes.h"
#include "core/host_files.h"

namespace {

void OpenColourSettings(TextFile& file) {
    file.SetFileName(kColourSettingsFile);
    file.OpenForReading();
    file.CheckFailure();
}

void WriteDefaultColours(TextFile& file) {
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

// Reads into `colours` slot by slot, so that a failure leaves the slots read before it.
void ReadColours(TextFile& file, ColourSlots& colours) {
    try {
        OpenColourSettings(file);
    } catch (const IoFailure& failure) {
        // Only a missing file is made anew, silently. A file that exists but cannot be read (no
        // read permission, a folder, a FIFO, a device) is the user's: the failure is shown and
        // the file stays exactly as it is.
        if (failure.Code() != kFileNotFound) throw;
        WriteDefaultColours(file);
        OpenColourSettings(file);
    }
    for (const ColourSlot slot : {ColourSlot::Grid, ColourSlot::Cars, ColourSlot::People}) {
        colours[slot] = file.ReadNumber();
        file.SkipRestOfLine();
        file.CheckFailure();
    }
    file.CloseFile();
    file.CheckFailure();
}

}  // namespace

ColourReading ReadColourSettings(HostFiles& host) {
    ColourReading reading;
    TextFile file(host);
    try {
        ReadColours(file, reading.colours);
    } catch (const IoFailure& failure) {
        reading.failure = failure;
    }
    return reading;
}

void SnapshotColours(const ColourSlots& slots, ColourSlots& snapshot) { snapshot = slots; }

void RestoreColours(ColourSlots& slots, const ColourSlots& snapshot) { slots = snapshot; }
