#include "engine/conversion_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "converters/dispatch.h"
#include "converters/line_order.h"
#include "converters/plain_bytes.h"
#include "converters/runs.h"
#include "platform/temp_file.h"
#include "tests/converter_harness.h"

namespace dalu {
namespace {

using testing::Bytes;
using testing::Hex;

// A folder of scratch files for one test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dalu-engine-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    Bytes Read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path Path(const std::string& name) { return dir_ / name; }

    std::filesystem::path dir_;
};

// Chunks of 1000 bytes, which the tests of what happens at a chunk end count with.
constexpr ConversionEngine::Tuning kSmallChunks{.chunkSize = 1000};

// Records what the driver hands a converter. The driver calls plain
// functions, so the record is a test-wide variable, cleared per test.
struct CallRecord {
    Byte prev1, cur, next1, next2, next3;
    int chunk;
};
std::vector<CallRecord> gCalls;
int gChunk = 0;
// Chunk and call number at which the recording converter consumes 3 bytes.
int gConsumeThreeAtCall = -1;

class ChunkCounter : public platform::Progress {
public:
    void SetRange(int) override {}
    void Step() override { ++gChunk; }
};

int RecordingConverter(const ConverterCall& c) {
    gCalls.push_back({c.prev1, c.cur(), c.next1, c.next2, c.next3, gChunk});
    c.out->Put(c.cur());
    if (static_cast<int>(gCalls.size()) == gConsumeThreeAtCall) {
        c.out->Put({c.next1, c.next2});
        return 3;
    }
    return 1;
}

void ResetRecording() {
    gCalls.clear();
    gChunk = 0;
    gConsumeThreeAtCall = -1;
}

Bytes Numbered(std::size_t n) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<Byte>(1 + i % 251);
    return bytes;
}

std::vector<int> CallsPerChunk() {
    std::vector<int> counts;
    for (const CallRecord& call : gCalls) {
        if (static_cast<int>(counts.size()) < call.chunk) counts.resize(call.chunk, 0);
        ++counts[call.chunk - 1];
    }
    return counts;
}

TEST_F(EngineTest, ChunksKeepContextAndLookAheadAcrossTheirEnds) {
    ResetRecording();
    const Bytes input = Numbered(2000);
    ChunkCounter progress;
    ConversionEngine engine;
    engine.SetTuning(kSmallChunks);
    ASSERT_TRUE(engine.ConvertWith(RecordingConverter, NoConverter, Write("in", input), Path("out"), {}, &progress).ok());

    EXPECT_EQ(gChunk, 3);
    EXPECT_EQ(CallsPerChunk(), (std::vector<int>{920, 910, 170}));
    EXPECT_EQ(Read("out"), input);
    // Every position saw its true neighbours, also across the chunk ends.
    ASSERT_EQ(gCalls.size(), input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        EXPECT_EQ(gCalls[i].cur, input[i]) << i;
        EXPECT_EQ(gCalls[i].prev1, i ? input[i - 1] : 0x20) << i;
        EXPECT_EQ(gCalls[i].next1, i + 1 < input.size() ? input[i + 1] : 0) << i;
    }
}

TEST_F(EngineTest, AConverterConsumingAcrossTheChunkEndShortensTheNextChunk) {
    ResetRecording();
    gConsumeThreeAtCall = 920;  // the last position of the first chunk
    const Bytes input = Numbered(2000);
    ChunkCounter progress;
    ConversionEngine engine;
    engine.SetTuning(kSmallChunks);
    ASSERT_TRUE(engine.ConvertWith(RecordingConverter, NoConverter, Write("in", input), Path("out"), {}, &progress).ok());
    // The look-ahead carried over holds 2 bytes fewer; the chunk after it still
    // reads a full buffer, so the shortfall shows at the end.
    EXPECT_EQ(CallsPerChunk(), (std::vector<int>{920, 910, 168}));
    EXPECT_EQ(Read("out"), input);
}

