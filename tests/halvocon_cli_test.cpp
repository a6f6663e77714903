// The halvocon program as users run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/halvocon_test_support.h"
#include "tests/cli_run.h"

namespace dalu {
namespace {

namespace body = testing::body;
using testing::DocumentBytes;

using testing::RunResult;

// Each test runs the program in its own temporary folder, named from the process id and the test
// name so that runs and tests do not share files; the folder is wiped before and after the test.
class HalvoCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("halvocon-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run left behind if it ended before TearDown.
        std::filesystem::remove_all(dir_);
        // tmp is created so that the TMPDIR handed to the program exists, and tests can check it
        // is empty afterwards.
        std::filesystem::create_directories(dir_ / "tmp");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the program in the test's folder; settings would go under HOME or XDG_CONFIG_HOME,
    // which point into the folder, to see that the command line writes none.
    RunResult Halvocon(const std::string& args) {
        return testing::RunInFolder(
            dir_, "TMPDIR='" + (dir_ / "tmp").string() + "' HOME='" + (dir_ / "home").string() +
                      "' XDG_CONFIG_HOME='" + (dir_ / "config").string() + "' '" HALVOCON_BIN
                      "' " + args);
    }

    // Parent folders are made first so names like "docs/a.zar" work; binary mode keeps the bytes
    // exact.
    void Write(const std::string& name, const DocumentBytes& bytes) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& name, const std::string& text) {
        Write(name, DocumentBytes(text.begin(), text.end()));
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        // Reads the whole file; a missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) { return std::filesystem::exists(dir_ / name); }

    // A right-to-left paragraph in ZAR with a Latin run in TMS stored turned round.
    static DocumentBytes Letter() {
        return testing::Document(body::Join({
            body::LineHead(), body::Font(7), body::Bytes({0xA2, 0xA6, 0x20}), body::Font(23),
            body::Text("olleh"), body::Font(7), body::Bytes({0x20, 0x4E}), body::ParagraphEnd(),
        }));
    }

    std::filesystem::path dir_;
};

TEST_F(HalvoCliTest, ALetterBecomesAPage) {
    Write("letter.zar", Letter());
    const RunResult run = Halvocon("letter.zar letter.htm");
    EXPECT_EQ(run.status, 0) << run.err;
    // The summary goes to standard error even on success.
    EXPECT_EQ(run.err, "halvocon: 1 File(s) converted\n");
    const std::string page = Read("letter.htm");
    // rfind with position 0 checks a prefix: by default the page opens with this head and the
    // windows-1256 charset.
    EXPECT_EQ(page.rfind("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" "
                         "content=\"text/html; charset=windows-1256\">\r\n</head>\r\n"
                         "<body bgcolor=ffffee",
                         0),
              0u);
    const testing::HtmlOutline outline = testing::ParseHtml(page);
    EXPECT_TRUE(outline.errors.empty());
    // The Latin run stored as "olleh" reads "hello", and "(1)" is the last page's footer.
    EXPECT_EQ(outline.visible, "گل hello پ (1)");
    EXPECT_EQ(testing::TagsNamed(outline, "font").front(),
              "font face=ZAR style=font-size:21; Weight:700");
    // home and config are never created, so no settings were written, and tmp is empty, so no
    // temporary file was left.
    EXPECT_FALSE(Exists("home")) << "no settings are written";
    EXPECT_FALSE(Exists("config"));
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp"));
}

TEST_F(HalvoCliTest, AFolderIntoUtf8) {
    Write("docs/a.zar", Letter());
    Write("docs/b.zar", testing::Document(body::Join({body::LineHead(), body::Bytes({0xBC})})));
    std::filesystem::create_directories(dir_ / "web");
    // --utf8 with an input pattern and an output pattern writes each match into web under its own
    // stem with .htm, so docs/a.zar becomes web/a.htm; web is created first.
    const RunResult run = Halvocon("--utf8 'docs/*.zar' 'web/*.htm'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "halvocon: 2 File(s) converted\n");
    const std::string a = Read("web/a.htm");
    EXPECT_NE(a.find("<head>\r\n<meta charset=\"utf-8\">\r\n</head>"), std::string::npos);
    const testing::HtmlOutline outline = testing::ParseHtml(a, true);
    EXPECT_TRUE(outline.errors.empty());
    EXPECT_EQ(outline.visible, "گل hello پ (1)");
    // b.zar holds the single byte 0xBC, which reads "ی", followed by the footer with no space.
    EXPECT_EQ(testing::ParseHtml(Read("web/b.htm"), true).visible, "ی(1)");
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp"));
}

TEST_F(HalvoCliTest, HeaderFooterAndStandardOutput) {
    Write("letter.zar", Letter());
    // --no-header drops the opening head so the output starts at the first paragraph, -q silences
    // the summary, and an output of "-" writes the page to standard output.
    RunResult run = Halvocon("--no-header -q letter.zar -");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("<P align=justify><Font face=ZAR", 0), 0u) << run.out;
    // The last 11 characters are the end of the page-number footer.
    EXPECT_EQ(run.out.substr(run.out.size() - 11), "</Center>\r\n");

    Write("top.html", std::string("<html><head><title>t</title></head><body>\n"));
    Write("end.html", std::string("</body></html>\n"));
    // Both --header=FILE and --header FILE are accepted, and -u gives UTF-8: the meta tag goes
    // right after the header file's <head>, and the footer file closes the page unchanged.
    run = Halvocon("--header=top.html --footer end.html -u letter.zar out.htm");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string page = Read("out.htm");
    EXPECT_EQ(page.rfind("<html><head>\r\n<meta charset=\"utf-8\"><title>t</title>", 0), 0u)
        << page;
    EXPECT_EQ(page.substr(page.size() - 15), "</body></html>\n");
}

TEST_F(HalvoCliTest, PicturesGoBesideThePage) {
    // A picture record naming PIC; the four bytes appended after it are the picture's data.
    DocumentBytes picture =
        body::Record(226, {255, 0, 0, 0, 0, 4, 0, 0, 0, 3, 'P', 'I', 'C', 0, 0, 0, 0});
    for (char c : std::string("data")) picture.push_back(static_cast<Byte>(c));
    Write("doc.zar", testing::Document(picture));
    std::filesystem::create_directories(dir_ / "web");
    const RunResult run = Halvocon("doc.zar web/page.htm");
    EXPECT_EQ(run.status, 0) << run.err;
    // The picture file is written in the page's folder, not in the current folder.
    EXPECT_NE(Read("web/page.htm").find("<Img: \"PIC.Pcx\">"), std::string::npos);
    EXPECT_EQ(Read("web/PIC.Pcx"), "data");
}

TEST_F(HalvoCliTest, ASettingsFileIsReadAndLeftAlone) {
    Write("letter.zar", Letter());
    // With these settings the footer and </p> are dropped, "p" opens each paragraph, ZAR maps to B
    // Lotus and TMS to Arial, and zoom 2 turns 14 pt into 28 and 8 pt into 16.
    const std::string ini =
        "[Options\\Flags]\nPage No=0\nEnd Parag=0\n[Options\\Strings]\nStart Parag=p\n"
        "[Font List]\nCount=2\n1=ZAR/B Lotus\n2=TMS/Arial\nZoom=2\n[Herader]\nAdd to file=0\n";
    Write("site.ini", ini);
    const RunResult run = Halvocon("--settings site.ini letter.zar letter.htm");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read("letter.htm"),
              "<p><Font face=\"B Lotus\" Style=\"font-size:28; Weight:700\">\x90\xE1 </Font>"
              "<Font face=Arial Style=\"font-size:16\">hello</Font>"
              "<Font face=\"B Lotus\" Style=\"font-size:28; Weight:700\"> \x81</Font>\r\n");
    // The settings file must be left byte for byte as it was.
    EXPECT_EQ(Read("site.ini"), ini);
}

TEST_F(HalvoCliTest, FailuresAndTheExitStatus) {
    Write("docs/good.zar", Letter());
    Write("docs/text.zar", std::string("plain text, not a document"));
    std::filesystem::create_directories(dir_ / "web");
    RunResult run = Halvocon("'docs/*.zar' 'web/*.htm'");
    // One unreadable input makes the status 1, yet the good one is still converted and counted.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "halvocon: \"docs/text.zar\" is unknown file.\n"
                       "halvocon: 1 File(s) converted\n");
    EXPECT_TRUE(Exists("web/good.htm"));
    EXPECT_FALSE(Exists("web/text.htm"));

