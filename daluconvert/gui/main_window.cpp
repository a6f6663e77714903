/*
 * Builds the main window around two page widgets that share one worker, so only one conversion can
 * run at a time. Toolbar, F1 and context-help clicks go to the CCMainPage model, which turns them
 * into help calls that ShowHelp opens under the help folder. Controls are found by numeric
 * objectNames set with IdName, and TargetAt walks up from a clicked widget to the nearest such
 * name so the model's help table can be asked for a row. Closing or destroying the window stops
 * any run first and writes the settings once, file page before main page.
 */
#include "daluconvert/gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/gui/window_support.h"

namespace dalu::gui {

namespace {

using platform::gui::ToQt;

constexpr const char* kAboutTitle = "About Dalu Converter";
constexpr const char* kAboutVersion = "Dalu Converter :  Version 1.50";
constexpr const char* kAboutDetails =
    "Converts Persian and Arabic text between the codings of DOS and Windows\n"
    "word processors and fonts, and UTF-8.\n"
    "Free software, part of the Dalu suite.";
constexpr const char* kHelpTitle = "Dalu Converter Help";
constexpr const char* kSettingsNotWritten = "The settings could not be written:\n";

// The toolbar's buttons, in their order; the three languages form one check group.
struct ToolButton {
    // The main_ids command the button sends to the model; it also becomes the action's and the
    // tool button's objectName.
    int command;
    const char* text;     // the short text the button shows
    const char* toolTip;  // its tooltip
};
// The order here is the order on the toolbar; each button's checked state comes from
// kHelpLanguages, matched by this command.
constexpr ToolButton kLanguageButtons[] = {
    {main_ids::kEnglish, "En", "English"},
    {main_ids::kArabic, "\u0639", "Arabic"},
    {main_ids::kFarsi, "\u0641", "Farsi"},
};
constexpr const char* kAboutTip = "About";
constexpr const char* kHelpTip = "Help( F1 )";

// The button font: "MS Sans Serif" at 9 points, or "MS Serif" at 10 where that is all there
// is; neither on most desktops, where the button keeps the window's font.
QFont ButtonFont(QFont font) {
    if (QFontDatabase::hasFamily("MS Sans Serif")) {
        font.setFamily("MS Sans Serif");
        font.setPointSize(9);
    } else if (QFontDatabase::hasFamily("MS Serif")) {
        font.setFamily("MS Serif");
        font.setPointSize(10);
    }
    return font;
}

// Reads an objectName as a control id. Names that are not whole numbers, such as "mainWindow" or
// an empty name, give false.
bool IsId(const QString& name, int& id) {
    bool ok = false;
    id = name.toInt(&ok);
    return ok;
}

}  // namespace

QIcon ProgramIcon() { return QIcon(":/daluconvert/daluconvert.svg"); }

MainWindow::MainWindow(ConversionEngine& engine, platform::Settings& settings,
                       QString helpFolder, QWidget* parent)
    : QDialog(parent, Qt::Window),
      settings_(settings),
      helpFolder_(std::move(helpFolder)),
      model_(&settings),
      host_(this, CCMainPage::kCaption) {
    setObjectName("mainWindow");
    setWindowTitle(CCMainPage::kCaption);
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    host_.WatchStopFlag(&worker_.StopFlag());

    // Both pages get the same worker and the same callback. RunControl::Start refuses a second run
    // while the worker is busy, so a run on one page blocks the other, and SetRunning disables
    // both pages.
    const RunControl run{&worker_, [this](bool running) { SetRunning(running); }};
    tabs_ = new QTabWidget;
    filePage_ = new FilePageWidget(engine, host_, settings_, run);
    batchPage_ = new BatchPageWidget(engine, host_, run);
    tabs_->addTab(filePage_, FilePageWidget::kTitle);
    tabs_->addTab(batchPage_, BatchPageWidget::kTitle);
    BuildToolbar();
    // The toolbar sits in the tab widget's corner, so it belongs to neither page; TargetAt
    // therefore reports its buttons as Frame.
    tabs_->setCornerWidget(toolbar_, Qt::TopRightCorner);

    exit_ = new QPushButton(kExitCaption);
    exit_->setObjectName(IdName(main_ids::kExit));
    exit_->setFont(ButtonFont(exit_->font()));
    // Exit never becomes the default button when focused, so Enter keeps pressing the shown page's
    // Convert.
    exit_->setAutoDefault(false);
    // Exit goes through close(), so it passes the same closeEvent as the title-bar button and a
    // running conversion is stopped first.
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);

