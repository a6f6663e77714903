/*
 * Shows ConvertWindow in Qt widgets and runs its commands on a worker thread. Bind gives each
 * widget its model control's name. ShowControls and ReadControls copy texts, check boxes and
 * status between model and widgets, and boxes the user has not edited keep the model's bytes. Run
 * reads the controls, locks them, lets worker_ call the model's Press, and shows the model again
 * when the command ends. The model's Refresh and Beep pass copies of status and bar to the
 * window's thread, and Refresh throws Stopped once a stop was asked for.
 */
#include "convert/gui/convert_form.h"

#include <chrono>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "convert/characters.h"
#include "convert/gui/form_geometry.h"
#include "platform/gui/help_viewer.h"

namespace dalu::gui {

namespace {

using platform::gui::FromQt;
using platform::gui::ToQt;

constexpr const char* kTitle = "Convert";
constexpr const char* kStopCaption = "Stop";

// The splitter bars: 30 twips wide, widened to 60 and coloured while they are dragged; never
// so thin that they cannot be taken hold of.
constexpr int kSplitterTwips = 30;
constexpr int kSplitterDraggedTwips = 60;
constexpr int kSplitterMinimumPixels = 3;

// The progress bar's full width in steps: fine enough that a scan reports (and can be
// stopped) every few positions even on a long text, as a logged scan needs.
constexpr int kBarSteps = 100000;
// The status line and the bar are drawn again at most this often during a scan.
constexpr auto kRefreshPeriod = std::chrono::milliseconds(25);
// The smallest a text window becomes when a splitter is dragged, in twips.
constexpr int kPaneMinimumTwips = 600;

// The primary screen's logical dots per inch, across and down.
QSizeF ScreenDpi() {
    // 96 dots per inch is used when there is no primary screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {96.0, 96.0};
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

// At 96 dpi, 30 twips is 2 pixels (1440 twips to the inch), so a bar at rest gets the 3-pixel
// floor; dragged, 60 twips is 4 pixels and the floor of 6 wins.
int SplitterWidth(bool dragged) {
    const int twips = dragged ? kSplitterDraggedTwips : kSplitterTwips;
    return std::max(TwipsToPixels(twips, ScreenDpi().width()),
                    dragged ? 2 * kSplitterMinimumPixels : kSplitterMinimumPixels);
}

// Pairs each control with the object name Bind gives it, by which control() finds it again.
struct ControlName {
    Control id;
    const char* name;
};

constexpr std::array<ControlName, 13> kControlNames = {{
    {Control::Text1, "Text1"}, {Control::Text2, "Text2"}, {Control::Text3, "Text3"},
    {Control::Text4, "Text4"}, {Control::Text5, "Text5"}, {Control::Text6, "Text6"},
    {Control::Check1, "Check1"}, {Control::Check2, "Check2"},
    {Control::Command1, "Command1"}, {Control::Command2, "Command2"},
    {Control::Command3, "Command3"}, {Control::Command4, "Command4"},
    {Control::Command5, "Command5"},
}};

// The buttons' captions, Command1 to Command5: ">>" for the commands that read the input
// file, ">" for those that work on the windows.
constexpr std::array<const char*, 5> kCommandCaptions = {">>", ">", ">>", ">", ">"};

// A text box holds the model's bytes. What is not UTF-8 cannot be shown as it is, so such
// a text is shown read-only and the model keeps the bytes; a text the user has not edited
// goes back to the model unchanged, line breaks and all.
constexpr const char* kKeptAsItIs =
    "This text is not UTF-8: it is kept byte for byte and cannot be edited here.";

// Read-only with a tooltip for a text that is not UTF-8. A UTF-8 text becomes editable again,
// which also undoes the read-only state SetRunning sets during a command.
void MarkKeptText(QWidget* box, bool utf8) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) edit->setReadOnly(!utf8);
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setReadOnly(!utf8);
    box->setToolTip(utf8 ? QString() : QString(kKeptAsItIs));
}

// Whether an edited text goes back with CRLF line ends: yes when the old text has any CRLF or no
// line break at all. "a\r\nb" and "abc" give true, "a\nb" false.
bool EndsLinesWithCrLf(const std::string& bytes) {
    return bytes.find("\r\n") != std::string::npos || bytes.find('\n') == std::string::npos;
}

// CRLF shows as one line break. The box is set only when its text differs, then marked unmodified,
// so ReadText leaves the model's bytes alone until the user edits.
void ShowText(QPlainTextEdit* box, const std::string& bytes) {
    QString shown = ToQt(bytes);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (box->toPlainText() != shown) box->setPlainText(shown);
    box->document()->setModified(false);
    MarkKeptText(box, IsUtf8(bytes));
}

// An unedited box keeps the model's bytes, including bytes that are not UTF-8 and mixed line ends.
void ReadText(const QPlainTextEdit* box, std::string& bytes) {
    if (!box->document()->isModified()) return;
    // The raw text: toPlainText would turn no-break spaces into spaces.
    QString text = box->document()->toRawText();
    // The raw text separates lines with U+2029; these become LF, then CRLF when the old text used
    // it.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (EndsLinesWithCrLf(bytes)) text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    bytes = FromQt(text);
}

// As ShowText, for a one-line box and without line-break handling.
void ShowLine(QLineEdit* box, const std::string& bytes) {
    const QString shown = ToQt(bytes);
    if (box->text() != shown) box->setText(shown);
    box->setModified(false);
    MarkKeptText(box, IsUtf8(bytes));
}

void ReadLine(const QLineEdit* box, std::string& bytes) {
    if (box->isModified()) bytes = FromQt(box->text());
}

// The widget's own font, with a list of families to fall back through.
QFont FontOf(const QWidget* widget, const QStringList& families) {
    QFont font = widget->font();
    font.setFamilies(families);
    return font;
}

}  // namespace

