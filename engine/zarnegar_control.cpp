#include "engine/zarnegar_control.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <string_view>

namespace dalu {

namespace {

using Kind = ZarnegarControlKind;

// ---------------------------------------------------------------------------------------------
// The record recogniser. A record is told by its first two bytes: the first (the lead) leads to a
// state, and the second gives the record's code in that state. A record that starts with 1C (an
// escape) is told by its third byte as well.
// ---------------------------------------------------------------------------------------------

// The states a lead byte leads to, named by the records that begin with it.
enum LeadState {
    kNotALead = 0,           // no record begins with this byte
    kLineHeadLead = 1,       // 01, 02, 05: a paragraph's line head when 00 follows
    kEscapeLead = 2,         // 1C: an escape, told by its second and third bytes
    kFrameLead = 3,          // D7: a frame
    kModeLead = 4,           // DE, F1: a running text's mode, a paragraph's direction
    kCounterLead = 5,        // DA, DF: a counter setting
    kPageStartLead = 6,      // E1: a page start, or a column separator
    kShapeLead = 7,          // D6, E0, E6, E7: a circle, an italic line, a horizontal or vertical line
    kLineSpacingLead = 8,    // EA: a line spacing
    kTextBlockLead = 9,      // EB, EC, F4: a bottom or top running text, a table
    kParallelLead = 10,      // F3: parallel columns
    kNegativeLead = 11,      // E4: a negative paragraph
    kPageLayoutLead = 12,    // F5, FE: a verse layout, a page setup
    kPageColumnsLead = 13,   // F6: page columns
    kFlowLead = 14,          // E9, FA, FC, FF: a break, column flow, a verse table, a paragraph format
    kAlignLead = 15,         // DC, FD: a record of no known use, an alignment
    kEndMarkLead = 16,       // F7: an end mark (of an annotation body, a running text, a cell)
    kAnnotationLead = 17,    // F8: the start of an annotation body
    kIndentLead = 21,        // F2: an indent
    kSquareLead = 22,        // E5: a square; before any byte but FF, the digit zero
    kPageNumberLead = 23,    // DB: a page number
    kPictureLead = 25,       // E2: a picture
    kOneLineTableLead = 26,  // D8: a one-line table
    kArcLead = 27,           // D5: an arc
};

// The record codes; the reader acts on some, and passes over the others whole.
enum Code {
    kNoRecord = 0,           // the bytes form no record
    kParagraphHead = 3,      // 01 00, 02 00, 05 00: a paragraph's line head, 4 bytes
    kFixedSeven = 4,         // E9, FA, FC or FF, then FF: 7 bytes when byte 3 is D9
    kAlign = 5,              // DC FF, FD FF: a record of no known use, an alignment
    kMode = 6,               // DE FF, F1 FF: a running text's mode, a direction
    kCounterSetting = 8,     // DA FF, DF FF: a counter's new value, 9 bytes
    kIndent = 10,            // F2 FF: an indent
    kLineSpacing = 11,       // EA FF: a line spacing
    kFixedFifteen = 14,      // F5 FF (verse layout), FE FF (page setup): 15 bytes
    kNegative = 16,          // E4 FF: a negative paragraph
    kPageColumns = 19,       // F6 FF: page columns
    kFrame = 26,             // D7 FF: a frame
    kEndMark = 32,           // F7 FF: an end mark; with 1D in byte 2 the end of an annotation
    kAnnotationStart = 41,   // F8 FF: the start of an annotation body, with its title
    kShape = 43,             // D6 FF, E0 FF, E6 FF, E7 FF: a shape or a line
    kSquare = 56,            // E5 FF: a square
    kPageStart = 62,         // E1 FF: a page start (a column separator when byte 4 is FF)
    kParallel = 68,          // F3 FF: parallel columns
    kDigitZero = 99,         // E5 followed by a byte other than FF: the digit zero
    kTextBlock = 101,        // EB FF, EC FF, F4 FF: a running text, a table
    kEscape = 201,           // 1C: the third byte decides
    kArc = 248,              // D5 FF: an arc, 37 bytes
    kPageNumber = 501,       // DB FF: a page number (when byte 2 is 3)
    kPicture = 601,          // E2 FF: a picture, with its name
    kOneLineTable = 770,     // D8 FF: a one-line table
};

// The codes of an escape, from its second and third bytes.
enum EscapeCode {
    kParagraphEnd = 1,  // 1C x 13, 1A or 10: the end of a paragraph
    kAnchor = 10,       // 1C 7E: an annotation anchor
    kSkipMark = 202,    // 1C 7D 0F, 1C 7F 0F: hidden text up to the next 0E
    kFontChange = 203,  // 1C n: a font change
    kAlignment = 205,   // 1C x 07 or 08: centred or left
};

// Lead bytes and the state each leads to; any other byte leads nowhere.
struct LeadRow {
    std::array<Byte, 4> leads;  // 0-terminated
    LeadState state;
};
constexpr LeadRow kLeadRows[] = {
    {{0x01, 0x02, 0x05}, kLineHeadLead},
    {{0x1C}, kEscapeLead},
    {{0xD7}, kFrameLead},
    {{0xDE, 0xF1}, kModeLead},
    {{0xDA, 0xDF}, kCounterLead},
    {{0xE1}, kPageStartLead},
    {{0xD6, 0xE0, 0xE6, 0xE7}, kShapeLead},
    {{0xEA}, kLineSpacingLead},
    {{0xEB, 0xEC, 0xF4}, kTextBlockLead},
    {{0xF3}, kParallelLead},
    {{0xE4}, kNegativeLead},
    {{0xF5, 0xFE}, kPageLayoutLead},
    {{0xF6}, kPageColumnsLead},
    {{0xE9, 0xFA, 0xFC, 0xFF}, kFlowLead},
    {{0xDC, 0xFD}, kAlignLead},
    {{0xF7}, kEndMarkLead},
    {{0xF8}, kAnnotationLead},
    {{0xF2}, kIndentLead},
    {{0xE5}, kSquareLead},
    {{0xDB}, kPageNumberLead},
    {{0xE2}, kPictureLead},
    {{0xD8}, kOneLineTableLead},
    {{0xD5}, kArcLead},
};

// By state: the second byte that makes a record, the code it gives, and the code of any other
// second byte. (The escape gives kEscape for every second byte.)
struct StateRow {
    LeadState state;
    Byte second;
    Code code;
    Code otherCode;
};
constexpr StateRow kStateRows[] = {
    {kLineHeadLead, 0x00, kParagraphHead, kNoRecord},
    {kFrameLead, 0xFF, kFrame, kNoRecord},
    {kModeLead, 0xFF, kMode, kNoRecord},
    {kCounterLead, 0xFF, kCounterSetting, kNoRecord},
    {kPageStartLead, 0xFF, kPageStart, kNoRecord},
    {kShapeLead, 0xFF, kShape, kNoRecord},
    {kLineSpacingLead, 0xFF, kLineSpacing, kNoRecord},
    {kTextBlockLead, 0xFF, kTextBlock, kNoRecord},
    {kParallelLead, 0xFF, kParallel, kNoRecord},
    {kNegativeLead, 0xFF, kNegative, kNoRecord},
    {kPageLayoutLead, 0xFF, kFixedFifteen, kNoRecord},
    {kPageColumnsLead, 0xFF, kPageColumns, kNoRecord},
    {kFlowLead, 0xFF, kFixedSeven, kNoRecord},
    {kAlignLead, 0xFF, kAlign, kNoRecord},
    {kEndMarkLead, 0xFF, kEndMark, kNoRecord},
    {kAnnotationLead, 0xFF, kAnnotationStart, kNoRecord},
    {kIndentLead, 0xFF, kIndent, kNoRecord},
    {kSquareLead, 0xFF, kSquare, kDigitZero},
    {kPageNumberLead, 0xFF, kPageNumber, kNoRecord},
    {kPictureLead, 0xFF, kPicture, kNoRecord},
    {kOneLineTableLead, 0xFF, kOneLineTable, kNoRecord},
    {kArcLead, 0xFF, kArc, kNoRecord},
};

constexpr std::array<LeadState, 256> BuildLeadStates() {
    std::array<LeadState, 256> states{};
    for (const LeadRow& row : kLeadRows) {
        for (Byte b : row.leads) {
            if (b == 0) break;
            states[b] = row.state;
        }
    }
    return states;
}
constexpr std::array<LeadState, 256> kLeadStates = BuildLeadStates();

// The byte of a counter reference: no lead of a record, but no text either.
constexpr Byte kCounterReferenceLead = 0x19;

Code CodeOf(LeadState state, Byte second) {
    if (state == kEscapeLead) return kEscape;
    for (const StateRow& row : kStateRows) {
        if (row.state == state) return second == row.second ? row.code : row.otherCode;
    }
    return kNoRecord;
}

// The escape 1C x y, from x and y.
EscapeCode EscapeCodeOf(Byte x, Byte y) {
    if (x == 0x7D || x == 0x7F) {
        if (y == 0x0F) return kSkipMark;
        if (y == 0x07 || y == 0x08) return kAlignment;
        if (y == 0x13 || y == 0x1A || y == 0x10) return kParagraphEnd;
        return kFontChange;
    }
    if (x == 0x7E) return kAnchor;
    if (y == 0x07) return kAlignment;
    if (y == 0x10 || y == 0x1A) return kParagraphEnd;
    return kFontChange;  // 08 included: 1C n 08 changes the font
}

// Lengths of records whose stored length the reader does not use.
constexpr int kParagraphHeadLength = 4;
constexpr int kParagraphEndLength = 2;
constexpr int kAlignmentLength = 3;
constexpr int kFontChangeLength = 2;
constexpr int kAnchorLength = 11;
constexpr int kCounterSettingLength = 9;
constexpr int kFixedFifteenLength = 15;
constexpr int kEndOfAnnotationLength = 33;
constexpr int kArcLength = 37;
constexpr int kShortFixedSevenLength = 7;
constexpr int kCounterReferenceLength = 1;
constexpr int kExplicitCounterReferenceLength = 4;

// The counter setting that sets all ten counters.
constexpr Byte kAllCountersCode = 0xF9;
// Byte 4 of a page start that makes it a column separator.
constexpr Byte kColumnSeparator = 0xFF;
// Byte 2 of an end mark that ends an annotation body, and of a page number record that carries
// the number.
constexpr Byte kEndOfAnnotation = 0x1D;
constexpr Byte kPageNumberGiven = 3;

// The bytes of the record at hand; bytes past them read as 0.
class Window {
public:
    Window(const Byte* p, const Byte* end) : p_(p), end_(end) {}
    Byte operator[](std::size_t k) const {
        return static_cast<std::ptrdiff_t>(k) < end_ - p_ ? p_[k] : Byte{0};
    }
    // Whether the k bytes from the start are all at hand.
    bool Has(std::size_t k) const { return static_cast<std::ptrdiff_t>(k) <= end_ - p_; }
    // The `count` bytes from `from` on, up to the first 0 byte (the record's texts are
    // 0-terminated strings for the word processor).
    std::string Text(std::size_t from, std::size_t count) const {
        std::string text;
        for (std::size_t k = from; k < from + count; ++k) {
            const Byte b = (*this)[k];
            if (b == 0) break;
            text += static_cast<char>(b);
        }
        return text;
    }

private:
    const Byte* p_;
    const Byte* end_;
};

ZarnegarControl Recognised(Kind kind, int length) {
    ZarnegarControl control;
    control.kind = kind;
    control.length = length;
    return control;
}

ZarnegarControl ReadEscape(Window w) {
    switch (EscapeCodeOf(w[1], w[2])) {
        case kParagraphEnd:
            return Recognised(Kind::ParagraphEnd, kParagraphEndLength);
        case kAnchor:
            return Recognised(Kind::Anchor, kAnchorLength);
        case kSkipMark:
            return Recognised(Kind::SkipMark, 0);
        case kAlignment: {
            ZarnegarControl control = Recognised(Kind::Alignment, kAlignmentLength);
            control.centre = w[2] == 0x07;
            return control;
        }
        case kFontChange:
            break;
    }
    ZarnegarControl control = Recognised(Kind::FontChange, kFontChangeLength);
    control.font = w[1];
    return control;
}

// 19, or 19 1C 7D d: a reference to counter 0, or to counter d.
ZarnegarControl CounterReference(Window w) {
    const bool explicitCounter = w[1] == 0x1C && w[2] == 0x7D && w[3] >= '0' && w[3] <= '9';
    ZarnegarControl control =
        Recognised(Kind::CounterReference,
                   explicitCounter ? kExplicitCounterReferenceLength : kCounterReferenceLength);
    control.counter = explicitCounter ? w[3] - '0' : 0;
    return control;
}

// A record with a text of w[4] bytes from byte 5 on (an annotation title, a picture name).
ZarnegarControl WithText(Kind kind, int length, Window w) {
    ZarnegarControl control = Recognised(kind, length);
    control.text = w.Text(5, w[4]);
    return control;
}

bool TextAtHand(Window w) { return w.Has(5 + static_cast<std::size_t>(w[4])); }

// ---------------------------------------------------------------------------------------------
// What the records do to the text
// ---------------------------------------------------------------------------------------------

void Put(OutputRecord& out, std::string_view text) {
    for (char ch : text) out.Put(static_cast<Byte>(ch));
}

// A page tag: the number on its own line.
void PutPageTag(OutputRecord& out, int page) {
    Put(out, "\r\n<Page = " + std::to_string(page) + ">\r\n");
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char ch) {
                   return ch >= 'A' && ch <= 'Z' ? char(ch + 32) : ch;
               };
               return lower(x) == lower(y);
           });
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& ch : lowered) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    }
    return lowered;
}

