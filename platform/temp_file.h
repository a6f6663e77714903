// A scratch file with a unique name in the system's temp folder, removed when
// the object goes away, also when the job that used it failed or a signal ended the process.
#pragma once

#include <filesystem>

#include "platform/signal_cleanup.h"
#include "platform/status.h"

namespace platform {

class TempFile {
public:
    // Creates an empty file.
    static Result<TempFile> Create();

    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit TempFile(std::filesystem::path path) : path_(std::move(path)) {}
    void Remove();

    std::filesystem::path path_;
    SignalCleanupEntry cleanup_;  // removes the file when a signal ends the process
};

}  // namespace platform