TEST_F(EngineTest, EmptyInputWritesNothing) {
    ResetRecording();
    ConversionEngine engine;
    ASSERT_TRUE(engine.ConvertWith(RecordingConverter, NoConverter, Write("in", {}), Path("out"), {}).ok());
    EXPECT_TRUE(Read("out").empty());
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(EngineTest, HeadersComeBeforeTheConvertedText) {
    ResetRecording();
    ConversionEngine engine;
    ASSERT_TRUE(engine.ConvertWith(RecordingConverter, kE2Z, Write("in", {'a'}), Path("out"), {}).ok());
    EXPECT_EQ(Read("out"), (Bytes{'/', 'F', 'a', 'r', '/', 'a'}));

    for (ConverterId id : {kAP2Z, kE2Z, kD2Z, kS2Z}) EXPECT_EQ(OutputHeader(id), (Bytes{'/', 'F', 'a', 'r', '/'}));
    for (ConverterId id : {kA2D, kM2D2, kD22I, kD22Z, NoConverter}) EXPECT_TRUE(OutputHeader(id).empty()) << id;

    const Bytes mls = OutputHeader(kD22M);
    ASSERT_EQ(mls.size(), 400u);
    std::string start(mls.begin(), mls.begin() + 65);
    EXPECT_EQ(start, "MLS 2.00  Languages:  1 0" + std::string(13, ' ') + "\r\n " +
                         std::string(11, '\x01') + " " + std::string(11, '\x01') + " ");
    for (std::size_t i = 65; i < 400; ++i) EXPECT_EQ(mls[i], ' ') << i;
}

// A converter that asks to be called again once at every letter 'x', after
// switching its state, and writes a different byte the second time.
int RetryingConverter(const ConverterCall& c) {
    if (c.cur() == 'x' && *c.state == 0) {
        *c.state = 1;
        c.out->Put('(');
        return 0;
    }
    *c.state = 0;
    c.out->Put(c.cur());
    return 1;
}

TEST_F(EngineTest, AConverterReturningZeroIsOfferedTheSamePositionAgain) {
    ConversionEngine engine;
    ASSERT_TRUE(engine.ConvertWith(RetryingConverter, NoConverter, Write("in", {'a', 'x', 'b'}), Path("out"), {}).ok());
    EXPECT_EQ(Read("out"), (Bytes{'a', '(', 'x', 'b'}));
}

int StuckConverter(const ConverterCall&) { return 0; }

TEST_F(EngineTest, AConverterThatNeverAdvancesFailsTheRun) {
    ConversionEngine engine;
    const auto input = Write("in", {'a'});
    for (bool lineMode : {false, true}) {
        ConversionOptions options;
        options.lineMode = lineMode;
        EXPECT_FALSE(engine.ConvertWith(StuckConverter, NoConverter, input, Path("out"), options).ok());
    }
}

// Writes a font tag while the state word is set (Latin text in a Zarnegar
// document); a later output given with the result 0 goes in at the tag.
int FontTagConverter(const ConverterCall& c) {
    switch (c.cur()) {
        case 'L':
            *c.state = 1;
            c.out->Put({'<', 'F', ' ', '=', '>'});
            return 1;
        case 'r':
            if (*c.state == 1) {
                *c.state = 2;
                c.out->Put('R');
                return 0;
            }
            return 1;
        default:
            c.out->Put(c.cur());
            return 1;
    }
}

TEST_F(EngineTest, OutputOfAZeroResultGoesToThePendingInsertionPoint) {
    ConversionEngine engine;
    ASSERT_TRUE(engine.ConvertWith(FontTagConverter, NoConverter, Write("in", {'L', 'a', 'b', 'r', 'c'}),
                                   Path("out"), {}).ok());
    EXPECT_EQ(Read("out"), (Bytes{'<', 'F', ' ', '=', '>', 'R', 'a', 'b', 'c'}));
}

TEST_F(EngineTest, APendingInsertionPointSurvivesAChunkEnd) {
    // The tag ends 30 bytes before the chunk end: the last 22 bytes before
    // the point stay behind with it, the rest is written.
    Bytes input(2000, 'a');
    input[889] = 'L';
    input[1500] = 'r';
    ConversionEngine engine;
    engine.SetTuning(kSmallChunks);
    ASSERT_TRUE(engine.ConvertWith(FontTagConverter, NoConverter, Write("in", input), Path("out"), {}).ok());
    Bytes expected(input.begin(), input.begin() + 889);
    for (Byte b : {'<', 'F', ' ', '=', '>', 'R'}) expected.push_back(b);
    expected.insert(expected.end(), input.begin() + 890, input.begin() + 1500);
    expected.insert(expected.end(), input.begin() + 1501, input.end());
    EXPECT_EQ(Read("out"), expected);
}

TEST_F(EngineTest, LineModeConvertsEachLineBackwardsAndTranslatesLineEnds) {
    ResetRecording();
    ConversionOptions options;
    options.lineMode = true;
    ConversionEngine engine;
    const Bytes input = {'a', 'b', 0x0D, 0x0A, 'c', 0x0D, 'd', 0x0A, 'e'};
    ASSERT_TRUE(engine.ConvertWith(RecordingConverter, NoConverter, Write("in", input), Path("out"), options).ok());
    EXPECT_EQ(Read("out"), (Bytes{'a', 'b', 0x0D, 0x0A, 'c', 0x0D, 'd', 0x0D, 0x0A, 'e'}));

    // The line end is converted first, with nothing before it, and the last
    // byte of the reversed line sees 0 after it.
    ASSERT_EQ(gCalls.size(), 8u);
    EXPECT_EQ(gCalls[0].cur, 0x0A);
    EXPECT_EQ(gCalls[0].prev1, 0x20);
    EXPECT_EQ(gCalls[2].cur, 'a');
    EXPECT_EQ(gCalls[2].next1, 0);
    EXPECT_EQ(gCalls[1].next1, 'a');
}

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The DOS end mark 1A ends the text in line mode only where nothing but more 1A bytes follows
// it. It used to end the text wherever it stood, so that the rest of the file was dropped and
// the run still succeeded.
TEST_F(EngineTest, LineModeEndsAtA1AOnlyWhenItEndsTheFile) {
    const Bytes page(70000, 'x');  // more than the reader holds at once
    struct Case {
        const char* what;
        Bytes input;
        Bytes expected;
    };
    const Case cases[] = {
        {"a 1A that ends the file", {'e', 0x1A}, {'e'}},
        {"a file padded with 1A", {'e', 0x0D, 0x0A, 0x1A, 0x1A, 0x1A}, {'e', 0x0D, 0x0A}},
        {"a 1A with text after it is a byte of the text",
         {'e', 0x1A, 'f', 0x0D, 0x0A, 'g'}, {'e', 0x1A, 'f', 0x0D, 0x0A, 'g'}},
        {"so are several", {0x1A, 0x1A, 'f'}, {0x1A, 0x1A, 'f'}},
        {"1A bytes across the reader's blocks", Join(page, {0x1A, 0x1A, 'f'}),
         Join(page, {0x1A, 0x1A, 'f'})},
        {"... and at the end of the file after them", Join(page, {0x1A, 0x1A}), page},
    };
    for (const Case& c : cases) {
        ResetRecording();
        ConversionOptions options;
        options.lineMode = true;
        ConversionEngine engine;
        ASSERT_TRUE(engine.ConvertWith(RecordingConverter, NoConverter, Write("in", c.input),
                                       Path("out"), options).ok())
            << c.what;
        EXPECT_EQ(Read("out"), c.expected) << c.what;
    }
}

// A 0 inside a line does not end it: the bytes after it are the user's text and are converted,
// as in block mode, where a 0 is a byte like any other. (A line cut at its first 0 would drop
// them without a word; MLS files, whose Latin cells carry the attribute 0, would lose most of
// their text.)
TEST_F(EngineTest, LineModeConvertsTheBytesAfterAZero) {
    ConversionEngine engine;
    const auto input = Write("in", {0x41, 0x42, 0x00, 0x43, 0x44, 0x0D, 0x0A});
    for (bool lineMode : {false, true}) {
        ConversionOptions options;
        options.lineMode = lineMode;
        ASSERT_TRUE(engine.ConvertFile(input, Path("out"), kI2D2, options).ok());
        EXPECT_EQ(Read("out"), (Bytes{0x41, 0x42, 0x43, 0x44, 0x0D, 0x0A})) << lineMode;
    }
}

TEST_F(EngineTest, LineModeReadsLongLinesInPiecesOf999Bytes) {
    ResetRecording();
    ConversionOptions options;
    options.lineMode = true;
    Bytes input = Numbered(2500);
    for (Byte& b : input) b = b == 0x0A || b == 0x0D || b == 0x1A ? 'z' : b;
    ChunkCounter progress;
    ConversionEngine engine;
    ASSERT_TRUE(engine.ConvertWith(RecordingConverter, NoConverter, Write("in", input), Path("out"), options, &progress).ok());
    EXPECT_EQ(gChunk, 3);
    EXPECT_EQ(CallsPerChunk(), (std::vector<int>{999, 999, 502}));
    EXPECT_EQ(Read("out"), input);
}

TEST_F(EngineTest, RoutesThatAreNotHereFailWithoutWritingAnything) {
    ConversionEngine engine;
    const auto input = Write("in", {'a'});
    // Numbers that no converter has: gaps in the numbering and numbers past its ends.
    for (ConverterId id : {91, 93, 98, -1}) {
        const platform::Status result = engine.ConvertFile(input, Path("out"), id, {});
        ASSERT_FALSE(result.ok()) << id;
        EXPECT_NE(result.error().message.find("not available"), std::string::npos) << result;
        EXPECT_FALSE(std::filesystem::exists(Path("out"))) << id;
    }
}

TEST_F(EngineTest, NoConverterCopiesTheFile) {
    const Bytes input = {0x00, 0x80, 0xFF, 0x0D, 0x0A, 0x1A, 0x41};
    ConversionEngine engine;
    Write("out", {'o', 'l', 'd', ' ', 't', 'e', 'x', 't', ' ', 'l', 'o', 'n', 'g', 'e', 'r'});
    ASSERT_TRUE(engine.ConvertFile(Write("in", input), Path("out"), NoConverter, {}).ok());
    EXPECT_EQ(Read("out"), input);
}

TEST_F(EngineTest, FailuresNameTheFileAndKeepTheInput) {
    ConversionEngine engine;
    platform::Status missing = engine.ConvertFile(Path("missing"), Path("out"), kI2K, {});
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("missing"), std::string::npos) << missing;

    platform::Status noFolder = engine.ConvertFile(Write("in", {'a'}), Path("no/such/out"), kI2K, {});
    ASSERT_FALSE(noFolder.ok());
    EXPECT_NE(noFolder.error().message.find("no/such/out"), std::string::npos) << noFolder;

    // Writing over the input would destroy it.
    const Bytes text = {0x92, 0x93, 0xA7};
    for (ConverterId id : {kI2K, NoConverter}) {
        const auto in = Write("same", text);
        platform::Status same = engine.ConvertFile(in, in, id, {});
        EXPECT_FALSE(same.ok()) << id;
        EXPECT_EQ(Read("same"), text) << id;
    }
}

