// Bytes per second of every converter, in block mode as daluconvert runs it: the driver's
// chunk loop over the sample text in the converter's source coding, read from memory and
// written to /dev/null, so that neither the disk nor the process start counts. Then the
// Zarnegar writer in memory, and the driver over files in block and in line mode.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/sample_texts.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "formats/zarnegar_writer.h"
#include "platform/file.h"
#include "platform/temp_file.h"

namespace {

using dalu::ConversionEngine;
using dalu::ConverterId;
using dalu::bench::Bytes;
using dalu::bench::SampleTexts;

constexpr std::size_t kSampleSize = 1 << 20;
constexpr dalu::EncodingIndex kIranSystem = 11;
constexpr dalu::EncodingIndex kZarnegar = 10;

std::string CodeOf(ConverterId id) {
    for (const dalu::ConverterCode& code : dalu::ConverterCodeTable) {
        if (code.id == id) return std::string(code.code);
    }
    return std::to_string(id);
}

void SetBytes(benchmark::State& state, std::size_t size) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
}

// One converter over a text in memory, through the driver's block-mode loop.
void BM_Converter(benchmark::State& state, ConverterId id, const Bytes& text) {
    ConversionEngine engine;
    const dalu::ConversionOptions options;
    std::FILE* sink = std::fopen("/dev/null", "wb");
    if (!sink) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state) {
        // fmemopen reads the text in place; its buffer is not written in mode "rb".
        std::FILE* source = fmemopen(const_cast<dalu::Byte*>(text.data()), text.size(), "rb");
        if (!source) {
            state.SkipWithError("fmemopen failed");
            break;
        }
        platform::File input = platform::File::Borrow(source, "sample");
        platform::File output = platform::File::Borrow(sink, "/dev/null");
        const platform::Status result = engine.ConvertStream(id, input, output, options);
        input.Close();
        output.Close();
        std::fclose(source);
        if (!result.ok()) {
            state.SkipWithError(result.error().message.c_str());
            break;
        }
    }
    std::fclose(sink);
    SetBytes(state, text.size());
}

// The Zarnegar writer over the Dalu2 text: a document, and import text.
void BM_ZarnegarWriter(benchmark::State& state, bool document, const Bytes& text) {
    for (auto _ : state) {
        platform::Result<Bytes> out = dalu::WriteZarnegarDocument(text, document);
        if (!out.ok()) {
            state.SkipWithError(out.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(out->data());
    }
    SetBytes(state, text.size());
}

// The driver over files (the system's page cache), in block and in line mode.
void BM_Driver(benchmark::State& state, bool lineMode, const std::filesystem::path& input) {
    platform::Result<platform::TempFile> output = platform::TempFile::Create();
    if (!output.ok()) {
        state.SkipWithError(output.error().message.c_str());
        return;
    }
    ConversionEngine engine;
    dalu::ConversionOptions options;
    options.lineMode = lineMode;
    for (auto _ : state) {
        const platform::Status result =
            engine.ConvertFile(input, output->path(), dalu::kI2K, options);
        if (!result.ok()) {
            state.SkipWithError(result.error().message.c_str());
            break;
        }
    }
    SetBytes(state, std::filesystem::file_size(input));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SampleTexts texts(kSampleSize);

    // Every converter the registry can choose that converts a stream; a Zarnegar source
    // reads import text and documents.
    for (const dalu::ConverterPair& row : dalu::ConverterPairTable) {
        const dalu::Route route = dalu::RouteOf(row.id);
        if (route != dalu::Route::PerPosition && route != dalu::Route::MlsSource) continue;
        const std::string name = "BM_Converter/" + CodeOf(row.id);
        benchmark::RegisterBenchmark(name.c_str(), BM_Converter, row.id,
                                     std::cref(texts.In(row.source)))
            ->Unit(benchmark::kMillisecond);
        if (row.source == kZarnegar) {
            benchmark::RegisterBenchmark((name + "_document").c_str(), BM_Converter, row.id,
                                         std::cref(texts.In(dalu::kDalu2, true)))
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("BM_ZarnegarWriter/document", BM_ZarnegarWriter, true,
                                 std::cref(texts.In(dalu::kDalu2)));
    benchmark::RegisterBenchmark("BM_ZarnegarWriter/import_text", BM_ZarnegarWriter, false,
                                 std::cref(texts.In(dalu::kDalu2)));
    benchmark::RegisterBenchmark("BM_Driver/block_I2K", BM_Driver, false,
                                 std::cref(texts.FileIn(kIranSystem)));
    benchmark::RegisterBenchmark("BM_Driver/line_I2K", BM_Driver, true,
                                 std::cref(texts.FileIn(kIranSystem)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
