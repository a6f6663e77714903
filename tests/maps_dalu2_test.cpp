// The maps out of Dalu2 and into Dalu2, checked against what the codings are
// known to do: the telling entries, the entries the converters' rules read back,
// and the agreement between the two directions.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "converters/maps_dalu2.h"
#include "converters/maps_logical_to_shaped.h"
#include "tests/map_expectations.h"
#include "converters/sets.h"

namespace dalu {
namespace {

using testing::Hex;

struct NamedMap {
    const char* name;
    const ByteMap& map;
};

bool InSignRange(int b) { return b >= 0xB0 && b <= 0xDF; }

// ---------------------------------------------------------------------------
// The letter range
// ---------------------------------------------------------------------------

// Alef with madda has an isolated (80) and a final (81) form in Dalu2. The
// codings with one code per letter fold them into one byte; the shaped codings
// keep both forms.
TEST(Dalu2LetterForms, AlefWithMaddaFoldsOnlyInLogicalCodings) {
    struct Case {
        NamedMap target;
        Byte isolated;
        Byte final;
    };
    const Case cases[] = {
        {{"ArabicWin", kD22AMap}, 0xC2, 0xC2}, {{"Word6", kD22WMap}, 0xC1, 0xC1},
        {{"Word7", kD22W7Map}, 0xC2, 0xC2},    {{"Apple", kD22APMap}, 0xC7, 0xC7},
        {{"Zarnegar", kD22ZMap}, 0x8D, 0x8D},  {{"MLS", kD22MMap}, 0x94, 0x94},
        {{"IranSystem", kD22IMap}, 0x8D, 0x91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.name);
        EXPECT_EQ(c.target.map[0x80], c.isolated);
        EXPECT_EQ(c.target.map[0x81], c.final);
    }
    for (const NamedMap& shaped : {NamedMap{"IranSystem", kD22IMap}, NamedMap{"Kateb", kD22KMap},
                                   NamedMap{"Dalu", kD22DMap}, NamedMap{"Sayeh", kD22SMap},
                                   NamedMap{"Erab", kD22EMap}}) {
        EXPECT_NE(shaped.map[0x80], shaped.map[0x81]) << shaped.name;
    }
}

// The lam-alef F0 maps to the alef; the converters write the lam before it.
// Apple writes an alef-madda C7 then DE by a rule that reads map[80] and map[81].
TEST(Dalu2LetterForms, EntriesTheRulesReadBack) {
    struct Case {
        NamedMap target;
        Byte dalu2;
        Byte expected;
    };
    const Case cases[] = {
        {{"ArabicWin", kD22AMap}, 0xF0, 0xC7}, {{"Word6", kD22WMap}, 0xF0, 0xC2},
        {{"Word7", kD22W7Map}, 0xF0, 0xC7},    {{"Apple", kD22APMap}, 0x80, 0xC7},
        {{"Apple", kD22APMap}, 0x81, 0xC7},
        // ArabicWin: the byte FF has no letter and is written as nothing.
        {{"ArabicWin", kD22AMap}, 0xFF, 0xFF},
        // FF has no letter; IranSystem and MLS write nothing for it.
        {{"IranSystem", kD22IMap}, 0xFF, 0x00}, {{"MLS", kD22MMap}, 0xFF, 0x00},
        // Erab into Dalu2 writes its lam-alef glyphs as the lam F1, then the alef.
        {{"Erab into Dalu2", kE2D2Map}, 0xEB, 0xF1}, {{"Erab into Dalu2", kE2D2Map}, 0xED, 0xF1},
        {{"Erab into Dalu2", kE2D2Map}, 0xEE, 0xF1}, {{"Erab into Dalu2", kE2D2Map}, 0xEF, 0xF1},
        // Dalu writes the lam F1 as EF, and the beh and peh forms of T2 as the
        // Dalu forms 96 and 97, to which the converter adds a tail.
        {{"Dalu", kD22DMap}, 0xF1, 0xEF}, {{"Dalu", kD22DMap}, 0x8D, 0x96},
        {{"Dalu", kD22DMap}, 0x8F, 0x97},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.target.map[c.dalu2], c.expected)
            << c.target.name << " at " << Hex(c.dalu2);
    }
}

// Dalu into Dalu2 writes the Dalu lam-alef glyphs as F1 and then the map entry;
// Dalu2 into Dalu turns exactly that lam and alef back into the same glyph.
TEST(Dalu2LetterForms, DaluLamAlefGlyphsMapToTheAlefThatFormsThem) {
    const Byte glyphs[] = {0xB8, 0xB9, 0xC1};
    const Byte alefsAfterLam[] = {0x86, 0x81, 0x88};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kD2D2Map[glyphs[i]], alefsAfterLam[i]) << Hex(glyphs[i]);
    }
}

