// The batch-script reader and the path rules on any text: every line is read
// once, the reader always moves on, and the path rules accept any names.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "daluconvert/batch_script.h"
#include "daluconvert/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    dalu::ScriptReader reader(text);
    std::size_t lines = 0;
    while (!reader.AtEnd()) {
        const dalu::ScriptLine line = reader.Next();
        if (++lines > size + 1) std::abort();  // the reader stopped moving on
        (void)dalu::ReadParameters(line.parameters);
        (void)dalu::ResolvePath(line.input, line.output);
        (void)dalu::FormOutputName(line.input, line.output);
    }
    return 0;
}
