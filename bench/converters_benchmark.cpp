// Bytes per second of every converter over a mixed Persian and Latin text in
// the converter's source coding, and of the driver in block and line mode.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "converters/dispatch.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "formats/zarnegar_writer.h"
#include "platform/temp_file.h"

#ifndef DALU_SOURCE_DIR
#error "DALU_SOURCE_DIR names the source tree"
#endif

namespace {

using dalu::Byte;
using dalu::ConversionEngine;
using dalu::ConverterId;
using Bytes = std::vector<Byte>;

constexpr dalu::EncodingIndex kArabicWin = 9;
constexpr std::size_t kSampleSize = 1 << 16;

// The code page 1256 sample, repeated to the benchmark's size.
const Bytes& ArabicWinText() {
    static const Bytes text = [] {
        std::ifstream in(std::filesystem::path(DALU_SOURCE_DIR) / "samples" / "sample-cp1256.txt",
                         std::ios::binary);
        const Bytes sample(std::istreambuf_iterator<char>(in), {});
        Bytes repeated;
        while (!sample.empty() && repeated.size() < kSampleSize) {
            repeated.insert(repeated.end(), sample.begin(), sample.end());
        }
        return repeated;
    }();
    return text;
}

// The sample in a coding, made by converting the code page 1256 text into
// Dalu2 and from there into the coding.
const Bytes& TextIn(dalu::EncodingIndex coding) {
    static std::map<dalu::EncodingIndex, Bytes> texts;
    auto found = texts.find(coding);
    if (found != texts.end()) return found->second;
    ConversionEngine engine;
    Bytes text = ArabicWinText();
    if (coding != kArabicWin) {
        text = engine.ConvertLine(text, dalu::LookupConverter(kArabicWin, dalu::kDalu2), 0, 0);
        if (coding != dalu::kDalu2) {
            text = engine.ConvertLine(text, dalu::LookupConverter(dalu::kDalu2, coding), 0, 0);
        }
    }
    return texts.emplace(coding, std::move(text)).first->second;
}

void BM_Converter(benchmark::State& state, ConverterId id, dalu::EncodingIndex source) {
    const Bytes& text = TextIn(source);
    ConversionEngine engine;
    for (auto _ : state) {
        Bytes out = engine.ConvertLine(text, id, 0, 0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_Driver(benchmark::State& state, bool lineMode) {
    std::string error;
    auto input = platform::TempFile::Create(error);
    auto output = platform::TempFile::Create(error);
    const Bytes& text = TextIn(11);  // IranSystem
    Bytes big;
    while (big.size() < (4u << 20)) big.insert(big.end(), text.begin(), text.end());
    std::ofstream(input->path(), std::ios::binary)
        .write(reinterpret_cast<const char*>(big.data()), static_cast<std::streamsize>(big.size()));
    ConversionEngine engine;
    dalu::ConversionOptions options;
    options.lineMode = lineMode;
    for (auto _ : state) {
        if (!engine.ConvertFile(input->path(), output->path(), 17, options).ok) {
            state.SkipWithError("conversion failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(big.size()));
}

// The Zarnegar writer over the Dalu2 sample: a document, and import text.
void BM_ZarnegarWriter(benchmark::State& state, bool document) {
    const Bytes& text = TextIn(dalu::kDalu2);
    for (auto _ : state) {
        Bytes out = dalu::WriteZarnegarDocument(text, document);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// One case per converter the registry can choose and this build has.
const bool kRegistered = [] {
    for (const dalu::ConverterPair& row : dalu::ConverterPairTable) {
        if (!dalu::FindConverter(row.id)) continue;
        std::string name = "BM_Converter/" + std::to_string(row.id);
        for (const dalu::ConverterCode& code : dalu::ConverterCodeTable) {
            if (code.id == row.id) {
                name += "_" + std::string(code.code);
                break;
            }
        }
        benchmark::RegisterBenchmark(name.c_str(), BM_Converter, row.id, row.source);
    }
    benchmark::RegisterBenchmark("BM_Driver/block_I2K", BM_Driver, false);
    benchmark::RegisterBenchmark("BM_Driver/line_I2K", BM_Driver, true);
    benchmark::RegisterBenchmark("BM_ZarnegarWriter/document", BM_ZarnegarWriter, true);
    benchmark::RegisterBenchmark("BM_ZarnegarWriter/import_text", BM_ZarnegarWriter, false);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