// Word7 stores the letters where code page 1256 does; Word6 has letters of its own.
TEST(Dalu2LetterForms, Word7HoldsTheArabicWinLetters) {
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (InSignRange(b)) continue;
        EXPECT_EQ(kD22W7Map[b], kD22AMap[b]) << Hex(b);
    }
    const std::pair<Byte, Byte> folded[] = {{0x80, 0xC2}, {0x81, 0xC2}, {0x82, 0xC7},
                                            {0x83, 0xC7}, {0x8D, 0xC8}, {0x8E, 0xC8}};
    for (auto [dalu2, letter] : folded) EXPECT_EQ(kD22AMap[dalu2], letter) << Hex(dalu2);
    EXPECT_NE(kD22WMap[0x82], kD22AMap[0x82]);
}

// B0-DF carry no letters: every map out of Dalu2 keeps them, but for three.
TEST(Dalu2LetterForms, SignRangePassesThroughButForThreeMaps) {
    const NamedMap maps[] = {
        {"D22I", kD22IMap}, {"D22K", kD22KMap},   {"D22D", kD22DMap},   {"D22S", kD22SMap},
        {"D22E", kD22EMap}, {"D22A", kD22AMap},   {"D22W", kD22WMap},   {"D22W7", kD22W7Map},
        {"D22AP", kD22APMap}, {"D22Z", kD22ZMap}, {"D22M", kD22MMap},
    };
    for (const NamedMap& m : maps) {
        for (int b = 0xB0; b <= 0xDF; ++b) {
            int expected = b;
            if (&m.map == &kD22ZMap) expected = 0x40;  // Zarnegar: an unused byte
            if (&m.map == &kD22IMap && b == 0xC0) expected = 0x5C;
            if (&m.map == &kD22DMap && b == 0xC4) expected = 0x90;
            EXPECT_EQ(m.map[b], expected) << m.name << " at " << Hex(b);
        }
    }
}

// ---------------------------------------------------------------------------
// Out of Dalu2 and back, through the shaped codings
// ---------------------------------------------------------------------------

// Where several Dalu2 forms share a byte of a shaped coding, the map into Dalu2
// must pick one of them: going out, back in and out again gives the same byte.
// This ties every column of the letter-form table to the table of maps into
// Dalu2. B0-DF are left out: Dalu2 has no letters there, the shaped codings do.
TEST(Dalu2RoundTrip, ShapedCodingsReadBackWhatTheyWrite) {
    struct Pair {
        const char* coding;
        const ByteMap& out;
        const ByteMap& in;
    };
    const Pair pairs[] = {
        {"IranSystem", kD22IMap, kI2D2Map}, {"Kateb", kD22KMap, kK2D2Map},
        {"Dalu", kD22DMap, kD2D2Map},       {"Sayeh", kD22SMap, kS2D2Map},
        {"Erab", kD22EMap, kE2D2Map},
    };
    for (const Pair& p : pairs) {
        for (int b = 0; b <= 0xFF; ++b) {
            if (InSignRange(b)) continue;
            const Byte written = p.out[b];
            EXPECT_EQ(p.out[p.in[written]], written)
                << p.coding << ": Dalu2 " << Hex(b) << " -> " << Hex(written) << " -> Dalu2 "
                << Hex(p.in[written]);
        }
    }
}

