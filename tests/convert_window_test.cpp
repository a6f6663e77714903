// The convert window's model: its commands, status texts, settings and log, without a
// display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "convert/convert_window.h"

namespace dalu {
namespace {

namespace fs = std::filesystem;

// A FormView that counts Beep calls and, on each Refresh, records the window's Shape1 and Label3
// as a pair, so tests can compare the whole sequence of states the view was shown.
class RecordingView : public FormView {
public:
    // Keeps a reference to a pointer rather than the pointer itself: the fixture builds this view
    // before any window exists and sets the pointer afterwards, so each Refresh reads whichever
    // window the pointer names at that moment.
    explicit RecordingView(const ConvertWindow*& window) : window_(window) {}
    void Beep() override { ++beeps; }
    // Both values are copied into the pair when Refresh runs, so later changes to the window leave
    // recorded entries as they were.
    void Refresh() override { shown.emplace_back(window_->Shape1, window_->Label3); }

    int beeps = 0;
    std::vector<std::pair<int, std::string>> shown;

private:
    // Refers to the fixture's shown_, which is declared before view_, so the referenced pointer is
    // already constructed when the view binds to it.
    const ConvertWindow*& window_;
};

// Each test gets its own empty folder under the temp directory. The window is built on settings
// and log paths inside that folder, so nothing a test writes can reach another test or the user's
// own files.
class ConvertWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep folder names apart, for example
        // dalu-window-4242-SaveWritesTheRightWindowWithALineBreak under the temp directory.
        dir_ = fs::temp_directory_path() /
               ("dalu-window-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers from an earlier run that had the same id and name; one test counts the
        // folder's entries and needs it to start empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Only the test folder itself exists here; the config and data subfolders under the paths
        // from Files() are not created, so a fresh window finds no settings file.
        window_ = std::make_unique<ConvertWindow>(Files(), &view_);
        // From here on, every Refresh records this window's fields.
        shown_ = window_.get();
    }
    // Also removes any settings and log the window wrote under the folder.
    void TearDown() override { fs::remove_all(dir_); }

    // Both paths point into subfolders that stay absent until the window or a test creates them.
    ConvertWindow::Files Files() const {
        return {dir_ / "config" / "convert" / "text.inf", dir_ / "data" / "convert" / "proc.log"};
    }
    // Binary mode keeps CR LF as written. A file that cannot be opened yields an empty string,
    // because the iterator starts at end of stream.
    std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next line reads it.
    void WriteBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // An absolute path string inside the test folder, in the form a user would type into Text1 or
    // Text5.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
    const ConvertWindow* shown_ = nullptr;
    RecordingView view_{shown_};
    // Declared last, so it is destroyed first: the window never outlives the view it was given.
    std::unique_ptr<ConvertWindow> window_;
};

TEST_F(ConvertWindowTest, StartsWithDefaultsWithoutSettingsFile) {
    ConvertWindow& w = *window_;
    // Label3 already holds the starting status before Load runs; Load clears it.
    EXPECT_EQ(w.Label3, kStatusStarting);
    w.Load();
    EXPECT_EQ(w.Text1, "/");
    EXPECT_EQ(w.Text5, "/");
    EXPECT_EQ(w.Text3, "<align");
    EXPECT_EQ(w.Text4, "<p align");
    EXPECT_EQ(w.Label3, "");
    EXPECT_EQ(w.Shape1, 0);
    // The default geometry equals a value-initialized WindowGeometry.
    EXPECT_EQ(w.geometry, WindowGeometry{});
    EXPECT_EQ(w.Note, "");
}

// Without a home folder there is no place for the settings or the log: the window starts from
// the defaults, writes neither, and says so when a log was asked for. A settings file that is
// not one is named in a note.
TEST_F(ConvertWindowTest, NoHomeFolderAndABrokenSettingsFile) {
    // Empty Files: this window has neither a settings path nor a log path.
    ConvertWindow w(ConvertWindow::Files{}, &view_);
    w.Load();
    EXPECT_EQ(w.Text3, "<align");
    // Unload still reports success even though there is nowhere to save.
    EXPECT_TRUE(w.Unload());
    WriteBytes(dir_ / "in.txt", "<align");
    w.Text1 = Path("in.txt");
    w.Text5 = Path("out.txt");
    w.Check2 = true;
    w.replout();
    EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "<p align");
    EXPECT_NE(w.Note.find("no log is written"), std::string::npos) << w.Note;
    // Only in.txt and out.txt are in the folder, so neither a settings file nor a log, nor their
    // folders, was created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);

