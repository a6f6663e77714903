// The file header dialog ("File Header"): the header and footer written around every page and
// the switch that adds them. OK stores the three in the settings; the main window then takes
// them over.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>

#include "halvocon/main_window.h"
#include "platform/settings.h"

namespace dalu::halvo_gui {

class FileHeaderWidget : public QDialog {
public:
    static constexpr const char* kTitle = "File Header";

    FileHeaderWidget(platform::Settings& settings, QWidget* parent = nullptr);

    const FileHeaderDialog& model() const { return model_; }
    void done(int result) override;

private:
    void ShowEnabled();

    platform::Settings& settings_;
    FileHeaderDialog model_;
    QPlainTextEdit* header_;
    QPlainTextEdit* footer_;
    QCheckBox* addToFile_;
};

// The texts keep the CR LF line ends they are written with; the edit boxes show lines.
QString ShownLines(const std::string& text);
std::string StoredLines(const QString& text);

}  // namespace dalu::halvo_gui
