// dalu-convert-gui: the window "Convert" (the target convert-gui).
//
//   dalu-convert-gui
//   dalu-convert-gui --screenshot=FILE.png [--page=converted]
//
// The window keeps its paths, rules and place in text.inf in the user's config folder (the
// file the command line reads its rules from) and writes its log into the user's data
// folder. For a picture, --page=converted views the input file and converts it into the right
// window first; a picture never writes the settings.
#include <iostream>
#include <string>

#include <QApplication>
#include <QMessageBox>

#include "convert/gui/convert_form.h"
#include "convert/rules.h"
#include "convert/settings_file.h"
#include "platform/gui/screenshot.h"
#include "platform/user_folders.h"

namespace {

constexpr const char* kProgram = "dalu-convert-gui";
// The folders are convert's, shared with the command line.
constexpr const char* kFolderName = "convert";

// Runs a command of the window and waits for its end.
void RunAndWait(dalu::gui::ConvertForm& window, dalu::Control command) {
    window.Run(command);
    while (window.IsRunning()) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

int TakeScreenshot(dalu::gui::ConvertForm& window,
                   const platform::gui::ScreenshotRequest& request) {
    window.KeepSettingsUnchanged();
    if (request.page == "converted") {
        RunAndWait(window, dalu::Control::Command1);
        RunAndWait(window, dalu::Control::Command2);
    } else if (!request.page.isEmpty()) {
        std::cerr << kProgram << ": unknown page '" << request.page.toStdString()
                  << "' (there is only --page=converted)\n";
        return 2;
    }
    return platform::gui::WriteScreenshot(&window, request.file, kProgram);
}

}  // namespace

int main(int argc, char** argv) {
    platform::gui::PrepareScreenshotPlatform(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProgram);
    QApplication::setWindowIcon(QIcon(":/convert/dalu-convert-gui.svg"));

    QString error;
    const auto screenshot = platform::gui::ReadScreenshotRequest(app.arguments(), error);
    if (!error.isEmpty()) {
        std::cerr << kProgram << ": " << error.toStdString() << '\n';
        return 2;
    }

    // Without a home folder the window still works; its settings and log cannot be kept.
    std::string folderError;
    dalu::ConvertWindow::Files files;
    if (const auto config = platform::UserConfigFolder(kFolderName); config.ok()) {
        files.settings = *config / dalu::kSettingsFileName;
    } else {
        folderError = config.error().message;
    }
    if (const auto data = platform::UserDataFolder(kFolderName); data.ok()) {
        files.log = *data / dalu::kLogFileName;
    } else {
        folderError = data.error().message;
    }

    dalu::gui::ConvertForm window(files);
    if (screenshot) return TakeScreenshot(window, *screenshot);
    window.show();
    if (!folderError.empty()) {
        QMessageBox::warning(&window, "Convert", QString::fromStdString(folderError));
    }
    return QApplication::exec();
}
