// A page's host in the window: the beep, boxes and the page's progress bar, shown by the
// window's host from whichever thread the page runs on.
#pragma once

#include <functional>

#include <QProgressBar>

#include "daluconvert/page_host.h"
#include "platform/gui/window_host.h"
#include "platform/gui/worker.h"

namespace dalu::gui {

class WindowPageHost : public PageHost {
public:
    WindowPageHost(platform::gui::WindowHost& host, QProgressBar* bar) : host_(host), bar_(bar) {}

    void Beep() override { host_.Beep(); }
    std::unique_ptr<platform::Progress> CreateProgress(const std::filesystem::path&) override {
        return host_.CreateProgress(bar_);
    }
    void FileError(const std::string& message) override {
        host_.FileError(platform::gui::ToQt(message));
    }
    void MessageBox(const std::string& caption, const std::string& text) override {
        host_.MessageBox(platform::gui::ToQt(caption), platform::gui::ToQt(text));
    }

private:
    platform::gui::WindowHost& host_;
    QProgressBar* bar_;
};

// What the pages share with the window while a conversion runs: the worker it runs on, and the
// window's word that a run starts or ends (it disables both pages' Convert buttons meanwhile).
struct RunControl {
    platform::gui::Worker* worker = nullptr;
    std::function<void(bool running)> running;

    // Runs a page's conversion on the worker, unless one runs already: the window is told
    // that a run starts and ends, `done` shows the page's fields again, and an error the run
    // could not report itself goes to the file-error box.
    void Start(std::function<void()> convert, std::function<void()> done, PageHost& pageHost) {
        if (!worker || worker->IsRunning()) return;
        running(true);
        worker->Start(std::move(convert),
                      [this, done = std::move(done), &pageHost](bool, const std::string& error) {
                          running(false);
                          done();
                          if (!error.empty()) pageHost.FileError(error);
                      });
    }
};

// The objectName of the control with id `id`, by which tests and the context help find it.
inline QString IdName(int id) { return QString::number(id); }

}  // namespace dalu::gui
