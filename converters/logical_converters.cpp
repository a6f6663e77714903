// The converters into the logical codings, one function each, their rules in the order in which
// they are tried; the default writes the map entry of the current byte.
//
// The shaped codings store one byte per printed letter form; the logical codings store the
// letter and let the display choose its form. So a letter form becomes its letter; a form that
// does not join the next letter, where a letter follows it, gets a non-joiner (BF in Zarnegar
// import text, FE in the Windows codings); a separate tail glyph vanishes or becomes that
// non-joiner; a ligature or a letter with hamza is split into its base and a mark or an alef.
// Latin text and numbers are collected as runs (see runs.h).
#include "converters/logical_converters.h"

#include "converters/joining.h"
#include "converters/line_order.h"
#include "converters/maps_dalu2.h"
#include "converters/maps_into_logical.h"
#include "converters/runs.h"
#include "converters/table_rules.h"

namespace dalu {

using namespace rules;
using namespace sets;

namespace {

// ---------------------------------------------------------------------------
// Sets and tables
// ---------------------------------------------------------------------------

// Zarnegar import text writes a hamza as a mark after its carrier, and a letter that does not
// join the next one with BF after it.
constexpr Byte kZarnegarNonJoiner = 0xBF;
constexpr Byte kHamzaAbove = 0xD5;
constexpr Byte kHamzaBelow = 0xC3;
constexpr Byte kHamzaOnCarrier = 0xC6;  // on waw, heh or yeh
constexpr Byte kShadda = 0xBE;
constexpr Byte kLamAlefGlyph = 0xF2;
constexpr Byte kLamAlefMaddaGlyph = 0xB4;

// D22Z: waw, heh and yeh with hamza above; the waw 89 joins no letter after it, so it takes no
// non-joiner.
constexpr ByteSet kDalu2HamzaCarriers{0x89, 0xF7, 0x8A, 0x8B};
// Dalu2 and Erab: the alef forms with hamza above (85, 86) and below (87, 88).
constexpr ByteSet kAlefsWithHamza{0x85, 0x86, 0x87, 0x88};
constexpr Parallel kHamzaOfAlef({kHamzaAbove, kHamzaAbove, kHamzaBelow, kHamzaBelow});

// E2Z: the tail glyphs of Erab, the forms that do not join the next letter, the lam-alef
// glyphs with their vowel (fatha, kasra, damma) and the yeh forms with hamza.
constexpr ByteSet kErabTails{0xD2, 0xD3};
constexpr ByteSet kErabNonJoiningForms{0x7B, 0x8B, 0x8C, 0x91, 0x92, 0x97, 0x99, 0x9B,
                                       0x9D, 0xAE, 0xAF, 0xDE, 0xDF, 0xE4, 0xEA, 0xF1,
                                       0xF3, 0xF5, 0xF6, 0xFA, 0xFB, 0xFC, 0xFE};
constexpr ByteSet kErabLamAlefs{0xED, 0xEE, 0xEF};
constexpr Parallel kZarnegarVowelOfErabLamAlef({0xC8, 0xCB, 0xC9});
constexpr ByteSet kErabYehWithHamza{0x8A, 0x8B, 0x8C};

// D2Z: the tail glyphs of Dalu, the forms that do not join the next letter, and the forms with
// hamza below (BD C0 C1) and above (B8 BE BF).
constexpr ByteSet kDaluTails{0x8E, 0x8F};
constexpr ByteSet kDaluNonJoiningForms{0x9B, 0x9D, 0x9F, 0xA1, 0xB4, 0xB5, 0xB6, 0xB7, 0xE3, 0xE4,
                                       0xE7, 0xE8, 0xEB, 0xF0, 0xF2, 0xF4, 0xF9, 0xFA, 0xFC, 0xFE};
constexpr ByteSet kDaluHamzaForms{0xBD, 0xC0, 0xC1, 0xB8, 0xBE, 0xBF};
constexpr Parallel kHamzaOfDaluForm(
    {kHamzaBelow, kHamzaBelow, kHamzaBelow, kHamzaAbove, kHamzaAbove, kHamzaAbove});

// S2Z: the tail glyphs of Sayeh, the forms that do not join the next letter, and the alef with
// hamza above (8E) and the waw with hamza (8F).
constexpr ByteSet kSayehTails{0x90, 0xA0};
constexpr ByteSet kSayehNonJoiningForms{0x9A, 0x9C, 0x9E, 0xA1, 0xE2, 0xE3, 0xE6, 0xE7,
                                        0xEB, 0xEF, 0xF2, 0xF4, 0xF7, 0xF8, 0xFB, 0xFC};
constexpr ByteSet kSayehHamzaForms{0x8E, 0x8F};
constexpr Parallel kHamzaOfSayehForm({kHamzaAbove, kHamzaOnCarrier});

// The brackets of the Windows codings. Shaped text stores a bracket as it is printed in
// right-to-left text; in a logical coding the same glyph needs the other bracket, unless the
// bracket belongs to Latin text. Members come in pairs, opening then closing: for an odd index
// the Latin text is looked for after the bracket, for an even one before it.
template <std::size_t N>
struct BracketTable {
    ByteSet members;
    Parallel<N> plain;
    Parallel<N> mirrored;
};

// D22W, D22W7: the Dalu2 guillemets 1F and 1E, and the ASCII pairs.
constexpr BracketTable<10> kDalu2Brackets{
    line_order::kDalu2Brackets,
    Parallel({0xAB, 0xBB, 0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D}),
    Parallel({0xBB, 0xAB, 0x29, 0x28, 0x3E, 0x3C, 0x5D, 0x5B, 0x7D, 0x7B}),
};
using line_order::kDalu2Line;
using line_order::kDalu2OwnSigns;
// Dalu, Erab and Sayeh, read as their bytes are in Dalu2 (their own digits among them), so that
// a direct converter into Word6 orders a line as the way through Dalu2 does.
constexpr line_order::LineBytes kDaluLine{&kDalu2OwnSigns, &kDalu2Brackets.members, 0x19, &kD2D2Map};
constexpr line_order::LineBytes kErabLine{&kDalu2OwnSigns, &kDalu2Brackets.members, 0x19, &kE2D2Map};
constexpr line_order::LineBytes kSayehLine{&kDalu2OwnSigns, &kDalu2Brackets.members, 0x19,
                                           &kS2D2Map};

// The Windows codings: FE after a letter keeps it from joining the next one; F8 is the shadda.
constexpr Byte kWindowsNonJoiner = 0xFE;
// Code page 1256, which ArabicWin and Word7 are, has the zero-width non-joiner at 9D; its FE is
// the right-to-left mark, which leaves the letters around it joined. Out of Dalu2 they write
// 9D, which the way in drops as it drops FE, so that a word such as "می‌شود" comes back with its
// non-joiner instead of a mark that joins the two halves.
constexpr Byte kCodePageNonJoiner = 0x9D;
constexpr Byte kWindowsShadda = 0xF8;

// D22A, D22W, D22W7: the Dalu2 codes of a shadda with a vowel, which the Windows codings write
// as the shadda followed by the vowel sign; Word6 and Word7 take the vowel from this table.
constexpr ByteSet kDalu2ShaddaWithVowel{0x0C, 0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15};
constexpr Parallel kVowelAfterDalu2Shadda({0xF3, 0xF6, 0xF5, 0xF3, 0xF0, 0xF2, 0xF1});

// D22W, D22W7: the marks with no sign in Word, and the vowels that, followed by the shadda 16,
// Word writes after the shadda.
constexpr ByteSet kDalu2MarksWithoutSign{0x04, 0x05};
constexpr ByteSet kDalu2VowelsBeforeShadda{0x01, 0x02, 0x03, 0x06, 0x07, 0x0B};

// D2W: the lam-alef glyphs of Dalu and the alef that follows the lam E4 in Word6.
constexpr ByteSet kDaluLamAlefs{0xB9, 0xEE, 0xB8, 0xC1};
constexpr Parallel kWordAlefOfDaluLamAlef({0xC1, 0xC2, 0xC4, 0xC6});

// E2W: the Erab marks that may stand between a tail and the next letter; the shadda with a
// vowel, and its vowel sign; the lam-alef glyphs without and with a vowel.
constexpr ByteSet kErabMarksBeforeLetter{0x01, 0x05, 0x06, 0x0B, 0x0C, 0x0E, 0x13,
                                         0x14, 0x15, 0x16, 0x19, 0x1C, 0x1D};
constexpr ByteSet kErabShaddaWithVowel{0x14, 0x15, 0x16, 0x19, 0x1C, 0x1D};
constexpr Parallel kVowelAfterErabShadda({0xF3, 0xF6, 0xF5, 0xF0, 0xF2, 0xF1});
constexpr ByteSet kErabPlainLamAlefs{0xEB, 0xEC};
constexpr Parallel kWordAlefOfErabLamAlef({0xC1, 0xC2});
// kErabLamAlefs (above), with a vowel:
constexpr Parallel kWordAlefOfErabVowelLamAlef({0xC4, 0xC6, 0xC4});
constexpr Parallel kWordVowelOfErabLamAlef({0xF3, 0xF6, 0xF5});

// ---------------------------------------------------------------------------
// Rule pieces shared by several converters
// ---------------------------------------------------------------------------

// Into Word6, a separate tail glyph becomes the non-joiner FE when a letter follows, and
// vanishes elsewhere. A letter is what Dalu2 has above 7F: `asDalu2` reads the source's bytes
// as Dalu2, so that a sign of the source's own above 7F (the Arabic question mark) is none.
template <class Call>
RuleResult TailBeforeLetter(const Call& c, const ByteSet& tails, const ByteMap& asDalu2) {
    if (!ContainsOrEnd(tails, c.cur())) return std::nullopt;
    if (asDalu2[c.next1] > 0x7F) c.out->Put(kWindowsNonJoiner);
    return 1;
}

// Into Word6, a letter form that does not join the next letter gets the non-joiner FE after it
// when a letter follows, as the form of Dalu2 that it stands for does on the way through Dalu2.
template <class Call>
RuleResult NonJoiningFormBeforeLetter(const Call& c, const ByteMap& map, const ByteSet& forms,
                               const ByteMap& asDalu2) {
    if (!Contains(forms, c.cur())) return std::nullopt;
    c.out->Put(map[c.cur()]);
    if (asDalu2[c.next1] > 0x7F) c.out->Put(kWindowsNonJoiner);
    return 1;
}

// Into Zarnegar, a separate tail glyph becomes the non-joiner BF.
template <class Call>
RuleResult TailToNonJoiner(const Call& c, const ByteSet& tails) {
    if (!ContainsOrEnd(tails, c.cur())) return std::nullopt;
    c.out->Put(kZarnegarNonJoiner);
    return 1;
}

// Into Zarnegar, a letter form that does not join the next letter: its letter, then BF.
template <class Call>
RuleResult NonJoiningForm(const Call& c, const ByteMap& map, const ByteSet& forms) {
    if (!ContainsOrEnd(forms, c.cur())) return std::nullopt;
    c.out->Put({map[c.cur()], kZarnegarNonJoiner});
    return 1;
}

// i = IndexOf(S, cur): the letter, then T[i] (a hamza mark, an alef, a vowel sign).
template <class Call, std::size_t N>
RuleResult MappedThen(const Call& c, const ByteMap& map, const ByteSet& set,
               const Parallel<N>& then) {
    const int i = IndexOf(set, c.cur());
    if (i < 0) return std::nullopt;
    c.out->Put({map[c.cur()], then[i]});
    return 1;
}

// --- Latin runs into Zarnegar ----------------------------------------------

// Erab, Dalu and Sayeh store Latin text in reading order, as import text does; a "(" after it
// belongs to the Persian text.
template <class Call>
int LatinRunInReadingOrder(const Call& c, const ByteMap& map) {
    return runs::ZarnegarLatinRun(c, map, 0x28);
}

// --- The Windows codings: digit runs, Latin mode, brackets ------------------

// Out of Dalu2: a bracket is turned back where the way in turned it, against a number that
// Dalu2 stores reversed (line_order.h). The shaped codings read their brackets as Dalu2 does.
template <class Call>
RuleResult Dalu2Brackets(const Call& c, const line_order::LineBytes& side = kDalu2Line) {
    const Byte b = side(c.cur());
    const int i = b == 0 ? -1 : IndexOf(kDalu2Brackets.members, b);
    if (i < 0) return std::nullopt;
    const bool mirrored = line_order::AgainstNumber(c, side);
    c.out->Put(mirrored ? kDalu2Brackets.mirrored[i] : kDalu2Brackets.plain[i]);
    return 1;
}

// --- Non-joiners out of Dalu2 ---------------------------------------------

// A letter follows: a byte above 7F, directly or after one mark of `marks`.
constexpr bool IsDalu2Letter(Byte b) { return b > 0x7F; }
// NJ-W (Word6, Word7): after one mark of MK.
constexpr joining::Classes kLetterAfterSign{IsDalu2Letter, joining::IsNoByte,
                                            [](Byte b) { return Contains(kMK, b); }, 1,
                                            joining::Zero::kNothing};
// ArabicWin: after one mark of M2.
constexpr joining::Classes kLetterAfterMark{IsDalu2Letter, joining::IsNoByte,
                                            [](Byte b) { return Contains(kM2, b); }, 1,
                                            joining::Zero::kNothing};

// How a converter writes one Dalu2 mark.
using WriteMarkFn = void (*)(OutputRecord& out, Byte mark);

// A form of FN2 before a letter: its letter, the mark between them if there is one, and FE.
// The mark is written as the converter writes it at its own position, so that a shadda with a
// vowel keeps both signs. At the end of the text no letter follows.
template <class Call>
RuleResult NonJoiner(const Call& c, const ByteMap& map, const joining::Classes& letterAfter,
              WriteMarkFn writeMark, Byte nonJoiner) {
    if (!Contains(kFN2, c.cur()) || !joining::JoinsLeft(c, letterAfter)) return std::nullopt;
    c.out->Put(map[c.cur()]);
    if (Contains(kMK, c.next1)) {
        writeMark(*c.out, c.next1);
        c.out->Put(nonJoiner);
        return 2;
    }
    c.out->Put(nonJoiner);
    return 1;
}

// ArabicWin: a shadda with a vowel is the shadda F8 followed by the vowel, which is the map
// entry; any other mark is its map entry.
void WriteArabicWinMark(OutputRecord& out, Byte mark) {
    if (Contains(kDalu2ShaddaWithVowel, mark)) out.Put(kWindowsShadda);
    out.Put(kD22AMap[mark]);
}

// Word6 and Word7: the map entry of a shadda with a vowel is the shadda F8; the vowel follows.
template <std::size_t N>
void WriteMarkWithVowel(OutputRecord& out, const ByteMap& map, const ByteSet& shaddaWithVowel,
                        const Parallel<N>& vowels, Byte mark) {
    out.Put(map[mark]);
    const int i = IndexOf(shaddaWithVowel, mark);
    if (i >= 0) out.Put(vowels[i]);
}

void WriteWord6Mark(OutputRecord& out, Byte mark) {
    WriteMarkWithVowel(out, kD22WMap, kDalu2ShaddaWithVowel, kVowelAfterDalu2Shadda, mark);
}
void WriteWord7Mark(OutputRecord& out, Byte mark) {
    WriteMarkWithVowel(out, kD22W7Map, kDalu2ShaddaWithVowel, kVowelAfterDalu2Shadda, mark);
}
void WriteErabWordMark(OutputRecord& out, Byte mark) {
    WriteMarkWithVowel(out, kE2WMap, kErabShaddaWithVowel, kVowelAfterErabShadda, mark);
}

// --- Dalu2 into Word6 and Word7 ---------------------------------------------

// The two Word codings differ in their maps, in where the signless marks are dropped and in the
// lam written before the lam-alef's alef.
struct WordTarget {
    const ByteMap& map;
    WriteMarkFn writeMark;
    bool dropsSignlessMarksFirst;
    Byte lamOfLamAlef;
    Byte nonJoiner;
};

constexpr WordTarget kWord6{kD22WMap, WriteWord6Mark, false, 0xE4, kWindowsNonJoiner};
constexpr WordTarget kWord7{kD22W7Map, WriteWord7Mark, true, 0xE1, kCodePageNonJoiner};

template <class Call>
int ConvertDalu2IntoWord(const Call& c, const WordTarget& word) {
    const ByteMap& map = word.map;
    if (word.dropsSignlessMarksFirst) {
        if (RuleResult n = Drop(c, kDalu2MarksWithoutSign)) return *n;
    }
    if (line_order::StartsNumber(c, kDalu2Line)) return line_order::Number(c, kDalu2Line, map);
    line_order::FollowLine(c, kDalu2Line);
    if (RuleResult n = Dalu2Brackets(c)) return *n;
    if (RuleResult n = LineBreak(c)) return *n;
    if (!word.dropsSignlessMarksFirst) {
        if (RuleResult n = Drop(c, kDalu2MarksWithoutSign)) return *n;
    }
    // A vowel followed by the shadda: Word writes the shadda first.
    if (Contains(kDalu2VowelsBeforeShadda, c.cur()) && c.next1 == 0x16) {
        c.out->Put({kWindowsShadda, map[c.cur()]});
        return 2;
    }
    if (Contains(kDalu2ShaddaWithVowel, c.cur())) {
        word.writeMark(*c.out, c.cur());
        return 1;
    }
    if (RuleResult n =
            NonJoiner(c, map, kLetterAfterSign, word.writeMark, word.nonJoiner)) {
        return *n;
    }
    // The lam-alef F0 maps to the alef; the lam comes first.
    if (c.cur() == 0xF0) {
        c.out->Put({word.lamOfLamAlef, map[0xF0]});
        return 1;
    }
    return Mapped(c, map);
}

}  // namespace

// ---------------------------------------------------------------------------
// Into the Windows codings
// ---------------------------------------------------------------------------

// Dalu2 into ArabicWin. Numbers and Latin text are told apart, and brackets
// turned, as for Word7, which stores the same bytes: Dalu2 keeps a number with
// the punctuation between its digits reversed as one run, so reversing the
// digits alone would exchange the groups of 3.14 or 12,500, and it keeps Latin
// text and the brackets beside words as they stand.
template <class Call>
int ConvertD22A(const Call& c) {
    // A 0 byte inside the text writes nothing, as map[00].
    if (c.cur() == 0) return 1;
    // The marks 04 and 05 and the byte FF have no ArabicWin sign.
    if (kD22AMap[c.cur()] == 0xFF) return 1;
    if (line_order::StartsNumber(c, kDalu2Line)) return line_order::Number(c, kDalu2Line, kD22AMap);
    line_order::FollowLine(c, kDalu2Line);
    if (RuleResult n = Dalu2Brackets(c)) return *n;
    if (RuleResult n = LineBreak(c)) return *n;
    if (Contains(kDalu2ShaddaWithVowel, c.cur())) {
        WriteArabicWinMark(*c.out, c.cur());
        return 1;
    }
    // A non-joiner only where a letter (a byte above 7F) follows, directly or after a mark: the
    // way in joins a letter to the next letter only, never to a digit, a Latin letter or a
    // bracket, so a non-joiner before those would be a byte the text never had.
    if (RuleResult n =
            NonJoiner(c, kD22AMap, kLetterAfterMark, WriteArabicWinMark, kCodePageNonJoiner)) {
        return *n;
    }
    // The lam-alef F0 maps to the alef C7; the lam E1 comes first.
    if (c.cur() == 0xF0) {
        c.out->Put({0xE1, kD22AMap[0xF0]});
        return 1;
    }
    return Mapped(c, kD22AMap);
}

template <class Call>
int ConvertD22W(const Call& c) { return ConvertDalu2IntoWord(c, kWord6); }

template <class Call>
int ConvertD22W7(const Call& c) { return ConvertDalu2IntoWord(c, kWord7); }

// Dalu into Word6. Dalu's own digits 80-89 are not runs: the map writes them as ASCII digits in
// their stored order.
template <class Call>
int ConvertD2W(const Call& c) {
    // A 0 byte inside the text writes nothing, as map[00].
    if (c.cur() == 0) return 1;
    if (line_order::StartsNumber(c, kDaluLine)) return line_order::Number(c, kDaluLine, kD22WMap);
    line_order::FollowLine(c, kDaluLine);
    if (RuleResult n = Dalu2Brackets(c, kDaluLine)) return *n;
    if (RuleResult n = TailBeforeLetter(c, kDaluTails, kD2D2Map)) return *n;
    if (RuleResult n =
            NonJoiningFormBeforeLetter(c, kD2WMap, kDaluNonJoiningForms, kD2D2Map)) {
        return *n;
    }
    const int j = IndexOf(kDaluLamAlefs, c.cur());
    if (j >= 0) {
        c.out->Put({0xE4, kWordAlefOfDaluLamAlef[j]});
        return 1;
    }
    return Mapped(c, kD2WMap);
}

// Erab into Word6.
template <class Call>
int ConvertE2W(const Call& c) {
    // A 0 byte inside the text writes nothing, as map[00].
    if (c.cur() == 0) return 1;
    if (line_order::StartsNumber(c, kErabLine)) return line_order::Number(c, kErabLine, kD22WMap);
    line_order::FollowLine(c, kErabLine);
    if (RuleResult n = Dalu2Brackets(c, kErabLine)) return *n;
    // A tail before a letter (a letter of Dalu2, as on the way through it), directly or after
    // one mark, becomes the non-joiner; the mark is written before it, as at its own position.
    if (Contains(kErabTails, c.cur())) {
        if (kE2D2Map[c.next1] > 0x7F) {
            c.out->Put(kWindowsNonJoiner);
        } else if (Contains(kErabMarksBeforeLetter, c.next1) && kE2D2Map[c.next2] > 0x7F) {
            WriteErabWordMark(*c.out, c.next1);
            c.out->Put(kWindowsNonJoiner);
            return 2;
        }
        return 1;
    }
    if (Contains(kErabShaddaWithVowel, c.cur())) {
        WriteErabWordMark(*c.out, c.cur());
        return 1;
    }
    if (RuleResult n =
            NonJoiningFormBeforeLetter(c, kE2WMap, kErabNonJoiningForms, kE2D2Map)) {
        return *n;
    }
    if (RuleResult n =
            MappedThen(c, kE2WMap, kErabPlainLamAlefs, kWordAlefOfErabLamAlef)) {
        return *n;
    }
    const int j = IndexOf(kErabLamAlefs, c.cur());
    if (j >= 0) {
        c.out->Put({kE2WMap[c.cur()], kWordAlefOfErabVowelLamAlef[j], kWordVowelOfErabLamAlef[j]});
        return 1;
    }
    return Mapped(c, kE2WMap);
}

// Sayeh into Word6.
template <class Call>
int ConvertS2W(const Call& c) {
    // A 0 byte inside the text writes nothing, as map[00].
    if (c.cur() == 0) return 1;
    if (line_order::StartsNumber(c, kSayehLine)) return line_order::Number(c, kSayehLine, kD22WMap);
    line_order::FollowLine(c, kSayehLine);
    if (RuleResult n = Dalu2Brackets(c, kSayehLine)) return *n;
    // Sayeh keeps its punctuation at 80-88.
    if (RuleResult n = TailBeforeLetter(c, kSayehTails, kS2D2Map)) return *n;
    if (RuleResult n =
            NonJoiningFormBeforeLetter(c, kS2WMap, kSayehNonJoiningForms, kS2D2Map)) {
        return *n;
    }
    // The lam-alef F0 and the alef with fathatan 8A.
    if (c.cur() == 0xF0) {
        c.out->Put({kS2WMap[0xF0], 0xC2});
        return 1;
    }
    if (c.cur() == 0x8A) {
        c.out->Put({kS2WMap[0x8A], 0xF0});
        return 1;
    }
    return Mapped(c, kS2WMap);
}

// ---------------------------------------------------------------------------
// Into Zarnegar import text
// ---------------------------------------------------------------------------

// Erab into Zarnegar.
template <class Call>
int ConvertE2Z(const Call& c) {
    if (runs::StartsZarnegarLatinRun(c)) return LatinRunInReadingOrder(c, kE2ZMap);
    if (RuleResult n = runs::ZarnegarSignAsLatin(c, kE2ZMap)) return *n;
    if (RuleResult n = LineBreak(c)) return *n;
    if (RuleResult n = TailToNonJoiner(c, kErabTails)) return *n;
    if (RuleResult n = NonJoiningForm(c, kE2ZMap, kErabNonJoiningForms)) return *n;
    if (RuleResult n = MappedThen(c, kE2ZMap, kAlefsWithHamza, kHamzaOfAlef)) return *n;
    // A lam-alef with a vowel: the lam-alef, the hamza mark and the vowel.
    const int j = IndexOf(kErabLamAlefs, c.cur());
    if (j >= 0) {
        c.out->Put({kE2ZMap[c.cur()], kHamzaOnCarrier, kZarnegarVowelOfErabLamAlef[j]});
        return 1;
    }
    // Only 8A gets here: 8B and 8C do not join the next letter and were written above.
    if (ContainsOrEnd(kErabYehWithHamza, c.cur())) {
        c.out->Put({kE2ZMap[c.cur()], kHamzaOnCarrier});
        return 1;
    }
    return Mapped(c, kE2ZMap);
}

// Dalu into Zarnegar.
template <class Call>
int ConvertD2Z(const Call& c) {
    if (runs::StartsZarnegarLatinRun(c)) return LatinRunInReadingOrder(c, kD2ZMap);
    if (RuleResult n = runs::ZarnegarSignAsLatin(c, kD2ZMap)) return *n;
    if (RuleResult n = TailToNonJoiner(c, kDaluTails)) return *n;
    if (RuleResult n = NonJoiningForm(c, kD2ZMap, kDaluNonJoiningForms)) return *n;
    if (RuleResult n = MappedThen(c, kD2ZMap, kDaluHamzaForms, kHamzaOfDaluForm)) return *n;
    if (c.cur() == 0xF6) {
        c.out->Put({kD2ZMap[0xF6], kHamzaOnCarrier});
        return 1;
    }
    return Mapped(c, kD2ZMap);
}

// Sayeh into Zarnegar.
template <class Call>
int ConvertS2Z(const Call& c) {
    if (runs::StartsZarnegarLatinRun(c)) return LatinRunInReadingOrder(c, kS2ZMap);
    if (RuleResult n = runs::ZarnegarSignAsLatin(c, kS2ZMap)) return *n;
    if (RuleResult n = LineBreak(c)) return *n;
    if (RuleResult n = TailToNonJoiner(c, kSayehTails)) return *n;
    if (RuleResult n = NonJoiningForm(c, kS2ZMap, kSayehNonJoiningForms)) return *n;
    if (RuleResult n = MappedThen(c, kS2ZMap, kSayehHamzaForms, kHamzaOfSayehForm)) return *n;
    // The alef with fathatan: the alef and the fathatan mark.
    if (c.cur() == 0x8A) {
        c.out->Put({0x90, 0xC7});
        return 1;
    }
    return Mapped(c, kS2ZMap);
}

// Dalu2 into Zarnegar import text. Both keep Latin text in reading order, so the run is written
// as it stands (reversing it, as a document's body does, turned "hello" into "olleh" on the way
// back through the import-text readers); a ")" after it belongs to the Persian text.
template <class Call>
int ConvertD22Z(const Call& c) {
    if (runs::StartsZarnegarLatinRun(c)) return runs::ZarnegarLatinRun(c, kD22ZMap, 0x29);
    // The guillemets: Zarnegar writes them as doubled parentheses.
    if (c.cur() == 0x1E || c.cur() == 0x1F) {
        c.out->Put({kD22ZMap[c.cur()], kD22ZMap[c.cur()]});
        return 1;
    }
    if (RuleResult n = runs::ZarnegarSignAsLatin(c, kD22ZMap)) return *n;
    // Shadda with kasratan or dammatan: the shadda, then the mark.
    if (c.cur() == 0x14 || c.cur() == 0x15) {
        c.out->Put({kShadda, kD22ZMap[c.cur()]});
        return 1;
    }
    if (RuleResult n = LineBreak(c)) return *n;
    if (ContainsOrEnd(kDalu2HamzaCarriers, c.cur())) {
        c.out->Put({kD22ZMap[c.cur()], kHamzaOnCarrier});
        if (c.cur() != 0x89) c.out->Put(kZarnegarNonJoiner);
        return 1;
    }
    if (RuleResult n = NonJoiningForm(c, kD22ZMap, kFN2)) return *n;
    // The lam before an alef with hamza or with madda: one lam-alef glyph, then the hamza.
    // A lam that ends the text has no alef to join and stays a lam.
    if (c.cur() == 0xF1 && c.next1 != 0) {
        const int i = IndexOf(kAlefsWithHamza, c.next1);
        if (i >= 0) {
            c.out->Put({kLamAlefGlyph, i < 2 ? kHamzaAbove : kHamzaBelow});
            return 2;
        }
        if (c.next1 == 0x81) {
            c.out->Put(kLamAlefMaddaGlyph);
            return 2;
        }
    }
    if (RuleResult n = MappedThen(c, kD22ZMap, kAlefsWithHamza, kHamzaOfAlef)) return *n;
    return Mapped(c, kD22ZMap);
}

// The call types the converters are compiled for.
template int ConvertD22A(const ConverterCall&);
template int ConvertD22A(const ProbeCall&);
template int ConvertD22W(const ConverterCall&);
template int ConvertD22W(const ProbeCall&);
template int ConvertD22W7(const ConverterCall&);
template int ConvertD22W7(const ProbeCall&);
template int ConvertD2W(const ConverterCall&);
template int ConvertD2W(const ProbeCall&);
template int ConvertE2W(const ConverterCall&);
template int ConvertE2W(const ProbeCall&);
template int ConvertS2W(const ConverterCall&);
template int ConvertS2W(const ProbeCall&);
template int ConvertE2Z(const ConverterCall&);
template int ConvertE2Z(const ProbeCall&);
template int ConvertD2Z(const ConverterCall&);
template int ConvertD2Z(const ProbeCall&);
template int ConvertS2Z(const ConverterCall&);
template int ConvertS2Z(const ProbeCall&);
template int ConvertD22Z(const ConverterCall&);
template int ConvertD22Z(const ProbeCall&);

}  // namespace dalu
