// The MLS and Apple routes as users run them: daluconvert between MLS files and code page 1256,
// and between Apple and IranSystem text with and without the Arabic setting; and the MLS reader
// in the driver, across chunk ends, on files cut short and on files that are not MLS files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"

namespace dalu {
namespace {

using Bytes = std::vector<Byte>;

constexpr std::size_t kMlsHeader = 400;

class MlsRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dalu-mls-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "tmp");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    struct Run {
        int status = -1;
        std::string err;
    };

    // Runs daluconvert in the test's folder with its own temp folder.
    Run Daluconvert(const std::string& args) {
        const std::string command = "cd '" + dir_.string() + "' && TMPDIR='" + (dir_ / "tmp").string() +
                                    "' '" DALUCONVERT_BIN "' " + args +
                                    " </dev/null >stdout.txt 2>stderr.txt";
        Run run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        const Bytes err = Read("stderr.txt");
        run.err.assign(err.begin(), err.end());
        return run;
    }

    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

    void Write(const std::string& name, const Bytes& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes Read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // What the engine makes of a file, pass by pass, with the option value.
    Bytes Expected(const std::string& input, std::initializer_list<ConverterId> passes, int option) {
        ConversionEngine engine;
        ConversionOptions options;
        options.option = option;
        std::filesystem::path from = dir_ / input;
        int i = 0;
        for (ConverterId id : passes) {
            const auto to = dir_ / ("expected" + std::to_string(i++));
            EXPECT_TRUE(engine.ConvertFile(from, to, id, options).ok());
            from = to;
        }
        std::ifstream in(from, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    static Bytes Sample() {
        std::ifstream in(std::string(DALU_SOURCE_DIR) + "/samples/sample-cp1256.txt", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir_;
};

Bytes MlsFile(const Bytes& cells) {
    std::string header = "MLS 2.00";
    header.resize(kMlsHeader, ' ');
    Bytes file(header.begin(), header.end());
    file.insert(file.end(), cells.begin(), cells.end());
    return file;
}

TEST_F(MlsRouteTest, ArabicWinIntoMlsAndBack) {
    const Bytes sample = Sample();
    ASSERT_FALSE(sample.empty());
    Write("in.txt", sample);

    const Run there = Daluconvert("-f arabicwin -t mls in.txt out.mls");
    ASSERT_EQ(there.status, 0) << there.err;
    const Bytes mls = Read("out.mls");
    ASSERT_GT(mls.size(), kMlsHeader);
    EXPECT_EQ(std::string(mls.begin(), mls.begin() + 8), "MLS 2.00");
    EXPECT_EQ(mls.size() % 2, 0u) << "the cells after the header are two bytes each";
    EXPECT_EQ(mls, Expected("in.txt", {kA2D2, kD22M}, 0));

    const Run back = Daluconvert("-f mls -t arabicwin out.mls back.txt");
    ASSERT_EQ(back.status, 0) << back.err;
    // Dalu2 has one letter for kaf and keheh.
    Bytes expected = sample;
    std::replace(expected.begin(), expected.end(), Byte{0x98}, Byte{0xDF});
    EXPECT_EQ(Read("back.txt"), expected);
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp"));
}

// The warning goes to the user, never into the output: an output already there keeps its text,
// and none is created.
TEST_F(MlsRouteTest, NotAnMlsFileFailsWithTheWarningAndLeavesTheOutput) {
    Write("in.txt", Sample());
    const Bytes kept = {'k', 'e', 'p', 't'};
    Write("out.txt", kept);
    const Run run = Daluconvert("-f mls -t arabicwin in.txt out.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("in.txt"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Error!!! Input file is not MLS font."), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp"));
    EXPECT_EQ(Read("out.txt"), kept);

    EXPECT_EQ(Daluconvert("-f mls -t dalu2 in.txt new.txt").status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "new.txt"));

    ConversionEngine engine;
    EXPECT_FALSE(engine.ConvertFile(Path("in.txt"), Path("direct.txt"), kM2D2, {}).ok());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "direct.txt"));
}

TEST_F(MlsRouteTest, AShortHeaderFails) {
    std::string cut = "MLS 2.00 Languages";
    Write("cut.mls", Bytes(cut.begin(), cut.end()));
    ConversionEngine engine;
    EXPECT_FALSE(engine.ConvertFile(Path("cut.mls"), Path("out.txt"), kM2D2, {}).ok());
    EXPECT_EQ(Daluconvert("-f mls -t dalu2 cut.mls out2.txt").status, 1);
}

// A file cut inside a cell converts its whole cells; the half cell gives nothing. A letter whose
// diacritic cell is cut keeps its letter.
TEST_F(MlsRouteTest, CellsCutByTheEndOfTheFile) {
    ConversionEngine engine;
    Write("cut.mls", MlsFile({0x66, 0x41, 0x68, 0x41, 0x66}));
    ASSERT_TRUE(engine.ConvertFile(Path("cut.mls"), Path("out.txt"), kM2D2, {}).ok());
    EXPECT_EQ(Read("out.txt"), (Bytes{0x8E, 0x83}));
    Write("cut.mls", MlsFile({0x66, 0x41, 0x66, 0x81, 0x01}));
    ASSERT_TRUE(engine.ConvertFile(Path("cut.mls"), Path("out.txt"), kM2D2, {}).ok());
    EXPECT_EQ(Read("out.txt"), (Bytes{0x8E, 0x8D}));
    Write("empty.mls", MlsFile({}));
    ASSERT_TRUE(engine.ConvertFile(Path("empty.mls"), Path("out.txt"), kM2D2, {}).ok());
    EXPECT_TRUE(Read("out.txt").empty());
}

// Line mode reads an MLS file as cells, as block mode does: the file has no LF line ends (its line
// end is the cell 80), and reading it as a line turned round split every cell, so that "salam"
// came back as "alam" and Persian letters as other letters. A cell whose code or attribute is
// 0A (the byte of an LF) stays a cell too.
TEST_F(MlsRouteTest, LineModeReadsTheCellsAsBlockModeDoes) {
    const Bytes dalu2 = {'s', 'a', 'l', 'a', 'm', 0x20, 0xA4, 0xF0, 0xF2, 0x20, 'w', 'o', 'r',
                         'l', 'd', 0x20, 0x32, 0x31, 0x0D, 0x0A, 'l', 'i', 'n', 'e', 0x0D, 0x0A};
    Write("in.d2", dalu2);
    const Run there = Daluconvert("-c D22M in.d2 out.mls");
    ASSERT_EQ(there.status, 0) << there.err;
    for (const char* mode : {"", "-m "}) {
        const Run back = Daluconvert(std::string(mode) + "-c M2D2 out.mls back.d2");
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(Read("back.d2"), dalu2) << mode;
    }
    // The code 0A (a letter form) and a line-end cell, then a Latin letter.
    Write("lf.mls", MlsFile({0x0A, 0x41, 0x80, 0x41, 0x61, 0x40}));
    const Run lf = Daluconvert("-m -c M2D2 lf.mls lf.d2");
    ASSERT_EQ(lf.status, 0) << lf.err;
    EXPECT_EQ(Read("lf.d2"), (Bytes{0xDB, 0x0D, 0x0A, 0x61}));
}

// Files of many chunks come out as the same text converted whole: cells keep their pairing
// across chunk ends (the 400-byte header and the chunk sizes are even, and a cell with its
// diacritic cell may end past a chunk), a letter reads its neighbours in the next chunk, and a
// Latin run is written once even when it crosses a chunk end or fills the pending run.
TEST_F(MlsRouteTest, LongFilesComeOutAsShortOnes) {
    ConversionEngine engine;
    Bytes dalu2;
    const Bytes word = {0xA4, 0xF0, 0xF2, 0x20, 0x8E, 0x01, 0x83, 0x20, 0x8D, 0x8E, 0x83, 0x20};
    const Bytes latin = {'M', 'i', 'c', 'r', 'o', 's', 'o', 'f', 't', ' ', 'W', 'o', 'r', 'd', ' '};
    for (int i = 0; dalu2.size() < 6000; ++i) {
        dalu2.insert(dalu2.end(), word.begin(), word.end());
        if (i % 7 == 0) dalu2.insert(dalu2.end(), latin.begin(), latin.end());
        if (i % 31 == 0) dalu2.insert(dalu2.end(), {0x0D, 0x0A});
    }
    // A Latin line longer than the pending run.
    for (int i = 0; i < 3000; ++i) dalu2.push_back(static_cast<Byte>('a' + i % 26));
    dalu2.insert(dalu2.end(), {0x20, 0x8E, 0x83, 0x0D, 0x0A});
    Write("in.d2", dalu2);

    ASSERT_TRUE(engine.ConvertFile(Path("in.d2"), Path("out.mls"), kD22M, {}).ok());
    const Bytes mls = Read("out.mls");
    ASSERT_GT(mls.size(), kMlsHeader);
    const Bytes cells(mls.begin() + kMlsHeader, mls.end());
    EXPECT_EQ(cells, engine.ConvertLine(dalu2, kD22M, 0, 0));
    std::size_t latinCells = 0;
    for (std::size_t i = 0; i + 1 < cells.size(); i += 2) latinCells += cells[i + 1] == 0x40;
    EXPECT_GE(latinCells, 3000u);

    ASSERT_TRUE(engine.ConvertFile(Path("out.mls"), Path("back.d2"), kM2D2, {}).ok());
    EXPECT_EQ(Read("back.d2"), engine.ConvertLine(cells, kM2D2, 0, 0));
    EXPECT_EQ(Read("back.d2"), dalu2);
}

// ---------------------------------------------------------------------------
// Apple and IranSystem
// ---------------------------------------------------------------------------

TEST_F(MlsRouteTest, AppleIntoIranSystemAndBack) {
    // Apple: Persian words with peh and gaf (Persian meanings of F3 and F8), an alef with
    // madda, a lam-alef, Latin text and digits.
    const Bytes apple = {0xF3, 0xCF, 0xD1, 0xA0, 0xF8, 0xE4, 0xA0, 0xC2, 0xC8, 0xA0, 0xE4, 0xC7,
                         0xA0, 'D', 'O', 'S', 0xA0, 0xB1, 0xB2, 0x0D, 0x0A};
    Write("in.ap", apple);
    struct Case {
        std::string args;
        int option;
    };
    for (const Case& c : {Case{"", 0}, Case{"-a ", 1}, Case{"--arabic ", 1}}) {
        const Run there = Daluconvert(c.args + "-f apple -t iransystem in.ap out.is");
        ASSERT_EQ(there.status, 0) << c.args << there.err;
        EXPECT_EQ(Read("out.is"), Expected("in.ap", {kAP2D2, kD22I}, c.option)) << c.args;
        EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp")) << c.args;

        const Run back = Daluconvert(c.args + "-f iransystem -t apple out.is back.ap");
        ASSERT_EQ(back.status, 0) << c.args << back.err;
        EXPECT_EQ(Read("back.ap"), Expected("out.is", {kI2D2, kD22AP}, c.option)) << c.args;
    }
    // The setting decides what F3 and F8 are: peh and gaf (here joining the letter after them,
    // IranSystem 95 and F0) in Persian text, a lam-alef and a vowel sign in Arabic text.
    Daluconvert("-f apple -t iransystem in.ap persian.is");
    Daluconvert("-a -f apple -t iransystem in.ap arabic.is");
    const Bytes persian = Read("persian.is"), arabic = Read("arabic.is");
    EXPECT_NE(std::find(persian.begin(), persian.end(), Byte{0x95}), persian.end());
    EXPECT_NE(std::find(persian.begin(), persian.end(), Byte{0xF0}), persian.end());
    EXPECT_NE(persian, arabic);
    // In Persian text the IranSystem letters come back as the Apple bytes they came from.
    Daluconvert("-f iransystem -t apple persian.is persian.ap");
    EXPECT_EQ(Read("persian.ap"), apple);
}

}  // namespace
}  // namespace dalu
