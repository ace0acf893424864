// A day saved through the text file channel as the program's Save writes it, line by line with
// a look for a failure after each step, and the bytes that save gives.
#pragma once

#include <string>

#include "core/host_files.h"
#include "core/text_files.h"

// The 48 lines of a simulation file whose line n (from 0) holds base + n.
inline std::string simulationText(int base) {
    std::string text;
    for (int line = 0; line < 48; ++line) text += std::to_string(base + line) + "\r\n";
    return text;
}

// The failure code of a save of simulationText(base) into `path` through `file`, 0 when none.
// The channel lives on after the save, as the window's own does.
inline int saveSimulation(TextFile& file, const std::string& path, int base) {
    try {
        file.setFileName(path);
        file.createForWriting();
        file.checkFailure();
        for (int line = 0; line < 48; ++line) {
            file.writeNumber(base + line);
            file.writeLineEnd();
            file.checkFailure();
        }
        file.closeFile();
        file.checkFailure();
    } catch (const IoFailure& failure) {
        return failure.code();
    }
    return 0;
}

// The same through a channel of its own on `host`.
inline int saveSimulation(const std::string& path, int base, HostFiles& host) {
    TextFile file(host);
    return saveSimulation(file, path, base);
}
