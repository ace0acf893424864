#include "cli/day_reading.h"

#include <stdexcept>

#include "cli/messages.h"
#include "core/failure_codes.h"
#include "core/failure_text.h"
#include "core/host_errors.h"
#include "core/simulation_files.h"

namespace {

// The folder part of a name, without its last separator; empty for a bare name.
std::string folderPart(const std::string& name) {
#ifdef _WIN32
    const std::size_t slash = name.find_last_of("/\\");
#else
    const std::size_t slash = name.rfind('/');
#endif
    if (slash == std::string::npos) return {};
    return slash == 0 ? name.substr(0, 1) : name.substr(0, slash);
}

std::string wordsForKind(FileKind kind) {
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
    return failureBoxText(IoFailure::messageFor(kAccessDenied));
}

// The calls that read a day's details file: the machine's, knowing that the folder it would be
// in is there, since the day was just read from it (no call is spent on asking).
class BesideADayRead final : public ForwardingFiles {
public:
    BesideADayRead() : ForwardingFiles(systemHostFiles()) {}
    bool holdingFolderExists(const std::string&) override { return true; }
};

}  // namespace

std::string reasonOfFailure(HostFiles& host, const std::string& name, std::int32_t code) {
    FileKind kind = FileKind::Regular;
    if (code == kAccessDenied && host.inspect(name, kind) == 0) return wordsForKind(kind);
    const std::string folder = folderPart(name);
    if (code == kInvalidFilename && !folder.empty() && !host.holdingFolderExists(name)) {
        if (host.inspect(folder, kind) != 0) {
            return "the folder " + inQuotes(shownName(folder)) + " does not exist";
        }
        if (kind != FileKind::Folder) return inQuotes(shownName(folder)) + " is not a folder";
    }
    return failureBoxText(IoFailure::messageFor(code));
}

std::string openToRead(HostFiles& host, const std::string& name, FileHandle& file) {
    FileKind kind = FileKind::Regular;
    const int error = host.openExisting(name, file, kind);
    if (error == 0 && kind == FileKind::Regular) return {};
    if (error == 0) {
        host.close(file);
        file = kNoFile;
        return reasonOfFailure(host, name, kAccessDenied);
    }
    file = kNoFile;
    const HostStep step =
        host.holdingFolderExists(name) ? HostStep::OpenExistingInFolder : HostStep::Other;
    return reasonOfFailure(host, name, codeForHostError(error, step));
}

bool DayReader::readDetails(const std::string& name, DetailsReading& reading,
                            std::ostream& errors) {
    reading = {};
    if (name == kStandardStream) return true;
    static BesideADayRead host;
    reading = readDayDetails(host, name);
    if (reading.fault.empty()) return true;
    reportAbout(errors, detailsFileName(name), "the day's details are not used: " + reading.fault);
    return false;
}

bool DayReader::read(const std::string& name, HourTable& table, std::ostream& errors) {
    try {
        file_.setFileName(name);
    } catch (const std::invalid_argument&) {
        // A name no host file call can take: Load's warning for it says "File Error".
        reportAbout(errors, name, failureBoxText("File Error"));
        return false;
    }
    try {
        readSimulationFile(file_, table);
        return true;
    } catch (const IoFailure& failure) {
        reportAbout(errors, name, reasonOfFailure(host_, name, failure.code()));
        return false;
    }
}