// 1C n: font n of the document becomes current. With tags, a font that differs from the current
// one in name, size or style gets a tag, which closes the tag before it.
//
// Names are compared ignoring case. The tag writes the name in lower case, so two names that
// differ only in case name the same font in the output, and a second tag for it would tell the
// reader nothing. Lowering the names of the font table as their tags are written, and comparing
// them as they then stand, would make the answer depend on which of two equal fonts was tagged
// first: the template's fonts 5 and 6 (both LTS 16 R) would give a tag when 6 follows 5 and none
// when 5 follows 6.
void ChangeFont(ZarnegarState& z, int n, OutputRecord& out, int& state, bool formatTags) {
    if (n == 0x00 || n == 0x7D || n == 0x7F || static_cast<std::size_t>(n - 1) >= z.fonts.size()) {
        return;
    }
    const std::size_t index = static_cast<std::size_t>(n - 1);
    const ZarnegarFontRecord& font = z.fonts[index];
    const ZarnegarFontRecord& current = z.fonts[std::min(z.currentFont, z.fonts.size() - 1)];
    const bool differs = !EqualsIgnoringCase(font.code, current.code) ||
                         font.size != current.size || font.style != current.style;
    z.currentFont = index;
    if (formatTags && differs) {
        if (!z.announcedFonts.empty()) Put(out, "</F>");
        Put(out, std::string(kFontTag) + " " + Lowered(font.code) + std::to_string(font.size) +
                     " St='");
        if (font.style != 0) out.Put(static_cast<Byte>(font.style));
        Put(out, "'>");
        const auto number = static_cast<Byte>(n);
        if (std::find(z.announcedFonts.begin(), z.announcedFonts.end(), number) ==
            z.announcedFonts.end()) {
            z.announcedFonts.push_back(number);
        }
    }
    // The Latin fonts are every font whose script is not the Persian script.
    state = font.script != 1 ? 1 : 0;
    z.text.symbolFont = EqualsIgnoringCase(font.code, "SMB");
}