// Each Erab mark survives Erab into Dalu2 and back.
TEST(Dalu2RoundTrip, ErabMarksSurvive) {
    for (int m = 1; m <= 0xFF; ++m) {
        if (!Contains(sets::kME, static_cast<Byte>(m))) continue;
        EXPECT_EQ(kD22EMap[kE2D2Map[m]], m) << "Erab mark " << Hex(m);
        EXPECT_TRUE(Contains(sets::kM2, kE2D2Map[m])) << "Erab mark " << Hex(m);
    }
}

// ---------------------------------------------------------------------------
// Into Dalu2: digits, signs and tails of the shaped codings
// ---------------------------------------------------------------------------

TEST(IntoDalu2, DigitsSignsAndTails) {
    struct Case {
        NamedMap from;
        Byte source;
        Byte dalu2;
    };
    std::vector<Case> cases = {
        // the commas
        {{"IranSystem", kI2D2Map}, 0x8A, 0x19}, {{"Dalu", kD2D2Map}, 0x8D, 0x19},
        // the question marks
        {{"IranSystem", kI2D2Map}, 0x8C, 0x1D}, {{"Dalu", kD2D2Map}, 0x8C, 0x1D},
        // the Dalu guillemets
        {{"Dalu", kD2D2Map}, 0xD2, 0x1F}, {{"Dalu", kD2D2Map}, 0xD3, 0x1E},
        // the tails that write nothing
        {{"IranSystem", kI2D2Map}, 0x8B, 0x00}, {{"Dalu", kD2D2Map}, 0x8E, 0x00},
        {{"Dalu", kD2D2Map}, 0x8F, 0x00},       {{"Sayeh", kS2D2Map}, 0x90, 0x00},
        {{"Sayeh", kS2D2Map}, 0xA0, 0x00},
    };
    for (int d = 0; d <= 9; ++d) {
        cases.push_back({{"IranSystem", kI2D2Map}, static_cast<Byte>(0x80 + d),
                         static_cast<Byte>(0x30 + d)});
        cases.push_back(
            {{"Dalu", kD2D2Map}, static_cast<Byte>(0x80 + d), static_cast<Byte>(0x30 + d)});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.map[c.source], c.dalu2) << c.from.name << " " << Hex(c.source);
    }
}

// Below 80 only Erab has bytes of its own (its marks); the other shaped codings
// keep Latin text, digits and controls as they are.
TEST(IntoDalu2, BelowLettersOnlyErabDiffers) {
    for (const NamedMap& m : {NamedMap{"IranSystem", kI2D2Map}, NamedMap{"Kateb", kK2D2Map},
                              NamedMap{"Dalu", kD2D2Map}, NamedMap{"Sayeh", kS2D2Map}}) {
        for (int b = 0; b < 0x80; ++b) EXPECT_EQ(m.map[b], b) << m.name << " " << Hex(b);
    }
    for (int b = 0; b < 0x80; ++b) {
        if (Contains(sets::kME, static_cast<Byte>(b)) && b != 0) {
            EXPECT_NE(kE2D2Map[b], b) << Hex(b);
        } else {
            EXPECT_EQ(kE2D2Map[b], b) << Hex(b);
        }
    }
}

// ---------------------------------------------------------------------------
// Out of Dalu2 below 80: marks and punctuation
// ---------------------------------------------------------------------------

