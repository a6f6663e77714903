// The three programs under careless use and interruption: nothing left behind when a signal
// ends them, no output replaced that the user may not write, no input's output overwritten by
// another's, and the same message and status for the same situation in each.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/halvocon_test_support.h"
#include "tests/cli_run.h"

namespace dalu {
namespace {

namespace fs = std::filesystem;

using testing::RunResult;

class SafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dalu-safety-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tmp");
        fs::create_directories(dir_ / "home");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // The environment every run gets: a temp folder and a home of the test's own.
    std::string Environment() const {
        return "TMPDIR='" + (dir_ / "tmp").string() + "' HOME='" + (dir_ / "home").string() +
               "' XDG_CONFIG_HOME='" + (dir_ / "home/.config").string() + "' XDG_DATA_HOME='" +
               (dir_ / "home/.local/share").string() + "'";
    }

    // Runs a shell command line in the test's folder; `prefix` goes before the program.
    RunResult Run(const std::string& program, const std::string& args,
                  const std::string& prefix = "") {
        const RunResult run = testing::RunInFolder(
            dir_, Environment() + " " + prefix + " '" + program + "' " + args);
        fs::remove(dir_ / "stdout.txt");
        fs::remove(dir_ / "stderr.txt");
        return run;
    }

    void Write(const fs::path& name, const std::string& bytes) {
        fs::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const fs::path& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names in a folder, hidden ones included.
    std::set<std::string> Names(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_ / folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path dir_;
};

// A text of many megabytes in a coding's byte range, so that a run takes long enough to be
// interrupted at many moments.
std::string LargeText(std::size_t size) {
    std::string text;
    text.reserve(size);
    std::mt19937 random(7);
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned r = random() % 100;
        text.push_back(r < 15 ? ' ' : r < 18 ? '\n' : static_cast<char>(0x80 + r));
    }
    return text;
}

// Starts a program in `folder` with its input and output as given (-1: /dev/null); returns its
// process id.
pid_t Start(const fs::path& folder, const std::vector<std::string>& argv,
            const std::vector<std::string>& environment, int stdoutFd, int stdinFd = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(120);
        for (const std::string& assignment : environment) ::putenv(const_cast<char*>(assignment.c_str()));
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(stdinFd >= 0 ? stdinFd : devnull, STDIN_FILENO);
        ::dup2(stdoutFd >= 0 ? stdoutFd : devnull, STDOUT_FILENO);
        ::dup2(devnull, STDERR_FILENO);
        // A test runner may have ignored or blocked these; the program starts as from a shell.
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(sig, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

// Kills a real conversion at random moments with each signal: the target folder and the temp
// folder hold nothing new afterwards, the old output is untouched, and the process ended by the
// signal (the shell's 128 + N). The text comes through a pipe that the test holds open, so that
// every run is still converting when its signal comes, however fast the conversion has become:
// the moment is a random point of the text, and a random pause after it.
TEST_F(SafetyTest, ASignalLeavesNoFileBehind) {
    const std::string text = LargeText(12u << 20);
    Write("work/in.txt", text);
    Write("work/old.out", "the old output\n");
    const std::set<std::string> before = Names("work");
    const std::vector<std::string> environment = {
        "TMPDIR=" + (dir_ / "tmp").string(), "HOME=" + (dir_ / "home").string()};
    std::mt19937 random(::getpid());
    // A conversion that died early must fail the write below, not end the test.
    const auto previousPipeAction = ::signal(SIGPIPE, SIG_IGN);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGINT, SIGTERM, SIGHUP}) {
        int inputFds[2];
        ASSERT_EQ(::pipe2(inputFds, O_CLOEXEC), 0);
        // Kateb into Word6 runs in two passes joined in memory; the output is written beside the
        // old one and renamed over it at the end.
        const pid_t pid = Start(dir_ / "work",
                                {DALUCONVERT_BIN, "-q", "-f", "kateb", "-t", "word6", "-",
                                 "old.out"},
                                environment, -1, inputFds[0]);
        ::close(inputFds[0]);
        ASSERT_GT(pid, 0);
        const std::size_t given = random() % text.size();
        for (std::size_t at = 0; at < given;) {
            const ssize_t n = ::write(inputFds[1], text.data() + at, given - at);
            ASSERT_GT(n, 0) << "the conversion stopped reading";
            at += static_cast<std::size_t>(n);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(pid, sig);
        ::close(inputFds[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << ", status " << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_EQ(Read("work/old.out"), "the old output\n") << "a partial output was kept";
        EXPECT_EQ(Names("work"), before) << "signal " << sig;
        EXPECT_TRUE(fs::is_empty(dir_ / "tmp")) << "signal " << sig;
    }
    ::signal(SIGPIPE, previousPipeAction);

    // A reader that stops reading: a quiet end by SIGPIPE, and no scratch file left.
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);  // the reading end stays here alone
    const pid_t pid = Start(dir_ / "work",
                            {DALUCONVERT_BIN, "-q", "-f", "kateb", "-t", "word6", "in.txt", "-"},
                            environment, pipeFds[1]);
    ::close(pipeFds[1]);
    char some[10];
    ASSERT_EQ(::read(pipeFds[0], some, sizeof some), static_cast<ssize_t>(sizeof some));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGPIPE);
    EXPECT_EQ(Names("work"), before);
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));

