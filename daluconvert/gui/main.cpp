// daluconvert-gui: the converter's window.
//
//   daluconvert-gui [FOLDER]
//   daluconvert-gui --screenshot=FILE.png [--page=batch] [--help-topic=N]
//
// FOLDER, when given, is taken for the program's folder: its font file and help pages are
// looked for there rather than beside the program. The help pages are in the folder help of the
// program's folder, or, once installed, in share/dalu/help beside the bin folder.
#include <iostream>

#include <QApplication>
#include <QDir>

#include "daluconvert/gui/main_window.h"
#include "engine/conversion_engine.h"
#include "platform/gui/screenshot.h"
#include "platform/gui/window_support.h"
#include "platform/settings.h"

namespace {

constexpr const char* kProgram = "daluconvert-gui";
constexpr const char* kFontFile = "0100XX16.FON";

// The program's folder: the first argument that is not an option, else the folder the program
// was started from.
QString ProgramFolder(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith('-')) return QDir(arguments[i]).absolutePath();
    }
    return QCoreApplication::applicationDirPath();
}

QString HelpFolder(const QString& programFolder) {
    const QDir beside(QDir(programFolder).filePath("help"));
    if (beside.exists()) return beside.path();
    return QDir(programFolder).filePath("../share/dalu/help");
}

int TakeScreenshot(dalu::gui::MainWindow& window, const platform::gui::ScreenshotRequest& request) {
    // A picture changes nothing the user keeps.
    window.KeepSettingsUnchanged();
    if (request.page == "batch") window.tabs()->setCurrentIndex(1);
    QWidget* shown = &window;
    if (request.helpTopic > 0) {
        const dalu::CCMainPage& model = window.model();
        window.ShowHelp(
            {model.m_helpFile, model.HelpFolder(), request.helpTopic, dalu::HelpShow::Topic});
        shown = window.helpViewer();
    }
    return platform::gui::WriteScreenshot(shown, request.file, kProgram);
}

}  // namespace

int main(int argc, char** argv) {
    platform::gui::PrepareScreenshotPlatform(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProgram);

    QString error;
    const auto screenshot = platform::gui::ReadScreenshotRequest(app.arguments(), error);
    if (!error.isEmpty()) {
        std::cerr << kProgram << ": " << error.toStdString() << '\n';
        return 2;
    }

    const QString folder = ProgramFolder(app.arguments());
    const int font = platform::gui::AddFontFile(folder, kFontFile);
    int status = 0;
    {
        platform::Settings settings("DALU", "daluconvert");
        dalu::ConversionEngine engine;
        dalu::gui::MainWindow window(engine, settings, HelpFolder(folder));
        if (screenshot) {
            status = TakeScreenshot(window, *screenshot);
        } else {
            window.show();
            status = QApplication::exec();
        }
    }
    platform::gui::RemoveFontFile(font);
    return status;
}
