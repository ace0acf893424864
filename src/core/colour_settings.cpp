// The colour settings file: three colour values read once at start-up into slots 1 to 3.
#include "core/colour_settings.h"

#include "core/failure_codes.h"
#include "core/host_files.h"

namespace {

void openColourSettings(TextFile& file) {
    file.setFileName(kColourSettingsFile);
    file.openForReading();
    file.checkFailure();
}

void writeDefaultColours(TextFile& file) {
    file.setFileName(kColourSettingsFile);
    file.createForWriting();
    file.checkFailure();
    for (int line = 1; line <= 3; ++line) {
        file.writeChar('0');
        file.writeLineEnd();
        file.checkFailure();
    }
    file.closeFile();
    file.checkFailure();
}

// Reads into `colours` slot by slot, so that a failure leaves the slots read before it.
void readColours(TextFile& file, ColourSlots& colours) {
    try {
        openColourSettings(file);
    } catch (const IoFailure& failure) {
        // Only a missing file is made anew, silently. A file that exists but cannot be read (no
        // read permission, a folder, a FIFO, a device) is the user's: the failure is shown and
        // the file stays exactly as it is.
        if (failure.code() != kFileNotFound) throw;
        writeDefaultColours(file);
        openColourSettings(file);
    }
    for (const ColourSlot slot : {ColourSlot::Grid, ColourSlot::Cars, ColourSlot::People}) {
        colours[slot] = file.readNumber();
        file.skipRestOfLine();
        file.checkFailure();
    }
    file.closeFile();
    file.checkFailure();
}

}  // namespace

ColourReading readColourSettings(HostFiles& host) {
    ColourReading reading;
    TextFile file(host);
    try {
        readColours(file, reading.colours);
    } catch (const IoFailure& failure) {
        reading.failure = failure;
    }
    return reading;
}

void snapshotColours(const ColourSlots& slots, ColourSlots& snapshot) { snapshot = slots; }

void restoreColours(ColourSlots& slots, const ColourSlots& snapshot) { slots = snapshot; }
