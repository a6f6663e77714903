/*
 * Builds the converter's main window and passes events between its Qt controls and the model,
 * model_. The model is given the window so it can call back into MessageBox, CreateProgress,
 * ShowFontList and Warning. Each command except Convert first goes through Command, which calls
 * model_.OnCommand and refreshes the status. Convert copies the boxes into the model, and a
 * started run then ticks on a single-shot 10 ms timer, calling model_.OnTimer until it reports
 * nothing more, with Convert disabled meanwhile. The settings are saved once, by done or by the
 * destructor, through model_.OnDestroy.
 */
#include "halvocon/gui/main_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "halvocon/gui/file_header_widget.h"
#include "halvocon/gui/font_list_widget.h"
#include "halvocon/gui/option_dialog_widget.h"
#include "halvocon/gui/window_parts.h"
#include "platform/gui/window_support.h"

namespace dalu::halvo_gui {

namespace {

using platform::gui::FromQt;
using platform::gui::ToQt;

constexpr const char* kInputLabel = "&Input File :";
constexpr const char* kOutputLabel = "O&utput File :";
constexpr const char* kOptionsCaption = "&Options";
constexpr const char* kHeaderCaption = "Header";
constexpr const char* kFontsListCaption = "&Fonts list";
constexpr const char* kConvertCaption = "&Convert";
constexpr const char* kExitCaption = "E&xit";
constexpr const char* kAboutTitle = "About HalvoCon";
constexpr const char* kAboutDetails =
    "Converts documents of the Zarnegar word processor into HTML pages.\n"
    "Free software, part of the Dalu suite.";
constexpr const char* kSettingsNotWritten = "The settings could not be written:\n";

// The browse dialogs' filters and the output's default extension.
constexpr std::string_view kInputFilter = "All files (*.*)|*.*|Text files (*.txt)|*.txt||";
constexpr std::string_view kOutputFilter = "All files (*.*)|*.*||";
constexpr const char* kOutputExtension = "htm";

// The time between two documents of a run.
constexpr int kTickMs = 10;

// Returns an empty QString when the dialog is cancelled or nothing is chosen, and Browse then
// changes nothing. In save mode the file need not exist, and "htm" is appended when the name has
// no suffix.
QString ChooseFile(QWidget* parent, bool save, const QString& start) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(platform::gui::NameFilters(save ? kOutputFilter : kInputFilter));
    if (save) dialog.setDefaultSuffix(kOutputExtension);
    dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

QIcon ProgramIcon() { return QIcon(":/halvocon/halvocon.svg"); }

// The dialog is parented but not deleted here. Callers delete it themselves, as OnAbout does with
// a unique_ptr.
QDialog* CreateAboutBox(QWidget* parent) {
    auto* about = new QDialog(parent);
    about->setObjectName(IdName(dialog_ids::kAboutBox));
    about->setWindowTitle(kAboutTitle);
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* text = new QLabel(ToQt(std::string(kHalvoAbout)) + "\n\n" + kAboutDetails);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, about, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(about);
    layout->addLayout(row);
    layout->addWidget(buttons);
    return about;
}

MainWindow::MainWindow(platform::Settings& settings, bool storeSettings, QWidget* parent)
    : QDialog(parent, Qt::Window),
      settings_(settings),
      host_(this, HalvoTitle()),
      model_(*this, &settings, storeSettings),
      chooser_(ChooseFile) {
    setObjectName(IdName(main_ids::kWindow));
    setWindowTitle(HalvoTitle());
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Single-shot and restarted by each tick, so ticks never overlap. A long conversion only
    // delays the next tick.
    tick_.setSingleShot(true);
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] { OnTick(); });
    Build();
    ShowBoxes();
    ShowStatus();
}

// SaveSettings is guarded, so a window closed through done does not save a second time here.
MainWindow::~MainWindow() { SaveSettings(); }

