// The number-per-line text-file channel against real files in a fresh folder per test, and
// against injected host refusals where a real one cannot be provoked.
#include "core/text_files.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/failure_codes.h"
#include "core/host_files.h"
#include "forwarding_host.h"
#include "temp_folder.h"
#ifndef _WIN32
#include "unprivileged_rerun.h"
#endif

namespace fs = std::filesystem;

namespace {

// The host's own numbers for the refusals that tests inject, and (POSIX) a device that takes any
// text.
#ifdef _WIN32
constexpr int kHostDiskFull = ERROR_DISK_FULL;              // 112
constexpr int kHostQuotaExceeded = ERROR_HANDLE_DISK_FULL;  // 39
constexpr int kHostIoError = ERROR_CRC;                     // 23, which is ENFILE on POSIX
constexpr int kHostBusy = ERROR_SHARING_VIOLATION;          // 32
#else
constexpr int kHostDiskFull = ENOSPC;
constexpr int kHostQuotaExceeded = EDQUOT;
constexpr int kHostIoError = EIO;
constexpr int kHostBusy = EBUSY;
const std::string kNullDevice = "/dev/null";
#endif

// The code that checkFailure raises, 0 when it raises nothing.
std::int32_t checkedCode(TextFile& file) {
    try {
        file.checkFailure();
    } catch (const IoFailure& failure) {
        return failure.code();
    }
    return 0;
}

struct LineResult {
    std::int32_t value;
    std::int32_t code;
    bool operator==(const LineResult&) const = default;
};

void PrintTo(const LineResult& r, std::ostream* os) {
    *os << "{" << r.value << ", " << r.code << "}";
}

// Reads `lines` lines the way every caller does, without stopping at a failure.
std::vector<LineResult> readLines(TextFile& file, const std::string& path, int lines) {
    file.setFileName(path);
    file.openForReading();
    EXPECT_EQ(checkedCode(file), 0);
    std::vector<LineResult> results;
    for (int i = 0; i < lines; ++i) {
        const std::int32_t value = file.readNumber();
        file.skipRestOfLine();
        results.push_back({value, checkedCode(file)});
    }
    file.closeFile();
    EXPECT_EQ(checkedCode(file), 0);
    return results;
}

std::vector<LineResult> values(std::initializer_list<std::int32_t> values) {
    std::vector<LineResult> results;
    for (const auto v : values) results.push_back({v, 0});
    return results;
}

// Delegates to the machine's calls, refusing the ones a test names.
class ScriptedHost : public ForwardingHost {
public:
    using ForwardingHost::ForwardingHost;

    int openError = 0;
    int createError = 0;
    std::size_t readChunk = 0;  // 0: as much as the caller asks for
    int failReadCall = 0;       // 1-based; 0: none
    int readError = 0;
    int failWriteCall = 0;  // 1-based; 0: none
    int writeError = kHostDiskFull;
    int syncError = 0;
    int commitError = 0;
    std::optional<std::uint64_t> reportedSize;  // what Size tells; empty: the real size
    bool endlessBlanks = false;  // every read is filled with NUL characters, as /dev/zero
    std::uint64_t bytesRead = 0;
    int reads = 0;
    int writes = 0;

    int openExisting(const std::string& path, FileHandle& file, FileKind& kind) override {
        if (openError != 0) return openError;
        return real_.openExisting(path, file, kind);
    }
    int read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        if (++reads == failReadCall) return readError;
        if (readChunk != 0) capacity = std::min(capacity, readChunk);
        if (endlessBlanks) {
            std::fill_n(buffer, capacity, '\0');
            got = capacity;
        } else if (const int error = real_.read(file, buffer, capacity, got); error != 0) {
            return error;
        }
        bytesRead += got;
        return 0;
    }
    int size(FileHandle file, std::uint64_t& bytes) override {
        if (!reportedSize) return real_.size(file, bytes);
        bytes = *reportedSize;
        return 0;
    }
    int createReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        if (createError != 0) return createError;
        return real_.createReplacement(target, keep, replacement);
    }
    int write(FileHandle file, const char* data, std::size_t size) override {
        if (++writes == failWriteCall) {
            // A full disk may take part of the block before refusing.
            real_.write(file, data, size / 2);
            return writeError;
        }
        return real_.write(file, data, size);
    }
    int sync(FileHandle file) override { return syncError != 0 ? syncError : real_.sync(file); }
    int commitReplacement(Replacement& replacement, const std::string& target) override {
        if (commitError == 0) return real_.commitReplacement(replacement, target);
        real_.discardReplacement(replacement);  // a refused commit leaves nothing, as promised
        return commitError;
    }
};

class TextFileTest : public InTempFolder {
protected:
    TextFile file_;
};

// ---- Reading -----------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<LineResult> expected;  // one entry per line asked for
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const std::string kLongZeroRun = std::string(4094, '0') + "12";  // 4096 characters
const std::string kOverlongRun = std::string(4096, '0') + "1";   // 4097 characters

