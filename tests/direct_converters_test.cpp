// A direct converter between two shaped codings writes the text that its way
// through Dalu2 writes: the same text comes back from both outputs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "daluconvert/conversion_job.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "tests/daluconvert_test_folder.h"

namespace dalu {
namespace {

using testing::TestFolder;

using testing::Fixture;

std::string Convert(const TestFolder& folder, const std::string& text, const std::string& code) {
    const std::optional<ConversionPlan> plan = PlanForCode(code);
    EXPECT_TRUE(plan) << code;
    if (!plan) return {};
    ConversionEngine engine;
    folder.Write("direct.in", text);
    std::filesystem::remove(folder.Path("direct.out"));
    const platform::Status result =
        RunPlan(engine, *plan, folder.Path("direct.in"), folder.Path("direct.out"), {});
    EXPECT_TRUE(result.ok()) << code << ": " << result;
    return folder.ReadText("direct.out");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The direct converters between the shaped codings: the letters of the
// source and the target in their converter codes.
struct Direct {
    const char* code;
    const char* source;
    const char* target;
};

const Direct kDirect[] = {
    {"D2I", "D", "I"}, {"D2K", "D", "K"}, {"D2S", "D", "S"},
    {"E2D", "E", "D"}, {"E2I", "E", "I"}, {"E2K", "E", "K"}, {"E2S", "E", "S"},
    {"I2D", "I", "D"}, {"I2E", "I", "E"}, {"I2K", "I", "K"}, {"I2S", "I", "S"},
    {"K2D", "K", "D"}, {"K2E", "K", "E"}, {"K2I", "K", "I"}, {"K2S", "K", "S"},
    {"S2D", "S", "D"}, {"S2E", "S", "E"}, {"S2I", "S", "I"}, {"S2K", "S", "K"},
};

TEST(DirectConverters, WriteWhatTheirWayThroughDalu2Writes) {
    TestFolder folder;
    const std::string text = Fixture("direct-converters.txt");
    ASSERT_FALSE(text.empty());
    const std::string dalu2 = Convert(folder, text, "U2D2");
    for (const Direct& d : kDirect) {
        SCOPED_TRACE(d.code);
        const std::string source(d.source), target(d.target);
        // The text as the source coding writes it.
        const std::string in = Convert(folder, dalu2, "D22" + source);
        const std::string direct = Convert(folder, in, d.code);
        const std::string routed = Convert(folder, Convert(folder, in, source + "2D2"), "D22" + target);
        // Read back the same way: a coding may hold one character at two bytes.
        const std::string readDirect = Convert(folder, Convert(folder, direct, target + "2D2"), "D22U");
        const std::string readRouted = Convert(folder, Convert(folder, routed, target + "2D2"), "D22U");
        const std::vector<std::string> want = Lines(readRouted), got = Lines(readDirect);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
        }
    }
    EXPECT_TRUE(folder.TempFolderEmpty());
}

}  // namespace
}  // namespace dalu