    fs::create_directories(Files().settings.parent_path());
    // The window below is built only after these bytes are on disk, so its Load reads them.
    WriteBytes(Files().settings, "\x01\x02 not settings");
    ConvertWindow broken(Files(), &view_);
    broken.Load();
    EXPECT_EQ(broken.Text3, "<align");
    // The note names the settings file that could not be read, while the window falls back to the
    // defaults.
    EXPECT_NE(broken.Note.find(Files().settings.string()), std::string::npos) << broken.Note;
}

TEST_F(ConvertWindowTest, SettingsSurviveClosingAndOpening) {
    ConvertWindow& w = *window_;
    w.Load();
    w.Text1 = Path("in.txt");
    w.Text5 = Path("out.txt");
    w.Text3 = "\u0643\r\nb\r\n";
    w.Text4 = "\u06A9\r\nB\r\n";
    // The negative first value and the non-ASCII, CR LF text in Text3 and Text4 check that these
    // survive the save and reload unchanged.
    w.geometry = {-30, 200, 8000, 6000};
    ASSERT_TRUE(w.Unload()) << w.Note;

    // A second window on the same paths, with no view, reads back what Unload stored.
    ConvertWindow again(Files());
    again.Load();
    EXPECT_EQ(again.Text1, w.Text1);
    EXPECT_EQ(again.Text5, w.Text5);
    EXPECT_EQ(again.Text3, w.Text3);
    EXPECT_EQ(again.Text4, w.Text4);
    EXPECT_EQ(again.geometry, w.geometry);
}

TEST_F(ConvertWindowTest, ViewShowsTheInputFileOrWhyNot) {
    ConvertWindow& w = *window_;
    WriteBytes(dir_ / "about1.txt", "<align=right>\r\n\u0633\u0644\u0627\u0645\r\n");
    w.Text1 = Path("about1.txt");
    w.view();
    // Frame1 holds only the file name, without its folder.
    EXPECT_EQ(w.Frame1, "about1.txt");
    EXPECT_EQ(w.Text2, "<align=right>\r\n\u0633\u0644\u0627\u0645\r\n");
    EXPECT_EQ(w.Note, "");

    // A code page 1256 file is kept byte for byte, with a note that it is not UTF-8.
    const std::string cp1256 = "\xD3\xE1\xC7\xE3 <align>\r\n";
    // These bytes are compared byte for byte, whatever they spell.
    WriteBytes(dir_ / "cp1256.txt", cp1256);
    w.Text1 = Path("cp1256.txt");
    w.view();
    EXPECT_EQ(w.Text2, cp1256);
    EXPECT_EQ(w.Note, kNotUtf8);
    w.Text1 = Path("about1.txt");
    w.view();
    // Viewing a UTF-8 file afterwards clears the note, so Note reflects only the latest view.
    EXPECT_EQ(w.Note, "");

    w.Text1 = Path("none.txt");
    w.view();
    EXPECT_EQ(w.Frame1, "No File");
    // The message repeats the path as it was typed.
    EXPECT_EQ(w.Text2, Path("none.txt") + " doesn't exist.");

    w.Text1 = dir_.string();  // a folder is no file
    w.view();
    EXPECT_EQ(w.Frame1, "No File");

    // A name without a folder is the caption as it stands.
    const fs::path before = fs::current_path();
    // The working directory is restored right after view, before any check, so later tests and
    // TearDown see the original directory.
    fs::current_path(dir_);
    w.Text1 = "about1.txt";
    w.view();
    fs::current_path(before);
    EXPECT_EQ(w.Frame1, "about1.txt");
}

TEST_F(ConvertWindowTest, ReplConvertsLeftIntoRightAndSavesSettings) {
    ConvertWindow& w = *window_;
    w.Load();
    w.Text2 = "<align=x> <ALIGN=y>\r\n";
    w.Text3 = "<align\r\n";
    w.Text4 = "<p align\r\n";
    w.Text6 = "old";
    // Check1 is false, so the search is case-insensitive: "<align" matches both "<align" and
    // "<ALIGN", and the old Text6 is replaced entirely.
    w.repl();
    EXPECT_EQ(w.Text6, "<p align=x> <p align=y>\r\n");
    EXPECT_EQ(w.Label3, kStatusFinished);
    EXPECT_EQ(w.Shape1, w.Shape1Full);
    EXPECT_EQ(view_.beeps, 1);
    ASSERT_FALSE(view_.shown.empty());
    // The first refresh of a command shows 0 together with the reading status.
    EXPECT_EQ(view_.shown.front(), std::make_pair(0, std::string(kStatusReading)));
    const platform::Result<std::optional<ConvertSettings>> stored =
        ReadSettingsFile(Files().settings);
    // repl saved the settings: the stored find text is Text3 exactly as entered, including its CR
    // LF.
    ASSERT_TRUE(stored.ok() && *stored) << stored.status();
    EXPECT_EQ((*stored)->find, "<align\r\n");

    w.Check1 = true;  // match case
    w.repl();
    // With Check1 set, only the lower-case "<align" is replaced.
    EXPECT_EQ(w.Text6, "<p align=x> <ALIGN=y>\r\n");
}