TEST_F(EngineTest, StateStartsAfreshForEveryFile) {
    // A table converter gives the same result on the same file every time,
    // whatever ran before.
    ConversionEngine engine;
    const auto in = Write("in", {0x92, 0x93, 0xA7, 0xF9, 0x20});
    ASSERT_TRUE(engine.ConvertFile(in, Path("a"), kI2K, {}).ok());
    ASSERT_TRUE(engine.ConvertFile(in, Path("b"), kI2K, {}).ok());
    EXPECT_EQ(Read("a"), Read("b"));
}

// Streams the caller opened, in memory here, convert as the same bytes in files do, in both
// modes; a route that works on whole files is refused.
TEST_F(EngineTest, StreamsInMemoryConvertAsFilesDo) {
    ConversionEngine engine;
    Bytes text;
    for (int i = 0; i < 3000; ++i) text.push_back(static_cast<Byte>(i % 7 == 0 ? '\n' : 0x80 + i % 90));
    const auto in = Write("in", text);
    for (bool lineMode : {false, true}) {
        ConversionOptions options;
        options.lineMode = lineMode;
        ASSERT_TRUE(engine.ConvertFile(in, Path("file"), kI2K, options).ok());
        std::FILE* input = ::fmemopen(text.data(), text.size(), "rb");
        char* written = nullptr;
        std::size_t length = 0;
        std::FILE* output = ::open_memstream(&written, &length);
        ASSERT_TRUE(input && output);
        {
            platform::File from = platform::File::Borrow(input, "in");
            platform::File to = platform::File::Borrow(output, "out");
            ASSERT_TRUE(engine.ConvertStream(kI2K, from, to, options).ok());
            ASSERT_TRUE(to.Close());
        }
        std::fclose(input);
        std::fclose(output);
        EXPECT_EQ(Bytes(written, written + length), Read("file")) << lineMode;
        std::free(written);
    }
    std::FILE* input = ::fmemopen(text.data(), text.size(), "rb");
    platform::File from = platform::File::Borrow(input, "in");
    platform::File to = platform::File::Borrow(stdout, "out");
    EXPECT_FALSE(engine.ConvertStream(NoConverter, from, to, {}).ok());
    std::fclose(input);
}

