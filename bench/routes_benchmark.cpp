// Bytes per second of one route of every kind as daluconvert runs it, without the process
// start: the plan for a pair of codings (one pass, or two through Dalu2), from a file to a
// file in the system's page cache. The bytes counted are the input's, over the time on the
// clock: the two passes of a route run on threads of their own.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/sample_texts.h"
#include "daluconvert/conversion_job.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "platform/temp_file.h"

namespace {

using dalu::EncodingIndex;
using dalu::bench::SampleTexts;

constexpr std::size_t kSampleSize = 4 << 20;

// The codings by their number in the registry.
enum Coding : EncodingIndex {
    kDalu2 = 0, kDalu = 1, kErab = 2, kApple = 4, kWord6 = 6, kMls = 8,
    kArabicWin = 9, kZarnegar = 10, kIranSystem = 11, kUtf8 = 12,
};

struct RouteCase {
    const char* name;  // kind/route
    EncodingIndex source;
    EncodingIndex target;
    bool document;     // a Zarnegar document: read one (from Zarnegar), write one (into it)
};

// One or two routes of every kind, in the order of the speed table.
constexpr RouteCase kRoutes[] = {
    {"table/I2D2", kIranSystem, kDalu2, false},
    {"table/D22I", kDalu2, kIranSystem, false},
    {"table_direct/I2E", kIranSystem, kErab, false},
    {"shaping/A2D2", kArabicWin, kDalu2, false},
    {"shaping/W2D2", kWord6, kDalu2, false},
    {"logical/D22A", kDalu2, kArabicWin, false},
    {"logical/D22W", kDalu2, kWord6, false},
    {"apple/AP2D2", kApple, kDalu2, false},
    {"apple/D22AP", kDalu2, kApple, false},
    {"mls/M2D2", kMls, kDalu2, false},
    {"mls/D22M", kDalu2, kMls, false},
    {"zarnegar_source/Z2D2_import_text", kZarnegar, kDalu2, false},
    {"zarnegar_source/Z2D2_document", kZarnegar, kDalu2, true},
    {"zarnegar_writer/D22Z_import_text", kDalu2, kZarnegar, false},
    {"zarnegar_writer/D22Z_document", kDalu2, kZarnegar, true},
    {"two_pass_tables/Dalu_to_Erab", kDalu, kErab, false},
    {"two_pass/ArabicWin_to_IranSystem", kArabicWin, kIranSystem, false},
    {"two_pass/IranSystem_to_ArabicWin", kIranSystem, kArabicWin, false},
    {"utf8/A2U", kArabicWin, kUtf8, false},
    {"utf8/U2A", kUtf8, kArabicWin, false},
    {"utf8/U2D2", kUtf8, kDalu2, false},
    {"utf8/D22U", kDalu2, kUtf8, false},
    {"utf8/UTF8_to_IranSystem", kUtf8, kIranSystem, false},
    {"utf8/IranSystem_to_UTF8", kIranSystem, kUtf8, false},
};

void BM_Route(benchmark::State& state, const RouteCase& route,
              const std::filesystem::path& input) {
    platform::Result<platform::TempFile> output = platform::TempFile::Create();
    if (!output.ok()) {
        state.SkipWithError(output.error().message.c_str());
        return;
    }
    dalu::ConversionEngine engine;
    dalu::ConversionOptions options;
    // Into Zarnegar, format tags make D22Z write a document rather than import text.
    options.formatTags = route.document && route.target == kZarnegar;
    const dalu::ConversionPlan plan = dalu::PlanForPair(route.source, route.target);
    for (auto _ : state) {
        const platform::Status result =
            dalu::RunPlan(engine, plan, input, output->path(), options);
        if (!result.ok()) {
            state.SkipWithError(result.error().message.c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(input)));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SampleTexts texts(kSampleSize);
    for (const RouteCase& route : kRoutes) {
        // A document is read from the Dalu2 text written as one.
        const std::filesystem::path& input =
            route.document && route.source == kZarnegar ? texts.FileIn(kDalu2, true)
                                                        : texts.FileIn(route.source);
        benchmark::RegisterBenchmark((std::string("BM_Route/") + route.name).c_str(), BM_Route,
                                     std::cref(route), std::cref(input))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