TEST_F(ConvertWindowTest, ProgressBarAndStatusWhileScanning) {
    ConvertWindow& w = *window_;
    // A full value of 10 over 5 letters gives whole steps of 2.
    w.Shape1Full = 10;
    w.Text2 = "abcde";
    w.Text3 = "c";
    w.Text4 = "X";
    w.repl();
    EXPECT_EQ(w.Text6, "abXde");
    // 10 over 5 letters: 2 at every position; after the match at 3 the status says so.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, std::string(kStatusReading)},   {2, std::string(kStatusSearching)},
        {4, std::string(kStatusSearching)}, {6, std::string(kStatusSearching)},
        {8, std::string(kStatusFound)},     {10, std::string(kStatusSearching)},
    };
    // The comparison is exact, so an extra refresh, a missing one or statuses in a different order
    // all fail it.
    EXPECT_EQ(view_.shown, expected);

    // An empty left window converts to nothing, and the bar is full.
    view_.shown.clear();
    w.Text2.clear();
    w.repl();
    EXPECT_EQ(w.Text6, "");
    // Shape1Full is still 10 from above, and the empty text leaves Shape1 at that full value.
    EXPECT_EQ(w.Shape1, 10);
    EXPECT_EQ(w.Label3, kStatusFinished);
}

TEST_F(ConvertWindowTest, Repl2ConvertsTheRightWindowInPlace) {
    ConvertWindow& w = *window_;
    w.Text3 = "a\r\n";
    w.Text4 = "b\r\n";
    w.repl2();
    // An empty right window is replaced by the kRightWindowEmpty text; the command still finishes
    // and beeps.
    EXPECT_EQ(w.Text6, kRightWindowEmpty);
    EXPECT_EQ(w.Label3, kStatusFinished);
    EXPECT_EQ(view_.beeps, 1);

    w.Text6 = "banana";
    w.repl2();
    // Each of the three a's becomes b: "banana" turns into "bbnbnb".
    EXPECT_EQ(w.Text6, "bbnbnb");
}

TEST_F(ConvertWindowTest, ReploutConvertsFileIntoFile) {
    ConvertWindow& w = *window_;
    WriteBytes(dir_ / "in.txt", "one two\r\nthree");
    w.Text1 = Path("in.txt");
    w.Text5 = Path("out.txt");
    w.Text3 = "one\r\nthree";
    w.Text4 = "1\r\n3";
    w.replout();
    // "one" becomes "1" and "three" becomes "3". Unlike Save, no line break is added after the
    // last one.
    EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "1 two\r\n3");  // ends as the input ends
    EXPECT_EQ(w.Label3, kStatusFinished);
    EXPECT_EQ(view_.beeps, 1);

    w.Text1 = Path("none.txt");
    w.Text5 = Path("out2.txt");
    w.replout();
    // A missing input puts the message in Label3, creates no output file and still beeps, which
    // brings the count to 2.
    EXPECT_EQ(w.Label3, Path("none.txt") + " doesn't exist.");
    EXPECT_FALSE(fs::exists(dir_ / "out2.txt"));
    EXPECT_EQ(view_.beeps, 2);

    w.Text1 = Path("in.txt");
    w.Text5 = Path("no-such-folder/out.txt");
    w.replout();
    // An output path inside a folder that does not exist is reported in Label3.
    EXPECT_NE(w.Label3.find("cannot open"), std::string::npos) << w.Label3;
}

TEST_F(ConvertWindowTest, SaveWritesTheRightWindowWithALineBreak) {
    ConvertWindow& w = *window_;
    w.Text5 = Path("out.txt");
    w.Text6 = "\u0645\u062A\u0646";
    w.Save();
    // Save appends CR LF to Text6.
    EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "\u0645\u062A\u0646\r\n");
    EXPECT_EQ(w.Label3, kStatusSaved);
    EXPECT_EQ(view_.beeps, 1);
}

TEST_F(ConvertWindowTest, LogWhenTickedAndItsPathInTheNote) {
    ConvertWindow& w = *window_;
    w.Text1 = "/in/about1.txt";
    w.Text2 = "x";
    w.Text3 = "x";
    w.Text4 = "y";
    w.repl();
    // With Check2 clear, no log file is made and Note stays empty.
    EXPECT_FALSE(fs::exists(Files().log));
    EXPECT_EQ(w.Note, "");

    w.Check2 = true;
    w.repl();
    const std::string log = ReadBytes(Files().log);
    EXPECT_EQ(
        log.rfind("Program Started\r\nFile [/in/about1.txt] opened!\r\nGetting Items...\r\n", 0),
        0u)
        << log;
    EXPECT_NE(log.find("  Found [x] and Replaced by [y]\r\n"), std::string::npos);
    EXPECT_NE(w.Note.find(Files().log.string()), std::string::npos) << w.Note;

    // A new command writes a new log.
    w.Text2 = "z";
    w.repl();
    // Text2 "z" has no x, so the log has no Found line: each command rewrites the log instead of
    // appending to it.
    EXPECT_EQ(ReadBytes(Files().log).find("Found"), std::string::npos);
}

