// The shaping converters: ArabicWin, Word7 and Word6 store each letter once, in reading order;
// Dalu2, Dalu and Sayeh store the printed form of each letter and their digits in visual order.
//
// Every converter here runs the same first steps (drop, digit run, end of Latin mode, brackets,
// line rules), computes whether the letter is joined on either side, and then tries its own
// letter rules before its map. The steps shared by all six are one piece of code, parameterised
// by a Member; the letter rules are one function per coding pair.
#include "converters/shaping_converters.h"

#include <array>
#include <cstddef>
#include <optional>

#include "converters/byte_set.h"
#include "converters/joining.h"
#include "converters/line_order.h"
#include "converters/look_alikes.h"
#include "converters/maps_dalu2.h"
#include "converters/maps_logical_to_shaped.h"
#include "converters/runs.h"

namespace dalu {

namespace {

using joining::InitialMedialFinal;
using joining::IsolatedFinalInitialMedial;

// ---------------------------------------------------------------------------
// ArabicWin (code page 1256) into Dalu2. Bytes are ArabicWin unless a comment says Dalu2.
// ---------------------------------------------------------------------------

// Zero-width non-joiner, tatweel, right-to-left mark: they have no glyph in Dalu2.
constexpr ByteSet kX{0x9D, 0xDC, 0xFE};

// The vowel signs: fathatan, dammatan, kasratan, fatha, damma, kasra, shadda, sukun. They sit
// between two letters without breaking the join. The same bytes in Word6.
constexpr ByteSet kH{0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA};

// The letters: a letter followed by one of these joins it.
constexpr ByteSet kL{0x81, 0x8D, 0x8E, 0x90, 0x98, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7,
                     0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2,
                     0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE,
                     0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xEC, 0xED};

// The letters that join the letter after them.
constexpr ByteSet kJX{0x81, 0x8D, 0x90, 0x98, 0xC6, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD,
                      0xCE, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC,
                      0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xEC, 0xED};

// The brackets, guillemets first; an even index opens, an odd one closes.
constexpr ByteSet kBR{0xAB, 0xBB, 0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D};
// Dalu2: each bracket as it stands, and turned round.
constexpr Parallel kBP({0x1F, 0x1E, 0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D});
constexpr Parallel kBM({0x1E, 0x1F, 0x29, 0x28, 0x3E, 0x3C, 0x5D, 0x5B, 0x7D, 0x7B});

// Alef with madda, alef with hamza above, alef with hamza below, alef ...
constexpr ByteSet kAL{0xC2, 0xC3, 0xC5, 0xC7};
// ... and (Dalu2) their forms after a letter that joins them.
constexpr Parallel kAF({0x81, 0x86, 0x88, 0x83});

// Yeh with hamza, ain, ghain, alef maksura, yeh: the letters with four forms.
constexpr ByteSet kSP{0xC6, 0xDA, 0xDB, 0xEC, 0xED};

// The letters with a joining form ...
constexpr ByteSet kD4{0x81, 0x8D, 0x90, 0x98, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xD3,
                      0xD4, 0xD5, 0xD6, 0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5};
// ... and (Dalu2) that form.
constexpr Parallel kJ({0x90, 0x99, 0xEE, 0xEC, 0x8E, 0x92, 0x95, 0x97, 0x9B, 0x9D, 0xA4,
                       0xA6, 0xA8, 0xAA, 0xE8, 0xEA, 0xEC, 0xF1, 0xF3, 0xF5, 0xF8});

// Dalu2: shadda followed by the vowel sign of kH at the same index is one mark.
constexpr Parallel kSH({0x13, 0x15, 0x14, 0x0C, 0x0F, 0x0E, 0x16, 0x16});

// The rows of the Dalu2 letter-form table for the four-form letters of kSP, in its order: the
// glyph of a letter by the sides on which it joins.
constexpr std::array<InitialMedialFinal, 5> kSPForms{{
    //                          isolated final initial medial
    IsolatedFinalInitialMedial(0x8A, 0x8B, 0x8C, 0x8C),  // C6 yeh with hamza above
    IsolatedFinalInitialMedial(0xAD, 0xAE, 0xAF, 0xE2),  // DA ain
    IsolatedFinalInitialMedial(0xE3, 0xE4, 0xE5, 0xE6),  // DB ghain
    IsolatedFinalInitialMedial(0xFA, 0xFC, 0xFE, 0xFE),  // EC alef maksura
    IsolatedFinalInitialMedial(0xFB, 0xFD, 0xFE, 0xFE),  // ED yeh
}};

// ---------------------------------------------------------------------------
// The drop sets and brackets of the other members.
// ---------------------------------------------------------------------------

// ArabicWin into Dalu: Dalu has no vowel signs, and no zero-width non-joiner:
// at 9D its map holds a letter, so the non-joiner is dropped as into Dalu2 (the
// letter before it has already taken its non-joining form).
constexpr ByteSet kA2DX{0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0xFE, 0x9D};

// Word6: the bytes without a glyph in Dalu2, Dalu and Sayeh (tatweel DC among them). Sayeh also
// drops the vowel signs and everything from F0 up but the division sign F7.
constexpr ByteSet kW2D2X{0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E, 0xA0, 0xA1,
                         0xDC, 0xFE};
// Word6 into Dalu drops the non-joiner FE too: Dalu has no glyph for it (its map entry is a
// yeh), and the letter before it has already taken the form that does not join.
constexpr ByteSet kW2DX{0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E, 0xA0, 0xA1, 0xDC,
                        0xFE};
constexpr ByteSet kW2SX{0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E, 0xA0, 0xA1,
                        0xDC, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8, 0xF9, 0xFA,
                        0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// Dalu and Sayeh: the brackets of kBR as they stand and turned round; the guillemets become
// angle brackets.
constexpr Parallel kDaluBP({0x3C, 0x3E, 0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D});
constexpr Parallel kDaluBM({0x3E, 0x3C, 0x29, 0x28, 0x3E, 0x3C, 0x5D, 0x5B, 0x7D, 0x7B});

// ---------------------------------------------------------------------------
// Word6: its own letter order (C1 alef with madda, C2 alef, ... EA alef maksura).
// ---------------------------------------------------------------------------

// The letters, for the joining test. Into Sayeh alef maksura EA counts too: it is Word6's final
// yeh, and the letter before it joins it, as on the way through Dalu2.
constexpr ByteSet kWord6L{0xC1, 0xC2, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB,
                          0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5,
                          0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0,
                          0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA};
// The letters that join the letter after them.
constexpr ByteSet kWord6JX{0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0,
                           0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
                           0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE8, 0xE9};

// ---------------------------------------------------------------------------
// Word6 into Dalu2.
// ---------------------------------------------------------------------------

// Shadda before fatha, kasra, damma, fathatan, kasratan, dammatan: (Dalu2) the combined mark.
constexpr ByteSet kW2D2ShaddaVowels{0xF3, 0xF6, 0xF5, 0xF0, 0xF2, 0xF1};
constexpr Parallel kW2D2Shadda({0x0C, 0x0E, 0x0F, 0x13, 0x14, 0x15});

// The alefs (with madda, plain, with hamza above, with hamza below) and alef maksura, and
// (Dalu2) their forms after a joining letter.
constexpr ByteSet kWord6Alefs{0xC1, 0xC2, 0xC4, 0xC6, 0xEA};
constexpr Byte kWord6Alef = 0xC2;
constexpr Parallel kW2D2AlefForms({0x81, 0x83, 0x86, 0x88, 0xFC});

// Yeh with hamza, ain, ghain, yeh, alef maksura.
constexpr ByteSet kW2D2FourFormLetters{0xC7, 0xDE, 0xDF, 0xE9, 0xEA};
constexpr std::array<InitialMedialFinal, 5> kW2D2FourForms{{
    {0x8C, 0x8C, 0x8B},  // C7
    {0xAF, 0xE2, 0xAE},  // DE
    {0xE5, 0xE6, 0xE4},  // DF
    {0xFE, 0xFE, 0xFC},  // E9
    {0xFE, 0xFC, 0xFC},  // EA, after a joining letter as an alef
}};

// The letters with a joining form, and (Dalu2) that form.
constexpr ByteSet kW2D2Joining{0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6, 0xD8,
                               0xD9, 0xDA, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE8};
constexpr Parallel kW2D2JoiningForms({0x8E, 0x90, 0x92, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0xA4, 0xA6,
                                      0xA8, 0xAA, 0xE8, 0xEA, 0xEC, 0xEE, 0xF1, 0xF3, 0xF5, 0xF8});

// ---------------------------------------------------------------------------
// ArabicWin into Dalu. Dalu writes some letters with a separate tail glyph at the end of a word.
// ---------------------------------------------------------------------------


// Dalu: the alefs (with madda, plain, with hamza below, with hamza above), the lam-alef
// ligature of each, and the form of each after a joining letter. Shared with Word6 into Dalu.
constexpr ByteSet kDaluAlefs{0x91, 0x92, 0xBD, 0xBE};
constexpr Parallel kDaluLamAlefs({0xB9, 0xEE, 0xC1, 0xB8});
constexpr Parallel kDaluJoinedAlefs({0xC2, 0x93, 0xC0, 0xBF});

// Peh, gaf, keheh, beh, teh, theh, seen, sheen, sad, dad, feh, kaf: at a word end, (Dalu) the
// letter's form and its tail.
constexpr ByteSet kA2DTailed{0x81, 0x90, 0x98, 0xC8, 0xCA, 0xCB, 0xD3, 0xD4, 0xD5, 0xD6, 0xDD, 0xDF};
constexpr Parallel kA2DTailedForms({0x97, 0xED, 0xEC, 0x96, 0x98, 0x99, 0xA8, 0xAA, 0xAC, 0xAE,
                                    0xE9, 0xEC});
constexpr Parallel kA2DTails({0x8E, 0x8E, 0x8E, 0x8E, 0x8E, 0x8E, 0x8F, 0x8F, 0x8F, 0x8F, 0x8E, 0x8E});


// Ain, ghain, heh.
constexpr ByteSet kA2DFourFormLetters{0xDA, 0xDB, 0xE5};
constexpr std::array<InitialMedialFinal, 3> kA2DFourForms{{
    {0xE1, 0xE2, 0xE4},  // DA
    {0xE5, 0xE6, 0xE8},  // DB
    {0xF7, 0xF8, 0xFA},  // E5
}};

// Yeh with hamza, alef maksura, yeh at a word end: joined by the letter before, or not.
constexpr ByteSet kA2DYehs{0xC6, 0xEC, 0xED};
constexpr Parallel kA2DJoinedYehs({0xFC, 0xFC, 0xB6});
constexpr Parallel kA2DAloneYehs({0xFE, 0xFE, 0xB7});

// The Dalu map gives these letters their joining form; (Dalu) the form that does not join.
constexpr ByteSet kA2DNonJoining{0x8D, 0xCC, 0xCD, 0xCE, 0xD3, 0xD4, 0xD5, 0xD6, 0xDE, 0xE1,
                                 0xE3, 0xE4, 0xEC};
constexpr Parallel kA2DNonJoiningForms({0x9D, 0x9B, 0x9F, 0xA1, 0xA8, 0xAA, 0xAC, 0xAE, 0xEB, 0xF0,
                                        0xF2, 0xF4, 0xFE});

// ---------------------------------------------------------------------------
// Word6 into Dalu and into Sayeh.
// ---------------------------------------------------------------------------


// Beh, peh, teh, theh, seen, sheen, sad, dad, feh, kaf, gaf: the letters written with a
// separate tail at a word end, and the tail: Dalu's ...
constexpr ByteSet kWord6Tailed{0xC8, 0xC9, 0xCA, 0xCC, 0xD6, 0xD8, 0xD9, 0xDA, 0xE0, 0xE2, 0xE3};
constexpr Parallel kDaluTails({0x8E, 0x8E, 0x8E, 0x8E, 0x8F, 0x8F, 0x8F, 0x8F, 0x8E, 0x8E, 0x8E});
// ... and Sayeh's.
constexpr Parallel kSayehTails({0x90, 0x90, 0x90, 0x90, 0xA0, 0xA0, 0xA0, 0xA0, 0x90, 0x90, 0x90});

// Yeh with hamza, ain, ghain, heh, yeh, alef maksura.
constexpr ByteSet kWord6FourFormLetters{0xC7, 0xDE, 0xDF, 0xE8, 0xE9, 0xEA};
constexpr std::array<InitialMedialFinal, 6> kW2DFourForms{{
    {0x94, 0x94, 0xFC},  // C7
    {0xE1, 0xE2, 0xE4},  // DE
    {0xE5, 0xE6, 0xE8},  // DF
    {0xF7, 0xF8, 0xFA},  // E8
    {0xFB, 0xFB, 0xFC},  // E9
    {0xFB, 0xFB, 0xFC},  // EA
}};
constexpr std::array<InitialMedialFinal, 6> kW2SFourForms{{
    {0x91, 0x91, 0xFC},  // C7
    {0xE5, 0xE4, 0xE3},  // DE
    {0xE9, 0xE8, 0xE7},  // DF
    {0xFA, 0xF9, 0xF8},  // E8
    // Yeh and alef maksura that join the next letter are FE, as Dalu2's joining yeh comes into
    // Sayeh.
    {0xFE, 0xFE, 0xFC},  // E9
    {0xFE, 0xFC, 0xFC},  // EA, after a joining letter as an alef
}};

// The W2D map holds the forms that do not join; these letters take (Dalu) their joining form.
constexpr ByteSet kW2DJoining{0xCD, 0xCE, 0xCF, 0xD0, 0xD6, 0xD8, 0xD9, 0xDA, 0xE1, 0xE4, 0xE5, 0xE6};
constexpr Parallel kW2DJoiningForms({0x9A, 0x9C, 0x9E, 0xA0, 0xA7, 0xA9, 0xAB, 0xAD, 0xEA, 0xEF,
                                     0xF1, 0xF3});

// The same for Sayeh.
constexpr ByteSet kW2SJoining{0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6, 0xD8, 0xD9,
                              0xDA, 0xE1, 0xE4, 0xE5, 0xE6};
constexpr Parallel kW2SJoiningForms({0x93, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0x9F, 0xA2, 0xA9, 0xAB,
                                     0xAD, 0xAF, 0xEC, 0xF1, 0xF3, 0xF5});

// ---------------------------------------------------------------------------
// The joining classes: a letter joins on its left when a letter of L follows, on its right when
// the letter before is one of JX; up to two vowel signs in between do not break the join. A 0
// counts as a letter, so at the end of the text a letter joins on its left.
// ---------------------------------------------------------------------------

constexpr joining::Classes kArabicWinJoining{kL, kJX, kH, 2, joining::Zero::kLetter};
constexpr joining::Classes kWord6Joining{kWord6L, kWord6JX, kH, 2, joining::Zero::kLetter};

// ---------------------------------------------------------------------------
// The shared steps.
// ---------------------------------------------------------------------------

// How the logical codings store a line: no signs of their own below 7F but Word6's Arabic
// semicolon, which it keeps at the ASCII place.
constexpr ByteSet kWord6OwnSigns{0x3B};
// What the way into Dalu2 leaves out: the zero-width non-joiner and joiner, the tatweel and the
// direction marks of code page 1256; Word6's bytes without a glyph in Dalu2.
constexpr ByteSet kArabicWinVanishing{0x9D, 0x9E, 0xDC, 0xFD, 0xFE};
constexpr line_order::LineBytes kArabicWinLine{nullptr, &kBR, 0xA1, nullptr, &kArabicWinVanishing};
constexpr line_order::LineBytes kWord6Line{&kWord6OwnSigns, &kBR, 0, nullptr, &kW2D2X};

// What differs between the members in the shared steps.
struct Member {
    const ByteSet* drop;
    const joining::Classes* joining;
    const line_order::LineBytes* line;
    const ByteMap* map;  // what a byte becomes when no rule claims it
    const Parallel<10>* plainBrackets;
    const Parallel<10>* mirroredBrackets;
    bool tabToSpaces;  // a TAB becomes three spaces
    bool crToCrLf;     // Word ends a paragraph with a lone CR; it becomes CR LF
};

constexpr Member kA2D2Member{&kX,   &kArabicWinJoining, &kArabicWinLine, &kA2D2Map,
                             &kBP,  &kBM,               false,           false};
constexpr Member kW72D2Member{&kX,  &kArabicWinJoining, &kArabicWinLine, &kA2D2Map,
                              &kBP, &kBM,               true,            true};
constexpr Member kW2D2Member{&kW2D2X, &kWord6Joining, &kWord6Line, &kW2D2Map, &kBP, &kBM,
                             true, true};
// ArabicWin into Dalu writes its brackets as Word6 into Dalu does: Dalu has no
// glyphs at the Dalu2 guillemets 1E and 1F, so they become angle brackets, as
// they do on the way through Dalu2.
constexpr Member kA2DMember{&kA2DX,   &kArabicWinJoining, &kArabicWinLine, &kA2DMap,
                            &kDaluBP, &kDaluBM,           false,           false};
// Word6 into Dalu and Sayeh writes a TAB as three spaces, as Word6 into Dalu2 does.
constexpr Member kW2DMember{&kW2DX, &kWord6Joining, &kWord6Line, &kW2DMap, &kDaluBP, &kDaluBM,
                            true, true};
constexpr Member kW2SMember{&kW2SX, &kWord6Joining, &kWord6Line, &kW2SMap, &kDaluBP, &kDaluBM,
                            true, true};

// Whether the letter at the cursor joins on its left and on its right, by the member's classes.
template <class Call>
using Joins = joining::Sides<Call>;

// Steps 1 to 5 and the line rules: the count when one of them decides the byte, else nothing
// and the letter rules follow.
template <class Call>
RuleResult SharedSteps(const Call& c, const Member& m) {
    const Byte cur = c.cur();

    // Drop; a 0 byte in the text is dropped too.
    if (ContainsOrEnd(*m.drop, cur)) return 1;

    // A number, with the spaces and signs inside it, comes out reversed; a Latin letter after
    // it on its stretch means the text is Latin, where digits pass one by one (line_order.h).
    if (line_order::StartsNumber(c, *m.line)) return line_order::Number(c, *m.line, *m.map);
    // A byte that Dalu2 leaves out ends nothing: on the Dalu2 side it is not there.
    if (!m.line->Vanishes(cur)) line_order::FollowLine(c, *m.line);

    // A bracket that stands against a reversed number is turned with it.
    if (const int b = IndexOf(kBR, cur); b >= 0) {
        const bool mirrored = line_order::AgainstNumber(c, *m.line);
        c.out->Put(mirrored ? (*m.mirroredBrackets)[b] : (*m.plainBrackets)[b]);
        return 1;
    }

    // The line rules.
    if (m.tabToSpaces && cur == 0x09) {
        c.out->Put({0x20, 0x20, 0x20});
        return 1;
    }
    if (m.crToCrLf && cur == 0x0D && c.next1 != 0x0A) {
        c.out->Put({0x0D, 0x0A});
        return 1;
    }
    return std::nullopt;
}

// A letter with four forms: both sides joined give the medial form, the left side alone the
// initial, the right side alone the final; a letter joined on neither side goes on.
template <class Call, std::size_t N>
RuleResult FourForms(const Call& c, const ByteSet& letters,
                     const std::array<InitialMedialFinal, N>& forms, const Joins<Call>& joins) {
    const std::optional<Byte> form = joining::FourFormOf(c, letters, forms, joins);
    if (!form) return std::nullopt;
    c.out->Put(*form);
    return 1;
}

// When `b` is member i of `set` and then `when` holds: writes to[i], a form of the current
// letter.
template <class Call, class When, std::size_t N>
RuleResult PickForm(const Call& c, const ByteSet& set, Byte b, When when, const Parallel<N>& to) {
    const int i = IndexOf(set, b);
    if (i < 0 || !when()) return std::nullopt;
    c.out->Put(to[i]);
    return 1;
}

// ---------------------------------------------------------------------------
// The letter rules of each member, after the shared steps.
// ---------------------------------------------------------------------------

// ArabicWin and Word7 into Dalu2.
template <class Call>
int A2D2Letters(const Call& c, const Joins<Call>& joins) {
    const auto joinedRight = [&] { return joins.right(); };
    const auto joinsLeft = [&] { return joins.left(); };
    const Byte cur = c.cur();

    // A sign that Dalu2 has no glyph for: its ASCII look-alike, not the letter at its byte.
    if (const LookAlike* sign = Cp1256LookAlike(cur)) {
        for (char a : sign->ascii) c.out->Put(static_cast<Byte>(a));
        return 1;
    }

    // Lam and the plain alef are one glyph; before another alef the lam takes its joining form.
    if (cur == 0xE1 && c.next1 == 0xC7) {
        c.out->Put(0xF0);
        return 2;
    }

    // Shadda and the vowel sign after it are one mark. A shadda that ends the text has no vowel
    // sign after it and stays a shadda (the map).
    if (cur == 0xF8 && c.next1 != 0) {
        if (const int j = IndexOf(kH, c.next1); j >= 0) {
            c.out->Put(kSH[j]);
            return 2;
        }
    }

    if (RuleResult n = PickForm(c, kAL, cur, joinedRight, kAF)) return *n;
    if (RuleResult n = FourForms(c, kSP, kSPForms, joins)) return *n;
    if (RuleResult n = PickForm(c, kD4, cur, joinsLeft, kJ)) return *n;
    c.out->Put(kA2D2Map[cur]);
    return 1;
}

template <class Call>
int W2D2Letters(const Call& c, const Joins<Call>& joins) {
    const auto joinedRight = [&] { return joins.right(); };
    const auto joinsLeft = [&] { return joins.left(); };
    const Byte cur = c.cur();

    // Shadda and the vowel sign after it are one mark; a shadda that ends the text stays one.
    if (cur == 0xF8 && c.next1 != 0) {
        if (const int j = IndexOf(kW2D2ShaddaVowels, c.next1); j >= 0) {
            c.out->Put(kW2D2Shadda[j]);
            return 2;
        }
    }

    // Lam and the plain alef are one glyph. Dalu2 has no lam-alef with madda or hamza, so
    // before those alefs the lam takes its joining form and the alef its final form, which
    // keeps the madda and the hamza; a lam that ends the text takes its joining form too.
    if (cur == 0xE4 && c.next1 == kWord6Alef) {
        c.out->Put(0xF0);
        return 2;
    }

    if (RuleResult n = PickForm(c, kWord6Alefs, cur, joinedRight, kW2D2AlefForms)) return *n;
    if (RuleResult n = FourForms(c, kW2D2FourFormLetters, kW2D2FourForms, joins)) return *n;
    if (RuleResult n = PickForm(c, kW2D2Joining, cur, joinsLeft, kW2D2JoiningForms)) return *n;
    c.out->Put(kW2D2Map[cur]);
    return 1;
}

// Lam and an alef are one Dalu ligature. The alef is recognised by its Dalu byte; a next byte
// without one (a vowel sign, the end of the text) is no alef, and the lam goes on.
template <class Call>
RuleResult DaluLamAlef(const Call& c, Byte lam, const ByteMap& map) {
    if (c.cur() != lam) return std::nullopt;
    const Byte next = map[c.next1];
    const int j = IndexOf(kDaluAlefs, next);
    if (j < 0 || next == 0) return std::nullopt;
    c.out->Put(kDaluLamAlefs[j]);
    return 2;
}

template <class Call>
int A2DLetters(const Call& c, const Joins<Call>& joins) {
    const auto joinedRight = [&] { return joins.right(); };
    const Byte cur = c.cur();

    // A sign that Dalu2 has no glyph for: its ASCII look-alike, as Dalu writes that text on the
    // way through Dalu2 (its own digits in "1/2").
    if (const LookAlike* sign = Cp1256LookAlike(cur)) {
        for (char a : sign->ascii) c.out->Put(kD22DMap[static_cast<Byte>(a)]);
        return 1;
    }
    const Byte m = kA2DMap[cur];
    // The word ends where no letter follows: the joining test, as into Dalu2, so that a letter
    // before a bracket, "?" or ";" takes the form it takes on the way through Dalu2.
    const auto wordEnd = [&] { return !joins.left(); };

    if (RuleResult n = DaluLamAlef(c, 0xE1, kA2DMap)) return *n;
    if (RuleResult n = PickForm(c, kDaluAlefs, m, joinedRight, kDaluJoinedAlefs)) return *n;

    // Dalu writes the tail of these letters as a glyph of its own at the end of a word.
    if (const int i = IndexOf(kA2DTailed, cur); i >= 0 && wordEnd()) {
        c.out->Put({kA2DTailedForms[i], kA2DTails[i]});
        return 1;
    }

    if (RuleResult n = FourForms(c, kA2DFourFormLetters, kA2DFourForms, joins)) return *n;

    // Teh marbuta after a joining letter.
    if (cur == 0xC9 && joins.right()) {
        c.out->Put(0xB5);
        return 1;
    }

    if (const int i = IndexOf(kA2DYehs, cur); i >= 0 && wordEnd()) {
        c.out->Put(joins.right() ? kA2DJoinedYehs[i] : kA2DAloneYehs[i]);
        return 1;
    }

    if (RuleResult n = PickForm(c, kA2DNonJoining, cur, wordEnd, kA2DNonJoiningForms)) {
        return *n;
    }
    c.out->Put(m);
    return 1;
}

template <class Call>
int W2DLetters(const Call& c, const Joins<Call>& joins) {
    const auto joinedRight = [&] { return joins.right(); };
    const auto joinsLeft = [&] { return joins.left(); };
    const Byte cur = c.cur();
    const Byte m = kW2DMap[cur];

    if (RuleResult n = DaluLamAlef(c, 0xE4, kW2DMap)) return *n;
    if (RuleResult n = PickForm(c, kDaluAlefs, m, joinedRight, kDaluJoinedAlefs)) return *n;

    // Dalu writes the tail of these letters as a glyph of its own at the end of a word.
    // The word ends where no letter follows, as into Dalu2.
    if (const int i = IndexOf(kWord6Tailed, cur); i >= 0 && !joins.left()) {
        c.out->Put({m, kDaluTails[i]});
        return 1;
    }

    if (RuleResult n = FourForms(c, kWord6FourFormLetters, kW2DFourForms, joins)) return *n;

    // Teh marbuta after a joining letter.
    if (cur == 0xCB && joins.right()) {
        c.out->Put(0xB5);
        return 1;
    }

    if (RuleResult n = PickForm(c, kW2DJoining, cur, joinsLeft, kW2DJoiningForms)) return *n;
    c.out->Put(m);
    return 1;
}

// Sayeh: alef with madda and alef with hamza below.
constexpr bool IsSayehAlef(Byte b) { return b == 0x89 || b == 0x8B; }

template <class Call>
int W2SLetters(const Call& c, const Joins<Call>& joins) {
    const auto joinsLeft = [&] { return joins.left(); };
    const Byte cur = c.cur();
    const Byte m = kW2SMap[cur];

    // Alef with fathatan that starts a word is one Sayeh glyph.
    if (c.next1 == 0xF0 && m == 0x8B && !joins.right()) {
        c.out->Put(0x8A);
        return 2;
    }

    // Lam and the plain alef are one glyph, also with a vowel sign between them, which Sayeh
    // cannot show. Before an alef with madda or hamza the lam takes its joining form, as on the
    // way through Dalu2, which has no lam-alef with those.
    if (cur == 0xE4) {
        if (c.next1 == kWord6Alef) {
            c.out->Put(0xF0);
            return 2;
        }
        if (Contains(kH, c.next1) && c.next2 == kWord6Alef) {
            c.out->Put(0xF0);
            return 3;
        }
    }

    // An alef after a joining letter; the alef with hamza above keeps its hamza there, as on
    // the way through Dalu2.
    if (cur == 0xC4 && joins.right()) {
        c.out->Put(0x8E);
        return 1;
    }
    if (IsSayehAlef(m) && joins.right()) {
        c.out->Put(0x8C);
        return 1;
    }

    // Sayeh writes the tail of these letters as a glyph of its own where the word ends.
    if (const int i = IndexOf(kWord6Tailed, cur); i >= 0 && !joins.left()) {
        c.out->Put({m, kSayehTails[i]});
        return 1;
    }

    if (RuleResult n = FourForms(c, kWord6FourFormLetters, kW2SFourForms, joins)) return *n;

    // Teh marbuta after a joining letter.
    if (cur == 0xCB && joins.right()) {
        c.out->Put(0xF8);
        return 1;
    }

    if (RuleResult n = PickForm(c, kW2SJoining, cur, joinsLeft, kW2SJoiningForms)) return *n;
    c.out->Put(m);
    return 1;
}

// One converter: the shared steps of its member, then its letter rules.
template <class Call>
int Shape(const Call& c, const Member& m, int (*letters)(const Call&, const Joins<Call>&)) {
    if (const RuleResult n = SharedSteps(c, m)) return *n;
    return letters(c, Joins<Call>(c, *m.joining));
}

}  // namespace

template <class Call>
int ConvertA2D2(const Call& c) {
    return Shape(c, kA2D2Member, A2D2Letters<Call>);
}
template <class Call>
int ConvertW72D2(const Call& c) {
    return Shape(c, kW72D2Member, A2D2Letters<Call>);
}
template <class Call>
int ConvertW2D2(const Call& c) {
    return Shape(c, kW2D2Member, W2D2Letters<Call>);
}
template <class Call>
int ConvertA2D(const Call& c) {
    return Shape(c, kA2DMember, A2DLetters<Call>);
}
template <class Call>
int ConvertW2D(const Call& c) {
    return Shape(c, kW2DMember, W2DLetters<Call>);
}
template <class Call>
int ConvertW2S(const Call& c) {
    return Shape(c, kW2SMember, W2SLetters<Call>);
}

// The call types the converters are compiled for.
template int ConvertA2D2(const ConverterCall&);
template int ConvertA2D2(const ProbeCall&);
template int ConvertW72D2(const ConverterCall&);
template int ConvertW72D2(const ProbeCall&);
template int ConvertW2D2(const ConverterCall&);
template int ConvertW2D2(const ProbeCall&);
template int ConvertA2D(const ConverterCall&);
template int ConvertA2D(const ProbeCall&);
template int ConvertW2D(const ConverterCall&);
template int ConvertW2D(const ProbeCall&);
template int ConvertW2S(const ConverterCall&);
template int ConvertW2S(const ProbeCall&);

}  // namespace dalu
