// The table converters, one function each, their rules in the order in which
// they are tried; the default writes the map entry of the current byte.
#include "converters/table_converters.h"

#include "converters/maps_dalu2.h"
#include "converters/maps_shaped.h"
#include "converters/table_rules.h"

namespace dalu {

using namespace rules;
using namespace sets;

namespace {

// The tail glyph that follows each letter of WI and of T2 in the codings that
// draw tails apart: Erab and Kateb share theirs.
constexpr Parallel kErabTails({0xD2, 0xD2, 0xD2, 0xD2, 0xD3, 0xD3, 0xD3, 0xD3, 0xD2, 0xD2, 0xD2});
constexpr Parallel kDaluTails({0x8E, 0x8E, 0x8E, 0x8E, 0x8F, 0x8F, 0x8F, 0x8F, 0x8E, 0x8E, 0x8E});
constexpr Parallel kSayehTails({0x90, 0x90, 0x90, 0x90, 0xA0, 0xA0, 0xA0, 0xA0, 0x90, 0x90, 0x90});

// Small sets of the rules.
constexpr ByteSet kErabFathatan{0x0C};
constexpr ByteSet kIranSystemKashida{0x8B};
// The alef forms that Kateb writes after its lam prefix EE.
constexpr ByteSet kKatebAlefsOfLamAlef{0x81};
constexpr ByteSet kKatebAlefsOfDaluLigatures{0x81, 0x86};
constexpr ByteSet kKatebPlainAlef{0x83};
// The separate tail glyphs of Erab and Kateb, and with them the kashida D0.
constexpr ByteSet kTailGlyphs{0xD2, 0xD3};
constexpr ByteSet kTailsAndKashida{0xD2, 0xD3, 0xD0};
constexpr ByteSet kDaluTailGlyphs{0x8E, 0x8F};
constexpr ByteSet kSayehAlefWithHamza{0x8E};
constexpr ByteSet kSayehTailsAnd83{0x90, 0xA0, 0x83};
// Dalu2: the marks that have no Erab sign, the alef forms after a lam, and the
// marks that choose among Erab's lam-alef glyphs.
constexpr ByteSet kMarksWithoutErabSign{0x04, 0x05};
constexpr ByteSet kAlefsAfterLam{0x88, 0x81, 0x86};
constexpr ByteSet kDalu2AlefsOfDaluLigatures{0x86, 0x81, 0x88};
constexpr ByteSet kFathaDamma{0x01, 0x03};

// The heh, teh marbuta and heh-with-hamza forms that change shape when the
// letter before joins them.
constexpr ByteSet kHehForms{0xF8, 0xF6, 0xF7, 0x93};

}  // namespace

// Erab into IranSystem: the marks and the two tail glyphs vanish.
template <class Call>
int ConvertE2I(const Call& c) {
    static constexpr ByteSet kDrop{kME, ByteSet{0xD2, 0xD3}};
    if (RuleResult n = Drop(c, kDrop)) return *n;
    return Mapped(c, kE2IMap);
}

// Erab's lam-alef glyphs with madda or hamza are Kateb's lam prefix EE and the
// alef form (mended: the map wrote EB, ED, EE, EF as Kateb's plain lam-alef ED,
// losing the madda or hamza that Kateb holds).
template <class Call>
int ConvertE2K(const Call& c) {
    static constexpr ByteSet kErabLamAlefsWithSign{0xEB, 0xED, 0xEE, 0xEF};
    static constexpr Parallel kKatebAlef({0x81, 0x86, 0x88, 0x86});
    if (RuleResult n = Drop(c, kME)) return *n;
    if (const int i = IndexOf(kErabLamAlefsWithSign, c.cur()); i >= 0) {
        c.out->Put({0xEE, kKatebAlef[i]});
        return 1;
    }
    return Mapped(c, kE2KMap);
}

template <class Call>
int ConvertE2D(const Call& c) {
    if (RuleResult n = Drop(c, kME)) return *n;
    return Mapped(c, kE2DMap);
}

// Erab into Dalu2. Erab's lam-alef glyphs become a lam followed by the alef
// form and the alef's mark, which is how Dalu2 stores the ligature.
template <class Call>
int ConvertE2D2(const Call& c) {
    static constexpr ByteSet kDrop{0xD2, 0xD3, 0xD0};
    static constexpr ByteSet kLamAlef{0xEB, 0xED, 0xEE, 0xEF};
    static constexpr Parallel kAlef({0x81, 0x86, 0x88, 0x86});
    static constexpr Parallel kMark({0x04, 0x01, 0x02, 0x03});
    if (RuleResult n = Drop(c, kDrop)) return *n;
    const int i = IndexOf(kLamAlef, c.cur());
    if (i >= 0) {
        if (c.cur() == 0xEB) {
            c.out->Put({0xF1, 0x81});
            return 1;
        }
        c.out->Put(kE2D2Map[c.cur()]);
        // The end of the text is no mark: the glyph keeps its alef.
        const bool markFollows = Contains(kME, c.next1);
        if (markFollows) c.out->Put(kE2D2Map[c.next1]);
        c.out->Put({kAlef[i], kMark[i]});
        return markFollows ? 2 : 1;
    }
    return Mapped(c, kE2D2Map);
}

template <class Call>
int ConvertE2S(const Call& c) {
    if (RuleResult n = Drop(c, kME)) return *n;
    if (RuleResult n = PairTo(c, 0x82, kErabFathatan, Byte{0x8A})) return *n;
    if (c.cur() == 0xED) {
        c.out->Put({kE2SMap[0xED], 0x8E});
        return 1;
    }
    // Mended: EE, lam-alef with hamza below, is written as the map's lam-alef alone, as
    // through Dalu2; the hamza 8D that the rule wrote after it read back as a letter of its
    // own, since Sayeh has no alef with hamza below.
    return Mapped(c, kE2SMap);
}

// IranSystem into Erab: a heh at the end of a word takes Erab's final form.
template <class Call>
int ConvertI2E(const Call& c) {
    if (RuleResult n = TailSplit(c, kI2EMap, kWI, kErabTails)) return *n;
    if (c.cur() == 0xF9 && ContainsOrEnd(kSI, c.next1)) {
        c.out->Put(0xF6);
        return 1;
    }
    return Mapped(c, kI2EMap);
}

// IranSystem heh F9 after a joining form is a final heh.
namespace {
template <class Call>
RuleResult FinalHehAfterJoiner(const Call& c, Byte finalHeh) {
    if (c.cur() != 0xF9 || !ContainsOrEnd(kJI, c.prev1)) return std::nullopt;
    c.out->Put(finalHeh);
    return 1;
}
}  // namespace

template <class Call>
int ConvertI2K(const Call& c) {
    if (RuleResult n = TailSplit(c, kI2KMap, kWI, kErabTails)) return *n;
    if (RuleResult n = FinalHehAfterJoiner(c, 0xF4)) return *n;
    return Mapped(c, kI2KMap);
}

template <class Call>
int ConvertI2D(const Call& c) {
    if (RuleResult n = TailSplit(c, kI2DMap, kWI, kDaluTails)) return *n;
    if (RuleResult n = FinalHehAfterJoiner(c, 0xFA)) return *n;
    return Mapped(c, kI2DMap);
}

// IranSystem into Dalu2: IranSystem draws ain and ghain alike whether or not
// the letter before joins them; Dalu2 has final and medial forms of its own,
// chosen here by the letter before.
template <class Call>
int ConvertI2D2(const Call& c) {
    static constexpr ByteSet kAinGhain{0xE1, 0xE4, 0xE5, 0xE8};
    static constexpr Parallel kJoinedForm({0xAE, 0xE2, 0xE4, 0xE6});
    if (RuleResult n = Drop(c, kIranSystemKashida)) return *n;
    const int i = IndexOf(kAinGhain, c.cur());
    if (i >= 0 && ContainsOrEnd(kJ2, kI2D2Map[c.prev1])) {
        c.out->Put(kJoinedForm[i]);
        return 1;
    }
    return Mapped(c, kI2D2Map);
}

template <class Call>
int ConvertI2S(const Call& c) {
    if (RuleResult n = TailSplit(c, kI2SMap, kWI, kSayehTails)) return *n;
    if (RuleResult n = FinalHehAfterJoiner(c, 0xF8)) return *n;
    return Mapped(c, kI2SMap);
}

// Kateb writes lam-alef as the lam prefix EE followed by an alef form.
// Mended: before alef with hamza (86, 88) the lam stays a lam, as through
// Dalu2; the pair wrote ED and EE, glyphs that carry a fatha or kasra as well.
template <class Call>
int ConvertK2E(const Call& c) {
    static constexpr Parallel kLamAlef({0xEB});
    if (RuleResult n = PairTo(c, 0xEE, kKatebAlefsOfLamAlef, kLamAlef)) return *n;
    return Mapped(c, kK2EMap);
}

template <class Call>
int ConvertK2I(const Call& c) {
    if (RuleResult n = Drop(c, kTailGlyphs)) return *n;
    return Mapped(c, kK2IMap);
}

template <class Call>
int ConvertK2D(const Call& c) {
    static constexpr Parallel kLamAlef({0xB9, 0xB8});
    if (RuleResult n = PairTo(c, 0xEE, kKatebAlefsOfDaluLigatures, kLamAlef)) return *n;
    return Mapped(c, kK2DMap);
}

// Kateb's lam prefix before the plain alef is Dalu2's lam-alef. Before alef
// with madda or with hamza it stays a lam, and the alef keeps its sign: Dalu2's
// lam-alef has none (mended: the pair took the alefs 81, 86 and 88 too, so
// that every lam-alef lost its madda or hamza on the way into Dalu2).
template <class Call>
int ConvertK2D2(const Call& c) {
    if (RuleResult n = Drop(c, kTailsAndKashida)) return *n;
    if (RuleResult n = PairTo(c, 0xEE, kKatebPlainAlef, Byte{0xF0})) return *n;
    return Mapped(c, kK2D2Map);
}

// As into Dalu2: only the plain alef joins the lam prefix into Sayeh's lam-alef
// (mended as there, since Sayeh too writes lam and alef with hamza apart).
template <class Call>
int ConvertK2S(const Call& c) {
    if (RuleResult n = PairTo(c, 0xEE, kKatebPlainAlef, Byte{0xF0})) return *n;
    return Mapped(c, kK2SMap);
}

// Dalu into IranSystem: a letter followed by Dalu's tail 8E becomes the
// IranSystem form with the tail drawn in.
template <class Call>
int ConvertD2I(const Call& c) {
    static constexpr Parallel kWithTail({0x92, 0x94, 0x96, 0x98, 0xE9, 0xED, 0xEF});
    if (RuleResult n = Drop(c, kDaluTailGlyphs)) return *n;
    if (RuleResult n = MergeOn(c, kWD, [&] { return c.next1 == 0x8E; }, kWithTail)) return *n;
    return Mapped(c, kD2IMap);
}

// Dalu into Kateb: Dalu's lam-alef ligatures become Kateb's lam prefix and an
// alef form. A letter of WD without its tail glyph after it joins the next
// letter, and Kateb writes its joining form.
template <class Call>
int ConvertD2K(const Call& c) {
    static constexpr Parallel kTailless({0x8E, 0x90, 0x92, 0x94, 0xE5, 0xE9, 0xEB});
    if (c.cur() == 0xB8 || c.cur() == 0xB9 || c.cur() == 0xC1) {
        c.out->Put({0xEE, kD2KMap[c.cur()]});
        return 1;
    }
    const int i = IndexOf(kWD, c.cur());
    if (i >= 0 && kD2KMap[c.next1] != 0xD2) {
        c.out->Put(kTailless[i]);
        return 1;
    }
    return Mapped(c, kD2KMap);
}

// Dalu into Dalu2. Dalu writes a joining stroke 90 between some letters; Dalu2
// joins by the letter forms alone, so the stroke vanishes between a letter of
// kBeforeStroke and a letter of kAfterStroke.
template <class Call>
int ConvertD2D2(const Call& c) {
    static constexpr Parallel kWithTail({0x8D, 0x8F, 0x91, 0x94, 0xE7, 0xEB, 0xED});
    static constexpr ByteSet kBeforeStroke{
        0xFB, 0xF8, 0xF7, 0xF3, 0xF1, 0xEF, 0xED, 0xEC, 0xEA, 0xE9, 0xE6, 0xE2, 0xE5, 0xE1, 0xE0,
        0xAF, 0xAD, 0xAB, 0xA9, 0xA7, 0xA0, 0x9E, 0x9C, 0x9A, 0x99, 0x98, 0x97, 0x96, 0x94, 0x90};
    static constexpr ByteSet kAfterStroke{
        0xFB, 0xF8, 0xF3, 0xF1, 0xEF, 0xED, 0xEC, 0xEA, 0xE9, 0xE6, 0xE2, 0xE0, 0xAF, 0xAD, 0xAB,
        0xA9, 0xA7, 0xA0, 0x9E, 0x9C, 0x9A, 0x99, 0x98, 0x97, 0x96, 0x94, 0x93, 0x9B, 0x9D, 0x9F,
        0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA8, 0xAA, 0xAC, 0xAE, 0xE4, 0xE8, 0xEB, 0xEE, 0xF0,
        0xF2, 0xF4, 0xF5, 0xF6, 0xF9, 0xFA, 0xFC, 0xB4, 0xB5, 0xB6, 0xB8, 0xB9};
    if (RuleResult n = MergeOn(c, kWD, [&] { return c.next1 == 0x8E; }, kWithTail)) return *n;
    if (RuleResult n = Drop(c, kDaluTailGlyphs)) return *n;
    if (c.cur() == 0x90) {
        if (!(ContainsOrEnd(kBeforeStroke, c.prev1) && ContainsOrEnd(kAfterStroke, c.next1))) {
            c.out->Put(kD2D2Map[0x90]);
        }
        return 1;
    }
    if (c.cur() == 0xB9 || c.cur() == 0xB8 || c.cur() == 0xC1) {
        c.out->Put({0xF1, kD2D2Map[c.cur()]});
        return 1;
    }
    return Mapped(c, kD2D2Map);
}

template <class Call>
int ConvertD2S(const Call& c) {
    static constexpr ByteSet kTailed{0x96, 0x97, 0x98, 0x99};
    static constexpr Parallel kTailless({0x93, 0x95, 0x97, 0x99});
    if (c.cur() == 0xB8) {
        c.out->Put({0xF1, 0x8E});
        return 1;
    }
    const int i = IndexOf(kTailed, c.cur());
    if (i >= 0 && kD2SMap[c.next1] != 0x90) {
        c.out->Put(kTailless[i]);
        return 1;
    }
    return Mapped(c, kD2SMap);
}

// Dalu2 into Erab. Dalu2 stores lam-alef as a lam followed by an alef form and
// its mark; Erab has one glyph for each combination.
template <class Call>
int ConvertD22E(const Call& c) {
    static constexpr Parallel kJoinedHeh({0xF7, 0xF6, 0xF6, 0x92});
    if (RuleResult n = LineBreak(c)) return *n;
    if (RuleResult n = Drop(c, kMarksWithoutErabSign)) return *n;
    if (RuleResult n = JoinedBy(c, kHehForms, [&] { return R2(c); }, kJoinedHeh)) return *n;
    // A lam that ends the text stays a lam; one that ends it with its alef
    // takes the glyph without a mark.
    if (c.cur() == 0xF1 && c.next1 != 0) {
        switch (IndexOf(kAlefsAfterLam, c.next1)) {
            case -1:
                break;
            case 0:
                // Erab's glyph of lam-alef with hamza below carries a kasra; without one
                // the lam and the alef stay apart (mended: the glyph added a kasra).
                if (c.next2 != 0x02) break;
                c.out->Put(0xEE);
                return 3;
            case 1:
                c.out->Put(0xEB);
                return 2;
            default:  // 86
                switch (c.next2 == 0 ? -1 : IndexOf(kFathaDamma, c.next2)) {
                    case 0:
                        c.out->Put(0xED);
                        return 3;
                    case 1:
                        c.out->Put(0xEF);
                        return 3;
                    default:
                        // Without fatha or damma Erab has no lam-alef glyph with hamza:
                        // the lam and the alef with hamza as they are (mended: this wrote
                        // EC, the lam-alef without hamza).
                        break;
                }
                break;
        }
    }
    if (RuleResult n = TailSplit(c, kD22EMap, kT2, kErabTails)) return *n;
    return Mapped(c, kD22EMap);
}

template <class Call>
int ConvertD22I(const Call& c) {
    if (RuleResult n = Drop(c, kM2)) return *n;
    if (RuleResult n = LineBreak(c)) return *n;
    if (c.cur() == 0xF8 && R3(c)) {
        c.out->Put(0xFA);
        return 1;
    }
    return Mapped(c, kD22IMap);
}

template <class Call>
int ConvertD22K(const Call& c) {
    static constexpr Parallel kJoinedHeh({0xF5, 0xF4, 0xF4, 0xF8});
    if (RuleResult n = Drop(c, kM2)) return *n;
    if (RuleResult n = LineBreak(c)) return *n;
    if (RuleResult n = JoinedBy(c, kHehForms, [&] { return R2(c); }, kJoinedHeh)) return *n;
    if (RuleResult n = TailSplit(c, kD22KMap, kT2, kErabTails)) return *n;
    return Mapped(c, kD22KMap);
}

template <class Call>
int ConvertD22D(const Call& c) {
    static constexpr Parallel kJoinedHeh({0xF8, 0xFA, 0xFA, 0xB5});
    static constexpr Parallel kLamAlef({0xB8, 0xB9, 0xC1});
    if (RuleResult n = Drop(c, kM2)) return *n;
    if (RuleResult n = LineBreak(c)) return *n;
    if (RuleResult n = JoinedBy(c, kHehForms, [&] { return R1(c); }, kJoinedHeh)) return *n;
    if (RuleResult n = PairTo(c, 0xF1, kDalu2AlefsOfDaluLigatures, kLamAlef)) return *n;
    if (RuleResult n = TailSplit(c, kD22DMap, kT2, kDaluTails)) return *n;
    return Mapped(c, kD22DMap);
}

template <class Call>
int ConvertD22S(const Call& c) {
    static constexpr Parallel kJoinedHeh({0xF9, 0xF8, 0xF8, 0xF8});
    if (RuleResult n = Drop(c, kM2)) return *n;
    if (RuleResult n = LineBreak(c)) return *n;
    if (RuleResult n = JoinedBy(c, kHehForms, [&] { return R1(c); }, kJoinedHeh)) return *n;
    if (c.cur() == 0x82 && c.next1 == 0x06) {
        c.out->Put(0x8A);
        return 1;
    }
    if (RuleResult n = TailSplit(c, kD22SMap, kT2, kSayehTails)) return *n;
    return Mapped(c, kD22SMap);
}

// Sayeh into Erab: Sayeh's tail glyph 90 after a letter becomes part of the
// Erab form.
template <class Call>
int ConvertS2E(const Call& c) {
    static constexpr Parallel kWithTail({0xE2, 0xE6, 0xE8});
    if (c.cur() == 0x8A) {
        c.out->Put({0x82, 0x0C});
        return 1;
    }
    if (RuleResult n = MergeOn(c, kWS, [&] { return c.next1 == 0x90; }, kWithTail)) return *n;
    return Mapped(c, kS2EMap);
}

template <class Call>
int ConvertS2I(const Call& c) {
    static constexpr ByteSet kSayehTail{0x90, 0xA0};
    static constexpr Parallel kWithTail({0xE9, 0xED, 0xEF});
    if (RuleResult n = Drop(c, kSayehTail)) return *n;
    if (RuleResult n =
            MergeOn(c, kWS, [&] { return ContainsOrEnd(kSayehTail, c.next1); }, kWithTail)) {
        return *n;
    }
    return Mapped(c, kS2IMap);
}

template <class Call>
int ConvertS2K(const Call& c) {
    static constexpr Parallel kWithTail({0xE4, 0xE8, 0xEA});
    if (RuleResult n = MergeOn(c, kWS, [&] { return c.next1 == 0x90; }, kWithTail)) return *n;
    return Mapped(c, kS2KMap);
}

template <class Call>
int ConvertS2D(const Call& c) {
    if (RuleResult n = PairTo(c, 0xF1, kSayehAlefWithHamza, Byte{0xB8})) return *n;
    return Mapped(c, kS2DMap);
}

template <class Call>
int ConvertS2D2(const Call& c) {
    static constexpr Parallel kWithTail({0xE7, 0xEB, 0xED});
    if (RuleResult n = MergeOn(c, kWS, [&] { return c.next1 == 0x90; }, kWithTail)) return *n;
    if (RuleResult n = Drop(c, kSayehTailsAnd83)) return *n;
    if (c.cur() == 0x8A) {
        c.out->Put({kS2D2Map[0x8A], 0x06});
        return 1;
    }
    return Mapped(c, kS2D2Map);
}

// The call types the converters are compiled for.
template int ConvertE2I(const ConverterCall&);
template int ConvertE2I(const ProbeCall&);
template int ConvertE2K(const ConverterCall&);
template int ConvertE2K(const ProbeCall&);
template int ConvertE2D(const ConverterCall&);
template int ConvertE2D(const ProbeCall&);
template int ConvertE2D2(const ConverterCall&);
template int ConvertE2D2(const ProbeCall&);
template int ConvertE2S(const ConverterCall&);
template int ConvertE2S(const ProbeCall&);
template int ConvertI2E(const ConverterCall&);
template int ConvertI2E(const ProbeCall&);
template int ConvertI2K(const ConverterCall&);
template int ConvertI2K(const ProbeCall&);
template int ConvertI2D(const ConverterCall&);
template int ConvertI2D(const ProbeCall&);
template int ConvertI2D2(const ConverterCall&);
template int ConvertI2D2(const ProbeCall&);
template int ConvertI2S(const ConverterCall&);
template int ConvertI2S(const ProbeCall&);
template int ConvertK2E(const ConverterCall&);
template int ConvertK2E(const ProbeCall&);
template int ConvertK2I(const ConverterCall&);
template int ConvertK2I(const ProbeCall&);
template int ConvertK2D(const ConverterCall&);
template int ConvertK2D(const ProbeCall&);
template int ConvertK2D2(const ConverterCall&);
template int ConvertK2D2(const ProbeCall&);
template int ConvertK2S(const ConverterCall&);
template int ConvertK2S(const ProbeCall&);
template int ConvertD2I(const ConverterCall&);
template int ConvertD2I(const ProbeCall&);
template int ConvertD2K(const ConverterCall&);
template int ConvertD2K(const ProbeCall&);
template int ConvertD2D2(const ConverterCall&);
template int ConvertD2D2(const ProbeCall&);
template int ConvertD2S(const ConverterCall&);
template int ConvertD2S(const ProbeCall&);
template int ConvertD22E(const ConverterCall&);
template int ConvertD22E(const ProbeCall&);
template int ConvertD22I(const ConverterCall&);
template int ConvertD22I(const ProbeCall&);
template int ConvertD22K(const ConverterCall&);
template int ConvertD22K(const ProbeCall&);
template int ConvertD22D(const ConverterCall&);
template int ConvertD22D(const ProbeCall&);
template int ConvertD22S(const ConverterCall&);
template int ConvertD22S(const ProbeCall&);
template int ConvertS2E(const ConverterCall&);
template int ConvertS2E(const ProbeCall&);
template int ConvertS2I(const ConverterCall&);
template int ConvertS2I(const ProbeCall&);
template int ConvertS2K(const ConverterCall&);
template int ConvertS2K(const ProbeCall&);
template int ConvertS2D(const ConverterCall&);
template int ConvertS2D(const ProbeCall&);
template int ConvertS2D2(const ConverterCall&);
template int ConvertS2D2(const ProbeCall&);

}  // namespace dalu
