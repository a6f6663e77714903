/*
 * Runs the file header dialog over a FileHeaderDialog model built from the settings: two plain
 * text boxes for the header and footer, and a check box. A click on the check box goes straight
 * into the model through OnAddToFile, and the boxes are then enabled or disabled as the model's
 * m_editsEnabled says. The texts are stored with CR LF line ends but shown with Qt's LF line ends,
 * converted both ways by ShownLines and StoredLines. Only an accepted close copies the controls
 * into the model and calls its OnOK with the settings.
 */
#include "halvocon/gui/file_header_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "halvocon/gui/window_parts.h"
#include "platform/gui/window_host.h"

namespace dalu::halvo_gui {

namespace {

using platform::gui::FromQt;
using platform::gui::ToQt;

constexpr const char* kHeaderLabel = "&Header of file:";
constexpr const char* kFooterLabel = "&End of file:";
constexpr const char* kAddToFileCaption = "&Add to file";

// No wrapping, so each stored line shows as one line. Tab moves the focus instead of inserting a
// tab character.
QPlainTextEdit* TextBox(int id, const std::string& text) {
    auto* box = Named(new QPlainTextEdit(ShownLines(text)), id);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    return box;
}

}  // namespace

// Turns each CR LF into LF, so "A\r\nB" shows as the two lines A and B. A lone CR is left as it
// is.
QString ShownLines(const std::string& text) {
    QString lines = ToQt(text);
    lines.replace("\r\n", "\n");
    return lines;
}

// CR LF is first collapsed to LF so that the second replace cannot make CR CR LF. Both "A\nB" and
// "A\r\nB" come out as "A\r\nB".
std::string StoredLines(const QString& text) {
    QString lines = text;
    lines.replace("\r\n", "\n");
    lines.replace('\n', "\r\n");
    return FromQt(lines);
}

// The boxes are filled from model_ in this initializer list. That works only because model_ is
// declared before header_ and footer_, so it is built first.
FileHeaderWidget::FileHeaderWidget(platform::Settings& settings, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      model_(&settings),
      header_(TextBox(dialog_ids::kHeaderText, model_.m_header)),
      footer_(TextBox(dialog_ids::kFooterText, model_.m_footer)),
      addToFile_(Named(new QCheckBox(kAddToFileCaption), dialog_ids::kAddToFile)) {
    setObjectName(IdName(dialog_ids::kFileHeader));
    setWindowTitle(kTitle);
    addToFile_->setChecked(model_.m_addToFile);
    // Connected to clicked, not toggled, so the setChecked just above does not run this handler.
    connect(addToFile_, &QCheckBox::clicked, this, [this] {
        model_.m_addToFile = addToFile_->isChecked();
        model_.OnAddToFile();
        ShowEnabled();
    });

    auto* headerLabel = new QLabel(kHeaderLabel);
    headerLabel->setBuddy(header_);
    auto* footerLabel = new QLabel(kFooterLabel);
    footerLabel->setBuddy(footer_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headerLabel);
    layout->addWidget(header_, 2);
    layout->addWidget(footerLabel);
    layout->addWidget(footer_, 1);
    layout->addWidget(addToFile_);
    layout->addWidget(OkCancelButtons(this));
    resize(560, 380);
    ShowEnabled();
}

void FileHeaderWidget::ShowEnabled() {
    header_->setEnabled(model_.m_editsEnabled);
    footer_->setEnabled(model_.m_editsEnabled);
}

// On Cancel nothing reaches the model or the settings.
void FileHeaderWidget::done(int result) {
    if (result == QDialog::Accepted) {
        model_.m_header = StoredLines(header_->toPlainText());
        model_.m_footer = StoredLines(footer_->toPlainText());
        model_.m_addToFile = addToFile_->isChecked();
        model_.OnOK(settings_);
    }
    QDialog::done(result);
}

}  // namespace dalu::halvo_gui
