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

bool isNumberChar(char c) { return static_cast<unsigned char>(c) > 32; }

}  // namespace

IoFailure::IoFailure(std::int32_t code) : code_(code), message_(messageFor(code)) {}

std::string_view IoFailure::textFor(std::int32_t code) {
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

std::string IoFailure::messageFor(std::int32_t code) {
    std::string text(textFor(code));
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
    bool readRefused = false;
    std::string numberText;

    // Writing: the text is held in `out` and given to `save` at the close, all at once (into a
    // replacement), or a block at a time when the save writes a device in place.
    SafeSave save;
    std::string out;
    std::int32_t writeRefusal = 0;

    void record(std::int32_t code) { pending = code; }

    // Releases whatever a command left open and drops an unfinished save, so that no stray
    // file waits in the target's folder for the next command.
    void abandon() {
        if (file != kNoFile) host.close(file);
        file = kNoFile;
        save.abandon();
        mode = Mode::Closed;
    }

    void startReading() {
        if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(kReadBufferSize);
        pos = held = 0;
        ended = readRefused = false;
        std::uint64_t size = 0;
        host.size(file, size);  // a host that cannot tell leaves the bound alone
        unread = size > 0 ? std::min(size, kMostBytesRead) : kMostBytesRead;
        mode = Mode::Reading;
    }

    // Makes unread data available; false at the end of the data.
    bool refill() {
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
        if (const int error = host.read(file, buffer.get(), asked, got); error != 0) {
            record(codeForHostError(error, HostStep::Other));
            ended = readRefused = true;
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

    bool skipToNumber() {
        for (;;) {
            if (!refill()) return false;
            while (pos < held && !isNumberChar(buffer[pos])) ++pos;
            if (pos < held) return true;
        }
    }

    // The whole run of number characters at the read position, kept to one past the longest
    // text so that an overlong run is known as such. A run that ends inside the buffer is used
    // where it stands; one that goes on past the buffer's end is gathered in numberText.
    std::string_view collectNumberText() {
        const std::size_t start = pos;
        while (pos < held && isNumberChar(buffer[pos])) ++pos;
        if (pos < held) return {buffer.get() + start, pos - start};
        numberText.assign(buffer.get() + start, std::min(pos - start, kLongestNumberText + 1));
        while (refill()) {
            const std::size_t from = pos;
            while (pos < held && isNumberChar(buffer[pos])) ++pos;
            const std::size_t room = kLongestNumberText + 1 - numberText.size();
            numberText.append(buffer.get() + from, std::min(pos - from, room));
            if (pos < held) break;
        }
        return numberText;
    }

    // Discards up to and including the line end: LF, CR LF, or a CR followed by anything else.
    void skipLine() {
        for (;;) {
            if (!refill()) return;
            while (pos < held && buffer[pos] != kLineFeed && buffer[pos] != kCarriageReturn) ++pos;
            if (pos == held) continue;
            const char end = buffer[pos++];
            if (end == kLineFeed) return;
            if (refill() && buffer[pos] == kLineFeed) ++pos;
            return;
        }
    }

    void append(const char* text, std::size_t size) {
        if (writeRefusal != 0) return;  // the save has ended
        if (!save.inPlace()) {
            out.append(text, size);
            return;
        }
        while (size > 0) {
            if (out.size() == kDeviceBlockSize) handOver();
            const std::size_t part = std::min(size, kDeviceBlockSize - out.size());
            out.append(text, part);
            text += part;
            size -= part;
        }
    }

    // Gives the held text to the save. After a refusal, which ends the save, nothing more is
    // written.
    void handOver() {
        if (writeRefusal == 0 && !out.empty()) {
            if (const std::int32_t code = save.write(out); code != 0) refuseWriting(code);
        }
        out.clear();
    }

    void refuseWriting(std::int32_t code) {
        writeRefusal = code;
        record(code);
    }

    void closeReading() {
        const int error = host.close(file);
        file = kNoFile;
        mode = Mode::Closed;
        if (error != 0) record(codeForHostError(error, HostStep::Other));
    }

    void closeWriting() {
        handOver();
        mode = Mode::Closed;
        if (writeRefusal != 0) return record(writeRefusal);
        if (const std::int32_t code = save.finish(); code != 0) refuseWriting(code);
    }

    // A device is written in place (Save gives /dev/null a day); what else is refused, and how a
    // replacement is made, is the save's to say.
    void openForWriting() {
        out.clear();
        writeRefusal = 0;
        if (const std::int32_t code = save.open(name, DeviceRule::WriteInPlace); code != 0) {
            return record(code);
        }
        mode = Mode::Writing;
    }
};

TextFile::TextFile() : TextFile(systemHostFiles()) {}

TextFile::TextFile(HostFiles& host) : state_(std::make_unique<State>(host)) {}

TextFile::~TextFile() { state_->abandon(); }

void TextFile::setFileName(const std::string& name) {
    if (name.empty() || name.size() > kLongestName || name.find('\0') != std::string::npos) {
        throw std::invalid_argument("not a file name the host can use");
    }
    state_->abandon();
    state_->name = name;
    state_->pos = state_->held = 0;
    state_->out.clear();
}

void TextFile::openForReading() {
    State& s = *state_;
    s.abandon();
    FileKind kind = FileKind::Regular;
    if (const int error = s.host.openExisting(s.name, s.file, kind); error != 0) {
        s.file = kNoFile;
        const bool inFolder = error != ENOENT || s.host.holdingFolderExists(s.name);
        return s.record(
            codeForHostError(error, inFolder ? HostStep::OpenExistingInFolder : HostStep::Other));
    }
    // Only a regular file has an end: a device such as /dev/zero or a FIFO may send forever.
    if (kind != FileKind::Regular) {
        s.host.close(s.file);
        s.file = kNoFile;
        return s.record(kAccessDenied);
    }
    s.startReading();
    // The first block is fetched now, so that a name the host opens but cannot read (a folder)
    // fails here and leaves the channel closed.
    s.refill();
    if (s.readRefused) {
        s.host.close(s.file);
        s.file = kNoFile;
        s.mode = State::Mode::Closed;
    }
}

void TextFile::createForWriting() {
    state_->abandon();
    state_->openForWriting();
}

std::int32_t TextFile::readNumber() {
    State& s = *state_;
    if (s.mode != State::Mode::Reading) {
        s.record(kNotOpen);
        return 0;
    }
    if (!s.skipToNumber()) return 0;
    const std::string_view text = s.collectNumberText();
    // A refusal in the middle of the text leaves only part of it: that part means nothing.
    if (s.readRefused) return 0;
    std::int32_t value = 0;
    if (text.size() <= kLongestNumberText && tryTextToInteger(text, value)) return value;
    s.record(kInvalidNumber);
    return 0;
}

void TextFile::skipRestOfLine() {
    if (state_->mode != State::Mode::Reading) return state_->record(kNotOpen);
    state_->skipLine();
}

void TextFile::writeNumber(std::int32_t value) {
    if (state_->mode != State::Mode::Writing) return state_->record(kNotOpen);
    char text[12];
    const auto result = std::to_chars(text, text + sizeof text, value);
    state_->append(text, static_cast<std::size_t>(result.ptr - text));
}

void TextFile::writeChar(char c) {
    if (state_->mode != State::Mode::Writing) return state_->record(kNotOpen);
    state_->append(&c, 1);
}

void TextFile::writeLineEnd() {
    if (state_->mode != State::Mode::Writing) return state_->record(kNotOpen);
    const char lineEnd[] = {kCarriageReturn, kLineFeed};
    state_->append(lineEnd, sizeof lineEnd);
}

void TextFile::closeFile() {
    State& s = *state_;
    switch (s.mode) {
        case State::Mode::Reading:
            return s.closeReading();
        case State::Mode::Writing:
            return s.closeWriting();
        case State::Mode::Closed:
            return s.record(kNotOpen);
    }
}

void TextFile::checkFailure() {
    const std::int32_t code = state_->pending;
    if (code == 0) return;
    state_->pending = 0;
    throw IoFailure(code);
}
