#include "formats/zarnegar_layout.h"

#include <algorithm>
#include <array>

namespace dalu {

namespace {

constexpr std::size_t kHeaderAnnotationsPerLine = 264;
constexpr std::size_t kHeaderFormatCount = 901;

// Fields of a paragraph format record.
constexpr std::size_t kFormatVerseTable = 59;
constexpr std::size_t kFormatLineSpacing = 68;
constexpr std::size_t kFormatSpacingKind = 70;
constexpr std::size_t kFormatSpaceAbove = 71;
constexpr std::size_t kFormatSpaceBelow = 73;
constexpr std::size_t kFormatDirection = 388;

// A stored length in 1/118 cm, in centimetres.
constexpr double kCmPerUnit = 1.0 / 118;

constexpr bool IsLetter(Byte b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}
constexpr bool IsLetterOrDigit(Byte b) {
    return IsLetter(b) || (b >= '0' && b <= '9');
}

std::int16_t Int16At(std::span<const Byte> bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8));
}

std::int32_t Int32At(std::span<const Byte> bytes, std::size_t at) {
    const std::uint32_t v = static_cast<std::uint32_t>(bytes[at]) |
                            static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                            static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                            static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(v);
}

// The byte at `at`, or nothing past the bytes given.
std::optional<Byte> ByteAt(std::span<const Byte> bytes, std::size_t at) {
    if (at >= bytes.size()) return std::nullopt;
    return bytes[at];
}

constexpr Byte kEscape = 0x1C;
constexpr Byte kRecordMark = 0xFF;

constexpr bool IsLineHeadLead(Byte b) {
    return b >= 1 && b <= 9;
}

// The paragraph controls after 1C 7D: centre, left, end of paragraph, next cell, cell separator,
// the two tabulators, start of a hidden stretch, and the codes that mean nothing here.
constexpr bool IsControl125(Byte x) {
    switch (x) {
        case 7:
        case 8:
        case 26:
        case 19:
        case 17:
        case 16:
        case 18:
        case 15:
        case 14:
        case 13:
            return true;
        default:
            return x >= '1' && x <= '9';
    }
}

// After 1C 7F: centre, left, tabulator, end of paragraph.
constexpr bool IsControl127(Byte x) {
    return x == 7 || x == 8 || x == 16 || x == 26;
}

// Centre, left, end of paragraph: the controls that 1C n X also gives.
constexpr bool IsShortControl(Byte x) {
    return x == 7 || x == 8 || x == 26;
}

constexpr Byte kHiddenStart = 15;
constexpr Byte kHiddenEnd = 14;

constexpr std::size_t kObjectLength = 11;

// Record codes with a fixed meaning for the element reader.
constexpr int kPictureRecord = 226;
constexpr int kEndMark = 247;

// Whether the bytes begin an escape sequence, a line head or a record.
bool BeginsStructure(std::span<const Byte> bytes) {
    if (bytes.empty()) return false;
    const Byte b = bytes[0];
    if (b == kEscape) return true;
    const std::optional<Byte> next = ByteAt(bytes, 1);
    if (!next) return false;
    return IsLineHeadLead(b) ? *next == 0 : *next == kRecordMark;
}

}  // namespace

bool IsZarnegarDocument(std::span<const Byte> start) {
    return start.size() >= kZarnegarMagic.size() &&
           std::equal(kZarnegarMagic.begin(), kZarnegarMagic.end(), start.begin());
}

std::optional<ZarnegarFontRecord> ParseZarnegarFontRecord(std::span<const Byte> record) {
    if (record.size() < kZarnegarFontRecordSize || !IsLetter(record[0]) ||
        !IsLetterOrDigit(record[1]) || !IsLetterOrDigit(record[2])) {
        return std::nullopt;
    }
    ZarnegarFontRecord font;
    font.code.assign(record.begin(), record.begin() + 3);
    font.script = record[3];
    font.style = static_cast<char>(record[4]);
    font.size = (record[23] | record[24] << 8) / 20;
    return font;
}

