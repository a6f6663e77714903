// The joining tests of the converters that choose letter forms: is the letter at the cursor
// joined by the letter before it, does it join the letter after it, looking past the marks
// between them. Each family states its joining classes as data (which bytes are letters, which
// join the letter after them, which are transparent marks, how many marks may stand between
// two letters, what a 0 neighbour reads as); one small loop answers from that data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "converters/byte_set.h"
#include "converters/converter.h"
#include "converters/sets.h"

namespace dalu::joining {

// What a neighbour 0 reads as: the 0 after the last byte is the end of the text, and a 0 byte
// inside the text reads the same.
enum class Zero : std::uint8_t {
    kNothing,  // a member of no class: nothing joins across it
    kLetter,   // a letter that joins on both sides: at the end of the text a letter joins on
               // its left, and after a 0 byte on its right
    kMark,     // a mark: the letter before the 0 may still join across it
};

// The joining classes of the bytes of one coding, as a family's tests read them.
class Classes {
public:
    // `letters`: the bytes that a letter before them joins (a following letter); `joiners`: the
    // letters that join the letter after them; `marks`: the bytes that stand between two
    // letters without breaking the join, at most `marksBetween` of them.
    template <class Letter, class Joiner, class Mark>
    constexpr Classes(Letter isLetter, Joiner isJoiner, Mark isMark, int marksBetween, Zero zero)
        : marksBetween_(marksBetween) {
        if (marksBetween < 0 || marksBetween > kMostMarks) throw "at most two marks between";
        for (int b = 1; b < 256; ++b) {
            const Byte byte = static_cast<Byte>(b);
            classes_[byte] = static_cast<std::uint8_t>((isLetter(byte) ? kLetterBit : 0) |
                                                       (isJoiner(byte) ? kJoinerBit : 0) |
                                                       (isMark(byte) ? kMarkBit : 0));
        }
        classes_[0] = zero == Zero::kLetter ? kLetterBit | kJoinerBit
                      : zero == Zero::kMark ? kMarkBit
                                            : 0;
    }

    constexpr Classes(const ByteSet& letters, const ByteSet& joiners, const ByteSet& marks,
                      int marksBetween, Zero zero)
        : Classes([&](Byte b) { return Contains(letters, b); },
                  [&](Byte b) { return Contains(joiners, b); },
                  [&](Byte b) { return Contains(marks, b); }, marksBetween, zero) {}

    constexpr bool Letter(Byte b) const { return (classes_[b] & kLetterBit) != 0; }
    constexpr bool Joiner(Byte b) const { return (classes_[b] & kJoinerBit) != 0; }
    constexpr bool Mark(Byte b) const { return (classes_[b] & kMarkBit) != 0; }

    // Walks the neighbours on one side (`at(0)` the nearest, then `at(1)`, `at(2)`) past at
    // most marksBetween marks and tells whether the first byte that is no mark, or the byte
    // after the last mark allowed, belongs to `isTarget`. A mark is looked past before it is
    // asked about: where a family counts every byte but space and punctuation as a letter, a
    // mark is one too, and only the byte behind it decides. A neighbour is read only when the
    // walk reaches it, so that a letter between two letters depends on those two alone.
    template <class Neighbour, class Test>
    constexpr bool Reaches(Neighbour at, Test isTarget) const {
        for (int k = 0; k < marksBetween_; ++k) {
            const Byte b = at(k);
            if (!Mark(b)) return isTarget(b);
        }
        return isTarget(at(marksBetween_));
    }

    static constexpr int kMostMarks = 2;

private:
    static constexpr std::uint8_t kLetterBit = 1;
    static constexpr std::uint8_t kJoinerBit = 2;
    static constexpr std::uint8_t kMarkBit = 4;

