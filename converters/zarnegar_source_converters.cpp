// The converters out of Zarnegar text, both variants: import text (one code per letter, letter
// forms chosen here) and the body of a Zarnegar document (glyph codes, marks after their base).
//
// All bytes are Zarnegar bytes unless a comment names the target coding.
#include "converters/zarnegar_source_converters.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

#include "converters/byte_set.h"
#include "converters/joining.h"
#include "converters/maps_dalu2.h"
#include "converters/maps_zarnegar_source.h"
#include "converters/runs.h"

namespace dalu {

namespace {

// ---------------------------------------------------------------------------
// Import text: the sets every plain-text variant tests.
// ---------------------------------------------------------------------------

// Marks (vowel signs, hamza, madda, shadda); they sit between two letters without breaking the
// join.
constexpr ByteSet kZM{0xB1, 0xB2, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xC1,
                      0xC2, 0xC3, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0,
                      0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xDB, 0xDC, 0xDE, 0xDF};

// The letters: a letter followed by one of these joins it.
constexpr ByteSet kZL{0x8B, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E,
                      0xA0, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA9, 0xAB, 0xAD,
                      0xAF, 0xB0, 0xB4, 0xC5, 0xDD, 0xE0, 0xE1, 0xE5, 0xE9, 0xEB,
                      0xED, 0xEF, 0xF1, 0xF2, 0xF4, 0xF6, 0xF8, 0xF9, 0xFC, 0xFD};

// The letters that join the letter after them.
constexpr ByteSet kZD{0x8B, 0x8E, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0,
                      0xA7, 0xA9, 0xAB, 0xAD, 0xAF, 0xB0, 0xC5, 0xE0, 0xE1, 0xE5,
                      0xE9, 0xEB, 0xED, 0xEF, 0xF1, 0xF4, 0xF6, 0xF9, 0xFD};

// The letters with four forms: ain, ghain, heh, yeh with hamza, yeh.
constexpr ByteSet kZS{0xB0, 0xE1, 0xE5, 0xF9, 0xFD};

// The letters with a joining form ...
constexpr ByteSet kZ4{0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA7, 0xA9,
                      0xAB, 0xAD, 0xC5, 0xE9, 0xEB, 0xED, 0xEF, 0xF1, 0xF4, 0xF6};

// ... and, among them, those that the tailed codings (Erab, Dalu, Sayeh) write as a body and a
// separate tail where they do not join: a narrow tail for the first group, a wide one for the
// second (seen, sheen, sad, dad).
constexpr ByteSet kZTNarrow{0x92, 0x94, 0x96, 0x98, 0xE9, 0xED, 0xC5, 0xEF};
constexpr ByteSet kZTWide{0xA7, 0xA9, 0xAB, 0xAD};

using joining::InitialMedialFinal;

// Whether the letter at the cursor joins on its left (a letter of ZL follows) and on its right
// (the letter before is one of ZD). Up to two marks in between do not break the join. A 0 counts
// as a letter, so at the end of the text a letter joins on its left.
constexpr joining::Classes kZarnegarJoining{kZL, kZD, kZM, 2, joining::Zero::kLetter};
template <class Call>
using Joins = joining::Sides<Call>;

// A four-form letter: both sides joined give the medial form, the left side alone the initial,
// the right side alone the final; a letter joined on neither side goes on to the default.
template <class Call>
RuleResult FourForms(const Call& c, const std::array<InitialMedialFinal, 5>& forms,
                     const Joins<Call>& joins) {
    const std::optional<Byte> form = joining::FourFormOf(c, kZS, forms, joins);
    if (!form) return std::nullopt;
    c.out->Put(*form);
    return 1;
}

// A letter of Z4: its joining form when a letter follows; otherwise, for the tailed targets,
// the map's form and the tail glyph.
template <class Call>
RuleResult JoiningForm(const Call& c, const Parallel<20>& forms, const Joins<Call>& joins,
                       const ByteMap& map, Byte narrowTail, Byte wideTail) {
    const Byte cur = c.cur();
    const int i = IndexOf(kZ4, cur);
    if (i < 0) return std::nullopt;
    if (joins.left()) {
        c.out->Put(forms[i]);
        return 1;
    }
    if (narrowTail != 0 && Contains(kZTNarrow, cur)) {
        c.out->Put({map[cur], narrowTail});
        return 1;
    }
    if (wideTail != 0 && Contains(kZTWide, cur)) {
        c.out->Put({map[cur], wideTail});
        return 1;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Import text into Dalu2.
// ---------------------------------------------------------------------------

constexpr ByteSet kZ2D2PlainDrop{0xBF, 0xC0, 0xD9, 0xDA};

// Shadda before fatha, kasra, damma, fathatan, kasratan, dammatan, sukun: (Dalu2) one mark.
constexpr ByteSet kZ2D2ShaddaMarks{0xD6, 0xDB, 0xD7, 0xD8, 0xC7, 0xDC, 0xCD};
constexpr Parallel kZ2D2ShaddaForms({0x0C, 0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15});

// Alef, waw, heh, yeh: the letters that carry hamza; hamza above, hamza below, hamza on waw, heh
// or yeh.
constexpr ByteSet kZ2D2Carriers{0x90, 0xF8, 0xF9, 0xFD};
constexpr ByteSet kZ2D2Hamzas{0xD5, 0xC3, 0xC6};
// (Dalu2) alef with hamza above or below, alone and after a joining letter ...
constexpr Parallel kZ2D2AlefHamza({0x85, 0x87});
constexpr Parallel kZ2D2JoinedAlefHamza({0x86, 0x88});
// ... and each carrier with the hamza mark of waw, heh or yeh.
constexpr Parallel kZ2D2CarrierHamza({0x85, 0x89, 0xF7, 0x8A});
constexpr Parallel kZ2D2JoinedCarrierHamza({0x86, 0x89, 0xF7, 0x8B});

// The marks that lam-alef and alef keep after them.
constexpr ByteSet kZ2D2AlefMarks{0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xC3, 0xC6, 0xCE, 0xD5};

// Alef with madda and alef, and (Dalu2) their forms after a joining letter.
constexpr ByteSet kZ2D2Alefs{0x8D, 0x90};
constexpr Parallel kZ2D2JoinedAlefs({0x81, 0x83});

constexpr std::array<InitialMedialFinal, 5> kZ2D2FourForms{{
    {0xFE, 0xFE, 0xFD},  // B0
    {0xAF, 0xE2, 0xAE},  // E1
    {0xE5, 0xE6, 0xE4},  // E5
    {0xF8, 0xF8, 0xF6},  // F9
    {0xFE, 0xFE, 0xFC},  // FD
}};
constexpr Parallel kZ2D2JoiningForms({0x8E, 0x90, 0x92, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0xA4, 0xA6,
                                      0xA8, 0xAA, 0xEC, 0xE8, 0xEA, 0xEC, 0xEE, 0xF1, 0xF3, 0xF5});

template <class Call>
RuleResult Z2D2PlainLetters(const Call& c, const Joins<Call>& joins) {
    const Byte cur = c.cur();

    // Shadda and the vowel sign after it are one Dalu2 mark.
    if (cur == 0xBE && c.next1 != 0) {
        if (const int j = IndexOf(kZ2D2ShaddaMarks, c.next1); j >= 0) {
            c.out->Put(kZ2D2ShaddaForms[j]);
            return 2;
        }
    }

    // Lam-alef with madda.
    if (cur == 0xB4) {
        c.out->Put({0xF1, 0x81});
        return 1;
    }

    // A hamza mark after its carrier, also with the byte BF between them, becomes the letter
    // with hamza.
    if (const int i = IndexOf(kZ2D2Carriers, cur); i >= 0 && c.next1 != 0) {
        int j = IndexOf(kZ2D2Hamzas, c.next1);
        if (j < 0 && c.next1 == 0xBF && c.next2 != 0) j = IndexOf(kZ2D2Hamzas, c.next2);
        if (j == 0 || j == 1) {
            c.out->Put(joins.right() ? kZ2D2JoinedAlefHamza[j] : kZ2D2AlefHamza[j]);
            return 2;
        }
        if (j == 2) {
            c.out->Put(joins.right() ? kZ2D2JoinedCarrierHamza[i] : kZ2D2CarrierHamza[i]);
            return 2;
        }
    }

    // Lam-alef and alef with a mark: the alef form with hamza, then the mark.
    if (cur == 0xF2 && Contains(kZ2D2AlefMarks, c.next1)) {
        c.out->Put({0xF1, c.next1 == 0xC3 ? Byte{0x88} : Byte{0x86}, kZ2D2PlainMap[c.next1]});
        return 2;
    }
    if (cur == 0x90 && Contains(kZ2D2AlefMarks, c.next1)) {
        const bool below = c.next1 == 0xC3;
        if (joins.right()) {
            c.out->Put(below ? 0x88 : 0x86);
        } else {
            c.out->Put(below ? 0x87 : 0x85);
        }
        c.out->Put(kZ2D2PlainMap[c.next1]);
        return 2;
    }

    if (const int j = IndexOf(kZ2D2Alefs, cur); j >= 0 && joins.right()) {
        c.out->Put(kZ2D2JoinedAlefs[j]);
        return 1;
    }
    if (RuleResult n = FourForms(c, kZ2D2FourForms, joins)) return *n;
    if (RuleResult n = JoiningForm(c, kZ2D2JoiningForms, joins, kZ2D2PlainMap, 0, 0)) return *n;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Import text into Erab.
// ---------------------------------------------------------------------------

constexpr ByteSet kZ2EPlainDrop{0xBF, 0xC3, 0xC6, 0xD5, 0xCA, 0xD8, 0xDE, 0xDF};

// Lam-alef with hamza on waw, heh or yeh before fatha, damma or kasra: (Erab) one glyph each.
constexpr ByteSet kZ2ELamAlefVowels{0xC8, 0xCB, 0xC9};
constexpr Parallel kZ2ELamAlefHamza({0xED, 0xEE, 0xEF});

// Waw, yeh and alef maksura with the hamza mark C6: (Erab) the letter with hamza.
constexpr ByteSet kZ2EHamzaCarriers{0xF8, 0xFD, 0xFC};
constexpr Parallel kZ2ECarrierHamza({0x8A, 0x8B, 0x8C});

// Hamza above and below, and (Erab) the alef with each, alone and after a joining letter.
constexpr ByteSet kZ2EAlefHamzas{0xD5, 0xC3};
constexpr Parallel kZ2EAlefWithHamza({0x85, 0x87});
constexpr Parallel kZ2EJoinedAlefWithHamza({0x86, 0x88});

// Alef with madda, alef, teh marbuta, and (Erab) their forms after a joining letter.
constexpr ByteSet kZ2EJoinedRight{0x8D, 0x90, 0xDD};
constexpr Parallel kZ2EJoinedRightForms({0x81, 0x83, 0x92});

constexpr std::array<InitialMedialFinal, 5> kZ2EFourForms{{
    {0xFD, 0xFD, 0xFB},  // B0
    {0xDD, 0xD9, 0xAF},  // E1
    {0xE1, 0xE0, 0xDF},  // E5
    {0xF8, 0xF7, 0xF6},  // F9
    {0xFD, 0xFD, 0xFE},  // FD
}};
constexpr Parallel kZ2EJoiningForms({0x8E, 0x90, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA5, 0xA7,
                                     0xA9, 0xAB, 0xE7, 0xE3, 0xE5, 0xE7, 0xE9, 0xF0, 0xF2, 0xF4});

template <class Call>
RuleResult Z2EPlainLetters(const Call& c, const Joins<Call>& joins) {
    const Byte cur = c.cur();

    // The C6 after the lam-alef is dropped at the next position.
    if (cur == 0xF2 && c.next1 == 0xC6 && c.next2 != 0) {
        if (const int j = IndexOf(kZ2ELamAlefVowels, c.next2); j >= 0) {
            c.out->Put(kZ2ELamAlefHamza[j]);
            return 1;
        }
    }
    if (const int j = IndexOf(kZ2EHamzaCarriers, cur); j >= 0 && c.next1 == 0xC6) {
        c.out->Put(kZ2ECarrierHamza[j]);
        return 1;
    }
    // Alef with hamza above (D5) or below (C3), alone or after a joining letter: (Erab) one glyph
    // each, as through Dalu2. (Without this rule the hamza was dropped and the alef kept.)
    if (const int j = IndexOf(kZ2EAlefHamzas, c.next1); cur == 0x90 && c.next1 != 0 && j >= 0) {
        c.out->Put(joins.right() ? kZ2EJoinedAlefWithHamza[j] : kZ2EAlefWithHamza[j]);
        return 2;
    }
    if (const int j = IndexOf(kZ2EJoinedRight, cur); j >= 0 && joins.right()) {
        c.out->Put(kZ2EJoinedRightForms[j]);
        return 1;
    }
    if (RuleResult n = FourForms(c, kZ2EFourForms, joins)) return *n;
    // Erab writes the tails as D2 (narrow) and D3 (wide).
    return JoiningForm(c, kZ2EJoiningForms, joins, kZ2EPlainMap, 0xD2, 0xD3);
}

// ---------------------------------------------------------------------------
// Import text into IranSystem, whose isolated and final forms are the import-text bytes.
// ---------------------------------------------------------------------------

constexpr ByteSet kZ2IPlainDrop{0xBF, 0xC3, 0xC6, 0xD5, 0xCA, 0xD8, 0xDE, 0xDF, 0xE4};

constexpr std::array<InitialMedialFinal, 5> kZ2IFourForms{{
    {0xFE, 0xFE, 0xFC},  // B0
    {0xE4, 0xE3, 0xE2},  // E1
    {0xE8, 0xE7, 0xE6},  // E5
    {0xFB, 0xFA, 0xF9},  // F9
    {0xFE, 0xFE, 0xFC},  // FD
}};
constexpr Parallel kZ2IJoiningForms({0x93, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0x9F, 0xA1, 0xA8, 0xAA,
                                     0xAC, 0xAE, 0xEE, 0xEA, 0xEC, 0xEE, 0xF0, 0xF3, 0xF5, 0xF7});

template <class Call>
RuleResult Z2IPlainLetters(const Call& c, const Joins<Call>& joins) {
    // Alef after a joining letter.
    if (c.cur() == 0x90 && joins.right()) {
        c.out->Put(0x91);
        return 1;
    }
    if (RuleResult n = FourForms(c, kZ2IFourForms, joins)) return *n;
    return JoiningForm(c, kZ2IJoiningForms, joins, kZ2IPlainMap, 0, 0);
}

// ---------------------------------------------------------------------------
// Import text into Dalu.
// ---------------------------------------------------------------------------

constexpr ByteSet kZ2DPlainDrop{0xBF, 0xC3, 0xC6, 0xD5, 0xCA, 0xD8, 0xDE, 0xDF};

// Alef and teh marbuta after a joining letter: (Dalu) their joined forms.
constexpr ByteSet kZ2DJoinedRight{0x90, 0xDD};
constexpr Parallel kZ2DJoinedRightForms({0x93, 0xB5});

// Alef and lam-alef with hamza above (D5) or below (C3): (Dalu) one glyph each.
constexpr ByteSet kZ2DHamzaBases{0x90, 0xF2};
constexpr Parallel kZ2DHamzaAbove({0xBE, 0xB8});
constexpr Parallel kZ2DHamzaBelow({0xBD, 0xC1});

constexpr std::array<InitialMedialFinal, 5> kZ2DFourForms{{
    {0xFB, 0xFB, 0xB6},  // B0
    {0xE1, 0xE2, 0xE4},  // E1
    {0xE5, 0xE6, 0xE8},  // E5
    {0xF7, 0xF8, 0xFA},  // F9
    {0xFB, 0xFB, 0xFC},  // FD
}};
constexpr Parallel kZ2DJoiningForms({0x96, 0x97, 0x98, 0x99, 0x9A, 0x9C, 0x9E, 0xA0, 0xA7, 0xA9,
                                     0xAB, 0xAD, 0xEC, 0xE9, 0xEA, 0xEC, 0xED, 0xEF, 0xF1, 0xF3});

template <class Call>
RuleResult Z2DPlainLetters(const Call& c, const Joins<Call>& joins) {
    const Byte cur = c.cur();

    // Alef with madda after a joining letter.
    if (cur == 0x8D && joins.right()) {
        c.out->Put(0xC2);
        return 1;
    }
    // The hamza comes before the joined forms: after them, as the rules once stood, an alef
    // with hamza after a joining letter became the plain joined alef ("تأخیر" came out "تاخیر").
    if (const int j = IndexOf(kZ2DHamzaBases, cur); j >= 0 && c.next1 == 0xD5) {
        c.out->Put(cur == 0x90 && joins.right() ? Byte{0xBF} : kZ2DHamzaAbove[j]);
        return 2;
    }
    if (const int j = IndexOf(kZ2DHamzaBases, cur); j >= 0 && c.next1 == 0xC3) {
        c.out->Put(cur == 0x90 && joins.right() ? Byte{0xC0} : kZ2DHamzaBelow[j]);
        return 2;
    }
    if (const int j = IndexOf(kZ2DJoinedRight, cur); j >= 0 && joins.right()) {
        c.out->Put(kZ2DJoinedRightForms[j]);
        return 1;
    }
    // Waw with hamza.
    if (cur == 0xF8 && c.next1 == 0xC6) {
        c.out->Put(0xF6);
        return 2;
    }
    if (RuleResult n = FourForms(c, kZ2DFourForms, joins)) return *n;
    // Dalu writes the tails as 8E (narrow) and 8F (wide).
    return JoiningForm(c, kZ2DJoiningForms, joins, kZ2DPlainMap, 0x8E, 0x8F);
}

// ---------------------------------------------------------------------------
// Import text into Sayeh.
// ---------------------------------------------------------------------------

constexpr ByteSet kZ2SPlainDrop{0xBF, 0xC3, 0xC6, 0xD5, 0xCA, 0xD8, 0xDE, 0xDF};

// Fathatan, dammatan, kasratan after an alef that starts a word: (Sayeh) alef with tanvin.
constexpr ByteSet kZ2STanvin{0xC7, 0xCC, 0xD4};

constexpr std::array<InitialMedialFinal, 5> kZ2SFourForms{{
    {0xFD, 0xFD, 0xFC},  // B0
    {0xE5, 0xE4, 0xE3},  // E1
    {0xE9, 0xE8, 0xE7},  // E5
    {0xFA, 0xF9, 0xF8},  // F9
    {0xFD, 0xFD, 0xFC},  // FD
}};
constexpr Parallel kZ2SJoiningForms({0x93, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0x9F, 0xA2, 0xA9, 0xAB,
                                     0xAD, 0xAF, 0xED, 0xEA, 0xEC, 0xED, 0xEE, 0xF1, 0xF3, 0xF5});

template <class Call>
RuleResult Z2SPlainLetters(const Call& c, const Joins<Call>& joins) {
    const Byte cur = c.cur();

    if (cur == 0x90) {
        if (joins.right()) {
            // Alef after a joining letter, with hamza above when D5 follows.
            if (c.next1 == 0xD5) {
                c.out->Put(0x8E);
                return 2;
            }
            c.out->Put(0x8C);
            return 1;
        }
        if (Contains(kZ2STanvin, c.next1)) {
            c.out->Put(0x8A);
            return 2;
        }
    }
    // Waw with hamza.
    if (cur == 0xF8 && c.next1 == 0xC6) {
        c.out->Put(0x8F);
        return 2;
    }
    // Teh marbuta after a joining letter: (Sayeh) its joined form, as through Dalu2.
    if (cur == 0xDD && joins.right()) {
        c.out->Put(0xF8);
        return 1;
    }
    if (RuleResult n = FourForms(c, kZ2SFourForms, joins)) return *n;
    // Sayeh writes the tails as 90 (narrow) and A0 (wide).
    return JoiningForm(c, kZ2SJoiningForms, joins, kZ2SPlainMap, 0x90, 0xA0);
}

// ---------------------------------------------------------------------------
// The plain-text variant: the steps every member shares.
// ---------------------------------------------------------------------------

template <class Call>
struct PlainMember {
    const ByteSet* drop;
    bool dropMarks;  // the target has no marks: every byte of ZM is dropped
    const ByteMap* map;
    RuleResult (*letters)(const Call&, const Joins<Call>&);
    bool isZ2D2;
    // The guillemets of the target: what the converter out of Dalu2 into the target writes for
    // Dalu2's guillemets 1F and 1E.
    Byte openingGuillemet;
    Byte closingGuillemet;
};

// The state word says whether the text is inside a "/Lat/" stretch (not 0) or not (0); it
// holds from the switch to the next one, across chunks and lines, and starts each file at the
// value the driver gives. Nothing else carries from one position to the next, so that the
// bytes whose rule looks no further than themselves are written by the driver's byte map.
template <class Call>
int ConvertPlain(const Call& c, const PlainMember<Call>& m) {
    const Byte cur = c.cur();

    // A 0 byte in the text is dropped too.
    if (ContainsOrEnd(*m.drop, cur) || (m.dropMarks && Contains(kZM, cur))) return 1;
    // A tatweel after a letter or sign only draws out the join; Dalu2 leaves it out.
    if (m.isZ2D2 && cur == 0x8B && c.prev1 >= 0x41) return 1;

    // The script switches; their last two bytes are not looked at.
    if (cur == 0x2F && c.next2 == 0x61 && (c.next1 == 0x4C || c.next1 == 0x46)) {
        *c.state = c.next1 == 0x4C ? 1 : 0;
        return 5;
    }

    // Latin text passes unchanged, but for two bytes that import text uses for its own signs.
    if (*c.state != 0) {
        if (cur == 0xA6) return 1;
        c.out->Put(cur == 0xA8 ? Byte{0x27} : cur);
        return 1;
    }

    // Doubled brackets are the guillemets. (Into Erab, IranSystem, Dalu and Sayeh they were
    // written as the two brackets, so "«" came out as "((", where Dalu2 in between gives the
    // target's own guillemet or its look-alike.)
    if ((cur == 0x28 || cur == 0x29) && c.next1 == cur) {
        c.out->Put(cur == 0x28 ? m.openingGuillemet : m.closingGuillemet);
        return 2;
    }

    const Joins<Call> joins(c, kZarnegarJoining);
    if (RuleResult n = m.letters(c, joins)) return *n;
    c.out->Put((*m.map)[cur]);
    return 1;
}

template <class Call>
constexpr PlainMember<Call> kZ2EPlain{&kZ2EPlainDrop,         false,          &kZ2EPlainMap,
                                      Z2EPlainLetters<Call>,  false,          kD22EMap[0x1F],
                                      kD22EMap[0x1E]};
template <class Call>
constexpr PlainMember<Call> kZ2IPlain{&kZ2IPlainDrop,         true,           &kZ2IPlainMap,
                                      Z2IPlainLetters<Call>,  false,          kD22IMap[0x1F],
                                      kD22IMap[0x1E]};
template <class Call>
constexpr PlainMember<Call> kZ2DPlain{&kZ2DPlainDrop,         true,           &kZ2DPlainMap,
                                      Z2DPlainLetters<Call>,  false,          kD22DMap[0x1F],
                                      kD22DMap[0x1E]};
template <class Call>
constexpr PlainMember<Call> kZ2D2Plain{&kZ2D2PlainDrop,        false,          &kZ2D2PlainMap,
                                       Z2D2PlainLetters<Call>, true,           0x1F,
                                       0x1E};
template <class Call>
constexpr PlainMember<Call> kZ2SPlain{&kZ2SPlainDrop,         true,           &kZ2SPlainMap,
                                      Z2SPlainLetters<Call>,  false,          kD22SMap[0x1F],
                                      kD22SMap[0x1E]};

// ---------------------------------------------------------------------------
// Documents: the symbol-font phrases.
// ---------------------------------------------------------------------------

// The characters of the symbol font that stand for phrases (index 0 to 13) or for the two
// guillemets (14 and 15).
constexpr std::string_view kSymbolCharacters = "123456789:;<=>()";

// One phrase, 0-terminated, in the target coding (at most 29 bytes).
using Phrase = std::array<Byte, 30>;
using Phrases = std::array<Phrase, 16>;

// The phrases in Dalu2, in the order of kSymbolCharacters. The other codings hold the same
// phrases, written as the converters out of Dalu2 write them.
// clang-format off
constexpr Phrases kDalu2Phrases{{
    {0xEA, 0x9E, 0xA3, 0x20, 0xA4, 0xA0, 0xF6},
    {0xA0, 0xAA, 0xFC, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0xAF, 0xF5, 0xF6},
    {0xAF, 0xF1, 0xFE, 0xF8, 0x83, 0x20, 0x82, 0xF1, 0xA4, 0xF0, 0xF2},
    {0xA0, 0x9B, 0xF3, 0xF8, 0xF2, 0x20, 0x82, 0xF1, 0xF1, 0xF6},
    {0xEA, 0x9E, 0xA3, 0x20, 0xA4, 0xA0, 0xF8, 0xF2},
    {0xA8, 0xF1, 0xFC, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0xAF, 0xF1, 0xFE, 0xF6, 0x20, 0xF9, 0x80,
     0xF1, 0xF6, 0x20, 0xF9, 0xA4, 0xF1, 0xF2},
    {0xAF, 0xF1, 0xFE, 0xF6, 0x20, 0x82, 0xF1, 0xA4, 0xF0, 0xF2},
    {0xAF, 0xF1, 0xFE, 0xF8, 0xF3, 0x83, 0x20, 0x82, 0xF1, 0xA4, 0xF0, 0xF2},
    {0xA8, 0xF1, 0xFC, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0xAF, 0xF1, 0xFE, 0xF6, 0x20, 0xF9, 0x80,
     0xF1, 0xF6},
    {0xAF, 0xF1, 0xFE, 0xF8, 0xF2, 0x20, 0x82, 0xF1, 0xA4, 0xF0, 0xF2},
    {0xA0, 0x9B, 0xF3, 0xF6, 0x20, 0x82, 0xF1, 0xF1, 0xF6},
    {0xA0, 0x9B, 0xF3, 0xF8, 0xF3, 0x83, 0x20, 0x82, 0xF1, 0xF1, 0xF6},
    {0x8E, 0xA4, 0xF2, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0x82, 0xF1, 0xA0, 0x9B, 0xF3, 0xF4, 0x20,
     0x82, 0xF1, 0xA0, 0x9B, 0xFE, 0xF2},
    {0xA8, 0xF1, 0xFC, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0xAF, 0xF1, 0xFE, 0xF6, 0x20, 0xF9, 0xA4,
     0xF1, 0xF2},
    {0x1F},
    {0x1E},
}};

// The same phrases in the other targets, as Dalu2 into Erab (D22E), into IranSystem (D22I), into
// Dalu (D22D) and into Sayeh (D22S) write them. The guillemets become angle brackets there.
constexpr Phrases kErabPhrases{{
    {0xE5, 0x9F, 0xA4, 0xD3, 0x20, 0xA5, 0xA1, 0xF5},
    {0xA1, 0xAB, 0xFE, 0x20, 0x82, 0xF0, 0xF0, 0xF6, 0x20, 0xDD, 0xF4, 0xF6},
    {0xDD, 0xF0, 0xFD, 0xF7, 0x83, 0x20, 0x82, 0xF0, 0xA5, 0xEC, 0xF1},
    {0xA1, 0x9C, 0xF2, 0xF7, 0xF1, 0x20, 0x82, 0xF0, 0xF0, 0xF6},
    {0xE5, 0x9F, 0xA4, 0xD3, 0x20, 0xA5, 0xA1, 0xF8, 0xF1},
    {0xA9, 0xF0, 0xFE, 0x20, 0x82, 0xF0, 0xF0, 0xF6, 0x20, 0xDD, 0xF0, 0xFD, 0xF6, 0x20, 0xF9, 0x80,
     0xF0, 0xF6, 0x20, 0xF9, 0xA5, 0xF0, 0xF1},
    {0xDD, 0xF0, 0xFD, 0xF6, 0x20, 0x82, 0xF0, 0xA5, 0xEC, 0xF1},
    {0xDD, 0xF0, 0xFD, 0xF7, 0xF2, 0x83, 0x20, 0x82, 0xF0, 0xA5, 0xEC, 0xF1},
    {0xA9, 0xF0, 0xFE, 0x20, 0x82, 0xF0, 0xF0, 0xF6, 0x20, 0xDD, 0xF0, 0xFD, 0xF6, 0x20, 0xF9, 0x80,
     0xF0, 0xF6},
    {0xDD, 0xF0, 0xFD, 0xF7, 0xF1, 0x20, 0x82, 0xF0, 0xA5, 0xEC, 0xF1},
    {0xA1, 0x9C, 0xF2, 0xF6, 0x20, 0x82, 0xF0, 0xF0, 0xF6},
    {0xA1, 0x9C, 0xF2, 0xF7, 0xF2, 0x83, 0x20, 0x82, 0xF0, 0xF0, 0xF6},
    {0x8E, 0xA5, 0xF1, 0x20, 0x82, 0xF0, 0xF0, 0xF6, 0x20, 0x82, 0xF0, 0xA1, 0x9C, 0xF2, 0xF3, 0x20,
     0x82, 0xF0, 0xA1, 0x9C, 0xFD, 0xF1},
    {0xA9, 0xF0, 0xFE, 0x20, 0x82, 0xF0, 0xF0, 0xF6, 0x20, 0xDD, 0xF0, 0xFD, 0xF6, 0x20, 0xF9, 0xA5,
     0xF0, 0xF1},
    {0x3C},
    {0x3E},
}};
constexpr Phrases kIranSystemPhrases{{
    {0xEC, 0xA2, 0xA7, 0x20, 0xA8, 0xA4, 0xF9},
    {0xA4, 0xAE, 0xFC, 0x20, 0x90, 0xF3, 0xF3, 0xF9, 0x20, 0xE4, 0xF7, 0xF9},
    {0xE4, 0xF3, 0xFE, 0xFA, 0x91, 0x20, 0x90, 0xF3, 0xA8, 0xF2, 0xF4},
    {0xA4, 0x9F, 0xF5, 0xFA, 0xF4, 0x20, 0x90, 0xF3, 0xF3, 0xF9},
    {0xEC, 0xA2, 0xA7, 0x20, 0xA8, 0xA4, 0xFB, 0xF4},
    {0xAC, 0xF3, 0xFC, 0x20, 0x90, 0xF3, 0xF3, 0xF9, 0x20, 0xE4, 0xF3, 0xFE, 0xF9, 0x20, 0xF8, 0x8D,
     0xF3, 0xF9, 0x20, 0xF8, 0xA8, 0xF3, 0xF4},
    {0xE4, 0xF3, 0xFE, 0xF9, 0x20, 0x90, 0xF3, 0xA8, 0xF2, 0xF4},
    {0xE4, 0xF3, 0xFE, 0xFA, 0xF5, 0x91, 0x20, 0x90, 0xF3, 0xA8, 0xF2, 0xF4},
    {0xAC, 0xF3, 0xFC, 0x20, 0x90, 0xF3, 0xF3, 0xF9, 0x20, 0xE4, 0xF3, 0xFE, 0xF9, 0x20, 0xF8, 0x8D,
     0xF3, 0xF9},
    {0xE4, 0xF3, 0xFE, 0xFA, 0xF4, 0x20, 0x90, 0xF3, 0xA8, 0xF2, 0xF4},
    {0xA4, 0x9F, 0xF5, 0xF9, 0x20, 0x90, 0xF3, 0xF3, 0xF9},
    {0xA4, 0x9F, 0xF5, 0xFA, 0xF5, 0x91, 0x20, 0x90, 0xF3, 0xF3, 0xF9},
    {0x93, 0xA8, 0xF4, 0x20, 0x90, 0xF3, 0xF3, 0xF9, 0x20, 0x90, 0xF3, 0xA4, 0x9F, 0xF5, 0xF6, 0x20,
     0x90, 0xF3, 0xA4, 0x9F, 0xFE, 0xF4},
    {0xAC, 0xF3, 0xFC, 0x20, 0x90, 0xF3, 0xF3, 0xF9, 0x20, 0xE4, 0xF3, 0xFE, 0xF9, 0x20, 0xF8, 0xA8,
     0xF3, 0xF4},
    {0x3C},
    {0x3E},
}};
constexpr Phrases kDaluPhrases{{
    {0xEA, 0xA2, 0xA8, 0x8F, 0x20, 0xA7, 0xA4, 0xF9},
    {0xA4, 0xAD, 0xFC, 0x20, 0x92, 0xEF, 0xEF, 0xFA, 0x20, 0xE1, 0xF3, 0xFA},
    {0xE1, 0xEF, 0xFB, 0xF8, 0x93, 0x20, 0x92, 0xEF, 0xA7, 0xEE, 0xF2},
    {0xA4, 0x9E, 0xF1, 0xF8, 0xF2, 0x20, 0x92, 0xEF, 0xEF, 0xFA},
    {0xEA, 0xA2, 0xA8, 0x8F, 0x20, 0xA7, 0xA4, 0xF7, 0xF2},
    {0xAB, 0xEF, 0xFC, 0x20, 0x92, 0xEF, 0xEF, 0xFA, 0x20, 0xE1, 0xEF, 0xFB, 0xFA, 0x20, 0xF5, 0x91,
     0xEF, 0xFA, 0x20, 0xF5, 0xA7, 0xEF, 0xF2},
    {0xE1, 0xEF, 0xFB, 0xFA, 0x20, 0x92, 0xEF, 0xA7, 0xEE, 0xF2},
    {0xE1, 0xEF, 0xFB, 0xF8, 0xF1, 0x93, 0x20, 0x92, 0xEF, 0xA7, 0xEE, 0xF2},
    {0xAB, 0xEF, 0xFC, 0x20, 0x92, 0xEF, 0xEF, 0xFA, 0x20, 0xE1, 0xEF, 0xFB, 0xFA, 0x20, 0xF5, 0x91,
     0xEF, 0xFA},
    {0xE1, 0xEF, 0xFB, 0xF8, 0xF2, 0x20, 0x92, 0xEF, 0xA7, 0xEE, 0xF2},
    {0xA4, 0x9E, 0xF1, 0xFA, 0x20, 0x92, 0xEF, 0xEF, 0xFA},
    {0xA4, 0x9E, 0xF1, 0xF8, 0xF1, 0x93, 0x20, 0x92, 0xEF, 0xEF, 0xFA},
    {0x96, 0xA7, 0xF2, 0x20, 0x92, 0xEF, 0xEF, 0xFA, 0x20, 0x92, 0xEF, 0xA4, 0x9E, 0xF1, 0xF4, 0x20,
     0x92, 0xEF, 0xA4, 0x9E, 0xFB, 0xF2},
    {0xAB, 0xEF, 0xFC, 0x20, 0x92, 0xEF, 0xEF, 0xFA, 0x20, 0xE1, 0xEF, 0xFB, 0xFA, 0x20, 0xF5, 0xA7,
     0xEF, 0xF2},
    {0x3C},
    {0x3E},
}};
constexpr Phrases kSayehPhrases{{
    {0xEC, 0xA3, 0xA8, 0xA0, 0x20, 0xA9, 0xA5, 0xF7},
    {0xA5, 0xAF, 0xFC, 0x20, 0x8B, 0xF1, 0xF1, 0xF8, 0x20, 0xE5, 0xF5, 0xF8},
    {0xE5, 0xF1, 0xFE, 0xF9, 0x8C, 0x20, 0x8B, 0xF1, 0xA9, 0xF0, 0xF2},
    {0xA5, 0x9F, 0xF3, 0xF9, 0xF2, 0x20, 0x8B, 0xF1, 0xF1, 0xF8},
    {0xEC, 0xA3, 0xA8, 0xA0, 0x20, 0xA9, 0xA5, 0xFA, 0xF2},
    {0xAD, 0xF1, 0xFC, 0x20, 0x8B, 0xF1, 0xF1, 0xF8, 0x20, 0xE5, 0xF1, 0xFE, 0xF8, 0x20, 0xF6, 0x89,
     0xF1, 0xF8, 0x20, 0xF6, 0xA9, 0xF1, 0xF2},
    {0xE5, 0xF1, 0xFE, 0xF8, 0x20, 0x8B, 0xF1, 0xA9, 0xF0, 0xF2},
    {0xE5, 0xF1, 0xFE, 0xF9, 0xF3, 0x8C, 0x20, 0x8B, 0xF1, 0xA9, 0xF0, 0xF2},
    {0xAD, 0xF1, 0xFC, 0x20, 0x8B, 0xF1, 0xF1, 0xF8, 0x20, 0xE5, 0xF1, 0xFE, 0xF8, 0x20, 0xF6, 0x89,
     0xF1, 0xF8},
    {0xE5, 0xF1, 0xFE, 0xF9, 0xF2, 0x20, 0x8B, 0xF1, 0xA9, 0xF0, 0xF2},
    {0xA5, 0x9F, 0xF3, 0xF8, 0x20, 0x8B, 0xF1, 0xF1, 0xF8},
    {0xA5, 0x9F, 0xF3, 0xF9, 0xF3, 0x8C, 0x20, 0x8B, 0xF1, 0xF1, 0xF8},
    {0x93, 0xA9, 0xF2, 0x20, 0x8B, 0xF1, 0xF1, 0xF8, 0x20, 0x8B, 0xF1, 0xA5, 0x9F, 0xF3, 0xF4, 0x20,
     0x8B, 0xF1, 0xA5, 0x9F, 0xFE, 0xF2},
    {0xAD, 0xF1, 0xFC, 0x20, 0x8B, 0xF1, 0xF1, 0xF8, 0x20, 0xE5, 0xF1, 0xFE, 0xF8, 0x20, 0xF6, 0xA9,
     0xF1, 0xF2},
    {0x3C},
    {0x3E},
}};
// clang-format on

// Writes the phrase of a symbol-font character; false when the byte is no such character.
template <class Call>
bool SymbolPhrase(const Call& c, const Phrases& phrases) {
    const std::size_t i = kSymbolCharacters.find(static_cast<char>(c.cur()));
    if (i == std::string_view::npos) return false;
    for (Byte b : phrases[i]) {
        if (b == 0) break;
        c.out->Put(b);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Documents: the rules of each member.
// ---------------------------------------------------------------------------

// The marks D2-E0 of a document body.
constexpr bool IsMark(Byte b) {
    return b >= 0xD2 && b <= 0xE0;
}
// The marks and signs that may stand between a dotless yeh and its dots.
constexpr bool IsYehMark(Byte b) {
    return b >= 0xD1 && b <= 0xE2;
}

// Madda, hamza above, hamza below.
constexpr ByteSet kMaddaHamzas{0xD0, 0xD1, 0xE1};
// The lam forms before alef.
constexpr ByteSet kLamBeforeAlef{0xBF, 0xC0};
// The dotless yeh forms, whose dots follow as E3.
constexpr ByteSet kDotlessYehs{0xBA, 0xBB};
// The alef forms.
constexpr ByteSet kAlefs{0x41, 0x42};

// Glyphs that the tailed codings write as a body and a tail: indices 8 to 15 take the wide tail,
// the others the narrow one.
constexpr ByteSet kZDT{0x4A, 0x4B, 0x4E, 0x4F, 0x52, 0x53, 0x56, 0x57, 0x74, 0x75, 0x78, 0x79,
                       0x7C, 0x7D, 0x80, 0x81, 0x94, 0x95, 0x9C, 0x9D, 0xA0, 0xA1, 0xCE, 0xCF};

template <class Call>
RuleResult TailedGlyph(const Call& c, const ByteMap& map, Byte narrowTail, Byte wideTail) {
    const int i = IndexOf(kZDT, c.cur());
    if (i < 0) return std::nullopt;
    c.out->Put({map[c.cur()], i >= 8 && i <= 15 ? wideTail : narrowTail});
    return 1;
}

// Dalu2: shadda (D8) followed by fatha, kasra, damma, fathatan, kasratan, dammatan, sukun.
constexpr ByteSet kShaddaMarks{0xD2, 0xD3, 0xD4, 0xD5, 0xD7, 0xDF, 0xE0};
constexpr Parallel kShaddaForms({0x0C, 0x13, 0x0F, 0x15, 0x12, 0x0E, 0x14});

// Writes shadda and its mark as one Dalu2 mark; false when `mark` is not one of its marks.
template <class Call>
bool ShaddaWith(const Call& c, Byte mark) {
    if (mark == 0) return false;
    const int j = IndexOf(kShaddaMarks, mark);
    if (j < 0) return false;
    c.out->Put(kShaddaForms[j]);
    return true;
}

// Dalu2 lam-alef with madda, hamza above, hamza below written as lam and the alef's form.
constexpr Parallel kZ2D2AlefWithSign({0x81, 0x86, 0x88});

template <class Call>
RuleResult Z2D2DocumentRules(const Call& c) {
    const Byte cur = c.cur();
    const ByteMap& map = kZ2D2DocumentMap;

    if (cur == 0xD8 && ShaddaWith(c, c.next1)) return 2;

    if (Contains(kLamBeforeAlef, cur)) {
        // Lam-alef with a sign: lam, then the alef with the sign.
        if (c.next1 != 0 && c.next2 != 0xFF) {
            if (const int j = IndexOf(kMaddaHamzas, c.next1); j >= 0) {
                c.out->Put({0xF1, kZ2D2AlefWithSign[j]});
                return 2;
            }
        }
        // Lam, a vowel mark, then the alef E4 (and a sign on it).
        if (IsMark(c.next1) && c.next2 == 0xE4) {
            c.out->Put({0xF1, map[c.next1]});
            const int j = c.next3 != 0 ? IndexOf(kMaddaHamzas, c.next3) : -1;
            if (j >= 0 && c.At(4) != 0xFF) {
                c.out->Put(kZ2D2AlefWithSign[j]);
                return 4;
            }
            c.out->Put(0x83);
            return 3;
        }
    }

    if (const int j = IndexOf(kAlefs, cur); j >= 0) {
        if (c.next1 == 0xD0) {
            c.out->Put(static_cast<Byte>(0x80 + j));
            return 2;
        }
        if (c.next1 == 0xE1 && c.next2 != 0xFF) {
            c.out->Put(j == 0 ? 0x87 : 0x88);
            return 2;
        }
    }

    // Glyphs that Dalu2 writes with a separate madda sign.
    if (cur == 0x47 || cur == 0x48 || cur == 0xC1 || cur == 0xC2) {
        c.out->Put({map[cur], 0x06});
        return 1;
    }

    // Letters with hamza above. This rule is tried before the yeh with its dots, and so decides
    // BA D1 E3: the dotless yeh with the hamza mark is the yeh-seat hamza (two bytes), and the
    // E3 after it is offered on its own; it is not read as the dotted yeh with a mark between.
    static constexpr ByteSet kHamzaBases{0x41, 0x42, 0xB0, 0xB1, 0xB2, 0xB3, 0xBA, 0xBB};
    static constexpr Parallel kHamzaForms({0x85, 0x86, 0x89, 0x89, 0xF7, 0xF7, 0x8A, 0x8B});
    if (const int j = IndexOf(kHamzaBases, cur); j >= 0 && c.next1 == 0xD1) {
        c.out->Put(kHamzaForms[j]);
        return 2;
    }

    // Yeh with its dots, also with one or two marks between them.
    if (const int k = IndexOf(kDotlessYehs, cur); k >= 0) {
        const Byte yeh = k == 0 ? 0xFB : 0xFD;
        if (c.next1 == 0xE3) {
            c.out->Put(yeh);
            return 2;
        }
        if (IsYehMark(c.next1) && c.next2 == 0xE3) {
            c.out->Put({yeh, map[c.next1]});
            return 3;
        }
        if (IsYehMark(c.next1) && IsYehMark(c.next2) && c.next3 == 0xE3) {
            c.out->Put(yeh);
            if (!(c.next1 == 0xD8 && ShaddaWith(c, c.next2)))
                c.out->Put({map[c.next1], map[c.next2]});
            return 4;
        }
    }
    return std::nullopt;
}

template <class Call>
RuleResult Z2EDocumentRules(const Call& c) {
    const Byte cur = c.cur();
    const ByteMap& map = kZ2EDocumentMap;

    // Lam, a vowel mark, the alef E4 and a sign on it: (Erab) lam-alef with the sign, then the
    // mark.
    if (Contains(kLamBeforeAlef, cur) && IsMark(c.next1) && c.next2 == 0xE4 && c.next3 != 0) {
        static constexpr Parallel kLamAlefs({0xEB, 0xED, 0xEE});
        if (const int j = IndexOf(kMaddaHamzas, c.next3); j >= 0) {
            c.out->Put({kLamAlefs[j], map[c.next1]});
            return 4;
        }
    }

    static constexpr ByteSet kHamzaBases{0x41, 0x42, 0xB0, 0xB1, 0xBA, 0xBB, 0xBF, 0xC0};
    static constexpr Parallel kHamzaAbove({0x85, 0x86, 0x8A, 0x8A, 0x8B, 0x8C, 0xED, 0xED});
    if (const int j = IndexOf(kHamzaBases, cur); j >= 0 && c.next1 == 0xD1) {
        c.out->Put(kHamzaAbove[j]);
        return 2;
    }

    // Alef and lam-alef with madda or hamza below.
    static constexpr ByteSet kAlefBases{0x41, 0x42, 0xBF, 0xC0};
    static constexpr Parallel kMadda({0x80, 0x81, 0xEB, 0xEB});
    static constexpr Parallel kHamzaBelow({0x87, 0x88, 0xEE, 0xEE});
    if (const int j = IndexOf(kAlefBases, cur); j >= 0) {
        if (c.next1 == 0xD0) {
            c.out->Put(kMadda[j]);
            return 2;
        }
        if (c.next1 == 0xE1) {
            c.out->Put(kHamzaBelow[j]);
            return 2;
        }
    }

    if (const int k = IndexOf(kDotlessYehs, cur); k >= 0 && c.next1 == 0xE3) {
        c.out->Put(k == 0 ? 0xFA : 0xFB);
        return 2;
    }

    // Erab writes these forms with a separate tail: D2 narrow, D3 wide.
    static constexpr ByteSet kTailed{0x8D, 0x8F, 0x93, 0x95, 0xA4, 0xA6,
                                     0xA8, 0xAA, 0xE2, 0xE6, 0xE8};
    static constexpr Parallel kTails(
        {0xD2, 0xD2, 0xD2, 0xD2, 0xD3, 0xD3, 0xD3, 0xD3, 0xD2, 0xD2, 0xD2});
    const Byte m = map[cur];
    if (const int i = IndexOf(kTailed, m); i >= 0 && m != 0) {
        c.out->Put({m, kTails[i]});
        return 1;
    }
    return std::nullopt;
}

template <class Call>
RuleResult Z2IDocumentRules(const Call& c) {
    // Alef with madda; the madda D0 is dropped at the next position.
    if (c.cur() == 0x41 && c.next1 == 0xD0) {
        c.out->Put(0x8D);
        return 1;
    }
    return std::nullopt;
}

template <class Call>
RuleResult Z2DDocumentRules(const Call& c) {
    const Byte cur = c.cur();

    // Waw with hamza.
    if ((cur == 0xB0 || cur == 0xB1) && c.next1 == 0xD1) {
        c.out->Put(0xF6);
        return 2;
    }
    // Dalu writes the tails as 8E (narrow) and 8F (wide).
    if (RuleResult n = TailedGlyph(c, kZ2DDocumentMap, 0x8E, 0x8F)) return *n;

    if (Contains(kLamBeforeAlef, cur) && (c.next1 == 0xD1 || c.next1 == 0xD0)) {
        c.out->Put(c.next1 == 0xD1 ? 0xB8 : 0xB9);
        return 2;
    }
    if (cur == 0x41 && c.next1 != 0) {
        static constexpr Parallel kAlefForms({0x91, 0xBE, 0xBD});
        if (const int j = IndexOf(kMaddaHamzas, c.next1); j >= 0) {
            c.out->Put(kAlefForms[j]);
            return 2;
        }
    }
    if (const int k = IndexOf(kDotlessYehs, cur); k >= 0 && c.next1 == 0xE3) {
        c.out->Put(k == 0 ? 0xB7 : 0xB6);
        return 2;
    }
    return std::nullopt;
}

template <class Call>
RuleResult Z2SDocumentRules(const Call& c) {
    const Byte cur = c.cur();

    // Alef with tanvin and with madda.
    if (cur == 0x41 && (c.next1 == 0xD3 || c.next1 == 0xD0)) {
        c.out->Put(c.next1 == 0xD3 ? 0x8A : 0x89);
        return 2;
    }
    // Waw with hamza.
    if ((cur == 0xB0 || cur == 0xB1) && c.next1 == 0xD1) {
        c.out->Put(0x8F);
        return 2;
    }
    // Alef with hamza above after a joining letter.
    if (cur == 0x42 && c.next1 == 0xD1) {
        c.out->Put(0x8E);
        return 2;
    }
    // Sayeh writes the tails as 90 (narrow) and A0 (wide).
    return TailedGlyph(c, kZ2SDocumentMap, 0x90, 0xA0);
}

// ---------------------------------------------------------------------------
// The document variant: the steps every member shares.
// ---------------------------------------------------------------------------

// A Latin stretch this long is cut at its next space and ends with a line break.
constexpr int kLatinCut = 75;

template <class Call>
struct DocumentMember {
    const ByteSet* drop;
    bool isZ2D2;       // Dalu2 keeps the marks of Latin fonts, and 10 and 11 as line bytes
    bool dropsFromD0;  // every code from D0 up is dropped (IranSystem has no marks)
    bool symbolFirst;  // the symbol-font phrases come before the drop
    const ByteMap* map;
    const Phrases* phrases;
    std::array<Byte, 5> ampersand;  // "&": the ligature, 0-terminated
    RuleResult (*rules)(const Call&);
};

template <class Call>
bool IsLineByte(Byte b, const DocumentMember<Call>& m) {
    return b == 0x13 || b == 0x1A || (m.isZ2D2 && (b == 0x10 || b == 0x11));
}

// What a document position reads of the state its route keeps beside the state word: whether
// the symbol font is on, and whether a Latin stretch is waiting to be written. A probe stands
// for a position where neither is so: the driver takes a probe's result only at such a position.
// The stretch itself and the order of its paragraph are read through the context, which the
// probe notes (a position in Latin text is never taken from a table).
bool SymbolFont(const ConverterCall& c) {
    return c.context->zarnegar->symbolFont;
}
bool SymbolFont(const ProbeCall&) {
    return false;
}
bool LatinPending(const ConverterCall& c) {
    return !c.context->pendingLatinRun.empty();
}
bool LatinPending(const ProbeCall&) {
    return false;
}
template <class Call>
bool LatinInReadingOrder(const Call& c) {
    const ZarnegarTextState* z = c.context->zarnegar;
    return z && z->paragraphLead2;
}

template <class Call>
int ConvertDocument(const Call& c, const DocumentMember<Call>& m) {
    const Byte cur = c.cur();
    const bool latin = *c.state != 0;

    if (m.symbolFirst && SymbolFont(c) && SymbolPhrase(c, *m.phrases)) return 1;

    // Drop.
    if ((!m.isZ2D2 || !latin) && ContainsOrEnd(*m.drop, cur)) return 1;
    if (cur < 0x20 && !IsLineByte(cur, m)) return 1;
    if (m.dropsFromD0 && cur >= 0xD0) return 1;
    if (m.isZ2D2 && cur == 0xC7 && c.prev1 >= 0x41) return 1;

    // Latin text. Unless the paragraph stores it in reading order, it is collected and written
    // reversed at the first byte that is not Latin text; a long stretch is cut at a space.
    if (latin && !IsLineByte(cur, m) &&
        !(runs::Pending(c).length >= kLatinCut && cur == 0x20)) {
        if (cur == 0xA6 || (cur >= 0xC8 && cur <= 0xCD)) return 1;
        if (!LatinInReadingOrder(c)) {
            PendingRun& run = runs::Pending(c);
            // A stretch that fills the pending run is written first, so that nothing is lost.
            if (runs::RunFull(run)) {
                runs::WriteReversed(c);
                return 0;
            }
            run.bytes[static_cast<std::size_t>(run.length++)] = cur;
            return 1;
        }
        c.out->Put(cur == 0xA8 ? Byte{0x27} : cur);
        return 1;
    }
    if (LatinPending(c)) {
        const bool cut = runs::Pending(c).length >= kLatinCut && cur == 0x20;
        runs::WriteReversed(c);
        if (cut) c.out->Put({0x0D, 0x0A});
        return 0;
    }

    if (IsLineByte(cur, m)) {
        if (cur == 0x13 || cur == 0x1A) {
            c.out->Put({0x0D, 0x0A});
        } else {
            c.out->Put({0x20, 0x20, 0x20});
        }
        return 1;
    }

    if (!m.symbolFirst && SymbolFont(c) && SymbolPhrase(c, *m.phrases)) return 1;
    if (RuleResult n = m.rules(c)) return *n;
    if (cur == 0x26) {
        for (Byte b : m.ampersand) c.out->Put(b);
        return 1;
    }
    c.out->Put((*m.map)[cur]);
    return 1;
}

// What each target drops of a document body: signs the coding cannot show.
constexpr ByteSet kZ2EDocumentDrop{0x24, 0x27, 0x40, 0xD0, 0xD1, 0xD7, 0xE1, 0xE2, 0xE3, 0xE4};
constexpr ByteSet kZ2IDocumentDrop{0x24, 0x27, 0x40};
constexpr ByteSet kZ2DDocumentDrop{0x24, 0x27, 0x40, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4,
                                   0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC,
                                   0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4};
constexpr ByteSet kZ2D2DocumentDrop{0x24, 0x27, 0xE3, 0xE4, 0xD0, 0xD1, 0xE1};
constexpr ByteSet kZ2SDocumentDrop{0x24, 0x27, 0x40, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4,
                                   0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC,
                                   0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4};

template <class Call>
constexpr DocumentMember<Call> kZ2EDocument{&kZ2EDocumentDrop,
                                      false,
                                      false,
                                      false,
                                      &kZ2EDocumentMap,
                                      &kErabPhrases,
                                      {0xF0, 0xF0, 0x14, 0xF6, 0x00},
                                      Z2EDocumentRules<Call>};
template <class Call>
constexpr DocumentMember<Call> kZ2IDocument{&kZ2IDocumentDrop,
                                      false,
                                      true,
                                      false,
                                      &kZ2IDocumentMap,
                                      &kIranSystemPhrases,
                                      {0xF3, 0xF3, 0xF9, 0x00, 0x00},
                                      Z2IDocumentRules<Call>};
template <class Call>
constexpr DocumentMember<Call> kZ2DDocument{&kZ2DDocumentDrop,
                                      false,
                                      false,
                                      false,
                                      &kZ2DDocumentMap,
                                      &kDaluPhrases,
                                      {0xEF, 0xEF, 0xFA, 0x00, 0x00},
                                      Z2DDocumentRules<Call>};
template <class Call>
constexpr DocumentMember<Call> kZ2D2Document{&kZ2D2DocumentDrop,
                                       true,
                                       false,
                                       false,
                                       &kZ2D2DocumentMap,
                                       &kDalu2Phrases,
                                       {0xF1, 0xF1, 0x12, 0xF6, 0x00},
                                       Z2D2DocumentRules<Call>};
template <class Call>
constexpr DocumentMember<Call> kZ2SDocument{&kZ2SDocumentDrop,
                                      false,
                                      false,
                                      true,
                                      &kZ2SDocumentMap,
                                      &kSayehPhrases,
                                      {0xF1, 0xF1, 0xF8, 0x00, 0x00},
                                      Z2SDocumentRules<Call>};

// The engine chooses the variant for the whole file. The probe of the converter stands for
// import text; a document has probes of its own (ProbeZ2EDocument and the others below).
template <class Call>
int Convert(const Call& c, const PlainMember<Call>& plain, const DocumentMember<Call>& document) {
    if constexpr (std::is_same_v<Call, ConverterCall>) {
        const ZarnegarTextState* z = c.context ? c.context->zarnegar : nullptr;
        if (z && z->documentMode) return ConvertDocument(c, document);
    }
    return ConvertPlain(c, plain);
}

}  // namespace

template <class Call>
int ConvertZ2E(const Call& c) {
    return Convert(c, kZ2EPlain<Call>, kZ2EDocument<Call>);
}
template <class Call>
int ConvertZ2I(const Call& c) {
    return Convert(c, kZ2IPlain<Call>, kZ2IDocument<Call>);
}
template <class Call>
int ConvertZ2D(const Call& c) {
    return Convert(c, kZ2DPlain<Call>, kZ2DDocument<Call>);
}
template <class Call>
int ConvertZ2D2(const Call& c) {
    return Convert(c, kZ2D2Plain<Call>, kZ2D2Document<Call>);
}
template <class Call>
int ConvertZ2S(const Call& c) {
    return Convert(c, kZ2SPlain<Call>, kZ2SDocument<Call>);
}

// The call types the converters are compiled for.
template int ConvertZ2E(const ConverterCall&);
template int ConvertZ2E(const ProbeCall&);
template int ConvertZ2I(const ConverterCall&);
template int ConvertZ2I(const ProbeCall&);
template int ConvertZ2D(const ConverterCall&);
template int ConvertZ2D(const ProbeCall&);
template int ConvertZ2D2(const ConverterCall&);
template int ConvertZ2D2(const ProbeCall&);
template int ConvertZ2S(const ConverterCall&);
template int ConvertZ2S(const ProbeCall&);

int ProbeZ2EDocument(const ProbeCall& c) {
    return ConvertDocument(c, kZ2EDocument<ProbeCall>);
}
int ProbeZ2IDocument(const ProbeCall& c) {
    return ConvertDocument(c, kZ2IDocument<ProbeCall>);
}
int ProbeZ2DDocument(const ProbeCall& c) {
    return ConvertDocument(c, kZ2DDocument<ProbeCall>);
}
int ProbeZ2D2Document(const ProbeCall& c) {
    return ConvertDocument(c, kZ2D2Document<ProbeCall>);
}
int ProbeZ2SDocument(const ProbeCall& c) {
    return ConvertDocument(c, kZ2SDocument<ProbeCall>);
}

void WritePendingZarnegarLatin(const ConverterCall& c) {
    if (!runs::Pending(c).empty()) runs::WriteReversed(c);
}

}  // namespace dalu
