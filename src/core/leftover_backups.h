// What Load and Save do with a backup that a killed in-place save left beside their file (see
// host_files.h): a file that is whole again goes without its backup; one that is not is offered
// its old content back. A backup whose save may still run is never touched.
#pragma once

#include <optional>
#include <string>

#include "core/restore_question.h"

class HostFiles;
struct BackupFacts;

// Before `name` is read or written: removes its leftover backup when the file is a whole
// simulation file, and otherwise asks `question` (nothing is asked when it is null) and restores
// the backup when the user wants it. What is not the file's own backup (WhyNotItsBackup) is
// never offered nor removed; beside a file that is not whole, `question` is told of it. A restore
// the host refuses throws IoFailure.
void MeetLeftoverBackup(HostFiles& host, const std::string& name, RestoreQuestion* question);

// Why a file under the backup's name is not the backup that a save of its file made, or nothing
// when it is: a save makes the backup a regular file, a whole copy of the file (a simulation file
// is never more than the most that is read of a file), owned by the user who saved or, where that
// user may give it, by the file's owner, with the file's group and permission bits.
std::optional<NotItsBackup> WhyNotItsBackup(const BackupFacts& facts);

// Whether `bytes` read as a whole simulation file: 48 numbers by the reading rules, each line
// with its line end, and nothing after the 48th line.
bool IsWholeSimulationFile(const std::string& bytes);
