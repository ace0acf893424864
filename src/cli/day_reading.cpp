#include "cli/day_reading.h"

#include <ostream>
#include <stdexcept>

#include "core/failure_text.h"
#include "core/simulation_files.h"
#include "core/text_files.h"

bool ReadDay(TextFile& file, const std::string& name, HourTable& table, std::ostream& errors) {
    try {
        file.SetFileName(name);
    } catch (const std::invalid_argument&) {
        // A name no host file call can take: Load's warning for it says "File Error".
        errors << name << ": " << FailureBoxText("File Error") << '\n';
        return false;
    }
    try {
        ReadSimulationFile(file, table);
        return true;
    } catch (const IoFailure& failure) {
        errors << name << ": " << FailureBoxText(failure.what()) << '\n';
        return false;
    }
}
