// The daluconvert program as users run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"

namespace dalu {
namespace {

using Bytes = std::vector<Byte>;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dalu-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "tmp");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the program in the test's folder with its own temp folder.
    RunResult Daluconvert(const std::string& args, const std::string& stdinFile = "/dev/null") {
        const std::string command = "cd '" + dir_.string() + "' && TMPDIR='" + (dir_ / "tmp").string() +
                                    "' '" DALUCONVERT_BIN "' " + args + " <'" + stdinFile +
                                    "' >stdout.txt 2>stderr.txt";
        RunResult run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadText("stdout.txt");
        run.err = ReadText("stderr.txt");
        return run;
    }

    void Write(const std::string& name, const Bytes& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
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
        ConversionEngine engine;
        std::filesystem::path from = dir_ / input;
        int i = 0;
        for (ConverterId id : passes) {
            const auto to = dir_ / ("expected" + std::to_string(i++));
            EXPECT_TRUE(engine.ConvertFile(from, to, id, {}).ok);
            from = to;
        }
        std::ifstream in(from, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    bool TempFolderEmpty() { return std::filesystem::is_empty(dir_ / "tmp"); }

    std::filesystem::path dir_;
};

// A line of IranSystem text: Persian words with tails, digits and Latin.
const Bytes kIranSystem = {0x8D, 0xF3, 0x92, 0xA7, 0x20, 0xF9, 0x20, 0x81, 0x83,
                           0x20, 'D', 'O', 'S', 0x20, 0xAB, 0xA8, 0x0D, 0x0A};

TEST_F(CliTest, ListsTheCodingsAndTheCodes) {
    const RunResult run = Daluconvert("--list");
    EXPECT_EQ(run.status, 0);
    for (const Encoding& e : kEncodings) EXPECT_NE(run.out.find(std::string(e.name)), std::string::npos);
    for (const ConverterCode& c : ConverterCodeTable) {
        EXPECT_NE(run.out.find("  " + std::string(c.code) + " "), std::string::npos) << c.code;
    }
}

TEST_F(CliTest, ConvertsInOnePassOrTwo) {
    Write("in.txt", kIranSystem);
    struct Case {
        std::string args;
        std::initializer_list<ConverterId> passes;
    };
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
    EXPECT_EQ(Read("out.txt"), kIranSystem);

    RunResult piped = Daluconvert("-f iransystem -t kateb - -", (dir_ / "in.txt").string());
    EXPECT_EQ(piped.status, 0) << piped.err;
    const Bytes expected = Expected("in.txt", {17});
    EXPECT_EQ(piped.out, std::string(expected.begin(), expected.end()));

    RunResult pipedTwice = Daluconvert("-f dalu -t erab - out2.txt", (dir_ / "in.txt").string());
    EXPECT_EQ(pipedTwice.status, 0) << pipedTwice.err;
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
    };
    for (const char* args : cases) {
        const RunResult run = Daluconvert(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.err.rfind("daluconvert: ", 0), 0u) << args << ": " << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << args;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt")) << args;
    }
    const RunResult help = Daluconvert("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage:"), std::string::npos);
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
        {"-f mls -t dalu2 in.txt out.txt", "M2D2"},
    };
    for (const Case& c : cases) {
        const RunResult run = Daluconvert(c.args);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << ": " << run.err;
        EXPECT_TRUE(TempFolderEmpty()) << c.args;
    }
    EXPECT_EQ(Read("in.txt"), kIranSystem);
}

}  // namespace
}  // namespace dalu
