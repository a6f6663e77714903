// The converter's prologue reader on any file that starts with "ZARNEGAR": it must find an
// offset, and the bytes it hands back must be the file's bytes from that offset on.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "formats/zarnegar_prologue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<dalu::Byte> file = {'Z', 'A', 'R', 'N', 'E', 'G', 'A', 'R'};
    file.insert(file.end(), data, data + size);

    dalu::SpanSource source(std::span<const dalu::Byte>(file).subspan(8));
    const dalu::ZarnegarPrologue prologue = dalu::ReadZarnegarPrologue(source);

    const std::uint64_t offset = prologue.bodyOffset;
    if (offset < file.size()) {
        const std::size_t rest = file.size() - static_cast<std::size_t>(offset);
        if (prologue.bodyStart.size() > rest) std::abort();
        if (!std::equal(prologue.bodyStart.begin(), prologue.bodyStart.end(),
                        file.begin() + static_cast<std::ptrdiff_t>(offset))) {
            std::abort();
        }
        // The source goes on right after the bytes handed back.
        std::vector<dalu::Byte> after(rest);
        const std::size_t n = source.Read(after.data(), after.size());
        if (prologue.bodyStart.size() + n != rest) std::abort();
    } else if (!prologue.bodyStart.empty()) {
        std::abort();
    }
    for (const dalu::ZarnegarFontRecord& font : prologue.fonts) {
        if (!dalu::IsKnownZarnegarFont(font.code)) std::abort();
    }
    return 0;
}
