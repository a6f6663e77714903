// halvocon's option set and font map: their settings, their dialogs' rules, and what they do to
// a conversion.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "halvocon/font_map.h"
#include "halvocon/option_set.h"
#include "platform/settings.h"
#include "tests/halvocon_test_support.h"

namespace dalu {
namespace {

namespace body = testing::body;

// Each test gets its own settings file, named after the process and the test, so tests that run
// side by side never share a store.
class HalvoSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() /
                ("halvocon-settings-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
        // Removing any file left by an earlier run means every test starts from an empty store
        // unless it writes one with WriteIni.
        std::filesystem::remove(file_);
    }
    void TearDown() override { std::filesystem::remove(file_); }

    // Every call makes a new Settings over the same file, so a test can write through one object
    // and check the values through another that reads the file again.
    platform::Settings Settings() const { return platform::Settings::InFile(file_); }
    void WriteIni(const std::string& text) const { std::ofstream(file_) << text; }

    std::filesystem::path file_;
};

// ---------------------------------------------------------------------------------------------
// The option set
// ---------------------------------------------------------------------------------------------

TEST_F(HalvoSettingsTest, AnEmptyStoreGivesTheDefaultsAndStoringWritesThem) {
    // With nothing stored, the working values equal the defaults and the saved copy equals the
    // working one.
    OptionSet options(Settings());
    EXPECT_EQ(options.working, DefaultOptionValues());
    EXPECT_EQ(options.saved, options.working);
    EXPECT_TRUE(options.IsOn(Option::Fonts));
    EXPECT_EQ(options.Word(Option::StartParag), "P align=justify");
    EXPECT_FALSE(options.IsOn(Option::Arc));
    {
        platform::Settings s = Settings();
        // Store runs in its own block, and the checks below read through a new Settings object, so
        // they see what reached the file rather than what one object holds.
        options.Store(s);
    }
    const platform::Settings s = Settings();
    // Switches are stored as integers under "Options/Flags" and texts under "Options/Strings"; the
    // fallbacks of -1 and "" make a missing key fail the check.
    EXPECT_EQ(s.ReadInt("Options/Flags", "Annote", -1), 1);
    EXPECT_EQ(s.ReadInt("Options/Flags", "Options", -1), 1);
    EXPECT_EQ(s.ReadText("Options/Strings", "Annotate", ""), "Sup");
    EXPECT_EQ(s.ReadText("Options/Strings", "One table", ""), "One table");
    EXPECT_EQ(OptionSet(s).working, DefaultOptionValues());
}

TEST_F(HalvoSettingsTest, AnIniFileNamesTheSectionsAsTheRegistryDid) {
    // The sections are written with backslashes while the code asks for "Options/Flags", so the
    // test shows that the slash maps to a backslash in the file; the quotes around a value are
    // dropped and its inner spaces are kept.
    WriteIni("[Options\\Flags]\nArc=1\nFonts=0\n"
             "[Options\\Strings]\nBegin=\"<!-- \"\nEnd=\" -->\"\n");
    const OptionSet options(Settings());
    EXPECT_TRUE(options.IsOn(Option::Arc));
    EXPECT_FALSE(options.IsOn(Option::Fonts));
    EXPECT_EQ(options.Begin(), "<!-- ");
    EXPECT_EQ(options.End(), " -->");
    EXPECT_TRUE(options.IsOn(Option::Annote)) << "a key not in the file keeps its default";
}

TEST_F(HalvoSettingsTest, TheOptionsDialog) {
    OptionSet options;
    OptionDialog dialog(options);
    dialog.OnInitDialog();
    // Turns an Option into the index of its slot in the dialog's m_check and m_text arrays.
    const auto at = [](Option o) { return static_cast<std::size_t>(o); };
    EXPECT_TRUE(dialog.m_check[at(Option::SelectOptions)]);
    EXPECT_TRUE(dialog.m_check[at(Option::Fonts)]);
    EXPECT_FALSE(dialog.m_check[at(Option::Arc)]);
    EXPECT_TRUE(dialog.IsEnabled(1041)) << "the Fonts edit box, its box ticked";
    EXPECT_FALSE(dialog.IsEnabled(1058)) << "the Arc edit box, its box clear";
    EXPECT_TRUE(dialog.IsEnabled(1021)) << "the Arc check box";
    EXPECT_TRUE(dialog.IsEnabled(1054)) << "Begin";

    // An element ticked: its edit box follows.
    dialog.m_check[at(Option::Arc)] = true;
    // OnElementClicked reads the ticks again, so ticking Arc by hand enables its edit box.
    dialog.OnElementClicked();
    EXPECT_TRUE(dialog.IsEnabled(1058));

    // "Select options" cleared: every element off, every control from 1006 to 1078 disabled.
    dialog.m_check[at(Option::SelectOptions)] = false;
    // Clearing "Select options" clears every element and disables every control whose id is 1006
    // or more; the check on 1005 shows that a control below that range stays enabled.
    dialog.OnSelectOptions();
    for (const OptionRow& row : kOptionTable) {
        if (IsElement(row.option)) {
            EXPECT_FALSE(dialog.m_check[at(row.option)]) << row.switchKey;
        }
        if (row.checkBoxId >= 1006) {
            EXPECT_FALSE(dialog.IsEnabled(row.checkBoxId)) << row.caption;
        }
        if (row.editBoxId >= 1006) {
            EXPECT_FALSE(dialog.IsEnabled(row.editBoxId)) << row.caption;
        }
    }
    EXPECT_TRUE(dialog.IsEnabled(1005));
    // ... and ticked again: the earlier choices come back, Arc included.
    dialog.m_check[at(Option::SelectOptions)] = true;
    // Ticking the box again brings back the ticks from before it was cleared: Arc, ticked by hand
    // above, is back, and Time is still clear.
    dialog.OnSelectOptions();
    EXPECT_TRUE(dialog.m_check[at(Option::Arc)]);
    EXPECT_TRUE(dialog.m_check[at(Option::Fonts)]);
    EXPECT_FALSE(dialog.m_check[at(Option::Time)]);

    // "All options" ticks every element and enables every edit box.
    dialog.m_check[at(Option::AllOptions)] = true;
    dialog.OnAllOptions();
    EXPECT_TRUE(dialog.m_check[at(Option::Time)]);
    EXPECT_TRUE(dialog.IsEnabled(1070));

    // Begin or End longer than 30 characters is refused.
    std::string error;
    dialog.m_text[at(Option::End)] = std::string(31, '>');
    EXPECT_FALSE(dialog.OnOK(error));
    EXPECT_EQ(error, "Enter no more than 30 characters.");
    // These two bytes count as one character, which makes 31 bytes but 30 characters, so the limit
    // counts characters and not bytes.
    dialog.m_text[at(Option::End)] = "\xD9\x80" + std::string(29, '>');  // 30 characters
    EXPECT_TRUE(dialog.OnOK(error));
    // OnOK copies the dialog's ticks into options.working, which is why Time and AllOptions now
    // read 1.
    EXPECT_EQ(options.working.Switch(Option::Time), 1);
    EXPECT_EQ(options.working.Switch(Option::AllOptions), 1);

    // Cancel goes back to the saved copy.
    dialog.OnCancel();
    // OnOK left options.saved as it was, so OnCancel brings working back to a copy in which Time
    // is still 0.
    EXPECT_EQ(options.working.Switch(Option::Time), 0);
}

// Clearing "Select options" and pressing OK turns every element off for the conversion; the
// next time the dialog opens, ticking it brings the earlier choices back.
TEST_F(HalvoSettingsTest, SelectOptionsClearedConvertsWithoutElementsAndComesBack) {
    {
        platform::Settings s = Settings();
        OptionSet options(s);
        options.working.Switch(Option::Arc) = 1;
        // Making this the saved copy as well means the dialog opens with Arc ticked, so there is
        // an earlier choice for the test to get back.
        options.saved = options.working;
        OptionDialog dialog(options);
        dialog.OnInitDialog();
        dialog.m_check[static_cast<std::size_t>(Option::SelectOptions)] = false;
        dialog.OnSelectOptions();
        std::string error;
        ASSERT_TRUE(dialog.OnOK(error));
        // Storing after OK writes the set with every element off, which the loop below checks for
        // each element row.
        options.Store(s);
    }

    const OptionSet stored(Settings());
    for (const OptionRow& row : kOptionTable) {
        if (IsElement(row.option)) {
            EXPECT_FALSE(stored.IsOn(row.option)) << row.switchKey;
        }
    }
    // With every element off, the font change, record 213 and the paragraph end give no markup;
    // only the two 0x41 bytes, each written as \xC7, and the line end remain.
    const testing::DocumentBytes doc = testing::Document(body::Join({
        body::LineHead(), body::Font(7), body::Bytes({0x41, 0x41}), body::Record(213, {}),
        body::ParagraphEnd(),
    }));
    EXPECT_EQ(testing::ConvertToHtml(doc, stored).html, "\xC7\xC7\r\n");

    // The dialog is built from a set loaded fresh from the file, so the Fonts and Arc ticks that
    // come back were restored from the store, not from memory.
    OptionSet again(Settings());
    OptionDialog dialog(again);
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.m_check[static_cast<std::size_t>(Option::Fonts)]);
    dialog.m_check[static_cast<std::size_t>(Option::SelectOptions)] = true;
    dialog.OnSelectOptions();
    EXPECT_TRUE(dialog.m_check[static_cast<std::size_t>(Option::Fonts)]);
    EXPECT_TRUE(dialog.m_check[static_cast<std::size_t>(Option::Arc)]);
}

