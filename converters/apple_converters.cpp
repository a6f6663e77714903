// The Apple converters, one function each, their rules in the order in which they are tried.
//
// Apple stores each letter once, in reading order, as ArabicWin does. Into Dalu2 each letter
// takes its printed form from its neighbours; into Zarnegar import text, which also stores
// letters, the lam-alef ligatures and the letters with hamza are split into a glyph and a mark;
// out of Dalu2 the forms fold back into letters, with the non-joiner 81 after a form that does
// not join the letter after it.
//
// The option value is the Arabic setting. With 0 (Persian text) the bytes C2, F3, F5, F8 and FE
// are alef with madda and the Persian letters peh, tcheh, gaf and jeh, and EC is a hamza written
// after its letter; with any other value (Arabic text) they keep their Arabic meaning: a plain
// alef, lam-alef ligatures and vowel signs.
#include "converters/apple_converters.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "converters/byte_set.h"
#include "converters/joining.h"
#include "converters/line_order.h"
#include "converters/maps_apple.h"
#include "converters/maps_dalu2.h"
#include "converters/runs.h"
#include "converters/sets.h"
#include "converters/table_rules.h"

namespace dalu {

using namespace rules;

namespace {

// ---------------------------------------------------------------------------
// Sets of the Apple coding
// ---------------------------------------------------------------------------

// The letters: a letter followed by one of these joins it.
constexpr ByteSet kLA{0x87, 0x88, 0x89, 0x8A, 0x8B, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8,
                      0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4,
                      0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4,
                      0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xFC};

// The marks: vowel signs and the signs written over a letter. They stand between two letters
// without breaking the join.
constexpr ByteSet kMA{0x94, 0x95, 0x96, 0x97, 0x99, 0x9D, 0x9F, 0xEB, 0xEC, 0xED,
                      0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF8, 0xF9, 0xFA, 0xFE, 0xFF};

// The letters that join the letter after them.
constexpr ByteSet kJA{0x87, 0x88, 0x89, 0x8A, 0xC6, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD,
                      0xCE, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDF,
                      0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE9, 0xEA};

// In Persian text gaf F8 and jeh FE are letters, not the vowel signs they are in Arabic text.
// Peh F3, tcheh F5 and gaf join the letter after them; jeh, like zain, does not.
constexpr ByteSet kPersianLA{kLA, ByteSet{0xF8, 0xFE}};
constexpr ByteSet kPersianMA{0x94, 0x95, 0x96, 0x97, 0x99, 0x9D, 0x9F, 0xEB, 0xEC,
                             0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF9, 0xFA, 0xFF};
constexpr ByteSet kPersianJA{kJA, ByteSet{0xF3, 0xF5, 0xF8}};

// The joining classes a text is read with, by the option value: a letter joins on its left when
// a letter follows, directly or behind one or two marks, and on its right when the letter before
// joins the letter after it. At the end of the text a letter counts as following (a 0 counts
// as a letter), as in the other shaping converters.
constexpr joining::Classes kArabicText{kLA, kJA, kMA, 2, joining::Zero::kLetter};
constexpr joining::Classes kPersianText{kPersianLA, kPersianJA, kPersianMA, 2,
                                        joining::Zero::kLetter};
using AppleLetters = joining::Classes;

// Persian text: alef with madda, gaf, peh, tcheh, jeh.
constexpr ByteSet kPersianLetters{0xC2, 0xF8, 0xF3, 0xF5, 0xFE};

// The phrase keys: each stands for a whole phrase, unless it belongs to Latin text.
constexpr ByteSet kPK{0x58, 0x59, 0x5A, 0x7E, 0x7D, 0x7C, 0x7B, 0x5B, 0x8F};

// A phrase in the target coding, 0-terminated, in the order of kPK.
using PhraseRow = std::array<Byte, 36>;

// Whether the text is Persian, by the option value. Each rule asks it only about the bytes whose
// meaning it changes: the probe for plain bytes notes the question, and a byte whose path asks
// it is left to the converter.
template <class Call>
bool PersianText(const Call& c) {
    return c.option == 0;
}

template <class Call>
const AppleLetters& TextOf(const Call& c) {
    return PersianText(c) ? kPersianText : kArabicText;
}

// The non-joiner, which Dalu2 into Apple writes after a form that does not join the letter after
// it, and after a Latin key byte that would otherwise be read as a phrase.
constexpr Byte kAppleNonJoiner = 0x81;

// A phrase key belongs to Latin text when a Latin letter, digit or sign (30-7E) stands within
// nine bytes after it or before it, looking no further than a control byte, a byte above 7F or
// the start of the buffer. `asApple` gives the Apple byte of each byte of the buffer (the
// identity when the buffer is Apple text).
template <class Call, typename AsApple>
bool LatinAroundKey(const Call& c, AsApple asApple) {
    auto latin = [](Byte b) { return b >= 0x30 && b <= 0x7E; };
    auto stops = [](Byte b) { return b < 0x20 || b > 0x7F; };
    for (std::ptrdiff_t k = 1; k <= 9; ++k) {
        const Byte b = asApple(c.cursor[k]);  // the 0 that ends the buffer stops the look
        if (stops(b)) break;
        if (latin(b)) return true;
    }
    const std::ptrdiff_t before = c.cursor - c.bufferStart;
    for (std::ptrdiff_t k = 1; k <= 9 && k <= before; ++k) {
        const Byte b = asApple(c.cursor[-k]);
        if (stops(b)) break;
        if (latin(b)) return true;
    }
    return false;
}

// A key byte followed by the non-joiner is the Latin sign itself: Dalu2 into Apple writes a
// capital X, Y, Z or one of ~ } | { that stands alone among Persian words so (an "X" in Persian
// text came back as a whole phrase otherwise). The non-joiner is dropped by its own call.
template <class Call>
RuleResult Phrase(const Call& c, const std::array<PhraseRow, 9>& phrases) {
    const int i = IndexOf(kPK, c.cur());
    if (i < 0 || i >= 9 || c.next1 == kAppleNonJoiner) return std::nullopt;
    if (LatinAroundKey(c, [](Byte b) { return b; })) return std::nullopt;
    for (Byte b : phrases[static_cast<std::size_t>(i)]) c.out->Put(b);
    return 1;
}

// ---------------------------------------------------------------------------
// Apple into Dalu2
// ---------------------------------------------------------------------------

// The phrases of the keys, in Dalu2.
constexpr std::array<PhraseRow, 9> kAP2D2Phrases{{
    /* 58 */ {0xAF, 0xF1, 0xFE, 0xF6, 0x20, 0x82, 0xF1, 0xA4, 0xF0, 0xF2},
    /* 59 */ {0xAF, 0xF1, 0xFE, 0xF8, 0xF2, 0x20, 0x82, 0xF1, 0xA4, 0xF0, 0xF2},
    /* 5A */ {0xAF, 0xF1, 0xFE, 0xF3, 0xF8, 0x83, 0x20, 0x82, 0xF1, 0xA4, 0xF0, 0xF2},
    /* 7E */ {0xAF, 0xF1, 0xFE, 0xF8, 0x83, 0x20, 0x82, 0xF1, 0xA4, 0xF0, 0xF2},
    /* 7D */ {0xA0, 0x9B, 0xF3, 0xF8, 0xF2, 0x20, 0x82, 0xF1, 0xF1, 0xF6},
    /* 7C */ {0xA0, 0x9B, 0xF3, 0xF6, 0x20, 0x82, 0xF1, 0xF1, 0xF6},
    /* 7B */ {0xEA, 0x9E, 0xA3, 0x20, 0xA4, 0xA0, 0xF8, 0xF2},
    /* 5B */ {0xEA, 0x9E, 0xA3, 0x20, 0xA4, 0xA0, 0xF6},
    /* 8F */ {0xA8, 0xF1, 0xFC, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0xAF, 0xF1, 0xFE, 0xF6,
              0x20, 0xF9, 0x20, 0x80, 0xF1, 0xF6, 0x20, 0xF9, 0x20, 0xA4, 0xF1, 0xF2},
}};

// Persian text: the Dalu2 form of each Persian letter alone and joined (alef with madda by the
// letter before it, the others by the letter after them; jeh has one form).
constexpr Parallel kPersianAlone({0x80, 0xED, 0x8F, 0x98, 0xA2});
constexpr Parallel kPersianJoined({0x81, 0xEE, 0x90, 0x99, 0xA2});

// Arabic text: the signs of hamza with sukun, fatha, kasra and damma, which make an alef before
// them an alef with hamza (below it for kasra).
constexpr ByteSet kHamzaSigns{0x9D, 0xF8, 0xF9, 0xFA};
constexpr int kHamzaWithKasra = 2;

// Alef with madda, alef with hamza above, alef with hamza below, alef: (Dalu2) their forms after
// a joining letter.
constexpr ByteSet kAlefs{0xC2, 0xC3, 0xC5, 0xC7};
constexpr Parallel kJoinedAlefs({0x83, 0x86, 0x88, 0x83});

// Yeh with hamza, ain, ghain, alef maksura, yeh: the letters with four forms.
constexpr ByteSet kFourFormLetters{0xC6, 0xD9, 0xDA, 0xE9, 0xEA};
constexpr std::array<joining::InitialMedialFinal, 5> kFourForms{{
    //                  final medial initial
    joining::FinalMedialInitial(0x8B, 0x8C, 0x8C),  // C6
    joining::FinalMedialInitial(0xAE, 0xE2, 0xAF),  // D9
    joining::FinalMedialInitial(0xE4, 0xE6, 0xE5),  // DA
    joining::FinalMedialInitial(0xFC, 0xFE, 0xFE),  // E9
    joining::FinalMedialInitial(0xFD, 0xFE, 0xFE),  // EA
}};

// The letters with a joining form, and (Dalu2) that form; the map holds the isolated form.
constexpr ByteSet kTwoFormLetters{0x87, 0x88, 0x89, 0x8A, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xD3,
                                  0xD4, 0xD5, 0xD6, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7};
constexpr Parallel kJoiningForms({0x90, 0xEE, 0x99, 0xE8, 0x8E, 0x92, 0x95, 0x97, 0x9B, 0x9D, 0xA4,
                                  0xA6, 0xA8, 0xAA, 0xE8, 0xEA, 0xEC, 0xF1, 0xF3, 0xF5, 0xF8});

// The letters whose form their neighbours choose (the three sets above): the joining classes,
// which the option sets, are asked for them alone, so that any other byte is written by the map
// whatever the option.
constexpr ByteSet kLettersWithForms{kAlefs, ByteSet{kFourFormLetters, kTwoFormLetters}};

// Apple stores numbers in reading order and Dalu2 reversed; both ways take their decisions on
// numbers, Latin text and brackets from line_order.h. Apple is read here as its bytes are in
// Dalu2 (its digits B0-B9, its punctuation A0-BF, its guillemets), and the bytes the way into
// Dalu2 drops (the tab, the signs without a glyph, the non-joiner) part nothing.
constexpr ByteSet kAppleVanishing{0x09, 0x81, 0xDF, 0xE0};
constexpr line_order::LineBytes kAppleLine{&line_order::kDalu2OwnSigns,
                                           &line_order::kDalu2Brackets, 0x19, &kAP2D2Map,
                                           &kAppleVanishing};
// The digits and commas of a number are already Dalu2 bytes when they are written.
constexpr ByteMap kSameInDalu2 = MakeMap({});

// Arabic text: the alef before a hamza sign becomes the alef with hamza, and the sign its vowel.
// A tab between them is skipped.
template <class Call>
RuleResult AlefWithHamzaSign(const Call& c, const AppleLetters& s) {
    int count = 2;
    Byte sign = c.next1;
    if (sign == 0x09) {
        sign = c.next2;
        count = 3;
    }
    // The end of the text is no sign.
    const int j = sign != 0 ? IndexOf(kHamzaSigns, sign) : -1;
    if (j < 0) return std::nullopt;
    const bool joined = joining::JoinedRight(c, s);
    if (j == kHamzaWithKasra) {
        c.out->Put(joined ? 0x88 : 0x87);
    } else {
        c.out->Put(joined ? 0x86 : 0x85);
    }
    c.out->Put(kAP2D2Map[sign]);
    return count;
}

}  // namespace

// Apple into Dalu2.
template <class Call>
int ConvertAP2D2(const Call& c) {
    const Byte cur = c.cur();
    // A 0 byte in the text writes nothing, as everywhere.
    if (cur == 0) return 1;

    // A number is written reversed (a bracket against it is turned below, after the phrase
    // keys, among which are "{", "}" and "[").
    if (line_order::StartsNumber(c, kAppleLine)) {
        return line_order::Number(c, kAppleLine, kSameInDalu2);
    }
    if (!kAppleLine.Vanishes(cur)) line_order::FollowLine(c, kAppleLine);
    // Tab, the two signs without a glyph and the non-joiner: Dalu2 writes the forms instead.
    if (cur == 0x09 || cur == 0xDF || cur == 0xE0 || cur == 0x81) return 1;

    // Persian text: the hamza EC is part of the letter before it.
    if (cur == 0xEC && PersianText(c)) return 1;
    if ((cur == 0xE7 || cur == 0xE8) && c.next1 == 0xEC && PersianText(c)) {
        c.out->Put(cur == 0xE7 ? 0xF7 : 0x89);  // heh or waw with hamza
        return 2;
    }
    // Persian text: a Persian letter, with an EC after it or without.
    if (const int i = IndexOf(kPersianLetters, cur); i >= 0 && PersianText(c)) {
        const bool joined = cur == 0xC2 ? joining::JoinedRight(c, kPersianText)
                                        : joining::JoinsLeft(c, kPersianText);
        c.out->Put(joined ? kPersianJoined[i] : kPersianAlone[i]);
        return 1;
    }

    if (RuleResult n = Phrase(c, kAP2D2Phrases)) return *n;

    if (const Byte b = kAppleLine(cur); Contains(line_order::kDalu2Brackets, b)) {
        c.out->Put(line_order::TurnedDalu2Bracket(b, line_order::AgainstNumber(c, kAppleLine)));
        return 1;
    }

    // A lone CR ends a line.
    if (cur == 0x0D && c.next1 != 0x0A) {
        c.out->Put({0x0D, 0x0A});
        return 1;
    }

    if (cur == 0xC7) {
        if (!PersianText(c)) {
            if (RuleResult n = AlefWithHamzaSign(c, kArabicText)) return *n;
        }
        // Alef and the madda sign: alef with madda.
        if (c.next1 == 0xDE) {
            c.out->Put(joining::JoinedRight(c, TextOf(c)) ? 0x81 : 0x80);
            return 2;
        }
    }
    // Lam and alef: the lam-alef glyph.
    if (cur == 0xE4 && c.next1 == 0xC7) {
        c.out->Put(0xF0);
        return 2;
    }
    // Heh and hamza: heh with hamza.
    if (cur == 0xE7 && c.next1 == 0xC0) {
        c.out->Put(0xF7);
        return 2;
    }
    switch (cur) {
        case 0xFC:  // the ligature of the name of God, as its letters
            c.out->Put({0xF1, 0xF1, 0xF6});
            return 1;
        case 0x93:  // the ellipsis
            c.out->Put({0x2E, 0x2E, 0x2E});
            return 1;
        case 0xF6:  // lam-alef with sukun
            c.out->Put({0xF0, 0x17});
            return 1;
        case 0xF4:  // lam-alef with madda, hamza above, hamza below: the lam, then the alef
        case 0xF5:
        case 0xF7:
            c.out->Put({0xF1, kAP2D2Map[cur]});
            return 1;
        default:
            break;
    }

    if (Contains(kLettersWithForms, cur)) {
        const joining::Sides<Call> joins(c, TextOf(c));
        if (const int i = IndexOf(kAlefs, cur); i >= 0 && joins.right()) {
            c.out->Put(kJoinedAlefs[i]);
            return 1;
        }
        if (const std::optional<Byte> form =
                joining::FourFormOf(c, kFourFormLetters, kFourForms, joins)) {
            c.out->Put(*form);
            return 1;
        }
        if (const int i = IndexOf(kTwoFormLetters, cur); i >= 0 && joins.left()) {
            c.out->Put(kJoiningForms[i]);
            return 1;
        }
    }
    // The map covers 82-FF; below, a byte is written as it stands.
    c.out->Put(cur < 0x82 ? cur : kAP2D2Map[cur]);
    return 1;
}

// ---------------------------------------------------------------------------
// Apple into Zarnegar import text
// ---------------------------------------------------------------------------

namespace {

// The phrases of the keys, in Zarnegar import text.
constexpr std::array<PhraseRow, 9> kAP2ZPhrases{{
    /* 58 */ {0xE1, 0xF1, 0xFD, 0xF9, 0xBF, 0x20, 0x90, 0xF1, 0xA7, 0xF2, 0xF4, 0xBF},
    /* 59 */ {0xE1, 0xF1, 0xFD, 0xF9, 0xF4, 0xBF, 0x20, 0x90, 0xF1, 0xA7, 0xF2, 0xF4, 0xBF},
    /* 5A */ {0xE1, 0xF1, 0xFD, 0xF4, 0xF9, 0x90, 0x20, 0x90, 0xF1, 0xA7, 0xF2, 0xF4, 0xBF},
    /* 7E */ {0xE1, 0xF1, 0xFD, 0xF9, 0x90, 0x20, 0x90, 0xF1, 0xA7, 0xF2, 0xF4, 0xBF},
    /* 7D */ {0xA4, 0x9E, 0xF4, 0xF9, 0xF4, 0xBF, 0x20, 0x90, 0xF1, 0xF1, 0xF9, 0xBF},
    /* 7C */ {0xA4, 0x9E, 0xF4, 0xF9, 0xBF, 0x20, 0x90, 0xF1, 0xF1, 0xF9, 0xBF},
    /* 7B */ {0xEB, 0xA2, 0xA7, 0xBF, 0x20, 0xA7, 0xA4, 0xF9, 0xF4, 0xBF},
    /* 5B */ {0xEB, 0xA2, 0xA7, 0xBF, 0x20, 0xA7, 0xA4, 0xF9, 0xBF},
    /* 8F */ {0xAB, 0xF1, 0xFD, 0xBF, 0x20, 0x90, 0xF1, 0xF1, 0xF9, 0xBF, 0x20, 0xE1, 0xF1,
              0xFD, 0xF9, 0xBF, 0x20, 0xF8, 0x20, 0x8D, 0xF1, 0xF9, 0xBF, 0x20, 0xF8, 0x20,
              0xA7, 0xF1, 0xF4, 0xBF},
}};

// Persian text: the Zarnegar letters of alef with madda, gaf, peh, tcheh and jeh.
constexpr Parallel kZarnegarPersianLetters({0x8D, 0xEF, 0x94, 0x9C, 0xA6});

// Zarnegar writes a hamza as a mark after its carrier, and these glyphs for the lam-alef and
// the lam-alef with madda.
constexpr Byte kHamzaAbove = 0xD5;
constexpr Byte kHamzaBelow = 0xC3;
constexpr Byte kHamzaOnCarrier = 0xC6;
constexpr Byte kShadda = 0xBE;
constexpr Byte kLamAlefGlyph = 0xF2;
constexpr Byte kLamAlefMaddaGlyph = 0xB4;

// Alef with hamza above, alef with hamza below, waw with hamza: the base letter is the map
// entry, the hamza follows.
constexpr ByteSet kLettersWithHamza{0xC3, 0xC5, 0xC4};
constexpr Parallel kHamzaOfLetter({kHamzaAbove, kHamzaBelow, kHamzaOnCarrier});

// The three alefs that a lam before them joins into the lam-alef glyph, and the hamza each
// carries (none for the plain alef C7).
bool IsAlefAfterLam(Byte b) { return b == 0xC3 || b == 0xC5 || b == 0xC7; }
Byte HamzaOfAlef(Byte alef) {
    return alef == 0xC3 ? kHamzaAbove : alef == 0xC5 ? kHamzaBelow : Byte{0};
}

// The guillemets and the doubled angle brackets, which go into import text as a parenthesis
// twice.
constexpr ByteSet kDoubledIntoZarnegar{0x8C, 0x98, 0xFB, 0xFD};

// Lam before an alef: the lam-alef glyph, with the hamza of the alef after it.
template <class Call>
RuleResult LamAlef(const Call& c, const AppleLetters& s) {
    // Lam, madda, alef: the lam-alef with madda.
    if (c.next1 == 0xDE && IsAlefAfterLam(c.next2)) {
        c.out->Put(kLamAlefMaddaGlyph);
        return 3;
    }
    // Lam, a vowel sign, alef: the glyph, the alef's hamza, the sign.
    if (s.Mark(c.next1) && IsAlefAfterLam(c.next2)) {
        c.out->Put(kLamAlefGlyph);
        if (const Byte hamza = HamzaOfAlef(c.next2)) c.out->Put(hamza);
        c.out->Put(kAP2ZMap[c.next1]);
        return 3;
    }
    if (c.next1 == 0xC3 || c.next1 == 0xC5) {
        c.out->Put({kLamAlefGlyph, HamzaOfAlef(c.next1)});
        return 2;
    }
    if (c.next1 == 0xC7) {
        if (c.next2 == 0xDE) {
            c.out->Put(kLamAlefMaddaGlyph);
            return 3;
        }
        c.out->Put(kLamAlefGlyph);
        return 2;
    }
    return std::nullopt;
}

}  // namespace

// Apple into Zarnegar import text. The driver writes "/Far/" before the first byte.
template <class Call>
int ConvertAP2Z(const Call& c) {
    const Byte cur = c.cur();
    if (cur == 0) return 1;

    if (cur == 0x09) return 1;
    if (RuleResult n = Phrase(c, kAP2ZPhrases)) return *n;
    // Apple stores Latin text in reading order; a "(" after it belongs to the Persian text.
    if (runs::StartsZarnegarLatinRun(c)) return runs::ZarnegarLatinRun(c, kAP2ZMap, 0x28);
    if (!Contains(kDoubledIntoZarnegar, cur)) {
        if (RuleResult n = runs::ZarnegarSignAsLatin(c, kAP2ZMap)) return *n;
    }

    // Persian text: the hamza EC, after heh or waw the hamza on its carrier, C6 (it was always
    // the hamza above, which the readers of import text join to an alef: "سؤال" came back
    // "سأال"); the Persian letters.
    if (cur == 0xEC && PersianText(c)) {
        c.out->Put(c.prev1 == 0xE7 || c.prev1 == 0xE8 ? kHamzaOnCarrier : kHamzaAbove);
        return 1;
    }
    if (const int i = IndexOf(kPersianLetters, cur); i >= 0 && PersianText(c)) {
        c.out->Put(kZarnegarPersianLetters[i]);
        return 1;
    }

    // A lone CR ends a line; CR LF goes on to the map.
    if (cur == 0x0D && c.next1 != 0x0A) {
        c.out->Put({0x0D, 0x0A});
        return 1;
    }

    switch (cur) {
        case 0xFC:  // the ligature of the name of God
            c.out->Put({0xF3, 0xF3, 0xBD, 0xF9});
            return 1;
        case 0x93:  // the ellipsis
            c.out->Put({0x2E, 0x2E, 0x2E});
            return 1;
        case 0x99:  // shadda with dammatan, shadda with kasratan
        case 0xFF:
            c.out->Put({kShadda, kAP2ZMap[cur]});
            return 1;
        case 0x9D:  // hamza with sukun
            c.out->Put({kHamzaOnCarrier, 0xB2});
            return 1;
        case 0xF9:  // hamza below with kasra
            c.out->Put({kHamzaBelow, 0xCB});
            return 1;
        default:
            break;
    }
    if (cur == 0x97 && c.next1 == 0xF1) {
        c.out->Put({kShadda, 0xCA});
        return 2;
    }
    // Yeh at the end of a word (no letter after it, directly or behind a mark): its final form.
    if (cur == 0xEA) {
        const AppleLetters& s = TextOf(c);
        auto letterOrMark = [&s](Byte b) { return s.Letter(b) || s.Mark(b); };
        if (!letterOrMark(c.next1) || (s.Mark(c.next1) && !letterOrMark(c.next2))) {
            c.out->Put(0xB0);
            return 1;
        }
    }
    if (cur == 0xE4) {
        if (RuleResult n = LamAlef(c, TextOf(c))) return *n;
    }
    // The lam-alef ligatures: the glyph, then the alef's sign.
    if (cur == 0xF5 || cur == 0xF6 || cur == 0xF7) {
        c.out->Put({kLamAlefGlyph, kAP2ZMap[cur]});
        return 1;
    }
    // The guillemets and the doubled angle brackets: the map's bracket twice.
    if (Contains(kDoubledIntoZarnegar, cur)) {
        c.out->Put({kAP2ZMap[cur], kAP2ZMap[cur]});
        return 1;
    }
    if (const int i = IndexOf(kLettersWithHamza, cur); i >= 0) {
        c.out->Put({kAP2ZMap[cur], kHamzaOfLetter[i]});
        return 1;
    }
    if (cur == 0xC7 && c.next1 == 0xDE) {
        c.out->Put(0x8D);  // alef with madda
        return 2;
    }
    return Mapped(c, kAP2ZMap);
}

// ---------------------------------------------------------------------------
// Dalu2 into Apple
// ---------------------------------------------------------------------------

namespace {

// Persian text: the Dalu2 forms of alef with madda, gaf, peh, tcheh, jeh, heh with hamza and waw
// with hamza, and their Apple letters; the last two are written with the hamza EC after them.
constexpr ByteSet kDalu2PersianForms{0x80, 0x81, 0xED, 0xEE, 0x8F, 0x90,
                                     0x98, 0x99, 0xA2, 0xF7, 0x89};
constexpr Parallel kApplePersianLetters({0xC2, 0xC2, 0xF8, 0xF8, 0xF3, 0xF3,
                                         0xF5, 0xF5, 0xFE, 0xE7, 0xE8});

// The signs of Dalu2 at B0-DF that Apple has no place for, and the ASCII written instead.
struct SignLookAlike {
    Byte dalu2;
    std::string_view ascii;
};
// None is a letter, and the superscripts are no bare digits, so that a number beside one of
// them stays the number it was.
constexpr SignLookAlike kDalu2SignsApple[] = {
    {0xB0, "^"},    // degree sign
    {0xB2, "^2"},   // superscript two
    {0xB3, "^3"},   // superscript three
    {0xBC, "1/4"},  // vulgar fraction one quarter
};

// Lam before alef with madda, alef with hamza above, alef with hamza below: the Apple ligature.
constexpr ByteSet kAlefsAfterLam{0x81, 0x85, 0x87};
constexpr Parallel kAppleLamAlefs({0xF4, 0xF5, 0xF7});

// How Apple writes one Dalu2 byte on its own: a letter form as its letter, with the madda or
// hamza that Apple writes as a sign after it, a mark as its sign.
template <class Call>
void WriteApple(const Call& c, Byte b) {
    // Persian text: the Persian letters.
    if (const int i = IndexOf(kDalu2PersianForms, b); i >= 0 && PersianText(c)) {
        c.out->Put(kApplePersianLetters[i]);
        if (b == 0xF7 || b == 0x89) c.out->Put(0xEC);
        return;
    }
    // Persian text: shadda with fathatan. Its Apple sign FE is jeh there, so the shadda and the
    // fathatan are written one after the other.
    if (b == 0x13 && PersianText(c)) {
        c.out->Put({0xF1, 0xEB});
        return;
    }
    // Arabic text: alef and the madda sign.
    if ((b == 0x80 || b == 0x81) && !PersianText(c)) {
        c.out->Put({kD22APMap[b], 0xDE});
        return;
    }
    if (b == 0xF7) {  // heh and the hamza
        c.out->Put({0xE7, 0xC0});
        return;
    }
    // The signs Dalu2 keeps at B0-DF are Apple digits and letters there ("°" came back as the
    // digit 3): Apple has none of them, so each is written as its ASCII look-alike.
    for (const SignLookAlike& sign : kDalu2SignsApple) {
        if (sign.dalu2 == b) {
            for (char ch : sign.ascii) c.out->Put(static_cast<Byte>(ch));
            return;
        }
    }
    c.out->Put(kD22APMap[b]);
}

// Whether Apple into Dalu2 would read the Latin key byte at the cursor as a phrase: outside
// Latin text, as Apple sees the bytes written around it.
template <class Call>
bool ReadAsPhrase(const Call& c) {
    const Byte cur = c.cur();
    if (cur >= 0x80 || !Contains(kPK, kD22APMap[cur])) return false;
    return !LatinAroundKey(c, [](Byte b) { return kD22APMap[b]; });
}

}  // namespace

// Dalu2 into Apple.
template <class Call>
int ConvertD22AP(const Call& c) {
    const Byte cur = c.cur();
    // A 0 byte in the text writes nothing.
    if (cur == 0) return 1;
    // A number comes out in reading order, and a bracket against it turned back.
    if (line_order::StartsNumber(c, line_order::kDalu2Line)) {
        return line_order::Number(c, line_order::kDalu2Line, kD22APMap);
    }
    line_order::FollowLine(c, line_order::kDalu2Line);
    if (Contains(line_order::kDalu2Brackets, cur)) {
        const bool turned = line_order::AgainstNumber(c, line_order::kDalu2Line);
        c.out->Put(kD22APMap[line_order::TurnedDalu2Bracket(cur, turned)]);
        // { and } are phrase keys as well.
        if (ReadAsPhrase(c)) c.out->Put(kAppleNonJoiner);
        return 1;
    }
    if (RuleResult n = LineBreak(c)) return *n;

    // Persian text: the lam-alef glyph and the lam before alef or alef with hamza: lam, then
    // the alef. Apple's lam-alef ligatures F3 and F5 are letters in Persian text.
    if ((cur == 0xF0 || cur == 0xF1) && PersianText(c)) {
        if (cur == 0xF0) {
            c.out->Put({0xE4, 0xC7});
            return 1;
        }
        if (c.next1 == 0x83 || c.next1 == 0x85 || c.next1 == 0x86) {
            c.out->Put({0xE4, c.next1 == 0x83 ? Byte{0xC7} : Byte{0xC3}});
            return 2;
        }
    }

    // A form that does not join the next letter, before a letter: the non-joiner after it (and
    // after the mark between them).
    if (Contains(sets::kFN2, cur) && joining::JoinsLeft(c, joining::kDalu2LetterAfterSign)) {
        WriteApple(c, cur);
        if (Contains(sets::kMK, c.next1)) {
            WriteApple(c, c.next1);
            c.out->Put(kAppleNonJoiner);
            return 2;
        }
        c.out->Put(kAppleNonJoiner);
        return 1;
    }

    // Lam before alef with madda or hamza: one Apple ligature. A lam that ends the text stays a
    // lam.
    if (cur == 0xF1 && c.next1 != 0) {
        if (const int i = IndexOf(kAlefsAfterLam, c.next1); i >= 0) {
            c.out->Put(kAppleLamAlefs[i]);
            return 2;
        }
    }

    // A Latin key byte that Apple into Dalu2 would take for a phrase: the non-joiner after it
    // keeps it a letter.
    if (ReadAsPhrase(c)) {
        c.out->Put({kD22APMap[cur], kAppleNonJoiner});
        return 1;
    }

    WriteApple(c, cur);
    return 1;
}

// The call types the converters are compiled for.
template int ConvertAP2D2(const ConverterCall&);
template int ConvertAP2D2(const ProbeCall&);
template int ConvertAP2Z(const ConverterCall&);
template int ConvertAP2Z(const ProbeCall&);
template int ConvertD22AP(const ConverterCall&);
template int ConvertD22AP(const ProbeCall&);

}  // namespace dalu