    helpViewer_ = new platform::gui::HelpViewer(kHelpTitle, this);
    // The first callback answers whether a spot has help by asking for the same row OnHelpClick
    // would use. The second turns a click into a help call, and the third tells the model that
    // help mode ended.
    helpMode_ = new platform::gui::HelpMode(
        this,
        [this](QWidget* control, const QPoint& pos) {
            const std::optional<HelpTarget> target = TargetAt(control, pos);
            return target && CCMainPage::RowFor(*target, ShownPage()).has_value();
        },
        [this](QWidget* control, const QPoint& pos) {
            if (const auto call = model_.OnHelpClick(TargetAt(control, pos), ShownPage())) {
                ShowHelp(*call);
            }
        },
        [this] { model_.OnLeaveHelp(); });

    // F1 anywhere in the window: the contents, whichever page is shown.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { ShowHelp(model_.OnF1()); });

    // The shown page's Convert is the button Enter presses.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Each button is found by the id its page gave it. Only the shown page's Convert is
        // default, so Enter never converts on the hidden page.
        findChild<QPushButton*>(IdName(file_ids::kConvert))->setDefault(index == 0);
        findChild<QPushButton*>(IdName(batch_ids::kConvert))->setDefault(index == 1);
    });
    platform::gui::RestoreGeometry(this, settings_, kWindowSection);
}

MainWindow::~MainWindow() {
    // A window destroyed without being closed (a test, the end of main) stops its run and
    // keeps its settings all the same.
    if (worker_.IsRunning()) {
        worker_.RequestStop();
        // Waiting lets the run end before the window's members and child pages are destroyed.
        // SaveSettings then does nothing if closeEvent already saved.
        worker_.Wait();
    }
    SaveSettings();
}

void MainWindow::BuildToolbar() {
    toolbar_ = new QToolBar;
    toolbar_->setObjectName("187");
    toolbar_->setIconSize(QSize(18, 16));
    languages_ = new QActionGroup(this);
    languages_->setExclusive(true);
    for (const ToolButton& button : kLanguageButtons) {
        QAction* action = toolbar_->addAction(QString::fromUtf8(button.text));
        action->setObjectName(IdName(button.command));
        action->setToolTip(button.toolTip);
        action->setCheckable(true);
        languages_->addAction(action);
        const int command = button.command;
        connect(action, &QAction::triggered, this, [this, command] { model_.OnLanguage(command); });
        for (const HelpLanguage& language : kHelpLanguages) {
            if (language.command == command) {
                // Checks the button of the language the model read from the settings; the
                // exclusive group keeps one checked once the user clicks another.
                action->setChecked(language.language == model_.m_helpLanguage);
            }
        }
    }
    toolbar_->addSeparator();
    QAction* about = toolbar_->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation),
                                         kAboutTip);
    about->setObjectName(IdName(main_ids::kAbout));
    about->setToolTip(kAboutTip);
    connect(about, &QAction::triggered, this, [this] { ShowAbout(); });
    QAction* help = toolbar_->addAction("?");
    help->setObjectName(IdName(main_ids::kHelp));
    help->setToolTip(kHelpTip);
    connect(help, &QAction::triggered, this, [this] {
        // The model is told first, then help mode starts, so the next click goes to the
        // context-help callbacks set up in the constructor.
        model_.OnHelp();
        helpMode_->Enter();
    });
    // The buttons carry their commands' ids too, for the context help.
    for (QAction* action : toolbar_->actions()) {
        // widgetForAction gives each action's tool button. Separators are skipped because they
        // carry no command, and the copied name lets TargetAt, which walks widgets rather than
        // actions, find the command id.
        if (QWidget* button = toolbar_->widgetForAction(action); button && !action->isSeparator()) {
            button->setObjectName(action->objectName());
        }
    }
}

