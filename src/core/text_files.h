// The number-per-line text-file channel: one whole number per line, CR LF line ends.
// No operation raises except checkFailure: a failing operation records a failure code and the
// caller checks after opening, after every line and after closing.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

class HostFiles;

// No file is read past this many bytes, nor past the size the host reports for it: beyond that
// the data has ended. A sparse file of many gigabytes, a /proc file that is made as it is read or
// a file that keeps growing would otherwise keep the reader busy, as the reading rules skip
// every blank and control character. Real files of this program are a few hundred bytes.
inline constexpr std::uint64_t kMostBytesRead = 64ULL << 20;

// The failure that checkFailure raises: a code and the text that belongs to it.
class IoFailure : public std::exception {
public:
    explicit IoFailure(std::int32_t code);
    std::int32_t code() const { return code_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // "File not found", "Invalid filename", ..., or "I/O error <code>".
    static std::string messageFor(std::int32_t code);
    // The same as a marked text (translatable.h), "I/O error %1" with the code's place.
    static std::string_view textFor(std::int32_t code);

private:
    std::int32_t code_;
    std::string message_;
};

class TextFile {
public:
    // Host file calls default to this machine's; tests pass their own to inject refusals.
    TextFile();
    explicit TextFile(HostFiles& host);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Starts the channel afresh (closed, this name, empty buffer), releasing any file a failed
    // command left open. Throws std::invalid_argument when the host cannot name a file by this
    // text (empty, an embedded NUL, or longer than the host's path limit).
    void setFileName(const std::string& name);

    void openForReading();
    void createForWriting();

    std::int32_t readNumber();
    void skipRestOfLine();

    void writeNumber(std::int32_t value);
    void writeChar(char c);
    void writeLineEnd();

    void closeFile();

    // Raises the pending failure code as an IoFailure and clears it; does nothing when none is.
    void checkFailure();

private:
    struct State;
    std::unique_ptr<State> state_;
};
