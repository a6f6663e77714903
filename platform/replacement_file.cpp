#include "platform/replacement_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {

namespace {

Error CannotWrite(const std::filesystem::path& target, int error) {
    return Error{"cannot open '" + target.string() + "': " + std::strerror(error)};
}

// The permissions a newly created file would get from fopen: 0666 less the
// umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

Result<ReplacementFile> ReplacementFile::Create(const std::filesystem::path& target) {
    if (target == "-") return ReplacementFile(target, target, true);
    // A device or pipe, also one reached through a link such as /dev/stdout, is written in
    // place.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return ReplacementFile(target, target, true);
    // The file a link names, also when it is not there yet, as opening the
    // link for writing would create it.
    std::filesystem::path real = target;
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(real, ec); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(real, ec);
        if (ec) break;
        real = next.is_absolute() ? next : real.parent_path() / next;
    }
    // Renaming needs only the folder's permission; a file the user may not write is refused
    // all the same, as writing into it would be.
    if (exists && ::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0) {
        return CannotWrite(target, errno);
    }

    std::filesystem::path folder = real.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + real.filename().string() + ".XXXXXX")).string();
    // mkstemp makes the name and the file in one step, so no other process can
    // take the name in between.
    SignalBlock block;
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return CannotWrite(target, errno);
    // The new version keeps the owner (where the user may give it), group and permissions of
    // the file it replaces, or gets those of a new file.
    if (exists) {
        // A file that could not be given its old owner does not keep set-user or set-group
        // bits either: they would now act for someone else.
        mode_t mode = existing.st_mode & 07777;
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
            [[maybe_unused]] const int ignored =
                ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
        }
        ::fchmod(fd, mode);
    } else {
        ::fchmod(fd, NewFileMode());
    }
    ::close(fd);
    ReplacementFile file(real, pattern, false);
    file.cleanup_ = SignalCleanupEntry(file.path_);
    return file;
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)),
      path_(std::exchange(other.path_, {})),
      inPlace_(other.inPlace_),
      cleanup_(std::move(other.cleanup_)) {}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
    if (this != &other) {
        Discard();
        target_ = std::move(other.target_);
        path_ = std::exchange(other.path_, {});
        inPlace_ = other.inPlace_;
        cleanup_ = std::move(other.cleanup_);
    }
    return *this;
}

ReplacementFile::~ReplacementFile() { Discard(); }

Status ReplacementFile::Commit() {
    if (inPlace_ || path_.empty()) return {};
    if (std::rename(path_.c_str(), target_.c_str()) != 0) {
        Error error{"cannot write '" + target_.string() + "': " + std::strerror(errno)};
        Discard();
        return error;
    }
    path_.clear();
    cleanup_.Release();
    return {};
}

void ReplacementFile::Discard() {
    if (inPlace_ || path_.empty()) return;
    SignalBlock block;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    path_.clear();
    cleanup_.Release();
}

}  // namespace platform