TEST_F(EngineTest, AnMlsSourceStartsAfterItsHeaderOrFails) {
    ResetRecording();
    ConversionEngine engine;
    Bytes mls(400, ' ');
    const std::string signature = "MLS 2.00";
    std::copy(signature.begin(), signature.end(), mls.begin());
    for (Byte b : {'a', 'b'}) mls.push_back(b);
    for (bool lineMode : {false, true}) {
        ConversionOptions options;
        options.lineMode = lineMode;
        ASSERT_TRUE(engine.ConvertWith(RecordingConverter, kM2D2, Write("in", mls), Path("out"), options).ok());
        EXPECT_EQ(Read("out"), (Bytes{'a', 'b'})) << lineMode;
    }

    // Not an MLS file: the run fails with the warning, and the output is left as it was.
    const platform::Status notMls =
        engine.ConvertWith(RecordingConverter, kM2D2, Write("plain", {'t', 'e', 'x', 't'}), Path("out"), {});
    ASSERT_FALSE(notMls.ok());
    const std::string warning =
        ": Error!!! Input file is not MLS font. (It does not start with \"MLS 2.00\".)";
    EXPECT_TRUE(notMls.error().message.ends_with(warning)) << notMls;
    EXPECT_EQ(Read("out"), (Bytes{'a', 'b'}));

    // A header cut short converts nothing and fails.
    const Bytes cut(mls.begin(), mls.begin() + 100);
    EXPECT_FALSE(engine.ConvertWith(RecordingConverter, kM2D2, Write("cut", cut), Path("out"), {}).ok());
}

// A converter that writes digit runs reversed and keeps Latin text, the way
// the converters into and out of the visual-order codings do, and passes
// every other byte through.
constexpr ByteSet kNoBrackets{};
constexpr line_order::LineBytes kPlainLine{nullptr, &kNoBrackets, 0};
constexpr ByteMap kSameBytes = MakeMap({});

int DigitRunConverter(const ConverterCall& c) {
    if (line_order::StartsNumber(c, kPlainLine)) return line_order::Number(c, kPlainLine, kSameBytes);
    line_order::FollowLine(c, kPlainLine);
    c.out->Put(c.cur());
    return 1;
}

