#include "text_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>

#include "host_files.h"
#include "number_texts.h"

namespace {

constexpr std::int32_t kFileNotFound = 2;
constexpr std::int32_t kInvalidFilename = 3;
constexpr std::int32_t kTooManyOpenFiles = 4;
constexpr std::int32_t kAccessDenied = 5;
constexpr std::int32_t kDiskFull = 112;  // the host's own number, shown through "I/O error"
constexpr std::int32_t kNotOpen = 103;
constexpr std::int32_t kInvalidNumber = 106;

constexpr std::size_t kLongestName = 4095;
// A run of number characters longer than this is no integer, whatever the rule would make of it.
constexpr std::size_t kLongestNumberText = 4096;
constexpr std::size_t kReadBufferSize = 16384;
// Written text goes to the host in blocks of this size, so a refusal shows at the line's check.
constexpr std::size_t kWriteBufferSize = 128;

constexpr unsigned char kEndOfData = 26;  // Ctrl-Z
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

bool IsNumberChar(char c) { return static_cast<unsigned char>(c) > 32; }

// Which host call refused: a missing name means a missing file when opening an existing one
// whose folder is there, but a missing folder otherwise (creating makes any missing file).
enum class HostStep { OpenExistingInFolder, Other };

std::int32_t CodeForHostError(int error, HostStep step) {
    switch (error) {
        case ENOENT:
            return step == HostStep::OpenExistingInFolder ? kFileNotFound : kInvalidFilename;
        case ENOTDIR:
        case ENAMETOOLONG:
            return kInvalidFilename;
        case EMFILE:
        case ENFILE:
            return kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return kAccessDenied;
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return kDiskFull;
        default:
            return error;
    }
}

}  // namespace

IoFailure::IoFailure(std::int32_t code) : code_(code), message_(MessageFor(code)) {}

std::string IoFailure::MessageFor(std::int32_t code) {
    switch (code) {
        case 2:
            return "File not found";
        case 3:
            return "Invalid filename";
        case 4:
            return "Too many open files";
        case 5:
            return "File access denied";
        case 100:
            return "Read beyond end of file";
        case 101:
            return "Disk full";
        case 106:
            return "Invalid numeric input";
        default:
            return "I/O error " + std::to_string(code);
    }
}

struct TextFile::State {
    explicit State(HostFiles& h) : host(h) {}

    enum class Mode { Closed, Reading, Writing };

    HostFiles& host;
    std::string name;
    Mode mode = Mode::Closed;
    FileHandle file = kNoFile;
    std::int32_t pending = 0;

    // Reading: buffer[pos, held) is unread; `ended` once the host gave its last byte or a
    // Ctrl-Z cut the data short. The buffer is made once and kept for every later file.
    std::unique_ptr<char[]> buffer;
    std::size_t pos = 0;
    std::size_t held = 0;
    bool ended = false;
    bool read_refused = false;
    std::string number_text;

    // Writing: when `temporary` is set the text goes there and replaces `target` at the close;
    // otherwise it goes straight into the file (a device or a pipe).
    std::string target;
    std::string temporary;
    std::array<char, kWriteBufferSize> out{};
    std::size_t out_held = 0;
    std::int32_t write_refusal = 0;

    void Record(std::int32_t code) { pending = code; }

    // Releases whatever a command left open and drops an unfinished replacement.
    void Abandon() {
        if (file != kNoFile) host.Close(file);
        file = kNoFile;
        if (!temporary.empty()) host.Remove(temporary);
        temporary.clear();
        mode = Mode::Closed;
    }

    void StartReading() {
        if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(kReadBufferSize);
        pos = held = 0;
        ended = read_refused = false;
        mode = Mode::Reading;
    }

