// The reader of the control records inside the text of a Zarnegar document.
//
// The text body mixes character bytes with records: paragraph heads, font changes, alignment,
// page and picture records, annotation anchors and bodies, automatic counters, and records that
// only matter to the word processor. The driver offers every position of a document's text to
// this reader first; a position that starts no record is left to the character converter.
//
// Reading is in two steps. ReadZarnegarControl looks at the bytes only and says what they are:
// the kind of record, the values it carries and how many bytes it takes. ApplyZarnegarControl
// then does what a record does to the document's text: the replacement text it writes (a space
// for a paragraph head, a counter's value, the tags when tags are written), the fonts and the
// counters it changes. What a record means for the placement of annotations (anchors, the start
// and end of an annotation body, a picture that takes an anchor) is the document route's to act
// on.
#pragma once

#include <string>

#include "converters/converter.h"
#include "engine/zarnegar_state.h"

namespace dalu {

// The answer of the document route's position step when a record's text (an annotation title, a
// picture name) reaches past the bytes at hand and more follow: the driver offers the position
// again with more bytes.
inline constexpr int kNeedMoreBytes = -1;

// What a position of a document's text holds.
enum class ZarnegarControlKind {
    Text,              // no record: the character converter converts the byte
    DigitZero,         // E5 before a byte other than FF: the digit zero of a number
    CounterReference,  // 19, or 19 1C 7D d: the current value of counter 0 (or d) stands here
    ParagraphHead,     // 01 00, 02 00 or 05 00: the head of a line of a paragraph
    ParagraphEnd,      // 1C x 13, 1A or 10: the paragraph ends; its last byte is read on its own
    Alignment,         // 1C x 07 or 08: the paragraph is centred, or set to the left
    FontChange,        // 1C n: font n of the document's font table becomes current
    Anchor,            // 1C 7E and 8 bytes: the place in the text of an annotation (footnote)
    SkipMark,          // 1C 7D 0F or 1C 7F 0F: the text up to the next byte 0E is hidden
    CounterSetting,    // DA FF or DF FF: a counter, or all ten, takes a new value
    AnnotationStart,   // F8 FF while an anchor waits: the body of its annotation, with a title
    AnnotationEnd,     // F7 FF 1D: the end of an annotation body
    Page,              // E1 FF (a page start) or DB FF 03 (a page number): the page's number
    Picture,           // E2 FF: a picture, with its file name
    Other,             // any other record: passed over whole
    NeedMoreBytes,     // the record's text reaches past the bytes at hand, and more follow
};

// A recognised position: its kind, the bytes it takes and the values its kind carries.
struct ZarnegarControl {
    ZarnegarControlKind kind = ZarnegarControlKind::Text;
    // The bytes the record takes (0 for Text, DigitZero, SkipMark and NeedMoreBytes).
    int length = 0;
    // ParagraphHead: the head's lead is 02 (its Latin text is stored in reading order).
    bool lead2 = false;
    // Alignment: centred (07) rather than set to the left (08).
    bool centre = false;
    // FontChange: the font's number n, from 1 (0, 7D, 7F and numbers past the table change
    // nothing).
    int font = 0;
    // CounterReference, CounterSetting: the counter's number; CounterSetting may name none of
    // the ten (a code from 81 up).
    int counter = 0;
    // CounterSetting: the new value, and whether all ten counters take it (code F9).
    int value = 0;
    bool allCounters = false;
    // Page: the page's number.
    int page = 0;
    // AnnotationStart: the title; Picture: the file name.
    std::string text;
};

// What the reader needs to know besides the bytes.
struct ZarnegarControlReading {
    // The text goes on after the bytes at hand (bytes past them read as 0 otherwise).
    bool moreFollow = false;
    // An anchor is waiting for its annotation: only then is F8 FF an annotation body.
    bool anchorWaiting = false;
    // Tags are written: a picture's name is then needed whole.
    bool formatTags = false;
};

// Says what the bytes [p, end) start with. Reads nothing past `end` and changes nothing.
ZarnegarControl ReadZarnegarControl(const Byte* p, const Byte* end,
                                    const ZarnegarControlReading& reading);

// Whether the reader takes a byte for text wherever it stands, whatever follows it and whatever
// it was told: the byte begins no record.
bool IsZarnegarTextByte(Byte b);

// Does what a recognised record does to the document's text: writes its replacement text to
// `out` (a space for a paragraph head, a counter's value, the font, alignment, page and picture
// tags when `formatTags` is set), keeps the fonts and counters in `z`, and sets the state word to
// 1 while the current font is a Latin font. `inAnnotation`: the record stands inside an
// annotation body, where no alignment tag is written.
void ApplyZarnegarControl(ZarnegarState& z, const ZarnegarControl& control, OutputRecord& out,
                          int& state, bool formatTags, bool inAnnotation);

// A record's length from its head: the 16-bit count in bytes 2 and 3 and the four head bytes. A
// count that would take a record past 1000 bytes is not believed, and the record is 4 bytes.
int ZarnegarRecordLength(Byte low, Byte high);

}  // namespace dalu