const ReadCase kReadCases[] = {
    {"CrLfLineEnds", "1\r\n-2\r\n3\r\n", values({1, -2, 3, 0})},
    {"LfLineEnds", "1\n-2\n3\n", values({1, -2, 3, 0})},
    {"LoneCrLineEnds", "1\r-2\r3\r", values({1, -2, 3, 0})},
    {"LoneCrKeepsNextCharacter", "1\r2 9\r3", values({1, 2, 3})},
    {"MixedLineEnds", "1\r\n2\n3\r4\r\n", values({1, 2, 3, 4})},
    {"CtrlZEndsTheData",
     "1\r\n2\r\n\x1a"
     "3\r\n4\r\n",
     values({1, 2, 0, 0})},
    {"CtrlZInsideNumber",
     "12\x1a"
     "34\r\n5\r\n",
     values({12, 0})},
    {"CtrlZAtStart",
     "\x1a"
     "7\r\n",
     values({0, 0})},
    {"BlanksTabsAndControlsBeforeNumber", std::string(" \t\x01\0\x1f 7\r\n8", 10), values({7, 8})},
    {"BlankLinesSkipped", "\r\n\n  \r\n5\r\n\r\n6\r\n", values({5, 6})},
    {"RestOfLineDiscarded", "42 17\r\n8\r\n", values({42, 8})},
    {"EmptyFile", "", values({0, 0, 0})},
    {"ShortFile", "5\r\n", values({5, 0, 0})},
    {"NoFinalLineEnd", "5\r\n6", values({5, 6, 0})},
    {"AcceptedForms", "+5\n-0\n007\n$1F\n0x1f\nx1F\n0X1f\n$FFFFFFFF\n$80000000\n",
     values({5, 0, 7, 31, 31, 31, 31, -1, INT32_MIN})},
    {"Extremes", "-2147483648\r\n2147483647\r\n", values({INT32_MIN, INT32_MAX})},
    {"LongRunJudgedWhole", std::string(31, '0') + "12\r\n3\r\n", values({12, 3})},
    {"RunOf4096Accepted", kLongZeroRun + "\r\n3\r\n", values({12, 3})},
    {"FailureDoesNotStopLaterLines", "x\r\n4\r\n", {{0, 106}, {4, 0}}},
};