    // In a shell pipeline, as users see it: nothing on stderr, the status 141.
    const RunResult piped =
        Run("/bin/bash", "-c \"'" DALUCONVERT_BIN
                         "' -q -f kateb -t word6 work/in.txt - | head -c 10 >/dev/null; "
                         "exit \\${PIPESTATUS[0]}\"");
    EXPECT_EQ(piped.status, 141);
    EXPECT_EQ(piped.err, "");
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
}

// A picture embedded in a document is written beside the page under the document's name for it:
// killed while it is being written, halvocon leaves no partial picture, only none or the whole one.
TEST_F(SafetyTest, AnInterruptedPictureIsNotLeftHalfWritten) {
    const std::uint32_t size = 48u << 20;
    testing::DocumentBytes picture = testing::body::Record(
        226, {255, 0, 0, 0, 0, static_cast<int>(size & 0xFF), static_cast<int>((size >> 8) & 0xFF),
              static_cast<int>((size >> 16) & 0xFF), static_cast<int>(size >> 24), 3, 'P', 'I',
              'C', 0, 0, 0, 0});
    picture.resize(picture.size() + size, 0x5A);
    const testing::DocumentBytes doc = testing::Document(picture);
    Write("doc.zar", std::string(doc.begin(), doc.end()));
    fs::create_directories(dir_ / "web");
    const std::vector<std::string> environment = {"TMPDIR=" + (dir_ / "tmp").string(),
                                                  "HOME=" + (dir_ / "home").string()};
    const fs::path written = dir_ / "web/PIC.Pcx";
    int caught = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        fs::remove(written);
        fs::remove(dir_ / "web/page.htm");
        const pid_t pid = Start(dir_, {HALVOCON_BIN, "doc.zar", "web/page.htm"}, environment, -1);
        ASSERT_GT(pid, 0);
        // The moment the picture file appears, it is being written.
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && !fs::exists(written)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (ended == 0) {
            ::kill(pid, SIGTERM);
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        }
        if (WIFSIGNALED(status)) ++caught;
        std::error_code ec;
        const auto left = fs::file_size(written, ec);
        EXPECT_TRUE(ec || left == size) << "a picture of " << left << " bytes was left";
    }
    EXPECT_GT(caught, 0) << "every run ended before its signal: use a larger picture";
}

