#include "platform/gui/window_host.h"

#include <condition_variable>
#include <exception>
#include <mutex>

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include "platform/gui/worker.h"

namespace platform::gui {

namespace {

// A progress bar whose steps may come from a job's thread. The bar's value is posted to the
// window's thread only when it moves the bar by a visible amount, so a run of many small steps
// does not flood the window with updates.
class BarProgress : public platform::Progress {
public:
    BarProgress(QProgressBar* bar, const std::atomic<bool>* stop) : bar_(bar), stop_(stop) {
        Post(0, 0, true);
    }
    ~BarProgress() override { Post(0, 0, false); }
    BarProgress(const BarProgress&) = delete;
    BarProgress& operator=(const BarProgress&) = delete;

    void SetRange(int steps) override {
        CheckStop();
        range_ = steps > 0 ? steps : 0;
        value_ = 0;
        shown_ = -1;
        Post(range_, 0, true);
    }

    void Step() override {
        CheckStop();
        if (value_ < range_) ++value_;
        const long mark = range_ > 0 ? static_cast<long>(value_) * kMarks / range_ : 0;
        if (mark != shown_) {
            shown_ = mark;
            Post(range_, value_, true);
        }
    }

private:
    static constexpr long kMarks = 500;

    // A stopped job unwinds from here; never while it unwinds already (a bar filled by a
    // destructor).
    void CheckStop() const {
        if (stop_ && stop_->load() && std::uncaught_exceptions() == 0) throw Stopped();
    }

    void Post(int range, int value, bool visible) {
        QPointer<QProgressBar> bar = bar_;
        auto show = [bar, range, value, visible] {
            if (!bar) return;
            bar->setRange(0, range);
            bar->setValue(value);
            bar->setVisible(visible);
        };
        if (bar_ && QThread::currentThread() == bar_->thread()) {
            show();
        } else if (bar_) {
            QMetaObject::invokeMethod(bar_, show, Qt::QueuedConnection);
        }
    }

    QPointer<QProgressBar> bar_;
    const std::atomic<bool>* stop_;
    int range_ = 0;
    int value_ = 0;
    long shown_ = -1;
};

}  // namespace

WindowHost::WindowHost(QWidget* window, QString fileErrorCaption)
    : window_(window), fileErrorCaption_(std::move(fileErrorCaption)) {}

void WindowHost::OnWindowThread(const std::function<void()>& show) {
    if (!window_ || QThread::currentThread() == window_->thread()) {
        show();
        return;
    }
    // From a job: post the box and wait for its answer, or for a stop request. A box posted by
    // a job that is stopped meanwhile is not shown.
    struct Call {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        bool abandoned = false;
    };
    auto call = std::make_shared<Call>();
    QMetaObject::invokeMethod(
        window_,
        [call, show] {
            {
                std::lock_guard lock(call->mutex);
                if (call->abandoned) return;
            }
            show();
            std::lock_guard lock(call->mutex);
            call->done = true;
            call->answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(call->mutex);
    while (!call->done) {
        if (StopRequested()) {
            call->abandoned = true;
            throw Stopped();
        }
        call->answered.wait_for(lock, std::chrono::milliseconds(50));
    }
}

void WindowHost::Beep() {
    OnWindowThread([] { QApplication::beep(); });
}

void WindowHost::MessageBox(const QString& caption, const QString& text, QMessageBox::Icon icon) {
    QPointer<QWidget> window = window_;
    OnWindowThread([window, caption, text, icon] {
        QMessageBox box(icon, caption, text, QMessageBox::Ok, window);
        box.exec();
    });
}

void WindowHost::FileError(const QString& text) {
    MessageBox(fileErrorCaption_, text, QMessageBox::Critical);
}

std::unique_ptr<platform::Progress> WindowHost::CreateProgress(QProgressBar* bar) {
    return std::make_unique<BarProgress>(bar, stop_);
}

}  // namespace platform::gui
