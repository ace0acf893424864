// SIGINT and SIGTERM during an import. While the rows are read and checked nothing has been
// written, so a signal then ends the program at once, saying so. Once the writing has begun, a
// signal only asks it to stop: the file being written is finished, and the import says how many
// files it wrote. Either way the exit status is 128 + the signal's number (130, 143).
#pragma once

class StopSignals {
public:
    StopSignals();  // catches the signals until the object goes
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // From here on a signal waits for the file being written.
    void writingBegins();

    // The signal that asked the writing to stop; 0 while none has.
    int receivedSignal() const;
};
