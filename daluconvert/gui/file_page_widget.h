// The single-file page: the controls of the model CCFilePage. The page reads its controls into
// the model before a radio click or Convert and shows the model's fields after every action;
// the rules (which boxes show, which are set) are the model's.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "daluconvert/file_page.h"
#include "daluconvert/gui/window_page_host.h"

namespace dalu::gui {

class FilePageWidget : public QWidget {
public:
    static constexpr const char* kTitle = "Single Converter";
    static constexpr const char* kInputFilter =
        "All Files (*.*)|*.*|Text Files(*.txt)|*.txt|document Files (*.doc)|*.doc|"
        "Html Files (*.htm)|*.htm||";
    static constexpr const char* kOutputFilter = "All Files (*.*)|*.*||";
    static constexpr const char* kOutputExtension = "txt";

    FilePageWidget(ConversionEngine& engine, platform::gui::WindowHost& host,
                   platform::Settings& settings, RunControl run, QWidget* parent = nullptr);

    CCFilePage& model() { return model_; }
    // A conversion runs (on any page): Convert and the controls the run reads are disabled.
    void SetRunning(bool running);
    // The browse buttons' dialogs closed with OK on `path` (the dialogs call these).
    void BrowsedInput(const QString& path);
    void BrowsedOutput(const QString& path);

private:
    void Build();
    void ReadControls();
    void ShowFields();
    void OnSourceClicked(int index);
    void OnTargetClicked(int index);
    void OnInputEdited();
    void OnBrowseInput();
    void OnBrowseOutput();
    void OnConvert();

    QProgressBar* bar_;
    WindowPageHost pageHost_;
    CCFilePage model_;
    RunControl run_;

    QWidget* controls_ = nullptr;  // what a run disables
    QLineEdit* input_ = nullptr;
    QLineEdit* output_ = nullptr;
    QButtonGroup* sources_ = nullptr;
    QLabel* guess_ = nullptr;  // with Auto, the guess for the input file
    QButtonGroup* targets_ = nullptr;
    QCheckBox* mirror_ = nullptr;
    QCheckBox* defaultFormat_ = nullptr;
    QCheckBox* annotateEnd_ = nullptr;
    QCheckBox* arabic_ = nullptr;
    QCheckBox* replace_ = nullptr;
    QPushButton* convert_ = nullptr;
    QLineEdit* status_ = nullptr;
};

}  // namespace dalu::gui
