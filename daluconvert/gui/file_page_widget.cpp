/*
 * Lays out the single-file page over the model CCFilePage and keeps the two in step. Build makes
 * two sides, each with a name box, a browse button and a radio group whose button ids are coding
 * indexes; the source side adds Auto under an id past all of them. Below these sit the option
 * boxes, then the status line and Convert. Each handler copies the controls into the model's m_
 * fields with ReadControls, runs one model method, and writes the fields back with ShowFields,
 * which also sets which option boxes show. The browse handlers skip the first step, and Convert
 * hands the model's run to the RunControl.
 */
#include "daluconvert/gui/file_page_widget.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "daluconvert/main_page.h"
#include "engine/registry.h"
#include "platform/gui/window_support.h"

namespace dalu::gui {

namespace {

using platform::gui::FromQt;
using platform::gui::ToQt;

constexpr const char* kFileTypeCaption = "File Type :";
constexpr const char* kBrowseCaption = "----";
constexpr const char* kMirrorCaption = "Mi&rror Image";
constexpr const char* kDefaultFormatCaption = "Default &Format";
constexpr const char* kAnnotateEndCaption = "Anotate end of file";
constexpr const char* kArabicCaption = "&Arabic";
constexpr const char* kReplaceCaption = "Replace unmappable characters with ?";
constexpr const char* kConvertCaption = "C&onvert";
constexpr const char* kAutoCaption = "Au&to";

// The button group's id of "Au&to": past the codings, so that it is never one of them.
constexpr int kAutoChoice = static_cast<int>(kEncodings.size());

// The codings two to a row, in the order of kEncodings.
constexpr int kGridColumns = 2;

template <typename Widget>
Widget* Named(Widget* widget, int id) {
    widget->setObjectName(IdName(id));
    return widget;
}

// The captions and ids of one side of the page.
struct SideOfPage {
    const char* caption;
    int group;
    const char* label;
    int labelId;
    int edit;
    int browse;
    int types;
    // Picks which of a coding's two ids in kCodingButtons its radio button is named by.
    bool source;
};

constexpr SideOfPage kSourceSide{"Source", file_ids::kSourceGroup, "&Input File :",
                                 file_ids::kInputLabel, file_ids::kInput,
                                 file_ids::kBrowseInput, file_ids::kSourceTypes, true};
constexpr SideOfPage kTargetSide{"Target", file_ids::kTargetGroup, "O&utput File :",
                                 file_ids::kOutputLabel, file_ids::kOutput,
                                 file_ids::kBrowseOutput, file_ids::kTargetTypes, false};

// One side of the page: the group with its name box, browse button and coding radio buttons;
// the source side adds "Au&to" beside the last coding and the guess under the grid.
QGroupBox* Side(const SideOfPage& side, QLineEdit* edit, QPushButton* browse,
                QButtonGroup* buttons, QLabel* guess = nullptr) {
    auto* group = Named(new QGroupBox(side.caption), side.group);
    auto* name = Named(new QLabel(side.label), side.labelId);
    name->setBuddy(Named(edit, side.edit));
    Named(browse, side.browse);
    browse->setIcon(browse->style()->standardIcon(QStyle::SP_DirOpenIcon));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name);
    nameRow->addWidget(edit, 1);
    nameRow->addWidget(browse);

    auto* types = Named(new QGroupBox(kFileTypeCaption), side.types);
    auto* grid = new QGridLayout(types);
    for (const Encoding& coding : kEncodings) {
        const CodingButtons& button = kCodingButtons[static_cast<std::size_t>(coding.index)];
        const int id = side.source ? button.sourceId : button.targetId;
        auto* radio = Named(new QRadioButton(ToQt(std::string(button.label))), id);
        // The group id is the coding's index: idClicked passes it on, and ReadControls stores it
        // as the source or target unchanged.
        buttons->addButton(radio, coding.index);
        // Two to a row: coding 5 goes to row 2, column 1.
        grid->addWidget(radio, coding.index / kGridColumns, coding.index % kGridColumns);
    }
    // Only the source side is given a guess label, so only that side gets Auto.
    if (guess) {
        auto* autoRadio = Named(new QRadioButton(kAutoCaption), file_ids::kAutoSource);
        buttons->addButton(autoRadio, kAutoChoice);
        grid->addWidget(autoRadio, kAutoChoice / kGridColumns, kAutoChoice % kGridColumns);
        grid->addWidget(Named(guess, file_ids::kGuess), kAutoChoice / kGridColumns + 1, 0, 1,
                        kGridColumns);
    }

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(nameRow);
    layout->addWidget(types);
    return group;
}

}  // namespace

