// The rule kinds of the table converters. Each returns the consumed count when
// its condition holds and nothing when it does not (RuleResult), so a converter
// reads as its rule list: `if (RuleResult n = Rule(...)) return *n;` in the
// order the rules are tried.
#pragma once

#include "converters/byte_set.h"
#include "converters/converter.h"
#include "converters/joining.h"
#include "converters/sets.h"

namespace dalu::rules {

// The default of every converter: the map entry of the current byte.
template <class Call>
inline int Mapped(const Call& c, const ByteMap& map) {
    c.out->Put(map[c.cur()]);
    return 1;
}

// drop S: the byte yields nothing; a 0 byte in the text is dropped by every drop rule.
template <class Call>
inline RuleResult Drop(const Call& c, const ByteSet& set) {
    if (!ContainsOrEnd(set, c.cur())) return std::nullopt;
    return 1;
}

// fixed B1 -> 0D 0A: the line break glyph of Dalu2 becomes a line end.
template <class Call>
inline RuleResult LineBreak(const Call& c) {
    if (c.cur() != 0xB1) return std::nullopt;
    c.out->Put({0x0D, 0x0A});
    return 1;
}

// pair p + S -> T: the byte and the member of S after it become one byte. A
// byte that ends the text has no partner (the set's 0 is not a byte of the
// text), so it stands alone rather than losing itself or gaining a letter.
template <class Call, std::size_t N>
inline RuleResult PairTo(const Call& c, Byte p, const ByteSet& set, const Parallel<N>& to) {
    if (c.cur() != p || c.next1 == 0) return std::nullopt;
    const int i = IndexOf(set, c.next1);
    if (i < 0) return std::nullopt;
    c.out->Put(to[i]);
    return 2;
}

// pair p + S -> y.
template <class Call>
inline RuleResult PairTo(const Call& c, Byte p, const ByteSet& set, Byte y) {
    if (c.cur() != p || !Contains(set, c.next1)) return std::nullopt;
    c.out->Put(y);
    return 2;
}

// tail split S -> T: the letter's form, then its separate tail glyph.
template <class Call, std::size_t N>
inline RuleResult TailSplit(const Call& c, const ByteMap& map, const ByteSet& set,
                     const Parallel<N>& tails) {
    const int i = IndexOf(set, c.cur());
    if (i < 0) return std::nullopt;
    c.out->Put(map[c.cur()]);
    c.out->Put(tails[i]);
    return 1;
}

// merge S -> T on t: a letter followed by its tail glyph becomes the one form
// that includes the tail. The tail itself comes up at the next position.
// `tailFollows` is asked only for a letter of S.
template <class Call, class When, std::size_t N>
inline RuleResult MergeOn(const Call& c, const ByteSet& set, When tailFollows,
                          const Parallel<N>& to) {
    const int i = IndexOf(set, c.cur());
    if (i < 0 || !tailFollows()) return std::nullopt;
    c.out->Put(to[i]);
    return 1;
}

// The joined-on-the-right tests: is the letter before this one (looking back
// over one mark) a form of J2, which joins its following letter? A 0 byte
// before the letter counts as a mark there.
inline constexpr joining::Classes kJoinedOverMark{joining::kNone, sets::kJ2, sets::kM2, 1,
                                                  joining::Zero::kMark};
// As kJoinedOverMark, but a mark before a mark also counts as joining: the
// letter before may be a form of J2 or a mark (JM2).
inline constexpr joining::Classes kJoinedOverMarks{joining::kNone, sets::kJM2, sets::kM2, 1,
                                                   joining::Zero::kMark};

template <class Call>
inline bool R1(const Call& c) {
    return joining::JoinedRight(c, kJoinedOverMark);
}

template <class Call>
inline bool R2(const Call& c) {
    return joining::JoinedRight(c, kJoinedOverMarks);
}

// A form of J2 before the letter, directly or behind a mark; or a mark two
// bytes back with a form of J2 before it, whatever stands between. The sets
// count 0 as a member here.
template <class Call>
inline bool R3(const Call& c) {
    using namespace sets;
    return ContainsOrEnd(kJ2, c.prev1) ||
           (ContainsOrEnd(kM2, c.prev1) && ContainsOrEnd(kJ2, c.prev2)) ||
           (ContainsOrEnd(kM2, c.prev2) && ContainsOrEnd(kJ2, c.prev3));
}

// joined S -> T by R: the form a letter takes when the letter before joins it.
// `joined` is asked only for a letter of S.
template <class Call, class When, std::size_t N>
inline RuleResult JoinedBy(const Call& c, const ByteSet& set, When joined, const Parallel<N>& to) {
    const int i = IndexOf(set, c.cur());
    if (i < 0 || !joined()) return std::nullopt;
    c.out->Put(to[i]);
    return 1;
}

}  // namespace dalu::rules
