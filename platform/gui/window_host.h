// What a program's window shows for its conversions: the error beep, message boxes, the box for
// a file that could not be read or written, and progress bars. The programs' own host
// interfaces (daluconvert's PageHost, halvocon's HalvoHost, convert's FormView) forward to one
// of these.
//
// Every call may come from the window's thread or from a Worker's job: from a job, the call is
// carried out on the window's thread and a message box holds the job until it is answered, as
// it held the run in the old single-threaded programs. A job whose stop was requested is not
// held: the box is dropped and the call throws Stopped.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QWidget>

#include "platform/progress.h"

namespace platform::gui {

class WindowHost {
public:
    // `window` owns the boxes; `fileErrorCaption` is the caption of the file-error box.
    WindowHost(QWidget* window, QString fileErrorCaption);

    // The flag of the Worker whose jobs call this host (null: no job is ever stopped).
    void WatchStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }

    void Beep();
    // A modal box with one OK button; returns when it is answered.
    void MessageBox(const QString& caption, const QString& text,
                    QMessageBox::Icon icon = QMessageBox::Warning);
    // A file that could not be read or written, with the reason.
    void FileError(const QString& text);
    // A progress bar over `bar`, shown from now until the returned object is destroyed. Its
    // steps may be called from a job; they are shown on the window's thread.
    std::unique_ptr<platform::Progress> CreateProgress(QProgressBar* bar);

    QWidget* window() const { return window_; }

private:
    // Runs `show` on the window's thread, waiting for it when called from another thread.
    void OnWindowThread(const std::function<void()>& show);
    bool StopRequested() const { return stop_ && stop_->load(); }

    QPointer<QWidget> window_;
    QString fileErrorCaption_;
    const std::atomic<bool>* stop_ = nullptr;
};

// Text between the toolkit-free models (UTF-8 bytes in std::string) and Qt.
inline QString ToQt(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQt(const QString& text) { return text.toStdString(); }

}  // namespace platform::gui
