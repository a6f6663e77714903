/*
 * Runs the font list and modify dialogs over their models, FontListDialog and ModifyDialog. The
 * list shows the model's m_rows as a two-column tree. Modify, a double click or Enter in the list
 * first copies the tree's current row into m_selection. It then asks the model's OnModify for a
 * ModifyDialog and runs ModifyWidget over that copy. Only on OK does ApplyModify take the copy,
 * after which the rows are redrawn. The zoom box is read only when the dialog is accepted. Storing
 * the map is left to whoever opened the dialog.
 */
#include "halvocon/gui/font_list_widget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "halvocon/gui/window_parts.h"
#include "platform/gui/window_host.h"

namespace dalu::halvo_gui {

namespace {

using platform::gui::FromQt;
using platform::gui::ToQt;

constexpr const char* kZarNameLabel = "Zar Name:";
constexpr const char* kHtmlNameLabel = "&Html Name:";
constexpr const char* kModifyCaption = "&Modify";
constexpr const char* kZoomLabel = "&Zoom Size:";
constexpr int kZarColumnWidth = 60;
constexpr int kHtmlColumnWidth = 110;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Modify
// ---------------------------------------------------------------------------------------------

ModifyWidget::ModifyWidget(ModifyDialog& model, QWidget* parent)
    : QDialog(parent), model_(model), name_(Named(new QLineEdit, dialog_ids::kHtmlName)) {
    setObjectName(IdName(dialog_ids::kModify));
    setWindowTitle(kTitle);
    auto* code = Named(new QLineEdit(ToQt(model_.m_code)), dialog_ids::kZarName);
    code->setReadOnly(true);
    name_->setText(ToQt(model_.m_htmlName));
    // Stops typing beyond the limit. The model's OnOK still checks the length in done.
    name_->setMaxLength(static_cast<int>(kMaxHtmlNameLength));
    auto* form = new QFormLayout;
    form->addRow(kZarNameLabel, code);
    form->addRow(kHtmlNameLabel, name_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
    // With the focus in the box and its text selected, typing replaces the whole name.
    name_->setFocus();
    name_->selectAll();
}

// Returning without QDialog::done keeps the dialog open after the warning, so the user can shorten
// the name. m_htmlName already holds the long text at that point, but the caller applies the model
// only on Accepted.
void ModifyWidget::done(int result) {
    if (result == QDialog::Accepted) {
        model_.m_htmlName = FromQt(name_->text());
        std::string error;
        if (!model_.OnOK(error)) {
            QMessageBox::warning(this, HalvoTitle(), ToQt(error));
            return;
        }
    }
    QDialog::done(result);
}

// ---------------------------------------------------------------------------------------------
// The font list
// ---------------------------------------------------------------------------------------------

FontListWidget::FontListWidget(FontListDialog& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      list_(Named(new QTreeWidget, dialog_ids::kFontRows)),
      zoom_(Named(new QLineEdit(ToQt(FormatZoom(model.m_zoom))), dialog_ids::kZoom)) {
    setObjectName(IdName(dialog_ids::kFontList));
    setWindowTitle(kTitle);
    list_->setColumnCount(2);
    list_->setHeaderLabels({kZarColumn, kHtmlColumn});
    list_->setRootIsDecorated(false);
    list_->header()->setStretchLastSection(false);
    list_->setAllColumnsShowFocus(true);
    list_->setColumnWidth(0, kZarColumnWidth);
    list_->setColumnWidth(1, kHtmlColumnWidth);
    // The filter catches Enter in the list and runs Modify, instead of letting it press the
    // dialog's default button.
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Modify(); });

    auto* modify = Named(new QPushButton(kModifyCaption), dialog_ids::kModifyButton);
    // Not auto-default, so Enter while this button has the focus does not make it the default push
    // button.
    modify->setAutoDefault(false);
    connect(modify, &QPushButton::clicked, this, [this] { Modify(); });
    auto* zoomLabel = new QLabel(kZoomLabel);
    zoomLabel->setBuddy(zoom_);

    auto* side = new QVBoxLayout;
    side->addWidget(modify);
    side->addStretch(1);
    side->addWidget(zoomLabel);
    side->addWidget(zoom_);
    auto* row = new QHBoxLayout;
    row->addWidget(list_, 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(OkCancelButtons(this));

    ShowRows();
    // The first row carries the selection mark.
    if (QTreeWidgetItem* first = list_->topLevelItem(0)) list_->setCurrentItem(first);
    list_->setFocus();
}

void FontListWidget::ShowRows() {
    // Rebuilding the rows would lose the current item, so its index is kept and set again
    // afterwards, leaving the mark on the row just modified. With no current item the index is 0.
    // On an empty list topLevelItem returns null and nothing is selected.
    const int current = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : 0;
    list_->clear();
    for (const FontMapEntry& entry : model_.m_rows) {
        list_->addTopLevelItem(new QTreeWidgetItem({ToQt(entry.code), ToQt(entry.htmlName)}));
    }
    if (QTreeWidgetItem* item = list_->topLevelItem(current)) list_->setCurrentItem(item);
}

void FontListWidget::Modify() {
    // With no current item, m_selection keeps its last value.
    if (QTreeWidgetItem* item = list_->currentItem()) {
        model_.m_selection = static_cast<std::size_t>(list_->indexOfTopLevelItem(item));
    }
    std::optional<ModifyDialog> modify = model_.OnModify();
    if (!modify) return;
    // The widget edits *modify, the copy, so Cancel leaves the model's rows unchanged.
    ModifyWidget dialog(*modify, this);
    if (dialog.exec() != QDialog::Accepted) return;
    model_.ApplyModify(*modify);
    ShowRows();
}

bool FontListWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Modify();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FontListWidget::done(int result) {
    // A text that does not start with a positive number gives the default. For example, "0" or an
    // empty box gives 1.5, while "2" gives 2.
    if (result == QDialog::Accepted) model_.m_zoom = ParseZoom(FromQt(zoom_->text()));
    QDialog::done(result);
}

}  // namespace dalu::halvo_gui
