// The batch page: the script box, Convert and the status line over the model CCBatchPage.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "daluconvert/batch_page.h"
#include "daluconvert/gui/window_page_host.h"

namespace dalu::gui {

class BatchPageWidget : public QWidget {
public:
    static constexpr const char* kTitle = "Batch Conversion";
    static constexpr const char* kHeading =
        "Sorce File :     Destination File :     Converter :     [ Parameters : ]";

    BatchPageWidget(ConversionEngine& engine, platform::gui::WindowHost& host, RunControl run,
                    QWidget* parent = nullptr);

    CCBatchPage& model() { return model_; }
    // Locks or unlocks only the script box and Convert; it neither starts nor stops a run.
    void SetRunning(bool running);

private:
    void ReadControls();
    void ShowFields();
    void OnConvert();

    // Must stay declared before pageHost_, and pageHost_ before model_: each is built from the one
    // before it in the constructor's initializer list.
    QProgressBar* bar_;
    WindowPageHost pageHost_;
    CCBatchPage model_;
    RunControl run_;

    // These are created in the constructor body, after the members above are built.
    QPlainTextEdit* script_ = nullptr;
    QPushButton* convert_ = nullptr;
    QLineEdit* status_ = nullptr;
};

}  // namespace dalu::gui