// The controls exist before the model loads, and Shape1Full is set before any scan measures
// against it. The widgets then show the loaded texts, and the place is restored last so that
// resize events before it do not overwrite the stored geometry.
ConvertForm::ConvertForm(ConvertWindow::Files files, QWidget* parent)
    : QWidget(parent), model_(std::move(files), this), host_(this, kTitle) {
    setWindowTitle(kTitle);
    setObjectName("Form1");
    setWindowIcon(QIcon(":/convert/dalu-convert-gui.svg"));
    BuildControls();
    LayOut();
    model_.Shape1Full = kBarSteps;
    model_.Load();
    ShowControls();
    RestorePlace();
}

ConvertForm::~ConvertForm() {
    // A scan still running is stopped and waited for before the model goes.
    worker_.RequestStop();
}

// Found by object name among the children; None has no name and gives null.
QWidget* ConvertForm::control(Control id) const {
    for (const ControlName& entry : kControlNames) {
        if (entry.id == id) return findChild<QWidget*>(entry.name);
    }
    return nullptr;
}

void ConvertForm::BuildControls() {
    const QStringList textFamilies = {"Tahoma", platform::gui::PersianFont().family()};
    text1_ = new QLineEdit(this);
    text5_ = new QLineEdit(this);
    text2_ = new QPlainTextEdit(this);
    text6_ = new QPlainTextEdit(this);
    text3_ = new QPlainTextEdit(this);
    text4_ = new QPlainTextEdit(this);
    for (QPlainTextEdit* box : {text2_, text6_, text3_, text4_}) {
        box->setFont(FontOf(box, textFamilies));
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    check1_ = new QCheckBox("M", this);
    check2_ = new QCheckBox("G", this);
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        commands_[i] = new QPushButton(kCommandCaptions[i], this);
        // No button becomes default through focus; only the path boxes choose one, through
        // OnGotFocus.
        commands_[i]->setAutoDefault(false);
        // Each button is as wide as "M>>M" plus 16 pixels, so all five share one width whatever
        // their caption.
        commands_[i]->setFixedWidth(commands_[i]->fontMetrics().horizontalAdvance("M>>M") + 16);
    }
    frame1_ = new QGroupBox(this);
    frame2_ = new QGroupBox(this);
    frame2_->setObjectName("Frame2");
    frame1_->setObjectName("Frame1");
    shape1_ = new QProgressBar(frame2_);
    shape1_->setObjectName("Shape1");
    shape1_->setTextVisible(false);
    stop_ = new QPushButton(kStopCaption, frame2_);
    stop_->setObjectName("Stop");
    stop_->setEnabled(false);
    label3_ = new QLabel(this);
    label3_->setObjectName("Label3");
    label3_->setFont(FontOf(label3_, {"Verdana", "DejaVu Sans"}));
    note_ = new QLabel(this);
    note_->setObjectName("Note");
    note_->setWordWrap(true);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note_->setStyleSheet("color: palette(link);");

    Bind(text1_, Control::Text1);
    Bind(text2_, Control::Text2);
    Bind(text3_, Control::Text3);
    Bind(text4_, Control::Text4);
    Bind(text5_, Control::Text5);
    Bind(text6_, Control::Text6);
    Bind(check1_, Control::Check1);
    Bind(check2_, Control::Check2);
    for (int i = 0; i < 5; ++i) {
        // Command1 to Command5 follow each other in Control, so the i-th button maps to Command1 +
        // i.
        const auto command = static_cast<Control>(static_cast<int>(Control::Command1) + i);
        QPushButton* button = commands_[static_cast<std::size_t>(i)];
        Bind(button, command);
        connect(button, &QPushButton::clicked, this, [this, command] { Run(command); });
    }
    // Enter in a path box works its default button.
    for (QLineEdit* box : {text1_, text5_}) {
        // Ignored while a command runs or when no default button is set.
        connect(box, &QLineEdit::returnPressed, this, [this] {
            if (!IsRunning() && model_.defaultButton != Control::None) Run(model_.defaultButton);
        });
    }
    // On a click the new state goes into the model field through the member pointer, and the
    // model's status text is shown. Clicks during a command are ignored.
    const auto checked = [this](QCheckBox* box, Control id, bool ConvertWindow::*field) {
        connect(box, &QCheckBox::clicked, this, [this, id, field](bool on) {
            if (IsRunning()) return;
            model_.*field = on;
            model_.OnCheckChanged(id);
            ShowStatus(model_.Label3, model_.Shape1);
        });
    };
    checked(check1_, Control::Check1, &ConvertWindow::Check1);
    checked(check2_, Control::Check2, &ConvertWindow::Check2);
    connect(stop_, &QPushButton::clicked, this, &ConvertForm::Stop);
}