// The marks have no glyph in IranSystem, Kateb, Dalu and Sayeh.
TEST(OutOfDalu2, MarksVanishInShapedCodings) {
    for (const NamedMap& m : {NamedMap{"IranSystem", kD22IMap}, NamedMap{"Kateb", kD22KMap},
                              NamedMap{"Dalu", kD22DMap}, NamedMap{"Sayeh", kD22SMap}}) {
        for (int b = 1; b < 0x20; ++b) {
            if (Contains(sets::kM2, static_cast<Byte>(b))) {
                EXPECT_EQ(m.map[b], 0x00) << m.name << " " << Hex(b);
            }
        }
        EXPECT_EQ(m.map[0x0D], 0x0D) << m.name;
        EXPECT_EQ(m.map[0x0A], 0x0A) << m.name;
    }
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(kD22DMap[0x30 + d], 0x80 + d) << "Dalu digit " << d;
}

// The Dalu2 marks and punctuation below 20 as ArabicWin writes them. A shadda
// with a vowel is two signs: the converter writes the shadda F8, the map the
// vowel; a mark with no sign maps to FF, which the converter writes as nothing.
struct MarkCase {
    Byte dalu2;
    std::vector<Byte> arabicWin;  // empty: nothing
};

const std::vector<MarkCase>& ArabicWinMarks() {
    static const std::vector<MarkCase> cases = {
        {0x01, {0xF3}}, {0x02, {0xF6}}, {0x03, {0xF5}}, {0x04, {}}, {0x05, {}},
        {0x06, {0xF0}}, {0x07, {0xF2}}, {0x0B, {0xF1}},
        {0x0C, {0xF8, 0xF3}}, {0x0E, {0xF8, 0xF6}}, {0x0F, {0xF8, 0xF5}},
        {0x12, {0xF8, 0xF3}},
        {0x13, {0xF8, 0xF0}}, {0x14, {0xF8, 0xF2}}, {0x15, {0xF8, 0xF1}},
        {0x16, {0xF8}}, {0x17, {0xFA}}, {0x18, {0xF7}},
        {0x19, {0xA1}}, {0x1C, {0xBA}}, {0x1D, {0xBF}},
    };
    return cases;
}

TEST(OutOfDalu2, ArabicWinMarksAndPunctuation) {
    for (const MarkCase& c : ArabicWinMarks()) {
        SCOPED_TRACE(Hex(c.dalu2));
        if (c.arabicWin.empty()) {
            EXPECT_EQ(kD22AMap[c.dalu2], 0xFF);
        } else {
            EXPECT_EQ(kD22AMap[c.dalu2], c.arabicWin.back());
        }
    }
    // The converter drops a byte when its map entry is FF: that must be 04, 05
    // and FF and nothing else.
    for (int b = 0; b <= 0xFF; ++b) {
        const bool dropped = b == 0x04 || b == 0x05 || b == 0xFF;
        EXPECT_EQ(kD22AMap[b] == 0xFF, dropped) << Hex(b);
    }
}

// Word6 and Word7 share the vowel signs of code page 1256. The converters write
// a vowel with a following shadda as F8 and map[vowel], and a shadda-with-vowel
// byte as map[byte] (the shadda) and the vowel from their own table; either way
// the two signs must come out as ArabicWin writes them.
TEST(OutOfDalu2, WordMarksMatchArabicWin) {
    const Byte shaddaBytes[] = {0x0C, 0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15};
    const Byte vowelAfterShadda[] = {0xF3, 0xF6, 0xF5, 0xF3, 0xF0, 0xF2, 0xF1};
    for (const NamedMap& m : {NamedMap{"Word6", kD22WMap}, NamedMap{"Word7", kD22W7Map}}) {
        for (Byte vowel : {0x01, 0x02, 0x03, 0x06, 0x07, 0x0B, 0x16, 0x17}) {
            EXPECT_EQ(m.map[vowel], kD22AMap[vowel]) << m.name << " " << Hex(vowel);
        }
        for (int i = 0; i < 7; ++i) {
            const Byte b = shaddaBytes[i];
            EXPECT_EQ(m.map[b], 0xF8) << m.name << " " << Hex(b);
            EXPECT_EQ(vowelAfterShadda[i], kD22AMap[b]) << Hex(b);
        }
        EXPECT_EQ(m.map[0x1D], kD22AMap[0x1D]) << m.name;
        // The apostrophe and the asterisk stay what they are: Word holds them.
        EXPECT_EQ(m.map[0x27], 0x27) << m.name;
        EXPECT_EQ(m.map[0x2A], 0x2A) << m.name;
    }
    EXPECT_EQ(kD22W7Map[0x18], 0xF7);
    EXPECT_NE(kD22WMap[0x18], 0xF7);
    // Word7 writes the Arabic comma and semicolon of code page 1256; Word6 the
    // bytes that Word6 into Dalu2 reads back as them.
    for (Byte sign : {0x19, 0x1C}) EXPECT_EQ(kD22W7Map[sign], kD22AMap[sign]) << Hex(sign);
    EXPECT_EQ(kW2D2Map[kD22WMap[0x1C]], 0x1C);
    EXPECT_EQ(kD22WMap[0x19], 0x2C);
}

