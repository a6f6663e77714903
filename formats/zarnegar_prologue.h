// The beginning of a Zarnegar document as the converter reads it: the font table and the offset at
// which the text begins.
//
// The converter does not parse the whole header. It takes the records at the start of the font
// table whose codes are fonts it knows, and finds the text with a search for long runs of zero
// bytes, which lie inside the paragraph format records: the text begins 54 bytes after the first
// non-zero byte that follows the last run of 153 zero bytes (the direction byte of the last
// format record). So documents with any number of header records are read, and documents of the
// older layout too.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/byte_source.h"
#include "formats/zarnegar_layout.h"

namespace dalu {

// Whether a font code is one of the fonts the converter knows (exact, case-sensitive, three
// bytes).
bool IsKnownZarnegarFont(std::string_view code);

struct ZarnegarPrologue {
    // The font records in file order; font n of the text is entry n - 1.
    std::vector<ZarnegarFontRecord> fonts;
    // Where the text begins.
    std::uint64_t bodyOffset = 0;
    // The bytes from bodyOffset on that the reader had read already; the rest of the text follows
    // in the source, which the reader leaves at bodyOffset or after these bytes.
    std::vector<Byte> bodyStart;
};

// Reads the prologue from a source positioned at offset 8, just after the magic "ZARNEGAR" that
// the caller has read. Every file gets a result: a file that only begins with "ZARNEGAR" has its
// text taken from wherever the search ends.
ZarnegarPrologue ReadZarnegarPrologue(ByteSource& source);

}  // namespace dalu