void MainWindow::ShowAbout() {
    // A modal dialog on the stack: exec blocks until OK, and the labels and layouts it owns are
    // destroyed with it on return.
    QDialog about(this);
    about.setObjectName("100");
    about.setWindowTitle(kAboutTitle);
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* text = new QLabel(QString(kAboutVersion) + "\n\n" + kAboutDetails);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(&about);
    layout->addLayout(row);
    layout->addWidget(buttons);
    about.exec();
}

WindowPart MainWindow::ShownPage() const {
    return tabs_->currentWidget() == batchPage_ ? WindowPart::BatchPage : WindowPart::SinglePage;
}

std::optional<HelpTarget> MainWindow::TargetAt(QWidget* control, const QPoint& windowPos) const {
    if (!control) return std::nullopt;
    // Tabs are not widgets of their own, so a tab-bar click is resolved by position. windowPos is
    // in window coordinates and is mapped into the tab bar; tabAt gives -1 off any tab, which
    // yields nothing.
    if (QTabBar* tabBar = tabs_->tabBar(); control == tabBar) {
        switch (tabBar->tabAt(tabBar->mapFrom(this, windowPos))) {
        case 0: return HelpTarget{WindowPart::Frame, main_ids::kSingleTab};
        case 1: return HelpTarget{WindowPart::Frame, main_ids::kBatchTab};
        default: return std::nullopt;
        }
    }
    // The nearest control with an id, up to the page it sits on.
    for (QWidget* widget = control; widget && widget != this; widget = widget->parentWidget()) {
        // Reaching a page widget itself means the click hit the page's background or a child
        // without an id, which has no help.
        if (widget == filePage_ || widget == batchPage_) return std::nullopt;
        int id = 0;
        if (!IsId(widget->objectName(), id)) continue;
        WindowPart part = WindowPart::Frame;
        // A widget on neither page, such as a toolbar button or Exit, stays Frame, matching how
        // the help table lists those ids.
        if (filePage_->isAncestorOf(widget)) part = WindowPart::SinglePage;
        if (batchPage_->isAncestorOf(widget)) part = WindowPart::BatchPage;
        return HelpTarget{part, id};
    }
    return std::nullopt;
}

void MainWindow::ShowHelp(const HelpCall& call) {
    // The model names a language folder, which is joined onto the help folder given to the
    // constructor.
    const QString folder = QDir(helpFolder_).filePath(ToQt(call.folder));
    if (call.show == HelpShow::Popup) {
        platform::gui::HelpViewer::ShowPopup(folder, call.topic, QCursor::pos());
    } else {
        helpViewer_->ShowTopic(folder, call.topic);
    }
}

void MainWindow::SetRunning(bool running) {
    filePage_->SetRunning(running);
    batchPage_->SetRunning(running);
    // SetRunning(false) arrives when a run ends. If closeEvent deferred a close, it is retried
    // here, and closeEvent closes the window only once the worker no longer reports a run.
    if (!running && closeWhenStopped_) close();
}

void MainWindow::SaveSettings() {
    if (settingsSaved_) return;
    // The flag is set before writing, so after closeEvent the destructor neither retries a failed
    // write nor shows its warning again. KeepSettingsUnchanged sets the same flag to skip writing
    // altogether.
    settingsSaved_ = true;
    platform::gui::SaveGeometry(this, settings_, kWindowSection);
    // Each writes the whole store; the first failure is the one to show.
    platform::Status saved = filePage_->model().OnDestroy();
    // The main page writes only if the file page succeeded, so at most one warning appears.
    if (saved.ok()) saved = model_.OnClose();
    if (!saved.ok()) {
        QMessageBox::warning(this, CCMainPage::kCaption,
                             kSettingsNotWritten + ToQt(saved.error().message));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (worker_.IsRunning()) {
        // Stop the run first; the window closes when it has ended.
        closeWhenStopped_ = true;
        worker_.RequestStop();
        // Ignoring the event keeps the window open until SetRunning(false) calls close() again.
        event->ignore();
        return;
    }
    // Help mode and the help viewer are ended before saving, so the help window does not stay open
    // after the main one closes.
    helpMode_->Leave();
    helpViewer_->close();
    SaveSettings();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // The window has no Cancel: Esc does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace dalu::gui