// A converter that writes Latin runs between script switches.
int LatinRunConverter(const ConverterCall& c) {
    static constexpr ByteMap kIdentity = MakeMap({});
    if (runs::IsAsciiLetter(c.cur())) return runs::ZarnegarLatinRun(c, kIdentity, 0x28);
    c.out->Put(c.cur());
    return 1;
}

// Text of Persian-looking bytes with runs of every length from 1 to 300 bytes
// at every offset, so that runs cross the chunk ends at every position.
Bytes TextWithRuns(std::initializer_list<const char*> runTexts, std::size_t size) {
    Bytes text;
    std::size_t k = 0;
    while (text.size() < size) {
        for (const char* run : runTexts) {
            const std::string r(run);
            for (std::size_t i = 0; i < k % 300 + 1; ++i) text.push_back(r[i % r.size()]);
            for (std::size_t i = 0; i < k % 7 + 1; ++i) text.push_back(static_cast<Byte>(0xC8 + i));
            if (k % 11 == 0) {
                text.push_back(0x0D);
                text.push_back(0x0A);
            }
            ++k;
        }
    }
    return text;
}

TEST_F(EngineTest, RunsAcrossChunkEndsComeOutAsFromAShortFile) {
    struct Case {
        const char* name;
        ConverterFn convert;
        std::initializer_list<const char*> runs;
    };
    const Case cases[] = {
        {"digits", DigitRunConverter, {"12 34,5", "2004", "9 8 7 ", "12 ab 3"}},
        {"latin", LatinRunConverter, {"Latin text 2 (", "word", "x] ", "Q"}},
    };
    for (const Case& c : cases) {
        const Bytes text = TextWithRuns(c.runs, 20000);
        ConversionEngine engine;
        engine.SetTuning(kSmallChunks);
        ASSERT_TRUE(engine.ConvertWith(c.convert, NoConverter, Write("in", text), Path("blocks"), {}).ok());
        // The same text converted piece by piece, each piece a whole short
        // file: every piece ends at a line end, where no run crosses.
        Bytes expected;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == 0x0A || i + 1 == text.size()) {
                const Bytes piece(text.begin() + static_cast<std::ptrdiff_t>(start),
                                  text.begin() + static_cast<std::ptrdiff_t>(i + 1));
                const Bytes converted = engine.ConvertLine(piece, c.convert, 0, 0);
                expected.insert(expected.end(), converted.begin(), converted.end());
                start = i + 1;
            }
        }
        EXPECT_EQ(Read("blocks"), expected) << c.name;
    }
}

TEST_F(EngineTest, ARunLongerThanAChunkIsWrittenInPartsWithNothingLost) {
    Bytes text(3000, '7');
    text.push_back(0xC8);
    ConversionEngine engine;
    engine.SetTuning(kSmallChunks);
    ASSERT_TRUE(engine.ConvertWith(DigitRunConverter, NoConverter, Write("in", text), Path("out"), {}).ok());
    EXPECT_EQ(Read("out"), text);  // reversed sevens are sevens: count them all

    Bytes latin(3000, 'x');
    ASSERT_TRUE(engine.ConvertWith(LatinRunConverter, NoConverter, Write("in2", latin), Path("out2"), {}).ok());
    const Bytes out = Read("out2");
    EXPECT_EQ(std::count(out.begin(), out.end(), 'x'), 3000);
}

TEST_F(EngineTest, A0ByteInsideARunEndsIt) {
    Bytes text = {'1', '2', 0x00, '3', '4', 0xC8};
    text.insert(text.end(), 1500, 0xC9);  // more than one chunk
    ConversionEngine engine;
    engine.SetTuning(kSmallChunks);
    ASSERT_TRUE(engine.ConvertWith(DigitRunConverter, NoConverter, Write("in", text), Path("out"), {}).ok());
    // The 0 byte writes nothing; the digits on each side stay in their own
    // run instead of the first waiting for the second.
    Bytes expected = {'2', '1', '4', '3', 0xC8};
    expected.insert(expected.end(), 1500, 0xC9);
    EXPECT_EQ(Read("out"), expected);
}

// Calls a converter through a function of its own, so that the driver cannot
// know it and runs it through its general chunk loop.
template <ConverterFn Convert>
int ThroughAnotherFunction(const ConverterCall& call) {
    return Convert(call);
}

template <std::size_t... I>
constexpr auto GeneralLoopStandIns(std::index_sequence<I...>) {
    return std::array<ConverterFn, sizeof...(I)>{&ThroughAnotherFunction<kConverters[I].convert>...};
}

