#include "core/text_files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "core/failure_codes.h"
#include "core/host_errors.h"
#include "core/host_files.h"
#include "core/number_texts.h"
#include "core/safe_save.h"
#include "core/translatable.h"

namespace {

constexpr std::size_t kLongestName = 4095;
// A run of number characters longer than this is no integer, whatever the rule would make of it.
constexpr std::size_t kLongestNumberText = 4096;
constexpr std::size_t kReadBufferSize = 16384;
// Text written in place into a device goes to it in blocks of this size, so a refusal shows at
// the check of the line that filled the block. A replacement file gets its whole text at once.
constexpr std::size_t kDeviceBlockSize = 128;

constexpr unsigned char kEndOfData = 26;  // Ctrl-Z
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

bool IsNumberChar(char c) { return static_cast<unsigned char>(c) > 32; }

}  // namespace

IoFailure::IoFailure(std::int32_t code) : code_(code), message_(MessageFor(code)) {}

std::string_view IoFailure::TextFor(std::int32_t code) {
    switch (code) {
        case kFileNotFound:
            return QT_TRANSLATE_NOOP("IoFailure", "File not found");
        case kInvalidFilename:
            return QT_TRANSLATE_NOOP("IoFailure", "Invalid filename");
        case kTooManyOpenFiles:
            return QT_TRANSLATE_NOOP("IoFailure", "Too many open files");
        case kAccessDenied:
            return QT_TRANSLATE_NOOP("IoFailure", "File access denied");
        case kReadBeyondEnd:
            return QT_TRANSLATE_NOOP("IoFailure", "Read beyond end of file");
        case kDiskFullText:
            return QT_TRANSLATE_NOOP("IoFailure", "Disk full");
        case kInvalidNumber:
            return QT_TRANSLATE_NOOP("IoFailure", "Invalid numeric input");
        default:
            return QT_TRANSLATE_NOOP("IoFailure", "I/O error %1");
    }
}

std::string IoFailure::MessageFor(std::int32_t code) {
    std::string text(TextFor(code));
    const std::size_t number = text.find("%1");
    if (number != std::string::npos) text.replace(number, 2, std::to_string(code));
    return text;
}

struct TextFile::State {
    explicit State(HostFiles& h) : host(h), save(h) {}

    enum class Mode { Closed, Reading, Writing };

    HostFiles& host;
    std::string name;
    Mode mode = Mode::Closed;
    FileHandle file = kNoFile;
    std::int32_t pending = 0;

    // Reading: buffer[pos, held) is unread; `ended` once the host gave its last byte, the
    // bound was reached or a Ctrl-Z cut the data short; `unread` bytes may still be fetched.
    // The buffer is made once and kept for every later file.
    std::unique_ptr<char[]> buffer;
    std::size_t pos = 0;
    std::size_t held = 0;
    std::uint64_t unread = 0;
    bool ended = false;
    bool read_refused = false;
    std::string number_text;

    // Writing: the text is held in `out` and given to `save` at the close, all at once (into a
    // replacement), or a block at a time when the save writes a device in place.
    SafeSave save;
    std::string out;
    std::int32_t write_refusal = 0;

    void Record(std::int32_t code) { pending = code; }

    // Releases whatever a command left open and drops an unfinished save, so that no stray
    // file waits in the target's folder for the next command.
    void Abandon() {
        if (file != kNoFile) host.Close(file);
        file = kNoFile;
        save.Abandon();
        mode = Mode::Closed;
    }

    void StartReading() {
        if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(kReadBufferSize);
        pos = held = 0;
        ended = read_refused = false;
        std::uint64_t size = 0;
        host.Size(file, size);  // a host that cannot tell leaves the bound alone
        unread = size > 0 ? std::min(size, kMostBytesRead) : kMostBytesRead;
        mode = Mode::Reading;
    }

