// Binary files for the converters, with errors reported as text the user can
// act on ("cannot open 'x': No such file or directory"). The name "-" stands
// for standard input or standard output.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/status.h"

namespace platform {

class File {
public:
    enum class Mode { Read, Write };

    // The block in which files are read and written: few system calls per megabyte.
    static constexpr std::size_t kBlockSize = 1 << 16;

    // Opens a file, or says why it cannot be opened.
    static Result<File> Open(const std::filesystem::path& path, Mode mode);
    // A stream the caller opened (fmemopen, open_memstream) and closes after this object is
    // closed or gone; `name` is what messages call it.
    static File Borrow(std::FILE* stream, std::filesystem::path name) {
        return File(stream, std::move(name), false);
    }
    // A stream that is no file on disk (a pipe between threads), closed with this object;
    // `name` is what messages call it.
    static File Adopt(std::FILE* stream, std::string name) {
        File file(stream, std::move(name), true);
        file.onDisk_ = false;
        return file;
    }

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Reads up to `size` bytes; fewer only at the end of the file or on an
    // error (see Failed).
    std::size_t Read(void* data, std::size_t size);
    // True when no byte is left to read.
    bool AtEnd();
    // The size of a regular file, when it can be known in advance.
    std::optional<std::uintmax_t> Size() const;

    bool Write(const void* data, std::size_t size);

    // Whether a read or write has failed; the reason is in ErrorText.
    bool Failed() const;
    std::string ErrorText() const;
    // The system's number of the failure (EIO when it gave none).
    int ErrorNumber() const { return errno_ ? errno_ : EIO; }

    // Flushes and closes; false (with ErrorText) when the data could not be
    // written out.
    bool Close();

    const std::filesystem::path& path() const { return path_; }
    // The name to show the user: the path, or "standard input/output".
    std::string DisplayName() const;

private:
    File(std::FILE* stream, std::filesystem::path path, bool owned);

    std::FILE* stream_ = nullptr;
    std::filesystem::path path_;
    bool owned_ = false;
    bool onDisk_ = true;  // the path names a file whose size can be asked
    int errno_ = 0;
};

// Gives standard input and standard output a buffer of File::kBlockSize where
// they are no terminal (a terminal keeps its line buffering, so that prompts and
// messages show at once). Only before any use of them: first thing in main.
void UseLargeStandardBuffers();

// Copies the rest of a stream's bytes unchanged into another; fails when they could not all be
// read or written.
Status CopyStream(File& from, File& to);

// Copies a file's bytes unchanged over another (created or replaced).
Status CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to);

// The whole of a file's bytes. The name "-" stands for standard input.
Result<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces a file (or writes standard output, for "-") with the bytes: a new file beside it is
// renamed into its place once complete, so the file is whole, old or new; fails when they could
// not all be written.
Status WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace platform