FilePageWidget::FilePageWidget(ConversionEngine& engine, platform::gui::WindowHost& host,
                               platform::Settings& settings, RunControl run, QWidget* parent)
    : QWidget(parent),
      bar_(Named(new QProgressBar, file_ids::kProgress)),
      pageHost_(host, bar_),
      model_(engine, pageHost_, &settings),
      run_(std::move(run)) {
    setObjectName("singlePage");
    Build();
    model_.OnInitDialog();
    ShowFields();
}

void FilePageWidget::Build() {
    using namespace file_ids;
    input_ = new QLineEdit;
    output_ = new QLineEdit;
    sources_ = new QButtonGroup(this);
    targets_ = new QButtonGroup(this);
    auto* browseInput = new QPushButton(kBrowseCaption);
    auto* browseOutput = new QPushButton(kBrowseCaption);
    guess_ = new QLabel;
    // Plain text: the coding names and shares in a ranking are never read as markup.
    guess_->setTextFormat(Qt::PlainText);
    // A long ranking takes lines, not the window's width.
    guess_->setWordWrap(true);
    // An Ignored horizontal policy lets the label wrap to the group's width rather than widen the
    // page to fit its longest line.
    guess_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::MinimumExpanding);
    guess_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QGroupBox* source = Side(kSourceSide, input_, browseInput, sources_, guess_);
    QGroupBox* target = Side(kTargetSide, output_, browseOutput, targets_);

    // "Default &Format" takes the place of "Mi&rror Image", and "&Arabic" that of "Anotate end
    // of file": each pair shares one cell, and the model shows at most one of them.
    mirror_ = Named(new QCheckBox(kMirrorCaption), kMirror);
    defaultFormat_ = Named(new QCheckBox(kDefaultFormatCaption), kDefaultFormat);
    annotateEnd_ = Named(new QCheckBox(kAnnotateEndCaption), kAnnotateEnd);
    arabic_ = Named(new QCheckBox(kArabicCaption), file_ids::kArabic);
    replace_ = Named(new QCheckBox(kReplaceCaption), kReplace);
    auto* options = new QGridLayout;
    options->addWidget(mirror_, 0, 0);
    options->addWidget(defaultFormat_, 0, 0);
    options->addWidget(annotateEnd_, 0, 1);
    options->addWidget(arabic_, 0, 1);
    options->addWidget(replace_, 0, 2);
    // The empty column 3 takes the spare width, which keeps the option boxes packed to the left.
    options->setColumnStretch(3, 1);

    convert_ = Named(new QPushButton(kConvertCaption), file_ids::kConvert);
    convert_->setDefault(true);
    status_ = Named(new QLineEdit, kStatus);
    status_->setReadOnly(true);
    status_->setAlignment(Qt::AlignCenter);
    // The hidden status line keeps its room, so Convert stays where it is.
    QSizePolicy statusPolicy = status_->sizePolicy();
    statusPolicy.setRetainSizeWhenHidden(true);
    status_->setSizePolicy(statusPolicy);
    // The bar was made without a parent in the initializer list; here it joins the page, and the
    // layout places it between the controls and the status row.
    bar_->setParent(this);
    bar_->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(convert_);

    // The sides and option boxes share one widget, so SetRunning can disable them in one call. The
    // bar, the status line and Convert stay outside it.
    controls_ = new QWidget;
    auto* sides = new QHBoxLayout;
    sides->setContentsMargins(0, 0, 0, 0);
    sides->addWidget(source);
    sides->addWidget(target);
    auto* controlsLayout = new QVBoxLayout(controls_);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->addLayout(sides);
    controlsLayout->addLayout(options);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(controls_);
    layout->addWidget(bar_);
    layout->addStretch(1);
    layout->addLayout(bottom);

    // idClicked passes the id given to addButton: either a coding index or kAutoChoice.
    connect(sources_, &QButtonGroup::idClicked, this, [this](int index) { OnSourceClicked(index); });
    connect(targets_, &QButtonGroup::idClicked, this, [this](int index) { OnTargetClicked(index); });
    // textEdited fires only when the user types, not on setText, so ShowFields writing the box
    // does not call the handler again.
    connect(input_, &QLineEdit::textEdited, this, [this] { OnInputEdited(); });
    connect(browseInput, &QPushButton::clicked, this, [this] { OnBrowseInput(); });
    connect(browseOutput, &QPushButton::clicked, this, [this] { OnBrowseOutput(); });
    connect(convert_, &QPushButton::clicked, this, [this] { OnConvert(); });
}

void FilePageWidget::ReadControls() {
    model_.m_input = FromQt(input_->text());
    model_.m_output = FromQt(output_->text());
    const int source = sources_->checkedId();
    model_.m_auto = source == kAutoChoice;
    // Under Auto, m_source is left alone, since it holds the coding last guessed clearly.
    if (!model_.m_auto) model_.m_source = source;
    model_.m_target = targets_->checkedId();
    model_.m_mirror = mirror_->isChecked();
    model_.m_defaultFormat = defaultFormat_->isChecked();
    model_.m_annotateEnd = annotateEnd_->isChecked();
    model_.m_arabic = arabic_->isChecked();
    model_.m_replace = replace_->isChecked();
}

