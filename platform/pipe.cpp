#include "platform/pipe.h"

#include <stdio.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

// A ring of bytes shared by the two ends; everything in it is guarded by `mutex`.
struct Pipe::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<char> ring = std::vector<char>(kCapacity);
    std::size_t readAt = 0;
    std::size_t size = 0;
    bool writerClosed = false;
    bool readerClosed = false;
    bool aborted = false;

    ssize_t Read(char* data, std::size_t want) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return size > 0 || writerClosed || aborted; });
        if (aborted) {
            errno = ECANCELED;
            return -1;
        }
        const std::size_t n = std::min(want, size);
        const std::size_t first = std::min(n, ring.size() - readAt);
        std::memcpy(data, ring.data() + readAt, first);
        std::memcpy(data + first, ring.data(), n - first);
        readAt = (readAt + n) % ring.size();
        size -= n;
        changed.notify_all();
        return static_cast<ssize_t>(n);
    }

    // All or nothing, as the stream above expects of its write function: 0 on failure.
    ssize_t Write(const char* data, std::size_t count) {
        std::unique_lock lock(mutex);
        std::size_t done = 0;
        while (done < count) {
            changed.wait(lock, [&] { return size < ring.size() || readerClosed || aborted; });
            if (aborted || readerClosed) {
                errno = aborted ? ECANCELED : EPIPE;
                return 0;
            }
            const std::size_t writeAt = (readAt + size) % ring.size();
            const std::size_t n = std::min(count - done, ring.size() - size);
            const std::size_t first = std::min(n, ring.size() - writeAt);
            std::memcpy(ring.data() + writeAt, data + done, first);
            std::memcpy(ring.data(), data + done + first, n - first);
            size += n;
            done += n;
            changed.notify_all();
        }
        return static_cast<ssize_t>(count);
    }

    void Close(bool writerEnd) {
        const std::lock_guard lock(mutex);
        (writerEnd ? writerClosed : readerClosed) = true;
        changed.notify_all();
    }

    void Abort() {
        const std::lock_guard lock(mutex);
        aborted = true;
        changed.notify_all();
    }
};

namespace {

// What each end's stream holds: the shared ring, which lives as long as the longer-lived end.
struct End {
    std::shared_ptr<Pipe::State> state;
    bool writer;
};

ssize_t ReadEnd(void* cookie, char* data, std::size_t size) {
    return static_cast<End*>(cookie)->state->Read(data, size);
}

ssize_t WriteEnd(void* cookie, const char* data, std::size_t size) {
    return static_cast<End*>(cookie)->state->Write(data, size);
}

int CloseEnd(void* cookie) {
    auto* end = static_cast<End*>(cookie);
    end->state->Close(end->writer);
    delete end;
    return 0;
}

// A stream over one end, buffered in blocks as large as the file reads and writes.
std::FILE* OpenEnd(const std::shared_ptr<Pipe::State>& state, bool writer) {
    auto* end = new End{state, writer};
    cookie_io_functions_t functions{};
    if (writer) {
        functions.write = WriteEnd;
    } else {
        functions.read = ReadEnd;
    }
    functions.close = CloseEnd;
    std::FILE* stream = ::fopencookie(end, writer ? "w" : "r", functions);
    if (!stream) {
        delete end;
        return nullptr;
    }
    std::setvbuf(stream, nullptr, _IOFBF, File::kBlockSize);
    return stream;
}

}  // namespace

Result<Pipe> Pipe::Create() {
    auto state = std::make_shared<State>();
    std::FILE* reader = OpenEnd(state, false);
    std::FILE* writer = reader ? OpenEnd(state, true) : nullptr;
    if (!writer) {
        Error error{std::string("cannot join the passes of the conversion: ") +
                    std::strerror(errno)};
        if (reader) std::fclose(reader);
        return error;
    }
    return Pipe(state, File::Adopt(reader, "the text between the passes"),
                File::Adopt(writer, "the text between the passes"));
}

Pipe::Pipe(std::shared_ptr<State> state, File reader, File writer)
    : state_(std::move(state)), reader_(std::move(reader)), writer_(std::move(writer)) {}

Pipe::Pipe(Pipe&&) noexcept = default;
Pipe& Pipe::operator=(Pipe&&) noexcept = default;
// Both ends are done with by now; a writer not closed gives its text up rather than wait for a
// reader that reads no more.
Pipe::~Pipe() { Abort(); }

void Pipe::Abort() {
    if (state_) state_->Abort();
}

}  // namespace platform