// ArabicWin stores the brackets mirrored; the Word maps do too, although their
// converters decide each bracket by a rule first.
TEST(OutOfDalu2, BracketsAreMirrored) {
    const std::pair<Byte, Byte> pairs[] = {{0x28, 0x29}, {0x3C, 0x3E}, {0x5B, 0x5D}, {0x7B, 0x7D}};
    for (const NamedMap& m : {NamedMap{"ArabicWin", kD22AMap}, NamedMap{"Word6", kD22WMap},
                              NamedMap{"Word7", kD22W7Map}}) {
        for (auto [open, close] : pairs) {
            EXPECT_EQ(m.map[open], close) << m.name << " " << Hex(open);
            EXPECT_EQ(m.map[close], open) << m.name << " " << Hex(close);
        }
    }
    EXPECT_EQ(kD22AMap[0x1E], 0xAB);
    EXPECT_EQ(kD22AMap[0x1F], 0xBB);
}

// Zarnegar import text has mark bytes and digits of its own. The guillemets map
// to the parentheses that the converter writes twice, "))" and "((".
TEST(OutOfDalu2, ZarnegarMarksDigitsAndGuillemets) {
    const Byte marks[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B, 0x0C,
                          0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                          0x19, 0x1C, 0x1D, 0x1E, 0x1F};
    const Byte zarnegar[] = {0xC8, 0xDB, 0xC9, 0xCA, 0xDE, 0xC7, 0xDC, 0xCD, 0xD0,
                             0xC1, 0xCF, 0xBD, 0xD1, 0xDC, 0xCD, 0xBE, 0xB2, 0x3A,
                             0x8A, 0x3B, 0x8C, 0x29, 0x28};
    for (std::size_t i = 0; i < std::size(marks); ++i) {
        EXPECT_EQ(kD22ZMap[marks[i]], zarnegar[i]) << Hex(marks[i]);
    }
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(kD22ZMap[0x30 + d], 0x80 + d) << "digit " << d;
    for (int b : {0x0A, 0x0D, 0x20, 0x2E, 0x41, 0x7A}) EXPECT_EQ(kD22ZMap[b], b) << Hex(b);
}

