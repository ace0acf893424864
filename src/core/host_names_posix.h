// The hidden names a save gives files beside its target, and the sweep of the temporaries that
// killed saves left.
//
// A save's temporary is ".traffic-<slot>-<name>.tmp" beside the target <name>, with a slot of 0
// to kSlots - 1, so that saves of one file at once each have their own; the backup of a target
// written in place is ".<name>.traffic-backup". Both are derived from the target's name, so that
// finding them looks at a few names of the folder, never at all of it.
#pragma once

#include <string>

#include "core/host_files.h"

// How many saves of one file may be under way at once.
inline constexpr int kSlots = 16;

// The temporary of slot `slot` beside `target`.
std::string temporaryName(const std::string& target, int slot);

// The backup beside `target` of its old content while it is written in place.
std::string backupName(const std::string& target);

// Creates a new temporary beside `target`, open for `flags`, and takes its lock, which it holds
// while the save lives, in the first slot that is free.
int createTemporary(const std::string& target, int flags, mode_t mode, std::string& name,
                    FileHandle& file, FileHandle& lock);

// Gives the open unnamed file `file` the name of a free slot's temporary beside `target`.
int nameUnnamedFile(const std::string& target, int file, std::string& name);

// Removes the temporaries beside `target` that killed saves left: this user's regular files of a
// slot's name whose lock no running save holds. Links, folders, other users' files, the files of
// saves under way and every other name stay; a refusal on the way only leaves a file where it is.
void sweepLeftoverTemporaries(const std::string& target);

// Opens and locks a file of this program's, `path`, that no running save holds: regular, not a
// link, and (with `mineOnly`) owned by this user. EWOULDBLOCK when a save holds it, ENOENT when
// there is none, EPERM when it is no file of this program's to handle.
int openUnheld(const std::string& path, bool mineOnly, FileHandle& file);
