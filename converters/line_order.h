// Numbers, Latin text and brackets in a line, between the codings that store text in reading
// order (ArabicWin, Word6, Word7) and Dalu2, which stores a number reversed and turns the
// brackets that belong to it.
//
// The way in and the way back take the same decisions, each from its own side, so that the way
// back undoes the way in exactly:
//
// - A line holds stretches of ASCII text between its Persian letters and signs. A digit outside
//   Latin text starts a number; when the rest of its stretch holds no Latin letter, the number
//   runs to the last digit of the stretch and is written reversed. Reversing keeps the first and
//   last digit where they were and moves no Latin letter, so the stored side finds the same
//   number. When the rest of the stretch holds a Latin letter, the text is Latin: it keeps its
//   order to the stretch end, and the digits in it pass one by one.
// - A bracket is turned when it stands against a reversed number: directly after it, or
//   directly before it, with nothing but signs and other brackets between. The test looks at
//   the bracket's place only, never at whether it opens or closes, since the other side sees
//   the bracket turned: an opening and a closing bracket at the same place are turned alike, or
//   the two would come out as one.
// - The Arabic comma between two digits belongs to the number (12,500 with the comma of the
//   Persian keyboard), as the shaped codings keep it.
#pragma once

#include "converters/byte_set.h"
#include "converters/converter.h"
#include "converters/runs.h"

namespace dalu::line_order {

// The state word: in Persian text; in Latin text, up to the end of its stretch; or just after
// a reversed number, among the signs and brackets that follow it.
inline constexpr int kPersianText = 0;
inline constexpr int kLatinText = 1;
inline constexpr int kAfterNumber = 2;

// How one side of the conversion stores a line.
struct LineBytes {
    // Bytes below 7F that stand for a sign of the coding's own rather than for ASCII (the marks
    // and punctuation of Dalu2 below 20, the Arabic semicolon of Word6); nullptr when there are
    // none.
    const ByteSet* ownSigns;
    // The brackets, the guillemets among them.
    const ByteSet* brackets;
    // The Arabic comma, which belongs to a number between two of its digits; 0 for a coding
    // that writes it as the ASCII comma.
    Byte arabicComma;
    // For a shaped coding other than Dalu2: what each of its bytes is in Dalu2, so that the
    // coding's own digits and signs count as Dalu2 counts them (the sets above are then Dalu2's);
    // nullptr when the bytes are taken as they stand.
    const ByteMap* asDalu2 = nullptr;
    // Bytes that the way into Dalu2 leaves out (the zero-width non-joiner, the direction marks):
    // they part nothing here either, since they are gone on the other side.
    const ByteSet* vanishing = nullptr;

