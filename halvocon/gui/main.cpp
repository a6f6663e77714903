// halvocon-gui: the window of the Zarnegar to HTML converter.
//
//   halvocon-gui
//   halvocon-gui --screenshot=FILE.png [--dialog=options|fonts|header|about]
//
// A screenshot shows the window (or one of its dialogs) as it looks with the built-in settings;
// the user's settings are neither read nor changed.
#include <iostream>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "halvocon/font_map.h"
#include "halvocon/gui/file_header_widget.h"
#include "halvocon/gui/font_list_widget.h"
#include "halvocon/gui/main_window.h"
#include "halvocon/gui/option_dialog_widget.h"
#include "platform/gui/screenshot.h"
#include "platform/settings.h"

namespace {

constexpr const char* kProgram = "halvocon-gui";
constexpr const char* kDialogOption = "--dialog=";

// The font list of the screenshot: the fonts of a new document, some of them given HTML names.
const dalu::FontMap kSampleFonts = {
    {{"LTS", "Lotus"}, {"ZAR", "Zar"}, {"TIT", "Titr"}, {"TRF", "TRF"}, {"TMS", "Times New Roman"},
     {"HLV", "Arial"}},
    dalu::kDefaultZoom};

// Returns the value of the last --dialog= argument: "--dialog=fonts" gives "fonts". Without one it
// returns an empty string, which means the main window itself.
QString DialogRequest(const QStringList& arguments) {
    QString dialog;
    for (const QString& argument : arguments) {
        if (argument.startsWith(kDialogOption)) {
            dialog = argument.mid(QString(kDialogOption).size());
        }
    }
    return dialog;
}

// The settings live in a file inside a temporary folder, which is removed when folder goes out of
// scope. The window is made with storeSettings false.
int TakeScreenshot(const platform::gui::ScreenshotRequest& request, const QString& dialog) {
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::cerr << kProgram << ": cannot make a temporary folder\n";
        return 1;
    }
    platform::Settings settings =
        platform::Settings::InFile(QDir(folder.path()).filePath("halvocon.conf").toStdString());
    dalu::halvo_gui::MainWindow window(settings, false);
    // FontListWidget keeps a reference to this model. It is declared before shown so that it is
    // destroyed after the widget.
    dalu::FontListDialog fonts(kSampleFonts);
    std::unique_ptr<QWidget> shown;
    if (dialog == "options") {
        shown = std::make_unique<dalu::halvo_gui::OptionDialogWidget>(settings, &window);
    } else if (dialog == "fonts") {
        shown = std::make_unique<dalu::halvo_gui::FontListWidget>(fonts, &window);
    } else if (dialog == "header") {
        shown = std::make_unique<dalu::halvo_gui::FileHeaderWidget>(settings, &window);
    } else if (dialog == "about") {
        // CreateAboutBox returns a new dialog, and shown takes ownership of it.
        shown.reset(dalu::halvo_gui::CreateAboutBox(&window));
    } else if (!dialog.isEmpty()) {
        std::cerr << kProgram << ": unknown dialog '" << dialog.toStdString()
                  << "' (options, fonts, header or about)\n";
        // Argument errors return 2, as in main; a failed temporary folder returns 1.
        return 2;
    }
    // The window itself is captured when no dialog was asked for.
    return platform::gui::WriteScreenshot(shown ? shown.get() : &window, request.file, kProgram);
}

}  // namespace

int main(int argc, char** argv) {
    // Called before the QApplication is constructed, with the raw argc and argv.
    platform::gui::PrepareScreenshotPlatform(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProgram);
    QApplication::setWindowIcon(dalu::halvo_gui::ProgramIcon());

    QString error;
    // A non-empty error ends with exit code 2. An empty result with no error means a normal run.
    const auto screenshot = platform::gui::ReadScreenshotRequest(app.arguments(), error);
    if (!error.isEmpty()) {
        std::cerr << kProgram << ": " << error.toStdString() << '\n';
        return 2;
    }
    if (screenshot) return TakeScreenshot(*screenshot, DialogRequest(app.arguments()));

    // The user's own settings, which the window is allowed to store.
    platform::Settings settings("HALVO", "halvocon");
    dalu::halvo_gui::MainWindow window(settings, true);
    window.show();
    return QApplication::exec();
}
