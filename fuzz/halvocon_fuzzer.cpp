// halvocon's converter on any bytes after the magic "ZARNEGAR7500". The first byte chooses the
// option set (the defaults, or every element on), whether the bytes are the rest of the file or
// only the body after the header of the word processor's document template (so that bodies are
// reached at once), and the size of the blocks the body is read in; the page must come out the
// same as when the body is read whole. No picture file is written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/zarnegar_layout.h"
#include "halvocon/document_converter.h"
#include "tests/zarnegar_document_builder.h"

namespace {

std::string Convert(const std::vector<dalu::Byte>& document, const dalu::OptionSet& options,
                    std::size_t blockSize) {
    dalu::DocumentConverter converter(options);
    converter.SetBlockSize(blockSize);
    dalu::SpanSource source(document);
    dalu::StringSink sink;
    converter.ConvertDocument(source, sink, document.size());
    return sink.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<dalu::Byte> document;
    if (data[0] & 2) {
        static const std::vector<dalu::Byte> kTemplate = dalu::testing::Document({});
        document = kTemplate;
    } else {
        document.assign(dalu::kZarnegarMagic.begin(), dalu::kZarnegarMagic.end());
    }
    document.insert(document.end(), data + 1, data + size);

    dalu::OptionSet options;
    if (data[0] & 1) {
        for (const dalu::OptionRow& row : dalu::kOptionTable) {
            if (dalu::IsElement(row.option)) options.working.Switch(row.option) = 1;
        }
    }
    const std::size_t blockSize = 1 + (data[0] >> 2) * 31;
    if (Convert(document, options, blockSize) != Convert(document, options, document.size())) {
        std::abort();  // the blocks changed the page
    }
    return 0;
}
