// The option set of halvocon: for each structural element of a Zarnegar document, a switch
// (whether the converter writes anything for it) and a markup word, plus the Begin and End texts
// that frame every structure note. With the defaults Begin is "<" and End is ">", so that a note
// is a tag a browser does not show.
//
// The set is kept in the program's settings: the switches in the section "Options\Flags", the
// texts in "Options\Strings". OptionDialog is the options dialog without its widgets.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/settings.h"

namespace dalu {

// Every row of the options dialog, in the order of the option table: the elements, the two
// dialog states ("All Options" and "Options") where the table has them, and Begin and End.
enum class Option : int {
    Align, AllOptions, Annote, Arc, BottomPage, Cadr, Center, Circle, Column, Continue,
    Counter, Date, EndLine, EndMesra, EndParag, EndTable, Fonts, HorzLine, Indent, ItalicLine,
    Left, Margin, Metod, NegativeParag, OneTable, PageNo, Picture, Pome, Scuare, SelectOptions,
    Space, StartParag, Tab, Table, Time, TopPage, VertLine, Begin, End,
};

inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(Option::End) + 1;

struct OptionRow {
    Option option;
    std::string_view switchKey;  // in "Options\Flags"; empty for Begin and End
    int defaultSwitch;
    std::string_view textKey;    // in "Options\Strings"; empty for the two dialog states
    std::string_view defaultText;
    int checkBoxId;              // 0 for Begin and End
    std::string_view caption;    // the check box's caption, or the edit box's label
    int editBoxId;               // 0 for the two dialog states
};

// The option table, row by row.
inline constexpr std::array<OptionRow, kOptionCount> kOptionTable = {{
    {Option::Align, "Align", 0, "Align", "Align", 1033, "Align", 1076},
    {Option::AllOptions, "All Options", 0, "", "", 1078, "&All options", 0},
    {Option::Annote, "Annote", 1, "Annotate", "Sup", 1006, "&Annotate", 1042},
    {Option::Arc, "Arc", 0, "Arc", "Arc", 1021, "&Arc", 1058},
    {Option::BottomPage, "Bottom Page", 0, "Bottom Page", "Bottom", 1012, "B&ottom page", 1050},
    {Option::Cadr, "Cadr", 0, "Cadr", "Cadr", 1035, "Cdar", 1072},
    {Option::Center, "Center", 1, "Center", "Center", 1009, "Align &center", 1048},
    {Option::Circle, "Circle", 0, "Circle", "Circle", 1020, "C&ircle", 1057},
    {Option::Column, "Column", 1, "Column", "Column", 1030, "Col&umn", 1065},
    {Option::Continue, "Continue", 0, "Continue", "Continue", 1036, "Continue", 1075},
    {Option::Counter, "Counter", 0, "Counter", "Counter", 1028, "&Counter", 1068},
    {Option::Date, "Date", 0, "Date", "Date", 1034, "&Date", 1071},
    {Option::EndLine, "End Line", 0, "End Line", "Br", 1017, "End of l&ine", 1052},
    {Option::EndMesra, "End Mesra", 1, "End Mesra", "Mesra", 1018, "End of &mesra", 1053},
    {Option::EndParag, "End Parag", 1, "End Parag", "/p", 1016, "End para&g", 1046},
    {Option::EndTable, "End Table", 1, "End Table", "Table", 1029, "End o&f table", 1066},
    {Option::Fonts, "Fonts", 1, "Fonts", "Font", 1007, "&Fonts", 1041},
    {Option::HorzLine, "Horz Line", 0, "Horz Line", "Horz", 1022, "&Horz line", 1059},
    {Option::Indent, "Indent", 0, "Indent", "Indent", 1026, "&Indent", 1063},
    {Option::ItalicLine, "Italic line", 0, "Italic line", "Italic", 1037, "&Italic line", 1073},
    {Option::Left, "Left", 0, "Left", "Left", 1008, "Align &left", 1047},
    {Option::Margin, "Margin", 0, "Margin", "Margin", 1025, "Margin&s", 1062},
    {Option::Metod, "Metod", 0, "Metod", "Metod", 1024, "Meto&d", 1061},
    {Option::NegativeParag, "Negative parag", 0, "Negative parag", "Italic", 1038,
     "&Negative Parag", 1074},
    {Option::OneTable, "One Table", 1, "One table", "One table", 1031, "O&ne line table", 1064},
    {Option::PageNo, "Page No", 1, "Page No", "Page", 1013, "Page &no.", 1043},
    {Option::Picture, "Picture", 1, "Picture", "Img", 1014, "Pict&ure", 1051},
    {Option::Pome, "Pome", 1, "Pome", "Pome", 1010, "&Pome", 1044},
    {Option::Scuare, "Scuare", 0, "Scuare", "Scuare", 1019, "S&quare", 1056},
    {Option::SelectOptions, "Options", 1, "", "", 1005, "&Select options", 0},
    {Option::Space, "Space", 0, "Space", "Space", 1032, "&Spaces", 1069},
    {Option::StartParag, "Start Parag", 1, "Start Parag", "P align=justify", 1015, "S&tart parag",
     1045},
    {Option::Tab, "Tab", 0, "Tab", "Tab", 1039, "Tab", 1077},
    {Option::Table, "Table", 1, "Table", "Table", 1027, "&Table", 1067},
    {Option::Time, "Time", 0, "Time", "Time", 1040, "&Time", 1070},
    {Option::TopPage, "Top Page", 0, "Top Page", "Top", 1011, "&Top page", 1049},
    {Option::VertLine, "Vert Line", 0, "Vert Line", "Vert", 1023, "&Vert line", 1060},
    {Option::Begin, "", 0, "Begin", "<", 0, "&Begin:", 1054},
    {Option::End, "", 0, "End", ">", 0, "&End:", 1055},
}};

// The settings sections. The registry held them as the sub-key "Flags" (and "Strings") of
// "Options"; the settings nest groups with "/", and an INI file may name the section
// [Options\Flags] as well.
inline constexpr std::string_view kOptionFlagsSection = "Options/Flags";
inline constexpr std::string_view kOptionStringsSection = "Options/Strings";

// Begin and End hold at most this many characters.
inline constexpr std::size_t kMaxFrameLength = 30;

constexpr const OptionRow& RowOf(Option option) {
    return kOptionTable[static_cast<std::size_t>(option)];
}

// Whether a row is one of the document's elements (not a dialog state, not Begin or End).
constexpr bool IsElement(Option option) {
    return option != Option::AllOptions && option != Option::SelectOptions &&
           option != Option::Begin && option != Option::End;
}

// The switches and texts, one of each per row (the rows without one leave it unused).
struct OptionValues {
    std::array<int, kOptionCount> switches{};
    std::array<std::string, kOptionCount> texts{};

