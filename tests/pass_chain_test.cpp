// Two passes in one stream: the second pass converts what the first writes as it comes, through
// a bounded pipe in memory. The text is what the passes wrote one after the other through a file,
// and a failure of either pass ends both, names its file and leaves nothing behind.
#include "engine/pass_chain.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "daluconvert/conversion_job.h"
#include "engine/registry.h"
#include "engine/unicode_route.h"
#include "platform/pipe.h"
#include "tests/daluconvert_test_folder.h"

namespace dalu {
namespace {

using testing::TestFolder;

std::string Corpus() {
    std::ifstream in(std::string(DALU_SOURCE_DIR) + "/tests/fixtures/corpus/persian-ui.txt",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string RandomBytes(unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// The passes of a plan one at a time, each a conversion of its own from file to file, as a
// two-pass conversion ran when a file stood between its passes.
std::vector<ConverterId> PassIds(const ConversionPlan& plan) {
    std::vector<ConverterId> ids;
    for (ConverterId id : {plan.first, plan.second}) {
        if (id == kU2D2) {
            ids.insert(ids.end(), {kU2A, kA2D2});
        } else if (id == kD22U) {
            ids.insert(ids.end(), {kD22A, kA2U});
        } else if (id != NoConverter) {
            ids.push_back(id);
        }
    }
    return ids;
}

platform::Status OnePassAtATime(const TestFolder& folder, const std::string& text,
                                const ConversionPlan& plan, const ConversionOptions& options,
                                std::string& output) {
    folder.Write("step0", text);
    int step = 0;
    for (ConverterId id : PassIds(plan)) {
        ConversionEngine engine;
        const std::string from = "step" + std::to_string(step);
        const std::string to = "step" + std::to_string(++step);
        const platform::Status result =
            engine.ConvertFile(folder.Path(from), folder.Path(to), id, options);
        if (!result.ok()) return result;
    }
    output = folder.ReadText("step" + std::to_string(step));
    return {};
}

bool Available(const ConversionPlan& plan) {
    return !UnavailableReason(plan.first) && !UnavailableReason(plan.second);
}

// Every pair of codings that runs in two passes, on the corpus in the source coding and on
// random bytes, in block and line mode and with the options that the converters read.
TEST(PassChain, WritesWhatThePassesWroteOneAfterTheOther) {
    TestFolder folder;
    const std::string corpus = Corpus().substr(0, 40'000);
    ASSERT_EQ(corpus.size(), 40'000u);
    ConversionOptions replace;
    replace.replaceUnmappable = true;

    ConversionOptions lineMode;
    lineMode.lineMode = true;
    ConversionOptions arabicTags;
    arabicTags.option = 1;
    arabicTags.formatTags = true;
    arabicTags.annotationsAtEnd = true;
    const ConversionOptions optionSets[] = {{}, lineMode, arabicTags, replace};

    for (EncodingIndex source = 0; source <= kUtf8; ++source) {
        // The corpus as the source coding writes it.
        std::string text = corpus;
        if (source != kUtf8) {
            ASSERT_TRUE(
                OnePassAtATime(folder, corpus, PlanForPair(kUtf8, source), replace, text).ok());
        }
        const std::string inputs[] = {text, RandomBytes(source + 1, 20'000),
                                      RandomBytes(source + 100, 9'000),
                                      text.substr(0, 5000) + RandomBytes(source + 200, 3000)};
        for (EncodingIndex target = 0; target <= kUtf8; ++target) {
            const ConversionPlan plan = PlanForPair(source, target);
            if (!plan.TwoPasses() || !Available(plan)) continue;
            for (const ConversionOptions& options : optionSets) {
                for (std::size_t i = 0; i < std::size(inputs); ++i) {
                    const std::string what = std::to_string(source) + " -> " +
                                             std::to_string(target) + ", input " +
                                             std::to_string(i);
                    std::string expected;
                    const platform::Status apart =
                        OnePassAtATime(folder, inputs[i], plan, options, expected);
                    folder.Write("chain.in", inputs[i]);
                    std::filesystem::remove(folder.Path("chain.out"));
                    ConversionEngine engine;
                    const platform::Status joined = RunPlan(
                        engine, plan, folder.Path("chain.in"), folder.Path("chain.out"), options);
                    ASSERT_EQ(joined.ok(), apart.ok()) << what << ": " << joined << ", " << apart;
                    if (!apart.ok()) {
                        // Only the first pass meets the input; its report names it.
                        EXPECT_NE(joined.error().message.find("chain.in"), std::string::npos)
                            << what;
                        EXPECT_FALSE(folder.Exists("chain.out")) << what;
                        continue;
                    }
                    EXPECT_TRUE(folder.ReadText("chain.out") == expected) << what;
                }
            }
        }
    }
    EXPECT_TRUE(folder.TempFolderEmpty());
}

// A text longer than the pipe holds, so that the first pass waits for the second while it fails.
std::string LongText() {
    const std::string line = "این یک متن فارسی است، با 123 و abc.\n";
    std::string text;
    while (text.size() < 3 * platform::Pipe::kCapacity) text += line;
    return text;
}

TEST(PassChain, TheFailingPassNamesItsFileAndNothingIsLeft) {
    TestFolder folder;
    const std::string text = LongText();
    ConversionEngine engine;
    folder.Write("old.out", "old text");

    // The second pass cannot write: the output is named, not the pipe between the passes.
    folder.Write("in.txt", text);
    const ConversionPlan kateb{25, 53};  // K2D2, D22W
    platform::Status result = RunPlan(engine, kateb, folder.Path("in.txt"), "/dev/full", {});
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("/dev/full"), std::string::npos) << result;
    EXPECT_EQ(result.error().message.find("passes"), std::string::npos) << result;

    // The first pass refuses the text near its end, after the second has written much of it:
    // the input's line is named, and the old output stays.
    folder.Write("in.txt", text + "\xFF");
    const ConversionPlan utf8 = PlanForPair(kUtf8, 11);
    ASSERT_TRUE(utf8.TwoPasses());
    result = RunPlan(engine, utf8, folder.Path("in.txt"), folder.Path("old.out"), {});
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("in.txt"), std::string::npos) << result;
    EXPECT_NE(result.error().message.find("not UTF-8"), std::string::npos) << result;
    EXPECT_EQ(folder.ReadText("old.out"), "old text");

    // An MLS file's header is checked by the first pass; the second writes nothing.
    folder.Write("in.mls", "not an MLS file");
    result = RunPlan(engine, PlanForPair(8, 5), folder.Path("in.mls"), folder.Path("old.out"), {});
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("MLS 2.00"), std::string::npos) << result;
    EXPECT_EQ(folder.ReadText("old.out"), "old text");

    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"in.mls", "in.txt", "old.out", "tmp"}));
    EXPECT_TRUE(folder.TempFolderEmpty());
}

// A stop asked for through the progress (the window's Stop) unwinds the first pass; the others
// end too, and the exception reaches the caller. The progress is only moved by the caller's thread.
class StoppingProgress : public platform::Progress {
public:
    explicit StoppingProgress(int stopAt) : stopAt_(stopAt) {}
    void SetRange(int) override { Check(); }
    void Step() override {
        Check();
        if (++steps_ == stopAt_) throw std::runtime_error("stopped");
    }
    int steps() const { return steps_; }
    bool OneThread() const { return oneThread_; }

private:
    void Check() {
        if (thread_ == std::thread::id()) thread_ = std::this_thread::get_id();
        oneThread_ = oneThread_ && thread_ == std::this_thread::get_id();
    }
    int stopAt_;
    int steps_ = 0;
    std::thread::id thread_;
    bool oneThread_ = true;
};

TEST(PassChain, AStopEndsEveryPass) {
    TestFolder folder;
    folder.Write("in.txt", LongText());
    folder.Write("old.out", "old text");
    for (const ConversionPlan& plan : {ConversionPlan{25, 53}, PlanForPair(kUtf8, 11),
                                       PlanForPair(11, kUtf8)}) {
        ConversionEngine engine;
        StoppingProgress progress(10);
        EXPECT_THROW(RunPlan(engine, plan, folder.Path("in.txt"), folder.Path("old.out"), {},
                             &progress),
                     std::runtime_error);
        EXPECT_TRUE(progress.OneThread());
        EXPECT_EQ(folder.ReadText("old.out"), "old text");

        // The whole run moves the bar once over the input.
        StoppingProgress whole(-1);
        ASSERT_TRUE(RunPlan(engine, plan, folder.Path("in.txt"), folder.Path("new.out"), {},
                            &whole).ok());
        EXPECT_TRUE(whole.OneThread());
        EXPECT_GT(whole.steps(), 1);
    }
    EXPECT_TRUE(folder.TempFolderEmpty());
}

// The pipe between the passes: bounded, in order, and a reader that gives up does not leave the
// writer waiting.
TEST(PassChain, PipeCarriesTheTextInOrderAndEndsBothWays) {
    platform::Result<platform::Pipe> pipe = platform::Pipe::Create();
    ASSERT_TRUE(pipe.ok()) << pipe.status();
    const std::string text = RandomBytes(7, 5 * platform::Pipe::kCapacity + 12345);
    std::string read;
    std::thread reader([&] {
        std::vector<char> block(1000);
        while (std::size_t n = pipe->reader().Read(block.data(), block.size())) {
            read.append(block.data(), n);
        }
    });
    for (std::size_t at = 0; at < text.size(); at += 7000) {
        const std::size_t n = std::min<std::size_t>(7000, text.size() - at);
        ASSERT_TRUE(pipe->writer().Write(text.data() + at, n));
    }
    ASSERT_TRUE(pipe->writer().Close());
    reader.join();
    EXPECT_FALSE(pipe->reader().Failed());
    EXPECT_TRUE(read == text);

    // Given up while the writer waits for room: its writes fail and it goes on.
    platform::Result<platform::Pipe> stopped = platform::Pipe::Create();
    ASSERT_TRUE(stopped.ok());
    std::thread giveUp([&] {
        std::vector<char> block(100);
        stopped->reader().Read(block.data(), block.size());
        stopped->Abort();
    });
    bool failed = false;
    for (int i = 0; i < 100 && !failed; ++i) {
        failed = !stopped->writer().Write(text.data(), platform::Pipe::kCapacity);
    }
    giveUp.join();
    EXPECT_TRUE(failed);
    // The reader gets what its buffer held, then a failure rather than an end.
    std::vector<char> rest(platform::Pipe::kCapacity);
    while (stopped->reader().Read(rest.data(), rest.size()) == rest.size()) {
    }
    EXPECT_TRUE(stopped->reader().Failed());
}

}  // namespace
}  // namespace dalu
