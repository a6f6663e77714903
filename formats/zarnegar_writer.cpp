#include "formats/zarnegar_writer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "converters/byte_set.h"
#include "converters/joining.h"
#include "converters/logical_converters.h"
#include "converters/sets.h"
#include "converters/runs.h"

namespace dalu {

namespace {

// ---------------------------------------------------------------------------------------------
// The document template
// ---------------------------------------------------------------------------------------------

constexpr std::size_t kHeaderSize = 1024;
constexpr std::size_t kFontRecordSize = 32;
constexpr std::size_t kFormatRecordSize = 442;

// The header: the magic, how many annotations stand side by side on a line of a page's
// annotation area, and the number of paragraph formats; the rest is zero.
constexpr std::string_view kTemplateMagic = "ZARNEGAR7500J";
constexpr std::size_t kAnnotationsPerLineAt = 264;
constexpr Byte kAnnotationsPerLine = 2;
constexpr std::size_t kFormatCountAt = 901;

// A font record: code (bytes 0-2), script (3: 1 Persian, 0 Latin), style letter (4), the
// constant bytes 5-22, the size in twentieths of a point (23-24), byte 25; 26-31 are zero.
// Byte 21 is 02 in the fonts marked so.
struct TemplateFont {
    char code[4];
    Byte script;
    char style;
    std::uint16_t twentieths;
    Byte byte25;
    bool marked;
};

constexpr Byte kFontRecordMiddle[] = {0x00, 0x64, 0x00, 0x00, 0x00, 0x05, 0x01, 0x04, 0x01,
                                      0x07, 0x00, 0x01, 0x09, 0x01, 0x00, 0x00, 0x00, 0x00};
constexpr std::size_t kFontRecordMarkAt = 21;
constexpr Byte kFontRecordMark = 0x02;

// The 30 fonts, font 1 first. The body selects 18 (BDR 10 pt) for Persian text and 23 (TMS
// 8 pt) for Latin text.
constexpr TemplateFont kTemplateFonts[] = {
    {"LTS", 1, 'R', 160, 0x09, false},  // 1
    {"LTS", 1, 'R', 200, 0x0A, false},  // 2
    {"LTS", 1, 'R', 240, 0x0B, false},  // 3
    {"LTS", 1, 'R', 280, 0x0E, false},  // 4
    {"LTS", 1, 'R', 320, 0x0D, false},  // 5
    {"LTS", 1, 'R', 320, 0x0C, false},  // 6
    {"ZAR", 1, 'B', 280, 0x3F, false},  // 7
    {"TIT", 1, 'B', 360, 0x1A, false},  // 8
    {"TIT", 1, 'B', 480, 0x1B, false},  // 9
    {"TRF", 1, 'B', 400, 0x1C, false},  // 10
    {"TRF", 1, 'B', 480, 0x1D, false},  // 11
    {"TRF", 1, 'B', 560, 0x1E, false},  // 12
    {"ROY", 1, 'B', 640, 0x1F, false},  // 13
    {"ZAR", 1, 'R', 160, 0x28, true},   // 14
    {"ZAR", 1, 'R', 240, 0x29, true},   // 15
    {"ZAR", 1, 'J', 280, 0x2E, false},  // 16
    {"TYP", 1, 'R', 240, 0x39, false},  // 17
    {"BDR", 1, 'R', 200, 0x3E, false},  // 18
    {"BDR", 1, 'R', 240, 0x49, false},  // 19
    {"BDR", 1, 'R', 360, 0x4A, false},  // 20
    {"BDR", 1, 'B', 400, 0x4B, false},  // 21
    {"MTR", 1, 'R', 360, 0x4F, false},  // 22
    {"TMS", 0, 'R', 160, 0x34, true},   // 23
    {"TMS", 0, 'B', 280, 0x52, true},   // 24
    {"HLV", 0, 'B', 280, 0x53, true},   // 25
    {"HLV", 0, 'R', 160, 0x57, false},  // 26
    {"HLV", 0, 'B', 160, 0x61, true},   // 27
    {"HLV", 0, 'R', 240, 0x63, true},   // 28
    {"DGB", 0, 'R', 280, 0x67, true},   // 29
    {"CRN", 0, 'I', 360, 0x71, true},   // 30
};
constexpr std::size_t kFontCount = std::size(kTemplateFonts);
static_assert(kFontCount == 30);

// A paragraph format record: its name (from byte 0, in the body's character codes, ended by a
// zero byte), the verse-table flag (59), the line spacing (68, signed 16-bit), whether that is a
// length in 1/118 cm (70: 1) or thousandths of the spacing of format 1 (0), the space above and
// below the paragraph (71 and 73, thousandths of a centimetre with a bias of 1000) and the
// direction (388: 1 right to left, 0 left to right). The other bytes are zero.
struct TemplateFormat {
    std::initializer_list<Byte> name;
    Byte verseTable;
    std::int16_t lineSpacing;
    Byte spacingIsLength;
    std::int16_t spaceAbove;
    std::int16_t spaceBelow;
    Byte direction;
};

constexpr std::size_t kFormatVerseTableAt = 59;
constexpr std::size_t kFormatLineSpacingAt = 68;
constexpr std::size_t kFormatSpacingKindAt = 70;
constexpr std::size_t kFormatSpaceAboveAt = 71;
constexpr std::size_t kFormatSpaceBelowAt = 73;
constexpr std::size_t kFormatDirectionAt = 388;
constexpr std::size_t kFormatNameRoom = kFormatVerseTableAt - 1;

// The nine formats. Their names are Persian words as the body writes them (the body coder's
// codes for the Dalu2 text of the word). Formats 6 and 7 are for left-to-right paragraphs.
constexpr TemplateFormat kTemplateFormats[] = {
    // 1 matn, "text": 0.5 cm lines.
    {{0xAB, 0x54, 0xAD}, 0, 59, 1, 1000, 1000, 1},
    // 2 onvan, "title": one and a half lines, 0.3 cm above, 0.2 cm below.
    {{0x8F, 0xAE, 0xB1, 0x41, 0xAC}, 0, 1500, 0, 1300, 1200, 1},
    // 3 zir-onvan, "subtitle".
    {{0x70, 0xBD, 0x6F, 0x8F, 0xAE, 0xB1, 0x41, 0xAC}, 0, 1250, 0, 1200, 1100, 1},
    // 4 she'r, "verse": set in a centred table.
    {{0x7B, 0x8E, 0x6F}, 1, 1000, 0, 1000, 1000, 1},
    // 5 pa-nevis, "footnote": closer lines.
    {{0x51, 0x42, 0xAF, 0xB1, 0xBD, 0x75}, 0, 900, 0, 1000, 1000, 1},
    // 6 latin, "Latin": left to right.
    {{0xBF, 0x55, 0xBC, 0xAD}, 0, 1000, 0, 1000, 1000, 0},
    // 7 formul, "formula": left to right, with space above and below.
    {{0x97, 0x6F, 0xAB, 0xB1, 0xA4}, 0, 1000, 0, 1100, 1100, 0},
    // 8 jadval, "table".
    {{0x5D, 0x6B, 0xB0, 0xA4}, 0, 1000, 0, 1000, 1000, 1},
    // 9 fehrest, "list".
    {{0x97, 0xB4, 0x6F, 0x77, 0x53}, 0, 1000, 0, 1000, 1000, 1},
};
constexpr std::size_t kFormatCount = std::size(kTemplateFormats);
static_assert(kFormatCount == 9);
static_assert(kHeaderSize + kFontRecordSize * kFontCount + kFormatRecordSize * kFormatCount ==
              kZarnegarTemplateSize);

constexpr void PutInt16(std::array<Byte, kZarnegarTemplateSize>& bytes, std::size_t at,
                        std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    bytes[at] = static_cast<Byte>(v & 0xFF);
    bytes[at + 1] = static_cast<Byte>(v >> 8);
}

constexpr std::array<Byte, kZarnegarTemplateSize> MakeTemplate() {
    std::array<Byte, kZarnegarTemplateSize> bytes{};
    for (std::size_t i = 0; i < kTemplateMagic.size(); ++i) {
        bytes[i] = static_cast<Byte>(kTemplateMagic[i]);
    }
    bytes[kAnnotationsPerLineAt] = kAnnotationsPerLine;
    bytes[kFormatCountAt] = static_cast<Byte>(kFormatCount);

    std::size_t at = kHeaderSize;
    for (const TemplateFont& f : kTemplateFonts) {
        for (std::size_t i = 0; i < 3; ++i) bytes[at + i] = static_cast<Byte>(f.code[i]);
        bytes[at + 3] = f.script;
        bytes[at + 4] = static_cast<Byte>(f.style);
        for (std::size_t i = 0; i < std::size(kFontRecordMiddle); ++i) {
            bytes[at + 5 + i] = kFontRecordMiddle[i];
        }
        if (f.marked) bytes[at + kFontRecordMarkAt] = kFontRecordMark;
        PutInt16(bytes, at + 23, static_cast<std::int16_t>(f.twentieths));
        bytes[at + 25] = f.byte25;
        at += kFontRecordSize;
    }

    for (const TemplateFormat& f : kTemplateFormats) {
        if (f.name.size() > kFormatNameRoom) throw "a format name must leave room for its end";
        std::size_t i = 0;
        for (Byte b : f.name) bytes[at + i++] = b;
        bytes[at + kFormatVerseTableAt] = f.verseTable;
        PutInt16(bytes, at + kFormatLineSpacingAt, f.lineSpacing);
        bytes[at + kFormatSpacingKindAt] = f.spacingIsLength;
        PutInt16(bytes, at + kFormatSpaceAboveAt, f.spaceAbove);
        PutInt16(bytes, at + kFormatSpaceBelowAt, f.spaceBelow);
        bytes[at + kFormatDirectionAt] = f.direction;
        at += kFormatRecordSize;
    }
    return bytes;
}

constexpr std::array<Byte, kZarnegarTemplateSize> kTemplate = MakeTemplate();

// ---------------------------------------------------------------------------------------------
// The body coder: sets and tables
// ---------------------------------------------------------------------------------------------

// The letter forms that join the letter before them (B). The forms that join the letter after
// them (A) and the marks that may stand between two letters (M) are Dalu2's J2 and M2.
constexpr ByteSet kJoinsPrevious{
    0x81, 0x83, 0x86, 0x88, 0x89,
    // 8B to AC
    0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A,
    0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA,
    0xAB, 0xAC,
    0xAE, 0xE2, 0xE4,
    // E6 to F9
    0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5,
    0xF6, 0xF7, 0xF8, 0xF9,
    0xFC, 0xFD, 0xFE};
static_assert(sets::kJ2.size() == 28 && sets::kM2.size() == 17 && kJoinsPrevious.size() == 65);

// The letter before joins this one when it is a form of A, and the letter after when it is a
// form of B, with at most one mark between. A neighbour 0 (before the start or after the end
// of the text) belongs to no set.
constexpr joining::Classes kBodyJoining{kJoinsPrevious, sets::kJ2, sets::kM2, 1,
                                        joining::Zero::kNothing};

// The alefs with madda, with hamza above and with hamza below, and the body's mark for each: the
// body writes such an alef after a lam as the lam-alef glyph and the mark.
constexpr ByteSet kAlefsAfterLam{0x81, 0x86, 0x88};
constexpr Parallel kMarkOfAlefAfterLam({0xD0, 0xD1, 0xE1});
constexpr Byte kLamBeforeAlefJoined = 0xC0;
constexpr Byte kLamBeforeAlef = 0xBF;
// The alef that follows the lam and a vowel mark.
constexpr Byte kAlefAfterLamAndMark = 0xE4;

// The Dalu2 shadda codes that the body writes as its shadda D8 and a vowel.
constexpr Byte kBodyShadda = 0xD8;

// The alefs with hamza below, the yehs with hamza above and the yeh forms whose dots the body
// writes as a mark: the base glyph, then the mark.
constexpr ByteSet kBaseThenMark{0x87, 0x88, 0x8A, 0x8B, 0xFB, 0xFD};
constexpr Parallel kMarkAfterBase({0xE1, 0xE1, 0xD1, 0xD1, 0xE3, 0xE3});

// The alefs and lam-alef before the fathatan 06: one glyph with the fathatan, joined to the
// letter before or not.
constexpr ByteSet kAlefsBeforeFathatan{0x82, 0x83, 0xF0};
constexpr Parallel kAlefWithFathatanJoined({0x48, 0x48, 0xC2});
constexpr Parallel kAlefWithFathatan({0x47, 0x48, 0xC1});
constexpr Byte kFathatan = 0x06;

// Tah (AB) and zah (AC) have a body code for each form: joined to the next letter only, on both
// sides, to the previous letter only.
constexpr ByteSet kTahZah{0xAB, 0xAC};
constexpr std::array<joining::InitialMedialFinal, 2> kTahZahForms{{
    {0x87, 0x86, 0x85},  // AB
    {0x8B, 0x8A, 0x89},  // AC
}};

// The letter forms that take another body code when the letter before joins them.
constexpr ByteSet kJoinedForms{
    0x89, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A,
    0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA,
    0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6,
    0xF7, 0xF8, 0xF9, 0xFE};
constexpr Parallel kJoinedCode({
    0xC6, 0xC3, 0x4B, 0x4C, 0x4F, 0x50, 0x53, 0x54, 0xB9, 0x57, 0x58, 0x5B, 0x5C, 0x5F, 0x60, 0x63,
    0x64, 0x67, 0x68, 0x6B, 0x6D, 0x6F, 0x71, 0x73, 0x75, 0x76, 0x79, 0x7A, 0x7D, 0x7E, 0x81, 0x82,
    0x95, 0x96, 0x99, 0x9A, 0x9D, 0x9E, 0xA1, 0xA2, 0xA5, 0xC0, 0xA6, 0xA9, 0xAA, 0xAD, 0xAE, 0xB3,
    0xB7, 0xB4, 0xB1, 0xBC});
static_assert(kJoinedForms.size() == kJoinedCode.size());

// Line breaks: Dalu2's own B1, and CR LF.
constexpr Byte kDalu2LineBreak = 0xB1;
constexpr Byte kCR = 0x0D;
constexpr Byte kLF = 0x0A;

// The escape that selects a font in the body.
constexpr Byte kEscape = 0x1C;

// The bytes that the body must not hold as text. 08, 10 and 1A are control bytes that every
// reader passes over, but right after a font selection (1C n) they would make it a paragraph
// control, and the font would be lost; they are left out. FF after any byte opens a record
// (code, FF, a length) that would swallow the text after it: FF, which is no Dalu2 letter,
// becomes 40 as the other Dalu2 bytes without a letter do.
void PutCode(OutputRecord& out, Byte code) {
    switch (code) {
        case 0x00:
        case 0x08:
        case 0x10:
        case 0x1A:
            return;
        case 0xFF:
            out.Put(0x40);
            return;
        default:
            out.Put(code);
    }
}

// In the Persian fonts of the body the full stop is 2F and the slash 2E, the other way round
// from ASCII (so the document readers read them): Persian text writes them so.
constexpr Byte kPersianFullStop = 0x2F;
constexpr Byte kPersianSlash = 0x2E;

// A Dalu2 byte in a Persian font: its code by the map.
void PutMapped(const ConverterCall& c, Byte b) {
    const Byte code = kZarnegarBodyMap[b];
    PutCode(*c.out, code == '.' ? kPersianFullStop : code == '/' ? kPersianSlash : code);
}

// A Dalu2 byte of a Latin run, in the Latin font: ASCII as it is; the Dalu2 punctuation and
// marks below 20 take their body codes, which the body would otherwise read as controls (1C an
// escape, 19 a counter, 03 and 04 the time and the date).
void PutLatin(const ConverterCall& c, Byte b) {
    PutCode(*c.out, b < 0x20 ? kZarnegarBodyMap[b] : b);
}

bool PreviousJoins(const ConverterCall& c) { return joining::JoinedRight(c, kBodyJoining); }

bool IsLatinLetterOrBracket(Byte b) {
    return runs::IsAsciiLetter(b) || b == '[' || b == ']' || b == '{' || b == '}';
}

// Latin text and numbers are collected as runs, from an ASCII letter or digit or a bracket on.
bool StartsBodyRun(Byte b) { return IsLatinLetterOrBracket(b) || runs::IsAsciiDigit(b); }

// A run of Latin text or a number. A right-to-left paragraph of the body holds Latin text in
// the opposite order to Dalu2: the run is written reversed, in the Latin font 23, and the
// Persian font 18 is selected again unless a line break follows. The spaces and "(" after the
// Latin text belong to the Persian text around it and are given back. A number without a
// letter is Persian text and keeps its order.
int BodyRun(const ConverterCall& c) {
    PendingRun& run = runs::Pending(c);
    const bool continued = !run.empty();
    const int before = run.length;
    const int n = runs::Append(c, runs::IsRunByte);
    if (c.cursor + n == c.bufferEnd && !c.context->lastChunk && !runs::RunFull(run)) return n;

    const bool latin =
        continued || std::any_of(run.bytes.begin() + before, run.bytes.begin() + run.length,
                                 IsLatinLetterOrBracket);
    if (!latin) {
        for (int i = 0; i < run.length; ++i) PutMapped(c, run.bytes[static_cast<std::size_t>(i)]);
        run.Clear();
        return n;
    }
    const int given = runs::GiveBack(c, n, [](Byte b) { return b != ' ' && b != '('; });
    const Byte after = c.cursor[n - given];
    c.out->Put({kEscape, kZarnegarLatinFont});
    for (int i = run.length; i > 0; --i) PutLatin(c, run.bytes[static_cast<std::size_t>(i - 1)]);
    if (after != kDalu2LineBreak && after != kCR && after != kLF) {
        c.out->Put({kEscape, kZarnegarPersianFont});
    }
    run.Clear();
    return n - given;
}

// ---------------------------------------------------------------------------------------------
// The writer
// ---------------------------------------------------------------------------------------------

// A paragraph that has grown this long is cut at its next space. The readers of a document
// read every line head inside a paragraph as a space, so the space itself is left out: the head
// of the next record stands for it. (Cutting after punctuation or a bracket, as the writer once
// did, made the reader put a space into the text there, and cutting after a space doubled it.)
constexpr std::size_t kLongParagraph = 150;
constexpr Byte kSpace = 0x20;

constexpr Byte kLineHeadLead = 0x01;
constexpr Byte kParagraphEnd[] = {kEscape, 0x7D, 0x1A};
constexpr Byte kPersianFont[] = {kEscape, kZarnegarPersianFont};
constexpr Byte kLatinFont[] = {kEscape, kZarnegarLatinFont};
// Record 223 with five zero bytes: the end of the document.
constexpr Byte kEndRecord[] = {0xDF, 0xFF, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// What a piece of the body coder is, for cutting a paragraph inside it: a plain piece is kept
// whole; a number may be cut between any two of its bytes; so may a Latin run, whose rest then
// selects the Latin font again.
enum class PieceKind { Plain, Number, Latin };

bool StartsWith(std::span<const Byte> bytes, std::span<const Byte> start) {
    return bytes.size() >= start.size() && std::equal(start.begin(), start.end(), bytes.begin());
}

bool EndsWith(std::span<const Byte> bytes, std::span<const Byte> end) {
    return bytes.size() >= end.size() && StartsWith(bytes.last(end.size()), end);
}

// The paragraph being built, written as paragraph records. A record's content (the font
// selection and the text) is at most 255 bytes, since its length is stored in one byte: a
// paragraph that outgrows that is written as several records, each cut at the last space that
// fits (left out, as the next record's head stands for it), or else as late as fits, never
// inside an escape or a multi-byte piece.
class ParagraphWriter {
public:
    explicit ParagraphWriter(std::vector<Byte>& output) : output_(output) {}

    std::size_t size() const { return text_.size(); }

    // The "&" of the word Allah replaces the lam written last.
    void TakeBackLastByte() {
        if (text_.empty()) return;
        text_.pop_back();
        while (!cuts_.empty() && cuts_.back().offset > text_.size()) cuts_.pop_back();
    }

    void Append(std::span<const Byte> piece, PieceKind kind, bool space) {
        if (piece.empty()) return;
        const std::size_t start = text_.size();
        text_.insert(text_.end(), piece.begin(), piece.end());
        if (kind == PieceKind::Number) {
            for (std::size_t i = 1; i < piece.size(); ++i) {
                cuts_.push_back({start + i, false, false});
            }
        } else if (kind == PieceKind::Latin) {
            // Between the bytes of the run, after the font selection and before the return
            // to the Persian font.
            const std::size_t runEnd = text_.size() - (EndsWith(piece, kPersianFont) ? 2 : 0);
            for (std::size_t at = start + 3; at < runEnd; ++at) cuts_.push_back({at, false, true});
        }
        cuts_.push_back({text_.size(), space, false});
        while (Content(text_) > kZarnegarRecordContentMax) WriteFirstPart();
    }

    // Cuts the paragraph where a space stands in the text: the record so far is written and the
    // next one goes on; the space is the next record's head.
    void CutAtSpace() { Write(); }

    // Writes the paragraph (when there is one) and starts the next.
    void Write() {
        if (text_.empty()) return;
        WriteRecord(text_);
        text_.clear();
        cuts_.clear();
    }

private:
    struct Cut {
        std::size_t offset;
        bool afterSpace;   // after a space, which the cut leaves out
        bool insideLatin;  // between two bytes of a Latin run
    };

    // A record starts in the Persian font unless its text starts in the Latin font.
    static bool StartsLatin(std::span<const Byte> text) { return StartsWith(text, kLatinFont); }
    static std::size_t Content(std::span<const Byte> text) {
        return text.size() + (StartsLatin(text) ? 0 : std::size(kPersianFont));
    }

    void WriteRecord(std::span<const Byte> text) {
        const Byte head[] = {kLineHeadLead, 0x00, static_cast<Byte>(Content(text)), 0x00};
        output_.insert(output_.end(), std::begin(head), std::end(head));
        if (!StartsLatin(text)) {
            output_.insert(output_.end(), std::begin(kPersianFont), std::end(kPersianFont));
        }
        output_.insert(output_.end(), text.begin(), text.end());
    }

    void WriteFirstPart() {
        const std::size_t room =
            kZarnegarRecordContentMax - (StartsLatin(text_) ? 0 : std::size(kPersianFont));
        std::optional<Cut> last;
        std::optional<Cut> lastSpace;
        for (const Cut& cut : cuts_) {
            if (cut.offset > room) break;
            last = cut;
            if (cut.afterSpace) lastSpace = cut;
        }
        // Every piece but a run is a few bytes long, and a run may be cut after its first byte,
        // so a cut within the room is always there; the fallback only keeps the length right.
        // Without a space to cut at, the reader reads a space into the text at the cut.
        const Cut at = lastSpace ? *lastSpace : last ? *last : Cut{room, false, false};
        WriteRecord(std::span<const Byte>(text_).first(at.offset - (at.afterSpace ? 1 : 0)));
        text_.erase(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(at.offset));
        std::size_t shift = 0;
        if (at.insideLatin) {
            text_.insert(text_.begin(), std::begin(kLatinFont), std::end(kLatinFont));
            shift = std::size(kLatinFont);
        }
        std::vector<Cut> rest;
        for (const Cut& cut : cuts_) {
            if (cut.offset > at.offset) {
                rest.push_back({cut.offset - at.offset + shift, cut.afterSpace, cut.insideLatin});
            }
        }
        cuts_ = std::move(rest);
    }

    std::vector<Byte>& output_;
    std::vector<Byte> text_;
    std::vector<Cut> cuts_;  // in ascending order
};

}  // namespace

const std::array<Byte, kZarnegarTemplateSize>& ZarnegarDocumentTemplate() { return kTemplate; }

int ZarnegarBodyCoder(const ConverterCall& c) {
    const Byte cur = c.cur();
    if (StartsBodyRun(cur)) return BodyRun(c);

    // Line breaks. The body ignores a lone LF, so one (the line end of text from Unix and its
    // heirs) is a line break as CR LF is; a lone CR goes on to the map.
    if (cur == kDalu2LineBreak) {
        c.out->Put({kCR, kLF});
        return 1;
    }
    if (cur == kCR && c.next1 == kLF) {
        c.out->Put({kCR, kLF});
        return 2;
    }
    if (cur == kLF) {
        c.out->Put({kCR, kLF});
        return 1;
    }

    // The shadda with kasra (0E), with kasratan (14), and the shadda 12: the body's shadda,
    // then the vowel.
    if (cur == 0x0E || cur == 0x14) {
        c.out->Put(kBodyShadda);
        PutMapped(c, cur);
        return 1;
    }
    if (cur == 0x12) {
        c.out->Put({kBodyShadda, 0xD7});
        return 1;
    }

    // A lam before an alef with madda or hamza, directly or with a mark between: the lam-alef
    // glyph joined to the letter before or not, then the mark of the alef.
    if (cur == 0xF1) {
        const Byte lam = PreviousJoins(c) ? kLamBeforeAlefJoined : kLamBeforeAlef;
        if (int i = IndexOf(kAlefsAfterLam, c.next1); Contains(kAlefsAfterLam, c.next1)) {
            c.out->Put({lam, kMarkOfAlefAfterLam[i]});
            return 2;
        }
        if (Contains(sets::kM2, c.next1) && Contains(kAlefsAfterLam, c.next2)) {
            c.out->Put(lam);
            PutMapped(c, c.next1);
            c.out->Put(kAlefAfterLamAndMark);
            c.out->Put(kMarkOfAlefAfterLam[IndexOf(kAlefsAfterLam, c.next2)]);
            return 3;
        }
    }

    // Lam, lam, shadda, heh after a lam: the word Allah, which the body writes as one ligature
    // "&" in place of the first lam (the writer takes back what it wrote for the lam before).
    if (c.prev1 == 0xF1 && cur == 0xF1 && c.next1 == 0x12 && c.next2 == 0xF6) {
        c.out->Put('&');
        return 3;
    }

    if (int i = IndexOf(kBaseThenMark, cur); Contains(kBaseThenMark, cur)) {
        PutMapped(c, cur);
        c.out->Put(kMarkAfterBase[i]);
        return 1;
    }

    if (int i = IndexOf(kAlefsBeforeFathatan, cur);
        Contains(kAlefsBeforeFathatan, cur) && c.next1 == kFathatan) {
        c.out->Put(PreviousJoins(c) ? kAlefWithFathatanJoined[i] : kAlefWithFathatan[i]);
        return 2;
    }

    if (const std::optional<Byte> form = joining::FourFormOf(
            c, kTahZah, kTahZahForms, joining::Sides<ConverterCall>(c, kBodyJoining))) {
        c.out->Put(*form);
        return 1;
    }

    if (int i = IndexOf(kJoinedForms, cur); Contains(kJoinedForms, cur) && PreviousJoins(c)) {
        c.out->Put(kJoinedCode[i]);
        return 1;
    }

    PutMapped(c, cur);
    return 1;
}

class ZarnegarDocumentWriter::Paragraph : public ParagraphWriter {
public:
    using ParagraphWriter::ParagraphWriter;
};

ZarnegarDocumentWriter::ZarnegarDocumentWriter()
    : paragraph_(std::make_unique<Paragraph>(written_)) {}

ZarnegarDocumentWriter::~ZarnegarDocumentWriter() = default;

void ZarnegarDocumentWriter::Piece(std::span<const Byte> bytes, int consumed, Byte current) {
    Paragraph& paragraph = *paragraph_;
    if (consumed == 3 && bytes.size() == 1 && bytes[0] == '&') paragraph.TakeBackLastByte();
    const bool space = current == kSpace && bytes.size() == 1 && bytes[0] == kSpace;
    const bool lineBreak = std::find(bytes.begin(), bytes.end(), kCR) != bytes.end();
    const Byte crLf[] = {kCR, kLF};
    if (space && paragraph.size() + 1 >= kLongParagraph) {
        paragraph.CutAtSpace();
    } else if (bytes.size() == 2 && StartsWith(bytes, crLf)) {
        paragraph.Append(kParagraphEnd, PieceKind::Plain, false);
    } else {
        const PieceKind kind = !StartsBodyRun(current)          ? PieceKind::Plain
                               : StartsWith(bytes, kLatinFont) ? PieceKind::Latin
                                                               : PieceKind::Number;
        paragraph.Append(bytes, kind, space);
    }
    if (lineBreak) paragraph.Write();
}

void ZarnegarDocumentWriter::End() {
    // Text after the last line break is a paragraph of its own.
    paragraph_->Write();
    written_.insert(written_.end(), std::begin(kEndRecord), std::end(kEndRecord));
}

}  // namespace dalu
