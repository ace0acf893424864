// The three kinds of replacement on POSIX (host_files.h): how each is made, committed and
// discarded.
#pragma once

#include <sys/stat.h>

#include <string>

#include "core/host_files.h"
#include "core/host_files_posix.h"

// Whether this process can make unnamed files: an unnamed file gets its name through its entry
// in /proc, so without /proc mounted it could be written but never put in place.
bool unnamedFilesUsable();

// A new file beside `target` with the permission bits `mode`: unnamed where the options and the
// file system allow, named otherwise.
int createNewFile(const std::string& target, mode_t mode, const PosixHostOptions& options,
                  Replacement& replacement);

// The target itself, open as `from` and described by `facts`, to be written in place: locked,
// backed up and emptied. With `adopted`, a leftover backup of the target serves as the backup
// (its content is the one to be written), and goes back to the caller should this fail.
int createInPlace(const std::string& target, int from, const struct stat& facts,
                  const PosixHostOptions& options, LeftoverBackup* adopted,
                  Replacement& replacement);

// Puts the replacement in the place of `target` in its kind's way; on a refusal it is discarded.
int commitReplacementKind(Replacement& replacement, const std::string& target,
                          const PosixHostOptions& options);

// Drops the replacement in its kind's way: a target written in place gets its old content back.
void discardReplacementKind(Replacement& replacement);
