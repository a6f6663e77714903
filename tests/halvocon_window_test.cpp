// halvocon's main window without its widgets: typed names, output patterns, the run over the
// documents of a pattern, the file header and footer, the messages.
#include "halvocon/main_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "halvocon/paths.h"
#include "platform/settings.h"
#include "tests/halvocon_test_support.h"

namespace dalu {
namespace {

namespace body = testing::body;
using testing::DocumentBytes;

// Each case gives what the user typed, the full path kept from before, the path the name should
// resolve to, and the text the box should then show. A name without a leading slash is taken
// relative to the folder of the kept path. For example, "../out.htm" against /web/a/x.htm resolves
// to /web/out.htm. Leading ".." steps that would pass the root stop at "/". Once ".." is used, the
// box shows only the file name. A pattern such as "*.zar" is left unexpanded both in the path and
// in the box.
TEST(HalvoPathsTest, TypedNames) {
    struct Case {
        const char* typed;
        const char* kept;
        const char* path;
        const char* box;
    };
    const Case cases[] = {
        {"/web/a/x.htm", "/web/a/x.htm", "/web/a/x.htm", "/web/a/x.htm"},
        {"/other/y.htm", "/web/a/x.htm", "/other/y.htm", "/other/y.htm"},
        {"y.htm", "/web/a/x.htm", "/web/a/y.htm", "y.htm"},
        {"sub/y.htm", "/web/a/x.htm", "/web/a/sub/y.htm", "sub/y.htm"},
        {"../out.htm", "/web/a/x.htm", "/web/out.htm", "out.htm"},
        {"../../out.htm", "/web/a/x.htm", "/out.htm", "out.htm"},
        {"../../../out.htm", "/web/a/x.htm", "/out.htm", "out.htm"},
        {"../sub/out.htm", "/web/a/x.htm", "/web/sub/out.htm", "out.htm"},
        {"*.zar", "/docs/letter.zar", "/docs/*.zar", "*.zar"},
    };
    for (const Case& c : cases) {
        const ResolvedName r = ResolveTypedName(c.typed, c.kept);
        EXPECT_EQ(r.path, c.path) << c.typed;
        EXPECT_EQ(r.box, c.box) << c.typed;
    }
}

// The star in the output pattern takes the input's name up to its first dot, so "letter.old.zar"
// gives "letter". A ".*" ending takes the input's extension, or nothing if the input has none. A
// bare "*" with no dot is kept as it is. A pattern without a star is used unchanged.
TEST(HalvoPathsTest, OutputNamesFromAPattern) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/docs/letter.zar", "/web/*.htm", "/web/letter.htm"},
        {"/docs/letter.old.zar", "/web/*.htm", "/web/letter.htm"},
        {"/docs/letter.zar", "/web/x*.htm", "/web/xletter.htm"},
        {"/docs/letter.zar", "/web/*.*", "/web/letter.zar"},
        {"/docs/letter.zar", "/web/page.*", "/web/page.zar"},
        {"/docs/letter", "/web/page.*", "/web/page"},
        {"/docs/letter.zar", "/web/*", "/web/*"},
        {"/docs/letter.zar", "/web/one.htm", "/web/one.htm"},
    };
    for (const auto& [input, pattern, output] : cases) {
        EXPECT_EQ(HalvoOutputName(input, pattern), output) << pattern;
    }
}

// The meta element goes straight after the opening head tag, even when that tag is in capitals or
// carries attributes, and is joined to it with CRLF. Text without a head element gets the meta in
// front, followed by CRLF; "<header>" does not count as a head element.
TEST(HalvoPathsTest, TheMetaElementForUtf8) {
    const std::string start = "<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n</head>\r\n<body";
    EXPECT_EQ(WithUtf8Meta(HalvoWindow::kDefaultHeader).substr(0, start.size()), start);
    EXPECT_EQ(WithUtf8Meta("<HTML><HEAD lang=fa><title>x</title>"),
              "<HTML><HEAD lang=fa>\r\n<meta charset=\"utf-8\"><title>x</title>");
    EXPECT_EQ(WithUtf8Meta("<header>x"), "<meta charset=\"utf-8\">\r\n<header>x");
}

// What the window would have shown.
class RecordingHost : public HalvoHost {
public:
    // The "!" prefix lets one vector comparison check both the text of a box and its icon.
    std::vector<std::string> boxes;  // "!text" with the warning icon, "text" without
    std::vector<std::string> statuses;
    std::vector<std::string> warnings;
    int fontLists = 0;
    bool fontListOk = false;
    HalvoWindow* window = nullptr;

    void MessageBox(const std::string& text, bool warning) override {
        boxes.push_back((warning ? "!" : "") + text);
    }
    // A progress is created at the start of each file, so this records the status the window
    // showed before each file, marked when it sits on the left. Returning nullptr means no
    // progress is actually shown.
    std::unique_ptr<platform::Progress> CreateProgress() override {
        if (window) statuses.push_back(window->m_status + (window->m_statusLeft ? " (left)" : ""));
        return nullptr;
    }
    // Stands in for the user: it counts the showings, and on OK renames the first row as if the
    // user had typed a new HTML name. The return value is OK (true) or Cancel (false).
    bool ShowFontList(FontListDialog& dialog) override {
        ++fontLists;
        if (fontListOk) dialog.m_rows[0].htmlName = "Lotus";
        return fontListOk;
    }
    void Warning(const std::string& text) override { warnings.push_back(text); }
};

class HalvoWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named from the process id and the test name, so tests running in parallel
        // do not share files.
        dir_ = std::filesystem::temp_directory_path() /
               ("halvocon-window-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything an earlier run that crashed before its TearDown may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "docs");
        std::filesystem::create_directories(dir_ / "web");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const DocumentBytes& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs a conversion as the window's timer would.
    void Run(HalvoWindow& window, const std::string& input, const std::string& output) {
        window.m_input = Path(input);
        window.m_output = Path(output);
        // A false result from OnConvert means no run was started, only a message was shown. After
        // that, each OnTimer call does one step and returns false when the run is over.
        if (window.OnConvert()) {
            while (window.OnTimer()) {
            }
        }
    }

    static DocumentBytes Letter(Byte letter) {
        return testing::Document(
            body::Join({body::LineHead(), body::Bytes({letter, 0x20, 0x41}),
                        body::ParagraphEnd()}));
    }

    std::filesystem::path dir_;
    RecordingHost host_;
};

TEST_F(HalvoWindowTest, APatternConvertsEveryDocument) {
    Write("docs/a.zar", Letter(0x41));
    Write("docs/b.zar", Letter(0x43));
    Write("docs/c.zar", Letter(0x4E));
    std::filesystem::create_directories(dir_ / "docs/folder.zar");
    Write("docs/other.txt", testing::body::Text("not a document"));
    // No settings are given, and the last argument is false, so this window starts from its
    // built-in header and footer.
    HalvoWindow window(host_, nullptr, false);
    host_.window = &window;
    // The folder "folder.zar" matches the pattern and "other.txt" does not; only the three
    // documents should be converted.
    Run(window, "docs/*.zar", "web/*.htm");
    EXPECT_EQ(window.m_status, "3 File(s) converted");
    EXPECT_FALSE(window.m_statusLeft);
    EXPECT_TRUE(host_.boxes.empty());
    // There is one entry per converted file, taken before that file, so the count always lags by
    // one: three files give counts of none, 1 and 2.
    EXPECT_EQ(host_.statuses,
              (std::vector<std::string>{"Please wait ... (left)",
                                        "Please wait ...      1 file(s) converted. (left)",
                                        "Please wait ...      2 file(s) converted. (left)"}));
    const std::string page = Read("web/c.htm");
    // The page is wrapped in the default header and footer.
    EXPECT_EQ(page.substr(0, HalvoWindow::kDefaultHeader.size()), HalvoWindow::kDefaultHeader);
    EXPECT_EQ(page.substr(page.size() - HalvoWindow::kDefaultFooter.size()),
              HalvoWindow::kDefaultFooter);
    const testing::HtmlOutline outline = testing::ParseHtml(page);
    EXPECT_TRUE(outline.errors.empty());
    EXPECT_EQ(outline.visible, "پ ا (1)");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "web/a.htm"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "web/b.htm"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "web/folder.htm"));
}

TEST_F(HalvoWindowTest, MessagesAndSkippedFiles) {
    HalvoWindow window(host_, nullptr, false);
    window.m_input.clear();
    // An empty input name stops the run before it starts, with a warning box.
    EXPECT_FALSE(window.OnConvert());
    EXPECT_EQ(host_.boxes, std::vector<std::string>{"!Unknown file name."});

    host_.boxes.clear();
    Run(window, "docs/*.zar", "web/*.htm");
    EXPECT_EQ(host_.boxes, std::vector<std::string>{"!File not found!"});
    // A pattern that matches nothing gets a warning box and sets the flag, rather than giving a
    // zero count.
    EXPECT_TRUE(window.m_lastRun.nothingFound);

    // Another file's magic, an empty file, a document that is its own output, and a good one:
    // each reported as the window does, and the run goes on.
    host_.boxes.clear();
    Write("docs/a.zar", testing::body::Text("MS-DOS text"));
    Write("docs/b.zar", {});
    Write("docs/c.zar", Letter(0x41));
    const DocumentBytes letter = Letter(0x41);
    // The document is cut to its first 2000 bytes, so it is a Zarnegar document but not a whole
    // one. That gets a warning box, while a file of another kind gets a plain box.
    Write("docs/d.zar", DocumentBytes(letter.begin(), letter.begin() + 2000));
    Run(window, "docs/*.zar", "web/*.*");
    EXPECT_EQ(host_.boxes, (std::vector<std::string>{
                               "\"" + Path("docs/a.zar") + "\" is unknown file.",
                               "!\"" + Path("docs/d.zar") +
                                   "\" is not a complete Zarnegar document.",
                           }));
    EXPECT_EQ(window.m_lastRun.empty, std::vector<std::filesystem::path>{Path("docs/b.zar")});
    EXPECT_EQ(Read("web/b.zar"), "");  // an empty document gives an empty page
    // The count covers the empty file (an empty page) and the good one; the other two add nothing.
    EXPECT_EQ(window.m_status, "2 File(s) converted");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "web/d.zar")) << "no output for a failure";

    host_.boxes.clear();
    Run(window, "docs/c.zar", "docs/*.*");
    EXPECT_EQ(window.m_lastRun.sameFile, std::vector<std::filesystem::path>{Path("docs/c.zar")});
    EXPECT_EQ(window.m_status, "0 File(s) converted");
    EXPECT_EQ(Read("docs/c.zar"), std::string(letter.begin(), letter.end()));
    EXPECT_TRUE(host_.boxes.empty());

    // An output that cannot be made.
    host_.boxes.clear();
    Run(window, "docs/c.zar", "missing/folder/c.htm");
    // When the output folder does not exist, the system's error text is added in parentheses after
    // the message.
    EXPECT_EQ(host_.boxes,
              std::vector<std::string>{"! Can not open \"" + Path("missing/folder/c.htm") +
                                       "\". (No such file or directory)"});
}

TEST_F(HalvoWindowTest, TheHeaderAndFooterAndTheirSwitch) {
    const auto settingsFile = dir_ / "halvo.ini";
    // The settings file does not exist yet, so the dialog shows the default values.
    platform::Settings settings = platform::Settings::InFile(settingsFile);
    FileHeaderDialog dialog(&settings);
    EXPECT_EQ(dialog.m_header, HalvoWindow::kDefaultHeader);
    EXPECT_TRUE(dialog.m_addToFile);
    EXPECT_TRUE(dialog.m_editsEnabled);
    dialog.m_addToFile = false;
    // With "add to file" unticked, OnAddToFile disables the header and footer edits.
    dialog.OnAddToFile();
    EXPECT_FALSE(dialog.m_editsEnabled);
    dialog.m_header = "<html>";
    dialog.OnOK(settings);

    HalvoWindow window(host_, &settings, true);
    EXPECT_FALSE(window.m_addToFile) << "the window loads the stored values";
    EXPECT_EQ(window.m_header, "<html>");
    Write("docs/a.zar", Letter(0x41));
    Run(window, "docs/a.zar", "web/a.htm");
    // With "add to file" off, the page holds only the converted body: no header and no footer.
    EXPECT_EQ(Read("web/a.htm"), "<P align=justify>\xC7 \xC7</p>\r\n"
                                 "<Center><Font face=lotus Style=\"font-size:14\">(1)</Font>"
                                 "</Center>\r\n");

    // Once a dialog built without settings is taken, the page again starts with "<html>", so a
    // header is written once more.
    window.TakeHeader(FileHeaderDialog(nullptr));
    Run(window, "docs/a.zar", "web/a.htm");
    EXPECT_EQ(Read("web/a.htm").substr(0, 6), "<html>");
}

TEST_F(HalvoWindowTest, SettingsAreReadAndStoredAsTheWindowGoes) {
    const auto settingsFile = dir_ / "halvo.ini";
    // The stored values are full paths; the window keeps them and shows only the file names in its
    // boxes.
    std::ofstream(settingsFile) << "[Convert]\nInput file=" << Path("docs/a.zar")
                                << "\nOutput file=" << Path("web/a.htm") << "\n";
    platform::Settings settings = platform::Settings::InFile(settingsFile);
    HalvoWindow window(host_, &settings, true);
    EXPECT_EQ(window.m_input, "a.zar");
    EXPECT_EQ(window.m_output, "a.htm");
    // The document uses font 1, which adds an entry to the font map, so the font list is offered
    // after the run.
    Write("docs/a.zar", testing::Document(body::Join({body::Font(1), body::Bytes({0x41, 0x41})})));
    // The names as the boxes show them resolve against the kept paths.
    ASSERT_TRUE(window.OnConvert());
    while (window.OnTimer()) {
    }
    EXPECT_EQ(window.m_status, "1 File(s) converted");
    // The map grew and the user pressed OK on the font list: it is stored. The option set the
    // converter used is stored as well.
    EXPECT_EQ(host_.fontLists, 1);
    // The user pressed Cancel, yet the option flags are stored; the font map itself is not.
    EXPECT_EQ(settings.ReadInt("Options/Flags", "Fonts", -1), 1);
    EXPECT_EQ(settings.ReadInt("Font List", "Count", -1), -1) << "Cancel stores no map";

    host_.fontListOk = true;
    // This relative name resolves against the kept output path, the folder "web". Going up to the
    // test folder and back into "web" gives web/b.htm, and since ".." was used the box shows
    // "b.htm".
    window.m_output = "../web/b.htm";
    ASSERT_TRUE(window.OnConvert());
    while (window.OnTimer()) {
    }
    EXPECT_EQ(window.m_outputPath, Path("web/b.htm"));
    EXPECT_EQ(window.m_output, "b.htm");
    // This time the user pressed OK, so the renamed map entry is stored and used in the page.
    EXPECT_EQ(settings.ReadText("Font List", "1", ""), "LTS/Lotus");
    EXPECT_NE(Read("web/b.htm").find("face=Lotus"), std::string::npos);

    window.m_utf8 = true;
    // OnDestroy writes the window's state into the settings file; the reread below shows the full
    // output path was stored.
    const platform::Status saved = window.OnDestroy();
    ASSERT_TRUE(saved.ok()) << saved;
    EXPECT_EQ(platform::Settings::InFile(settingsFile).ReadText("Convert", "Output file", ""),
              Path("web/b.htm"));
    // The page coding the user chose is the next window's too.
    platform::Settings stored = platform::Settings::InFile(settingsFile);
    EXPECT_TRUE(HalvoWindow(host_, &stored, true).m_utf8);
}

TEST_F(HalvoWindowTest, Utf8Output) {
    Write("docs/a.zar", Letter(0xBC));  // yeh
    HalvoWindow window(host_, nullptr, false);
    window.m_utf8 = true;
    Run(window, "docs/a.zar", "web/a.htm");
    EXPECT_EQ(window.m_status, "1 File(s) converted");
    const std::string page = Read("web/a.htm");
    // In UTF-8 output, the charset meta sits right after the head tag.
    EXPECT_NE(page.find("<head>\r\n<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(page.find("windows-1256"), std::string::npos) << "one code page, the right one";
    // The true argument has the page parsed as UTF-8 rather than code page 1256.
    const testing::HtmlOutline outline = testing::ParseHtml(page, true);
    EXPECT_TRUE(outline.errors.empty());
    EXPECT_EQ(outline.visible, "ی ا (1)") << "Persian yeh";
}

TEST_F(HalvoWindowTest, EveryPageDeclaresItsCodePage) {
    Write("docs/a.zar", Letter(0x41));
    HalvoWindow window(host_, nullptr, false);
    Run(window, "docs/a.zar", "web/a.htm");
    const std::string page = Read("web/a.htm");
    const std::size_t meta = page.find(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">");
    EXPECT_LT(page.find("<head>"), meta);
    EXPECT_LT(meta, page.find("</head>"));
    EXPECT_EQ(testing::ParseHtml(page).visible, "ا ا (1)");

    // A header of the user's own is written as the user wrote it, in the page's code page.
    window.m_header = "<html><head><title>سلام ی</title></head><body>\r\n";
    window.m_footer = "<p>پایان</p></body></html>\r\n";
    Run(window, "docs/a.zar", "web/a.htm");
    const std::string cp1256 = Read("web/a.htm");
    // The user's header and footer are written in code page 1256. A character that code page
    // lacks, here yeh, becomes the numeric reference &#1740;.
    const std::string top = "<html><head><title>\xD3\xE1\xC7\xE3 &#1740;</title>";
    const std::string end = "<p>\x81\xC7&#1740;\xC7\xE4</p></body></html>\r\n";
    EXPECT_EQ(cp1256.substr(0, top.size()), top);
    EXPECT_EQ(cp1256.substr(cp1256.size() - end.size()), end);
    window.m_utf8 = true;
    Run(window, "docs/a.zar", "web/a.htm");
    // In UTF-8, the same header and footer text reads back as the user typed it.
    EXPECT_EQ(testing::ParseHtml(Read("web/a.htm"), true).visible, "سلام ی ا ا (1) پایان");
    window.m_utf8 = false;

    const std::string own = "<html><head><title>t</title></head><body>\r\n";
    window.m_header = own;
    Run(window, "docs/a.zar", "web/a.htm");
    // A user header is written byte for byte, and the body's first tag follows it directly.
    EXPECT_EQ(Read("web/a.htm").substr(0, own.size() + 1), own + "<");
}

}  // namespace
}  // namespace dalu