    int Switch(Option o) const { return switches[static_cast<std::size_t>(o)]; }
    const std::string& Text(Option o) const { return texts[static_cast<std::size_t>(o)]; }
    int& Switch(Option o) { return switches[static_cast<std::size_t>(o)]; }
    std::string& Text(Option o) { return texts[static_cast<std::size_t>(o)]; }

    bool operator==(const OptionValues&) const = default;
};

// The values of the table's Default columns.
OptionValues DefaultOptionValues();

class OptionSet {
public:
    // The defaults, as if the settings held nothing.
    OptionSet();
    // Reads every switch and text, each with its default when missing, and takes the saved copy.
    explicit OptionSet(const platform::Settings& settings);

    // Writes every switch and text of the working copy back, "Options" included.
    void Store(platform::Settings& settings) const;

    // Whether the converter writes something for an element: its switch is on and its markup
    // word is not empty, and "Select options" is ticked.
    bool IsOn(Option element) const;
    // The switch alone (the time and date fields write their word when it is on).
    bool SwitchOn(Option element) const;
    const std::string& Word(Option element) const { return working.Text(element); }
    const std::string& Begin() const { return working.Text(Option::Begin); }
    const std::string& End() const { return working.Text(Option::End); }

    OptionValues working;  // what the dialog edits and the converter reads
    OptionValues saved;    // taken when the set is loaded; the dialog undoes to it
};

// The options dialog ("Option Dialog") without its widgets. The window shows the m_ fields and
// calls one method per user action, after copying the control that changed into its field.
// After OK or Cancel it stores the option set (OptionSet::Store), either way.
class OptionDialog {
public:
    static constexpr std::string_view kTooLong = "Enter no more than 30 characters.";

    explicit OptionDialog(OptionSet& options) : options_(options) {}

    // The dialog opens: the controls show the working copy, then the "Select options" rule runs.
    void OnInitDialog();
    // "&Select options" (1005) was ticked or cleared (m_check holds the new state).
    void OnSelectOptions();
    // "&All options" (1078) was clicked.
    void OnAllOptions();
    // An element's check box was clicked.
    void OnElementClicked();
    // OK: false, with `error`, when Begin or End is too long (the dialog stays open);
    // otherwise the controls go into the working copy.
    bool OnOK(std::string& error);
    // Cancel: the working copy goes back to the saved copy.
    void OnCancel();

    // Whether the control with this id (a check box, an edit box, Begin or End) is enabled.
    bool IsEnabled(int controlId) const;

    std::array<bool, kOptionCount> m_check{};         // check boxes (elements and dialog states)
    std::array<std::string, kOptionCount> m_text{};   // edit boxes (elements, Begin, End)
    std::array<bool, kOptionCount> m_checkEnabled{};
    std::array<bool, kOptionCount> m_editEnabled{};

private:
    void SelectOptionsRule();
    void AllOptionsRule();
    void EditBoxRule();

    OptionSet& options_;
};

}  // namespace dalu