    Byte operator()(Byte b) const { return asDalu2 ? (*asDalu2)[b] : b; }
    bool Vanishes(Byte b) const { return vanishing && Contains(*vanishing, b); }
};

inline bool OwnSign(Byte b, const LineBytes& side) {
    return side.ownSigns && Contains(*side.ownSigns, b);
}

// How Dalu2 stores a line: its marks and punctuation below 20 are no control bytes, and its
// Arabic comma 19 belongs to a number between two digits. Its brackets are the guillemets 1F
// and 1E and the ASCII pairs; kTurnedDalu2Brackets holds each one's counterpart.
inline constexpr ByteSet kDalu2OwnSigns{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B,
                                        0x0C, 0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15, 0x16,
                                        0x17, 0x18, 0x19, 0x1C, 0x1D, 0x1E, 0x1F};
inline constexpr ByteSet kDalu2Brackets{0x1F, 0x1E, 0x28, 0x29, 0x3C,
                                        0x3E, 0x5B, 0x5D, 0x7B, 0x7D};
inline constexpr Parallel kTurnedDalu2Brackets({0x1E, 0x1F, 0x29, 0x28, 0x3E,
                                                0x3C, 0x5D, 0x5B, 0x7D, 0x7B});
inline constexpr LineBytes kDalu2Line{&kDalu2OwnSigns, &kDalu2Brackets, 0x19};

// The Dalu2 bracket b turned when it stands against a reversed number, else b itself.
inline Byte TurnedDalu2Bracket(Byte b, bool againstNumber) {
    const int i = b == 0 ? -1 : IndexOf(kDalu2Brackets, b);
    return i >= 0 && againstNumber ? kTurnedDalu2Brackets[i] : b;
}

// A byte of an ASCII stretch: below 7F, not a line end, and not a sign of the coding's own.
inline bool InStretch(Byte b, const LineBytes& side) {
    return runs::IsRunByte(b) && !OwnSign(b, side);
}

// The length of the stretch from a digit at p on, with the Arabic comma between two digits,
// and whether it holds a Latin letter.
struct Stretch {
    int length;
    bool latin;
};

inline Stretch StretchFrom(const Byte* p, const LineBytes& side) {
    Stretch s{0, false};
    for (;; ++s.length) {
        if (side.Vanishes(p[s.length])) continue;
        const Byte b = side(p[s.length]);
        if (b == side.arabicComma && b != 0) {
            if (!runs::IsAsciiDigit(side(p[s.length - 1])) ||
                !runs::IsAsciiDigit(side(p[s.length + 1]))) {
                break;
            }
            continue;
        }
        if (!InStretch(b, side)) break;
        if (runs::IsAsciiLetter(b)) s.latin = true;
    }
    return s;
}

// A byte that may stand between a bracket and the number it belongs to: a sign or a bracket,
// but no space, letter or digit.
inline bool JoinsBracketToNumber(Byte b, const LineBytes& side) {
    if (Contains(*side.brackets, b)) return true;
    return b > 0x20 && InStretch(b, side) && !runs::IsAsciiLetter(b) && !runs::IsAsciiDigit(b);
}

// Latin text ends with its stretch: at a control byte, a byte above 7F or a sign of the
// coding's own.
inline bool EndsLatinText(Byte b, const LineBytes& side) {
    return b < 0x20 || b > 0x7F || OwnSign(b, side);
}

// Whether the bracket at the cursor stands against a reversed number.
template <class Call>
inline bool AgainstNumber(const Call& c, const LineBytes& side) {
    if (*c.state == kAfterNumber) return true;
    // Latin text goes on over signs; a guillemet ends it.
    bool latin = *c.state == kLatinText;
    for (const Byte* p = c.cursor + 1;; ++p) {
        if (side.Vanishes(*p)) continue;
        const Byte b = side(*p);
        if (runs::IsAsciiDigit(b)) return !latin && !StretchFrom(p, side).latin;
        if (!JoinsBracketToNumber(b, side)) return false;
        if (EndsLatinText(b, side)) latin = false;
    }
}

// Keeps the state word up to date at the current byte, before it is converted: Latin text ends
// with its stretch, the signs after a number at anything else.
template <class Call>
inline void FollowLine(const Call& c, const LineBytes& side) {
    const Byte cur = side(c.cur());
    if (*c.state == kLatinText && EndsLatinText(cur, side)) *c.state = kPersianText;
    if (*c.state == kAfterNumber && !JoinsBracketToNumber(cur, side)) *c.state = kPersianText;
}

// A digit outside Latin text starts a number.
template <class Call>
inline bool StartsNumber(const Call& c, const LineBytes& side) {
    return runs::IsAsciiDigit(side(c.cur())) && *c.state != kLatinText;
}

// The number that starts at the cursor: collected to the end of its stretch (across a chunk
// end, see runs.h). A stretch with a Latin letter is Latin text: the state word says so and the
// converter is called again at the same place, where the digits then pass one by one; digits
// still pending from the previous chunk are written first, so that none is lost. Otherwise the
// number, up to its last digit, is written reversed: its digits and Arabic commas through `map`
// (Dalu writes its own digits), the signs between them as they are in Dalu2.
template <class Call>
inline int Number(const Call& c, const LineBytes& side, const ByteMap& map) {
    PendingRun& run = runs::Pending(c);
    const int before = run.length;
    const Stretch s = StretchFrom(c.cursor, side);
    int n = 0;
    int digitsEnd = 0;       // just after the last digit collected
    int runAtDigitsEnd = 0;  // the run's length there
    while (n < s.length && !runs::RunFull(run)) {
        if (side.Vanishes(c.cursor[n])) {
            ++n;
            continue;
        }
        const Byte b = side(c.cursor[n++]);
        const bool throughMap = runs::IsAsciiDigit(b) || (b == side.arabicComma && b != 0);
        run.bytes[static_cast<std::size_t>(run.length++)] = throughMap ? map[b] : b;
        if (runs::IsAsciiDigit(b)) {
            digitsEnd = n;
            runAtDigitsEnd = run.length;
        }
    }
    if (s.latin) {
        run.length = before;
        runs::WriteReversed(c);
        *c.state = kLatinText;
        return 0;
    }
    if (runs::Continues(c, n)) return n;
    // The signs after the last digit belong to the text after the number.
    run.length = runAtDigitsEnd;
    runs::WriteReversed(c);
    *c.state = kAfterNumber;
    return digitsEnd;
}

}  // namespace dalu::line_order
