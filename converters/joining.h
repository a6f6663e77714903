// Joining tests shared by the converters out of Dalu2 into codings that store
// one code per letter. Dalu2 stores the printed form: a form that does not
// join the next letter needs a non-joiner after it in such a coding when a
// letter follows, or the display would join them.
#pragma once

#include "converters/byte_set.h"
#include "converters/converter.h"
#include "converters/sets.h"

namespace dalu::rules {

// A letter follows the current byte, directly or after one mark of `marks`:
// anything but a mark, space, punctuation or a line end counts as a letter.
// At the end of the text no letter follows (0 is a member of both sets).
template <class Call>
inline bool LetterFollowsAfterMark(const Call& c, const ByteSet& marks) {
    auto isLetter = [](Byte b) { return !ContainsOrEnd(sets::kPU, b) && b != 0x0D && b != 0x0A; };
    return (!ContainsOrEnd(marks, c.next1) && isLetter(c.next1)) ||
           (ContainsOrEnd(marks, c.next1) && isLetter(c.next2));
}

// NJ-A (ArabicWin, Apple): a letter follows, possibly after one mark.
template <class Call>
inline bool LetterFollowsNJA(const Call& c) {
    return LetterFollowsAfterMark(c, sets::kMK);
}

}  // namespace dalu::rules