// The "control" property holds the Control's number; eventFilter reads it back to know which
// control an event came from.
void ConvertForm::Bind(QWidget* widget, Control id) {
    for (const ControlName& entry : kControlNames) {
        if (entry.id == id) widget->setObjectName(entry.name);
    }
    widget->setProperty("control", static_cast<int>(id));
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        // The pointer over a text window is over its viewport.
        area->viewport()->setProperty("control", static_cast<int>(id));
        area->viewport()->setMouseTracking(true);
        area->viewport()->installEventFilter(this);
    }
}

void ConvertForm::LayOut() {
    const int pane = TwipsToPixels(kPaneMinimumTwips, ScreenDpi().width());
    auto* frame1Layout = new QVBoxLayout(frame1_);
    frame1Layout->setContentsMargins(2, 2, 2, 2);
    frame1Layout->addWidget(text2_);

    // Picture1 puts the input frame and the right window side by side, LowerSplit the search and
    // replace windows, and Picture2 stacks the two three to one.
    picture1_ = new QSplitter(Qt::Horizontal);
    picture1_->setObjectName("Picture1");
    picture1_->addWidget(frame1_);
    picture1_->addWidget(text6_);
    lowerSplit_ = new QSplitter(Qt::Horizontal);
    lowerSplit_->setObjectName("LowerSplit");
    lowerSplit_->addWidget(text3_);
    lowerSplit_->addWidget(text4_);
    picture2_ = new QSplitter(Qt::Vertical);
    picture2_->setObjectName("Picture2");
    picture2_->addWidget(picture1_);
    picture2_->addWidget(lowerSplit_);
    picture2_->setStretchFactor(0, 3);
    picture2_->setStretchFactor(1, 1);
    for (QSplitter* splitter : {picture1_, lowerSplit_, picture2_}) {
        splitter->setChildrenCollapsible(false);
        splitter->setHandleWidth(SplitterWidth(false));
        // With two widgets each splitter has one handle, at index 1; the filter widens it while it
        // is dragged.
        splitter->handle(1)->installEventFilter(this);
        splitter->setStyleSheet(
            "QSplitter::handle:pressed { background-color: palette(highlight); }");
    }
    for (QWidget* widget : {static_cast<QWidget*>(frame1_), static_cast<QWidget*>(text6_),
                            static_cast<QWidget*>(text3_), static_cast<QWidget*>(text4_)}) {
        // At 96 dpi the 600-twip minimum is 40 pixels, so each window keeps at least 40 by 20.
        widget->setMinimumSize(pane, pane / 2);
    }
    // Moving either horizontal splitter copies its sizes to the other, so search and replace stay
    // under input and output.
    connect(picture1_, &QSplitter::splitterMoved, this,
            [this] { lowerSplit_->setSizes(picture1_->sizes()); });
    connect(lowerSplit_, &QSplitter::splitterMoved, this,
            [this] { picture1_->setSizes(lowerSplit_->sizes()); });

    auto* frame2Layout = new QHBoxLayout(frame2_);
    frame2Layout->setContentsMargins(4, 2, 4, 2);
    frame2Layout->addWidget(shape1_, 1);
    frame2Layout->addWidget(stop_);

    // The path boxes, check boxes and buttons keep to the window's right and bottom edges.
    auto* controls = new QGridLayout;
    // Row 0 holds the input path, its view button and M; row 1 the output path, its file button, G
    // and the three window buttons.
    controls->addWidget(text1_, 0, 0);
    controls->addWidget(Command(1), 0, 1);
    controls->addWidget(check1_, 0, 2);
    controls->addWidget(text5_, 1, 0);
    controls->addWidget(Command(3), 1, 1);
    controls->addWidget(check2_, 1, 2);
    auto* windowCommands = new QHBoxLayout;
    windowCommands->addWidget(Command(2));
    windowCommands->addWidget(Command(4));
    windowCommands->addWidget(Command(5));
    windowCommands->addStretch();
    controls->addLayout(windowCommands, 1, 3);
    controls->setColumnStretch(0, 3);
    controls->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture2_, 1);
    layout->addLayout(controls);
    layout->addWidget(frame2_);
    layout->addWidget(label3_);
    layout->addWidget(note_);
}

