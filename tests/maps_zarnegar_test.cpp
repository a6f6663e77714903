// The byte maps into and out of Zarnegar text, into Word6 and out of Apple, checked against
// what the codings say about particular bytes: the line bytes and the ASCII range, the digits of
// each coding, the vowel signs as each coding writes them, the bytes a coding does not use, and
// the entries that the converters' rules read back through a map.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "converters/maps_apple.h"
#include "converters/maps_into_logical.h"
#include "converters/maps_shaped.h"
#include "converters/maps_zarnegar_source.h"
#include "tests/map_expectations.h"

namespace dalu {
namespace {

using testing::Entry;
using testing::ExpectEntries;
using testing::ExpectEntry;
using testing::Hex;
using testing::NamedMap;

const NamedMap kE2Z{"E2Z", &kE2ZMap};
const NamedMap kD2Z{"D2Z", &kD2ZMap};
const NamedMap kS2Z{"S2Z", &kS2ZMap};
const NamedMap kE2W{"E2W", &kE2WMap};
const NamedMap kD2W{"D2W", &kD2WMap};
const NamedMap kS2W{"S2W", &kS2WMap};
const NamedMap kAP2Z{"AP2Z", &kAP2ZMap};
const NamedMap kAP2D2{"AP2D2", &kAP2D2Map};
const NamedMap kZ2EPlain{"Z2E plain", &kZ2EPlainMap};
const NamedMap kZ2DPlain{"Z2D plain", &kZ2DPlainMap};
const NamedMap kZ2D2Plain{"Z2D2 plain", &kZ2D2PlainMap};
const NamedMap kZ2SPlain{"Z2S plain", &kZ2SPlainMap};
const NamedMap kZ2EDocument{"Z2E document", &kZ2EDocumentMap};
const NamedMap kZ2IDocument{"Z2I document", &kZ2IDocumentMap};
const NamedMap kZ2DDocument{"Z2D document", &kZ2DDocumentMap};
const NamedMap kZ2D2Document{"Z2D2 document", &kZ2D2DocumentMap};
const NamedMap kZ2SDocument{"Z2S document", &kZ2SDocumentMap};

// --- Into Zarnegar import text ---------------------------------------------------------------

// Latin text, punctuation and line ends pass through. Erab and Sayeh store ASCII digits, which
// become the Zarnegar digits 80-89; Dalu has digits of its own at 80-89, the Zarnegar digits
// already, so the Dalu map leaves both sets of digits alone.
TEST(ZarnegarTargetMaps, KeepLinesAndAsciiAndPlaceTheDigits) {
    struct Case {
        NamedMap map;
        bool asciiDigitsToZarnegar;
    };
    for (const Case& c : {Case{kE2Z, true}, Case{kD2Z, false}, Case{kS2Z, true}}) {
        ExpectEntries(c.map, {{0x00, 0x00}, {0x0A, 0x0A}, {0x0D, 0x0D}});
        for (int b = 0x20; b < 0x7F; ++b) {
            bool digit = b >= 0x30 && b <= 0x39;
            ExpectEntry(c.map, b, digit && c.asciiDigitsToZarnegar ? b - 0x30 + 0x80 : b);
        }
    }
    for (int b = 0x80; b <= 0x89; ++b) ExpectEntry(kD2Z, b, b);
}

// None of the three codings keeps a letter or sign in C3-CF (box-drawing bytes of the DOS
// code pages); what a coding does not use becomes 40 in import text.
TEST(ZarnegarTargetMaps, UnusedBytesBecome40) {
    for (const NamedMap& m : {kE2Z, kD2Z, kS2Z}) {
        for (int b = 0xC3; b <= 0xCF; ++b) ExpectEntry(m, b, 0x40);
    }
}

// Import text writes a letter with hamza or madda as its base letter followed by a mark byte;
// the converters write the mark and take the base letter from the map: alef 90, lam-alef F2,
// waw F8.
TEST(ZarnegarTargetMaps, LettersWithHamzaMapToTheirBase) {
    // Erab: alef with hamza above and below (both forms), the lam-alef glyphs with hamza,
    // waw with hamza.
    ExpectEntries(kE2Z, {{0x85, 0x90}, {0x86, 0x90}, {0x87, 0x90}, {0x88, 0x90},
                         {0xED, 0xF2}, {0xEE, 0xF2}, {0xEF, 0xF2}, {0x8A, 0xF8}});
    // Dalu: alef with hamza below and above, the lam-alef glyphs with hamza, waw with hamza.
    ExpectEntries(kD2Z, {{0xBD, 0x90}, {0xC0, 0x90}, {0xBE, 0x90}, {0xBF, 0x90},
                         {0xC1, 0xF2}, {0xB8, 0xF2}, {0xF6, 0xF8}});
    // Sayeh: alef with hamza above, waw with hamza, alef with fathatan.
    ExpectEntries(kS2Z, {{0x8E, 0x90}, {0x8F, 0xF8}, {0x8A, 0x90}});
}

// --- The vowel signs across the codings ------------------------------------------------------

// Each sign as the codings store it: Zarnegar import text (the mark bytes its writer uses),
// Erab, Dalu2, Apple and Word6 (whose vowel signs are those of code page 1256). A shadda with
// a vowel is one code in Zarnegar, Erab and Dalu2; Apple has none (0 below), and Word6 writes
// the shadda F8 with the vowel after it.
struct Sign {
    const char* name;
    int zarnegar;
    int erab;
    int dalu2;
    int apple;
    int word6;
};

const Sign kSigns[] = {
    {"fatha", 0xC8, 0x05, 0x01, 0xEE, 0xF3},
    {"kasra", 0xDB, 0x06, 0x02, 0xF0, 0xF6},
    {"damma", 0xC9, 0x0B, 0x03, 0xEF, 0xF5},
    {"fathatan", 0xC7, 0x0C, 0x06, 0xEB, 0xF0},
    {"kasratan", 0xDC, 0x0E, 0x07, 0xED, 0xF2},
    {"dammatan", 0xCD, 0x0F, 0x0B, 0xEC, 0xF1},
    {"shadda", 0xBE, 0x13, 0x16, 0xF1, 0xF8},
    {"sukun", 0xB2, 0x01, 0x17, 0xF2, 0xFA},
    {"shadda with fatha", 0xD0, 0x14, 0x0C, 0, 0xF8},
    {"shadda with kasra", 0xC1, 0x15, 0x0E, 0, 0xF8},
    {"shadda with damma", 0xCF, 0x16, 0x0F, 0, 0xF8},
    {"shadda with fathatan", 0xD1, 0x19, 0x13, 0, 0xF8},
};

TEST(SignMaps, EveryMapWritesTheSameSign) {
    for (const Sign& s : kSigns) {
        SCOPED_TRACE(s.name);
        ExpectEntry(kZ2EPlain, s.zarnegar, s.erab);
        ExpectEntry(kZ2D2Plain, s.zarnegar, s.dalu2);
        ExpectEntry(kE2W, s.erab, s.word6);
        if (s.apple != 0) {
            ExpectEntry(kAP2Z, s.apple, s.zarnegar);
            ExpectEntry(kAP2D2, s.apple, s.dalu2);
        }
    }
}

// Erab into import text. Erab's kasra and kasratan (06, 0E) go out as CB and CC rather than
// the DB and DC of the table above, so they are not part of this check.
TEST(SignMaps, ErabMarksBecomeImportTextMarks) {
    for (const Sign& s : kSigns) {
        if (s.erab == 0x06 || s.erab == 0x0E) continue;
        SCOPED_TRACE(s.name);
        ExpectEntry(kE2Z, s.erab, s.zarnegar);
    }
}

// Erab's shadda with kasratan and with dammatan (1C, 1D) have no single Word6 sign either:
// the map gives the shadda and the converter writes the vowel after it.
TEST(SignMaps, ErabShaddaPairsGiveTheWord6Shadda) {
    ExpectEntries(kE2W, {{0x1C, 0xF8}, {0x1D, 0xF8}});
}

// --- Into Word6 ------------------------------------------------------------------------------

TEST(Word6TargetMaps, KeepLineBytes) {
    for (const NamedMap& m : {kE2W, kD2W, kS2W}) {
        ExpectEntries(m, {{0x00, 0x00}, {0x0A, 0x0A}, {0x0D, 0x0D}});
    }
}

// The bracket rule decides the brackets first; the maps exchange the pairs for any bracket
// that reaches them. Dalu also exchanges = and ?.
TEST(Word6TargetMaps, ExchangeBracketPairs) {
    for (const NamedMap& m : {kE2W, kS2W}) {
        ExpectEntries(m, {{0x3C, 0x3E}, {0x3E, 0x3C}, {0x5B, 0x5D}, {0x5D, 0x5B},
                          {0x7B, 0x7D}, {0x7D, 0x7B}});
    }
    ExpectEntries(kD2W, {{0x28, 0x29}, {0x29, 0x28}, {0x3D, 0x3D}, {0x3F, 0x3F},
                         {0x5B, 0x5D}, {0x5D, 0x5B}, {0x7B, 0x7D}, {0x7D, 0x7B}});
}

// Dalu digits map to ASCII digits (the converter reverses a number of them as the way through
// Dalu2 does). The Dalu guillemets D2 and D3 become AB and BB.
TEST(Word6TargetMaps, DaluDigitsAndGuillemets) {
    for (int b = 0x80; b <= 0x89; ++b) ExpectEntry(kD2W, b, b - 0x80 + 0x30);
    ExpectEntries(kD2W, {{0xD2, 0xAB}, {0xD3, 0xBB}});
}

// A ligature maps to its first letter and the converter writes the rest: the Erab lam-alef
// glyphs and the Sayeh lam-alef give the lam E4; the Sayeh alef with fathatan gives alef C2.
TEST(Word6TargetMaps, LigaturesGiveTheirFirstLetter) {
    for (int b = 0xEB; b <= 0xEF; ++b) ExpectEntry(kE2W, b, 0xE4);
    ExpectEntries(kS2W, {{0xF0, 0xE4}, {0x8A, 0xC2}});
}

// --- Out of Apple ----------------------------------------------------------------------------

// Apple keeps the punctuation of right-to-left text at A0-AF, with the parentheses A8 and A9
// the other way round, and the comma at AC; its digits at B0-B9.
TEST(AppleMaps, PunctuationAndDigits) {
    struct Case {
        NamedMap map;
        int comma;
        int firstDigit;
    };
    for (const Case& c : {Case{kAP2Z, 0x8A, 0x80}, Case{kAP2D2, 0x19, 0x30}}) {
        for (int b = 0xA0; b <= 0xAF; ++b) {
            int expected = b - 0xA0 + 0x20;
            if (b == 0xA8) expected = 0x29;
            if (b == 0xA9) expected = 0x28;
            if (b == 0xAC) expected = c.comma;
            ExpectEntry(c.map, b, expected);
        }
        for (int b = 0xB0; b <= 0xB9; ++b) ExpectEntry(c.map, b, b - 0xB0 + c.firstDigit);
    }
}

TEST(AppleMaps, IntoImportText) {
    for (int b = 0; b < 0x80; ++b) ExpectEntry(kAP2Z, b, b);
    // Lam-alef with madda is a glyph of its own in import text.
    ExpectEntry(kAP2Z, 0xF4, 0xB4);
    // The guillemets and the angle brackets are written doubled, each half from the map:
    // "((", "))", ">>" and "<<".
    ExpectEntries(kAP2Z, {{0x8C, 0x28}, {0x98, 0x29}, {0xFB, 0x3E}, {0xFD, 0x3C}});
}

TEST(AppleMaps, IntoDalu2) {
    // The converter writes every byte below 82 itself; the map leaves 80 and 81 alone.
    ExpectEntries(kAP2D2, {{0x80, 0x80}, {0x81, 0x81}});
    // A letter that no form rule takes is written in its isolated form: beh, lam, yeh.
    ExpectEntries(kAP2D2, {{0xC8, 0x8D}, {0xE4, 0xEF}, {0xEA, 0xFB}});
    // Arabic semicolon and question mark; DF and E0 write nothing.
    ExpectEntries(kAP2D2, {{0xBB, 0x1C}, {0xBF, 0x1D}, {0xDF, 0x00}, {0xE0, 0x00}});
    // The lam-alef ligatures F4, F5 and F7 are written as lam F1 and the mapped alef: with
    // madda, hamza above and hamza below.
    ExpectEntries(kAP2D2, {{0xF4, 0x81}, {0xF5, 0x86}, {0xF7, 0x88}});
}

// --- Out of Zarnegar import text -------------------------------------------------------------

// Below 80 import text is ASCII; only Dalu2 (the guillemets) and Sayeh (its punctuation at
// 80-85) write some of it elsewhere.
TEST(ZarnegarPlainMaps, AsciiRange) {
    struct Case {
        NamedMap map;
        std::vector<Entry> changes;
    };
    const std::vector<Case> cases = {
        {kZ2EPlain, {}},
        {kZ2DPlain, {}},
        {kZ2D2Plain, {{0x3C, 0x1F}, {0x3E, 0x1E}}},
        {kZ2SPlain, {{0x21, 0x80}, {0x22, 0x81}, {0x25, 0x84}, {0x3A, 0x85}}},
    };
    for (const Case& c : cases) {
        for (int b = 0; b < 0x80; ++b) {
            int expected = b;
            for (const Entry& e : c.changes) {
                if (e.from == b) expected = e.to;
            }
            ExpectEntry(c.map, b, expected);
        }
    }
}

// The isolated and final letter forms of import text are the IranSystem bytes, so in the
// letter rows (80-AF, E0-FF) a plain-text map writes what the map out of IranSystem writes.
TEST(ZarnegarPlainMaps, LetterRowsReadLikeIranSystem) {
    struct Case {
        NamedMap zarnegar;
        NamedMap iranSystem;
    };
    const Case cases[] = {
        {kZ2EPlain, {"I2E", &kI2EMap}},
        {kZ2DPlain, {"I2D", &kI2DMap}},
        {kZ2SPlain, {"I2S", &kI2SMap}},
    };
    for (const Case& c : cases) {
        for (int b = 0x80; b <= 0xFF; ++b) {
            if (b >= 0xB0 && b <= 0xDF) continue;
            EXPECT_EQ((*c.zarnegar.map)[b], (*c.iranSystem.map)[b])
                << c.zarnegar.name << " and " << c.iranSystem.name << " differ at " << Hex(b);
        }
    }
}

// --- Out of the Zarnegar document body -------------------------------------------------------

// Control bytes below 20 belong to the control-code reader and pass the maps unchanged. The
// maps into Erab, Dalu and Sayeh end at E5 and the one into IranSystem at E7, each last entry
// writing nothing; the codes above are undefined and pass unchanged. The Dalu2 map is full.
TEST(ZarnegarDocumentMaps, ControlBytesAndExtent) {
    struct Case {
        NamedMap map;
        int lastDefined;
    };
    const Case cases[] = {
        {kZ2EDocument, 0xE5}, {kZ2IDocument, 0xE7}, {kZ2DDocument, 0xE5},
        {kZ2SDocument, 0xE5}, {kZ2D2Document, 0xFF},
    };
    for (const Case& c : cases) {
        for (int b = 0; b < 0x20; ++b) ExpectEntry(c.map, b, b);
        if (c.lastDefined == 0xFF) continue;
        ExpectEntry(c.map, c.lastDefined, 0x00);
        for (int b = c.lastDefined + 1; b <= 0xFF; ++b) ExpectEntry(c.map, b, b);
    }
}

// In the body, 41 and 42 are the isolated and final alef, BF and C0 the lam forms before alef
// (written as the target's lam-alef glyph), BA and BB the dotless yeh, whose isolated and
// final forms are the target's alef maksura.
TEST(ZarnegarDocumentMaps, BodyLettersBecomeTheTargetForms) {
    struct Case {
        NamedMap map;
        int alefIsolated;
        int alefFinal;
        int lamAlef;
        int maksuraIsolated;
        int maksuraFinal;
    };
    const Case cases[] = {
        {kZ2EDocument, 0x82, 0x83, 0xEC, 0xFC, 0xFE},
        {kZ2IDocument, 0x90, 0x91, 0xF2, 0xFD, 0xFC},
        {kZ2DDocument, 0x92, 0x93, 0xEE, 0xFE, 0xFC},
        {kZ2D2Document, 0x82, 0x83, 0xF0, 0xFA, 0xFC},
        {kZ2SDocument, 0x8B, 0x8C, 0xF0, 0xFB, 0xFC},
    };
    for (const Case& c : cases) {
        ExpectEntries(c.map, {{0x41, c.alefIsolated}, {0x42, c.alefFinal},
                              {0xBF, c.lamAlef}, {0xC0, c.lamAlef},
                              {0xBA, c.maksuraIsolated}, {0xBB, c.maksuraFinal}});
    }
    // The alef that follows lam and a vowel mark is part of the lam-alef already.
    ExpectEntry(kZ2D2Document, 0xE4, 0x00);
}

}  // namespace
}  // namespace dalu
