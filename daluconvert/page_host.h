// What a page needs from the window (or the command line) that shows it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "daluconvert/conversion_job.h"
#include "platform/progress.h"

namespace dalu {

class PageHost {
public:
    virtual ~PageHost() = default;

    // The error beep.
    virtual void Beep() {}
    // A progress bar for one input file, shown until it is destroyed; null
    // for none.
    virtual std::unique_ptr<platform::Progress> CreateProgress(const std::filesystem::path& input) {
        (void)input;
        return nullptr;
    }
    // A file that could not be converted, with the reason ("cannot open
    // 'x': Permission denied"). The window shows it in a message box.
    virtual void FileError(const std::string& message) { (void)message; }
    // A message box with an exclamation icon.
    virtual void MessageBox(const std::string& caption, const std::string& text) {
        (void)caption;
        (void)text;
    }
};

// The progress bar of one input file as both pages show it. Its range follows
// the file's length: one step per 2000 bytes (3 fewer for a Zarnegar
// document), twice that for two passes; a file of one step shows a full bar
// at once. The bar is destroyed with this object.
class PageProgress {
public:
    PageProgress(PageHost& host, const std::filesystem::path& input, bool twoPasses);
    ~PageProgress();
    PageProgress(const PageProgress&) = delete;
    PageProgress& operator=(const PageProgress&) = delete;

    // What the conversion reports its steps to.
    platform::Progress* get() { return &passes_; }

private:
    std::unique_ptr<platform::Progress> bar_;
    FileProgress passes_;
};

}  // namespace dalu