class ReadTable : public TextFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTable, GivesTheExpectedNumbers) {
    const ReadCase& c = GetParam();
    writeBytes(pathOf("in.txt"), c.bytes);
    EXPECT_EQ(readLines(file_, pathOf("in.txt"), static_cast<int>(c.expected.size())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadTable, ::testing::ValuesIn(kReadCases));

// Every text that is no integer gives 0 and code 106, shown as "Invalid numeric input".
struct BadNumber {
    const char* name;
    std::string text;
};

void PrintTo(const BadNumber& c, std::ostream* os) { *os << c.name; }

const BadNumber kBadNumbers[] = {
    {"AboveRange", "2147483648"},
    {"BelowRange", "-2147483649"},
    {"Real", "12.5"},
    {"Exponent", "1e3"},
    {"MinusAlone", "-"},
    {"PlusAlone", "+"},
    {"TrailingLetters", "5abc"},
    {"SignedDollarHex", "-$10"},
    {"SignedZeroXHex", "+0x10"},
    {"NineHexDigits", "$100000000"},
    {"DollarAlone", "$"},
    {"ZeroXAlone", "0x"},
    {"Utf8ByteOrderMark",
     "\xEF\xBB\xBF"
     "5"},
    {"HighCharacterAfterDigit", "5\xFF"},
    {"DeleteCharacter", "\x7F"},
    {"SignedNegativeHex", "-$FFFFFFFF"},
    {"RunOf4097", kOverlongRun},
};

class BadNumberTable : public TextFileTest, public ::testing::WithParamInterface<BadNumber> {};

TEST_P(BadNumberTable, GivesZeroWithCode106) {
    writeBytes(pathOf("in.txt"), GetParam().text + "\r\n7\r\n");
    file_.setFileName(pathOf("in.txt"));
    file_.openForReading();
    file_.checkFailure();
    EXPECT_EQ(file_.readNumber(), 0);
    file_.skipRestOfLine();
    try {
        file_.checkFailure();
        FAIL() << "no failure raised";
    } catch (const IoFailure& failure) {
        EXPECT_EQ(failure.code(), kInvalidNumber);
        EXPECT_STREQ(failure.what(), "Invalid numeric input");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, BadNumberTable, ::testing::ValuesIn(kBadNumbers));

// The same data read through host reads of every small size gives the same numbers, so runs of
// blanks, numbers and CR LF pairs may be cut anywhere by the buffer.
class ChunkedReads : public TextFileTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ChunkedReads, GiveTheSameNumbers) {
    const std::string bytes = " \t12345\r\n-77 9\r\r\n\n$7fffffff\r8\n" + std::string(40, '0') +
                              "6\r\n\x01-2147483648\r\n0x1F\r\nword\r\n3\x1a"
                              "4\r\n";
    writeBytes(pathOf("in.txt"), bytes);
    ScriptedHost host;
    host.readChunk = GetParam();
    TextFile file(host);
    const std::vector<LineResult> expected = {{12345, 0}, {-77, 0},       {INT32_MAX, 0}, {8, 0},
                                              {6, 0},     {INT32_MIN, 0}, {31, 0},        {0, 106},
                                              {3, 0},     {0, 0},         {0, 0}};
    EXPECT_EQ(readLines(file, pathOf("in.txt"), static_cast<int>(expected.size())), expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChunkedReads, ::testing::Values(1, 2, 3, 5, 8, 4096));

TEST_F(TextFileTest, ReadsAFileLargerThanItsBuffer) {
    std::string bytes;
    std::vector<LineResult> expected;
    for (std::int32_t i = 0; i < 30000; ++i) {
        const std::int32_t value = (i % 2 ? -1 : 1) * i * 7919;
        bytes += std::to_string(value) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        expected.push_back({value, 0});
    }
    writeBytes(pathOf("big.txt"), bytes);
    EXPECT_EQ(readLines(file_, pathOf("big.txt"), 30000), expected);
}

// Reading stops at the size the host reports for the file, and the data then counts as ended
// exactly as at the end of a file: a number cut there is read as far as it goes, and every
// later one is 0 without a failure. A host that reports no size leaves only the fixed bound.
struct SizeCase {
    const char* name;
    std::uint64_t reported;
    std::vector<LineResult> expected;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class ReportedSize : public TextFileTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ReportedSize, EndsTheData) {
    writeBytes(pathOf("in.txt"), "12\r\n345\r\n6\r\n");
    ScriptedHost host;
    host.reportedSize = GetParam().reported;
    host.readChunk = 2;  // the bound must hold across reads, not only on the first
    TextFile file(host);
    EXPECT_EQ(readLines(file, pathOf("in.txt"), 3), GetParam().expected);
    EXPECT_LE(host.bytesRead, GetParam().reported == 0 ? 13 : GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReportedSize,
                         ::testing::Values(SizeCase{"InsideTheFirstNumber", 1, values({1, 0, 0})},
                                           SizeCase{"AfterTheFirstLine", 4, values({12, 0, 0})},
                                           SizeCase{"InsideTheSecondNumber", 6,
                                                    values({12, 34, 0})},
                                           SizeCase{"NoneReported", 0, values({12, 345, 6})}));

// A file that never ends (a /proc file, or one that grows while it is read) is read up to the
// fixed bound of 64 MiB and no further.
TEST_F(TextFileTest, EndlessDataIsReadUpToTheBound) {
    writeBytes(pathOf("in.txt"), "");
    ScriptedHost host;
    host.endlessBlanks = true;
    host.reportedSize = 0;
    TextFile file(host);
    EXPECT_EQ(readLines(file, pathOf("in.txt"), 2), values({0, 0}));
    EXPECT_EQ(host.bytesRead, 64u << 20);
}

// ---- Writing -----------------------------------------------------------------------------------

TEST_F(TextFileTest, WritesExactBytes) {
    file_.setFileName(pathOf("out.txt"));
    file_.createForWriting();
    file_.checkFailure();
    for (const std::int32_t v : {-5, 0, INT32_MAX, INT32_MIN}) {
        file_.writeNumber(v);
        file_.writeLineEnd();
        file_.checkFailure();
    }
    file_.writeChar('0');
    file_.writeLineEnd();
    file_.checkFailure();
    file_.closeFile();
    file_.checkFailure();
    EXPECT_EQ(readBytes(pathOf("out.txt")), "-5\r\n0\r\n2147483647\r\n-2147483648\r\n0\r\n");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"out.txt"});
}

void writeLines(TextFile& file, const std::string& path, const std::vector<std::int32_t>& values) {
    file.setFileName(path);
    file.createForWriting();
    file.checkFailure();
    for (const auto v : values) {
        file.writeNumber(v);
        file.writeLineEnd();
        file.checkFailure();
    }
    file.closeFile();
    file.checkFailure();
}

TEST_F(TextFileTest, WritingOverALongerFileLeavesOnlyTheNewText) {
    writeBytes(pathOf("out.txt"), std::string(5000, '9') + "\r\n");
    writeLines(file_, pathOf("out.txt"), {1, 2});
    EXPECT_EQ(readBytes(pathOf("out.txt")), "1\r\n2\r\n");
}

TEST_F(TextFileTest, FortyEightNumbersSurviveTheRoundTrip) {
    std::vector<std::int32_t> values;
    std::vector<LineResult> expected;
    for (std::int32_t i = 0; i < 48; ++i) {
        values.push_back(i * 44739242 - 1073741824 - (i == 0 ? 1073741824 : 0));
        expected.push_back({values.back(), 0});
    }
    writeLines(file_, pathOf("counts.Sim"), values);
    EXPECT_EQ(readLines(file_, pathOf("counts.Sim"), 48), expected);
}

// Names reach the channel in UTF-8; the file is the one other programs know by that name.
TEST_F(TextFileTest, ANameBeyondAsciiNamesTheSameFileForOtherPrograms) {
    const std::string name = "Z\xC3\xA4hlung \xE2\x82\xAC.Sim";  // "Zählung €.Sim"
    writeLines(file_, pathOf(name), {12});
    EXPECT_TRUE(fs::is_regular_file(folder_ / std::u8string(u8"Z\u00e4hlung \u20ac.Sim")));
    EXPECT_EQ(readLines(file_, pathOf(name), 1), values({12}));
}

#ifndef _WIN32
TEST_F(TextFileTest, WritingThroughASymbolicLinkReachesTheFileItPointsTo) {
    writeBytes(pathOf("real.txt"), "old\r\n");
    fs::create_symlink("real.txt", pathOf("link.txt"));
    fs::create_symlink("absent.txt", pathOf("dangling.txt"));
    writeLines(file_, pathOf("link.txt"), {5});
    writeLines(file_, pathOf("dangling.txt"), {6});
    EXPECT_TRUE(fs::is_symlink(pathOf("link.txt")));
    EXPECT_TRUE(fs::is_symlink(pathOf("dangling.txt")));
    EXPECT_EQ(readBytes(pathOf("real.txt")), "5\r\n");
    EXPECT_EQ(readBytes(pathOf("absent.txt")), "6\r\n");
}

TEST_F(TextFileTest, AnExistingFileKeepsItsPermissionBits) {
    writeBytes(pathOf("out.txt"), "1\r\n");
    ASSERT_EQ(::chmod((pathOf("out.txt")).c_str(), 0604), 0);
    writeLines(file_, pathOf("out.txt"), {2});
    struct stat facts {};
    ASSERT_EQ(::stat((pathOf("out.txt")).c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 07777, 0604u);
}

TEST_F(TextFileTest, ANewFileGetsTheUsualPermissionBits) {
    const mode_t oldMask = ::umask(022);
    writeLines(file_, pathOf("new.txt"), {2});
    ::umask(oldMask);
    struct stat facts {};
    ASSERT_EQ(::stat((pathOf("new.txt")).c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 07777, 0644u);
}
#else
DWORD attributesOf(const std::string& path) {
    const std::wstring wide = fs::path(path).wstring();
    return ::GetFileAttributesW(wide.c_str());
}

// The replacement is written as a hidden file; the saved file ends with the target's attributes.
TEST_F(TextFileTest, AnExistingFileKeepsItsAttributes) {
    writeBytes(pathOf("out.txt"), "1\r\n");
    const std::wstring wide = fs::path(pathOf("out.txt")).wstring();
    ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    writeLines(file_, pathOf("out.txt"), {2});
    EXPECT_EQ(readBytes(pathOf("out.txt")), "2\r\n");
    EXPECT_EQ(attributesOf(pathOf("out.txt")) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
              DWORD{FILE_ATTRIBUTE_HIDDEN});
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"out.txt"});
}

TEST_F(TextFileTest, ANewFileGetsTheUsualAttributes) {
    writeLines(file_, pathOf("new.txt"), {2});
    const DWORD attributes = attributesOf(pathOf("new.txt"));
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(
        attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM),
        DWORD{0});
}
#endif

#ifndef _WIN32
TEST_F(TextFileTest, ADeviceIsWrittenInPlace) {
    writeLines(file_, kNullDevice, {7, -8});  // fails the test on any failure code
    EXPECT_TRUE(namesInFolder().empty());
}

// A device refuses in the middle of the text: the refusal comes out at the check of the line
// that filled the first block handed to it.
TEST_F(TextFileTest, ADeviceRefusalShowsAtTheLineThatFilledTheBlock) {
    file_.setFileName("/dev/full");
    file_.createForWriting();
    ASSERT_EQ(checkedCode(file_), 0);
    int failingLine = 0;
    for (int line = 1; line <= 48 && failingLine == 0; ++line) {
        file_.writeNumber(1000000 + line);  // 7 digits and a line end: 9 characters a line
        file_.writeLineEnd();
        if (checkedCode(file_) != 0) failingLine = line;
    }
    EXPECT_EQ(failingLine, 15);  // 14 lines fill 126 characters, the 15th goes past 128
}
#else
// Windows reaches pipes by name (\\server\pipe\name). Saving into one and loading from one are
// refused before any open, which would take up an instance of the pipe: by a server's name as no
// file (5), and on this machine (\\.\pipe\name) as a name in the device namespace (3).
TEST_F(TextFileTest, APipeIsRefusedWithoutTakingItsInstance) {
    const std::string pipe = "pipe\\traffic-counts-" + std::to_string(::GetCurrentProcessId());
    const std::string name = "\\\\.\\" + pipe;
    const std::wstring wide(name.begin(), name.end());
    const HANDLE server = ::CreateNamedPipeW(wide.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1,
                                             512, 512, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const std::string byServer = "\\\\127.0.0.1\\" + pipe;
    struct Attempt {
        std::string path;
        bool forWriting;
        std::int32_t code;
    };
    for (const Attempt& attempt :
         {Attempt{name, true, kInvalidFilename}, Attempt{name, false, kInvalidFilename},
          Attempt{slashed, true, kInvalidFilename}, Attempt{byServer, true, kAccessDenied},
          Attempt{byServer, false, kAccessDenied}}) {
        file_.setFileName(attempt.path);
        attempt.forWriting ? file_.createForWriting() : file_.openForReading();
        EXPECT_EQ(checkedCode(file_), attempt.code) << attempt.path;
        file_.readNumber();
        EXPECT_EQ(checkedCode(file_), kNotOpen) << attempt.path;  // the channel stayed closed
    }
    // The pipe's one instance is still free for its real client.
    const HANDLE client =
        ::CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(client, INVALID_HANDLE_VALUE);
    if (client != INVALID_HANDLE_VALUE) ::CloseHandle(client);
    ::CloseHandle(server);
}
#endif

#ifdef _WIN32
// Windows' device names, which reach a device in every folder: refused as Explorer refuses them,
// before anything is opened, in any case, with or without an extension, with the trailing dots
// and spaces Windows drops, and through the device namespace itself.
class DeviceNames : public TextFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeviceNames, AreRefusedAsInvalidFilenames) {
    writeBytes(pathOf("file"), "1\r\n");
    fs::create_directory(pathOf("dir"));
    const std::string name = GetParam();
    // A path of its own stands as it is; a name is tried bare and in the scratch folder.
    const bool ownPath = name.starts_with('\\') || name.starts_with('/') || name[1] == ':';
    std::vector<std::string> paths = {name};
    if (!ownPath) paths.push_back(pathOf(name));
    for (const std::string& path : paths) {
        for (const bool forWriting : {true, false}) {
            file_.setFileName(path);
            forWriting ? file_.createForWriting() : file_.openForReading();
            EXPECT_EQ(checkedCode(file_), kInvalidFilename)
                << path << (forWriting ? " saving" : " loading");
            file_.writeNumber(1);
            file_.closeFile();
            EXPECT_EQ(checkedCode(file_), kNotOpen) << path;  // the channel stayed closed
        }
    }
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"dir", "file"}));
    EXPECT_TRUE(fs::is_empty(pathOf("dir")));
    EXPECT_EQ(readBytes(pathOf("file")), "1\r\n");
}