std::optional<ZarnegarHeader> ReadZarnegarHeader(ByteSource& source) {
    std::array<Byte, kZarnegarHeaderSize> header{};
    if (source.Read(header.data(), header.size()) < header.size()) return std::nullopt;
    ZarnegarHeader result;
    result.annotationsPerLine = header[kHeaderAnnotationsPerLine];
    const std::size_t formatCount = header[kHeaderFormatCount];

    // The font table ends at the first record that is not a font record; that record is the
    // start of the first paragraph format record, or of the body when there is none.
    std::array<Byte, kZarnegarFontRecordSize> record{};
    for (;;) {
        if (source.Read(record.data(), record.size()) < record.size()) return std::nullopt;
        std::optional<ZarnegarFontRecord> font = ParseZarnegarFontRecord(record);
        if (!font) break;
        result.fonts.push_back(std::move(*font));
    }
    result.bodyOffset = kZarnegarHeaderSize + kZarnegarFontRecordSize * result.fonts.size() +
                        kZarnegarFormatRecordSize * formatCount;
    if (formatCount == 0) {
        result.bodyStart.assign(record.begin(), record.end());
        return result;
    }

    std::array<Byte, kZarnegarFormatRecordSize> format{};
    std::copy(record.begin(), record.end(), format.begin());
    std::size_t have = record.size();
    double firstLineHeight = 0;
    for (std::size_t i = 0; i < formatCount; ++i) {
        const std::size_t want = format.size() - have;
        if (source.Read(format.data() + have, want) < want) return std::nullopt;
        have = 0;

        ZarnegarParagraphFormat entry;
        entry.verseTable = format[kFormatVerseTable] != 0;
        entry.rightToLeft = format[kFormatDirection] != 0;
        const int spacing = Int16At(format, kFormatLineSpacing);
        // The spacing is a length, or thousandths of the line spacing of format 1, which is
        // always a length.
        if (i == 0 || format[kFormatSpacingKind] != 0) {
            entry.lineHeightCm = spacing * kCmPerUnit;
        } else {
            entry.lineHeightCm = spacing * 0.001 * firstLineHeight;
        }
        if (i == 0) firstLineHeight = entry.lineHeightCm;
        // Thousandths of a line, stored with a bias of 1000.
        entry.paragraphSpacingCm = (Int16At(format, kFormatSpaceAbove) - 1000) * 0.001 +
                                   (Int16At(format, kFormatSpaceBelow) - 1000) * 0.001;
        result.formats.push_back(entry);
    }
    return result;
}

std::optional<ZarnegarElement> ZarnegarBodyReader::Next(std::span<const Byte> bytes, bool atEnd) {
    if (bytes.empty()) return std::nullopt;
    using Kind = ZarnegarElementKind;
    ZarnegarElement e;
    const auto reaching = [&](std::uint64_t length) {
        e.length = length;
        e.truncated = atEnd && length > bytes.size();
        return e;
    };

    // The data of an embedded picture follows its record directly.
    if (pictureData_ > 0) {
        e.kind = Kind::PictureData;
        const std::uint64_t length = pictureData_;
        pictureData_ = 0;
        return reaching(length);
    }
    // Its trailer follows the data unless the data is followed by the document's own structure.
    if (trailerPending_) {
        if (bytes.size() < 2 && !atEnd) return std::nullopt;
        trailerPending_ = false;
        if (!BeginsStructure(bytes)) {
            e.kind = Kind::PictureTrailer;
            return reaching(pictureTrailer_);
        }
    }

    // A hidden stretch reaches to the next byte 0E, which is then read as an ordinary byte.
    if (hidden_) {
        const auto end = std::find(bytes.begin(), bytes.end(), kHiddenEnd);
        if (end != bytes.begin()) {
            e.kind = Kind::HiddenText;
            e.length = static_cast<std::uint64_t>(end - bytes.begin());
            e.truncated = atEnd && end == bytes.end();
            if (end != bytes.end()) hidden_ = false;
            return e;
        }
        hidden_ = false;
    }

    const Byte b = bytes[0];

    // A chain: controls of the same kind follow without repeating the escape.
    if (chain_ != Chain::None) {
        const Chain chain = chain_;
        chain_ = Chain::None;
        if ((chain == Chain::Control125 && IsControl125(b)) ||
            (chain == Chain::Control127 && IsControl127(b))) {
            e.kind = Kind::ParagraphControl;
            e.value = b;
            chain_ = chain;
            if (chain == Chain::Control125 && b == kHiddenStart) {
                hidden_ = true;
                chain_ = Chain::None;
            }
            return reaching(1);
        }
        if (chain == Chain::Object126 && b == kEscape) {
            if (bytes.size() < kObjectLength && !atEnd) {
                chain_ = chain;
                return std::nullopt;
            }
            e.kind = Kind::ObjectReference;
            e.formPicture = ByteAt(bytes, 3) == Byte{0} && ByteAt(bytes, 6) == Byte{1};
            chain_ = chain;
            return reaching(kObjectLength);
        }
    }

    if (b == kEscape) return Escape(bytes, atEnd);

    if (bytes.size() < 4 && !atEnd) return std::nullopt;
    const std::optional<Byte> next = ByteAt(bytes, 1);
    if (IsLineHeadLead(b) && next == Byte{0}) {
        e.kind = Kind::LineHead;
        return reaching(4);
    }
    if (!IsLineHeadLead(b) && next == kRecordMark) return RecordAt(bytes, atEnd);

    e.value = b;
    switch (b) {
        case 3:   // time
        case 4:   // date
        case 12:  // page number, or the annotation number inside an annotation area
            e.kind = Kind::Field;
            return e;
        case 25: {
            // A counter; the three bytes 1C 7D d after it name counter d, and are then read as
            // an escape of their own.
            e.kind = Kind::Field;
            const std::optional<Byte> d = ByteAt(bytes, 3);
            if (ByteAt(bytes, 1) == kEscape && ByteAt(bytes, 2) == Byte{125} && d && *d >= '1' &&
                *d <= '9') {
                e.counter = *d - '0';
            }
            return e;
        }
        default:
            e.kind = (b >= 31 && b != 39) ? Kind::Character : Kind::Ignored;
            return e;
    }
}

