// The main window's model: help languages and their files, the context-help table and the
// "Help" settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "daluconvert/main_page.h"
#include "daluconvert_test_folder.h"

namespace dalu {
namespace {

using enum WindowPart;

// Each language command sets both the language number and the help file, and OnF1 reports the
// folder that goes with it. The cases run in sequence on one page, so each checks a switch away
// from the previous language and the last one returns to language 0.
TEST(DaluconvertMainPage, LanguageCommandsChooseTheHelpFile) {
    CCMainPage page;
    EXPECT_EQ(page.m_helpLanguage, 0);
    EXPECT_EQ(page.m_helpFile, "FarsDalu.Hlp");
    const struct {
        int command, language;
        const char *file, *folder;
    } cases[] = {{32780, 1, "ArabDalu.Hlp", "ar"},
                 {32783, 2, "EnglDalu.Hlp", "en"},
                 {32781, 0, "FarsDalu.Hlp", "fa"}};
    for (const auto& c : cases) {
        page.OnLanguage(c.command);
        EXPECT_EQ(page.m_helpLanguage, c.language) << c.command;
        EXPECT_EQ(page.m_helpFile, c.file) << c.command;
        EXPECT_EQ(page.OnF1().folder, c.folder) << c.command;
    }
    // 32772 is not one of the language commands, so the language stays at 0, where the last case
    // left it.
    page.OnLanguage(32772);  // About is no language
    EXPECT_EQ(page.m_helpLanguage, 0);
}

// A help click finds the first row that covers the control while the page it names is shown,
// and ends help mode whether or not it found one.
TEST(DaluconvertMainPage, HelpClickFindsTheRowOfTheControl) {
    // A case gives the clicked control (no value for a spot without a control), the page on
    // display, and the topic expected. No topic means no call is expected, and then the show value
    // is not checked.
    const struct {
        const char* what;
        std::optional<HelpTarget> target;
        WindowPart shown;
        std::optional<int> topic;
        HelpShow show;
    } cases[] = {
        {"Convert on the single page", HelpTarget{SinglePage, 1034}, SinglePage, 51018,
         HelpShow::Popup},
        {"Convert on the batch page", HelpTarget{BatchPage, 1035}, BatchPage, 51018,
         HelpShow::Popup},
        {"the Arabic help button", HelpTarget{Frame, 32780}, SinglePage, 51009, HelpShow::Popup},
        {"the Arabic option box", HelpTarget{SinglePage, 32780}, SinglePage, 51019,
         HelpShow::Topic},
        {"second tab", HelpTarget{Frame, 131}, BatchPage, 51016, HelpShow::Topic},
        {"Dalu2 source, first row left", HelpTarget{SinglePage, 1037}, SinglePage, 51007,
         HelpShow::Popup},
        {"Word7 source, fourth row right", HelpTarget{SinglePage, 1064}, SinglePage, 51002,
         HelpShow::Popup},
        {"Zarnegar source, last row left", HelpTarget{SinglePage, 1040}, SinglePage, 51003,
         HelpShow::Topic},
        {"Zarnegar target, last row left", HelpTarget{SinglePage, 1051}, SinglePage, 51004,
         HelpShow::Topic},
        {"Kateb source, the rest of the group", HelpTarget{SinglePage, 1045}, SinglePage, 51014,
         HelpShow::Topic},
        {"Dalu2 target, the rest of the group", HelpTarget{SinglePage, 1046}, SinglePage, 51017,
         HelpShow::Topic},
        {"the script", HelpTarget{BatchPage, 1021}, BatchPage, 51020, HelpShow::Topic},
        {"the script while the single page shows", HelpTarget{BatchPage, 1021}, SinglePage,
         std::nullopt, HelpShow::Topic},
        {"About has no row", HelpTarget{Frame, 32772}, SinglePage, std::nullopt, HelpShow::Topic},
        {"a spot without a control", std::nullopt, SinglePage, std::nullopt, HelpShow::Topic},
    };
    // Each case gets a fresh page, switched to English with 32783 so that any call found must name
    // EnglDalu.Hlp and the folder en. OnHelp then puts the page into help mode before the click.
    for (const auto& c : cases) {
        CCMainPage page;
        page.OnLanguage(32783);
        page.OnHelp();
        // Without help mode first, seeing m_helpMode false after the click would prove nothing
        // about the click ending it.
        ASSERT_TRUE(page.m_helpMode);
        const std::optional<HelpCall> call = page.OnHelpClick(c.target, c.shown);
        EXPECT_FALSE(page.m_helpMode) << c.what;
        // When the case expects no topic, the continue skips the field checks, which would
        // otherwise dereference an empty optional.
        ASSERT_EQ(call.has_value(), c.topic.has_value()) << c.what;
        if (!call) continue;
        EXPECT_EQ(call->topic, *c.topic) << c.what;
        EXPECT_EQ(call->show, c.show) << c.what;
        EXPECT_EQ(call->file, "EnglDalu.Hlp") << c.what;
        EXPECT_EQ(call->folder, "en") << c.what;
    }
}

// The first block saves language 1 through OnClose, and the second block reads the same file back
// with a fresh Settings. The block scopes close the first Settings before the second opens it.
TEST(DaluconvertMainPage, HelpSettingsAreKept) {
    testing::TestFolder folder;
    const auto file = folder.Path("daluconvert.conf");
    {
        auto settings = platform::Settings::InFile(file);
        // The page holds a pointer to settings, which is declared first and so outlives the page.
        CCMainPage page(&settings);
        page.OnLanguage(32780);
        const platform::Status saved = page.OnClose();
        ASSERT_TRUE(saved.ok()) << saved;
    }
    {
        auto settings = platform::Settings::InFile(file);
        CCMainPage page(&settings);
        EXPECT_EQ(page.m_helpLanguage, 1);
        EXPECT_EQ(page.m_helpFile, "ArabDalu.Hlp");
        // Numbers and names that mean nothing (an edited file) fall back to a language there is.
        settings.WriteInt("Help", "Language", 7);
        settings.WriteText("Help", "File Name", "Other.hlp");
        CCMainPage edited(&settings);
        EXPECT_EQ(edited.m_helpLanguage, 0);
        EXPECT_EQ(edited.HelpFolder(), "fa");
        // Language 2 alone would give en, yet the folder comes out ar, following the lower-case
        // Arabic file name rather than the number.
        settings.WriteInt("Help", "Language", 2);
        settings.WriteText("Help", "File Name", "arabdalu.hlp");
        EXPECT_EQ(CCMainPage(&settings).HelpFolder(), "ar");  // the file decides, in any case
    }
}

}  // namespace
}  // namespace dalu
