// A bounded pipe between two threads of one process, with a File at each end: one thread writes
// what it converts into `writer()` while another reads it from `reader()` and converts it
// further, so that two passes over a text run as one stream without a file between them.
//
// The pipe holds at most kCapacity bytes: a writer that runs ahead waits for the reader, a
// reader that runs ahead waits for the writer. It lives in memory, so no signal comes of a
// reader that stopped early (a closed kernel pipe would raise SIGPIPE, which ends the process):
// the writer's next write simply fails.
#pragma once

#include <memory>

#include "platform/file.h"
#include "platform/status.h"

namespace platform {

class Pipe {
public:
    static constexpr std::size_t kCapacity = 1 << 19;

    static Result<Pipe> Create();

    Pipe(Pipe&&) noexcept;
    Pipe& operator=(Pipe&&) noexcept;
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe();

    // Closing the writer (File::Close) ends the text: the reader reads what is left, then the
    // end. Closing the reader makes later writes fail (EPIPE).
    File& reader() { return reader_; }
    File& writer() { return writer_; }

    // Gives the text up, from either side and from any thread: reads and writes at both ends
    // fail from now on (ECANCELED), and a thread waiting at either end wakes, so that a reader
    // never takes a cut text for a whole one and a writer never waits for a reader that is gone.
    void Abort();

    struct State;

private:
    Pipe(std::shared_ptr<State> state, File reader, File writer);

    std::shared_ptr<State> state_;
    File reader_;
    File writer_;
};

}  // namespace platform
