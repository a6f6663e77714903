/*
 * A dialog whose controls are built from kOptionTable and kept in checks_ and edits_, indexed by
 * option, over an OptionDialog model that holds each row's tick, text and enabled states. The
 * constructor builds the widgets, lets the model initialise, copies its texts into the edit boxes
 * and shows its states. Each click goes into the model, which applies its rule, and then every box
 * is repainted from the model. Closing reads all controls back into the model, lets it check or
 * cancel, and stores options_ in the settings.
 */
#include "halvocon/gui/option_dialog_widget.h"

#include <algorithm>
#include <vector>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "halvocon/gui/window_parts.h"
#include "platform/gui/window_host.h"

namespace dalu::halvo_gui {

namespace {

using platform::gui::FromQt;
using platform::gui::ToQt;

// The element boxes stand in three columns, in the order of their ids (the order in which the
// dialog has always tabbed through them).
constexpr int kColumns = 3;
// The fixed width, in pixels, of every element's markup box in the grid.
constexpr int kMarkupWidth = 110;

// Pointers into kOptionTable for the element rows only, sorted by check box id, so the grid
// follows the ids rather than the table's order.
std::vector<const OptionRow*> ElementRowsById() {
    std::vector<const OptionRow*> rows;
    for (const OptionRow& row : kOptionTable) {
        if (IsElement(row.option)) rows.push_back(&row);
    }
    std::sort(rows.begin(), rows.end(),
              [](const OptionRow* a, const OptionRow* b) { return a->checkBoxId < b->checkBoxId; });
    return rows;
}

QString Caption(const OptionRow& row) { return ToQt(std::string(row.caption)); }

}  // namespace

// model_ is built on options_, which is declared before it and so already exists; Build must run
// before the texts are copied, since it is what fills edits_.
OptionDialogWidget::OptionDialogWidget(platform::Settings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), options_(settings), model_(options_) {
    setObjectName(IdName(dialog_ids::kOptionDialog));
    setWindowTitle(kTitle);
    Build();
    model_.OnInitDialog();
    // Rows without a markup box have a null entry in edits_ (the array starts zeroed) and are
    // skipped.
    for (const OptionRow& row : kOptionTable) {
        const std::size_t i = Index(row.option);
        if (QLineEdit* edit = edits_[i]) edit->setText(ToQt(model_.m_text[i]));
    }
    ShowStates();
}

void OptionDialogWidget::Build() {
    // The click handler captures the option by value, so each box reports its own row.
    auto makeCheck = [this](const OptionRow& row) {
        auto* box = Named(new QCheckBox(Caption(row)), row.checkBoxId);
        checks_[Index(row.option)] = box;
        const Option option = row.option;
        connect(box, &QCheckBox::clicked, this, [this, option] { Clicked(option); });
        return box;
    };
    auto makeEdit = [this](const OptionRow& row) {
        auto* edit = Named(new QLineEdit, row.editBoxId);
        edits_[Index(row.option)] = edit;
        return edit;
    };

    auto* states = new QHBoxLayout;
    states->addWidget(makeCheck(RowOf(Option::SelectOptions)));
    states->addWidget(makeCheck(RowOf(Option::AllOptions)));
    states->addStretch(1);

    auto* grid = new QGridLayout;
    const std::vector<const OptionRow*> elements = ElementRowsById();
    // Rows per column, rounded up: with 10 elements it is (10 + 2) / 3 = 4, and the columns hold
    // 4, 4 and 2. With no elements the loop never runs, so the zero is never divided by.
    const int perColumn = (static_cast<int>(elements.size()) + kColumns - 1) / kColumns;
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const OptionRow& row = *elements[static_cast<std::size_t>(i)];
        // Each element takes two grid columns, check box then markup box: element 5 goes to row 5
        // % 4 = 1, grid columns 2 and 3.
        const int column = (i / perColumn) * 2;
        grid->addWidget(makeCheck(row), i % perColumn, column);
        QLineEdit* edit = makeEdit(row);
        edit->setFixedWidth(kMarkupWidth);
        grid->addWidget(edit, i % perColumn, column + 1);
    }

    auto* frames = new QHBoxLayout;
    // Begin and End get a markup box and a buddy label here, but no check box.
    for (Option frame : {Option::Begin, Option::End}) {
        const OptionRow& row = RowOf(frame);
        QLineEdit* edit = makeEdit(row);
        edit->setMaxLength(static_cast<int>(kMaxFrameLength));
        auto* label = new QLabel(Caption(row));
        label->setBuddy(edit);
        frames->addWidget(label);
        frames->addWidget(edit);
    }
    frames->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(states);
    layout->addLayout(grid);
    layout->addLayout(frames);
    layout->addWidget(OkCancelButtons(this));
}

// The box's new state has to reach the model before the rule runs, because the rule reads m_check;
// the repaint afterwards shows any other boxes the rule changed.
void OptionDialogWidget::Clicked(Option option) {
    model_.m_check[Index(option)] = checks_[Index(option)]->isChecked();
    if (option == Option::SelectOptions) {
        model_.OnSelectOptions();
    } else if (option == Option::AllOptions) {
        model_.OnAllOptions();
    } else {
        model_.OnElementClicked();
    }
    ShowStates();
}

// Only ticks and enabled states are repainted; edit texts are left alone, so what the user has
// typed stays.
void OptionDialogWidget::ShowStates() {
    for (const OptionRow& row : kOptionTable) {
        const std::size_t i = Index(row.option);
        if (QCheckBox* box = checks_[i]) {
            box->setChecked(model_.m_check[i]);
            box->setEnabled(model_.m_checkEnabled[i]);
        }
        if (QLineEdit* edit = edits_[i]) edit->setEnabled(model_.m_editEnabled[i]);
    }
}

void OptionDialogWidget::ReadControls() {
    for (const OptionRow& row : kOptionTable) {
        const std::size_t i = Index(row.option);
        if (QCheckBox* box = checks_[i]) model_.m_check[i] = box->isChecked();
        if (QLineEdit* edit = edits_[i]) model_.m_text[i] = FromQt(edit->text());
    }
}

// A failing OnOK returns before QDialog::done, so the dialog stays open with the user's input;
// both OK and Cancel end by storing options_.
void OptionDialogWidget::done(int result) {
    if (result == QDialog::Accepted) {
        ReadControls();
        std::string error;
        if (!model_.OnOK(error)) {
            QMessageBox::warning(this, HalvoTitle(), ToQt(error));
            return;
        }
    } else {
        model_.OnCancel();
    }
    options_.Store(settings_);
    QDialog::done(result);
}

}  // namespace dalu::halvo_gui
