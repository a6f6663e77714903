// The main window of the converter: the two pages, the help language and the context help.
//
// A toolkit-free model: the window shows m_helpLanguage as its checked language button, calls
// one method per command, and opens the help topic a method returns. Controls are named by
// their ids, together with the part of the window they sit in, since two controls of
// different parts may share an id (the "&Arabic" option box and the Arabic help button).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/settings.h"

namespace dalu {

// The part of the window a control sits in: the frame around the pages (tabs, toolbar, Exit),
// or one of the pages.
enum class WindowPart { Frame, SinglePage, BatchPage };

// How a help topic is shown: in the help window, or as a pop-up beside the pointer.
enum class HelpShow { Topic, Popup };

struct HelpTarget {
    WindowPart part;
    int id;
};

// One row of the context-help table: the controls it covers, their topic and how it is shown.
// A row tied to a page applies only while that page is shown.
struct ContextHelpRow {
    int row;
    int topic;
    HelpShow show;
    std::optional<WindowPart> page;  // the page that must be shown; none for any page
    std::span<const HelpTarget> targets;
};

// Ids of the main window's controls and commands.
namespace main_ids {
inline constexpr int kExit = 1001;
inline constexpr int kAbout = 32772;
inline constexpr int kHelp = 32776;
inline constexpr int kArabic = 32780;
inline constexpr int kFarsi = 32781;
inline constexpr int kEnglish = 32783;
// A page's tab is named by its page's template number.
inline constexpr int kSingleTab = 130;
inline constexpr int kBatchTab = 131;
}  // namespace main_ids

// The coding radio buttons of the single-file page, one pair per coding in the order of
// kEncodings: the label ("&" marks the access key) and the ids in the source and the target
// group.
struct CodingButtons {
    std::string_view label;
    int sourceId;
    int targetId;
};

inline constexpr std::array<CodingButtons, 13> kCodingButtons{{
    {"Dalu&2", 1037, 1046},
    {"&Dalu", 1038, 1049},
    {"&Erab", 1041, 1052},
    {"&Sayeh", 1044, 1056},
    {"A&pple", 1062, 1066},
    {"&Kateb", 1045, 1057},
    {"&Word6", 1039, 1050},
    {"Word&7", 1064, 1068},
    {"&MLS", 1042, 1053},
    {"&ArabicWin", 1043, 1054},
    {"&Zarnegar", 1040, 1051},
    {"IranS&ystem", 1061, 1065},
    {"&UTF-8", 1071, 1072},
}};

// Ids of the single-file page's other controls.
namespace file_ids {
inline constexpr int kSourceGroup = 1006;
inline constexpr int kInputLabel = 1014;
inline constexpr int kInput = 1007;
inline constexpr int kBrowseInput = 1059;
inline constexpr int kSourceTypes = 1047;
inline constexpr int kTargetGroup = 1009;
inline constexpr int kOutputLabel = 1017;
inline constexpr int kOutput = 1010;
inline constexpr int kBrowseOutput = 1060;
inline constexpr int kTargetTypes = 1048;
inline constexpr int kMirror = 1069;
inline constexpr int kDefaultFormat = 1070;
inline constexpr int kAnnotateEnd = 1090;
inline constexpr int kArabic = 32780;
inline constexpr int kConvert = 1034;
inline constexpr int kStatus = 1036;
inline constexpr int kProgress = 1000;
// Ours: "Replace unmappable characters with ?" for text into code page 1256 from UTF-8.
inline constexpr int kReplace = 1073;
// Ours: "Au&to" in the source group, and the label under it that shows the guess.
inline constexpr int kAutoSource = 1074;
inline constexpr int kGuess = 1075;
}  // namespace file_ids

// Ids of the batch page's controls.
namespace batch_ids {
inline constexpr int kHeading = 1028;
inline constexpr int kScript = 1021;
inline constexpr int kConvert = 1035;
inline constexpr int kStatus = 1036;
inline constexpr int kProgress = 1000;
}  // namespace batch_ids

// The help languages: the value kept in the settings, its toolbar command, its help file name
// (kept in the settings as well) and the folder of its pages.
struct HelpLanguage {
    int language;
    int command;
    std::string_view file;
    std::string_view folder;
};

inline constexpr std::array<HelpLanguage, 3> kHelpLanguages{{
    {0, main_ids::kFarsi, "FarsDalu.Hlp", "fa"},
    {1, main_ids::kArabic, "ArabDalu.Hlp", "ar"},
    {2, main_ids::kEnglish, "EnglDalu.Hlp", "en"},
}};

// The context-help table, in the order in which it is searched. The codings sit in the radio
// grid of each group two to a row in the order of kEncodings (Dalu2 and Dalu in the first row,
// Word6 and Word7 in the fourth, MLS and ArabicWin in the fifth, Zarnegar and IranSystem in the
// sixth, UTF-8 and our Auto in a seventh); a cell's row of the table names the buttons of that cell.
std::span<const ContextHelpRow> ContextHelpTable();

// A help topic to open.
struct HelpCall {
    std::string file;    // the help file, as kept in the settings ("FarsDalu.Hlp")
    std::string folder;  // the folder of its pages ("fa")
    int topic;
    HelpShow show;
};

class CCMainPage {
public:
    static constexpr const char* kCaption = "Dalu Converter 1.50";
    static constexpr const char* kSection = "Help";
    static constexpr int kContentsTopic = 51001;

    // Reads the "Help" settings; without settings the defaults, never written.
    explicit CCMainPage(platform::Settings* settings = nullptr);

    // A language button (its command id): the help language and its file.
    void OnLanguage(int command);
    // The Help button: the next click in the window shows context help.
    void OnHelp() { m_helpMode = true; }
    // F1: the contents topic, whichever page is shown.
    HelpCall OnF1() const;
    // The click that ends help mode, on the control `target` (none: nothing with an id) while
    // `shownPage` is shown. Leaves help mode; the topic of the first row that covers the
    // control, or nothing.
    std::optional<HelpCall> OnHelpClick(std::optional<HelpTarget> target, WindowPart shownPage);
    // Esc or a click outside the window.
    void OnLeaveHelp() { m_helpMode = false; }
    // Whether a control has context help while `shownPage` is shown.
    static std::optional<ContextHelpRow> RowFor(HelpTarget target, WindowPart shownPage);
    // The window closes: writes the "Help" settings.
    platform::Status OnClose();

    // The pages' folder of the help file.
    std::string HelpFolder() const;

    int m_helpLanguage = 0;  // 0 Farsi, 1 Arabic, 2 English
    std::string m_helpFile = std::string(kHelpLanguages[0].file);
    bool m_helpMode = false;

private:
    HelpCall Call(int topic, HelpShow show) const;

    platform::Settings* settings_;
};

}  // namespace dalu
