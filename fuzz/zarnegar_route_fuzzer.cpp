// The driver's route for Zarnegar documents on any text after a "ZARNEGAR7500" header: the
// first byte chooses the converter and the options, the rest is the document. With its low bit
// set the rest follows the template's prologue (fonts and paragraph formats, the text at 5962),
// so that the text is read as a body; otherwise it follows the bare magic, so that the prologue
// reader sees it too. A run must end and succeed, and write the same with the tables of plain
// bytes and neighbours as with the converter called at every position.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"
#include "fuzz/scratch_file.h"

namespace {

std::vector<dalu::Byte> TemplatePrologue() {
    std::vector<dalu::Byte> doc(1024, 0);
    const std::string magic = "ZARNEGAR7500J";
    std::copy(magic.begin(), magic.end(), doc.begin());
    doc[264] = 2;
    doc[901] = 9;
    const char* codes[] = {"LTS", "ZAR", "TIT", "TRF", "ROY", "TYP", "BDR", "MTR", "SMB", "TMS",
                           "HLV", "DGB", "CRN", "LTS", "ZAR", "TIT", "TRF", "ROY", "TYP", "BDR",
                           "MTR", "ZAR", "TMS", "TMS", "HLV", "HLV", "HLV", "HLV", "DGB", "CRN"};
    for (int n = 0; n < 30; ++n) {
        std::vector<dalu::Byte> record(32, 0);
        std::copy(codes[n], codes[n] + 3, record.begin());
        record[3] = n < 22 ? 1 : 0;
        record[4] = "RBIJ"[n % 4];
        record[23] = static_cast<dalu::Byte>(160 + 40 * (n % 5));
        doc.insert(doc.end(), record.begin(), record.end());
    }
    for (int i = 0; i < 9; ++i) {
        std::vector<dalu::Byte> format(442, 0);
        format[68] = 59;
        format[70] = 1;
        format[388] = (i == 5 || i == 6) ? 0 : 1;
        doc.insert(doc.end(), format.begin(), format.end());
    }
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<dalu::Byte> prologue = TemplatePrologue();
    static constexpr dalu::ConverterId kIds[] = {dalu::kZ2E, dalu::kZ2I, dalu::kZ2D, dalu::kZ2D2,
                                                 dalu::kZ2S};
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];

    std::vector<dalu::Byte> file;
    if (choice & 1) {
        file = prologue;
    } else {
        const std::string magic = "ZARNEGAR7500";
        file.assign(magic.begin(), magic.end());
    }
    file.insert(file.end(), data + 1, data + size);

    dalu::ConversionOptions options;
    options.formatTags = (choice & 2) != 0;
    options.annotationsAtEnd = (choice & 4) != 0;
    const dalu::ConverterId id = kIds[(choice >> 3) % 5];
    const std::string text(file.begin(), file.end());
    dalu::ConversionEngine engine;
    std::string converted;
    const platform::Status result = fuzzing::ConvertInMemory(engine, id, text, options, &converted);
    if (!result.ok()) {
        std::fprintf(stderr, "run failed: %s\n", result.error().message.c_str());
        std::abort();
    }
    // The plain bytes and the neighbour cache write what the converter called at every position
    // writes.
    dalu::ConversionEngine everyPosition;
    everyPosition.SetTuning({.plainBytes = false, .neighbourCache = false});
    std::string called;
    if (!fuzzing::ConvertInMemory(everyPosition, id, text, options, &called).ok() ||
        called != converted) {
        std::fprintf(stderr, "the tables and the converter disagree\n");
        std::abort();
    }
    return 0;
}