// The counter's value with its digits in reverse order (the text is stored right to left), and
// the counter goes up.
void PutCounter(int& counter, OutputRecord& out) {
    std::string digits = std::to_string(counter);
    std::reverse(digits.begin(), digits.end());
    Put(out, digits);
    if (counter < INT_MAX) ++counter;
}

void SetCounters(ZarnegarState& z, const ZarnegarControl& control) {
    if (control.allCounters) {
        z.counters.fill(control.value);
    } else if (const auto i = static_cast<std::size_t>(control.counter); i < z.counters.size()) {
        // Codes from 81 up name no counter and change nothing.
        z.counters[i] = control.value;
    }
}

}  // namespace

int ZarnegarRecordLength(Byte low, Byte high) {
    const int count = low + 256 * high;
    return count + 3 > 1000 ? 4 : count + 4;
}

bool IsZarnegarTextByte(Byte b) {
    return kLeadStates[b] == kNotALead && b != kCounterReferenceLead;
}

ZarnegarControl ReadZarnegarControl(const Byte* p, const Byte* end,
                                    const ZarnegarControlReading& reading) {
    const Window w(p, end);
    const Byte lead = w[0];
    const LeadState leadState = kLeadStates[lead];
    if (leadState == kNotALead) {
        return lead == kCounterReferenceLead ? CounterReference(w) : Recognised(Kind::Text, 0);
    }

    const int length = ZarnegarRecordLength(w[2], w[3]);
    switch (CodeOf(leadState, w[1])) {
        case kNoRecord:
            return Recognised(Kind::Text, 0);

        case kEscape:
            return ReadEscape(w);

        case kParagraphHead: {
            ZarnegarControl control = Recognised(Kind::ParagraphHead, kParagraphHeadLength);
            control.lead2 = lead == 0x02;
            return control;
        }

        case kFixedSeven:
            return Recognised(Kind::Other, w[3] == 0xD9 ? kShortFixedSevenLength : length);

        case kCounterSetting: {
            ZarnegarControl control = Recognised(Kind::CounterSetting, kCounterSettingLength);
            control.value = w[5] + 256 * w[6];
            control.allCounters = w[4] == kAllCountersCode;
            control.counter = (w[4] - 1) / 8;
            return control;
        }

        case kFixedFifteen:
            return Recognised(Kind::Other, kFixedFifteenLength);

        case kEndMark:
            return w[2] == kEndOfAnnotation ? Recognised(Kind::AnnotationEnd, kEndOfAnnotationLength)
                                            : Recognised(Kind::Other, length);

        case kAnnotationStart:
            // An annotation body belongs to the oldest anchor still waiting; without one it is
            // ordinary text.
            if (!reading.anchorWaiting) return Recognised(Kind::Other, length);
            if (reading.moreFollow && !TextAtHand(w)) return Recognised(Kind::NeedMoreBytes, 0);
            return WithText(Kind::AnnotationStart, length, w);

        case kPageStart: {
            if (w[4] == kColumnSeparator) return Recognised(Kind::Other, length);
            ZarnegarControl control = Recognised(Kind::Page, length);
            control.page = w[6] + 256 * w[7];
            return control;
        }

        case kPageNumber: {
            if (w[2] != kPageNumberGiven) return Recognised(Kind::Other, length);
            ZarnegarControl control = Recognised(Kind::Page, length);
            control.page = w[5] + 256 * w[6];
            return control;
        }

        case kPicture:
            // The name is needed whole only for the tag.
            if (reading.formatTags && reading.moreFollow && !TextAtHand(w)) {
                return Recognised(Kind::NeedMoreBytes, 0);
            }
            return WithText(Kind::Picture, length, w);

        case kDigitZero:
            return Recognised(Kind::DigitZero, 0);

        case kArc:
            return Recognised(Kind::Other, kArcLength);

        default:
            return Recognised(Kind::Other, length);
    }
}

