#include "platform/signal_cleanup.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>
#include <mutex>
#include <utility>

namespace platform {

namespace {

constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The table the handler reads. A signal handler can reach nothing but static storage, so this is
// the one table of its kind in the programs; it is only changed with the signals blocked.
struct Slot {
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
constexpr int kSlotCount = 32;
Slot g_slots[kSlotCount];
bool g_handlersInstalled = false;
// Threads that register files (a window's worker and the window) change the table one at a
// time; the handler takes no lock, and sees an entry only once it is whole (`used` is set last).
std::mutex g_tableMutex;

sigset_t HandledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals) sigaddset(&set, sig);
    return set;
}

extern "C" void RemoveFilesAndEnd(int sig) {
    for (const Slot& slot : g_slots) {
        if (slot.used) ::unlink(slot.path);
    }
    // End as the signal would have ended the process without the handler.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(sig, &standard, nullptr);
    sigset_t self;
    sigemptyset(&self);
    sigaddset(&self, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &self, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

// Installs the handler for each signal that still has its default disposition. Called with the
// signals blocked.
void InstallHandlers() {
    if (g_handlersInstalled) return;
    g_handlersInstalled = true;
    struct sigaction handler {};
    handler.sa_handler = RemoveFilesAndEnd;
    handler.sa_mask = HandledSignals();
    for (int sig : kSignals) {
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        ::sigaction(sig, &handler, nullptr);
    }
}

}  // namespace

SignalBlock::SignalBlock() {
    const sigset_t set = HandledSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SignalBlock::~SignalBlock() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

SignalCleanupEntry::SignalCleanupEntry(const std::filesystem::path& path) {
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(path, ec).string();
    if (ec || absolute.size() >= PATH_MAX) return;
    SignalBlock block;
    const std::lock_guard lock(g_tableMutex);
    InstallHandlers();
    for (int i = 0; i < kSlotCount; ++i) {
        if (g_slots[i].used) continue;
        std::memcpy(g_slots[i].path, absolute.c_str(), absolute.size() + 1);
        g_slots[i].used = 1;
        slot_ = i;
        return;
    }
}

SignalCleanupEntry::SignalCleanupEntry(SignalCleanupEntry&& other) noexcept
    : slot_(std::exchange(other.slot_, -1)) {}

SignalCleanupEntry& SignalCleanupEntry::operator=(SignalCleanupEntry&& other) noexcept {
    if (this != &other) {
        Release();
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

SignalCleanupEntry::~SignalCleanupEntry() { Release(); }

void SignalCleanupEntry::Release() {
    if (slot_ < 0) return;
    SignalBlock block;
    const std::lock_guard lock(g_tableMutex);
    g_slots[slot_].used = 0;
    slot_ = -1;
}

}  // namespace platform