INSTANTIATE_TEST_SUITE_P(Windows, DeviceNames,
                         ::testing::Values("CON", "con", "Prn.Sim", "aux", "AUX.txt", "nul",
                                           "NUL.Sim", "nul.tar.gz", "com1", "COM9.Sim", "lpt1",
                                           "Lpt9.x", "CONIN$", "conout$.Sim", "COM\xC2\xB9",
                                           "lpt\xC2\xB3.Sim", "nul.", "con ..", "aux .Sim",
                                           "com1 . ", "nul:stream", "dir\\NUL.Sim", "dir/con",
                                           "C:nul", "\\\\.\\NUL", "\\\\.\\COM1", "//./nul",
                                           "\\\\.\\CONOUT$", "\\\\?\\nul",
                                           "\\\\?\\GLOBALROOT\\Device\\Null", "\\??\\CON"));

// Names that only look like a device's name are files like any other, and so is a drive's path
// in its long form (\\?\C:\...).
TEST_F(TextFileTest, NamesThatOnlyLookLikeDevicesAreFiles) {
    const std::vector<std::string> names = {"COM.Sim",   "com10.Sim", "console.Sim", "CONIN",
                                            "nully.Sim", "x.nul",     "aux-1.Sim",   "long.Sim"};
    for (const std::string& name : names) {
        const std::string path = name == "long.Sim" ? "\\\\?\\" + pathOf(name) : name;
        writeLines(file_, path, {4});
        EXPECT_EQ(readLines(file_, path, 1), values({4})) << path;
    }
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(namesInFolder(), sorted);
}
#endif