void ConvertForm::RestorePlace() {
    // setall first replaces a stored size too small for the controls. The primary screen's area
    // goes first in the list given to ClampToScreens.
    model_.setall();
    QList<QRect> screens;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        screens << primary->availableGeometry();
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) screens << screen->availableGeometry();
    }
    const QRect place = ClampToScreens(GeometryToPixels(model_.geometry, ScreenDpi()), screens);
    move(place.topLeft());
    resize(place.size());
    // From here on resizeEvent records the window's place.
    placeRestored_ = true;
}

void ConvertForm::SavePlace() {
    // The model keeps its geometry in twips; pixels are converted with the screen's current dpi.
    model_.geometry = PixelsToGeometry(QRect(pos(), size()), ScreenDpi());
}

// These pairs tie each box to its model string, so ReadControls and ShowControls cover the same
// boxes.
std::array<std::pair<QLineEdit*, std::string*>, 2> ConvertForm::PathBoxes() {
    return {{{text1_, &model_.Text1}, {text5_, &model_.Text5}}};
}

std::array<std::pair<QPlainTextEdit*, std::string*>, 4> ConvertForm::TextWindows() {
    return {{{text2_, &model_.Text2}, {text3_, &model_.Text3}, {text4_, &model_.Text4},
             {text6_, &model_.Text6}}};
}