void ApplyZarnegarControl(ZarnegarState& z, const ZarnegarControl& control, OutputRecord& out,
                          int& state, bool formatTags, bool inAnnotation) {
    switch (control.kind) {
        case Kind::CounterReference:
            PutCounter(z.counters[static_cast<std::size_t>(control.counter)], out);
            break;

        case Kind::ParagraphHead:
            z.text.paragraphLead2 = control.lead2;
            out.Put(0x20);
            // An alignment tag holds to the head of the line after its paragraph's end.
            if (formatTags && !inAnnotation && z.paragraphEnded && z.alignTagOpen) {
                Put(out, "</align>");
                z.paragraphEnded = false;
                z.alignTagOpen = false;
            }
            break;

        case Kind::ParagraphEnd:
            if (formatTags) z.paragraphEnded = true;
            break;

        case Kind::Alignment:
            if (!formatTags || inAnnotation) {
                Put(out, "   ");
            } else {
                Put(out, control.centre ? "<align = Center>" : "<align = left>");
                z.alignTagOpen = true;
            }
            break;

        case Kind::FontChange:
            ChangeFont(z, control.font, out, state, formatTags);
            break;

        case Kind::CounterSetting:
            SetCounters(z, control);
            break;

        case Kind::AnnotationStart:
            // The title goes where the route takes it from: the call's output.
            Put(out, control.text);
            break;

        case Kind::Page:
            if (formatTags) PutPageTag(out, control.page);
            break;

        case Kind::Picture:
            if (formatTags) {
                // The tag is built backwards and turned round as a whole, so that it reads from
                // left to right with the name's bytes in reverse order.
                std::string tag = "> " + control.text + " = egamI<";
                std::reverse(tag.begin(), tag.end());
                Put(out, tag);
            }
            break;

        case Kind::Text:
        case Kind::DigitZero:
        case Kind::Anchor:
        case Kind::SkipMark:
        case Kind::AnnotationEnd:
        case Kind::Other:
        case Kind::NeedMoreBytes:
            break;
    }
}

}  // namespace dalu