// Apple keeps the right-to-left space, digits and punctuation at A0-BF and has
// vowel signs at EB-F2. Apple into Dalu2 reads these back: its marks EB-F2 as
// 06 0B 07 01 03 02 16 17, its digits B0-B9 as 30-39, A0-AF as 20-2F (A8 and
// A9 exchanged, AC the Arabic comma 19), BB and BF as the Arabic semicolon and
// question mark. Dalu2 into Apple must write each of them back.
TEST(OutOfDalu2, AppleWritesWhatAppleIntoDalu2Reads) {
    std::vector<std::pair<Byte, Byte>> appleToDalu2 = {
        {0xEB, 0x06}, {0xEC, 0x0B}, {0xED, 0x07}, {0xEE, 0x01},
        {0xEF, 0x03}, {0xF0, 0x02}, {0xF1, 0x16}, {0xF2, 0x17},
        {0xA8, 0x29}, {0xA9, 0x28}, {0xAC, 0x19}, {0xBB, 0x1C}, {0xBF, 0x1D},
    };
    for (int d = 0; d <= 9; ++d) appleToDalu2.push_back({Byte(0xB0 + d), Byte(0x30 + d)});
    for (int b = 0xA0; b <= 0xAF; ++b) {
        if (b != 0xA8 && b != 0xA9 && b != 0xAC) appleToDalu2.push_back({Byte(b), Byte(b - 0x80)});
    }
    for (auto [apple, dalu2] : appleToDalu2) {
        EXPECT_EQ(kD22APMap[dalu2], apple) << "Dalu2 " << Hex(dalu2);
    }
    // The rest of 20-3F moves up by 80 too, but for the angle brackets, which
    // are exchanged, and the ASCII comma, semicolon and question mark, which
    // stay (Apple's AC, BB and BF are the Arabic ones); the square brackets go
    // to DD and DB.
    const std::pair<Byte, Byte> more[] = {{0x2C, 0x2C}, {0x3A, 0xBA}, {0x3B, 0x3B}, {0x3C, 0xBE},
                                          {0x3D, 0xBD}, {0x3E, 0xBC}, {0x3F, 0x3F}, {0x5B, 0xDD},
                                          {0x5D, 0xDB}};
    for (auto [dalu2, apple] : more) EXPECT_EQ(kD22APMap[dalu2], apple) << Hex(dalu2);
}

// MLS cells carry the character codes of the MLS coding: the digits are the
// characters on the shifted digit keys of a US keyboard, 0 to 9; the ASCII
// punctuation is renumbered; Latin letters and B0-E1 keep their codes.
TEST(OutOfDalu2, MlsCodes) {
    const Byte shiftedDigits[] = {0x29, 0x21, 0x40, 0x23, 0x24, 0x25, 0x5E, 0x26, 0x2A, 0x28};
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(kD22MMap[0x30 + d], shiftedDigits[d]) << "digit " << d;
    const std::pair<Byte, Byte> cases[] = {
        {0x80, 0x94}, {0x81, 0x94}, {0x82, 0x68}, {0x83, 0x68}, {0x84, 0x27},
        {0x19, 0x2F}, {0x1C, 0x3A}, {0x1D, 0x2D}, {0x1E, 0x37}, {0x1F, 0x32},
        {0x21, 0x31}, {0x22, 0x52}, {0x23, 0x56}, {0x24, 0x55}, {0x25, 0x43},
        {0x28, 0x39}, {0x29, 0x30}, {0x2A, 0x38}, {0x2B, 0x50},
        {0x2D, 0x54}, {0x3A, 0x22}, {0x3C, 0x0E}, {0x3E, 0x06},
        // The codes that read back as the same byte: the division sign, the ASCII comma and
        // semicolon (not the Arabic ones); "&" and "'" keep their codes, in Latin cells.
        {0x18, 0x18}, {0x2C, 0x2B}, {0x3B, 0x3B}, {0x26, 0x26}, {0x27, 0x27},
        {0x20, 0x20}, {0x2E, 0x2E}, {0x3D, 0x3D}, {0xFF, 0x00},
    };
    for (auto [dalu2, code] : cases) EXPECT_EQ(kD22MMap[dalu2], code) << Hex(dalu2);
    for (int b = 0xB0; b <= 0xE1; ++b) EXPECT_EQ(kD22MMap[b], b) << Hex(b);
    for (int b = 'A'; b <= 'Z'; ++b) {
        EXPECT_EQ(kD22MMap[b], b) << Hex(b);
        EXPECT_EQ(kD22MMap[b + 0x20], b + 0x20) << Hex(b + 0x20);
    }
}

}  // namespace
}  // namespace dalu
