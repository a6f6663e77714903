#include "engine/zarnegar_control.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <string_view>

namespace dalu {

namespace {

// ---------------------------------------------------------------------------------------------
// The record recogniser. A record is told by its first two bytes: the first (the lead) leads to a
// state, and the second gives the record's code in that state. A record that starts with 1C (an
// escape) is told by its third byte as well. A code of 0 means that the bytes form no record.
// ---------------------------------------------------------------------------------------------

// The codes that the reader acts on; every other code is a record that is passed over whole.
enum Code {
    kNoRecord = 0,
    kParagraphHead = 3,     // 01 00, 02 00, 05 00
    kFixedSeven = 4,        // E9, FA, FC or FF, then FF
    kCounterSetting = 8,    // DA FF, DF FF
    kFixedFifteen = 14,     // F5 FF (verse layout), FE FF (page setup)
    kEndMark = 32,          // F7 FF
    kAnnotationStart = 41,  // F8 FF
    kPageStart = 62,        // E1 FF
    kDigitZero = 99,        // E5 followed by a byte other than FF
    kEscape = 201,          // 1C: the third byte decides
    kArc = 248,             // D5 FF
    kPageNumber = 501,      // DB FF
    kPicture = 601,         // E2 FF
};

// The codes of an escape, from its third byte.
enum EscapeCode {
    kParagraphEnd = 1,  // 1C x 13, 1A or 10
    kAnchor = 10,       // 1C 7E
    kSkipMark = 202,    // 1C 7D 0F, 1C 7F 0F
    kFontChange = 203,  // 1C n
    kAlignment = 205,   // 1C x 07 or 08
};

// Lead bytes and the state each leads to; any other byte leads nowhere.
struct LeadRow {
    std::array<Byte, 4> leads;  // 0-terminated
    int state;
};
constexpr LeadRow kLeadRows[] = {
    {{0x01, 0x02, 0x05}, 1},
    {{0x1C}, 2},
    {{0xD7}, 3},
    {{0xDE, 0xF1}, 4},
    {{0xDA, 0xDF}, 5},
    {{0xE1}, 6},
    {{0xD6, 0xE0, 0xE6, 0xE7}, 7},
    {{0xEA}, 8},
    {{0xEB, 0xEC, 0xF4}, 9},
    {{0xF3}, 10},
    {{0xE4}, 11},
    {{0xF5, 0xFE}, 12},
    {{0xF6}, 13},
    {{0xE9, 0xFA, 0xFC, 0xFF}, 14},
    {{0xDC, 0xFD}, 15},
    {{0xF7}, 16},
    {{0xF8}, 17},
    {{0xF2}, 21},
    {{0xE5}, 22},
    {{0xDB}, 23},
    {{0xE2}, 25},
    {{0xD8}, 26},
    {{0xD5}, 27},
};

// By state: the second byte that makes a record, the code it gives, and the code of any other
// second byte. (State 2, the escape, gives kEscape for every second byte.)
struct StateRow {
    int state;
    Byte second;
    int code;
    int otherCode;
};
constexpr StateRow kStateRows[] = {
    {1, 0x00, kParagraphHead, kNoRecord},
    {3, 0xFF, 26, kNoRecord},
    {4, 0xFF, 6, kNoRecord},
    {5, 0xFF, kCounterSetting, kNoRecord},
    {6, 0xFF, kPageStart, kNoRecord},
    {7, 0xFF, 43, kNoRecord},
    {8, 0xFF, 11, kNoRecord},
    {9, 0xFF, 101, kNoRecord},
    {10, 0xFF, 68, kNoRecord},
    {11, 0xFF, 16, kNoRecord},
    {12, 0xFF, kFixedFifteen, kNoRecord},
    {13, 0xFF, 19, kNoRecord},
    {14, 0xFF, kFixedSeven, kNoRecord},
    {15, 0xFF, 5, kNoRecord},
    {16, 0xFF, kEndMark, kNoRecord},
    {17, 0xFF, kAnnotationStart, kNoRecord},
    {21, 0xFF, 10, kNoRecord},
    {22, 0xFF, 56, kDigitZero},
    {23, 0xFF, kPageNumber, kNoRecord},
    {25, 0xFF, kPicture, kNoRecord},
    {26, 0xFF, 770, kNoRecord},
    {27, 0xFF, kArc, kNoRecord},
};

constexpr int kEscapeState = 2;

constexpr std::array<int, 256> BuildLeadStates() {
    std::array<int, 256> states{};
    for (const LeadRow& row : kLeadRows) {
        for (Byte b : row.leads) {
            if (b == 0) break;
            states[b] = row.state;
        }
    }
    return states;
}
constexpr std::array<int, 256> kLeadStates = BuildLeadStates();

int CodeOf(int state, Byte second) {
    if (state == kEscapeState) return kEscape;
    for (const StateRow& row : kStateRows) {
        if (row.state == state) return second == row.second ? row.code : row.otherCode;
    }
    return kNoRecord;
}

// The escape 1C x y, from x and y.
int EscapeCodeOf(Byte x, Byte y) {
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

// Fixed lengths of records whose stored length the reader does not use.
constexpr int kParagraphHeadLength = 4;
constexpr int kCounterSettingLength = 9;
constexpr int kFixedFifteenLength = 15;
constexpr int kEndOfAnnotationLength = 33;
constexpr int kArcLength = 37;
constexpr int kShortFixedSevenLength = 7;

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
void ChangeFont(ZarnegarState& z, Byte n, OutputRecord& out, int& state, bool formatTags) {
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
        Put(out, "<F = " + Lowered(font.code) + std::to_string(font.size) + " St='");
        if (font.style != 0) out.Put(static_cast<Byte>(font.style));
        Put(out, "'>");
        if (std::find(z.announcedFonts.begin(), z.announcedFonts.end(), n) ==
            z.announcedFonts.end()) {
            z.announcedFonts.push_back(n);
        }
    }
    // The Latin fonts are every font whose script is not the Persian script.
    state = font.script != 1 ? 1 : 0;
    z.text.symbolFont = EqualsIgnoringCase(font.code, "SMB");
}

int ReadEscape(ZarnegarState& z, Window w, OutputRecord& out, int& state, bool formatTags) {
    switch (EscapeCodeOf(w[1], w[2])) {
        case kParagraphEnd:
            // The byte after 1C x is offered on its own.
            if (formatTags) z.paragraphEnded = true;
            return 2;
        case kAnchor:
            z.markRequested = true;
            z.anchorOpen = true;
            return 11;
        case kSkipMark:
            return kSkipToHiddenEnd;
        case kAlignment:
            if (!formatTags || z.annotationStarted) {
                Put(out, "   ");
            } else {
                Put(out, w[2] == 0x07 ? "<align = Center>" : "<align = left>");
                z.alignTagOpen = true;
            }
            return 3;
        default:
            ChangeFont(z, w[1], out, state, formatTags);
            return 2;
    }
}

// 19, or 19 1C 7D d: the value of counter 0 or d, its digits written in reverse order (the text
// is stored right to left), and the counter goes up.
int CounterReference(ZarnegarState& z, Window w, OutputRecord& out) {
    const bool explicitCounter = w[1] == 0x1C && w[2] == 0x7D && w[3] >= '0' && w[3] <= '9';
    int& counter = z.counters[explicitCounter ? static_cast<std::size_t>(w[3] - '0') : 0];
    std::string digits = std::to_string(counter);
    std::reverse(digits.begin(), digits.end());
    Put(out, digits);
    if (counter < INT_MAX) ++counter;
    return explicitCounter ? 4 : 1;
}

}  // namespace

int ZarnegarRecordLength(Byte low, Byte high) {
    const int count = low + 256 * high;
    return count + 3 > 1000 ? 4 : count + 4;
}

int ReadZarnegarControl(ZarnegarState& z, Byte* p, const Byte* end, bool moreFollow,
                        OutputRecord& out, int& state, bool formatTags) {
    out.Clear();
    const Window w(p, end);
    const Byte lead = w[0];
    const int leadState = kLeadStates[lead];
    if (leadState == 0) return lead == 0x19 ? CounterReference(z, w, out) : 0;

    const int code = CodeOf(leadState, w[1]);
    const int length = ZarnegarRecordLength(w[2], w[3]);
    switch (code) {
        case kNoRecord:
            return 0;

        case kEscape:
            return ReadEscape(z, w, out, state, formatTags);

        case kParagraphHead:
            z.text.paragraphLead2 = lead == 0x02;
            out.Put(0x20);
            if (formatTags && !z.annotationStarted && z.paragraphEnded && z.alignTagOpen) {
                Put(out, "</align>");
                z.paragraphEnded = false;
                z.alignTagOpen = false;
            }
            return kParagraphHeadLength;

        case kFixedSeven:
            return w[3] == 0xD9 ? kShortFixedSevenLength : length;

        case kCounterSetting: {
            const int value = w[5] + 256 * w[6];
            if (w[4] == 0xF9) {
                z.counters.fill(value);
            } else if (const std::size_t i = static_cast<std::size_t>((w[4] - 1) / 8);
                       i < z.counters.size()) {
                // Codes from 81 up name no counter and change nothing.
                z.counters[i] = value;
            }
            return kCounterSettingLength;
        }

        case kFixedFifteen:
            return kFixedFifteenLength;

        case kEndMark:
            if (w[2] == 0x1D) {
                z.annotationEnded = true;
                return kEndOfAnnotationLength;
            }
            return length;

        case kAnnotationStart:
            // An annotation body belongs to the oldest anchor still waiting; without one it is
            // ordinary text.
            if (!z.positionQueue.empty()) {
                if (moreFollow && !w.Has(5 + static_cast<std::size_t>(w[4]))) return kNeedMoreBytes;
                Put(out, w.Text(5, w[4]));
                z.annotationStarted = true;
                z.annotationNumberDue = true;
            }
            return length;

        case kPageStart:
            if (formatTags && w[4] != 0xFF) PutPageTag(out, w[6] + 256 * w[7]);
            return length;

        case kPageNumber:
            if (formatTags && w[2] == 3) PutPageTag(out, w[5] + 256 * w[6]);
            return length;

        case kPicture: {
            if (formatTags && moreFollow && !w.Has(5 + static_cast<std::size_t>(w[4]))) {
                return kNeedMoreBytes;
            }
            // An anchor followed by a picture was the picture's place, not an annotation's.
            if (z.anchorOpen) {
                z.anchorOpen = false;
                if (!z.positionQueue.empty()) z.positionQueue.pop_front();
            }
            if (formatTags) {
                // The tag is built backwards and turned round as a whole, so that it reads from
                // left to right with the name's bytes in reverse order.
                std::string tag = "> " + w.Text(5, w[4]) + " = egamI<";
                std::reverse(tag.begin(), tag.end());
                Put(out, tag);
            }
            return length;
        }

        case kDigitZero:
            *p = '0';
            return 0;

        case kArc:
            return kArcLength;

        default:
            return length;
    }
}

}  // namespace dalu
