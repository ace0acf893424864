#include "core/leftover_backups.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/day_series.h"
#include "core/failure_codes.h"
#include "core/host_errors.h"
#include "core/host_files.h"
#include "core/number_texts.h"
#include "core/text_files.h"

namespace {

// A simulation file is a few hundred bytes; one larger than this is not one that a save of this
// program left whole.
constexpr std::size_t kLargestWholeFile = 1 << 16;
constexpr char kEndOfData = 26;               // Ctrl-Z
constexpr int kSimulationLines = kCellCount;  // a line a cell: every series of every hour

bool isNumberChar(char c) { return static_cast<unsigned char>(c) > 32; }

// The content of the regular file `path`, up to one byte past the largest whole file; false when
// it cannot be read (a missing file among them).
bool readContent(HostFiles& host, const std::string& path, std::string& bytes) {
    FileHandle file = kNoFile;
    FileKind kind = FileKind::Regular;
    if (host.openExisting(path, file, kind) != 0) return false;
    bool read = kind == FileKind::Regular;
    char block[4096];
    while (read && bytes.size() <= kLargestWholeFile) {
        std::size_t got = 0;
        if (host.read(file, block, sizeof block, got) != 0) read = false;
        if (got == 0) break;
        bytes.append(block, got);
    }
    host.close(file);
    return read;
}

bool isWhole(HostFiles& host, const std::string& path) {
    std::string bytes;
    return readContent(host, path, bytes) && bytes.size() <= kLargestWholeFile &&
           isWholeSimulationFile(bytes);
}

// Lets the backup go without touching it.
void release(HostFiles& host, LeftoverBackup& backup) {
    if (backup.file != kNoFile) host.close(backup.file);
    backup.file = kNoFile;
}

}  // namespace

std::optional<NotItsBackup> whyNotItsBackup(const BackupFacts& facts) {
    if (!facts.regular) return NotItsBackup::NoRegularFile;
    if (facts.size > kMostBytesRead) return NotItsBackup::TooLarge;
    if (!facts.mine && !facts.targetsOwner) return NotItsBackup::OtherOwner;
    if (facts.targetExists && !facts.targetsGroupAndBits) {
        return NotItsBackup::OtherGroupOrBits;
    }
    return std::nullopt;
}

bool isWholeSimulationFile(const std::string& bytes) {
    const std::size_t end = std::min(bytes.find(kEndOfData), bytes.size());
    std::size_t at = 0;
    for (int line = 0; line < kSimulationLines; ++line) {
        while (at < end && !isNumberChar(bytes[at])) ++at;
        const std::size_t start = at;
        while (at < end && isNumberChar(bytes[at])) ++at;
        std::int32_t value = 0;
        if (at == start ||
            !tryTextToInteger(std::string_view(bytes).substr(start, at - start), value)) {
            return false;
        }
        // The rest of the line up to its end, which a line cut short by a kill lacks.
        while (at < end && bytes[at] != '\n' && bytes[at] != '\r') ++at;
        if (at == end) return false;
        if (bytes[at++] == '\r' && at < end && bytes[at] == '\n') ++at;
    }
    while (at < end && !isNumberChar(bytes[at])) ++at;
    return at == end;
}

LeftoverBackupFound::LeftoverBackupFound(HostFiles& host, std::string file, LeftoverBackup backup,
                                         std::optional<NotItsBackup> notItsBackup)
    : host_(&host),
      file_(std::move(file)),
      backup_(std::move(backup)),
      notItsBackup_(notItsBackup) {
    // What is not the file's backup is only named to the user: nothing of it is held meanwhile.
    if (notItsBackup_) release(*host_, backup_);
}

LeftoverBackupFound::LeftoverBackupFound(LeftoverBackupFound&& other) noexcept
    : host_(other.host_),
      file_(std::move(other.file_)),
      backup_(std::move(other.backup_)),
      notItsBackup_(other.notItsBackup_) {
    other.backup_.file = kNoFile;
}

LeftoverBackupFound& LeftoverBackupFound::operator=(LeftoverBackupFound&& other) noexcept {
    if (this == &other) return *this;
    release(*host_, backup_);
    host_ = other.host_;
    file_ = std::move(other.file_);
    backup_ = std::move(other.backup_);
    notItsBackup_ = other.notItsBackup_;
    other.backup_.file = kNoFile;
    return *this;
}

LeftoverBackupFound::~LeftoverBackupFound() { release(*host_, backup_); }

std::int32_t LeftoverBackupFound::restore() {
    if (notItsBackup_ || backup_.file == kNoFile) return kNotOpen;
    const int error = host_->restoreLeftoverBackup(file_, backup_, kMostBytesRead);
    backup_.file = kNoFile;  // the host has let it go, restored or not
    return error == 0 ? 0 : codeForHostError(error, HostStep::Other);
}

std::optional<LeftoverBackupFound> findLeftoverBackup(HostFiles& host, const std::string& name) {
    std::string target;
    if (host.finalTarget(name, target) != 0) return std::nullopt;
    LeftoverBackup backup;
    if (host.openLeftoverBackup(target, backup) != 0)
        return std::nullopt;  // none, or its save runs
    // Another's file under the backup's name is neither offered nor removed: it is not ours.
    const std::optional<NotItsBackup> foreign = whyNotItsBackup(backup.facts);
    if (isWhole(host, target)) {
        if (foreign) {
            release(host, backup);
        } else {
            host.removeLeftoverBackup(backup);
        }
        return std::nullopt;
    }
    return LeftoverBackupFound(host, std::move(target), std::move(backup), foreign);
}
