/*
 * File wraps a C stdio stream together with its path, whether it owns the stream, and a sticky
 * error number that Read, AtEnd, Write and Close record on failure and that Failed and ErrorText
 * report later. Open maps the path "-" to stdin or stdout without owning it, so Close and the
 * destructor only flush those instead of closing them. CopyStream, CopyFileBytes, ReadWholeFile
 * and WriteWholeFile are built on File and return failures as Error values that carry the strerror
 * text.
 */
#include "platform/file.h"

#include "platform/replacement_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

// "-" names a standard stream in both directions; Open chooses stdin or stdout by the mode.
bool IsStandardStream(const std::filesystem::path& path) { return path == "-"; }

std::string Describe(const std::filesystem::path& path, bool forWriting) {
    if (IsStandardStream(path)) return forWriting ? "standard output" : "standard input";
    return "'" + path.string() + "'";
}

}  // namespace

File::File(std::FILE* stream, std::filesystem::path path, bool owned)
    : stream_(stream), path_(std::move(path)), owned_(owned) {}

// The source's stream becomes null, so only one File ever closes it.
File::File(File&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)),
      path_(std::move(other.path_)),
      owned_(other.owned_),
      onDisk_(other.onDisk_),
      errno_(other.errno_) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        // An owned stream held before the move is closed first; a standard stream is left open.
        if (stream_ && owned_) std::fclose(stream_);
        stream_ = std::exchange(other.stream_, nullptr);
        path_ = std::move(other.path_);
        owned_ = other.owned_;
        onDisk_ = other.onDisk_;
        errno_ = other.errno_;
    }
    return *this;
}

File::~File() {
    if (stream_ && owned_) std::fclose(stream_);
}

Result<File> File::Open(const std::filesystem::path& path, Mode mode) {
    const bool writing = mode == Mode::Write;
    if (IsStandardStream(path)) return File(writing ? stdout : stdin, path, false);
    // Binary modes let bytes pass through unchanged wherever text mode would translate line ends.
    std::FILE* stream = std::fopen(path.c_str(), writing ? "wb" : "rb");
    if (!stream) {
        return Error{"cannot open " + Describe(path, writing) + ": " + std::strerror(errno)};
    }
    if (!writing) {
        std::error_code ec;
        // The directory check runs only after fopen has succeeded, and that case is then reported
        // with EISDIR.
        if (std::filesystem::is_directory(path, ec)) {
            std::fclose(stream);
            return Error{"cannot open " + Describe(path, writing) + ": " + std::strerror(EISDIR)};
        }
    }
    std::setvbuf(stream, nullptr, _IOFBF, kBlockSize);
    return File(stream, path, true);
}

std::size_t File::Read(void* data, std::size_t size) {
    std::size_t got = 0;
    auto* bytes = static_cast<unsigned char*>(data);
    // fread may return fewer bytes than asked, so the loop goes on until size is reached or a read
    // returns 0. ferror then tells an error apart from the end of the file, and EIO stands in when
    // errno is 0, so that Failed becomes true.
    while (got < size) {
        const std::size_t n = std::fread(bytes + got, 1, size - got, stream_);
        got += n;
        if (n == 0) {
            if (std::ferror(stream_)) errno_ = errno ? errno : EIO;
            break;
        }
    }
    return got;
}

bool File::AtEnd() {
    // Peeks one byte and pushes it back; a read error also counts as the end, but it is recorded.
    const int c = std::fgetc(stream_);
    if (c == EOF) {
        if (std::ferror(stream_)) errno_ = errno ? errno : EIO;
        return true;
    }
    std::ungetc(c, stream_);
    return false;
}

std::optional<std::uintmax_t> File::Size() const {
    // No size is known for standard streams, for non-regular files or when onDisk_ is false.
    if (IsStandardStream(path_) || !onDisk_) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    if (ec) return std::nullopt;
    return size;
}

bool File::Write(const void* data, std::size_t size) {
    // An empty write skips fwrite and reports only an earlier failure.
    if (size == 0) return !Failed();
    if (std::fwrite(data, 1, size, stream_) != size) {
        errno_ = errno ? errno : EIO;
        return false;
    }
    return true;
}

bool File::Failed() const { return errno_ != 0; }

std::string File::ErrorText() const {
    return DisplayName() + ": " + std::strerror(errno_ ? errno_ : EIO);
}

std::string File::DisplayName() const {
    if (IsStandardStream(path_)) return stream_ == stdout ? "standard output" : "standard input";
    return "'" + path_.string() + "'";
}

bool File::Close() {
    // Closing twice returns the recorded state. Owned streams are closed and standard ones only
    // flushed. The first error is kept, because errno_ changes only while ok is still true.
    if (!stream_) return !Failed();
    bool ok = !Failed();
    if (owned_) {
        if (std::fclose(stream_) != 0 && ok) {
            errno_ = errno ? errno : EIO;
            ok = false;
        }
    } else if (std::fflush(stream_) != 0 && ok) {
        errno_ = errno ? errno : EIO;
        ok = false;
    }
    stream_ = nullptr;
    return ok;
}

void UseLargeStandardBuffers() {
    // Terminals keep their default buffering; pipes and files get kBlockSize buffers.
    for (std::FILE* stream : {stdin, stdout}) {
        if (!isatty(fileno(stream))) std::setvbuf(stream, nullptr, _IOFBF, File::kBlockSize);
    }
}

Status CopyStream(File& from, File& to) {
    std::vector<unsigned char> buffer(File::kBlockSize);
    for (;;) {
        const std::size_t n = from.Read(buffer.data(), buffer.size());
        if (from.Failed()) return Error{"cannot read " + from.ErrorText()};
        // Read returns short only at the end or on an error, and Failed has already ruled out an
        // error, so 0 here means the end.
        if (n == 0) return {};
        if (!to.Write(buffer.data(), n)) return Error{"cannot write " + to.ErrorText()};
    }
}

Status CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
    Result<File> in = File::Open(from, File::Mode::Read);
    if (!in.ok()) return in.error();
    Result<File> out = File::Open(to, File::Mode::Write);
    if (!out.ok()) return out.error();
    // On an early return, the File destructors close both streams.
    if (Status copied = CopyStream(*in, *out); !copied.ok()) return copied;
    if (!out->Close()) return Error{"cannot write " + out->ErrorText()};
    return {};
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
    Result<File> file = File::Open(path, File::Mode::Read);
    if (!file.ok()) return file.error();
    std::string bytes;
    // The size only reserves space; reading continues to the first short read, however long the
    // file is.
    if (const auto size = file->Size()) bytes.reserve(static_cast<std::size_t>(*size));
    char buffer[File::kBlockSize];
    for (;;) {
        const std::size_t n = file->Read(buffer, sizeof buffer);
        bytes.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (file->Failed()) return Error{"cannot read " + file->ErrorText()};
    return bytes;
}

Status WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    Result<ReplacementFile> replacement = ReplacementFile::Create(path);
    if (!replacement.ok()) return replacement.error();
    Result<File> file = File::Open(replacement->path(), File::Mode::Write);
    if (!file.ok()) return file.error();
    // The error message names the target path, not the replacement's path.
    if (!file->Write(bytes.data(), bytes.size()) || !file->Close()) {
        return Error{"cannot write '" + path.string() + "': " + std::strerror(file->ErrorNumber())};
    }
    // Commit is reached only after both the write and the close have succeeded.
    return replacement->Commit();
}

}  // namespace platform