    std::array<std::uint8_t, 256> classes_{};
    int marksBetween_;
};

// A set that no byte belongs to, for a family that tests one side only.
inline constexpr ByteSet kNone{};

// The letter at the cursor joins on its left: a letter follows, behind the marks allowed.
template <class Call>
bool JoinsLeft(const Call& c, const Classes& k) {
    const auto next = [&c](int i) -> Byte { return i == 0 ? c.next1 : i == 1 ? c.next2 : c.next3; };
    return k.Reaches(next, [&k](Byte b) { return k.Letter(b); });
}

// The letter at the cursor is joined on its right: the letter before it, behind the marks
// allowed, joins the letter after it.
template <class Call>
bool JoinedRight(const Call& c, const Classes& k) {
    const auto prev = [&c](int i) -> Byte { return i == 0 ? c.prev1 : i == 1 ? c.prev2 : c.prev3; };
    return k.Reaches(prev, [&k](Byte b) { return k.Joiner(b); });
}

// Both sides of the letter at the cursor, each looked at when a rule first asks about it: a
// byte that no rule asks about is decided by itself alone (which the probe for plain bytes
// relies on).
template <class Call>
class Sides {
public:
    Sides(const Call& c, const Classes& k) : c_(c), k_(k) {}

    bool left() const {
        if (left_ < 0) left_ = JoinsLeft(c_, k_) ? 1 : 0;
        return left_ != 0;
    }
    bool right() const {
        if (right_ < 0) right_ = JoinedRight(c_, k_) ? 1 : 0;
        return right_ != 0;
    }

private:
    const Call& c_;
    const Classes& k_;
    mutable int left_ = -1;  // -1 until asked
    mutable int right_ = -1;
};

// The glyphs of a letter joined on one side or both. Each family's table keeps the columns in
// the order its chart gives them; the makers below put them in place.
struct InitialMedialFinal {
    Byte initial;  // joins the letter after it only
    Byte medial;   // joined on both sides
    Byte final;    // joined by the letter before it only
};

constexpr InitialMedialFinal FinalMedialInitial(Byte final, Byte medial, Byte initial) {
    return {initial, medial, final};
}

// A row of a letter-form chart with the isolated form first: the isolated form is the one the
// map gives, so the row keeps only the joined forms.
constexpr InitialMedialFinal IsolatedFinalInitialMedial(Byte /*isolated*/, Byte final,
                                                        Byte initial, Byte medial) {
    return {initial, medial, final};
}

// The glyph of a letter with these forms by the sides on which it joins; nothing when it joins
// on neither side, where the letter keeps its isolated form.
constexpr std::optional<Byte> FormOf(const InitialMedialFinal& f, bool joinsLeft,
                                     bool joinedRight) {
    if (joinsLeft && joinedRight) return f.medial;
    if (joinsLeft) return f.initial;
    if (joinedRight) return f.final;
    return std::nullopt;
}

// The glyph of the letter at the cursor when it is a letter of `letters`, whose forms `forms`
// lists in the same order, and joins on some side; nothing otherwise.
template <class Call, std::size_t N>
std::optional<Byte> FourFormOf(const Call& c, const ByteSet& letters,
                               const std::array<InitialMedialFinal, N>& forms,
                               const Sides<Call>& sides) {
    const Byte cur = c.cur();
    const int k = Contains(letters, cur) ? IndexOf(letters, cur) : -1;
    if (k < 0 || static_cast<std::size_t>(k) >= N) return std::nullopt;
    return FormOf(forms[static_cast<std::size_t>(k)], sides.left(), sides.right());
}

// Dalu2 out into codings that store one code per letter, which need a non-joiner after a form
// that does not join where a letter follows: a letter follows, directly or behind one mark,
// when the byte there is not space, punctuation or a line end. At the end of the text none
// follows.
constexpr bool IsDalu2LetterOrMark(Byte b) {
    return !Contains(sets::kPU, b) && b != 0x0D && b != 0x0A;
}
constexpr bool IsNoByte(Byte) { return false; }
// NJ-A: the mark between is one of MK, the marks with a sign in the logical codings (Apple).
inline constexpr Classes kDalu2LetterAfterSign{
    IsDalu2LetterOrMark, IsNoByte, [](Byte b) { return Contains(sets::kMK, b); }, 1,
    Zero::kNothing};
// The mark between is any of M2 (MLS).
inline constexpr Classes kDalu2LetterAfterMark{
    IsDalu2LetterOrMark, IsNoByte, [](Byte b) { return Contains(sets::kM2, b); }, 1,
    Zero::kNothing};

}  // namespace dalu::joining