    // Makes unread data available; false at the end of the data.
    bool Refill() {
        if (pos < held) return true;
        pos = held = 0;
        if (ended) return false;
        std::size_t got = 0;
        if (const int error = host.Read(file, buffer.get(), kReadBufferSize, got); error != 0) {
            Record(CodeForHostError(error, HostStep::Other));
            ended = read_refused = true;
            return false;
        }
        if (got == 0) {
            ended = true;
            return false;
        }
        held = got;
        if (const void* stop = std::memchr(buffer.get(), kEndOfData, got)) {
            held = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer.get());
            ended = true;
        }
        return held > 0;
    }

    bool SkipToNumber() {
        for (;;) {
            if (!Refill()) return false;
            while (pos < held && !IsNumberChar(buffer[pos])) ++pos;
            if (pos < held) return true;
        }
    }

    // Collects the whole run of number characters, keeping one past the longest text so that an
    // overlong run is known as such.
    void CollectNumberText() {
        number_text.clear();
        for (;;) {
            const std::size_t start = pos;
            while (pos < held && IsNumberChar(buffer[pos])) ++pos;
            const std::size_t room = kLongestNumberText + 1 - number_text.size();
            number_text.append(buffer.get() + start, std::min(pos - start, room));
            if (pos < held || !Refill()) return;
        }
    }

    // Discards up to and including the line end: LF, CR LF, or a CR followed by anything else.
    void SkipLine() {
        for (;;) {
            if (!Refill()) return;
            while (pos < held && buffer[pos] != kLineFeed && buffer[pos] != kCarriageReturn) ++pos;
            if (pos == held) continue;
            const char end = buffer[pos++];
            if (end == kLineFeed) return;
            if (Refill() && buffer[pos] == kLineFeed) ++pos;
            return;
        }
    }

    void Append(const char* text, std::size_t size) {
        while (size > 0) {
            if (out_held == out.size()) HandOver();
            const std::size_t part = std::min(size, out.size() - out_held);
            std::memcpy(out.data() + out_held, text, part);
            out_held += part;
            text += part;
            size -= part;
        }
    }

    // Gives the buffered text to the host. After a refusal nothing more is written: the
    // replacement is lost anyway and the target stays as it was.
    void HandOver() {
        if (write_refusal == 0 && out_held > 0) {
            if (const int error = host.Write(file, out.data(), out_held); error != 0) {
                write_refusal = CodeForHostError(error, HostStep::Other);
                Record(write_refusal);
            }
        }
        out_held = 0;
    }

    void CloseReading() {
        const int error = host.Close(file);
        file = kNoFile;
        mode = Mode::Closed;
        if (error != 0) Record(CodeForHostError(error, HostStep::Other));
    }

    void CloseWriting() {
        HandOver();
        std::int32_t refusal = write_refusal;
        auto note = [&refusal](int error) {
            if (error != 0 && refusal == 0) refusal = CodeForHostError(error, HostStep::Other);
        };
        if (refusal == 0 && !temporary.empty()) note(host.Sync(file));
        note(host.Close(file));
        file = kNoFile;
        mode = Mode::Closed;
        if (!temporary.empty()) {
            if (refusal == 0) note(host.Replace(temporary, target));
            if (refusal != 0) host.Remove(temporary);
            temporary.clear();
        }
        if (refusal != 0) Record(refusal);
    }

    // Opens the file that a write must reach: a fresh file beside a regular or missing target,
    // the target itself when it is a device or a pipe.
    void OpenForWriting() {
        if (const int error = host.FinalTarget(name, target); error != 0) {
            return Record(CodeForHostError(error, HostStep::Other));
        }
        FileKind kind = FileKind::Regular;
        const int missing = host.Inspect(target, kind);
        if (missing != 0 && missing != ENOENT) {
            return Record(CodeForHostError(missing, HostStep::Other));
        }
        const bool exists = missing == 0;
        int error = 0;
        if (exists && kind == FileKind::Folder) {
            error = EISDIR;
        } else if (exists && kind == FileKind::Other) {
            error = host.OpenInPlace(target, file);
        } else {
            // A rename ignores the target's own write permission, so it is asked for here.
            if (exists) error = host.CheckWritable(target);
            if (error == 0) error = host.CreateSibling(target, exists, temporary, file);
        }
        if (error != 0) {
            file = kNoFile;
            temporary.clear();
            return Record(CodeForHostError(error, HostStep::Other));
        }
        out_held = 0;
        write_refusal = 0;
        mode = Mode::Writing;
    }
};

