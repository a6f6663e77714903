// The MLS converters: Dalu2 into MLS cells, and MLS cells into Dalu2.
//
// An MLS cell is a character code and an attribute. A Persian letter is stored once, whatever
// its printed form; the reader chooses the Dalu2 form from the cells around it. A vowel sign is
// not a character of its own but a diacritic cell after the letter it sits on, and the letter's
// attribute says that one follows. A letter that does not join the next one is followed by the
// separating cell F9 41, which the reader drops.
#include "converters/mls_converters.h"

#include "converters/byte_set.h"
#include "converters/joining.h"
#include "converters/maps_dalu2.h"
#include "converters/runs.h"
#include "converters/sets.h"

namespace dalu {

namespace {

using sets::kFN2;
using sets::kM2;

// Cell attributes and the codes with a meaning of their own.
constexpr Byte kLatin = 0x40;
constexpr Byte kPersian = 0x41;
constexpr Byte kPersianWithDiacritic = 0x81;
constexpr Byte kDiacriticCell = 0x01;
constexpr Byte kLineEndCode = 0x80;
constexpr Byte kSeparatorCode = 0xF9;

// ---------------------------------------------------------------------------
// Dalu2 into MLS
// ---------------------------------------------------------------------------

// The diacritic code of each Dalu2 mark, parallel to M2.
constexpr Parallel kDiacriticOfMark({0x08, 0x18, 0x10, 0x50, 0x54, 0x04, 0x14, 0x0C, 0x30,
                                     0x40, 0x38, 0x1C, 0x2C, 0x3C, 0x34, 0x1C, 0x20});
// Kasra and shadda together, and shadda with another mark.
constexpr Byte kKasraShaddaDiacritic = 0x40;
constexpr Byte kShaddaWithMarkDiacritic = 0x30;
constexpr Byte kKasra = 0x02;
constexpr Byte kShadda = 0x16;

// The alefs after the lam F1 (with madda, with hamza above, with hamza below), and the MLS
// code of the lam-alef with each.
constexpr ByteSet kAlefsAfterLam{0x81, 0x86, 0x88};
constexpr Parallel kLamAlefCodes({0xA1, 0x42, 0x41});

// The marks after the hamza 84 (fatha, sukun, kasra, damma) that MLS writes as one character
// with it.
constexpr ByteSet kMarksOnHamza{0x01, 0x17, 0x02, 0x03};
constexpr Parallel kHamzaWithMarkCodes({0x9E, 0x9F, 0xAA, 0xAB});

bool IsMark(Byte b) { return Contains(kM2, b); }

// Bytes that MLS keeps as they are, in Latin cells. "&" and "'" are among them: no Persian MLS
// code reads back as either (a Persian cell would bring them back as the division sign and the
// double quote).
bool KeptAsLatin(Byte b) {
    return b == 0x26 || b == 0x27 || b == 0x2F || (b >= 0x3F && b <= 0x7F) ||
           (b >= 0xB0 && b <= 0xE1);
}

bool IsLineEnd(Byte b) { return b == 0x0D || b == 0x0A || b == 0xB1; }

template <class Call>
void PutCell(const Call& c, Byte code, Byte attribute) {
    c.out->Put({code, attribute});
}

// The diacritic cell of the mark at the cursor, consuming a second mark after it when MLS has
// one diacritic for the pair; returns the count.
template <class Call>
int DiacriticCell(const Call& c) {
    const Byte mark = c.cur();
    Byte diacritic = kDiacriticOfMark[IndexOf(kM2, mark)];
    int count = IsMark(c.next1) ? 2 : 1;
    if ((mark == kKasra && c.next1 == kShadda) || (mark == kShadda && c.next1 == kKasra)) {
        diacritic = kKasraShaddaDiacritic;
    } else if (mark == kShadda && IsMark(c.next1)) {
        diacritic = kShaddaWithMarkDiacritic;
    }
    PutCell(c, kDiacriticCell, diacritic);
    return count;
}

// Whether the call before the mark at the cursor wrote a whole cell (or nothing), so that the
// mark has no letter code waiting for its attribute: the start of the text, the end of a Latin
// run, a line end, a byte kept in a Latin cell, a byte with no MLS character.
template <class Call>
bool FollowsWholeCell(const Call& c) {
    if (c.cursor == c.bufferStart) return true;
    const Byte before = c.prev1;
    return runs::IsAsciiLetter(before) || IsLineEnd(before) || KeptAsLatin(before) ||
           kD22MMap[before] == 0;
}

}  // namespace

// Dalu2 into MLS cells. The driver writes the MLS header first.
template <class Call>
int ConvertD22M(const Call& c) {
    const Byte cur = c.cur();
    // A 0 byte in the text has no character.
    if (cur == 0) return 1;

    // Latin text: the letters and what stands between them, in Latin cells as stored.
    if (runs::IsAsciiLetter(cur)) {
        int n = runs::Append(c, runs::IsRunByte);
        if (runs::Continues(c, n)) return n;
        n -= runs::GiveBack(c, n, runs::IsAsciiLetter);
        runs::WriteAsCells(c, kLatin);
        return n;
    }

    // A third mark in a row: MLS has one diacritic per letter; the first two were written.
    if (IsMark(cur) && IsMark(c.prev1)) return 1;

    // A line end: CR LF, a lone CR or LF, or the Dalu2 line break glyph. Its attribute follows
    // the script of the text before it.
    if (IsLineEnd(cur)) {
        PutCell(c, kLineEndCode, runs::IsAsciiLetter(c.prev1) ? kLatin : kPersian);
        return cur == 0x0D && c.next1 == 0x0A ? 2 : 1;
    }

    if (KeptAsLatin(cur)) {
        PutCell(c, cur, kLatin);
        return 1;
    }

    // A form that does not join the next letter, before a letter: its cell (with the diacritic
    // of a mark between them), then the separating cell.
    if (Contains(kFN2, cur) && joining::JoinsLeft(c, joining::kDalu2LetterAfterMark)) {
        const int j = IndexOf(kM2, c.next1);
        if (j >= 0) {
            PutCell(c, kD22MMap[cur], kPersianWithDiacritic);
            PutCell(c, kDiacriticCell, kDiacriticOfMark[j]);
            PutCell(c, kSeparatorCode, kPersian);
            return 2;
        }
        PutCell(c, kD22MMap[cur], kPersian);
        PutCell(c, kSeparatorCode, kPersian);
        return 1;
    }

    // Lam and alef with madda or hamza: one MLS character, which may carry a diacritic. A lam
    // that ends the text stays a lam.
    if (cur == 0xF1 && c.next1 != 0) {
        if (const int i = IndexOf(kAlefsAfterLam, c.next1); i >= 0) {
            if (IsMark(c.next2)) {
                PutCell(c, kLamAlefCodes[i], kPersianWithDiacritic);
                PutCell(c, kDiacriticCell, kDiacriticOfMark[IndexOf(kM2, c.next2)]);
                return 3;
            }
            PutCell(c, kLamAlefCodes[i], kPersian);
            return 2;
        }
    }

    // The hamza and its vowel: one MLS character. A hamza that ends the text stays a hamza.
    if (cur == 0x84 && c.next1 != 0) {
        if (const int i = IndexOf(kMarksOnHamza, c.next1); i >= 0) {
            PutCell(c, kHamzaWithMarkCodes[i], kPersian);
            return 2;
        }
    }

    if (IsMark(cur)) {
        // The letter before wrote its code alone: the attribute and the diacritic cell
        // complete its cell.
        if (!FollowsWholeCell(c)) {
            c.out->Put(kPersianWithDiacritic);
            return DiacriticCell(c);
        }
        // No letter carries the mark: it is kept as the Dalu2 byte in a Latin cell, as marks
        // inside Latin text are, so that reading the file back gives it again.
        PutCell(c, cur, kLatin);
        if (IsMark(c.next1)) {
            PutCell(c, c.next1, kLatin);
            return 2;
        }
        return 1;
    }

    // Any other byte: its code, and the attribute unless a mark follows to complete the cell.
    c.out->Put(kD22MMap[cur]);
    if (!IsMark(c.next1)) c.out->Put(kPersian);
    return 1;
}

// The call types the converter is compiled for.
template int ConvertD22M(const ConverterCall&);
template int ConvertD22M(const ProbeCall&);

// ---------------------------------------------------------------------------
// MLS into Dalu2
// ---------------------------------------------------------------------------

namespace {

// Codes of letters that join the letter after them.
constexpr ByteSet kJ{0x0F, 0x19, 0x1C, 0x33, 0x34, 0x3C, 0x3E, 0x59, 0x5B, 0x61,
                     0x63, 0x64, 0x65, 0x66, 0x67, 0x6A, 0x6B, 0x6C, 0x6F, 0x70,
                     0x71, 0x72, 0x73, 0x74, 0x75, 0x77, 0x78, 0x79, 0x7A};

// Codes of letters that join the letter before them.
constexpr ByteSet kJP{0x0F, 0x19, 0x1B, 0x1C, 0x1D, 0x2C, 0x33, 0x34, 0x35, 0x36, 0x3C, 0x3E, 0x41,
                      0x42, 0x45, 0x47, 0x48, 0x49, 0x4A, 0x4D, 0x59, 0x5B, 0x61, 0x62, 0x63, 0x64,
                      0x65, 0x66, 0x67, 0x68, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72,
                      0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x94, 0xA1};

// The diacritic codes and the Dalu2 mark of each.
constexpr ByteSet kDiacritics{0x04, 0x08, 0x0C, 0x10, 0x14, 0x18, 0x1C, 0x20, 0x2C,
                              0x30, 0x34, 0x38, 0x3C, 0x40, 0x48, 0x4C, 0x50, 0x54};
constexpr Parallel kMarkOfDiacritic({0x06, 0x01, 0x0B, 0x03, 0x07, 0x02, 0x16, 0x17, 0x13,
                                     0x0C, 0x15, 0x0F, 0x14, 0x0E, 0x17, 0x17, 0x04, 0x05});

// Codes that have no Dalu2 character.
constexpr ByteSet kDropped{0x63, 0x7E, 0xF9};

// Lam-alef codes: the lam F1, then the alef of the map.
constexpr ByteSet kLamAlefs{0x41, 0x42, 0x45, 0xA1};

// The hamza with a vowel: the hamza of the map, then the vowel.
constexpr ByteSet kHamzaWithMark{0x9E, 0x9F, 0xAA, 0xAB};
constexpr Parallel kMarkOfHamza({0x01, 0x17, 0x02, 0x03});

// Letters that join the letter before them only, and their form when it joins them.
constexpr ByteSet kEndJoined{0x47, 0x48, 0x49, 0x68, 0x78, 0x94};
constexpr Parallel kEndForms({0x83, 0x86, 0x88, 0x83, 0xFC, 0x81});

// Letters with a joining form, and that form, taken when the letter after them joins them.
constexpr ByteSet kStartJoined{0x0F, 0x19, 0x1C, 0x3C, 0x3E, 0x59, 0x5B, 0x61, 0x65, 0x66, 0x67,
                               0x6A, 0x6B, 0x6C, 0x6F, 0x70, 0x71, 0x72, 0x73, 0x74, 0x77};
constexpr Parallel kStartForms({0x90, 0xE8, 0x99, 0xEC, 0xEE, 0xF8, 0x97, 0xA6, 0x95, 0x8E, 0xF1,
                                0x92, 0xF5, 0xF3, 0x9D, 0x9B, 0xAA, 0xEA, 0xA4, 0xE8, 0xA8});

// Yeh, ain and ghain: a final, a medial and an initial form.
constexpr ByteSet kThreeForm{0x64, 0x75, 0x79};
struct EndMiddleStart {
    Byte end;
    Byte middle;
    Byte start;
};
constexpr EndMiddleStart kThreeForms[] = {
    {0xFD, 0xFE, 0xFE},  // 64
    {0xAE, 0xE2, 0xAF},  // 75
    {0xE4, 0xE6, 0xE5},  // 79
};

// The ligature of the name of God, and the blessing phrase, as Dalu2 letters.
constexpr Byte kLigaturePiece[] = {0xF1, 0xF1, 0x12, 0xF6};
constexpr Byte kBlessingPiece[] = {0x20, 0xA8, 0xF1, 0xFC, 0x20, 0x82, 0xF1, 0xF1, 0xF6,
                                   0x20, 0xAF, 0xF1, 0xFE, 0xF6, 0x20, 0xF9, 0x20, 0x80,
                                   0xF1, 0xF6, 0x20, 0xF9, 0xA4, 0xF1, 0x0C, 0xF2};
constexpr Byte kLigatureCode = 0x60;
constexpr Byte kBlessingCode = 0x5A;
constexpr Byte kLamF1 = 0xF1;

template <std::size_t N>
void PutAll(const ConverterCall& c, const Byte (&bytes)[N]) {
    for (Byte b : bytes) c.out->Put(b);
}

// The attributes of Persian cells, without and with a diacritic cell after them. The joining
// tests read a neighbour's attribute as well as its code: a Latin character whose code is that of
// a joining letter ("d" is 64, the code of yeh) joins nothing, and used to give the Persian letter
// beside it a joining form.
bool IsPersianCell(Byte attribute) {
    return attribute == 0x01 || attribute == 0x41 || attribute == 0x81 || attribute == 0xC1;
}
bool CarriesDiacritic(Byte attribute) { return attribute == 0x81 || attribute == 0xC1; }

// The letter before joins this one: the cell before is a Persian letter that joins the letter
// after it, or it is the diacritic cell of such a letter.
bool PreviousJoins(const ConverterCall& c) {
    return (IsPersianCell(c.At(-1)) && !CarriesDiacritic(c.At(-1)) && Contains(kJ, c.At(-2))) ||
           (CarriesDiacritic(c.At(-3)) && Contains(kDiacritics, c.At(-1)) &&
            Contains(kJ, c.At(-4)));
}

// The Dalu2 form of a letter code from its neighbours; the character after it is the cell at
// offset `next`.
void PutLetter(const ConverterCall& c, Byte code, std::ptrdiff_t next) {
    const bool joinedBefore = PreviousJoins(c);
    const bool joinedAfter = IsPersianCell(c.At(next + 1)) && Contains(kJP, c.At(next));
    if (Contains(kEndJoined, code) && joinedBefore) {
        c.out->Put(kEndForms[IndexOf(kEndJoined, code)]);
    } else if (Contains(kStartJoined, code) && joinedAfter) {
        c.out->Put(kStartForms[IndexOf(kStartJoined, code)]);
    } else if (Contains(kThreeForm, code) && (joinedBefore || joinedAfter)) {
        const EndMiddleStart& f = kThreeForms[IndexOf(kThreeForm, code)];
        c.out->Put(joinedBefore ? (joinedAfter ? f.middle : f.end) : f.start);
    } else {
        c.out->Put(kM2D2Map[code]);
    }
}

// A Persian cell without a diacritic.
void PutPersian(const ConverterCall& c, Byte code) {
    if (code == kLineEndCode) {
        c.out->Put({0x0D, 0x0A});
    } else if (Contains(kDropped, code)) {
        // nothing
    } else if (code == kLigatureCode) {
        PutAll(c, kLigaturePiece);
    } else if (code == kBlessingCode) {
        PutAll(c, kBlessingPiece);
    } else if (Contains(kLamAlefs, code)) {
        c.out->Put({kLamF1, kM2D2Map[code]});
    } else if (Contains(kHamzaWithMark, code)) {
        c.out->Put({kM2D2Map[code], kMarkOfHamza[IndexOf(kHamzaWithMark, code)]});
    } else {
        PutLetter(c, code, 2);
    }
}

// A Persian cell with its diacritic cell after it. The diacritic codes 28 and 44 add no mark to
// the letter; nor does a code outside the table, whose mark is unknown.
void PutPersianWithDiacritic(const ConverterCall& c, Byte code) {
    const Byte diacritic = c.At(3);
    if (code == kLigatureCode) {
        PutAll(c, kLigaturePiece);
    } else if (Contains(kLamAlefs, code)) {
        c.out->Put({kLamF1, kM2D2Map[code]});
    } else {
        PutLetter(c, code, 4);
    }
    if (Contains(kDiacritics, diacritic)) {
        c.out->Put(kMarkOfDiacritic[IndexOf(kDiacritics, diacritic)]);
    }
}

}  // namespace

int MlsCellConverter(const ConverterCall& c) {
    // A cell cut short by the end of the file: its code alone is no character.
    if (c.cursor + 1 >= c.bufferEnd) return 1;
    const Byte code = c.At(0);
    switch (c.At(1)) {
        case 0x00:  // Latin
        case 0x40:
            if (code == kLineEndCode) {
                c.out->Put({0x0D, 0x0A});
            } else {
                c.out->Put(code);
            }
            return 2;
        case 0x01:  // Persian
        case 0x41:
            PutPersian(c, code);
            return 2;
        case 0x81:  // Persian, with a diacritic cell after it
        case 0xC1:
            PutPersianWithDiacritic(c, code);
            return 4;
        default:  // not a character cell: one byte on
            return 1;
    }
}

}  // namespace dalu
