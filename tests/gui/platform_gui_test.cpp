// The shared window pieces: filters, the screenshot options, and a job on a worker thread that
// reports through a window host.
#include <gtest/gtest.h>

#include <atomic>

#include <QProgressBar>
#include <QWidget>

#include "platform/gui/screenshot.h"
#include "platform/gui/window_host.h"
#include "platform/gui/window_support.h"
#include "platform/gui/worker.h"
#include "tests/gui/gui_test_support.h"

namespace {

using namespace platform::gui;
using dalu::gui_testing::BoxAnswerer;
using dalu::gui_testing::WaitUntil;

// NameFilters reads the old pipe-separated list as description and pattern pairs, ended by an
// empty pair, and gives one Qt filter per pair: the description keeps its words, any parenthesised
// part is replaced by the pattern in parentheses, "*.*" becomes "*", and semicolons between
// patterns become spaces, so "Pages|*.htm;*.html" gives "Pages (*.htm *.html)".
TEST(PlatformGuiFilters, OldFiltersBecomeQtNameFilters) {
    EXPECT_EQ(NameFilters("All Files (*.*)|*.*|Text Files(*.txt)|*.txt|document Files (*.doc)|"
                          "*.doc|Html Files (*.htm)|*.htm||"),
              QStringList({"All Files (*)", "Text Files (*.txt)", "document Files (*.doc)",
                           "Html Files (*.htm)"}));
    EXPECT_EQ(NameFilters("All Files (*.*)|*.*||"), QStringList({"All Files (*)"}));
    EXPECT_EQ(NameFilters("Pages|*.htm;*.html||"), QStringList({"Pages (*.htm *.html)"}));
}

TEST(PlatformGuiScreenshot, ReadsTheOptions) {
    QString error;
    // A page with no --screenshot option gives no request.
    EXPECT_FALSE(ReadScreenshotRequest({"prog", "--page=batch"}, error));
    auto request =
        ReadScreenshotRequest({"prog", "--page=batch", "--screenshot=a.png", "--help-topic=51020"},
                              error);
    ASSERT_TRUE(request);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(request->file, "a.png");
    EXPECT_EQ(request->page, "batch");
    EXPECT_EQ(request->helpTopic, 51020);
    // Each bad list must leave a message in error: an empty file name, or a help topic that is not
    // a number. The error is cleared first so that a message from an earlier case cannot satisfy
    // the check.
    for (const QStringList& bad : {QStringList{"--screenshot="},
                                   QStringList{"--screenshot=a.png", "--help-topic=x"}}) {
        error.clear();
        ReadScreenshotRequest(bad, error);
        EXPECT_FALSE(error.isEmpty()) << bad.join(' ').toStdString();
    }
}

// A job's box is shown on the window's thread and holds the job until it is answered; its
// progress reaches the bar.
TEST(PlatformGuiWorker, JobShowsBoxesAndProgressOnTheWindowsThread) {
    QWidget window;
    QProgressBar bar(&window);
    WindowHost host(&window, "Files");
    Worker worker;
    // The host watches the worker's own stop flag, the one RequestStop sets in the next test.
    host.WatchStopFlag(&worker.StopFlag());
    // The answerer records each message box and answers it, so MessageBox on the worker thread
    // returns instead of waiting for a user.
    BoxAnswerer answerer;
    // Atomic because the job writes it on the worker thread and the test reads it on its own
    // thread.
    std::atomic<bool> afterBox{false};
    // stopped starts true, so the later EXPECT_FALSE proves the done callback wrote it.
    bool finished = false, stopped = true;
    ASSERT_TRUE(worker.Start(
        [&] {
            auto progress = host.CreateProgress(&bar);
            progress->SetRange(4);
            for (int i = 0; i < 4; ++i) progress->Step();
            host.MessageBox("Error...", "Error on line 2");
            afterBox = true;
        },
        [&](bool wasStopped, const std::string&) {
            finished = true;
            stopped = wasStopped;
        }));
    // A second Start while the first job runs is refused.
    EXPECT_FALSE(worker.Start([] {}, nullptr));  // one job at a time
    // ASSERT ends the test here if the wait gives up before the done callback has run.
    ASSERT_TRUE(WaitUntil([&] { return finished; }));
    EXPECT_TRUE(afterBox);
    EXPECT_FALSE(stopped);
    ASSERT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(answerer.boxes()[0].caption, "Error...");
    // A caption of "Error..." comes out with the warning icon.
    EXPECT_EQ(answerer.boxes()[0].icon, QMessageBox::Warning);
    // The progress object dies when the job's lambda returns, and the bar is hidden with it.
    EXPECT_TRUE(bar.isHidden());  // the bar goes with its progress
}

// A stop request ends the job at its next progress step.
TEST(PlatformGuiWorker, StopEndsTheJobAtItsNextStep) {
    QWidget window;
    QProgressBar bar(&window);
    WindowHost host(&window, "Files");
    Worker worker;
    host.WatchStopFlag(&worker.StopFlag());
    std::atomic<bool> started{false};
    std::atomic<int> steps{0};
    bool finished = false, stopped = false;
    worker.Start(
        [&] {
            auto progress = host.CreateProgress(&bar);
            // The loop below has no exit of its own, and the range is far beyond what it reaches
            // before the stop, so only the stop request can end the job.
            progress->SetRange(1000000);
            started = true;
            for (;;) {
                progress->Step();
                ++steps;
            }
        },
        [&](bool wasStopped, const std::string&) {
            finished = true;
            stopped = wasStopped;
        });
    // Waiting for started makes the stop land while the job is inside its loop.
    ASSERT_TRUE(WaitUntil([&] { return started.load(); }));
    worker.RequestStop();
    ASSERT_TRUE(WaitUntil([&] { return finished; }));
    // wasStopped reports that the job ended through the stop rather than by returning.
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(worker.IsRunning());
}

}  // namespace
