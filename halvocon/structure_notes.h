// The structure notes of the records: for the elements that HTML has no counterpart for, a line
// of Begin, the element's markup word with the record's details, and End, so that the user decides
// what becomes of it. The records that also set the page's geometry set it here, whether or not
// their note is written.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "formats/byte_source.h"
#include "halvocon/html_writer.h"
#include "halvocon/page_geometry.h"

namespace dalu {

class StructureNotes {
public:
    StructureNotes(const PageMarkup& markup, HtmlWriter& writer, PageGeometry& geometry)
        : markup_(markup), writer_(writer), geometry_(geometry) {}

    // Records 213, 215, 224, 228 to 231: the element's word alone.
    void Simple(Option element);
    void Circle(std::span<const Byte> r);                          // 214
    void Counter(std::span<const Byte> r, int payloadLength,       // 218
                 std::array<int, 10>& counters);
    void PageNumber(std::span<const Byte> r);                      // 219
    void Break(std::span<const Byte> r);                           // 233
    void LineSpacing(std::span<const Byte> r);                     // 234
    void Indent(std::span<const Byte> r);                          // 242
    void ParallelColumns(std::span<const Byte> r, std::size_t length);  // 243
    void VerseLayout(std::span<const Byte> r);                     // 245
    void PageColumns(std::span<const Byte> r);                     // 246
    void Alignment(std::span<const Byte> r);                       // 253
    void PageSetup(std::span<const Byte> r);                       // 254
    void Format(int number);                                       // 255

private:
    const PageMarkup& markup_;
    HtmlWriter& writer_;
    PageGeometry& geometry_;
};

}  // namespace dalu
