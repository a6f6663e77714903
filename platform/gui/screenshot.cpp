/*
 * Reads the screenshot options from the command line and draws a window into a PNG file.
 * PrepareScreenshotPlatform scans the raw argv before the application object exists, so it can
 * still choose the offscreen platform; ReadScreenshotRequest later reads the same options from the
 * argument list. SaveScreenshot shows the widget, lets pending events run and grabs it, and
 * WriteScreenshot turns the outcome into an exit status and a message.
 */
#include "platform/gui/screenshot.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include <QCoreApplication>
#include <QImageWriter>
#include <QPixmap>

namespace platform::gui {

namespace {

constexpr const char* kScreenshot = "--screenshot=";
constexpr const char* kPage = "--page=";
constexpr const char* kHelpTopic = "--help-topic=";

}  // namespace

std::optional<ScreenshotRequest> ReadScreenshotRequest(const QStringList& arguments,
                                                       QString& error) {
    bool wanted = false;
    ScreenshotRequest request;
    for (const QString& argument : arguments) {
        // Options may come in any order; a repeated option keeps its last value, and other
        // arguments are ignored.
        if (argument.startsWith(kScreenshot)) {
            wanted = true;
            request.file = argument.mid(static_cast<qsizetype>(std::strlen(kScreenshot)));
            // The request is still returned with the error set, and a later valid --screenshot
            // does not clear it, so callers must check `error` too.
            if (request.file.isEmpty()) error = "--screenshot needs a file name";
        } else if (argument.startsWith(kPage)) {
            request.page = argument.mid(static_cast<qsizetype>(std::strlen(kPage)));
        } else if (argument.startsWith(kHelpTopic)) {
            bool ok = false;
            request.helpTopic =
                argument.mid(static_cast<qsizetype>(std::strlen(kHelpTopic))).toInt(&ok);
            // "--help-topic=abc" or "--help-topic=0" set the error; helpTopic keeps what toInt
            // returned (0 on failure).
            if (!ok || request.helpTopic <= 0) error = "--help-topic needs a topic number";
        }
    }
    if (!wanted) return std::nullopt;
    return request;
}

void PrepareScreenshotPlatform(int argc, char** argv) {
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kScreenshot, std::strlen(kScreenshot)) == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
            return;
        }
    }
}

bool SaveScreenshot(QWidget* widget, const QString& file, QString& error) {
    widget->show();
    // Lets the show's layout and resize events run, so the grab draws the laid-out window.
    QCoreApplication::processEvents();
    const QPixmap picture = widget->grab();
    // The format is fixed to PNG, whatever the file name's extension.
    QImageWriter writer(file, "png");
    if (!writer.write(picture.toImage())) {
        error = "cannot write '" + file + "': " + writer.errorString();
        return false;
    }
    return true;
}

int WriteScreenshot(QWidget* widget, const QString& file, const char* program) {
    QString error;
    if (SaveScreenshot(widget, file, error)) return 0;
    std::cerr << program << ": " << error.toStdString() << '\n';
    return 1;
}

}  // namespace platform::gui
