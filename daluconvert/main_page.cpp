/*
 * Holds the help side of the main window without Qt: the help language and file kept in the
 * settings, and a constant table that maps controls, named by window part and id, to help topics
 * and how each is shown. RowFor scans that table in order and returns the first row that lists the
 * control and allows the shown page. OnHelpClick and OnF1 turn a row, or the contents topic, into
 * a HelpCall carrying the help file and its folder. The constructor reads the two settings, and
 * OnClose writes them back and syncs.
 */
#include "daluconvert/main_page.h"

#include <algorithm>
#include <cctype>

#include "engine/registry.h"

namespace dalu {

namespace {

using enum WindowPart;
using enum HelpShow;

// Source and Target index kCodingButtons by EncodingIndex, so every coding needs its own pair of
// buttons.
static_assert(kCodingButtons.size() == kEncodings.size(), "one pair of radio buttons per coding");

// The coding radio buttons of one grid cell, by their coding.
constexpr HelpTarget Source(EncodingIndex index) {
    // Maps the coding to its pair of buttons and takes the source button's id.
    return {SinglePage, kCodingButtons[static_cast<std::size_t>(index)].sourceId};
}
constexpr HelpTarget Target(EncodingIndex index) {
    return {SinglePage, kCodingButtons[static_cast<std::size_t>(index)].targetId};
}

// Positions of the named codings in kEncodings, used as indexes into kCodingButtons, so both
// arrays must keep the same order.
constexpr EncodingIndex kDalu = 1, kErab = 2, kSayeh = 3, kApple = 4, kKateb = 5, kWord6 = 6,
                        kWord7 = 7, kMls = 8, kZarnegar = 10, kIranSystem = 11;

constexpr HelpTarget kConvertButtons[] = {{SinglePage, file_ids::kConvert},
                                          {BatchPage, batch_ids::kConvert}};
constexpr HelpTarget kHelpButton[] = {{Frame, main_ids::kHelp}};
constexpr HelpTarget kExitButton[] = {{Frame, main_ids::kExit}};
constexpr HelpTarget kLanguageButtons[] = {
    {Frame, main_ids::kEnglish}, {Frame, main_ids::kArabic}, {Frame, main_ids::kFarsi}};
constexpr HelpTarget kFirstTab[] = {{Frame, main_ids::kSingleTab}};
constexpr HelpTarget kSecondTab[] = {{Frame, main_ids::kBatchTab}};
constexpr HelpTarget kInputName[] = {{SinglePage, file_ids::kInput}};
constexpr HelpTarget kOutputName[] = {{SinglePage, file_ids::kOutput}};
// Source buttons with their own topics get one array each; the remaining source buttons share the
// group's topic through kSourceRest.
constexpr HelpTarget kSourceRow1Left[] = {Source(kDalu2)};
constexpr HelpTarget kSourceRow1Right[] = {Source(kDalu)};
constexpr HelpTarget kSourceRow4Left[] = {Source(kWord6)};
constexpr HelpTarget kSourceRow4Right[] = {Source(kWord7)};
constexpr HelpTarget kSourceRow5Left[] = {Source(kMls)};
constexpr HelpTarget kSourceRow5Right[] = {Source(kArabicWin)};
constexpr HelpTarget kSourceRow6Left[] = {Source(kZarnegar)};
// Besides the remaining source buttons, the group box, the Auto button and the guess label all
// lead to the group's topic.
constexpr HelpTarget kSourceRest[] = {
    {SinglePage, file_ids::kSourceTypes}, Source(kErab), Source(kSayeh), Source(kApple),
    Source(kKateb), Source(kIranSystem), Source(kUtf8), {SinglePage, file_ids::kAutoSource},
    {SinglePage, file_ids::kGuess}};
constexpr HelpTarget kTargetRow6Left[] = {Target(kZarnegar)};
constexpr HelpTarget kTargetRest[] = {
    {SinglePage, file_ids::kTargetTypes}, Target(kDalu2), Target(kDalu), Target(kErab),
    Target(kSayeh), Target(kApple), Target(kKateb), Target(kWord6), Target(kWord7),
    Target(kMls), Target(kArabicWin), Target(kIranSystem), Target(kUtf8)};
constexpr HelpTarget kOptionBoxes[] = {
    {SinglePage, file_ids::kMirror}, {SinglePage, file_ids::kDefaultFormat},
    {SinglePage, file_ids::kAnnotateEnd}, {SinglePage, file_ids::kArabic},
    {SinglePage, file_ids::kReplace}};
constexpr HelpTarget kScript[] = {{BatchPage, batch_ids::kScript}};

// A row with no page applies on both pages. Table order matters, because RowFor returns the first
// row that lists the control.
constexpr std::optional<WindowPart> kAnyPage = std::nullopt;

//                                   row  topic  shown as  page        controls
constexpr ContextHelpRow kContextHelp[] = {
    {19, 51018, Popup, kAnyPage,   kConvertButtons},   // Convert button
    {34, 51011, Popup, kAnyPage,   kHelpButton},       // toolbar, Help button
    {17, 51012, Popup, kAnyPage,   kExitButton},       // Exit button
    {26, 51009, Popup, kAnyPage,   kLanguageButtons},  // toolbar, language buttons
    {24, 51010, Topic, kAnyPage,   kFirstTab},         // first tab
    {25, 51016, Topic, kAnyPage,   kSecondTab},        // second tab
    {21, 51013, Topic, SinglePage, kInputName},        // input name
    {20, 51015, Topic, SinglePage, kOutputName},       // output name
    {33, 51007, Popup, SinglePage, kSourceRow1Left},   // source codings, first row left
    {32, 51008, Popup, SinglePage, kSourceRow1Right},  // source codings, first row right
    {27, 51002, Popup, SinglePage, kSourceRow4Left},   // source codings
    {27, 51002, Popup, SinglePage, kSourceRow4Right},  // source codings
    {30, 51005, Popup, SinglePage, kSourceRow5Left},   // source codings
    {31, 51006, Popup, SinglePage, kSourceRow5Right},  // source codings
    {28, 51003, Topic, SinglePage, kSourceRow6Left},   // source codings, last row
    {23, 51014, Topic, SinglePage, kSourceRest},       // the rest of the source group
    {29, 51004, Topic, SinglePage, kTargetRow6Left},   // target codings, last row
    {22, 51017, Topic, SinglePage, kTargetRest},       // the rest of the target group
    {18, 51019, Topic, SinglePage, kOptionBoxes},      // option boxes
    {16, 51020, Topic, BatchPage,  kScript},           // the script
};

// Compares without regard to case, byte by byte through std::tolower. The four-iterator std::equal
// also demands equal lengths, so "ab.hlp" matches "AB.HLP" but not "ab.hlpx". The cast to unsigned
// char keeps bytes above 127 from reaching tolower as negative values.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::span<const ContextHelpRow> ContextHelpTable() { return kContextHelp; }

CCMainPage::CCMainPage(platform::Settings* settings) : settings_(settings) {
    // A null settings pointer leaves the fields at their initial values and makes OnClose write
    // nothing.
    if (!settings_) return;
    m_helpLanguage = settings_->ReadInt(kSection, "Language", 0);
    // A number that names no language (an edited settings file) falls back to Farsi.
    if (m_helpLanguage < 0 || m_helpLanguage >= static_cast<int>(kHelpLanguages.size())) {
        m_helpLanguage = 0;
    }
    // The file name is stored apart from the language, so the two can disagree; HelpFolder follows
    // the file name when it is a known one.
    m_helpFile = settings_->ReadText(kSection, "File Name", kHelpLanguages[0].file);
}

// A command that matches no entry changes nothing. A match sets the help file to that language's
// file, replacing whatever the settings held.
void CCMainPage::OnLanguage(int command) {
    for (const HelpLanguage& language : kHelpLanguages) {
        if (language.command == command) {
            m_helpLanguage = language.language;
            m_helpFile = std::string(language.file);
        }
    }
}

std::string CCMainPage::HelpFolder() const {
    // The pages of the help file kept in the settings; a file name of no language (an edited
    // settings file) takes the pages of the help language.
    for (const HelpLanguage& language : kHelpLanguages) {
        // A stored file name that differs from a known one only in case still selects that
        // language's folder.
        if (SameName(language.file, m_helpFile)) return std::string(language.folder);
    }
    return std::string(kHelpLanguages[static_cast<std::size_t>(m_helpLanguage)].folder);
}

HelpCall CCMainPage::Call(int topic, HelpShow show) const {
    return {m_helpFile, HelpFolder(), topic, show};
}

HelpCall CCMainPage::OnF1() const { return Call(kContentsTopic, HelpShow::Topic); }

std::optional<ContextHelpRow> CCMainPage::RowFor(HelpTarget target, WindowPart shownPage) {
    for (const ContextHelpRow& row : kContextHelp) {
        // Rows tied to the other page are skipped, so a single-page id never matches while the
        // batch page is shown.
        if (row.page && *row.page != shownPage) continue;
        for (const HelpTarget& covered : row.targets) {
            // The first row that lists the control wins; a control listed in two rows takes the
            // earlier row's topic.
            if (covered.part == target.part && covered.id == target.id) return row;
        }
    }
    return std::nullopt;
}

std::optional<HelpCall> CCMainPage::OnHelpClick(std::optional<HelpTarget> target,
                                                WindowPart shownPage) {
    // Every help click ends help mode, even one on a spot without help, so the user must press
    // Help again.
    m_helpMode = false;
    if (!target) return std::nullopt;
    const std::optional<ContextHelpRow> row = RowFor(*target, shownPage);
    if (!row) return std::nullopt;
    return Call(row->topic, row->show);
}

platform::Status CCMainPage::OnClose() {
    // Without settings nothing is written and a default Status is returned.
    if (!settings_) return {};
    settings_->WriteInt(kSection, "Language", m_helpLanguage);
    settings_->WriteText(kSection, "File Name", m_helpFile);
    // Sync's status is what SaveSettings checks before warning the user.
    return settings_->Sync();
}

}  // namespace dalu
