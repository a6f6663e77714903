/*
 * Each ConvertDocument call builds its own ConversionRun from the stored options, host, picture
 * folder and block size, and returns that run's result; the converter keeps only these settings
 * between calls.
 */
#include "halvocon/document_converter.h"

#include "halvocon/conversion_run.h"

namespace dalu {

DocumentConverter::DocumentConverter(OptionSet options, ConverterHost* host)
    : options_(std::move(options)), host_(host) {}

DocumentResult DocumentConverter::ConvertDocument(ByteSource& document, HtmlSink& output,
                                                  std::optional<std::uint64_t> length,
                                                  platform::Progress* progress) {
    // Every conversion starts from a fresh state.
    ConversionRun run(options_, host_, pictureFolder_, blockSize_, output);
    return run.Convert(document, length, progress);
}

}  // namespace dalu
