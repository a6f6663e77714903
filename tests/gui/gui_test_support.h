// Helpers of the window tests: answering the message boxes a window opens (never leaving a test
// blocked on one), and waiting for a window's worker to finish.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>

namespace dalu::gui_testing {

// Every message box opened while this object lives is recorded and answered with OK (the
// box's default button) as soon as it shows.
class BoxAnswerer {
public:
    struct Box {
        std::string caption;
        std::string text;
        QMessageBox::Icon icon;
    };

    BoxAnswerer() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerOpenBox(); });
        timer_.start();
    }

    const std::vector<Box>& boxes() const { return boxes_; }

private:
    void AnswerOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        boxes_.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                          box->icon()});
        box->accept();
    }

    QTimer timer_;
    std::vector<Box> boxes_;
};

// Runs the event loop until `done` holds or `seconds` pass; false on the time-out.
inline bool WaitUntil(const std::function<bool()>& done, int seconds = 20) {
    QDeadlineTimer deadline(seconds * 1000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace dalu::gui_testing
