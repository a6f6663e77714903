// The new version of a file, written under a unique name beside it and put in
// its place only when it is complete, so that a run that fails half-way leaves
// the old file (or none) rather than a partial one that looks finished.
#pragma once

#include <filesystem>
#include "platform/signal_cleanup.h"
#include "platform/status.h"

namespace platform {

class ReplacementFile {
public:
    // Prepares the new version of `target`; refuses (Permission denied) a target that the user
    // may not write, even where the folder would let it be renamed over. "-" (standard output) and targets
    // that are not regular files (devices, pipes) cannot be replaced and are
    // written in place: path() is then the target itself. A symbolic link is
    // followed, so the file it names gets the new version. A failure names the target.
    static Result<ReplacementFile> Create(const std::filesystem::path& target);

    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&& other) noexcept;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // Removes the unique file unless it was committed.
    ~ReplacementFile();

    // Where to write the new version.
    const std::filesystem::path& path() const { return path_; }

    // Puts the written file in the target's place; when that fails, the unique file is
    // removed.
    Status Commit();

private:
    ReplacementFile(std::filesystem::path target, std::filesystem::path path, bool inPlace)
        : target_(std::move(target)), path_(std::move(path)), inPlace_(inPlace) {}
    void Discard();

    std::filesystem::path target_;  // the file to replace, links followed
    std::filesystem::path path_;    // where the new version is written
    bool inPlace_ = false;
    SignalCleanupEntry cleanup_;  // removes the unfinished file when a signal ends the process
};

}  // namespace platform
