// Runs one long job (a conversion) on a thread of its own, so that the window that started it
// keeps painting its progress bar and answering the desktop while the job runs.
//
// The job may call a WindowHost (message boxes, progress) from its thread; everything else it
// touches must be left alone by the window until `done` is called, on the window's thread.
// A stop request is seen by the progress bars the host made for the job: their next step throws
// `Stopped`, which unwinds the job (its temporary and replacement files remove themselves, so no
// output is replaced) and is caught here.
#pragma once

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include <QObject>

namespace platform::gui {

// Thrown from a progress step of a job whose stop was requested.
class Stopped : public std::runtime_error {
public:
    Stopped() : std::runtime_error("stopped") {}
};

class Worker : public QObject {
public:
    explicit Worker(QObject* parent = nullptr);
    // Stops a job that still runs and waits for its end.
    ~Worker() override;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Starts `job`; false when one is running already. `done` is called on this object's
    // thread after the job ends, with true when it was stopped (or failed with an exception,
    // whose text is then in `error`).
    using Done = std::function<void(bool stopped, const std::string& error)>;
    bool Start(std::function<void()> job, Done done);

    bool IsRunning() const { return running_.load(); }
    // Asks the running job to stop at its next progress step.
    void RequestStop() { stop_.store(true); }
    // Waits for a job asked to stop to end; its `done` is not called after this.
    void Wait();
    // The flag the job's progress bars watch.
    const std::atomic<bool>& StopFlag() const { return stop_; }

private:
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
};

}  // namespace platform::gui
