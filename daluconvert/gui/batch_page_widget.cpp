/*
 * Shows the batch model CCBatchPage as a widget: a heading over a fixed-width script box, a
 * progress bar that starts hidden, and a status line beside Convert. The widget owns the model and
 * a WindowPageHost built over the bar, and it passes the model the host. Convert copies the script
 * into the model, hides the status line and hands the model's OnConvert and ShowFields to the
 * RunControl. SetRunning(true) makes the script read-only and disables Convert.
 */
#include "daluconvert/gui/batch_page_widget.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "daluconvert/main_page.h"

namespace dalu::gui {

namespace {

using platform::gui::FromQt;
using platform::gui::ToQt;

constexpr const char* kConvertCaption = "C&onvert";

}  // namespace

// The initializers run in the members' declared order, which is the order they need: the bar
// before the host that takes it, and the host before the model that takes it.
BatchPageWidget::BatchPageWidget(ConversionEngine& engine, platform::gui::WindowHost& host,
                                 RunControl run, QWidget* parent)
    : QWidget(parent),
      bar_(new QProgressBar(this)),
      pageHost_(host, bar_),
      model_(engine, pageHost_),
      run_(std::move(run)) {
    using namespace batch_ids;
    setObjectName("batchPage");
    bar_->setObjectName(IdName(kProgress));
    bar_->hide();

    auto* frame = new QGroupBox;
    auto* heading = new QLabel(kHeading);
    heading->setObjectName(IdName(batch_ids::kHeading));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(heading);

    // The script's columns line up in a fixed-width font, as the heading's spaces suggest.
    script_ = new QPlainTextEdit;
    script_->setObjectName(IdName(kScript));
    script_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // With no wrapping, a long script line stays on one line, so its columns stay lined up under
    // the heading.
    script_->setLineWrapMode(QPlainTextEdit::NoWrap);
    script_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    convert_ = new QPushButton(kConvertCaption);
    convert_->setObjectName(IdName(batch_ids::kConvert));
    convert_->setDefault(true);
    status_ = new QLineEdit;
    status_->setObjectName(IdName(kStatus));
    status_->setReadOnly(true);
    status_->setAlignment(Qt::AlignCenter);
    // The hidden status line keeps its room, so Convert stays where it is.
    QSizePolicy statusPolicy = status_->sizePolicy();
    statusPolicy.setRetainSizeWhenHidden(true);
    status_->setSizePolicy(statusPolicy);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(convert_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(script_, 1);
    layout->addWidget(bar_);
    layout->addLayout(bottom);

    connect(convert_, &QPushButton::clicked, this, [this] { OnConvert(); });
    ShowFields();
}

void BatchPageWidget::ReadControls() { model_.m_script = FromQt(script_->toPlainText()); }

void BatchPageWidget::ShowFields() {
    // Comparing first leaves the box alone when it already holds the model's text, so the cursor
    // of a box being edited does not jump.
    if (FromQt(script_->toPlainText()) != model_.m_script) {
        script_->setPlainText(ToQt(model_.m_script));
    }
    status_->setText(ToQt(model_.m_status));
    status_->setVisible(model_.m_statusVisible);
}

void BatchPageWidget::OnConvert() {
    // Nothing starts without a worker or while one is running, so a second click cannot start a
    // second run over the same model.
    if (!run_.worker || run_.worker->IsRunning()) return;
    ReadControls();
    status_->hide();
    // The model's OnConvert and ShowFields go to Start as two callbacks together with the page
    // host.
    run_.Start([this] { model_.OnConvert(); }, [this] { ShowFields(); }, pageHost_);
}

void BatchPageWidget::SetRunning(bool running) {
    // Read-only rather than disabled: the script can still be scrolled and selected during a run.
    script_->setReadOnly(running);
    convert_->setEnabled(!running);
}

}  // namespace dalu::gui