TEST_F(ConvertWindowTest, SearchLineWithoutReplaceLineIsNoted) {
    ConvertWindow& w = *window_;
    w.Text2 = "abc";
    w.Text3 = "a\r\nb\r\nc";
    w.Text4 = "A";
    w.repl();
    // Only "a" has a replace line; b and c are replaced by nothing, so "abc" becomes just "A".
    EXPECT_EQ(w.Text6, "A");
    EXPECT_NE(w.Note.find("Search line 2 and 1 more have no replace line"), std::string::npos)
        << w.Note;
}

TEST_F(ConvertWindowTest, StatusTextsFocusAndKeys) {
    ConvertWindow& w = *window_;
    const std::pair<Control, std::string_view> hovers[] = {
        {Control::Check1, "Select MATCH condition or NOT"},
        {Control::Check2, "Select LOG actives or NOT!"},
        {Control::Command1, "View input file at left window"},
        {Control::Command2, "Convert from left window to right window"},
        {Control::Command3, "Convert from input file to output file"},
        {Control::Command4, "Convert from right window to itself"},
        {Control::Command5, "Save content of right window into output file"},
        {Control::Text1, "Path and name of input file"},
        {Control::Text2, "Left window (input)"},
        {Control::Text3, "Search window"},
        {Control::Text4, "Replace window"},
        {Control::Text5, "Path and name of output file"},
        {Control::Text6, "Right window (output)"},
    };
    // Hovering over each control puts that control's hover text into Label3.
    for (const auto& [control, text] : hovers) {
        w.OnMouseMove(control);
        EXPECT_EQ(w.Label3, text);
    }

    const std::tuple<Control, bool, std::string_view> checks[] = {
        {Control::Check1, true, "Search strings Must be in same case!"},
        {Control::Check1, false, "Search strings can be in deferent cases!"},
        {Control::Check2, true, "LOG all works in <proc.log>!"},
        {Control::Check2, false, "Don't log anything - Do speed!"},
    };
    for (const auto& [box, ticked, text] : checks) {
        (box == Control::Check1 ? w.Check1 : w.Check2) = ticked;
        w.OnCheckChanged(box);
        EXPECT_EQ(w.Label3, text);
        // Label3 is cleared so the next check shows that the space key alone sets the same text
        // again.
        w.Label3.clear();
        EXPECT_FALSE(w.OnKeyPress(box, ' '));
        EXPECT_EQ(w.Label3, text);
    }

    // In Text4, key code 1 returns true and a plain letter returns false.
    EXPECT_TRUE(w.OnKeyPress(Control::Text4, 1));
    EXPECT_FALSE(w.OnKeyPress(Control::Text4, 'a'));

    EXPECT_TRUE(w.OnGotFocus(Control::Text1));
    EXPECT_EQ(w.defaultButton, Control::Command1);
    w.Text1 = Path("none.txt");
    // Press with Command1 runs view, which is why Frame1 then reads "No File".
    w.Press(w.defaultButton);  // Enter in the input path views the file
    EXPECT_EQ(w.Frame1, "No File");
    w.OnLostFocus(Control::Text1);
    EXPECT_EQ(w.defaultButton, Control::None);
    EXPECT_TRUE(w.OnGotFocus(Control::Text5));
    EXPECT_EQ(w.defaultButton, Control::Command3);
    // Text2 sets no default button and returns false.
    EXPECT_FALSE(w.OnGotFocus(Control::Text2));
}

TEST_F(ConvertWindowTest, SetallKeepsTheWindowBigEnough) {
    ConvertWindow& w = *window_;
    w.geometry = {10, 20, 2199, 4599};
    // Values one unit below 2200 and 4600 in the last two fields are replaced by 5640 and 5745,
    // while the first two values are kept.
    w.setall();
    EXPECT_EQ(w.geometry, (WindowGeometry{10, 20, 5640, 5745}));
    w.geometry = {10, 20, 2200, 4600};
    w.setall();
    // Exactly 2200 and 4600 is large enough and stays unchanged.
    EXPECT_EQ(w.geometry, (WindowGeometry{10, 20, 2200, 4600}));
}

}  // namespace
}  // namespace dalu
