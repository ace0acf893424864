// Load and Save of a day as the main window runs them, with the user's answer about a leftover
// backup given in advance: a command that finds one beside its file stops before the file; the
// user is told of what is not the file's backup, or asked and, when the answer is yes, the backup
// is restored; then the command runs again with the answer. What was found is recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/simulation_files.h"

class AnsweredCommands {
public:
    struct Found {
        std::string file;
        std::string backup;
        std::optional<NotItsBackup> notItsBackup;
    };

    explicit AnsweredCommands(HostFiles& host) : host_(host) {}

    DayFileResult load(const std::string& name, DayDocument& day) {
        return run([&](LeftoverLook look) { return loadDay(host_, name, day, look); });
    }
    DayFileResult save(const std::string& name, DayDocument& day) {
        return run([&](LeftoverLook look) { return saveDay(host_, name, day, look); });
    }

    bool restore = true;  // the answer to "Restore the file from the backup?"
    std::vector<Found> found;
    std::vector<Found> asked;  // those of `found` that were the file's own, so offered

private:
    DayFileResult run(const std::function<DayFileResult(LeftoverLook)>& command) {
        DayFileResult result = command(LeftoverLook::Look);
        if (!result.leftover) return result;
        LeftoverBackupFound& leftover = *result.leftover;
        const Found what{leftover.file(), leftover.backup(), leftover.notItsBackup()};
        found.push_back(what);
        if (!what.notItsBackup) {
            asked.push_back(what);
            if (restore) {
                if (const std::int32_t code = leftover.restore(); code != 0) {
                    return {.failure = IoFailure(code)};
                }
            }
        }
        result.leftover.reset();
        return command(LeftoverLook::Answered);
    }

    HostFiles& host_;
};