    // A pattern that matches nothing reports "File not found!" and fails the run.
    run = Halvocon("'none/*.zar' 'web/*.htm'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "halvocon: none/*.zar: File not found!\nhalvocon: 0 File(s) converted\n");

    // A missing settings file fails the run, and the message names the file.
    run = Halvocon("--settings missing.ini docs/good.zar web/good.htm");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("missing.ini"), std::string::npos);

    // The output of a document is the document itself: skipped, and the run failed, as in the
    // other programs.
    run = Halvocon("docs/good.zar 'docs/*.*'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("skipped 'docs/good.zar': it is the output file itself"),
              std::string::npos);
}

TEST_F(HalvoCliTest, UsageErrors) {
    // Each of these command lines is a usage error with status 2: no arguments, an input alone,
    // --no-header with --header, a pattern into one file, two inputs into one file, an unknown
    // option, --settings without a file, and "-" with an output pattern.
    for (const char* args : {"", "only.zar", "--no-header --header=h a.zar b.htm",
                             "'docs/*.zar' out.htm", "a.zar b.zar out.htm", "--bogus a b",
                             "--settings", "- 'web/*.htm'"}) {
        const RunResult run = Halvocon(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("Try 'halvocon --help'"), std::string::npos) << args;
    }
    // --help and --version write to standard output and exit 0.
    RunResult help = Halvocon("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: halvocon [OPTION]... INPUT... OUTPUT\n", 0), 0u);
    RunResult version = Halvocon("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("halvocon ", 0), 0u);
}

}  // namespace
}  // namespace dalu