    // Makes unread data available; false at the end of the data.
    bool Refill() {
        if (pos < held) return true;
        pos = held = 0;
        if (ended) return false;
        std::size_t got = 0;
        const std::size_t asked =
            static_cast<std::size_t>(std::min<std::uint64_t>(kReadBufferSize, unread));
        if (asked == 0) {
            ended = true;
            return false;
        }
        if (const int error = host.Read(file, buffer.get(), asked, got); error != 0) {
            Record(CodeForHostError(error, HostStep::Other));
            ended = read_refused = true;
            return false;
        }
        if (got == 0) {
            ended = true;
            return false;
        }
        unread -= std::min<std::uint64_t>(got, unread);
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

    // The whole run of number characters at the read position, kept to one past the longest
    // text so that an overlong run is known as such. A run that ends inside the buffer is used
    // where it stands; one that goes on past the buffer's end is gathered in number_text.
    std::string_view CollectNumberText() {
        const std::size_t start = pos;
        while (pos < held && IsNumberChar(buffer[pos])) ++pos;
        if (pos < held) return {buffer.get() + start, pos - start};
        number_text.assign(buffer.get() + start, std::min(pos - start, kLongestNumberText + 1));
        while (Refill()) {
            const std::size_t from = pos;
            while (pos < held && IsNumberChar(buffer[pos])) ++pos;
            const std::size_t room = kLongestNumberText + 1 - number_text.size();
            number_text.append(buffer.get() + from, std::min(pos - from, room));
            if (pos < held) break;
        }
        return number_text;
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
        if (write_refusal != 0) return;  // the save has ended
        if (!save.InPlace()) {
            out.append(text, size);
            return;
        }
        while (size > 0) {
            if (out.size() == kDeviceBlockSize) HandOver();
            const std::size_t part = std::min(size, kDeviceBlockSize - out.size());
            out.append(text, part);
            text += part;
            size -= part;
        }
    }

    // Gives the held text to the save. After a refusal, which ends the save, nothing more is
    // written.
    void HandOver() {
        if (write_refusal == 0 && !out.empty()) {
            if (const std::int32_t code = save.Write(out); code != 0) RefuseWriting(code);
        }
        out.clear();
    }

    void RefuseWriting(std::int32_t code) {
        write_refusal = code;
        Record(code);
    }

    void CloseReading() {
        const int error = host.Close(file);
        file = kNoFile;
        mode = Mode::Closed;
        if (error != 0) Record(CodeForHostError(error, HostStep::Other));
    }

    void CloseWriting() {
        HandOver();
        mode = Mode::Closed;
        if (write_refusal != 0) return Record(write_refusal);
        if (const std::int32_t code = save.Finish(); code != 0) RefuseWriting(code);
    }

    // A device is written in place (Save gives /dev/null a day); what else is refused, and how a
    // replacement is made, is the save's to say.
    void OpenForWriting() {
        out.clear();
        write_refusal = 0;
        if (const std::int32_t code = save.Open(name, DeviceRule::WriteInPlace); code != 0) {
            return Record(code);
        }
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
    state_->out.clear();
}

void TextFile::OpenForReading() {
    State& s = *state_;
    s.Abandon();
    FileKind kind = FileKind::Regular;
    if (const int error = s.host.OpenExisting(s.name, s.file, kind); error != 0) {
        s.file = kNoFile;
        const bool in_folder = error != ENOENT || s.host.HoldingFolderExists(s.name);
        return s.Record(
            CodeForHostError(error, in_folder ? HostStep::OpenExistingInFolder : HostStep::Other));
    }
    // Only a regular file has an end: a device such as /dev/zero or a FIFO may send forever.
    if (kind != FileKind::Regular) {
        s.host.Close(s.file);
        s.file = kNoFile;
        return s.Record(kAccessDenied);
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
    const std::string_view text = s.CollectNumberText();
    // A refusal in the middle of the text leaves only part of it: that part means nothing.
    if (s.read_refused) return 0;
    std::int32_t value = 0;
    if (text.size() <= kLongestNumberText && TryTextToInteger(text, value)) return value;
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
