// The Zarnegar document layout on any input: the header reader, then the body read element by
// element from windows of a size the first byte chooses, as a reader that works in blocks does.
// Every element must take at least one byte, and the reader must decide on the look-ahead it
// asks for.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/zarnegar_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t window = dalu::ZarnegarBodyReader::kLookAhead + data[0];
    const std::span<const dalu::Byte> file(data + 1, size - 1);

    dalu::SpanSource source(file);
    const std::optional<dalu::ZarnegarHeader> header = dalu::ReadZarnegarHeader(source);

    // The body of a document, or the whole input read as one.
    const std::size_t bodyOffset = header && header->bodyOffset <= file.size()
                                       ? static_cast<std::size_t>(header->bodyOffset)
                                       : 0;
    dalu::ZarnegarBodyReader reader(header ? static_cast<int>(header->fonts.size()) : 30);
    std::uint64_t at = bodyOffset;
    while (at < file.size()) {
        const std::size_t n = std::min<std::uint64_t>(window, file.size() - at);
        const bool atEnd = at + n == file.size();
        const std::optional<dalu::ZarnegarElement> e = reader.Next(file.subspan(at, n), atEnd);
        if (!e || e->length == 0) std::abort();  // no decision, or no progress
        at += e->length;
    }
    return 0;
}