// ---- Refusals ----------------------------------------------------------------------------------

std::optional<IoFailure> openFailure(TextFile& file, const std::string& path, bool forWriting) {
    file.setFileName(path);
    forWriting ? file.createForWriting() : file.openForReading();
    try {
        file.checkFailure();
    } catch (const IoFailure& failure) {
        return failure;
    }
    return std::nullopt;
}

struct RefusalCase {
    const char* name;
    const char* path;  // inside the scratch folder, which holds a file "file" and a folder "dir"
    bool forWriting;
    std::int32_t code;
    const char* text;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RealRefusals : public TextFileTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RealRefusals, RecordTheirCode) {
    const RefusalCase& c = GetParam();
    writeBytes(pathOf("file"), "1\r\n");
    fs::create_directory(pathOf("dir"));
    const auto failure = openFailure(file_, pathOf(c.path), c.forWriting);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code(), c.code);
    EXPECT_STREQ(failure->what(), c.text);
    // The channel stays closed and nothing new appears.
    file_.readNumber();
    EXPECT_EQ(checkedCode(file_), kNotOpen);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"dir", "file"}));
    EXPECT_EQ(readBytes(pathOf("file")), "1\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RealRefusals,
    ::testing::Values(
        RefusalCase{"MissingFile", "absent.txt", false, 2, "File not found"},
        RefusalCase{"MissingFolder", "absent/out.txt", true, 3, "Invalid filename"},
        RefusalCase{"MissingFolderReading", "absent/in.txt", false, 3, "Invalid filename"},
        RefusalCase{"MissingFileInMissingFolders", "a/b/in.txt", false, 3, "Invalid filename"},
        RefusalCase{"FileAsFolderReading", "file/x", false, 3, "Invalid filename"},
        RefusalCase{"FileAsFolderWriting", "file/x", true, 3, "Invalid filename"},
        RefusalCase{"FolderAsTarget", "dir", true, 5, "File access denied"},
        RefusalCase{"FolderReadAsFile", "dir", false, 5, "File access denied"}));

