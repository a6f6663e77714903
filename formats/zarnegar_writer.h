// Writing Dalu2 text for the Zarnegar word processor: as a document, or as import text.
//
// A document is the word processor's default template (a 1024-byte header, 30 font records and
// 9 paragraph format records), then the text as paragraph records in the body's own character
// codes, then an end record. A paragraph record is a line head 01 00 LL 00 and LL bytes of
// content: the font selection 1C 12 (font 18, a Persian font) and the text, which ends with
// 1C 7D 1A where the paragraph ends. Latin text stands in font 23 (1C 17), in the opposite order
// to Dalu2, as the word processor stores it in a right-to-left paragraph.
//
// Import text is "/Far/" and the text as the import coding writes it (the converter D22Z).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "converters/byte_map.h"
#include "converters/converter.h"
#include "formats/byte_source.h"
#include "platform/progress.h"
#include "platform/status.h"

namespace platform {
class File;
}

namespace dalu {

// Dalu2 into the character codes of a document body, where no rule of the body coder decides.
// The letter forms fold into the body's codes; the marks and punctuation below 20 take their
// body codes; Dalu2 bytes without a letter (B0-E1) become 40.
inline constexpr ByteMap kZarnegarBodyMap = MakeMap(
    {},
    0x00, {
        /* 0x00-0x0F */ 0x00, 0xD2, 0xDF, 0xD4, 0xD7, 0xE2, 0xD3, 0xE0, 0x08, 0x09, 0x0A, 0xD5, 0xDA, 0x0D, 0xDF, 0xDB,
        /* 0x10-0x1F */ 0x10, 0x11, 0xD8, 0xDC, 0xE0, 0xDE, 0xD8, 0xD6, 0x3A, 0x2C, 0x1A, 0x1B, 0x3B, 0x3F, 0x3E, 0x3C,
        /* 0x20-0x2F */ 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
        /* 0x30-0x3F */ 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
        /* 0x40-0x4F */ 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
        /* 0x50-0x5F */ 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
        /* 0x60-0x6F */ 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
        /* 0x70-0x7F */ 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
        /* 0x80-0x8F */ 0x43, 0x44, 0x41, 0x42, 0xBE, 0x45, 0x46, 0x41, 0x42, 0xC5, 0xBA, 0xBB, 0xC4, 0x4A, 0x4D, 0x4E,
        /* 0x90-0x9F */ 0x51, 0x52, 0x55, 0xB8, 0x56, 0x59, 0x5A, 0x5D, 0x5E, 0x61, 0x62, 0x65, 0x66, 0x69, 0x6A, 0x6C,
        /* 0xA0-0xAF */ 0x6E, 0x70, 0x72, 0x74, 0x77, 0x78, 0x7B, 0x7C, 0x7F, 0x80, 0x83, 0x84, 0x88, 0x8C, 0x8D, 0x8F,
        /* 0xB0-0xBF */ 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
        /* 0xC0-0xCF */ 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
        /* 0xD0-0xDF */ 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
        /* 0xE0-0xEF */ 0x40, 0x40, 0x8E, 0x90, 0x91, 0x93, 0x92, 0x94, 0x97, 0x98, 0x9B, 0x9C, 0x9F, 0xA0, 0xA3, 0xA4,
        /* 0xF0-0xFF */ 0xBF, 0xA7, 0xA8, 0xAB, 0xAC, 0xAF, 0xB2, 0xB6, 0xB5, 0xB0, 0xBA, 0xBA, 0xBB, 0xBB, 0xBD, 0xFF,
    });

// The document template: the header, the font table and the paragraph formats, written
// unchanged at the start of every document. The body follows at its end (offset 5962).
inline constexpr std::size_t kZarnegarTemplateSize = 5962;
const std::array<Byte, kZarnegarTemplateSize>& ZarnegarDocumentTemplate();

// The fonts of the template that the body selects: Persian text in font 18, Latin text in 23.
inline constexpr Byte kZarnegarPersianFont = 18;
inline constexpr Byte kZarnegarLatinFont = 23;

// The content of one paragraph record: its length is stored in one byte.
inline constexpr std::size_t kZarnegarRecordContentMax = 255;

// The body coder: converts the Dalu2 bytes at call.cursor into body codes, written to call.out,
// and returns how many input bytes it used (1, 2 or 3, or the length of a Latin run). It reads
// prev2 and prev1 (0 before the start of the text), next1 and next2, and collects Latin runs in
// the pending run of call.context, which it keeps for more text only when the run reaches the
// end of the buffer (call.bufferEnd) and context.lastChunk is clear.
int ZarnegarBodyCoder(const ConverterCall& call);

// What the writer reads. A read that returns fewer bytes than asked ends the input, unless
// Failed() says that it was an error; ErrorText() then names the input and the reason, as
// platform::File does ("'x': Input/output error").
class ZarnegarWriterInput : public ByteSource {
public:
    virtual bool Failed() const { return false; }
    virtual std::string ErrorText() const { return "the input"; }
    // The number of bytes to come, when known (for the progress bar).
    virtual std::optional<std::uint64_t> Size() const { return std::nullopt; }
};

// Where the writer writes; false when the bytes could not be written, and ErrorText() then
// names the output and the reason. DisplayName() is the output's name alone.
class ZarnegarWriterOutput {
public:
    virtual ~ZarnegarWriterOutput() = default;
    virtual bool Write(std::span<const Byte> bytes) = 0;
    virtual std::string DisplayName() const { return "the output"; }
    virtual std::string ErrorText() const { return DisplayName(); }
};

// Writes the whole input, Dalu2 text, as a document (`document` set) or as import text. The
// context's pending run and last-chunk flag are reset first. A document is complete only when
// the status is ok: after a failure the end record is missing. A failure says why in the words
// the driver uses for its own files ("cannot read 'x': ...", "cannot write 'y': ...", "not
// enough memory to write 'y'").
platform::Status WriteZarnegarDocument(ZarnegarWriterInput& input, ZarnegarWriterOutput& output,
                                       bool document, platform::Progress* progress,
                                       ConverterContext& context);

// The same between two open files.
platform::Status WriteZarnegarDocument(platform::File& input, platform::File& output,
                                       bool document, platform::Progress* progress,
                                       ConverterContext& context);

// The same for text in memory, where only memory can run short.
platform::Result<std::vector<Byte>> WriteZarnegarDocument(std::span<const Byte> text,
                                                          bool document);

}  // namespace dalu