void ConvertForm::ReadControls() {
    // Only edited boxes overwrite the model; the check boxes and the place are always taken.
    for (auto [box, text] : PathBoxes()) ReadLine(box, *text);
    for (auto [box, text] : TextWindows()) ReadText(box, *text);
    model_.Check1 = check1_->isChecked();
    model_.Check2 = check2_->isChecked();
    SavePlace();
}

void ConvertForm::ShowControls() {
    for (auto [box, text] : PathBoxes()) ShowLine(box, *text);
    for (auto [box, text] : TextWindows()) ShowText(box, *text);
    check1_->setChecked(model_.Check1);
    check2_->setChecked(model_.Check2);
    frame1_->setTitle(ToQt(model_.Frame1));
    ShowStatus(model_.Label3, model_.Shape1);
    ShowNote();
}

void ConvertForm::ShowStatus(const std::string& status, int shape) {
    label3_->setText(ToQt(status));
    // A range of at least 1 keeps the bar valid when Shape1Full is 0, and the value is clamped
    // into it.
    shape1_->setRange(0, std::max(1, model_.Shape1Full));
    shape1_->setValue(std::clamp(shape, 0, shape1_->maximum()));
}

void ConvertForm::ShowNote() {
    note_->setText(ToQt(model_.Note));
    // Hidden when there is nothing to say, so it takes no room.
    note_->setVisible(!model_.Note.empty());
}

void ConvertForm::SetRunning(bool running) {
    for (QPushButton* button : commands_) button->setEnabled(!running);
    check1_->setEnabled(!running);
    check2_->setEnabled(!running);
    stop_->setEnabled(running);
    // Ending a command does not lift read-only here: ShowControls does, through MarkKeptText,
    // which keeps boxes that are not UTF-8 locked.
    if (running) {
        // The model holds the texts until the command ends.
        for (auto [box, text] : PathBoxes()) box->setReadOnly(true);
        for (auto [box, text] : TextWindows()) box->setReadOnly(true);
    }
}

void ConvertForm::Run(Control command) {
    if (IsRunning()) return;
    // The controls are read first, so the copy of Text6 holds the user's edits.
    ReadControls();
    // A stopped scan gives the right window back what it held.
    std::string rightWindow = model_.Text6;
    SetRunning(true);
    // A cleared time makes the command's first Refresh draw at once.
    lastRefresh_ = {};
    worker_.Start([this, command] { model_.Press(command); },
                  [this, rightWindow = std::move(rightWindow)](bool stopped,
                                                               const std::string& error) {
                      // A stopped command gives the right window back and empties the bar. It
                      // shows the error when one is given, else the stopped status. ShowControls
                      // then shows the model and unlocks the UTF-8 boxes.
                      if (stopped) {
                          model_.Text6 = rightWindow;
                          model_.Shape1 = 0;
                          model_.Label3 = error.empty() ? kStatusStopped : error;
                      }
                      SetRunning(false);
                      ShowControls();
                  });
}

void ConvertForm::Stop() { worker_.RequestStop(); }

void ConvertForm::Beep() {
    // Not waited for: the command goes on to its end whatever the window does meanwhile.
    QMetaObject::invokeMethod(this, [this] { host_.Beep(); }, Qt::QueuedConnection);
}

void ConvertForm::Refresh() {
    // From the worker: the status and the bar go to the window's thread, and a stop request
    // ends the scan here.
    if (worker_.StopFlag().load()) throw platform::gui::Stopped();
    const auto now = std::chrono::steady_clock::now();
    // Draws at most every 25 ms. The stop check above runs on every call, so a stop is seen at the
    // next tick however fast they come.
    if (now - lastRefresh_ < kRefreshPeriod) return;
    lastRefresh_ = now;
    // Status and bar are copied into the call, so the window's thread does not read the model
    // while the worker writes it; the QPointer drops the call when the form is gone by then.
    QPointer<ConvertForm> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, status = model_.Label3, shape = model_.Shape1] {
            if (self) self->ShowStatus(status, shape);
        },
        Qt::QueuedConnection);
}

