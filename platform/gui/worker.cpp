#include "platform/gui/worker.h"

#include <QMetaObject>

namespace platform::gui {

Worker::Worker(QObject* parent) : QObject(parent) {}

Worker::~Worker() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
}

void Worker::Wait() {
    if (thread_.joinable()) thread_.join();
}

bool Worker::Start(std::function<void()> job, Done done) {
    if (running_.load()) return false;
    if (thread_.joinable()) thread_.join();  // the last job has ended; collect its thread
    stop_.store(false);
    running_.store(true);
    thread_ = std::thread([this, job = std::move(job), done = std::move(done)]() mutable {
        bool stopped = false;
        std::string error;
        try {
            job();
        } catch (const Stopped&) {
            stopped = true;
        } catch (const std::exception& e) {
            // A job that fails this way (out of memory) is ended like a stopped one and its
            // reason shown; the window goes on.
            stopped = true;
            error = e.what();
        }
        QMetaObject::invokeMethod(
            this,
            [this, done = std::move(done), stopped, error] {
                running_.store(false);
                if (done) done(stopped, error);
            },
            Qt::QueuedConnection);
    });
    return true;
}

}  // namespace platform::gui
