// The --screenshot option of the desktop programs: the window is drawn offscreen into a PNG
// file and the program ends, for the pictures of the README and for checking a window by eye.
//
//   PROGRAM-gui --screenshot=FILE.png [--page=NAME] [--help-topic=N]
//
// Which page or help topic to show is the program's to interpret; this file reads the options
// and writes the picture.
#pragma once

#include <optional>
#include <string>

#include <QString>
#include <QStringList>
#include <QWidget>

namespace platform::gui {

struct ScreenshotRequest {
    QString file;       // the PNG to write
    QString page;       // --page=NAME, empty when not given
    int helpTopic = 0;  // --help-topic=N, 0 when not given
};

// Reads the options from a program's arguments (argv[0] included or not); nothing when
// --screenshot is not among them. `error` is set for a bad value (an empty file name, a help
// topic that is not a number).
std::optional<ScreenshotRequest> ReadScreenshotRequest(const QStringList& arguments,
                                                       QString& error);

// Before the application object exists: a run that only takes a screenshot draws offscreen,
// also on a desktop, unless the caller chose a platform.
void PrepareScreenshotPlatform(int argc, char** argv);

// Lays out and draws `widget` (a top-level window, shown or not) into `file`; false with
// `error` when the file could not be written.
bool SaveScreenshot(QWidget* widget, const QString& file, QString& error);

// The same for a program's main: the exit status, with the error on stderr after the program's
// name.
int WriteScreenshot(QWidget* widget, const QString& file, const char* program);

}  // namespace platform::gui