// ---------------------------------------------------------------------------------------------
// The font map
// ---------------------------------------------------------------------------------------------

TEST_F(HalvoSettingsTest, FontMapEntriesAndZoomAsStored) {
    // ParseFontMapEntry splits at the first '/': the code is before it and the HTML name is the
    // rest, so "A/B/C" gives "B/C"; with no slash the name is empty.
    const std::pair<const char*, FontMapEntry> entries[] = {
        {"ZAR/Lotus", {"ZAR", "Lotus"}},
        {"TMS/Times New Roman", {"TMS", "Times New Roman"}},
        {"TIT", {"TIT", ""}},
        {"A/B/C", {"A", "B/C"}},
        {"", {"", ""}},
    };
    for (const auto& [text, entry] : entries) EXPECT_EQ(ParseFontMapEntry(text), entry) << text;

    // Leading white space and trailing text are ignored; text with no number, zero and negative
    // values all fall back to 1.5.
    const std::pair<const char*, double> zooms[] = {
        {"1.50", 1.5}, {"2", 2.0}, {" 1.25x", 1.25}, {"x", 1.5}, {"", 1.5}, {"0", 1.5}, {"-1", 1.5},
    };
    for (const auto& [text, zoom] : zooms) EXPECT_EQ(ParseZoom(text), zoom) << text;
    EXPECT_EQ(FormatZoom(1.5), "1.5");
    // FormatZoom drops trailing zeros and rounds to three decimals, so 1.23456 gives "1.235".
    EXPECT_EQ(FormatZoom(1.23456), "1.235");

    {
        platform::Settings s = Settings();
        // Store writes a Count, the entries as "code/name" under keys numbered from 1, and the
        // Zoom.
        FontMap{{{"ZAR", "Lotus"}, {"TMS", "Times New Roman"}}, 1.25}.Store(s);
    }
    const platform::Settings s = Settings();
    EXPECT_EQ(s.ReadInt("Font List", "Count", 0), 2);
    EXPECT_EQ(s.ReadText("Font List", "2", ""), "TMS/Times New Roman");
    EXPECT_EQ(s.ReadText("Font List", "Zoom", ""), "1.25");
    EXPECT_EQ(FontMap::Load(s), (FontMap{{{"ZAR", "Lotus"}, {"TMS", "Times New Roman"}}, 1.25}));
    // A file that does not exist loads as a default FontMap.
    EXPECT_EQ(FontMap::Load(platform::Settings::InFile(file_.string() + "-none")), FontMap{});
}

