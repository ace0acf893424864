// Which files a PDF's save asks about before it replaces them: whatever exists as a regular file
// and is not a PDF, or cannot be read to tell; never a PDF, a missing name, or what the save
// refuses anyway.
#include "core/pdf_target.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/host_errors.h"
#include "forwarding_host.h"
#include "temp_folder.h"

namespace {

// The machine's calls, with every read refused as a file without read permission refuses it
// (which root, who runs CI, never meets).
class UnreadableFiles : public ForwardingHost {
public:
    int read(FileHandle, char*, std::size_t, std::size_t& got) override {
        got = 0;
        return kHostAccessDenied;
    }
};

struct TargetCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool readable;
    bool asked;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class PdfTargets : public InTempFolder, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PdfTargets, AreAskedAboutWhenTheyHoldSomethingElse) {
    const TargetCase& c = GetParam();
    const std::string path = pathOf("out.pdf");
    c.make(path);
    UnreadableFiles unreadable;
    HostFiles& host = c.readable ? systemHostFiles() : unreadable;
    EXPECT_EQ(holdsOtherThanPdf(host, path), c.asked);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

const auto kFile = [](std::string bytes) {
    return [bytes](const std::string& path) { writeFile(path, bytes); };
};

const TargetCase kTargetCases[] = {
    {"Nothing", [](const std::string&) {}, true, false},
    {"APdf", kFile("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"), true, false},
    {"JustTheSignature", kFile("%PDF-"), true, false},
    {"ADay", kFile("12\r\n7\r\n"), true, true},
    {"AnEmptyFile", kFile(""), true, true},
    {"ASignatureCutShort", kFile("%PDF"), true, true},
    {"ASignatureInOtherCase", kFile("%pdf-1.4"), true, true},
    {"APdfThatCannotBeRead", kFile("%PDF-1.4\n"), false, true},
    {"AFolder", [](const std::string& path) { std::filesystem::create_directory(path); }, true,
     false},
#ifndef _WIN32
    {"AFifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, true, false},
    {"ALinkToADay",
     [](const std::string& path) {
         writeFile(path + ".Sim", "12\r\n");
         std::filesystem::create_symlink(path + ".Sim", path);
     },
     true, true},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, PdfTargets, ::testing::ValuesIn(kTargetCases));

}  // namespace
