// The window "Convert": the controls of the convert window model bound to widgets.
//
//   +- File Name ---------------+ +--------------------------+
//   | Text2  left window        |#| Text6  right window      |     # Picture1: the split
//   +---------------------------+ +--------------------------+       between left and right
//   ================================ Picture2 ===================    (both rows keep it)
//   Text3  search window          | Text4  replace window
//   Text1  input path    [>>] [M]
//   Text5  output path   [>>] [G]  [>] [>] [>]
//   +- Frame2 ------------------------------------+
//   | Shape1 (the progress bar)          [Stop]   |
//   +---------------------------------------------+
//   Label3 (the status line) and the model's note
//
// Every command runs the model's method on a worker thread, so that the window keeps drawing
// the status line and the progress bar during a long scan and the scan can be stopped. The
// model belongs to the worker until the command ends; the widgets are read into it before
// and shown from it after.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QWidget>

#include "convert/convert_window.h"
#include "platform/gui/window_host.h"
#include "platform/gui/worker.h"

namespace dalu::gui {

// The status line after a scan was stopped; the right window then keeps what it held.
inline constexpr const char* kStatusStopped = "Search stopped";

class ConvertForm : public QWidget, private FormView {
public:
    explicit ConvertForm(ConvertWindow::Files files, QWidget* parent = nullptr);
    ~ConvertForm() override;
    ConvertForm(const ConvertForm&) = delete;
    ConvertForm& operator=(const ConvertForm&) = delete;

    // The widget of a control, found by the control's name as well (its objectName).
    QWidget* control(Control id) const;
    QLineEdit* Text1() const { return text1_; }
    QPlainTextEdit* Text2() const { return text2_; }
    QPlainTextEdit* Text3() const { return text3_; }
    QPlainTextEdit* Text4() const { return text4_; }
    QLineEdit* Text5() const { return text5_; }
    QPlainTextEdit* Text6() const { return text6_; }
    QCheckBox* Check1() const { return check1_; }
    QCheckBox* Check2() const { return check2_; }
    QPushButton* Command(int number) const { return commands_.at(number - 1); }
    QGroupBox* Frame1() const { return frame1_; }
    QProgressBar* Shape1() const { return shape1_; }
    QLabel* Label3() const { return label3_; }
    QLabel* NoteLabel() const { return note_; }
    QPushButton* StopButton() const { return stop_; }
    QSplitter* Picture1() const { return picture1_; }
    QSplitter* lowerSplitter() const { return lowerSplit_; }
    QSplitter* Picture2() const { return picture2_; }

    // The model; read it only while no command runs.
    const ConvertWindow& model() const { return model_; }
    bool IsRunning() const { return worker_.IsRunning(); }
    // Runs a command (Command1 to Command5) as its button does; nothing while one runs.
    void Run(Control command);
    // Asks a running scan to stop.
    void Stop();
    // For a picture of the window: closing it writes no settings.
    void KeepSettingsUnchanged() { keepSettings_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // FormView, called by the model from the worker's thread.
    void Beep() override;
    void Refresh() override;

    void BuildControls();
    void LayOut();
    void Bind(QWidget* widget, Control id);
    void RestorePlace();
    void SavePlace();

    // The text boxes beside the model's texts they show.
    std::array<std::pair<QLineEdit*, std::string*>, 2> PathBoxes();
    std::array<std::pair<QPlainTextEdit*, std::string*>, 4> TextWindows();
    // Widgets into the model and back.
    void ReadControls();
    void ShowControls();
    void ShowStatus(const std::string& status, int shape);
    void ShowNote();
    void SetRunning(bool running);

    ConvertWindow model_;
    platform::gui::WindowHost host_;
    platform::gui::Worker worker_;
    bool keepSettings_ = false;
    bool placeRestored_ = false;
    // When the worker last sent the status to the window; the worker's alone during a run.
    std::chrono::steady_clock::time_point lastRefresh_;

    QLineEdit* text1_ = nullptr;
    QPlainTextEdit* text2_ = nullptr;
    QPlainTextEdit* text3_ = nullptr;
    QPlainTextEdit* text4_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QPlainTextEdit* text6_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    std::array<QPushButton*, 5> commands_{};
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QProgressBar* shape1_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* note_ = nullptr;
    QSplitter* picture1_ = nullptr;
    QSplitter* lowerSplit_ = nullptr;
    QSplitter* picture2_ = nullptr;
};

}  // namespace dalu::gui