// A stub editor that records every map it is shown; on OK it renames the first row and sets the
// zoom to 2.0.
struct RecordingEditor : FontMapEditor {
    bool ok = false;
    std::string rename;  // the first row's new name on OK
    std::vector<FontMap> shown;
    bool EditGrownMap(FontMap& map) override {
        shown.push_back(map);
        if (ok && !rename.empty()) map.entries[0].htmlName = rename;
        if (ok) map.zoom = 2.0;
        return ok;
    }
};

TEST_F(HalvoSettingsTest, TheMapGrowsForFontsItDoesNotKnow) {
    std::vector<DocumentFontName> fonts = {{"ZAR", "ZAR"}, {"TMS", "TMS"}, {"ZAR", "ZAR"}};
    // An empty map: the font list shows ZAR and TMS, each under its own name; Cancel keeps them.
    RecordingEditor cancel;
    FontMap map;
    // ApplyFontMap returns the zoom, 1.5 for an empty map; ZAR is listed twice in the document but
    // shown only once, and on Cancel each font keeps its own code as its name.
    EXPECT_EQ(ApplyFontMap(map, fonts, &cancel), 1.5);
    ASSERT_EQ(cancel.shown.size(), 1u);
    EXPECT_EQ(cancel.shown[0].entries,
              (std::vector<FontMapEntry>{{"ZAR", "ZAR"}, {"TMS", "TMS"}}));
    EXPECT_EQ(fonts[0].htmlName, "ZAR");
    EXPECT_EQ(fonts[1].htmlName, "TMS");

    // OK with a new name and zoom: they are used.
    RecordingEditor ok;
    ok.ok = true;
    ok.rename = "Lotus";
    FontMap empty;
    EXPECT_EQ(ApplyFontMap(empty, fonts, &ok), 2.0);
    EXPECT_EQ(fonts[0].htmlName, "Lotus");
    // The new name reaches every document font with that code, here the second ZAR at index 2.
    EXPECT_EQ(fonts[2].htmlName, "Lotus");

    // A map that knows every code shows nothing; of two entries for one code the later wins.
    RecordingEditor unused;
    FontMap known{{{"ZAR", "Old"}, {"TMS", "Arial"}, {"ZAR", "New"}}, 1.0};
    // Every code is known, so the editor is never asked and the map's own zoom of 1.0 is returned.
    EXPECT_EQ(ApplyFontMap(known, fonts, &unused), 1.0);
    EXPECT_TRUE(unused.shown.empty());
    EXPECT_EQ(fonts[0].htmlName, "New");
    EXPECT_EQ(fonts[1].htmlName, "Arial");
}