std::optional<ZarnegarElement> ZarnegarBodyReader::Escape(std::span<const Byte> bytes, bool atEnd) {
    if (bytes.size() < kObjectLength && !atEnd) return std::nullopt;
    using Kind = ZarnegarElementKind;
    ZarnegarElement e;
    e.kind = Kind::SkippedEscape;
    const std::optional<Byte> n = ByteAt(bytes, 1);
    if (!n) return e;  // the file ends with the escape byte
    const std::optional<Byte> x = ByteAt(bytes, 2);
    e.length = 2;

    switch (*n) {
        case 125:
            if (x && IsControl125(*x)) {
                e.kind = Kind::ParagraphControl;
                e.value = *x;
                e.length = 3;
                chain_ = Chain::Control125;
                if (*x == kHiddenStart) {
                    hidden_ = true;
                    chain_ = Chain::None;
                }
            }
            return e;
        case 127:
            if (x && IsControl127(*x)) {
                e.kind = Kind::ParagraphControl;
                e.value = *x;
                e.length = 3;
                chain_ = Chain::Control127;
            }
            return e;
        case 126:
            if (x == kEscape) {
                // Counted from the first escape byte as byte 1, a form picture has 0 as its 4th
                // byte and 1 as its 7th.
                e.kind = Kind::ObjectReference;
                e.formPicture = ByteAt(bytes, 3) == Byte{0} && ByteAt(bytes, 6) == Byte{1};
                e.length = kObjectLength;
                e.truncated = atEnd && bytes.size() < kObjectLength;
                chain_ = Chain::Object126;
            }
            return e;
        default:
            break;
    }
    const bool font = *n >= 1 && *n <= fontCount_;
    if ((font || *n == 9 || *n == 16 || *n == 18) && x && IsShortControl(*x)) {
        e.kind = Kind::ParagraphControl;
        e.value = *x;
        e.length = 3;
        return e;
    }
    if (font) {
        e.kind = Kind::FontSelection;
        e.value = *n;
    }
    return e;
}

std::optional<ZarnegarElement> ZarnegarBodyReader::RecordAt(std::span<const Byte> bytes,
                                                            bool atEnd) {
    ZarnegarElement e;
    e.kind = ZarnegarElementKind::Record;
    e.value = bytes[0];
    if (bytes.size() < 4) {  // the file ends inside the record's head
        e.length = 4;
        e.truncated = true;
        return e;
    }
    e.payloadLength = Int16At(bytes, 2);
    // A negative length would step backwards: such a record is taken as its head alone.
    std::uint64_t length =
        e.payloadLength >= 0 ? static_cast<std::uint64_t>(e.payloadLength) + 4 : 4;
    // An end mark with byte 2 = 5 closes a running text or a table cell and is 9 bytes long.
    if (e.value == kEndMark && bytes[2] == 5) length = 9;

    if (e.value == kPictureRecord && bytes.size() > 4 && bytes[4] == 0xFF) {
        // An embedded picture: data size at 9, name length K at 13, the name, then the trailer
        // size. The data follows the record in the body.
        const std::optional<Byte> k = ByteAt(bytes, 13);
        if (!k && !atEnd) return std::nullopt;
        const std::size_t trailerAt = 14 + (k ? *k : 0);
        if (k && trailerAt + 4 <= length) {
            if (bytes.size() < trailerAt + 4) {
                if (!atEnd) return std::nullopt;
            } else {
                pictureData_ = static_cast<std::uint64_t>(std::max(0, Int32At(bytes, 9)));
                pictureTrailer_ =
                    static_cast<std::uint64_t>(std::max(0, Int32At(bytes, trailerAt)));
                trailerPending_ = pictureTrailer_ != 0;
            }
        }
    }
    e.length = length;
    e.truncated = atEnd && length > bytes.size();
    return e;
}

}  // namespace dalu
