// What the engine keeps while it converts a Zarnegar document: the document's fonts, the
// counters, and the flags through which the control-code reader tells the document route where
// annotations start and end.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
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
    bool anchorOpen = false;      // an anchor was seen and no picture record came after it

    // Raised by the control-code reader, consumed by the document route.
    bool markRequested = false;        // an annotation anchor
    bool annotationStarted = false;    // inside an annotation body
    bool annotationNumberDue = false;  // the start of the body is still to be placed
    bool annotationEnded = false;      // the body has ended

    // Output positions of the anchors whose annotations have not come yet, oldest first.
    std::deque<std::uint64_t> positionQueue;

    // What the converters out of Zarnegar text read (document mode, the symbol font, the order
    // of Latin text) and keep (the Latin switch of import text).
    ZarnegarTextState text;

    // The start of every file.
    void StartRun() {
        fonts.clear();
        currentFont = 0;
        announcedFonts.clear();
        counters.fill(1);
        paragraphEnded = alignTagOpen = anchorOpen = false;
        markRequested = annotationStarted = annotationNumberDue = annotationEnded = false;
        positionQueue.clear();
        text.Reset();
    }
};

}  // namespace dalu