TEST_F(EngineTest, TheLoopCompiledForEachConverterWritesWhatTheGeneralLoopWrites) {
    // Any bytes, over several chunks, with runs of digits and Latin letters.
    std::mt19937 random(11);
    Bytes text(5000);
    for (Byte& b : text) b = static_cast<Byte>(random());
    for (std::size_t at = 100; at + 40 < text.size(); at += 997) {
        for (std::size_t k = 0; k < 30; ++k) text[at + k] = k % 7 == 3 ? ' ' : "1234abcd"[k % 8];
    }
    const auto input = Write("in", text);
    constexpr auto kStandIns = GeneralLoopStandIns(std::make_index_sequence<std::size(kConverters)>());
    for (std::size_t i = 0; i < std::size(kConverters); ++i) {
        const std::string_view code = kConverters[i].code;
        for (const bool lineMode : {false, true}) {
            ConversionOptions options;
            options.lineMode = lineMode;
            ConversionEngine engine;
            // Plain files, with neither headers nor document checks.
            ASSERT_TRUE(engine.ConvertWith(kConverters[i].convert, NoConverter, input, Path("fixed"), options).ok());
            ASSERT_TRUE(engine.ConvertWith(kStandIns[i], NoConverter, input, Path("general"), options).ok());
            EXPECT_EQ(Read("fixed"), Read("general")) << "converter " << code << (lineMode ? " in line mode" : "");
        }
    }
}