// Read-only: no write permission on POSIX, the read-only attribute on Windows.
TEST_F(TextFileTest, AReadOnlyFileIsNotReplaced) {
#ifndef _WIN32
    if (ranUnprivileged()) return;  // as root, the case ran as another user and passed or not
#endif
    writeBytes(pathOf("locked.txt"), "1\r\n");
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(pathOf("locked.txt"), readOnly);
    const auto failure = openFailure(file_, pathOf("locked.txt"), true);
    fs::permissions(pathOf("locked.txt"), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code(), kAccessDenied);
    EXPECT_STREQ(failure->what(), "File access denied");
    EXPECT_EQ(readBytes(pathOf("locked.txt")), "1\r\n");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"locked.txt"});
}

// Another program holds the file open and shares it with no one. Windows enforces that: both
// reading and saving are refused as "in use" (32) and the file stays as it was; POSIX has no
// such locks, so both go ahead.
TEST_F(TextFileTest, AFileHeldOpenByAnotherProgram) {
    writeBytes(pathOf("held.txt"), "1\r\n");
#ifdef _WIN32
    const std::wstring wide = fs::path(pathOf("held.txt")).wstring();
    const HANDLE holder = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const std::int32_t expected = 32;
#else
    const int holder = ::open((pathOf("held.txt")).c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    const std::int32_t expected = 0;
#endif
    std::vector<std::int32_t> codes;
    for (const bool forWriting : {false, true}) {
        const auto failure = openFailure(file_, pathOf("held.txt"), forWriting);
        codes.push_back(failure ? failure->code() : 0);
        if (failure) continue;
        if (forWriting) {
            file_.writeNumber(2);
            file_.writeLineEnd();
        }
        file_.closeFile();
        file_.checkFailure();
    }
#ifdef _WIN32
    ::CloseHandle(holder);
#else
    ::close(holder);
#endif
    EXPECT_EQ(codes, std::vector<std::int32_t>({expected, expected}));
    EXPECT_EQ(readBytes(pathOf("held.txt")), expected == 0 ? "2\r\n" : "1\r\n");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"held.txt"});
}

#ifdef _WIN32
// Another program holds the file open for writing and lets others read it, as spreadsheets do:
// it loads, while a save is refused as "in use" (32), as saving takes the file from that writer.
TEST_F(TextFileTest, AFileHeldForWritingWithReadSharingLoads) {
    writeBytes(pathOf("held.Sim"), "7\r\n8\r\n");
    const std::wstring wide = fs::path(pathOf("held.Sim")).wstring();
    const HANDLE holder = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const std::vector<LineResult> loaded = readLines(file_, pathOf("held.Sim"), 2);
    const auto saveFailure = openFailure(file_, pathOf("held.Sim"), true);
    ::CloseHandle(holder);
    EXPECT_EQ(loaded, values({7, 8}));
    ASSERT_TRUE(saveFailure.has_value());
    EXPECT_EQ(saveFailure->code(), kHostBusy);
    EXPECT_EQ(readBytes(pathOf("held.Sim")), "7\r\n8\r\n");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"held.Sim"});
}

// Another program takes the file while the new content is being written: the save is refused
// at the close as a file in use, the old file stays whole and the temporary file goes.
TEST_F(TextFileTest, ATargetTakenDuringTheSaveIsLeftWhole) {
    writeBytes(pathOf("counts.Sim"), "1\r\n");
    file_.setFileName(pathOf("counts.Sim"));
    file_.createForWriting();
    ASSERT_EQ(checkedCode(file_), 0);
    file_.writeNumber(2);
    file_.writeLineEnd();
    const std::wstring wide = fs::path(pathOf("counts.Sim")).wstring();
    const HANDLE holder = ::CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    file_.closeFile();
    const std::int32_t code = checkedCode(file_);
    ::CloseHandle(holder);
    EXPECT_EQ(code, 32);
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), "1\r\n");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"counts.Sim"});
}
#endif

// Host error numbers map onto the failure codes the user sees.
struct ErrorCase {
    int error;
    bool forWriting;
    std::int32_t code;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << "host error " << c.error << (c.forWriting ? " creating" : " opening");
}

class HostErrorTable : public TextFileTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(HostErrorTable, MapsOntoItsCode) {
    const ErrorCase& c = GetParam();
    ScriptedHost host;
    (c.forWriting ? host.createError : host.openError) = c.error;
    TextFile file(host);
    writeBytes(pathOf("file"), "1\r\n");
    const auto failure = openFailure(file, pathOf("file"), c.forWriting);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code(), c.code);
    EXPECT_STREQ(failure->what(), c.message);
}

