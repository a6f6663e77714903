// The convert program as users run it: on files, on pipes, with the rules of the settings
// file, with a log, and with the mistakes people make.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "tests/cli_run.h"

namespace {

namespace fs = std::filesystem;

using dalu::testing::RunResult;

class ConvertCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name both go into the folder name, so test processes can run
        // side by side and no two tests of one process share a folder.
        dir_ = fs::temp_directory_path() /
               ("dalu-convert-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left over from an earlier run with the same process id and test is emptied
        // first, so its files cannot change a result.
        fs::remove_all(dir_);
        // The home folder starts empty: no settings file and no data folder exist until a test
        // writes them.
        fs::create_directories(dir_ / "home");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program in the test's folder, with a home folder of its own and the default
    // config and data folders under it.
    RunResult Convert(const std::string& args, const std::string& stdinFile = "/dev/null") {
        // The XDG variables are removed so the program falls back to HOME, which puts its config
        // folder at home/.config and its data folder at home/.local/share. The program path comes
        // from the CONVERT_BIN macro, and args is pasted in unquoted, so the shell splits it into
        // words.
        return dalu::testing::RunInFolder(dir_,
                                    "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME='" +
                                        (dir_ / "home").string() + "' '" CONVERT_BIN "' " + args,
                                    stdinFile);
    }

    void Write(const fs::path& name, const std::string& bytes) {
        // Parent folders are made first, so a test can write a nested path such as the settings
        // file under home/.config.
        fs::create_directories((dir_ / name).parent_path());
        // Binary mode keeps every byte, so line ends written as CRLF stay CRLF.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const fs::path& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        // A missing or empty file reads back as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Three rules used by most tests; the search file has CRLF line ends and the replace file LF,
    // so both kinds are read. In the input, "<ALIGN" matches "<align" only because case is
    // ignored, the letter before the space is replaced by the second rule's letter, and "1x"
    // matches "?x" through its wildcard, which together give kConverted.
    void WriteRules() {
        Write("find.txt", "<align\r\n\u064A\r\n?x\r\n");
        Write("repl.txt", "<p align\n\u06CC\n-\n");
        Write("in.txt", "<ALIGN=right>\u0639\u0644\u064A 1x\r\n");
    }

    fs::path dir_;
};

// The output ends as the input ends: nothing is added.
constexpr const char* kConverted = "<p align=right>\u0639\u0644\u06CC -\r\n";

// With both an input and an output named, the result goes only to the output file and nothing is
// printed.
TEST_F(ConvertCliTest, FileToFile) {
    WriteRules();
    const RunResult run = Convert("-s find.txt -r repl.txt in.txt out.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Read("out.txt"), kConverted);
}

TEST_F(ConvertCliTest, PipesAndDashes) {
    WriteRules();
    // No names at all, a dash for both, or a dash for the input alone all mean standard input and
    // standard output, and each form gives the same text.
    for (const std::string args :
         {"-s find.txt -r repl.txt", "--search=find.txt --replace=repl.txt - -",
          "-s find.txt -r repl.txt -"}) {
        const RunResult run = Convert(args, "in.txt");
        EXPECT_EQ(run.status, 0) << args << ": " << run.err;
        EXPECT_EQ(run.out, kConverted) << args;
    }
    // A dash for the input with an output name reads the pipe and writes the file.
    const RunResult run = Convert("-s find.txt -r repl.txt - piped.txt", "in.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read("piped.txt"), kConverted);
}

TEST_F(ConvertCliTest, MatchCase) {
    WriteRules();
    // With -M the upper-case "<ALIGN" no longer matches "<align" and stays, while the other two
    // rules still apply.
    const RunResult run = Convert("-M -s find.txt -r repl.txt in.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "<ALIGN=right>\u0639\u0644\u06CC -\r\n");
}

// An output that is its input is refused, as in the other programs, and the file is left.
TEST_F(ConvertCliTest, AnOutputThatIsItsInputIsRefused) {
    WriteRules();
    const std::string before = Read("in.txt");
    // The link reaches the same file under another name, so the check has to compare files, not
    // names.
    fs::create_symlink("in.txt", dir_ / "link.txt");
    for (const char* args : {"-s find.txt -r repl.txt in.txt in.txt",
                             "-s find.txt -r repl.txt in.txt ./link.txt"}) {
        const RunResult run = Convert(args);
        // Both forms fail with status 1, and the message names the input as given even when the
        // output is the link.
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_EQ(run.err, "dalu-convert: skipped 'in.txt': it is the output file itself\n") << args;
    }
    EXPECT_EQ(Read("in.txt"), before);
}

// The output ends as the input ends: an empty input gives an empty output, and a text run
// through again and again stays as it is.
TEST_F(ConvertCliTest, TheOutputEndsAsTheInputEnds) {
    WriteRules();
    Write("empty.txt", "");
    // An empty input still creates its output file, and leaves it empty.
    RunResult run = Convert("-s find.txt -r repl.txt empty.txt out.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir_ / "out.txt"));
    EXPECT_EQ(Read("out.txt"), "");
    Write("g.txt", "abc\n");
    // Three passes through rules that find nothing in "abc\n" must leave it byte for byte; each
    // output is renamed over the input for the next pass.
    for (int i = 0; i < 3; ++i) {
        run = Convert("-s find.txt -r repl.txt g.txt h.txt");
        EXPECT_EQ(run.status, 0) << run.err;
        fs::rename(dir_ / "h.txt", dir_ / "g.txt");
    }
    EXPECT_EQ(Read("g.txt"), "abc\n");
    Write("noend.txt", "abc");
    // A last line without a line end gets none added.
    EXPECT_EQ(Convert("-s find.txt -r repl.txt noend.txt").out, "abc");
}

TEST_F(ConvertCliTest, RulesFromTheSettingsFile) {
    // No rule files are given in this test, so the rules come from a settings file or from the
    // defaults.
    Write("in.txt", "<align> a");
    // No settings file: the window's first rule.
    RunResult run = Convert("in.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "<p align> a");
    // Falling back to the defaults must not create the config folder.
    EXPECT_FALSE(fs::exists(dir_ / "home" / ".config"));  // reading creates nothing

    // This settings file's one rule turns each "a" into "b", and it takes the place of the default
    // rule: "<align" is not turned into "<p align" here.
    Write("home/.config/convert/text.inf",
          "<XML>\r\n<FIND>\r\na\r\n\r\n</FIND>\r\n<REPLACE BY>\r\nb\r\n\r\n</REPLACE "
          "BY>\r\n</XML>\r\n");
    run = Convert("in.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "<blign> b");

    Write("other.inf",
          "<XML>\r\n<FIND>\r\n>\r\n</FIND>\r\n<REPLACE BY>\r\n]\r\n</REPLACE BY>\r\n</XML>\r\n");
    // A file named with --settings is used in place of the one in the config folder: its rule
    // turns ">" into "]", and the "a" rule of the home file does not apply.
    run = Convert("--settings other.inf in.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "<align] a");
}

TEST_F(ConvertCliTest, SearchLinesWithoutReplaceLinesWarnOnce) {
    Write("find.txt", "a\nb\nc\n");
    Write("repl.txt", "A\n");
    Write("in.txt", "abcabc");
    // Search lines b and c have no replace line, so what they find is removed and "abcabc" becomes
    // "AA". The run still succeeds, with one warning that counts lines from 1.
    const RunResult run = Convert("-s find.txt -r repl.txt in.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "AA");
    EXPECT_EQ(run.err,
              "dalu-convert: warning: search line 2 and 1 more have no replace line; what they find is "
              "removed\n");
}

TEST_F(ConvertCliTest, LogInTheDataFolderOrANamedFile) {
    WriteRules();
    // -G writes the log as proc.log in the data folder under home and reports that path on
    // standard error.
    RunResult run = Convert("-G -s find.txt -r repl.txt in.txt out.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    const fs::path log = dir_ / "home" / ".local" / "share" / "convert" / "proc.log";
    EXPECT_EQ(run.err, "dalu-convert: log written to '" + log.string() + "'\n");
    const std::string text = Read(log);
    // rfind with a start of 0 checks that the log begins with these lines; each log line ends in
    // CRLF.
    EXPECT_EQ(text.rfind("Program Started\r\nFile [in.txt] opened!\r\nGetting Items...\r\n", 0), 0u)
        << text.substr(0, 200);
    EXPECT_NE(text.find("  Found [<align] and Replaced by [<p align]\r\n"), std::string::npos);
    EXPECT_EQ(Read("out.txt"), kConverted);  // the same result as without the log

    // When --log names the file, nothing is reported on standard error, and standard input appears
    // in the log as "standard input".
    run = Convert("--log=mine.log -s find.txt -r repl.txt - out.txt", "in.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Read("mine.log").rfind("Program Started\r\nFile [standard input] opened!\r\n", 0),
              0u);
}

TEST_F(ConvertCliTest, FileErrors) {
    WriteRules();
    fs::create_directories(dir_ / "folder");
    // Each case pairs arguments with the start of the message expected on standard error; a
    // --settings file that is missing is an error, while a missing settings file in the config
    // folder is not.
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"-s find.txt -r repl.txt none.txt",
         "dalu-convert: cannot open 'none.txt': No such file or directory\n"},
        {"-s none.txt -r repl.txt in.txt",
         "dalu-convert: cannot open 'none.txt': No such file or directory\n"},
        {"-s find.txt -r none.txt in.txt",
         "dalu-convert: cannot open 'none.txt': No such file or directory\n"},
        {"-s find.txt -r repl.txt in.txt folder",
         "dalu-convert: cannot open 'folder': Is a directory\n"},
        {"--settings none.inf in.txt",
         "dalu-convert: cannot open 'none.inf': No such file or directory\n"},
        {"--log=folder -s find.txt -r repl.txt in.txt",
         "dalu-convert: cannot create the log 'folder': "},
    };
    // The log case stops at ": " because the rest comes from the system; every case fails with
    // status 1 and prints nothing on standard output.
    for (const auto& c : cases) {
        const RunResult run = Convert(c.args);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << c.args << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.args;
    }
}

TEST_F(ConvertCliTest, UsageErrors) {
    // Wrong uses of the options: an unknown option, -s without -r and -r without -s, -s with no
    // file name, three names where at most two are taken, and rule files together with --settings.
    const std::string cases[] = {
        "--bogus", "-s find.txt", "-r repl.txt", "-s", "a b c",
        "-s find.txt -r repl.txt --settings x.inf",
    };
    for (const std::string& args : cases) {
        const RunResult run = Convert(args);
        // Status 2 marks a usage error, apart from the status 1 of file errors, and each message
        // points to --help.
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("Try 'dalu-convert --help'"), std::string::npos)
            << args << ": " << run.err;
    }
}

TEST_F(ConvertCliTest, HelpAndVersion) {
    RunResult run = Convert("--help");
    EXPECT_EQ(run.status, 0);
    // Only the first line of the help text is checked; it goes to standard output and the run
    // succeeds.
    EXPECT_EQ(run.out.rfind("Usage: dalu-convert [OPTION]... [INPUT [OUTPUT]]\n", 0), 0u);
    run = Convert("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("dalu-convert ", 0), 0u);
}

}  // namespace
