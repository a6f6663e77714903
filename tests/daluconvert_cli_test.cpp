// The daluconvert program as users run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"
#include "tests/cli_run.h"

namespace dalu {
namespace {

using Bytes = std::vector<Byte>;

using testing::RunResult;

// Every test runs the program inside its own fresh folder, with a tmp subfolder used as TMPDIR.
// Tests then compare the program's output files with what the engine produces directly.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dalu-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        // The tmp subfolder must exist both for the program's TMPDIR and for TempFolderEmpty to
        // check.
        std::filesystem::create_directories(dir_ / "tmp");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the program in the test's folder with its own temp folder.
    RunResult Daluconvert(const std::string& args, const std::string& stdinFile = "/dev/null") {
        // Settings would go under HOME or XDG_CONFIG_HOME: both point into
        // the test's folder, to see that the command line writes none.
        return testing::RunInFolder(
            dir_,
            "TMPDIR='" + (dir_ / "tmp").string() + "' HOME='" + (dir_ / "home").string() +
                "' XDG_CONFIG_HOME='" + (dir_ / "config").string() + "' '" DALUCONVERT_BIN "' " +
                args,
            stdinFile);
    }

    void Write(const std::string& name, const Bytes& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A missing file reads as no bytes.
    Bytes Read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string ReadText(const std::string& name) {
        const Bytes b = Read(name);
        return std::string(b.begin(), b.end());
    }
    // What the engine itself makes of a file with the given converters.
    Bytes Expected(const std::string& input, std::initializer_list<ConverterId> passes) {
        // Chains the passes through ConvertFile with default options: each pass writes expected0,
        // expected1 and so on, and the next pass reads it. With no passes, the input's own bytes
        // come back.
        ConversionEngine engine;
        std::filesystem::path from = dir_ / input;
        int i = 0;
        for (ConverterId id : passes) {
            const auto to = dir_ / ("expected" + std::to_string(i++));
            // EXPECT rather than ASSERT: a failed pass still returns bytes, and the comparison in
            // the calling test then fails.
            EXPECT_TRUE(engine.ConvertFile(from, to, id, {}).ok());
            from = to;
        }
        std::ifstream in(from, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Checks that the program left nothing behind in its TMPDIR, including intermediate files
    // between two passes.
    bool TempFolderEmpty() { return std::filesystem::is_empty(dir_ / "tmp"); }

    std::filesystem::path dir_;
};

// A line of IranSystem text: Persian words with tails, digits and Latin.
const Bytes kIranSystem = {0x8D, 0xF3, 0x92, 0xA7, 0x20, 0xF9, 0x20, 0x81, 0x83,
                           0x20, 'D', 'O', 'S', 0x20, 0xAB, 0xA8, 0x0D, 0x0A};

TEST_F(CliTest, ListsTheCodingsAndTheCodes) {
    const RunResult run = Daluconvert("--list");
    EXPECT_EQ(run.status, 0);
    // Every encoding name appears somewhere in the listing.
    for (const Encoding& e : kEncodings)
        EXPECT_NE(run.out.find(std::string(e.name)), std::string::npos);
    for (const ConverterCode& c : ConverterCodeTable) {
        // Each code is looked for with two spaces before it and one after, so that a code
        // contained in a longer word does not count.
        EXPECT_NE(run.out.find("  " + std::string(c.code) + " "), std::string::npos) << c.code;
    }
}

TEST_F(CliTest, ConvertsInOnePassOrTwo) {
    Write("in.txt", kIranSystem);
    struct Case {
        std::string args;
        std::initializer_list<ConverterId> passes;
    };
    // Names, numbers and codes in any letter case reach the same converter: for example "-f
    // iransystem -t kateb", "-f 11 -t 5" and "-c i2k" all expect converter 17.
    const Case cases[] = {
        {"-f iransystem -t kateb", {17}},
        {"--from=IranSystem --to=Kateb", {17}},
        {"-f 11 -t 5", {17}},
        {"-c i2k", {17}},
        {"-f dalu -t erab", {32, 40}},
        {"-f iransystem -t sayeh -m", {20}},
        {"-c K2E", {22}},
        {"-c I2S", {20}},
        {"-c s2k", {68}},
        {"-f kateb -t dalu2", {25}},
        {"-c E2S", {9}},
        {"-f arabicwin -t iransystem", {1, 42}},
        {"-f iransystem -t cp1256", {19, 38}},
        {"-f word6 -t dalu", {81}},
        {"-f dalu -t word6", {36}},
        {"-f sayeh -t word6", {72}},
        {"-f word6 -t sayeh", {85}},
        {"-f word7 -t erab", {83, 40}},
    };
    for (const Case& c : cases) {
        const RunResult run = Daluconvert(c.args + " in.txt out.txt");
        EXPECT_EQ(run.status, 0) << c.args << ": " << run.err;
        // Cases with -m only check the exit status and the temp folder, because Expected runs the
        // engine with default options.
        if (c.args.find("-m") == std::string::npos) {
            EXPECT_EQ(Read("out.txt"), Expected("in.txt", c.passes)) << c.args;
        }
        EXPECT_TRUE(TempFolderEmpty()) << c.args;
    }
    // Two passes through Dalu2 differ from the direct route only where the
    // pivot has fewer forms; both give text.
    EXPECT_FALSE(Read("out.txt").empty());
}

TEST_F(CliTest, SameCodingCopiesAndStandardStreamsWork) {
    Write("in.txt", kIranSystem);
    RunResult copy = Daluconvert("-f kateb -t kateb in.txt out.txt");
    EXPECT_EQ(copy.status, 0) << copy.err;
    // Converting a coding into itself copies the bytes unchanged.
    EXPECT_EQ(Read("out.txt"), kIranSystem);

    // "-" stands for standard input and output; the second argument names the file fed to standard
    // input.
    RunResult piped = Daluconvert("-f iransystem -t kateb - -", (dir_ / "in.txt").string());
    EXPECT_EQ(piped.status, 0) << piped.err;
    const Bytes expected = Expected("in.txt", {17});
    EXPECT_EQ(piped.out, std::string(expected.begin(), expected.end()));

    RunResult pipedTwice = Daluconvert("-f dalu -t erab - out2.txt", (dir_ / "in.txt").string());
    EXPECT_EQ(pipedTwice.status, 0) << pipedTwice.err;
    // A two-pass route from standard input into a file matches the chained engine passes and
    // leaves no temporary file.
    EXPECT_EQ(Read("out2.txt"), Expected("in.txt", {32, 40}));
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(CliTest, UsageErrorsExitWithTwoAndAHint) {
    Write("in.txt", kIranSystem);
    const char* cases[] = {
        "-f nosuch -t kateb in.txt out.txt",
        "-f iransystem -t nosuch in.txt out.txt",
        "-c Q2K in.txt out.txt",
        "-c D22 in.txt out.txt",
        "-f iransystem in.txt out.txt",
        "-f iransystem -t kateb in.txt",
        "-f iransystem -t kateb in.txt out.txt extra",
        "-c I2K -f iransystem in.txt out.txt",
        "--no-such-option in.txt out.txt",
        "-f",
        "-b",
        "-b script.txt -f iransystem",
        "-b script.txt -c I2K",
        "-b script.txt in.txt out.txt",
        "-b script.txt -m",
        "-M -f iransystem -t kateb in.txt out.txt",
        "-M -c I2K in.txt out.txt",
    };
    // A usage error exits with 2, begins stderr with "daluconvert: ", points to --help and never
    // creates the output file.
    for (const char* args : cases) {
        const RunResult run = Daluconvert(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.err.rfind("daluconvert: ", 0), 0u) << args << ": " << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << args;
        // out.txt is never written in this test, so its absence covers every case.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt")) << args;
    }
    const RunResult help = Daluconvert("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"Usage:", "--batch=SCRIPT", "--mirror", "--replace", "--arabic",
                             "Examples:", "'utf8/*.txt'", "I2U", "Exit status"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(Daluconvert("--version").status, 0);
}

TEST_F(CliTest, FileErrorsExitWithOneAndNameTheFile) {
    Write("in.txt", kIranSystem);
    struct Case {
        std::string args;
        std::string named;
    };
    const Case cases[] = {
        {"-f iransystem -t kateb missing.txt out.txt", "missing.txt"},
        {"-f dalu -t erab missing.txt out.txt", "missing.txt"},
        {"-f iransystem -t kateb in.txt nofolder/out.txt", "nofolder/out.txt"},
        {"-f kateb -t kateb missing.txt out.txt", "missing.txt"},
        {"-f iransystem -t kateb in.txt in.txt", "in.txt"},
        {"-f mls -t dalu2 in.txt out.txt", "in.txt"},
        {"-f iransystem -t kateb 'none/*.txt' 'out/*.txt'", "no file matches 'none/*.txt'"},
        {"-f iransystem -t kateb in.txt out.txt/", "out.txt/"},
    };
    for (const Case& c : cases) {
        const RunResult run = Daluconvert(c.args);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << ": " << run.err;
        EXPECT_TRUE(TempFolderEmpty()) << c.args;
    }
    // The input is unchanged at the end, even after the case that named it as the output.
    EXPECT_EQ(Read("in.txt"), kIranSystem);
}

// The Persian text of the tests, in UTF-8.
std::string PersianUtf8() {
    // Read from the source tree given by DALU_SOURCE_DIR, not from the test folder.
    std::ifstream in(std::string(DALU_SOURCE_DIR) + "/tests/fixtures/daluconvert/persian-utf8.txt",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(CliTest, AFolderOfIranSystemFilesIntoUtf8WithOneCommand) {
    std::filesystem::create_directories(dir_ / "archive");
    std::filesystem::create_directories(dir_ / "utf8");
    Write("archive/A.TXT", kIranSystem);
    Write("archive/B.TXT", kIranSystem);
    Write("archive/C.TXT", kIranSystem);
    Write("archive/NOTES.DOC", kIranSystem);
    // The patterns are quoted so the program expands them itself. Each found name gets the output
    // pattern's extension, and NOTES.DOC does not match.
    const RunResult run = Daluconvert("-f iransystem -t utf8 'archive/*.TXT' 'utf8/*.txt'");
    EXPECT_EQ(run.status, 0) << run.err;
    // The count of converted files goes to stderr, leaving stdout for converted text.
    EXPECT_EQ(run.err, "daluconvert: 3 File(s) converted.\n");
    // I2D2, then D22U (D22A and code page 1256 into UTF-8).
    const Bytes expected = Expected("archive/A.TXT", {19, kD22U});
    for (const char* name : {"utf8/A.txt", "utf8/B.txt", "utf8/C.txt"})
        EXPECT_EQ(Read(name), expected);
    // find returning 0 checks that the converted text starts with these letters.
    EXPECT_EQ(ReadText("utf8/A.txt").find("آلب"), 0u) << ReadText("utf8/A.txt");
    EXPECT_TRUE(TempFolderEmpty());

    // -q leaves out the status line; the same files again replace the old.
    const RunResult quiet = Daluconvert("-q -f 11 -t 12 'archive/*.TXT' 'utf8/*.txt'");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_ / "utf8")) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // Sorted because directory order is unspecified. Still exactly three names: the rerun replaced
    // the files instead of adding new ones.
    EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "B.txt", "C.txt"}));
}

TEST_F(CliTest, Utf8IntoTheOldCodingsAndBack) {
    const std::string text = PersianUtf8();
    Write("in.u8", Bytes(text.begin(), text.end()));
    const RunResult there = Daluconvert("-f utf8 -t kateb in.u8 k.txt");
    EXPECT_EQ(there.status, 0) << there.err;
    const RunResult back = Daluconvert("-c K2U k.txt -");
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_NE(back.out.find("یک متن فارسی"), std::string::npos) << back.out;
    // Arabic yeh and kaf with -a.
    const RunResult arabic = Daluconvert("-a -c K2U k.txt -");
    // With -a the same Kateb file comes back with the Arabic letter forms.
    EXPECT_NE(arabic.out.find("يك متن فارسي"), std::string::npos) << arabic.out;
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(CliTest, Utf8ErrorsNameTheirPlaceAndWriteNothing) {
    Write("bad.u8", {'s', 'a', 'l', 0x0A, 'a', 'b', 0xFF, 'c', 0x0A});
    Write("han.u8", {'a', ' ', 0xE4, 0xB8, 0xAD, 0x0A});
    Write("old.txt", {'o', 'l', 'd'});
    struct Case {
        std::string args;
        std::string error;
    };
    const Case cases[] = {
        {"-f utf8 -t iransystem bad.u8 out.txt",
         "daluconvert: cannot convert 'bad.u8': line 2, column 3: not UTF-8 (byte 0xFF)\n"},
        {"-c U2A han.u8 old.txt",
         "daluconvert: cannot convert 'han.u8': line 1, column 3: U+4E2D has no place in code page "
         "1256\n"},
        {"-c U2A - -",
         "daluconvert: cannot convert standard input: line 2, column 3: not UTF-8 (byte 0xFF)\n"},
    };
    for (const Case& c : cases) {
        // Every case gets bad.u8 as standard input; only the case that reads "-" uses it.
        const RunResult run = Daluconvert(c.args, (dir_ / "bad.u8").string());
        EXPECT_EQ(run.status, 1) << c.args;
        // An error line with line and column, then a status line counting 0 files.
        EXPECT_EQ(run.err, c.error + "daluconvert: 0 File(s) converted.\n") << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt")) << c.args;
        // old.txt is named as the output of the second case and still holds "old": a failed
        // conversion leaves an existing output untouched.
        EXPECT_EQ(ReadText("old.txt"), "old") << c.args;
        EXPECT_TRUE(TempFolderEmpty()) << c.args;
    }
    const RunResult replaced = Daluconvert("--replace -c U2A han.u8 -");
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // With --replace, the character that has no place in code page 1256 comes out as "?" and the
    // run succeeds.
    EXPECT_EQ(replaced.out, "a ?\n");

    // Far into a long text, after the later passes have converted megabytes of it: standard
    // output still gets nothing, and the text held back leaves nothing in the temp folder.
    Bytes longText;
    for (int i = 0; i < 200'000; ++i) longText.insert(longText.end(), {'s', 'a', 'l', 0x0A});
    longText.push_back(0xFF);
    Write("long.u8", longText);
    for (const char* args : {"-f utf8 -t iransystem - -", "-c U2D2 - -", "-c U2A - -"}) {
        const RunResult run = Daluconvert(args, (dir_ / "long.u8").string());
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_EQ(run.err,
                  "daluconvert: cannot convert standard input: line 200001, column 1: not UTF-8 "
                  "(byte 0xFF)\ndaluconvert: 0 File(s) converted.\n")
            << args;
        EXPECT_EQ(run.out, "") << args;
        // Each route through one or more passes holds back all output and cleans up its temporary
        // files when the error comes late.
        EXPECT_TRUE(TempFolderEmpty()) << args;
    }
}

TEST_F(CliTest, BatchScriptsReportOnStderr) {
    Write("a.txt", kIranSystem);
    Write("b.txt", kIranSystem);
    const std::string good = "a.txt a.k I2K\r\nb.txt b.u8 i2u\r\n";
    Write("good.txt", Bytes(good.begin(), good.end()));
    const RunResult ok = Daluconvert("-b good.txt");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.err, "daluconvert: 2 File(s) converted.\n");
    EXPECT_EQ(Read("a.k"), Expected("a.txt", {17}));
    // The lower-case code i2u is accepted and runs the same two passes as the folder conversion
    // above.
    EXPECT_EQ(Read("b.u8"), Expected("b.txt", {19, kD22U}));

    // From standard input, with unknown codes on lines 2 and 5, an empty
    // line and a file that is not there.
    const std::string bad = "a.txt a.k I2K\nx y Q2K\n\nnone.txt n.k I2K\na.txt z XYZ\n";
    Write("bad.txt", Bytes(bad.begin(), bad.end()));
    const RunResult failed = Daluconvert("-b -", (dir_ / "bad.txt").string());
    EXPECT_EQ(failed.status, 1);
    // Exit status 1, with both line reports before the count line, all on stderr.
    EXPECT_EQ(failed.err,
              "daluconvert: Error on line 2, 5:\nFormat Type Hot Key not specified.\n"
              "daluconvert: Error on line 3:\nInput string should have more than two parameters.\n"
              "daluconvert: 1 file(s) converted and 3 file(s) not found.\n");

    const RunResult missing = Daluconvert("-b nosuch.txt");
    EXPECT_EQ(missing.status, 1);
    // A script file that does not exist is named in the error.
    EXPECT_NE(missing.err.find("nosuch.txt"), std::string::npos);
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(CliTest, MirrorAndSettings) {
    Write("in.txt", {'a', 'b', 'c', 0x0D, 0x0A});
    const RunResult run = Daluconvert("--mirror -f kateb -t kateb in.txt out.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    // Each line's bytes are reversed, while the CR LF stays at the end of the line.
    EXPECT_EQ(Read("out.txt"), (Bytes{'c', 'b', 'a', 0x0D, 0x0A}));
    // UTF-8 is mirrored by characters: "ab" and alef (D8 A7), beh (D8 A8), with LF line ends.
    Write("in.txt", {'a', 'b', 0xD8, 0xA7, 0xD8, 0xA8, 0x0A, 'c', 'd', 0x0A});
    ASSERT_EQ(Daluconvert("-M -f utf8 -t utf8 in.txt out.txt").status, 0);
    // The two-byte Arabic letters move as whole characters, and each LF stays at the end of its
    // line.
    EXPECT_EQ(Read("out.txt"), (Bytes{0xD8, 0xA8, 0xD8, 0xA7, 'b', 'a', 0x0A, 'd', 'c', 0x0A}));
    // The command line neither reads nor writes the page's settings.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "config"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "home"));
}

}  // namespace
}  // namespace dalu
