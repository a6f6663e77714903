// Files that must not outlive the process: the scratch files and the unfinished new versions of
// outputs. Each is registered while it exists; when the process is ended by SIGINT, SIGTERM,
// SIGHUP or SIGPIPE (Ctrl-C, kill, a closed terminal, a reader that stopped reading), a handler
// removes every registered file and then ends the process by the same signal, so that the shell
// sees the status it expects (130, 143, 129, 141) and a closed pipe stays a quiet end.
//
// The handler may run between any two instructions, so it only reads a fixed table of paths and
// calls unlink: no allocation, no locks. The table is changed only while the four signals are
// blocked, so the handler never sees an entry half written. A signal whose disposition was not
// the default when the first file was registered (SIGHUP under nohup, SIGPIPE ignored by the
// parent) is left as it was.
#pragma once

#include <signal.h>

#include <filesystem>

namespace platform {

// Holds the four signals back for its lifetime; one that arrives meanwhile is delivered when it
// ends. Used around creating a file and registering it, so that no signal falls in between.
class SignalBlock {
public:
    SignalBlock();
    ~SignalBlock();
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    sigset_t previous_;
};

// One registered file. Registering fails quietly when the table is full or the path too long:
// the file is then removed on every other way out, as before, but not on a signal.
class SignalCleanupEntry {
public:
    SignalCleanupEntry() = default;
    explicit SignalCleanupEntry(const std::filesystem::path& path);
    SignalCleanupEntry(SignalCleanupEntry&& other) noexcept;
    SignalCleanupEntry& operator=(SignalCleanupEntry&& other) noexcept;
    SignalCleanupEntry(const SignalCleanupEntry&) = delete;
    SignalCleanupEntry& operator=(const SignalCleanupEntry&) = delete;
    // Unregisters; the file itself is the owner's to remove.
    ~SignalCleanupEntry();

    void Release();

private:
    int slot_ = -1;
};

}  // namespace platform