void MainWindow::Build() {
    using namespace main_ids;
    input_ = Named(new QLineEdit, kInput);
    output_ = Named(new QLineEdit, kOutput);
    // Browse buttons are not auto-default, so Enter in a box still reaches Convert, the default
    // button.
    auto browseButton = [this](int id, bool save) {
        auto* button = Named(new QPushButton, id);
        button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, save] { Browse(save); });
        return button;
    };
    auto* inputLabel = new QLabel(kInputLabel);
    inputLabel->setBuddy(input_);
    auto* outputLabel = new QLabel(kOutputLabel);
    outputLabel->setBuddy(output_);
    auto* names = new QGridLayout;
    names->addWidget(inputLabel, 0, 0);
    names->addWidget(input_, 0, 1);
    names->addWidget(browseButton(kBrowseInput, false), 0, 2);
    names->addWidget(outputLabel, 1, 0);
    names->addWidget(output_, 1, 1);
    names->addWidget(browseButton(kBrowseOutput, true), 1, 2);
    utf8_ = new QCheckBox(kUtf8Caption);
    utf8_->setObjectName(kUtf8Name);
    names->addWidget(utf8_, 2, 1);
    names->setColumnStretch(1, 1);

    auto button = [this](const char* caption, int id, void (MainWindow::*handler)()) {
        auto* push = Named(new QPushButton(caption), id);
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, handler);
        return push;
    };
    convert_ = button(kConvertCaption, kConvert, &MainWindow::OnConvert);
    // Enter anywhere in the window presses Convert.
    convert_->setDefault(true);
    // Exit goes through reject and so through done, which ends a run and saves the settings.
    auto* exit = button(kExitCaption, kExit, &MainWindow::reject);
    auto* commands = new QVBoxLayout;
    commands->addWidget(convert_);
    commands->addWidget(button(kOptionsCaption, kOptions, &MainWindow::OnOptions));
    commands->addWidget(button(kHeaderCaption, kHeader, &MainWindow::OnHeader));
    commands->addWidget(button(kFontsListCaption, kFontsList, &MainWindow::OnFontsList));
    commands->addStretch(1);
    commands->addWidget(exit);

    // The old window kept its About command in the system menu, which a Linux desktop keeps to
    // itself: the command is a button of the window here.
    auto* about = Named(new QToolButton, kAbout);
    about->setText(kAboutCaption);
    // The tooltip shows the caption without its mnemonic marker.
    about->setToolTip(QString(kAboutCaption).remove('&'));
    about->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    about->setIcon(ProgramIcon());
    about->setAutoRaise(true);
    connect(about, &QToolButton::clicked, this, &MainWindow::OnAbout);

    status_ = Named(new QLabel, kStatus);
    status_->setFrameShape(QFrame::Panel);
    status_->setFrameShadow(QFrame::Sunken);
    // Keeps the empty status panel one text line tall, plus room for its frame.
    status_->setMinimumHeight(status_->fontMetrics().height() + 8);
    bar_ = Named(new QProgressBar, kProgress);
    bar_->setTextVisible(false);
    // Hidden until the model starts a run; host_.CreateProgress receives this bar.
    bar_->hide();

    auto* top = new QHBoxLayout;
    top->addLayout(names, 1);
    top->addSpacing(12);
    top->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(status_);
    layout->addWidget(bar_);
    layout->addWidget(about, 0, Qt::AlignLeft);
    resize(520, sizeHint().height());
}

// ---------------------------------------------------------------------------------------------
// What the model asks of the window
// ---------------------------------------------------------------------------------------------

void MainWindow::MessageBox(const std::string& text, bool warning) {
    host_.MessageBox(HalvoTitle(), ToQt(text),
                     warning ? QMessageBox::Warning : QMessageBox::NoIcon);
}

std::unique_ptr<platform::Progress> MainWindow::CreateProgress() {
    // The model has just put up "Please wait ..." for the document it starts.
    ShowStatus();
    return host_.CreateProgress(bar_);
}

// Runs modally and returns true only for OK. Unlike OnFontsList, it does not call the dialog's
// OnOK here.
bool MainWindow::ShowFontList(FontListDialog& dialog) {
    FontListWidget list(dialog, this);
    return list.exec() == QDialog::Accepted;
}

void MainWindow::Warning(const std::string& text) { MessageBox(text, true); }

// ---------------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------------

void MainWindow::Command() {
    // Shows the status right away, since OnCommand may have changed it.
    model_.OnCommand();
    ShowStatus();
}