// The corpus in every coding that a converter reads, made by the converters
// from Dalu2 (Dalu2 itself from UTF-8). Its first 160 KB, to the end of a line,
// keep the tests that convert it with every converter short.
class CorpusInEveryCoding {
public:
    explicit CorpusInEveryCoding(const std::filesystem::path& dir) : dir_(dir) {
        std::ifstream in(std::filesystem::path(DALU_SOURCE_DIR) / "tests" / "fixtures" / "corpus" /
                             "persian-ui.txt",
                         std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        text.resize(text.rfind('\n', 160000) + 1);
        const auto utf8 = dir_ / "corpus-utf8";
        std::ofstream(utf8, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        ConversionEngine engine;
        const platform::Status intoDalu2 =
            engine.ConvertFile(utf8, Path(kDalu2), kU2D2, {.replaceUnmappable = true});
        EXPECT_TRUE(intoDalu2.ok()) << intoDalu2;
        for (const Encoding& coding : kEncodings) {
            const ConverterId id = LookupConverter(kDalu2, coding.index);
            if (coding.index == kDalu2 || RouteOf(id) != Route::PerPosition) continue;
            EXPECT_TRUE(engine.ConvertFile(Path(kDalu2), Path(coding.index), id, {}).ok()) << coding.name;
        }
    }
    // The corpus in a coding; a coding no converter writes (MLS, UTF-8) is
    // left out, and its path does not exist.
    std::filesystem::path Path(EncodingIndex coding) const {
        return dir_ / ("corpus-" + std::to_string(coding));
    }

private:
    std::filesystem::path dir_;
};

// Random bytes over several chunks, with or without 0 bytes, and with runs of
// digits and Latin letters that the converters collect.
Bytes RandomText(unsigned seed, bool zeros, std::size_t size) {
    std::mt19937 random(seed);
    Bytes text(size);
    for (Byte& b : text) {
        b = static_cast<Byte>(random());
        if (!zeros && b == 0) b = 0x20;
    }
    for (std::size_t at = 50; at + 40 < text.size(); at += 1499) {
        for (std::size_t k = 0; k < 30; ++k) text[at + k] = k % 7 == 3 ? ' ' : "1234abcd"[k % 8];
    }
    return text;
}

// Random bytes of a few values only, so that the same byte stands between the
// same neighbours again and again, as letters do in text.
Bytes FewByteValues(unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    Bytes values(12);
    for (Byte& b : values) b = static_cast<Byte>(random());
    Bytes text(size);
    for (Byte& b : text) b = values[random() % values.size()];
    return text;
}

// Every converter writes the same with the runs of its plain bytes written by
// table, and with what its neighbours decided taken from the neighbour cache,
// as it does when it is called at every position: on random bytes (of every
// value, and of a few values that meet the same neighbours again and again)
// under several state words and options, and on the corpus in its source
// coding under both options (Persian and Arabic Apple text), in block and in
// line mode.
TEST_F(EngineTest, PlainBytesWriteWhatTheConverterWrites) {
    const CorpusInEveryCoding corpus(dir_);
    int converters = 0;
    int withPlainBytes = 0;
    for (const ConverterDescriptor& entry : kConverters) {
        ++converters;
        struct Run {
            std::filesystem::path input;
            ConversionOptions options;
        };
        // Each random text under one of the state words and options, and in
        // line mode.
        std::vector<Run> runs;
        int k = 0;
        for (unsigned seed : {1u, 2u, 3u}) {
            for (bool zeros : {false, true}) {
                const std::string name = "random-" + std::to_string(seed) + (zeros ? "-0" : "");
                const auto text = Write(name, RandomText(seed, zeros, 12000));
                runs.push_back({text, {.option = k / 3, .stateWord = k % 3}});
                runs.push_back({text, {.lineMode = true, .option = k / 3, .stateWord = k % 3}});
                ++k;
            }
            const auto few = Write("few-" + std::to_string(seed), FewByteValues(seed, 12000));
            runs.push_back({few, {.option = static_cast<int>(seed % 2), .stateWord = k % 3}});
            runs.push_back({few, {.lineMode = true}});
        }
        const auto corpusText = corpus.Path(entry.source);
        if (std::filesystem::exists(corpusText)) {
            for (int option : {0, 1}) {
                runs.push_back({corpusText, {.option = option}});
                runs.push_back({corpusText, {.lineMode = true, .option = option}});
            }
        }
        ConversionEngine general;
        general.SetTuning({.plainBytes = false, .neighbourCache = false});
        const struct {
            const char* what;
            ConversionEngine::Tuning tuning;
        } fastPaths[] = {
            {"both", {}},
            {"plain bytes", {.neighbourCache = false}},
            {"neighbour cache", {.plainBytes = false}},
        };
        for (const Run& run : runs) {
            // Plain files, with neither headers nor document checks.
            ASSERT_TRUE(general.ConvertWith(entry.convert, NoConverter, run.input, Path("general"), run.options).ok());
            for (const auto& path : fastPaths) {
                ConversionEngine fast;
                fast.SetTuning(path.tuning);
                ASSERT_TRUE(fast.ConvertWith(entry.convert, NoConverter, run.input, Path("fast"), run.options).ok());
                EXPECT_EQ(Read("fast"), Read("general"))
                    << "converter " << entry.code << " with " << path.what << " on "
                    << run.input.filename() << ", state word " << run.options.stateWord
                    << ", option " << run.options.option
                    << (run.options.lineMode ? ", line mode" : "");
            }
        }
        if (entry.probe) ++withPlainBytes;
    }
    EXPECT_EQ(converters, static_cast<int>(std::size(kConverters)));
    EXPECT_GT(withPlainBytes, 0);
}

// Runs of a converter's plain bytes of every length around the blocks the
// byte map goes in (one byte, a block, a block and one, ...) and across chunk
// ends, each ended by a byte left to the converter, the text ending on a plain
// byte: the same as when the converter is called at every position.
TEST_F(EngineTest, RunsOfPlainBytesAcrossBlocksAndChunksWriteWhatTheConverterWrites) {
    for (const ConverterDescriptor& entry : kConverters) {
        const PlainBytes plain(FindProbe(entry.convert));
        for (int state = 0; state < PlainBytes::kStateWords; ++state) {
            const PlainBytes::Table* table = plain.ForState(state);
            if (!table) continue;
            Bytes plainBytes;
            Bytes otherBytes;
            for (int b = 1; b < 256; ++b) {
                ((*table)[static_cast<std::size_t>(b)].plain ? plainBytes : otherBytes)
                    .push_back(static_cast<Byte>(b));
            }
            Bytes text;
            std::size_t k = 0;
            for (std::size_t length : {1, 2, 7, 8, 9, 15, 16, 17, 31, 100, 1500, 3, 2500, 1}) {
                for (std::size_t i = 0; i < length; ++i, ++k) {
                    text.push_back(plainBytes[(k * 7) % plainBytes.size()]);
                }
                if (!otherBytes.empty()) text.push_back(otherBytes[k % otherBytes.size()]);
            }
            text.push_back(plainBytes[0]);
            const auto input = Write("plain-runs", text);
            for (std::size_t chunkSize : {std::size_t{1000}, ConversionEngine::kChunkSize}) {
                for (bool lineMode : {false, true}) {
                    const ConversionOptions options{.lineMode = lineMode, .stateWord = state};
                    ConversionEngine fast;
                    fast.SetTuning({.chunkSize = chunkSize});
                    ConversionEngine general;
                    general.SetTuning(
                        {.chunkSize = chunkSize, .plainBytes = false, .neighbourCache = false});
                    ASSERT_TRUE(fast.ConvertWith(entry.convert, NoConverter, input, Path("fast"), options).ok());
                    ASSERT_TRUE(general.ConvertWith(entry.convert, NoConverter, input, Path("general"), options).ok());
                    EXPECT_EQ(Read("fast"), Read("general"))
                        << "converter " << entry.code << ", state word " << state << ", chunks of "
                        << chunkSize << (lineMode ? ", line mode" : "");
                }
            }
        }
    }
}

// The bytes a converter leaves to its map are found as plain; those a rule
// looks at around them, or that change the state word, are not.
TEST(PlainBytes, AreTheBytesNoRuleLooksAround) {
    struct Case {
        const char* what;
        ConverterId id;
        int state;
        Byte b;
        bool plain;
    };
    const Case cases[] = {
        {"a letter I2D2 maps", kI2D2, 0, 0x90, true},
        {"IranSystem's kashida, dropped", kI2D2, 0, 0x8B, true},
        {"ain, joined by the letter before", kI2D2, 0, 0xE1, false},
        {"a lam that may pair with an alef", kK2D2, 0, 0xEE, false},
        {"a Dalu2 letter into ArabicWin", kD22A, 0, 0xC0, true},
        {"a digit starts a number", kD22A, 0, '5', false},
        {"Latin text ends at a Dalu2 letter", kD22A, 1, 0xC0, false},
        {"a space into Dalu2", kA2D2, 0, ' ', true},
        {"an ArabicWin letter, shaped by its neighbours", kA2D2, 0, 0xC8, false},
        {"an Apple letter with one form", kAP2D2, 0, 0xC1, true},
        {"an Apple letter, shaped by its neighbours", kAP2D2, 0, 0xC8, false},
        {"gaf or a vowel sign in Apple, by the option", kAP2D2, 0, 0xF8, false},
        {"a phrase key, unless Latin text is near", kAP2D2, 0, 'X', false},
        {"the ligature of the name of God into import text", kAP2Z, 0, 0xFC, true},
        {"the Apple hamza, by the option", kAP2Z, 0, 0xEC, false},
        {"a Dalu2 letter form into Apple", kD22AP, 0, 0xA8, true},
        {"peh into Apple, by the option", kD22AP, 0, 0x8F, false},
        {"a Dalu2 form that may need the non-joiner", kD22AP, 0, 0xA3, false},
        {"a sign kept in a Latin MLS cell", kD22M, 0, 0xB5, true},
        {"a Dalu2 letter, whose cell waits for a mark", kD22M, 0, 0xA8, false},
        {"a space of Zarnegar import text", kZ2D2, 0, ' ', true},
        {"a Zarnegar letter, shaped by its neighbours", kZ2D2, 0, 0x92, false},
        {"a slash that may open a script switch", kZ2D2, 0, '/', false},
        {"a Zarnegar letter inside a Latin stretch", kZ2D2, 1, 0x92, true},
        {"a converter without a probe", kM2D2, 0, ' ', false},
    };
    ConversionEngine engine;
    for (const Case& c : cases) {
        const ConverterFn convert = FindConverter(c.id);
        const PlainBytes plain(FindProbe(convert));
        const PlainBytes::Table* table = plain.ForState(c.state);
        const bool found = table && (*table)[c.b].plain;
        EXPECT_EQ(found, c.plain) << c.what;
        if (!found) continue;
        // What the converter writes for the byte alone.
        const PlainBytes::Entry& entry = (*table)[c.b];
        EXPECT_EQ(Bytes(entry.bytes.begin(), entry.bytes.begin() + entry.length),
                  engine.ConvertLine(Bytes{c.b}, c.id, 0, c.state))
            << c.what;
    }
}

// The output does not depend on the chunk size: for every converter, the
// corpus in its source coding and random bytes come out the same from chunks
// of several sizes, the smallest just large enough for a whole kept run.
TEST_F(EngineTest, TheOutputIsTheSameWhateverTheChunkSize) {
    const CorpusInEveryCoding corpus(dir_);
    const auto random = Write("random", RandomText(7, true, 60000));
    for (const ConverterDescriptor& entry : kConverters) {
        std::vector<std::filesystem::path> inputs = {random};
        if (const auto text = corpus.Path(entry.source); std::filesystem::exists(text)) {
            inputs.push_back(text);
        }
        for (const auto& input : inputs) {
            ConversionEngine engine;
            ASSERT_TRUE(engine.ConvertWith(entry.convert, NoConverter, input, Path("whole"), {}).ok());
            const Bytes whole = Read("whole");
            for (std::size_t size : {ConversionEngine::kWholeRunChunkSize, std::size_t{4096},
                                     std::size_t{1} << 20}) {
                engine.SetTuning({.chunkSize = size});
                ASSERT_TRUE(engine.ConvertWith(entry.convert, NoConverter, input, Path("chunked"), {}).ok());
                EXPECT_EQ(Read("chunked"), whole)
                    << "converter " << entry.code << " on " << input.filename() << " in chunks of " << size;
            }
        }
    }
    // The Zarnegar writer's route as well, into import text and into a document.
    for (const bool document : {false, true}) {
        for (const auto& input : {random, corpus.Path(kDalu2)}) {
            const ConversionOptions options{.formatTags = document};
            ConversionEngine engine;
            ASSERT_TRUE(engine.ConvertFile(input, Path("whole"), kD22Z, options).ok());
            const Bytes whole = Read("whole");
            for (std::size_t size : {ConversionEngine::kWholeRunChunkSize, std::size_t{4096}}) {
                engine.SetTuning({.chunkSize = size});
                ASSERT_TRUE(engine.ConvertFile(input, Path("chunked"), kD22Z, options).ok());
                EXPECT_EQ(Read("chunked"), whole) << "D22Z on " << input.filename()
                                                  << (document ? " into a document" : "")
                                                  << " in chunks of " << size;
            }
        }
    }
}

}  // namespace
}  // namespace dalu
