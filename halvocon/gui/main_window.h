// halvocon's main window ("Halvo Converter") over the HalvoWindow model: the input and output
// boxes with their browse buttons, "&Options", "Header", "&Fonts list", "&Convert", "E&xit", the
// status text and the progress bar, our "Write UTF-8 pages" box and the About command.
//
// A run converts one document per tick of a single-shot 10 ms timer, on the window's thread,
// and arms the next tick only when the document is done: a tick that shows a message box or the
// font list never lets a second document start inside the first. Between two documents the
// window answers as usual; while the user has a dialog of the window open the run waits for it.
// "&Convert" is disabled while a run goes on; closing the window ends the run after the
// document at hand.
#pragma once

#include <functional>

#include <QCheckBox>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "halvocon/main_window.h"
#include "platform/gui/window_host.h"
#include "platform/settings.h"

namespace dalu::halvo_gui {

QIcon ProgramIcon();

// The About box ("About HalvoCon").
QDialog* CreateAboutBox(QWidget* parent);

class MainWindow : public QDialog, private HalvoHost {
public:
    static constexpr const char* kUtf8Caption = "Write UTF-8 pages";
    static constexpr const char* kAboutCaption = "&About HalvoCon...";

    // `storeSettings` false: the window reads `settings` and never writes the kept paths or
    // the option set of a conversion (the dialogs still store what they are made to store).
    MainWindow(platform::Settings& settings, bool storeSettings, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The browse buttons' file dialog: the chosen full path, or nothing. Tests put their own.
    using FileChooser = std::function<QString(QWidget* parent, bool save, const QString& start)>;
    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    const HalvoWindow& model() const { return model_; }
    bool IsRunning() const { return running_; }

    // Exit, Esc and closing the window end here: the run stops, the kept paths are stored.
    void done(int result) override;

private:
    // HalvoHost: what the model asks of the window during a run.
    void MessageBox(const std::string& text, bool warning) override;
    std::unique_ptr<platform::Progress> CreateProgress() override;
    bool ShowFontList(FontListDialog& dialog) override;
    void Warning(const std::string& text) override;

    void Build();
    void Command();  // every command empties the status text first
    void Browse(bool save);
    void OnOptions();
    void OnHeader();
    void OnFontsList();
    void OnAbout();
    void OnConvert();
    void OnTick();
    void EndRun();
    void ReadBoxes();
    void ShowBoxes();
    void ShowStatus();
    void SaveSettings();

    platform::Settings& settings_;
    platform::gui::WindowHost host_;
    HalvoWindow model_;
    FileChooser chooser_;
    QTimer tick_;
    bool running_ = false;
    bool settingsSaved_ = false;

    QLineEdit* input_ = nullptr;
    QLineEdit* output_ = nullptr;
    QCheckBox* utf8_ = nullptr;
    QPushButton* convert_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

}  // namespace dalu::halvo_gui