#ifdef _WIN32
// Windows' own numbers are the codes; those that share a value with a POSIX errno the channel
// translates (13 EACCES, 21 EISDIR, 23 ENFILE, 24 EMFILE, 28 ENOSPC) stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Errors, HostErrorTable,
    ::testing::Values(ErrorCase{ERROR_FILE_NOT_FOUND, false, 2, "File not found"},
                      ErrorCase{ERROR_FILE_NOT_FOUND, true, 3, "Invalid filename"},
                      ErrorCase{ERROR_PATH_NOT_FOUND, false, 3, "Invalid filename"},
                      ErrorCase{ERROR_PATH_NOT_FOUND, true, 3, "Invalid filename"},
                      ErrorCase{ERROR_INVALID_NAME, false, 3, "Invalid filename"},
                      ErrorCase{ERROR_FILENAME_EXCED_RANGE, true, 3, "Invalid filename"},
                      ErrorCase{ERROR_TOO_MANY_OPEN_FILES, false, 4, "Too many open files"},
                      ErrorCase{ERROR_TOO_MANY_OPEN_FILES, true, 4, "Too many open files"},
                      ErrorCase{ERROR_ACCESS_DENIED, false, 5, "File access denied"},
                      ErrorCase{ERROR_ACCESS_DENIED, true, 5, "File access denied"},
                      ErrorCase{ERROR_WRITE_PROTECT, true, 5, "File access denied"},
                      ErrorCase{ERROR_SHARING_VIOLATION, false, 32, "I/O error 32"},
                      ErrorCase{ERROR_SHARING_VIOLATION, true, 32, "I/O error 32"},
                      ErrorCase{ERROR_LOCK_VIOLATION, true, 33, "I/O error 33"},
                      ErrorCase{ERROR_DISK_FULL, true, 112, "I/O error 112"},
                      ErrorCase{ERROR_HANDLE_DISK_FULL, true, 112, "I/O error 112"},
                      ErrorCase{ERROR_INVALID_DATA, false, 13, "I/O error 13"},
                      ErrorCase{ERROR_NOT_READY, false, 21, "I/O error 21"},
                      ErrorCase{ERROR_CRC, false, 23, "I/O error 23"},
                      ErrorCase{ERROR_BAD_LENGTH, true, 24, "I/O error 24"},
                      ErrorCase{ERROR_OUT_OF_PAPER, true, 28, "I/O error 28"}));
#else
INSTANTIATE_TEST_SUITE_P(Errors, HostErrorTable,
                         ::testing::Values(ErrorCase{ENOENT, false, 2, "File not found"},
                                           ErrorCase{ENOENT, true, 3, "Invalid filename"},
                                           ErrorCase{ENOTDIR, false, 3, "Invalid filename"},
                                           ErrorCase{ENOTDIR, true, 3, "Invalid filename"},
                                           ErrorCase{EMFILE, false, 4, "Too many open files"},
                                           ErrorCase{ENFILE, true, 4, "Too many open files"},
                                           ErrorCase{EACCES, true, 5, "File access denied"},
                                           ErrorCase{EPERM, false, 5, "File access denied"},
                                           ErrorCase{EROFS, true, 5, "File access denied"},
                                           ErrorCase{EISDIR, true, 5, "File access denied"},
                                           ErrorCase{ENOSPC, true, 112, "I/O error 112"},
                                           ErrorCase{EDQUOT, true, 112, "I/O error 112"},
                                           ErrorCase{ELOOP, false, 3, "Invalid filename"},
                                           ErrorCase{ELOOP, true, 3, "Invalid filename"},
                                           ErrorCase{ENAMETOOLONG, false, 3, "Invalid filename"},
                                           // Other host numbers pass through as they are.
                                           ErrorCase{EBUSY, false, EBUSY, "I/O error 16"},
                                           ErrorCase{ETXTBSY, true, ETXTBSY, "I/O error 26"}));
#endif

TEST(IoFailureTest, MessagesFollowTheCode) {
    const std::pair<std::int32_t, const char*> table[] = {{2, "File not found"},
                                                          {3, "Invalid filename"},
                                                          {4, "Too many open files"},
                                                          {5, "File access denied"},
                                                          {100, "Read beyond end of file"},
                                                          {101, "Disk full"},
                                                          {106, "Invalid numeric input"},
                                                          {112, "I/O error 112"},
                                                          {32, "I/O error 32"},
                                                          {-7, "I/O error -7"},
                                                          {0, "I/O error 0"}};
    for (const auto& [code, text] : table) {
        EXPECT_EQ(IoFailure::messageFor(code), text);
        EXPECT_STREQ(IoFailure(code).what(), text);
        EXPECT_EQ(IoFailure(code).code(), code);
    }
}

// ---- Failure bookkeeping -----------------------------------------------------------------------

TEST_F(TextFileTest, CheckFailureClearsTheCode) {
    writeBytes(pathOf("in.txt"), "x\r\n");
    file_.setFileName(pathOf("in.txt"));
    file_.openForReading();
    file_.readNumber();
    file_.skipRestOfLine();
    EXPECT_THROW(file_.checkFailure(), IoFailure);
    EXPECT_NO_THROW(file_.checkFailure());
}

