// What the engine keeps while it converts a Zarnegar document: the document's fonts, the
// counters, the open alignment tag, and what the converters out of Zarnegar text read.
#pragma once

#include <array>
#include <vector>

#include "converters/zarnegar_source_converters.h"
#include "formats/zarnegar_layout.h"

namespace dalu {

struct ZarnegarState {
    // The document's fonts; font n of the text is entry n - 1.
    std::vector<ZarnegarFontRecord> fonts;
    std::size_t currentFont = 0;
    // The font numbers that already had a font tag in the output.
    std::vector<Byte> announcedFonts;

    // The automatic counters 0 to 9.
    std::array<int, 10> counters{};

    bool paragraphEnded = false;  // a paragraph end was seen while tags are written
    bool alignTagOpen = false;    // an alignment tag was written and not yet closed

    // What the converters out of Zarnegar text read (document mode, the symbol font, the order
    // of Latin text) and keep (the Latin switch of import text).
    ZarnegarTextState text;

    // The start of every file.
    void StartRun() {
        fonts.clear();
        currentFont = 0;
        announcedFonts.clear();
        counters.fill(1);
        paragraphEnded = alignTagOpen = false;
        text.Reset();
    }
};

}  // namespace dalu
