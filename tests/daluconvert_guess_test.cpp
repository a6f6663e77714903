// Guessing the coding of a file: the Persian sample in every coding, the signs that settle a
// guess at once, and the command line's --guess and -f auto.
#include "daluconvert/guess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "tests/daluconvert_test_folder.h"
#include "tests/cli_run.h"

namespace dalu {
namespace {

using Bytes = std::vector<Byte>;
namespace fs = std::filesystem;

class GuessTest : public ::testing::Test {
protected:
    // The sample in a coding, as daluconvert writes it.
    Bytes SampleIn(EncodingIndex coding) { return testing::SampleIn(folder_, coding); }
    // The command line, run in the test's folder.
    int Daluconvert(const std::string& args, std::string& out, std::string& err) {
        const testing::RunResult run =
            testing::RunInFolder(folder_.dir(), "'" DALUCONVERT_BIN "' " + args);
        out = run.out;
        err = run.err;
        return run.status;
    }

    testing::TestFolder folder_;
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
    // Bytes that are no text read as no Persian in any coding: nothing clear either.
    std::uint32_t seed = 12345;
    Bytes noise(4000);
    for (Byte& b : noise) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<Byte>(seed >> 24);
    }
    EXPECT_FALSE(GuessCoding(noise).Clear()) << GuessCoding(noise).Describe();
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

TEST_F(GuessTest, TheCommandLineGuessesAndConvertsWithTheGuess) {
    folder_.Write("kateb.txt", SampleIn(5));
    folder_.Write("latin.txt", "abc\n");
    std::string out, err;

    // A line a file, the best answer first.
    EXPECT_EQ(Daluconvert("--guess kateb.txt latin.txt", out, err), 0) << err;
    EXPECT_EQ(out.substr(0, out.find('\n')), "kateb.txt: kateb 1.00");
    EXPECT_EQ(out.find("latin.txt: arabicwin/"), out.find('\n') + 1) << out;
    EXPECT_EQ(Daluconvert("--guess none.txt", out, err), 1);
    EXPECT_NE(err.find("none.txt"), std::string::npos) << err;

    // -f auto converts with the guess and names it.
    ASSERT_EQ(Daluconvert("-q -f auto -t arabicwin kateb.txt back.txt", out, err), 0) << err;
    EXPECT_EQ(err, "daluconvert: kateb.txt: read as kateb 1.00\n");
    ASSERT_EQ(Daluconvert("-q -f kateb -t arabicwin kateb.txt expected.txt", out, err), 0);
    EXPECT_EQ(folder_.Read("back.txt"), folder_.Read("expected.txt"));

    // Without a clear answer it fails with the ranking and writes nothing.
    EXPECT_EQ(Daluconvert("-f auto -t arabicwin latin.txt out.txt", out, err), 1);
    EXPECT_NE(err.find("latin.txt: the coding is not clear: arabicwin/"), std::string::npos)
        << err;
    EXPECT_FALSE(folder_.Exists("out.txt"));
    // One named file only.
    EXPECT_EQ(Daluconvert("-f auto -t arabicwin '*.txt' 'out/*.txt'", out, err), 2);
    EXPECT_EQ(Daluconvert("--guess", out, err), 2);
}

}  // namespace
}  // namespace dalu
