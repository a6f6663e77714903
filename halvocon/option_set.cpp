/*
 * Loads, stores and queries the option set, and keeps the options dialog's ticks and enabled
 * states consistent. OptionSet fills its working copy from kOptionTable's defaults or from the
 * settings, then copies it into saved. The dialog copies working into its m_ arrays, reruns one of
 * three rules after each click, and on OK writes the arrays back into working. While "Select
 * options" is cleared, the element choices wait in saved, and Cancel restores working from saved.
 */
#include "halvocon/option_set.h"

#include <algorithm>

namespace dalu {

namespace {

bool HasSwitch(const OptionRow& row) { return !row.switchKey.empty(); }
bool HasText(const OptionRow& row) { return !row.textKey.empty(); }

// Characters, not bytes: the texts are UTF-8.
std::size_t CharacterCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so only lead bytes are counted; for
    // example, a four-letter Arabic word takes 8 bytes and counts as 4.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

OptionValues DefaultOptionValues() {
    OptionValues values;
    for (const OptionRow& row : kOptionTable) {
        // Both values are set for every row; rows without a key get their table default of 0 or
        // empty text.
        values.Switch(row.option) = row.defaultSwitch;
        values.Text(row.option) = std::string(row.defaultText);
    }
    return values;
}

// saved starts equal to working, so a Cancel before any OK brings back these defaults.
OptionSet::OptionSet() : working(DefaultOptionValues()), saved(working) {}

OptionSet::OptionSet(const platform::Settings& settings) {
    for (const OptionRow& row : kOptionTable) {
        // A row without a key keeps its zero or empty value, which matches its table default, so
        // both constructors agree on those slots.
        if (HasSwitch(row)) {
            working.Switch(row.option) =
                settings.ReadInt(kOptionFlagsSection, row.switchKey, row.defaultSwitch);
        }
        if (HasText(row)) {
            working.Text(row.option) =
                settings.ReadText(kOptionStringsSection, row.textKey, row.defaultText);
        }
    }
    saved = working;
}

void OptionSet::Store(platform::Settings& settings) const {
    for (const OptionRow& row : kOptionTable) {
        if (HasSwitch(row)) {
            settings.WriteInt(kOptionFlagsSection, row.switchKey, working.Switch(row.option));
        }
        if (HasText(row)) {
            settings.WriteText(kOptionStringsSection, row.textKey, working.Text(row.option));
        }
    }
}

bool OptionSet::SwitchOn(Option element) const {
    // "Options" acts as a master switch: while it is 0, no element counts as on, whatever its own
    // switch says.
    return working.Switch(Option::SelectOptions) != 0 && working.Switch(element) != 0;
}

bool OptionSet::IsOn(Option element) const {
    // For example, Fonts with switch 1 and word "Font" is on; with the word emptied it is off, but
    // SwitchOn still returns true.
    return SwitchOn(element) && !working.Text(element).empty();
}

// ---------------------------------------------------------------------------------------------
// The dialog
// ---------------------------------------------------------------------------------------------

void OptionDialog::OnInitDialog() {
    const OptionValues& v = options_.working;
    for (const OptionRow& row : kOptionTable) {
        const auto i = static_cast<std::size_t>(row.option);
        if (HasSwitch(row)) m_check[i] = v.Switch(row.option) != 0;
        if (HasText(row)) m_text[i] = v.Text(row.option);
        // Begin and End have no check box, and the two dialog states have no edit box, so those
        // controls are never enabled here.
        m_checkEnabled[i] = row.checkBoxId != 0;
        m_editEnabled[i] = row.editBoxId != 0;
    }
    // Running the rule now makes the enabled states follow the loaded "Select options" value.
    SelectOptionsRule();
}

void OptionDialog::OnSelectOptions() { SelectOptionsRule(); }

void OptionDialog::OnAllOptions() { AllOptionsRule(); }

void OptionDialog::OnElementClicked() { EditBoxRule(); }

// Ticked: the elements come back as they were when it was cleared, and the controls can be
// used. Cleared: the elements are remembered in the saved copy, every element is off, and
// every control from the first element (1006) to "&All options" (1078) is disabled.
void OptionDialog::SelectOptionsRule() {
    const auto all = static_cast<std::size_t>(Option::AllOptions);
    if (m_check[static_cast<std::size_t>(Option::SelectOptions)]) {
        for (const OptionRow& row : kOptionTable) {
            if (!IsElement(row.option)) continue;
            const auto i = static_cast<std::size_t>(row.option);
            // saved holds the choices stored when the box was cleared, or else the loaded values.
            m_check[i] = options_.saved.Switch(row.option) != 0;
            m_checkEnabled[i] = true;
        }
        m_checkEnabled[all] = true;
        m_editEnabled[static_cast<std::size_t>(Option::Begin)] = true;
        m_editEnabled[static_cast<std::size_t>(Option::End)] = true;
        // A ticked "All options" overrides the restored choices and ticks every element.
        if (m_check[all]) {
            AllOptionsRule();
        } else {
            EditBoxRule();
        }
        return;
    }
    for (const OptionRow& row : kOptionTable) {
        const auto i = static_cast<std::size_t>(row.option);
        if (IsElement(row.option)) {
            // The choices are remembered before they are cleared, so ticking the box again
            // restores them.
            options_.saved.Switch(row.option) = m_check[i] ? 1 : 0;
            m_check[i] = false;
        }
        // Only "Select options" keeps its control enabled, so that it can be ticked again.
        if (row.option == Option::SelectOptions) continue;
        m_checkEnabled[i] = false;
        m_editEnabled[i] = false;
    }
}

void OptionDialog::AllOptionsRule() {
    const bool all = m_check[static_cast<std::size_t>(Option::AllOptions)];
    for (const OptionRow& row : kOptionTable) {
        // Clearing "All options" clears every element; the earlier choices are not brought back.
        if (IsElement(row.option)) m_check[static_cast<std::size_t>(row.option)] = all;
    }
    EditBoxRule();
}

void OptionDialog::EditBoxRule() {
    for (const OptionRow& row : kOptionTable) {
        if (!IsElement(row.option)) continue;
        const auto i = static_cast<std::size_t>(row.option);
        // Each element's markup word can be edited only while its box is ticked.
        m_editEnabled[i] = m_check[i];
    }
}

bool OptionDialog::OnOK(std::string& error) {
    for (Option frame : {Option::Begin, Option::End}) {
        // The length is checked before anything is copied, so a rejected OK leaves working
        // unchanged. Thirty Arabic letters (60 bytes) pass, while 31 characters fail.
        if (CharacterCount(m_text[static_cast<std::size_t>(frame)]) > kMaxFrameLength) {
            error = std::string(kTooLong);
            return false;
        }
    }
    const bool select = m_check[static_cast<std::size_t>(Option::SelectOptions)];
    OptionValues& v = options_.working;
    for (const OptionRow& row : kOptionTable) {
        const auto i = static_cast<std::size_t>(row.option);
        if (HasSwitch(row)) {
            // With "Select options" cleared the boxes show every element off; what the user
            // had chosen is kept (in the saved copy since the box was cleared), so that ticking
            // it again, now or the next time the dialog opens, brings the choices back. The
            // converter writes no element while "Options" is 0.
            const bool on = IsElement(row.option) && !select
                                ? options_.saved.Switch(row.option) != 0
                                : m_check[i];
            v.Switch(row.option) = on ? 1 : 0;
        }
        // The texts of unticked elements are kept as typed.
        if (HasText(row)) v.Text(row.option) = m_text[i];
    }
    return true;
}

// saved also holds any choices the Select options rule stored during this dialog.
void OptionDialog::OnCancel() { options_.working = options_.saved; }

bool OptionDialog::IsEnabled(int controlId) const {
    for (const OptionRow& row : kOptionTable) {
        const auto i = static_cast<std::size_t>(row.option);
        // The first row with a matching id decides the result; an id found in no row gives false.
        if (row.checkBoxId == controlId) return m_checkEnabled[i];
        if (row.editBoxId == controlId) return m_editEnabled[i];
    }
    return false;
}

}  // namespace dalu
