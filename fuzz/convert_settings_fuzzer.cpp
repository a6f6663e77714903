// convert's settings file (text.inf) on any text: reading it must neither crash nor read past
// the text, whatever its tags and positions hold.
#include <cstdint>
#include <string_view>

#include "convert/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const dalu::ConvertSettings settings = dalu::ParseSettings(text);
    (void)settings;
    return 0;
}
