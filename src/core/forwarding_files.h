// Host file calls that pass every call on to another host: the base of a host that changes a
// call or two and leaves the rest to the machine's, such as the command line's rules for reading
// (cli/command_line_files.h) and for writing below a folder (cli/target_folder.h), and the
// tests' hosts that refuse, stall or watch a call.
#pragma once

#include "core/host_files.h"

class ForwardingFiles : public HostFiles {
public:
    explicit ForwardingFiles(HostFiles& next = systemHostFiles()) : next_(next) {}

    int openExisting(const std::string& path, FileHandle& file, FileKind& kind) override {
        return next_.openExisting(path, file, kind);
    }
    int read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        return next_.read(file, buffer, capacity, got);
    }
    int size(FileHandle file, std::uint64_t& bytes) override { return next_.size(file, bytes); }
    int finalTarget(const std::string& path, std::string& target) override {
        return next_.finalTarget(path, target);
    }
    int inspect(const std::string& path, FileKind& kind) override {
        return next_.inspect(path, kind);
    }
    bool holdingFolderExists(const std::string& path) override {
        return next_.holdingFolderExists(path);
    }
    int checkWritable(const std::string& path) override { return next_.checkWritable(path); }
    int openInPlace(const std::string& path, FileHandle& file, FileKind& kind) override {
        return next_.openInPlace(path, file, kind);
    }
    int createReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        return next_.createReplacement(target, keep, replacement);
    }
    int write(FileHandle file, const char* data, std::size_t size) override {
        return next_.write(file, data, size);
    }
    int sync(FileHandle file) override { return next_.sync(file); }
    int close(FileHandle file) override { return next_.close(file); }
    int commitReplacement(Replacement& replacement, const std::string& target) override {
        return next_.commitReplacement(replacement, target);
    }
    void discardReplacement(Replacement& replacement) override {
        next_.discardReplacement(replacement);
    }
    int remove(const std::string& path) override { return next_.remove(path); }
    int openLeftoverBackup(const std::string& target, LeftoverBackup& backup) override {
        return next_.openLeftoverBackup(target, backup);
    }
    int removeLeftoverBackup(LeftoverBackup& backup) override {
        return next_.removeLeftoverBackup(backup);
    }
    int restoreLeftoverBackup(const std::string& target, LeftoverBackup& backup,
                              std::uint64_t most) override {
        return next_.restoreLeftoverBackup(target, backup, most);
    }

protected:
    HostFiles& next_;
};
