/*
 * Creates a uniquely named empty file in the system's temporary folder and registers it for
 * removal on a terminating signal. The file is removed when its TempFile is destroyed or assigned
 * over. A moved-from TempFile holds an empty path and removes nothing.
 */
#include "platform/temp_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

Result<TempFile> TempFile::Create() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    // Falls back to /tmp when the system reports no temporary folder.
    if (ec) folder = "/tmp";
    std::string pattern = (folder / "dalu-XXXXXX").string();
    // mkstemp makes the name and the file in one step, so no other process can
    // take the name in between.
    SignalBlock block;
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return Error{"cannot create a temporary file in '" + folder.string() + "': " +
                     std::strerror(errno)};
    }
    ::close(fd);
    TempFile file(pattern);
    // The SignalBlock lasts until the return, so the new file exists unregistered only while
    // signals are held back.
    file.cleanup_ = SignalCleanupEntry(file.path_);
    return file;
}

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::exchange(other.path_, {})), cleanup_(std::move(other.cleanup_)) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        // The file this object held is removed first, so assigning over it leaves no stray file
        // behind.
        Remove();
        path_ = std::exchange(other.path_, {});
        cleanup_ = std::move(other.cleanup_);
    }
    return *this;
}

TempFile::~TempFile() { Remove(); }

void TempFile::Remove() {
    if (path_.empty()) return;
    SignalBlock block;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    path_.clear();
    cleanup_.Release();
}

}  // namespace platform
