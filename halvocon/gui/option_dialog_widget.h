// The options dialog ("Option Dialog"): a check box and a markup box for every element of the
// option table, "&Select options" and "&All options", and the Begin and End boxes. The grid is
// made from the table; the rules that enable and tick the boxes are the model's.
//
// The dialog works on an option set loaded from the settings when it opens and stores it when it
// closes, after OK (the edited set) and after Cancel (the set as it was) alike.
#pragma once

#include <array>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include "halvocon/option_set.h"
#include "platform/settings.h"

namespace dalu::halvo_gui {

class OptionDialogWidget : public QDialog {
public:
    static constexpr const char* kTitle = "Option Dialog";

    OptionDialogWidget(platform::Settings& settings, QWidget* parent = nullptr);

    // The controls of a row of the option table (null where the row has none).
    QCheckBox* checkBox(Option option) const { return checks_[Index(option)]; }
    QLineEdit* editBox(Option option) const { return edits_[Index(option)]; }

    // OK keeps the dialog open when a box is too long; either way out stores the option set.
    void done(int result) override;

private:
    static std::size_t Index(Option option) { return static_cast<std::size_t>(option); }
    void Build();
    // A check box was clicked: its state into the model, the model's rule, the model shown.
    void Clicked(Option option);
    void ShowStates();
    void ReadControls();

    platform::Settings& settings_;
    OptionSet options_;
    OptionDialog model_;
    std::array<QCheckBox*, kOptionCount> checks_{};
    std::array<QLineEdit*, kOptionCount> edits_{};
};

}  // namespace dalu::halvo_gui