TEST_F(TextFileTest, TheSecondFailureOfAPairWins) {
    // The first read stops inside the line after "abc " (106); refilling for the rest of the
    // line is refused (ENXIO, "I/O error 6").
    writeBytes(pathOf("in.txt"), "abc 1\r\n");
    ScriptedHost host;
    host.readChunk = 4;
    host.failReadCall = 2;
    host.readError = ENXIO;
    TextFile file(host);
    file.setFileName(pathOf("in.txt"));
    file.openForReading();
    file.checkFailure();
    file.readNumber();
    file.skipRestOfLine();
    EXPECT_EQ(checkedCode(file), ENXIO);
}

TEST_F(TextFileTest, AReadRefusedInsideANumberGivesZero) {
    writeBytes(pathOf("in.txt"), "12345\r\n");
    ScriptedHost host;
    host.readChunk = 2;
    host.failReadCall = 2;
    host.readError = kHostIoError;
    TextFile file(host);
    file.setFileName(pathOf("in.txt"));
    file.openForReading();
    file.checkFailure();
    EXPECT_EQ(file.readNumber(), 0);
    file.skipRestOfLine();
    EXPECT_EQ(checkedCode(file), kHostIoError);
    EXPECT_EQ(file.readNumber(), 0);  // nothing further is read, and nothing more fails
    EXPECT_EQ(checkedCode(file), 0);
}

TEST_F(TextFileTest, SetFileNameRefusesNamesNoHostCanUse) {
    EXPECT_THROW(file_.setFileName(""), std::invalid_argument);
    EXPECT_THROW(file_.setFileName(std::string("a\0b", 3)), std::invalid_argument);
    EXPECT_THROW(file_.setFileName(std::string(4096, 'a')), std::invalid_argument);
    EXPECT_NO_THROW(file_.setFileName(std::string(4095, 'a')));
    file_.openForReading();
    EXPECT_EQ(checkedCode(file_), 3);  // each part is longer than a host name may be
}

// ---- A failed write leaves the old file whole ---------------------------------------------------

// A replacement file gets its whole text in one write at the close, so every refusal of a save
// comes out at the close's check.
struct WriteFailureCase {
    const char* name;
    void (*inject)(ScriptedHost&);
    std::int32_t code;
    bool namedReplacement;  // the way of saving on a file system without unnamed files
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

const WriteFailureCase kWriteFailures[] = {
    {"DiskFull", [](ScriptedHost& h) { h.failWriteCall = 1; }, 112, false},
    {"DiskFullNamed", [](ScriptedHost& h) { h.failWriteCall = 1; }, 112, true},
    {"Quota",
     [](ScriptedHost& h) {
         h.failWriteCall = 1;
         h.writeError = kHostQuotaExceeded;
     },
     112, false},
    {"SyncRefused", [](ScriptedHost& h) { h.syncError = kHostIoError; }, kHostIoError, false},
    {"SyncRefusedNamed", [](ScriptedHost& h) { h.syncError = kHostIoError; }, kHostIoError, true},
    {"CommitRefused", [](ScriptedHost& h) { h.commitError = kHostBusy; }, kHostBusy, false},
    {"CommitOutOfSpaceNamed", [](ScriptedHost& h) { h.commitError = kHostDiskFull; }, 112, true},
};

class FailedWrites : public TextFileTest, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(FailedWrites, LeaveTheOldFileWholeAndNoStrayFile) {
    const WriteFailureCase& c = GetParam();
    const std::string oldText = "1\r\n2\r\n3\r\n";
    writeBytes(pathOf("counts.Sim"), oldText);
    ScriptedHost host(c.namedReplacement ? systemHostFilesWithNamedReplacements()
                                         : systemHostFiles());
    c.inject(host);
    std::optional<IoFailure> failure;
    bool atClose = false;
    {
        TextFile file(host);
        // The caller's order: a failure ends the command at once, without closeFile.
        try {
            file.setFileName(pathOf("counts.Sim"));
            file.createForWriting();
            file.checkFailure();
            for (std::int32_t i = 0; i < 48; ++i) {
                file.writeNumber(i * 1000003);
                file.writeLineEnd();
                file.checkFailure();
            }
            atClose = true;
            file.closeFile();
            file.checkFailure();
        } catch (const IoFailure& f) {
            failure = f;
        }
        // Right after the failure, before any other command: nothing but the old file.
        EXPECT_EQ(readBytes(pathOf("counts.Sim")), oldText);
        EXPECT_EQ(namesInFolder(), std::vector<std::string>{"counts.Sim"});
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code(), c.code);
    EXPECT_TRUE(atClose);
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), oldText);
}

INSTANTIATE_TEST_SUITE_P(Injected, FailedWrites, ::testing::ValuesIn(kWriteFailures));

TEST_F(TextFileTest, TheDestructorDropsAnAbandonedReplacement) {
    writeBytes(pathOf("counts.Sim"), "1\r\n");
    {
        TextFile file(systemHostFilesWithNamedReplacements());
        file.setFileName(pathOf("counts.Sim"));
        file.createForWriting();
        file.checkFailure();
        file.writeNumber(5);
        file.writeLineEnd();
        EXPECT_EQ(namesInFolder().size(), 2u);  // the replacement being written
    }
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"counts.Sim"});
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), "1\r\n");
}

}  // namespace