void MainWindow::Browse(bool save) {
    Command();
    // Starts from the model's path, not from the text in the box. After a choice the model sets
    // the boxes, and ShowBoxes shows them.
    const QString start = ToQt(save ? model_.m_outputPath : model_.m_inputPath);
    const QString chosen = chooser_(this, save, start);
    if (chosen.isEmpty()) return;
    if (save) {
        model_.OnBrowseOutput(FromQt(chosen));
    } else {
        model_.OnBrowseInput(FromQt(chosen));
    }
    ShowBoxes();
}

void MainWindow::OnOptions() {
    Command();
    OptionDialogWidget dialog(settings_, this);
    // The result is not used here; the options widget works directly on the settings.
    dialog.exec();
}

void MainWindow::OnHeader() {
    Command();
    FileHeaderWidget dialog(settings_, this);
    // FileHeaderWidget has already stored its texts in its own done. TakeHeader passes them on to
    // the model only on OK.
    if (dialog.exec() == QDialog::Accepted) model_.TakeHeader(dialog.model());
}

void MainWindow::OnFontsList() {
    Command();
    // The map is loaded fresh from the settings each time. Cancel throws the edits away, because
    // OnOK stores only on Accepted.
    FontListDialog model(settings_);
    FontListWidget dialog(model, this);
    if (dialog.exec() == QDialog::Accepted) model.OnOK(settings_);
}

void MainWindow::OnAbout() {
    Command();
    std::unique_ptr<QDialog> about(CreateAboutBox(this));
    about->exec();
}

void MainWindow::OnConvert() {
    // A second Convert during a run, for example by Enter, is ignored even though the button is
    // disabled.
    if (running_) return;
    ReadBoxes();
    // The model first sees what was typed into the boxes. Afterwards the boxes and status are
    // shown again whether or not a run started, since the model may have changed them or reported
    // an error.
    const bool started = model_.OnConvert();
    ShowBoxes();
    ShowStatus();
    if (!started) return;
    running_ = true;
    convert_->setEnabled(false);
    tick_.start();
}

void MainWindow::OnTick() {
    if (!running_) return;
    // A dialog the user opened between two documents: the run waits until it is closed.
    if (QApplication::activeModalWidget()) {
        tick_.start();
        return;
    }
    const bool more = model_.OnTimer();
    ShowStatus();
    // running_ is tested again: if done ended the run while OnTimer was working, the timer is not
    // restarted.
    if (more && running_) {
        tick_.start();
    } else {
        EndRun();
    }
}

void MainWindow::EndRun() {
    // Stops a tick that may still be pending, so a run ended by done converts nothing more.
    tick_.stop();
    running_ = false;
    convert_->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// The controls and the model
// ---------------------------------------------------------------------------------------------

void MainWindow::ReadBoxes() {
    model_.m_input = FromQt(input_->text());
    model_.m_output = FromQt(output_->text());
    model_.m_utf8 = utf8_->isChecked();
}

void MainWindow::ShowBoxes() {
    input_->setText(ToQt(model_.m_input));
    output_->setText(ToQt(model_.m_output));
    utf8_->setChecked(model_.m_utf8);
}

void MainWindow::ShowStatus() {
    status_->setText(ToQt(model_.m_status));
    // m_statusLeft chooses a left-aligned status, centred vertically, over a fully centred one.
    status_->setAlignment(model_.m_statusLeft ? Qt::AlignLeft | Qt::AlignVCenter
                                              : Qt::AlignCenter);
    // Drawn now: a document is converted before the window's next paint.
    status_->repaint();
}

void MainWindow::SaveSettings() {
    // The first call wins, so the model's OnDestroy runs only once. A failure is reported with the
    // error's message.
    if (settingsSaved_) return;
    settingsSaved_ = true;
    if (const platform::Status saved = model_.OnDestroy(); !saved.ok()) {
        QMessageBox::warning(this, HalvoTitle(), kSettingsNotWritten + ToQt(saved.error().message));
    }
}

void MainWindow::done(int result) {
    // A run ends with the document at hand (a tick is never cut short).
    if (running_) EndRun();
    SaveSettings();
    QDialog::done(result);
}

}  // namespace dalu::halvo_gui
