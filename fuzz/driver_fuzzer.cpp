// The conversion driver with every converter and the UTF-8 routes, on any
// input: the first byte chooses the converter, the second the mode and the
// flags, the rest is the text, which the driver reads from memory. Besides
// the sanitizers' checks, a run must end and succeed: a converter that stops
// consuming input fails the run, which is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "converters/dispatch.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "fuzz/scratch_file.h"

namespace {

std::vector<dalu::ConverterId> AvailableIds() {
    std::vector<dalu::ConverterId> ids;
    for (const dalu::ConverterDescriptor& d : dalu::kConverterDescriptors) {
        const dalu::Route route = d.handling.route;
        if (route == dalu::Route::PerPosition || route == dalu::Route::Unicode ||
            route == dalu::Route::MlsSource) {
            ids.push_back(d.id);
        }
    }
    // In the order of the numbers, so that an input keeps choosing the same converter.
    std::sort(ids.begin(), ids.end());
    return ids;
}


// The route of the id over the text: in memory for the per-position and MLS routes, which
// are all but four ids, through scratch files for the UTF-8 routes, which work on files.
platform::Status Convert(dalu::ConversionEngine& engine, dalu::ConverterId id,
                               const std::string& text, const dalu::ConversionOptions& options) {
    if (dalu::RouteOf(id) == dalu::Route::Unicode) {
        static const std::string input = fuzzing::ScratchPath("in");
        static const std::string output = fuzzing::ScratchPath("out");
        std::FILE* f = std::fopen(input.c_str(), "wb");
        if (!f) return {};
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return engine.ConvertFile(input, output, id, options);
    }
    return fuzzing::ConvertInMemory(engine, id, text, options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<dalu::ConverterId> ids = AvailableIds();
    if (size < 2 || ids.empty()) return 0;
    const dalu::ConverterId id = ids[data[0] % ids.size()];
    dalu::ConversionOptions options;
    options.lineMode = data[1] & 1;
    options.option = (data[1] >> 1) & 1;
    options.formatTags = (data[1] >> 2) & 1;
    options.annotationsAtEnd = (data[1] >> 3) & 1;
    options.replaceUnmappable = (data[1] >> 4) & 1;

    std::string text;
    if (dalu::RouteOf(id) == dalu::Route::MlsSource) {
        // An MLS file: the cells come after a 400-byte header.
        text = "MLS 2.00";
        text.resize(400, ' ');
    }
    text.append(reinterpret_cast<const char*>(data + 2), size - 2);

    dalu::ConversionEngine engine;
    const platform::Status result = Convert(engine, id, text, options);
    // From UTF-8 without "?" for what code page 1256 cannot hold, a run stops at the first
    // such character or invalid byte; every other run must succeed.
    const bool mayFail = dalu::RouteOf(id) == dalu::Route::Unicode && !options.replaceUnmappable;
    if (!result.ok() && !mayFail) {
        std::fprintf(stderr, "converter %d failed: %s\n", id, result.error().message.c_str());
        std::abort();
    }
    return 0;
}