// convert's log is written beside its place and renamed in at the end: an interrupted run
// leaves the last whole log and no half-written file.
TEST_F(SafetyTest, AnInterruptedLogLeavesTheLastWholeLog) {
    Write("find.txt", "a\nb\n");
    Write("repl.txt", "b\nc\n");
    Write("in.txt", std::string(400000, 'a'));
    Write("logs/proc.log", "the last log\n");
    const pid_t pid = Start(dir_, {CONVERT_BIN, "--log=logs/proc.log", "-s", "find.txt", "-r",
                                   "repl.txt", "in.txt", "out.txt"},
                            {"TMPDIR=" + (dir_ / "tmp").string()}, -1);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(Read("logs/proc.log"), "the last log\n");
    }
    EXPECT_EQ(Names("logs"), std::set<std::string>{"proc.log"});
}

// An output the user may not write is refused as writing into it would be, though the folder
// would let it be renamed over; one that may be written keeps its permission bits. As root, the
// programs run as another user against a root-owned file in a folder open to all.
TEST_F(SafetyTest, AnOutputTheUserMayNotWriteIsRefused) {
    const bool root = ::geteuid() == 0;
    const std::string asUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    fs::permissions(dir_, fs::perms::all);  // no sticky bit: anyone may rename in it
    Write("in.txt", "abc\n");
    Write("find.txt", "a\n");
    Write("repl.txt", "x\n");
    fs::permissions(dir_ / "in.txt", fs::perms::all);
    for (const char* f : {"find.txt", "repl.txt"}) fs::permissions(dir_ / f, fs::perms::all);
    fs::permissions(dir_ / "tmp", fs::perms::all);
    const std::string programs[][2] = {
        {DALUCONVERT_BIN, "-q -f iransystem -t kateb in.txt locked.out"},
        {CONVERT_BIN, "-s find.txt -r repl.txt in.txt locked.out"},
    };
    for (const auto& [program, args] : programs) {
        Write("locked.out", "keep\n");
        fs::permissions(dir_ / "locked.out", root ? fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::group_read | fs::perms::others_read
                                                  : fs::perms::owner_read | fs::perms::group_read);
        const RunResult run = Run(program, args, asUser);
        EXPECT_EQ(run.status, 1) << program << ": " << run.err;
        EXPECT_NE(run.err.find("locked.out': Permission denied"), std::string::npos)
            << program << ": " << run.err;
        EXPECT_EQ(Read("locked.out"), "keep\n") << program;
        struct stat info {};
        ASSERT_EQ(::stat((dir_ / "locked.out").c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, ::geteuid()) << program << ": the file changed owner";
        fs::remove(dir_ / "locked.out");
    }

    // A file that may be written is replaced and keeps its permission bits.
    for (const auto& [program, args] : programs) {
        Write("shared.out", "old\n");
        fs::permissions(dir_ / "shared.out", fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::group_read);
        std::string shared = args;
        shared.replace(shared.find("locked.out"), 10, "shared.out");
        const RunResult run = Run(program, shared);
        EXPECT_EQ(run.status, 0) << program << ": " << run.err;
        EXPECT_NE(Read("shared.out"), "old\n") << program;
        EXPECT_EQ(fs::status(dir_ / "shared.out").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << program;
    }
}

// Several inputs that map to one output: the first is converted, each later one is reported by
// name and left, and the run fails.
TEST_F(SafetyTest, InputsThatShareAnOutputAreFoundBeforeTheyOverwriteIt) {
    Write("a.b.c", "first\n");
    Write("a.doc", "second\n");
    Write("a.txt", "third\n");
    fs::create_directories(dir_ / "o");
    const struct {
        std::string args;
        std::string output;
    } cases[] = {
        {"-f iransystem -t iransystem 'a.*' 'o/*.k'", "o/a.k"},
        {"-f iransystem -t iransystem 'a.*' single.k", "single.k"},
        {"-b script.txt", "o/a.k"},
    };
    Write("script.txt", "a.* o/*.k I2K\r\n");
    for (const auto& c : cases) {
        fs::remove(dir_ / c.output);
        const RunResult run = Run(DALUCONVERT_BIN, c.args);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_NE(Read(c.output), "") << c.args;
        for (const char* later : {"a.doc", "a.txt"}) {
            const std::string report = "'" + (c.args[0] == '-' && c.args[1] == 'b'
                                                  ? (dir_ / later).string()
                                                  : std::string(later)) +
                                       "' not converted: its output '";
            EXPECT_NE(run.err.find(report), std::string::npos) << c.args << ": " << run.err;
        }
        EXPECT_NE(run.err.find("would overwrite the output of '"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Read("single.k"), "first\n");

    // halvocon: two folders' documents into one folder of pages.
    const testing::DocumentBytes doc = testing::Document(testing::body::Text("x"));
    for (const char* name : {"m/one.zar", "n/one.zar"}) {
        Write(name, std::string(doc.begin(), doc.end()));
    }
    fs::create_directories(dir_ / "web");
    const RunResult run = Run(HALVOCON_BIN, "'m/*' 'n/*' 'web/*.htm'");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("'n/one.zar' not converted: its output 'web/one.htm' would overwrite "
                           "the output of 'm/one.zar'"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("1 File(s) converted"), std::string::npos) << run.err;
}

// An output that names another input of the run would destroy that input (before it is read,
// or after): it is left, and reported.
TEST_F(SafetyTest, NoInputOfARunIsAnotherOnesOutput) {
    Write("a.doc", "doc\n");
    Write("a.txt", "txt\n");
    for (const char* args : {"-f iransystem -t kateb 'a.*' '*.txt'", "-b script.txt"}) {
        Write("script.txt", "a.* *.txt I2K\r\n");
        const RunResult run = Run(DALUCONVERT_BIN, args);
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_EQ(Read("a.txt"), "txt\n") << args;
        EXPECT_NE(run.err.find("a.doc' not converted: its output '"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("a.txt' of this run"), std::string::npos) << run.err;
    }
}

// The same situation gives the same status in each program, and every error names the file and
// the system's reason.
TEST_F(SafetyTest, TheSameSituationGivesTheSameStatusAndMessage) {
    Write("in.txt", "abc\n");
    Write("empty.txt", "");
    Write("empty.zar", "");
    Write("find.txt", "a\n");
    Write("repl.txt", "b\n");
    fs::create_directories(dir_ / "adir");
    const std::string dalu = DALUCONVERT_BIN, conv = CONVERT_BIN, halvo = HALVOCON_BIN;
    const struct {
        std::string program;
        std::string args;
        int status;
        std::string message;  // a part of stderr
    } cases[] = {
        // An output that is its input.
        {dalu, "-f iransystem -t kateb in.txt in.txt", 1, "it is the output file itself"},
        {conv, "-s find.txt -r repl.txt in.txt in.txt", 1, "it is the output file itself"},
        {halvo, "empty.zar empty.zar", 1, "it is the output file itself"},
        // A folder, a missing file.
        {dalu, "-f iransystem -t kateb adir out.txt", 1, "daluconvert: cannot open 'adir': Is a directory"},
        {conv, "-s find.txt -r repl.txt adir out.txt", 1, "dalu-convert: cannot open 'adir': Is a directory"},
        {dalu, "-f iransystem -t kateb none.txt out.txt", 1,
         "daluconvert: cannot open 'none.txt': No such file or directory"},
        {halvo, "none.zar out.htm", 1, "halvocon: none.zar: File not found!"},
        {halvo, "adir out.htm", 1, "halvocon: adir: Is a directory"},
        // Usage errors.
        {dalu, "--list x", 2, "Try 'daluconvert --help'"},
        {dalu, "-f iransystem -t kateb -dash.txt out.txt", 2,
         "a file whose name starts with '-' goes after '--'"},
        {conv, "-dash.txt", 2, "a file whose name starts with '-' goes after '--'"},
        {halvo, "-dash.zar out.htm", 2, "a file whose name starts with '-' goes after '--'"},
    };
    for (const auto& c : cases) {
        const RunResult run = Run(c.program, c.args);
        EXPECT_EQ(run.status, c.status) << c.program << " " << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.program << " " << c.args << ": " << run.err;
    }

    // An empty input gives an empty output and success in each.
    for (const auto& [program, args] :
         {std::pair{dalu, "-q -f iransystem -t kateb empty.txt e1.out"},
          std::pair{conv, "-s find.txt -r repl.txt empty.txt e2.out"},
          std::pair{halvo, "-q empty.zar e3.out"}}) {
        const RunResult run = Run(program, args);
        EXPECT_EQ(run.status, 0) << args << ": " << run.err;
    }
    for (const char* out : {"e1.out", "e2.out", "e3.out"}) {
        EXPECT_TRUE(fs::exists(dir_ / out)) << out;
        EXPECT_EQ(Read(out), "") << out;
    }

    // A file named with a leading "-" after "--"; /dev/stdout as the output of a pipe.
    Write("-dash.txt", "abc\n");
    EXPECT_EQ(Run(dalu, "-q -f iransystem -t kateb -- -dash.txt dash.out").status, 0);
    EXPECT_EQ(Read("dash.out"), Read("in.txt"));
    for (const std::string& program : {dalu, conv}) {
        const std::string args = program == dalu ? "-q -f iransystem -t iransystem in.txt /dev/stdout"
                                                 : "-s find.txt -r repl.txt in.txt /dev/stdout";
        const RunResult run = Run("/bin/bash", "-c \"'" + program + "' " + args + " | cat\"");
        EXPECT_EQ(run.status, 0) << program << ": " << run.err;
        EXPECT_EQ(run.out, program == dalu ? "abc\n" : "bbc\n") << program;
    }

    // An input the user may not read names the reason (as root, read as another user).
    const bool root = ::geteuid() == 0;
    const std::string asUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(dir_ / "tmp", fs::perms::all);
    for (const char* f : {"find.txt", "repl.txt"}) fs::permissions(dir_ / f, fs::perms::all);
    Write("secret.txt", "abc\n");
    fs::permissions(dir_ / "secret.txt", root ? fs::perms::owner_read : fs::perms::none);
    for (const auto& [program, args] :
         {std::pair{dalu, "-f iransystem -t kateb secret.txt s.out"},
          std::pair{conv, "-s find.txt -r repl.txt secret.txt s.out"},
          std::pair{halvo, "secret.txt s.out"}}) {
        const RunResult run = Run(program, args, asUser);
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_NE(run.err.find("secret.txt"), std::string::npos) << args << ": " << run.err;
        EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << args << ": " << run.err;
    }
}

// convert without a home: it says so, uses the default rules, and writes no settings or log.
// A settings file that is not one is named in one warning, and the defaults are used.
TEST_F(SafetyTest, ConvertWithoutAHomeOrWithABrokenSettingsFile) {
    Write("in.txt", "<align x");
    const std::string run = "cd '" + dir_.string() + "' && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME ";
    for (const std::string home : {"env -u HOME", "HOME=/nonexistent-home", "HOME="}) {
        const std::string command = run + home + " '" CONVERT_BIN "' -G in.txt >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(raw), 0) << home;
        EXPECT_EQ(Read("out.txt"), "<p align x") << home;
        EXPECT_NE(Read("err.txt").find("no home folder"), std::string::npos) << home << Read("err.txt");
        EXPECT_NE(Read("err.txt").find("no log is written"), std::string::npos) << home;
        EXPECT_FALSE(fs::exists("/nonexistent-home")) << home;
    }

    for (const std::string& broken :
         {std::string("\x01\xff garbage \x00\x7f", 13), std::string("<XML>\r\n<FROM>\r\n/a\r\n</FR")}) {
        Write("home/.config/convert/text.inf", broken);
        const RunResult result = Run(CONVERT_BIN, "in.txt");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "<p align x");
        const std::string named = "dalu-convert: warning: '" + (dir_ / "home/.config/convert/text.inf").string() + "'";
        EXPECT_EQ(result.err.rfind(named, 0), 0u) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one warning: " << result.err;
    }
}

}  // namespace
}  // namespace dalu