TextFile::TextFile() : TextFile(SystemHostFiles()) {}

TextFile::TextFile(HostFiles& host) : state_(std::make_unique<State>(host)) {}

TextFile::~TextFile() { state_->Abandon(); }

void TextFile::SetFileName(const std::string& name) {
    if (name.empty() || name.size() > kLongestName || name.find('\0') != std::string::npos) {
        throw std::invalid_argument("not a file name the host can use");
    }
    state_->Abandon();
    state_->name = name;
    state_->pos = state_->held = 0;
    state_->out_held = 0;
}

void TextFile::OpenForReading() {
    State& s = *state_;
    s.Abandon();
    if (const int error = s.host.OpenExisting(s.name, s.file); error != 0) {
        s.file = kNoFile;
        const bool in_folder = error != ENOENT || s.host.HoldingFolderExists(s.name);
        return s.Record(
            CodeForHostError(error, in_folder ? HostStep::OpenExistingInFolder : HostStep::Other));
    }
    s.StartReading();
    // The first block is fetched now, so that a name the host opens but cannot read (a folder)
    // fails here and leaves the channel closed.
    s.Refill();
    if (s.read_refused) {
        s.host.Close(s.file);
        s.file = kNoFile;
        s.mode = State::Mode::Closed;
    }
}

void TextFile::CreateForWriting() {
    state_->Abandon();
    state_->OpenForWriting();
}

std::int32_t TextFile::ReadNumber() {
    State& s = *state_;
    if (s.mode != State::Mode::Reading) {
        s.Record(kNotOpen);
        return 0;
    }
    if (!s.SkipToNumber()) return 0;
    s.CollectNumberText();
    // A refusal in the middle of the text leaves only part of it: that part means nothing.
    if (s.read_refused) return 0;
    if (s.number_text.size() <= kLongestNumberText) {
        try {
            return TextToInteger(s.number_text);
        } catch (const std::exception&) {
            // Any text the integer rule refuses is invalid numeric input.
        }
    }
    s.Record(kInvalidNumber);
    return 0;
}

void TextFile::SkipRestOfLine() {
    if (state_->mode != State::Mode::Reading) return state_->Record(kNotOpen);
    state_->SkipLine();
}

void TextFile::WriteNumber(std::int32_t value) {
    if (state_->mode != State::Mode::Writing) return state_->Record(kNotOpen);
    char text[12];
    const auto result = std::to_chars(text, text + sizeof text, value);
    state_->Append(text, static_cast<std::size_t>(result.ptr - text));
}

void TextFile::WriteChar(char c) {
    if (state_->mode != State::Mode::Writing) return state_->Record(kNotOpen);
    state_->Append(&c, 1);
}

void TextFile::WriteLineEnd() {
    if (state_->mode != State::Mode::Writing) return state_->Record(kNotOpen);
    const char line_end[] = {kCarriageReturn, kLineFeed};
    state_->Append(line_end, sizeof line_end);
}

void TextFile::CloseFile() {
    State& s = *state_;
    switch (s.mode) {
        case State::Mode::Reading:
            return s.CloseReading();
        case State::Mode::Writing:
            return s.CloseWriting();
        case State::Mode::Closed:
            return s.Record(kNotOpen);
    }
}

void TextFile::CheckFailure() {
    const std::int32_t code = state_->pending;
    if (code == 0) return;
    state_->pending = 0;
    throw IoFailure(code);
}
