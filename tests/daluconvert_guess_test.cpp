// Guessing the coding of a file: the Persian sample in every coding, the signs that settle a
// guess at once, and the command line's --guess and -f auto.
#include "daluconvert/guess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"
#include "engine/registry.h"

namespace dalu {
namespace {

using Bytes = std::vector<Byte>;
namespace fs = std::filesystem;

class GuessTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dalu-guess-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

public:
    static Bytes ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
protected:
    // The sample (Persian with Latin words, numbers and brackets, in code page 1256) written in
    // a coding, as daluconvert writes it.
    Bytes SampleIn(EncodingIndex coding) {
        const fs::path sample = fs::path(DALU_SOURCE_DIR) / "samples" / "sample-cp1256.txt";
        if (coding == kArabicWin) return ReadFile(sample);
        ConversionEngine engine;
        const ConversionPlan plan = PlanForPair(kArabicWin, coding);
        fs::path in = sample;
        for (ConverterId id : {plan.first, plan.second}) {
            if (id == NoConverter) continue;
            const fs::path out = dir_ / ("pass" + std::to_string(id));
            EXPECT_TRUE(engine.ConvertFile(in, out, id, {}).ok);
            in = out;
        }
        return ReadFile(in);
    }
    fs::path dir_;
};

TEST_F(GuessTest, TheSampleInEveryCodingIsReadAsItsCoding) {
    for (const Encoding& e : kEncodings) {
        const Bytes text = SampleIn(e.index);
        ASSERT_FALSE(text.empty()) << e.name;
        const CodingGuess guess = GuessCoding(text);
        ASSERT_FALSE(guess.ranking.empty()) << e.name;
        const std::vector<EncodingIndex>& best = guess.ranking.front().codings;
        EXPECT_NE(std::find(best.begin(), best.end(), e.index), best.end())
            << e.name << " guessed as " << guess.Describe();
        EXPECT_TRUE(guess.Clear()) << e.name << ": " << guess.Describe();
    }
}

TEST_F(GuessTest, SignsAndWhatCannotBeRead) {
    struct Case {
        const char* name;
        std::string text;
        const char* described;
    };
    const Case cases[] = {
        // The header of an MLS file and the magic of a Zarnegar document settle it.
        {"MLS header", "MLS 2.00" + std::string(392, ' '), "mls 1.00"},
        {"Zarnegar document", "ZARNEGAR7500J", "zarnegar 1.00"},
        // An empty file is the same in every coding that can read it: one answer.
        {"nothing", "", "arabicwin/iransystem/zarnegar/kateb/sayeh/dalu/dalu2/erab/word6/word7/"
                        "apple 1.00"},
    };
    for (const Case& c : cases) {
        const CodingGuess guess = GuessCoding(Bytes(c.text.begin(), c.text.end()));
        EXPECT_EQ(guess.Describe(), c.described) << c.name;
    }
    // Text with hardly a letter says nothing clear, whatever the shares.
    for (const std::string text : {"", "abc 123\r\n", "\xC8\xD1"}) {
        EXPECT_FALSE(GuessCoding(Bytes(text.begin(), text.end())).Clear()) << text;
    }
    // Bytes that are not UTF-8 are never read as UTF-8; well-formed Persian UTF-8 is.
    const Bytes cp1256 = SampleIn(kArabicWin);
    for (const CodingAnswer& a : GuessCoding(cp1256).ranking) {
        EXPECT_EQ(std::count(a.codings.begin(), a.codings.end(), kUtf8), 0);
    }
}

// The command line, run in the test's folder.
int RunDaluconvert(const fs::path& dir, const std::string& args, std::string& out, std::string& err) {
    const std::string command = "cd '" + dir.string() + "' && '" DALUCONVERT_BIN "' " + args +
                                " >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    const auto text = [&](const char* name) {
        const Bytes b = GuessTest::ReadFile(dir / name);
        return std::string(b.begin(), b.end());
    };
    out = text("stdout.txt");
    err = text("stderr.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST_F(GuessTest, TheCommandLineGuessesAndConvertsWithTheGuess) {
    const auto write = [&](const char* name, const Bytes& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    write("kateb.txt", SampleIn(5));
    write("latin.txt", Bytes{'a', 'b', 'c', '\n'});
    std::string out, err;

    // A line a file, the best answer first.
    EXPECT_EQ(RunDaluconvert(dir_, "--guess kateb.txt latin.txt", out, err), 0) << err;
    EXPECT_EQ(out.substr(0, out.find('\n')), "kateb.txt: kateb 1.00");
    EXPECT_EQ(out.find("latin.txt: arabicwin/"), out.find('\n') + 1) << out;
    EXPECT_EQ(RunDaluconvert(dir_, "--guess none.txt", out, err), 1);
    EXPECT_NE(err.find("none.txt"), std::string::npos) << err;

    // -f auto converts with the guess and names it.
    ASSERT_EQ(RunDaluconvert(dir_, "-q -f auto -t arabicwin kateb.txt back.txt", out, err), 0) << err;
    EXPECT_EQ(err, "daluconvert: kateb.txt: read as kateb 1.00\n");
    ConversionEngine engine;
    ASSERT_TRUE(engine.ConvertFile(dir_ / "kateb.txt", dir_ / "expected.txt", 25, {}).ok);
    // Kateb into code page 1256 runs through Dalu2: K2D2, then D22A.
    ASSERT_TRUE(engine.ConvertFile(dir_ / "expected.txt", dir_ / "expected2.txt", 38, {}).ok);
    EXPECT_EQ(ReadFile(dir_ / "back.txt"), ReadFile(dir_ / "expected2.txt"));

    // Without a clear answer it fails with the ranking and writes nothing.
    EXPECT_EQ(RunDaluconvert(dir_, "-f auto -t arabicwin latin.txt out.txt", out, err), 1);
    EXPECT_NE(err.find("latin.txt: the coding is not clear: arabicwin/"), std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
    // One named file only.
    EXPECT_EQ(RunDaluconvert(dir_, "-f auto -t arabicwin '*.txt' 'out/*.txt'", out, err), 2);
    EXPECT_EQ(RunDaluconvert(dir_, "--guess", out, err), 2);
}

}  // namespace
}  // namespace dalu
