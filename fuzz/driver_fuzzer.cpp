// The conversion driver with every converter and the UTF-8 routes, on any
// input: the first byte chooses the converter, the second the mode and the
// flags, the rest is the text. Besides the sanitizers' checks, a run must end and succeed: a
// converter that stops consuming input fails the run, which is a finding.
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
    for (dalu::ConverterId id = 0; id <= 255; ++id) {
        const dalu::Route route = dalu::RouteOf(id);
        if (route == dalu::Route::PerPosition || route == dalu::Route::Unicode ||
            (route == dalu::Route::MlsSource && !dalu::UnavailableReason(id))) {
            ids.push_back(id);
        }
    }
    return ids;
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<dalu::ConverterId> ids = AvailableIds();
    static const std::string input = fuzzing::ScratchPath("in");
    static const std::string output = fuzzing::ScratchPath("out");
    if (size < 2 || ids.empty()) return 0;
    const dalu::ConverterId id = ids[data[0] % ids.size()];
    dalu::ConversionOptions options;
    options.lineMode = data[1] & 1;
    options.option = (data[1] >> 1) & 1;
    options.formatTags = (data[1] >> 2) & 1;
    options.annotationsAtEnd = (data[1] >> 3) & 1;
    options.replaceUnmappable = (data[1] >> 4) & 1;

    std::FILE* f = std::fopen(input.c_str(), "wb");
    if (!f) return 0;
    if (dalu::RouteOf(id) == dalu::Route::MlsSource) {
        // An MLS file: the cells come after a 400-byte header.
        std::string header = "MLS 2.00";
        header.resize(400, ' ');
        std::fwrite(header.data(), 1, header.size(), f);
    }
    std::fwrite(data + 2, 1, size - 2, f);
    std::fclose(f);

    dalu::ConversionEngine engine;
    const dalu::ConversionResult result = engine.ConvertFile(input, output, id, options);
    // From UTF-8 without "?" for what code page 1256 cannot hold, a run stops at the first
    // such character or invalid byte; every other run must succeed.
    const bool mayFail = dalu::RouteOf(id) == dalu::Route::Unicode && !options.replaceUnmappable;
    if (!result.ok && !mayFail) {
        std::fprintf(stderr, "converter %d failed: %s\n", id, result.error.c_str());
        std::abort();
    }
    return 0;
}
