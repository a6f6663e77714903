// The layout of a Zarnegar document: the header, the font records, the paragraph format records
// and the body, read element by element.
//
// A document starts with the 12 characters "ZARNEGAR7500" and a 1024-byte header, then its font
// records (32 bytes each), its paragraph format records (442 bytes each) and the body. The body is
// a stream of character codes mixed with escape sequences (byte 1C), line heads (a byte 01-09 and
// 00) and records (a code byte and FF, a signed 16-bit payload length, the payload). All numbers
// are little-endian; lengths are in 1/118 cm.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/byte_source.h"

namespace dalu {

inline constexpr std::string_view kZarnegarMagic = "ZARNEGAR7500";

// Whether a file starting with these bytes is a Zarnegar document of the current layout.
bool IsZarnegarDocument(std::span<const Byte> start);

// One font of a document. Font number n in the body selects the n-th record.
struct ZarnegarFontRecord {
    std::string code;  // three letters, for example ZAR or TMS
    int script = 0;    // 1 for a Persian-script font, anything else for a Latin font
    char style = 'R';  // 'B' or 'H' bold, 'I' or 'J' italic, 'X' bold italic, else regular
    int size = 0;      // in points (the record holds twentieths of a point)

    bool operator==(const ZarnegarFontRecord&) const = default;
};

// What a reader keeps of a paragraph format record.
struct ZarnegarParagraphFormat {
    bool verseTable = false;        // paragraphs of this format stand in a centred table
    bool rightToLeft = true;        // a Persian paragraph
    double lineHeightCm = 0;        // the line spacing as a length
    double paragraphSpacingCm = 0;  // space above and below the paragraph together
};

struct ZarnegarHeader {
    // How many annotation texts may stand side by side on one line of the annotation area.
    int annotationsPerLine = 0;
    std::vector<ZarnegarFontRecord> fonts;
    std::vector<ZarnegarParagraphFormat> formats;
    // Where the body begins: 1024 + 32 F + 442 M.
    std::uint64_t bodyOffset = 0;
    // The first bytes of the body, when the reader had to read them to see that the font table
    // had ended (a document without paragraph format records); the rest follows in the source.
    std::vector<Byte> bodyStart;
};

inline constexpr std::size_t kZarnegarHeaderSize = 1024;
inline constexpr std::size_t kZarnegarFontRecordSize = 32;
inline constexpr std::size_t kZarnegarFormatRecordSize = 442;

// Reads the header from the first byte of the document (the magic is not checked here); the
// source is then at the first byte of the body. Nothing when the file ends before the body.
std::optional<ZarnegarHeader> ReadZarnegarHeader(ByteSource& source);

// The font record at the start of `record` (32 bytes), or nothing when the record is not a font
// record: its code must be a letter followed by two letters or digits.
std::optional<ZarnegarFontRecord> ParseZarnegarFontRecord(std::span<const Byte> record);

// ---------------------------------------------------------------------------------------------
// The body.
// ---------------------------------------------------------------------------------------------

enum class ZarnegarElementKind {
    ParagraphControl,  // 1C 7D X, 1C 7F X, 1C n X, or a chained X: `value` is X
    ObjectReference,   // 1C 7E 1C and 8 bytes, or a chained one: an annotation reference or a form
                       // picture (`formPicture`)
    FontSelection,     // 1C n with n a font of the document: `value` is n
    SkippedEscape,     // an escape that changes nothing (a font number the document does not have,
                       // or 1C 7D/7E/7F before a byte that no control of that kind takes)
    HiddenText,        // the stretch after 1C 7D 0F, up to the next byte 0E (not included)
    LineHead,          // a byte 01-09, 00 and two further bytes
    Record,            // `value` is the record code, `payloadLength` its L
    PictureData,       // the data of an embedded picture, right after its record
    PictureTrailer,    // the trailer that may follow the data
    Field,             // 03 time, 04 date, 0C page number, 19 counter (`counter`)
    Character,         // 1F-26 and 28-FF: a character of the body's coding, `value`
    Ignored,           // any other byte
};

struct ZarnegarElement {
    ZarnegarElementKind kind = ZarnegarElementKind::Ignored;
    // How many bytes the element takes from its first byte on. It may reach past the bytes the
    // reader was given (a record longer than a buffer, picture data): the caller skips them.
    std::uint64_t length = 1;
    int value = 0;
    int payloadLength = 0;  // records: L as stored (signed)
    int counter = 0;        // counter fields: which counter the field shows
    bool formPicture = false;
    // The element reaches past the end of the file.
    bool truncated = false;
};

// Reads the body element by element. It remembers what an element means for the bytes after it
// (a chain of controls, a hidden stretch, picture data), so it is handed every position in turn:
// the position after the element it returned last.
class ZarnegarBodyReader {
public:
    // The reader decides on at most this many bytes from the position; give it this many, or all
    // that is left of the file.
    static constexpr std::size_t kLookAhead = 300;

    explicit ZarnegarBodyReader(int fontCount) : fontCount_(fontCount) {}

    // The element at the first byte of `bytes`; `atEnd` says that the file ends with them.
    // Nothing when the element cannot be told from fewer than kLookAhead bytes and more follow.
    std::optional<ZarnegarElement> Next(std::span<const Byte> bytes, bool atEnd);

private:
    enum class Chain { None, Control125, Object126, Control127 };

    std::optional<ZarnegarElement> Escape(std::span<const Byte> bytes, bool atEnd);
    std::optional<ZarnegarElement> RecordAt(std::span<const Byte> bytes, bool atEnd);

    int fontCount_;
    Chain chain_ = Chain::None;
    bool hidden_ = false;
    std::uint64_t pictureData_ = 0;
    std::uint64_t pictureTrailer_ = 0;
    bool trailerPending_ = false;
};

}  // namespace dalu
