#include "cli/day_reading.h"

#include <stdexcept>

#include "cli/messages.h"
#include "core/failure_codes.h"
#include "core/failure_text.h"
#include "core/host_errors.h"
#include "core/simulation_files.h"

namespace {

// The folder part of a name, without its last separator; empty for a bare name.
std::string FolderPart(const std::string& name) {
#ifdef _WIN32
    const std::size_t slash = name.find_last_of("/\\");
#else
    const std::size_t slash = name.rfind('/');
#endif
    if (slash == std::string::npos) return {};
    return slash == 0 ? name.substr(0, 1) : name.substr(0, slash);
}

std::string WordsForKind(FileKind kind) {
    switch (kind) {
        case FileKind::Folder:
            return "is a folder";
        case FileKind::Device:
            return "is a device";
        case FileKind::Pipe:
            return "is a socket";
        case FileKind::Regular:
            break;
    }
    return FailureBoxText(IoFailure::MessageFor(kAccessDenied));
}

// The calls that read a day's details file: the machine's, knowing that the folder it would be
// in is there, since the day was just read from it (no call is spent on asking).
class BesideADayRead final : public ForwardingFiles {
public:
    BesideADayRead() : ForwardingFiles(SystemHostFiles()) {}
    bool HoldingFolderExists(const std::string&) override { return true; }
};

}  // namespace

std::string ReasonOfFailure(HostFiles& host, const std::string& name, std::int32_t code) {
    FileKind kind = FileKind::Regular;
    if (code == kAccessDenied && host.Inspect(name, kind) == 0) return WordsForKind(kind);
    const std::string folder = FolderPart(name);
    if (code == kInvalidFilename && !folder.empty() && !host.HoldingFolderExists(name)) {
        if (host.Inspect(folder, kind) != 0) {
            return "the folder " + InQuotes(ShownName(folder)) + " does not exist";
        }
        if (kind != FileKind::Folder) return InQuotes(ShownName(folder)) + " is not a folder";
    }
    return FailureBoxText(IoFailure::MessageFor(code));
}

std::string OpenToRead(HostFiles& host, const std::string& name, FileHandle& file) {
    FileKind kind = FileKind::Regular;
    const int error = host.OpenExisting(name, file, kind);
    if (error == 0 && kind == FileKind::Regular) return {};
    if (error == 0) {
        host.Close(file);
        file = kNoFile;
        return ReasonOfFailure(host, name, kAccessDenied);
    }
    file = kNoFile;
    const HostStep step =
        host.HoldingFolderExists(name) ? HostStep::OpenExistingInFolder : HostStep::Other;
    return ReasonOfFailure(host, name, CodeForHostError(error, step));
}

bool DayReader::ReadDetails(const std::string& name, DetailsReading& reading,
                            std::ostream& errors) {
    reading = {};
    if (name == kStandardStream) return true;
    static BesideADayRead host;
    reading = ReadDayDetails(host, name);
    if (reading.fault.empty()) return true;
    ReportAbout(errors, DetailsFileName(name), "the day's details are not used: " + reading.fault);
    return false;
}

bool DayReader::Read(const std::string& name, HourTable& table, std::ostream& errors) {
    try {
        file_.SetFileName(name);
    } catch (const std::invalid_argument&) {
        // A name no host file call can take: Load's warning for it says "File Error".
        ReportAbout(errors, name, FailureBoxText("File Error"));
        return false;
    }
    try {
        ReadSimulationFile(file_, table);
        return true;
    } catch (const IoFailure& failure) {
        ReportAbout(errors, name, ReasonOfFailure(host_, name, failure.Code()));
        return false;
    }
}
