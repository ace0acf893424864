// Host file calls that pass every call on to another host (the machine's by default). Tests
// derive from it and override only the calls they refuse, stall or watch.
#pragma once

#include "core/host_files.h"

class ForwardingHost : public HostFiles {
public:
    explicit ForwardingHost(HostFiles& real = SystemHostFiles()) : real_(real) {}

    int OpenExisting(const std::string& path, FileHandle& file, FileKind& kind) override {
        return real_.OpenExisting(path, file, kind);
    }
    int Read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        return real_.Read(file, buffer, capacity, got);
    }
    int Size(FileHandle file, std::uint64_t& bytes) override { return real_.Size(file, bytes); }
    int FinalTarget(const std::string& path, std::string& target) override {
        return real_.FinalTarget(path, target);
    }
    int Inspect(const std::string& path, FileKind& kind) override {
        return real_.Inspect(path, kind);
    }
    bool HoldingFolderExists(const std::string& path) override {
        return real_.HoldingFolderExists(path);
    }
    int CheckWritable(const std::string& path) override { return real_.CheckWritable(path); }
    int OpenInPlace(const std::string& path, FileHandle& file, FileKind& kind) override {
        return real_.OpenInPlace(path, file, kind);
    }
    int CreateReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        return real_.CreateReplacement(target, keep, replacement);
    }
    int Write(FileHandle file, const char* data, std::size_t size) override {
        return real_.Write(file, data, size);
    }
    int Sync(FileHandle file) override { return real_.Sync(file); }
    int Close(FileHandle file) override { return real_.Close(file); }
    int CommitReplacement(Replacement& replacement, const std::string& target) override {
        return real_.CommitReplacement(replacement, target);
    }
    void DiscardReplacement(Replacement& replacement) override {
        real_.DiscardReplacement(replacement);
    }
    int Remove(const std::string& path) override { return real_.Remove(path); }
    int OpenLeftoverBackup(const std::string& target, LeftoverBackup& backup) override {
        return real_.OpenLeftoverBackup(target, backup);
    }
    int RemoveLeftoverBackup(LeftoverBackup& backup) override {
        return real_.RemoveLeftoverBackup(backup);
    }
    int RestoreLeftoverBackup(const std::string& target, LeftoverBackup& backup,
                              std::uint64_t most) override {
        return real_.RestoreLeftoverBackup(target, backup, most);
    }

protected:
    HostFiles& real_;
};
