// The reader of the control records inside the text of a Zarnegar document.
//
// The text body mixes character bytes with records: paragraph heads, font changes, alignment,
// page and picture records, annotation anchors and bodies, automatic counters, and records that
// only matter to the word processor. The driver offers every position of a document's text to
// this reader first; a position that starts no record is left to the character converter.
#pragma once

#include "converters/converter.h"
#include "engine/zarnegar_state.h"

namespace dalu {

// The reader's answer when the text up to the next byte 0E is hidden (a skip mark).
inline constexpr int kSkipToHiddenEnd = 302;
// The reader's answer when a record's text (an annotation title, a picture name) reaches past the
// bytes at hand and more follow: the driver offers the position again with more bytes.
inline constexpr int kNeedMoreBytes = -1;

// Reads the record that starts at p, if any. [p, end) are the bytes at hand; `moreFollow` says
// that the text goes on after them (bytes past `end` read as 0 otherwise). The reader writes its
// replacement text to `out` (a space for a paragraph head, a counter's value, the tags when
// `formatTags` is set), keeps the document state in `z`, and sets the state word to 1 while the
// current font is a Latin font. It returns the bytes the record takes, 0 when p starts no record
// (the character converter then converts it), kSkipToHiddenEnd or kNeedMoreBytes.
//
// One record changes its input: an E5 that is not followed by FF stands for the digit zero, and
// is replaced by "0" for the character converter.
int ReadZarnegarControl(ZarnegarState& z, Byte* p, const Byte* end, bool moreFollow,
                        OutputRecord& out, int& state, bool formatTags);

// A record's length from its head: the 16-bit count in bytes 2 and 3 and the four head bytes. A
// count that would take a record past 1000 bytes is not believed, and the record is 4 bytes.
int ZarnegarRecordLength(Byte low, Byte high);

}  // namespace dalu
