// Host file calls that pass every call on to another host: the base of a host that changes a
// call or two and leaves the rest to the machine's, such as the command line's rules for reading
// (cli/command_line_files.h) and for writing below a folder (cli/target_folder.h), and the
// tests' hosts that refuse, stall or watch a call.
#pragma once

#include "core/host_files.h"

class ForwardingFiles : public HostFiles {
public:
    explicit ForwardingFiles(HostFiles& next = SystemHostFiles()) : next_(next) {}

    int OpenExisting(const std::string& path, FileHandle& file, FileKind& kind) override {
        return next_.OpenExisting(path, file, kind);
    }
    int Read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        return next_.Read(file, buffer, capacity, got);
    }
    int Size(FileHandle file, std::uint64_t& bytes) override { return next_.Size(file, bytes); }
    int FinalTarget(const std::string& path, std::string& target) override {
        return next_.FinalTarget(path, target);
    }
    int Inspect(const std::string& path, FileKind& kind) override {
        return next_.Inspect(path, kind);
    }
    bool HoldingFolderExists(const std::string& path) override {
        return next_.HoldingFolderExists(path);
    }
    int CheckWritable(const std::string& path) override { return next_.CheckWritable(path); }
    int OpenInPlace(const std::string& path, FileHandle& file, FileKind& kind) override {
        return next_.OpenInPlace(path, file, kind);
    }
    int CreateReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        return next_.CreateReplacement(target, keep, replacement);
    }
    int Write(FileHandle file, const char* data, std::size_t size) override {
        return next_.Write(file, data, size);
    }
    int Sync(FileHandle file) override { return next_.Sync(file); }
    int Close(FileHandle file) override { return next_.Close(file); }
    int CommitReplacement(Replacement& replacement, const std::string& target) override {
        return next_.CommitReplacement(replacement, target);
    }
    void DiscardReplacement(Replacement& replacement) override {
        next_.DiscardReplacement(replacement);
    }
    int Remove(const std::string& path) override { return next_.Remove(path); }
    int OpenLeftoverBackup(const std::string& target, LeftoverBackup& backup) override {
        return next_.OpenLeftoverBackup(target, backup);
    }
    int RemoveLeftoverBackup(LeftoverBackup& backup) override {
        return next_.RemoveLeftoverBackup(backup);
    }
    int RestoreLeftoverBackup(const std::string& target, LeftoverBackup& backup,
                              std::uint64_t most) override {
        return next_.RestoreLeftoverBackup(target, backup, most);
    }

protected:
    HostFiles& next_;
};