TEST_F(HalvoSettingsTest, TheFontListDialog) {
    WriteIni("[Font List]\nCount=2\n1=ZAR/Lotus\n2=TMS/Times\nZoom=1.50\n");
    // The dialog loads its rows from the store and selects the first row.
    FontListDialog dialog(Settings());
    ASSERT_EQ(dialog.m_rows.size(), 2u);
    EXPECT_EQ(dialog.m_selection, 0u);
    dialog.m_selection = 1;
    // OnModify gives a ModifyDialog for the selected row, or nothing when the list is empty, as
    // the last check shows.
    std::optional<ModifyDialog> modify = dialog.OnModify();
    ASSERT_TRUE(modify);
    EXPECT_EQ(modify->m_code, "TMS");
    EXPECT_EQ(modify->m_htmlName, "Times");
    std::string error;
    modify->m_htmlName = std::string(26, 'x');
    EXPECT_FALSE(modify->OnOK(error));
    EXPECT_EQ(error, "Enter no more than 25 characters.");
    modify->m_htmlName = "Times New Roman";
    ASSERT_TRUE(modify->OnOK(error));
    // ApplyModify writes the edited name back into the selected row; OnOK then stores the rows and
    // the zoom set above.
    dialog.ApplyModify(*modify);
    dialog.m_zoom = 1.2;
    {
        platform::Settings s = Settings();
        dialog.OnOK(s);
    }
    EXPECT_EQ(FontMap::Load(Settings()),
              (FontMap{{{"ZAR", "Lotus"}, {"TMS", "Times New Roman"}}, 1.2}));
    EXPECT_FALSE(FontListDialog(FontMap{}).OnModify()) << "nothing to modify in an empty list";
}

TEST_F(HalvoSettingsTest, TheConverterAppliesTheMapWhenFontsAreOn) {
    // A host that counts its calls: it loads a map that knows only ZAR and cancels any edit.
    struct Host : ConverterHost {
        int loads = 0, edits = 0;
        FontMap LoadFontMap() override {
            ++loads;
            return {{{"ZAR", "Lotus"}}, 2.0};
        }
        bool EditGrownMap(FontMap&) override {
            ++edits;
            return false;
        }
    } host;
    const testing::DocumentBytes doc =
        testing::Document(body::Join({body::Font(7), body::Text("AA"), body::Font(23),
                                      body::Text("aa")}));
    const auto c = testing::ConvertToHtml(doc, testing::OnlyElements({Option::Fonts}), &host);
    EXPECT_EQ(host.loads, 1);
    EXPECT_EQ(host.edits, 1) << "the template's fonts other than ZAR are new";
    // ZAR is given its mapped name, Lotus; TMS keeps its own code because the edit was cancelled.
    EXPECT_EQ(testing::TagsNamed(c.outline, "font"),
              (std::vector<std::string>{"font face=Lotus style=font-size:28; Weight:700",
                                        "font face=TMS style=font-size:16"}));
    // With the Fonts element off, the converter never loads the map.
    testing::ConvertToHtml(doc, testing::OnlyElements({}), &host);
    EXPECT_EQ(host.loads, 1) << "no map without the Fonts element";
}

}  // namespace
}  // namespace dalu
