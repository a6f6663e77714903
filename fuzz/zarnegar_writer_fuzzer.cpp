// The Zarnegar writer on any Dalu2 input: the first byte chooses a document (odd) or import
// text (even), the rest is the text. Import text must start with "/Far/". A document must read
// back through the document layout reader as it was written: the template's header, then
// paragraph records each of a line head 01 00 LL 00 and exactly LL bytes whose elements stay
// inside the record, then the end record as the last bytes of the file. Inside a record the
// only escapes are the writer's own (the two font selections and the paragraph end), and no
// byte after a font selection makes it a paragraph control for either reader.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "engine/conversion_engine.h"
#include "formats/zarnegar_layout.h"
#include "formats/zarnegar_writer.h"

namespace {

using dalu::Byte;

void Check(bool ok) {
    if (!ok) std::abort();
}

// The record's content: 1C 12 or 1C 17 followed by a byte other than the controls 07, 08, 10
// and 1A; 1C 7D 1A only at the end; no record mark FF.
void CheckContent(std::span<const Byte> content) {
    Check(std::find(content.begin(), content.end(), Byte{0xFF}) == content.end());
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != 0x1C) continue;
        Check(i + 1 < content.size());
        const Byte n = content[i + 1];
        if (n == 0x7D) {
            Check(i + 3 == content.size() && content[i + 2] == 0x1A);
            return;
        }
        Check(n == dalu::kZarnegarPersianFont || n == dalu::kZarnegarLatinFont);
        if (i + 2 < content.size()) {
            const Byte x = content[i + 2];
            Check(x != 0x07 && x != 0x08 && x != 0x10 && x != 0x1A);
        }
    }
}

void CheckDocument(const std::vector<Byte>& document) {
    dalu::SpanSource source(document);
    const std::optional<dalu::ZarnegarHeader> header = dalu::ReadZarnegarHeader(source);
    Check(header && header->bodyOffset == dalu::kZarnegarTemplateSize &&
          header->fonts.size() == 30 && header->formats.size() == 9);

    const std::span<const Byte> file(document);
    dalu::ZarnegarBodyReader reader(static_cast<int>(header->fonts.size()));
    auto next = [&](std::size_t at) {
        const std::size_t n = std::min(dalu::ZarnegarBodyReader::kLookAhead, file.size() - at);
        const std::optional<dalu::ZarnegarElement> e =
            reader.Next(file.subspan(at, n), at + n == file.size());
        Check(e.has_value() && e->length > 0 && !e->truncated);
        return *e;
    };
    std::size_t at = dalu::kZarnegarTemplateSize;
    for (;;) {
        Check(at < file.size());
        const dalu::ZarnegarElement e = next(at);
        if (e.kind == dalu::ZarnegarElementKind::Record) {
            // The end record, and nothing after it.
            Check(e.value == 0xDF && e.payloadLength == 5 && at + e.length == file.size());
            return;
        }
        Check(e.kind == dalu::ZarnegarElementKind::LineHead && file[at] == 0x01 &&
              file[at + 3] == 0);
        const std::size_t start = at + 4;
        const std::size_t end = start + file[at + 2];
        Check(end <= file.size());
        CheckContent(file.subspan(start, end - start));
        for (at = start; at < end;) {
            const dalu::ZarnegarElement inner = next(at);
            Check(at + inner.length <= end);
            at += inner.length;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool document = data[0] & 1;
    const platform::Result<std::vector<Byte>> written =
        dalu::WriteZarnegarDocument(std::span<const Byte>(data + 1, size - 1), document);
    Check(written.ok());
    const std::vector<Byte>& out = *written;
    if (document) {
        CheckDocument(out);
    } else {
        static constexpr Byte kFar[] = {'/', 'F', 'a', 'r', '/'};
        Check(out.size() >= 5 && std::equal(std::begin(kFar), std::end(kFar), out.begin()));
    }
    return 0;
}
