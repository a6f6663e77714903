// halvocon's converter over generated documents of growing size (1, 4 and 16 MB): paragraphs
// of Persian text with Latin runs, numbers, font changes, alignment, annotation references and
// structure notes, converted into HTML in memory. Reports the document's bytes per second,
// which should hold steady as the document grows.
#include <benchmark/benchmark.h>

#include <string>

#include "halvocon/document_converter.h"
#include "tests/zarnegar_document_builder.h"

namespace {

namespace body = dalu::testing::body;
using dalu::testing::DocumentBytes;

// A document of about `size` bytes of body.
DocumentBytes DocumentOf(std::size_t size) {
    const DocumentBytes paragraph = body::Join({
        body::LineHead(), body::Font(7), body::Centre(),
        body::Bytes({0x4A, 0xD2, 0x41, 0xA2, 0xA6, 0x20, 0x32, 0x31, 0xE5, 0x20, 0xBF, 0xD0,
                     0x20, 0x8C, 0x90, 0x94, 0xA8, 0xAC, 0xB0, 0x20}),
        body::Font(23), body::Text(" tset cilbup a (dlrow) "), body::Font(7),
        body::Bytes({0x20, 0x4E, 0x50, 0x52, 0x56, 0x5A, 0x20, 0xD9, 0x41}), body::Anchor(),
        body::Bytes({0x20}), body::LineHead(), body::Font(18),
        body::Bytes({0x66, 0x6A, 0x6C, 0x6E, 0x70, 0x74, 0x78, 0x7C, 0x80, 0x84, 0x20, 0x26}),
        body::Record(242, {0x76, 0, 0x3B, 0, 0, 0}), body::Record(253, {1}),
        body::ParagraphEnd(),
    });
    DocumentBytes text;
    while (text.size() < size) text.insert(text.end(), paragraph.begin(), paragraph.end());
    return dalu::testing::Document(text);
}

// A sink that only counts, so that the benchmark measures the converter.
class CountingSink : public dalu::HtmlSink {
public:
    bool Write(std::string_view bytes) override {
        written += bytes.size();
        return true;
    }
    std::size_t written = 0;
};

void BM_ConvertDocument(benchmark::State& state, bool allElements) {
    const DocumentBytes document = DocumentOf(static_cast<std::size_t>(state.range(0)) << 20);
    dalu::OptionSet options;
    if (allElements) {
        for (const dalu::OptionRow& row : dalu::kOptionTable) {
            if (dalu::IsElement(row.option)) options.working.Switch(row.option) = 1;
        }
    }
    for (auto _ : state) {
        dalu::DocumentConverter converter(options);
        dalu::SpanSource source(document);
        CountingSink sink;
        converter.ConvertDocument(source, sink, document.size());
        benchmark::DoNotOptimize(sink.written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(document.size()));
}

// The argument is the document's size in MB.
BENCHMARK_CAPTURE(BM_ConvertDocument, defaults, false)
    ->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertDocument, every_element, true)
    ->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
