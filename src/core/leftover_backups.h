// What Load and Save do with a backup that a killed in-place save left beside their file (see
// host_files.h): a file that is whole again goes without its backup; one that is not is offered
// its old content back. A backup whose save may still run is never touched.
#pragma once

#include <string>

class HostFiles;
class RestoreQuestion;

// Before `name` is read or written: removes its leftover backup when the file is a whole
// simulation file, and otherwise asks `question` (nothing is asked when it is null) and restores
// the backup when the user wants it. A restore the host refuses throws IoFailure.
void MeetLeftoverBackup(HostFiles& host, const std::string& name, RestoreQuestion* question);

// Whether `bytes` read as a whole simulation file: 48 numbers by the reading rules, each line
// with its line end, and nothing after the 48th line.
bool IsWholeSimulationFile(const std::string& bytes);
