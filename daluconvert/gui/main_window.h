// The converter's main window: the single-file and batch pages as tabs, the toolbar with the
// help languages, About and Help, and Exit. Help opens the language's help pages; after the
// Help button the next click shows the help of the control under it. Conversions run on a
// worker thread; closing the window during one stops it first, leaving its output untouched.
#pragma once

#include <optional>

#include <QActionGroup>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include "daluconvert/gui/batch_page_widget.h"
#include "daluconvert/gui/file_page_widget.h"
#include "daluconvert/main_page.h"
#include "platform/gui/help_mode.h"
#include "platform/gui/help_viewer.h"
#include "platform/gui/window_host.h"
#include "platform/gui/worker.h"

namespace dalu::gui {

class MainWindow : public QDialog {
public:
    static constexpr const char* kExitCaption = "E&xit";
    static constexpr const char* kWindowSection = "Window";

    // `helpFolder` holds the help pages, a folder for each language (fa, ar, en).
    MainWindow(ConversionEngine& engine, platform::Settings& settings, QString helpFolder,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    CCMainPage& model() { return model_; }
    FilePageWidget* filePage() const { return filePage_; }
    BatchPageWidget* batchPage() const { return batchPage_; }
    QTabWidget* tabs() const { return tabs_; }
    platform::gui::HelpViewer* helpViewer() const { return helpViewer_; }
    platform::gui::HelpMode* helpMode() const { return helpMode_; }
    bool IsRunning() const { return worker_.IsRunning(); }
    // Closing the window will not write the settings (a run that only takes a screenshot).
    void KeepSettingsUnchanged() { settingsSaved_ = true; }

    // The control of the window at `windowPos` (the one under a help click) as the help table
    // names it; nothing for a spot without an id.
    std::optional<HelpTarget> TargetAt(QWidget* control, const QPoint& windowPos) const;
    // Opens a help topic in the help window or as a pop-up at the pointer.
    void ShowHelp(const HelpCall& call);
    // The page shown: the single-file page or the batch page.
    WindowPart ShownPage() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildToolbar();
    void ShowAbout();
    void SetRunning(bool running);
    void SaveSettings();

    platform::Settings& settings_;
    QString helpFolder_;
    CCMainPage model_;
    platform::gui::WindowHost host_;
    platform::gui::Worker worker_;
    QTabWidget* tabs_ = nullptr;
    FilePageWidget* filePage_ = nullptr;
    BatchPageWidget* batchPage_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QActionGroup* languages_ = nullptr;
    QPushButton* exit_ = nullptr;
    platform::gui::HelpViewer* helpViewer_ = nullptr;
    platform::gui::HelpMode* helpMode_ = nullptr;
    bool closeWhenStopped_ = false;
    bool settingsSaved_ = false;
};

// The program's icon.
QIcon ProgramIcon();

}  // namespace dalu::gui