bool ConvertForm::eventFilter(QObject* watched, QEvent* event) {
    // A left press widens a splitter handle and its release narrows it again; other events pass
    // on.
    if (auto* handle = qobject_cast<QSplitterHandle*>(watched)) {
        const bool pressed = event->type() == QEvent::MouseButtonPress;
        if ((pressed || event->type() == QEvent::MouseButtonRelease) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            handle->splitter()->setHandleWidth(SplitterWidth(pressed));
        }
        return QWidget::eventFilter(watched, event);
    }
    const QVariant property = watched->property("control");
    // Events from other widgets, and all events during a command, go straight on.
    if (!property.isValid() || IsRunning()) return QWidget::eventFilter(watched, event);
    const auto id = static_cast<Control>(property.toInt());
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            model_.OnMouseMove(id);
            ShowStatus(model_.Label3, model_.Shape1);
            break;
        case QEvent::KeyPress:
            // Keys matter only on check boxes, whose state is shown again; the Ctrl+A answer of
            // OnKeyPress is not used here.
            if (id == Control::Check1 || id == Control::Check2) {
                model_.OnKeyPress(id, static_cast<QKeyEvent*>(event)->key());
                ShowStatus(model_.Label3, model_.Shape1);
            }
            break;
        case QEvent::FocusIn:
            if (model_.OnGotFocus(id)) {
                // OnGotFocus is true only for Text1 and Text5, both QLineEdits, so the cast holds.
                auto* box = static_cast<QLineEdit*>(watched);
                // After the click that gave the focus has placed the cursor.
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
                Command(model_.defaultButton == Control::Command1 ? 1 : 3)->setDefault(true);
            }
            break;
        case QEvent::FocusOut:
            model_.OnLostFocus(id);
            // Leaving a path box takes the default off both file buttons.
            if (id == Control::Text1 || id == Control::Text5) {
                Command(1)->setDefault(false);
                Command(3)->setDefault(false);
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void ConvertForm::keyPressEvent(QKeyEvent* event) {
    // Escape stops a running command; otherwise the key is handled as usual.
    if (event->key() == Qt::Key_Escape && IsRunning()) {
        Stop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ConvertForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Nothing is recorded before RestorePlace has set the first place, nor while a command runs.
    if (!placeRestored_ || IsRunning()) return;
    // A window made smaller than its controls need takes the model's smallest size.
    SavePlace();
    const WindowGeometry before = model_.geometry;
    // At 96 dpi a window dragged to 140 pixels wide is 2100 twips, under 2200, so setall makes it
    // 5640 twips and the window is resized to 376 pixels.
    model_.setall();
    if (model_.geometry != before) {
        const QSize wanted = GeometryToPixels(model_.geometry, ScreenDpi()).size();
        // Deferred until the current resize has been handled.
        QTimer::singleShot(0, this, [this, wanted] { resize(wanted); });
    }
    // After the layout has settled, the lower splitter follows the upper one again.
    QTimer::singleShot(0, this, [this] { lowerSplit_->setSizes(picture1_->sizes()); });
}

void ConvertForm::closeEvent(QCloseEvent* event) {
    if (IsRunning()) {
        Stop();
        while (IsRunning()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The controls are read after the command has ended, so edits and the window's place reach the
    // settings.
    ReadControls();
    // Unless keepSettings_ is set the settings are written; a failure is shown with the model's
    // note.
    if (!keepSettings_ && !model_.Unload()) {
        host_.MessageBox(kTitle, ToQt(model_.Note));
    }
    QWidget::closeEvent(event);
}

}  // namespace dalu::gui
