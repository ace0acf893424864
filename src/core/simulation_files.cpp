// Save and Load: the 48-line simulation file, Cars[h] then People[h] for every hour.
#include "simulation_files.h"

#include <exception>

#include "counts_table.h"
#include "error_report.h"
#include "grid_check.h"
#include "grid_shape.h"
#include "main_state.h"

namespace {

// Hands the dialog's file name to the channel. Any failure here is a file error, reported in
// the warning box rather than as a failure.
bool NameDataFile(const FileNameDialog& dialog) {
    try {
        Form1->DataFile.SetFileName(dialog.FileName());
        return true;
    } catch (const std::exception&) {
        Form1->ErrorFlags = kFileError;
        return false;
    }
}

std::int32_t ReadLine(TextFile& file) {
    const std::int32_t value = file.ReadNumber();
    file.SkipRestOfLine();
    file.CheckFailure();
    return value;
}

void WriteLine(TextFile& file, std::int32_t value) {
    file.WriteNumber(value);
    file.WriteLineEnd();
    file.CheckFailure();
}

// Reads into a scratch table first: a Load that fails part-way leaves the counts untouched.
void ReadSimulationFile() {
    TextFile& file = Form1->DataFile;
    file.OpenForReading();
    file.CheckFailure();
    HourTable loaded;
    for (int h = 1; h <= kHours; ++h) {
        loaded[h].Cars = ReadLine(file);
        loaded[h].People = ReadLine(file);
    }
    file.CloseFile();
    file.CheckFailure();
    Form1->Table = loaded;
}

void WriteSimulationFile() {
    TextFile& file = Form1->DataFile;
    file.CreateForWriting();
    file.CheckFailure();
    for (int h = 1; h <= kHours; ++h) {
        WriteLine(file, Form1->Cars[h]);
        WriteLine(file, Form1->People[h]);
    }
    file.CloseFile();
    file.CheckFailure();
}

}  // namespace

void LoadData() {
    // Pending error bits block the read, so the user sees that report again first.
    if (Form1->OpenDialog1->Execute() && Form1->ErrorFlags == 0) {
        if (NameDataFile(*Form1->OpenDialog1)) {
            ReadSimulationFile();
            Form1->SimulationFileName = Form1->OpenDialog1->FileName();
        }
    }
    if (Form1->ErrorFlags != 0) ShowErrors(Form1->ErrorFlags);
}

void SaveData() {
    FillBlankCells();
    if (Form1->SaveDialog1->Execute()) {
        ReadGrid();
        if (Form1->ErrorFlags != 0) {
            Form1->ErrorFlags = kDataNotSaved;
        } else if (NameDataFile(*Form1->SaveDialog1)) {
            WriteSimulationFile();
            Form1->SimulationFileName = Form1->SaveDialog1->FileName();
        }
    }
    if (Form1->ErrorFlags != 0) ShowErrors(Form1->ErrorFlags);
}