void FilePageWidget::ShowFields() {
    // Text set anew would move the cursor of a name box being typed into.
    if (input_->text() != ToQt(model_.m_input)) input_->setText(ToQt(model_.m_input));
    if (output_->text() != ToQt(model_.m_output)) output_->setText(ToQt(model_.m_output));
    // Auto is checked when m_auto is set; otherwise the button of the coding in m_source is
    // checked.
    sources_->button(model_.m_auto ? kAutoChoice : model_.m_source)->setChecked(true);
    guess_->setText(ToQt(model_.m_guess));
    guess_->setVisible(model_.m_guessVisible);
    targets_->button(model_.m_target)->setChecked(true);
    mirror_->setChecked(model_.m_mirror);
    // Only Mirror has an enabled state as well as a visible one; the other boxes only show or
    // hide, and Replace always shows.
    mirror_->setVisible(model_.m_mirrorVisible);
    mirror_->setEnabled(model_.m_mirrorEnabled);
    defaultFormat_->setChecked(model_.m_defaultFormat);
    defaultFormat_->setVisible(model_.m_defaultFormatVisible);
    annotateEnd_->setChecked(model_.m_annotateEnd);
    annotateEnd_->setVisible(model_.m_annotateEndVisible);
    arabic_->setChecked(model_.m_arabic);
    arabic_->setVisible(model_.m_arabicVisible);
    replace_->setChecked(model_.m_replace);
    status_->setText(ToQt(model_.m_status));
    status_->setVisible(model_.m_statusVisible);
}

void FilePageWidget::OnSourceClicked(int index) {
    // Reading first lets the model see any name or option changed since the last action, not only
    // the click itself.
    ReadControls();
    if (index == kAutoChoice) {
        // The Auto id goes to OnAutoClicked, which takes no coding.
        model_.OnAutoClicked();
    } else {
        model_.OnSourceClicked(index);
    }
    ShowFields();
}

void FilePageWidget::OnInputEdited() {
    ReadControls();
    // Every keystroke reaches the model, so under Auto the guess follows the name as it is typed.
    model_.OnInputChanged();
    ShowFields();
}

void FilePageWidget::OnTargetClicked(int index) {
    ReadControls();
    model_.OnTargetClicked(index);
    ShowFields();
}

void FilePageWidget::BrowsedInput(const QString& path) {
    // The chosen path goes straight to the model, whose fields then replace whatever the name
    // boxes held.
    model_.OnBrowseInput(FromQt(path));
    ShowFields();
}

void FilePageWidget::BrowsedOutput(const QString& path) {
    model_.OnBrowseOutput(FromQt(path));
    ShowFields();
}

// The browse handlers do not read the controls first: what was typed into a name box and not
// yet used gives way to the chosen file.
void FilePageWidget::OnBrowseInput() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(platform::gui::NameFilters(kInputFilter));
    // The dialog opens on the last path that was browsed or kept in the settings.
    dialog.selectFile(ToQt(model_.m_inputPath));
    // A dialog accepted with no file selected is treated as cancelled.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        BrowsedInput(dialog.selectedFiles().front());
    } else {
        // ShowFields still runs on cancel, so the name box goes back to the model's value and any
        // unused typing is dropped.
        ShowFields();
    }
}

void FilePageWidget::OnBrowseOutput() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Any name is taken, new or existing; a name given without a suffix gets kOutputExtension.
    dialog.setDefaultSuffix(kOutputExtension);
    dialog.setNameFilters(platform::gui::NameFilters(kOutputFilter));
    dialog.selectFile(ToQt(model_.m_outputPath));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        BrowsedOutput(dialog.selectedFiles().front());
    } else {
        ShowFields();
    }
}

void FilePageWidget::OnConvert() {
    // Nothing starts without a worker or while a run is going, so a second click cannot start a
    // second run.
    if (!run_.worker || run_.worker->IsRunning()) return;
    ReadControls();
    // The status line is hidden before the run. ShowFields, passed to Start as the second
    // callback, sets it again from the model's fields.
    status_->hide();
    run_.Start([this] { model_.OnConvert(); }, [this] { ShowFields(); }, pageHost_);
}

void FilePageWidget::SetRunning(bool running) {
    // Disabling controls_ greys out both sides and every option box at once, while the bar and
    // status line stay outside it.
    controls_->setEnabled(!running);
    convert_->setEnabled(!running);
}

}  // namespace dalu::gui
