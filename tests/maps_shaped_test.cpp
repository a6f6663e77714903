// The byte maps of the converters into the shaped codings, checked against what the codings
// say about particular bytes: the punctuation and letter forms of ArabicWin and Word6 in
// Dalu2, the bytes the shaping rules read back through a map, and the ASCII range that Latin
// text needs to pass through untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "converters/maps_logical_to_shaped.h"
#include "converters/maps_shaped.h"
#include "tests/map_expectations.h"

namespace dalu {
namespace {

using testing::Entry;
using testing::ExpectEntries;
using testing::Hex;
using testing::NamedMap;

// Below 0x80 the map is the identity except for `changes`; bytes in `skip` are not looked at.
void ExpectBelow80(const NamedMap& m, const std::vector<Entry>& changes,
                   const std::vector<int>& skip = {}) {
    for (int b = 0; b < 0x80; ++b) {
        bool skipped = false;
        for (int s : skip) skipped = skipped || s == b;
        if (skipped) continue;
        int expected = b;
        for (const Entry& c : changes) {
            if (c.from == b) expected = c.to;
        }
        EXPECT_EQ((*m.map)[b], expected) << m.name << " sends " << Hex(b) << " to "
                                         << Hex((*m.map)[b]) << ", expected " << Hex(expected);
    }
}

const NamedMap kA2D2{"A2D2", &kA2D2Map};
const NamedMap kA2D{"A2D", &kA2DMap};
const NamedMap kW2D2{"W2D2", &kW2D2Map};
const NamedMap kW2D{"W2D", &kW2DMap};
const NamedMap kW2S{"W2S", &kW2SMap};

const NamedMap kLogicalMaps[] = {kA2D2, kA2D, kW2D2, kW2D, kW2S};

const NamedMap kShapedMaps[] = {
    {"E2I", &kE2IMap}, {"E2K", &kE2KMap}, {"E2D", &kE2DMap}, {"E2S", &kE2SMap},
    {"I2E", &kI2EMap}, {"I2K", &kI2KMap}, {"I2D", &kI2DMap}, {"I2S", &kI2SMap},
    {"K2E", &kK2EMap}, {"K2I", &kK2IMap}, {"K2D", &kK2DMap}, {"K2S", &kK2SMap},
    {"D2I", &kD2IMap}, {"D2K", &kD2KMap}, {"D2S", &kD2SMap},
    {"S2E", &kS2EMap}, {"S2I", &kS2IMap}, {"S2K", &kS2KMap}, {"S2D", &kS2DMap},
};

// The brackets of every logical coding are written by the bracket rule, plain or mirrored,
// before the map is looked at; what the map holds for them is never seen.
const std::vector<int> kBrackets = {0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D};

TEST(ConverterMaps, KeepTheEndOfTextAndLineEnds) {
    std::vector<NamedMap> all(std::begin(kLogicalMaps), std::end(kLogicalMaps));
    all.insert(all.end(), std::begin(kShapedMaps), std::end(kShapedMaps));
    for (const NamedMap& m : all) ExpectEntries(m, {{0x00, 0x00}, {0x0D, 0x0D}, {0x0A, 0x0A}});
}

TEST(LogicalToShapedMaps, PassTheUndefinedTopBytesThrough) {
    for (const NamedMap& m : kLogicalMaps) {
        ExpectEntries(m, {{0xFC, 0xFC}, {0xFD, 0xFD}, {0xFE, 0xFE}, {0xFF, 0xFF}});
    }
}

// ArabicWin's punctuation and signs in Dalu2: every non-letter from 80 to FB, as the map
// holds them. A2D2 writes the signs of the look-alike table before it looks at its map (see
// signs_test.cpp), so that the map's entries for them are not what it writes.
TEST(A2D2Map, MapsTheNonLettersAsTheCodingsPair) {
    std::vector<Entry> entries = {
        {0x80, 0x80}, {0x82, 0x2C}, {0x83, 0x83}, {0x84, 0x84}, {0x85, 0x85}, {0x86, 0x86},
        {0x87, 0x87}, {0x88, 0x88}, {0x89, 0x89}, {0x8A, 0x8A}, {0x8B, 0x3C}, {0x8C, 0x8C},
        {0x8F, 0x8F}, {0x91, 0xE1}, {0x92, 0x27}, {0x93, 0x22}, {0x94, 0x22}, {0x95, 0x95},
        {0x96, 0x96}, {0x97, 0x97}, {0x99, 0x99}, {0x9A, 0x9A}, {0x9B, 0x3E}, {0x9C, 0x9C},
        {0x9E, 0x9E}, {0x9F, 0x9F}, {0xA0, 0xA0}, {0xA1, 0x19}, {0xA2, 0xA2}, {0xA3, 0xA3},
        {0xA4, 0xA4}, {0xA5, 0xA5}, {0xA6, 0x7C}, {0xA7, 0xA7}, {0xA8, 0xA8}, {0xA9, 0xA9},
        {0xAA, 0xAA}, {0xAB, 0x1E}, {0xAC, 0xAC}, {0xAD, 0xAD}, {0xAE, 0xAE}, {0xAF, 0x2D},
        {0xBA, 0x1C}, {0xBB, 0x1F}, {0xBC, 0xBC}, {0xBD, 0xBD}, {0xBE, 0xBE}, {0xBF, 0x1D},
        {0xC0, 0xC0}, {0xC1, 0x84}, {0xD7, 0x2A}, {0xE0, 0xE0}, {0xE2, 0xE2}, {0xE7, 0xD5},
        {0xE8, 0xE8}, {0xE9, 0xE9}, {0xEA, 0xEA}, {0xEB, 0xEB}, {0xEE, 0xEE}, {0xEF, 0xEF},
        {0xF4, 0xF4}, {0xF7, 0x18}, {0xF9, 0xF9}, {0xFB, 0x00},
    };
    for (int b = 0xB0; b <= 0xB9; ++b) entries.push_back({b, b});
    ExpectEntries(kA2D2, entries);
    ExpectBelow80(kA2D2, {});
}

// Where no shaping rule picks a form, a letter comes out isolated.
TEST(A2D2Map, GivesEachLetterItsIsolatedForm) {
    ExpectEntries(kA2D2, {
        {0x81, 0x8F}, {0x8D, 0x98}, {0x8E, 0xA2}, {0x90, 0xED}, {0x98, 0xEB},  // Persian letters
        {0xC2, 0x80}, {0xC3, 0x85}, {0xC4, 0x89}, {0xC5, 0x87}, {0xC6, 0x8A}, {0xC7, 0x82},
        {0xC8, 0x8D}, {0xC9, 0x93}, {0xCA, 0x91}, {0xCB, 0x94}, {0xCC, 0x96}, {0xCD, 0x9A},
        {0xCE, 0x9C}, {0xCF, 0x9E}, {0xD0, 0x9F}, {0xD1, 0xA0}, {0xD2, 0xA1}, {0xD3, 0xA3},
        {0xD4, 0xA5}, {0xD5, 0xA7}, {0xD6, 0xA9}, {0xD8, 0xAB}, {0xD9, 0xAC}, {0xDA, 0xAD},
        {0xDB, 0xE3}, {0xDD, 0xE7}, {0xDE, 0xE9}, {0xDF, 0xEB}, {0xE1, 0xEF}, {0xE3, 0xF2},
        {0xE4, 0xF4}, {0xE5, 0xF6}, {0xE6, 0xF9}, {0xEC, 0xFA}, {0xED, 0xFB},
    });
}

// A vowel sign without shadda in front becomes the Dalu2 mark on its own.
TEST(A2D2Map, TurnsLoneVowelSignsIntoDalu2Marks) {
    ExpectEntries(kA2D2, {{0xF0, 0x06}, {0xF1, 0x0B}, {0xF2, 0x07}, {0xF3, 0x01},
                          {0xF5, 0x03}, {0xF6, 0x02}, {0xF8, 0x16}, {0xFA, 0x17}});
}

TEST(Word6Maps, ChangeOnlyTheirOwnPunctuationBelow80) {
    ExpectBelow80(kW2D2, {{0x3B, 0x1C}}, kBrackets);
    ExpectBelow80(kW2D, {{0x2A, 0x8A}, {0x2C, 0x8D}, {0x3B, 0x8D}}, kBrackets);
    ExpectBelow80(kW2S, {{0x21, 0x80}, {0x22, 0x81}, {0x25, 0x84}, {0x2A, 0x82}, {0x2C, 0x87},
                         {0x3A, 0x85}},
                  kBrackets);
}

// Word6 keeps its letters in Persian alphabetical order from C1 on; in Dalu2 each takes the
// isolated form of the same letter in ArabicWin. Yeh (E9) is left out: Word6's yeh is the
// Persian one, drawn without dots at a word end, so it takes the alef maksura glyph instead.
TEST(Word6Maps, W2D2GivesEachLetterTheIsolatedFormOfTheSameLetter) {
    ExpectEntries(kW2D2, {
        {0xC1, 0x80},  // alef with madda
        {0xC2, 0x82},  // alef
        {0xC4, 0x85},  // alef with hamza above
        {0xC5, 0x89},  // waw with hamza
        {0xC6, 0x87},  // alef with hamza below
        {0xC7, 0x8A},  // yeh with hamza
        {0xC8, 0x8D}, {0xC9, 0x8F}, {0xCA, 0x91}, {0xCB, 0x93}, {0xCC, 0x94},  // beh .. theh
        {0xCD, 0x96}, {0xCE, 0x98}, {0xCF, 0x9A}, {0xD0, 0x9C},                // jeem .. khah
        {0xD1, 0x9E}, {0xD2, 0x9F}, {0xD3, 0xA0}, {0xD4, 0xA1}, {0xD5, 0xA2},  // dal .. jeh
        {0xD6, 0xA3}, {0xD8, 0xA5}, {0xD9, 0xA7}, {0xDA, 0xA9}, {0xDB, 0xAB},  // seen .. tah
        {0xDD, 0xAC}, {0xDE, 0xAD}, {0xDF, 0xE3},                              // zah, ain, ghain
        {0xE0, 0xE7}, {0xE1, 0xE9}, {0xE2, 0xEB}, {0xE3, 0xED},                // feh .. gaf
        {0xE4, 0xEF}, {0xE5, 0xF2}, {0xE6, 0xF4}, {0xE7, 0xF9}, {0xE8, 0xF6},  // lam .. heh
        {0xEA, 0xFA},                                                          // alef maksura
    });
}

// The lam-alef and alef rules of the Dalu converters look at map[next1] and map[cur]: the
// four alefs must reach the four Dalu alefs (with madda, plain, hamza below, hamza above),
// and no other letter may, or lam would fuse with it.
TEST(LogicalToDaluMaps, SendTheAlefsAndOnlyThemToTheDaluAlefs) {
    ExpectEntries(kA2D, {{0xC2, 0x91}, {0xC7, 0x92}, {0xC5, 0xBD}, {0xC3, 0xBE}});
    ExpectEntries(kW2D, {{0xC1, 0x91}, {0xC2, 0x92}, {0xC6, 0xBD}, {0xC4, 0xBE}});

    const std::vector<int> arabic_win_letters = {
        0x81, 0x8D, 0x8E, 0x90, 0x98, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA,
        0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9,
        0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xEC, 0xED};
    const std::vector<int> word6_letters = {
        0xC1, 0xC2, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
        0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE,
        0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA};
    auto is_dalu_alef = [](Byte b) { return b == 0x91 || b == 0x92 || b == 0xBD || b == 0xBE; };
    auto is_sayeh_alef = [](Byte b) { return b == 0x89 || b == 0x8B; };
    auto is_alef = [](int b, std::vector<int> alefs) {
        for (int a : alefs) {
            if (a == b) return true;
        }
        return false;
    };
    for (int b : arabic_win_letters) {
        const bool alef = is_alef(b, {0xC2, 0xC3, 0xC5, 0xC7});
        EXPECT_EQ(is_dalu_alef(kA2DMap[b]), alef) << "A2D " << Hex(b);
    }
    for (int b : word6_letters) {
        const bool alef = is_alef(b, {0xC1, 0xC2, 0xC4, 0xC6});
        EXPECT_EQ(is_dalu_alef(kW2DMap[b]), alef) << "W2D " << Hex(b);
        // Sayeh writes alef as 89 or 8B; W2S fuses lam with whatever maps there.
        EXPECT_EQ(is_sayeh_alef(kW2SMap[b]), alef) << "W2S " << Hex(b);
    }
}

// The two converters into Dalu keep opposite forms in their maps: ArabicWin's map holds the
// form that joins the next letter and a rule writes the other, Word6's map the other way
// round. The rules' tables name the forms, so each map must hold the form the rule does not.
TEST(LogicalToDaluMaps, HoldTheFormsTheirRulesDoNotWrite) {
    struct Letter {
        const char* name;
        int arabic_win;
        int word6;
        int joining;
        int non_joining;
    };
    const Letter letters[] = {
        {"tcheh", 0x8D, 0xCE, 0x9C, 0x9D}, {"jeem", 0xCC, 0xCD, 0x9A, 0x9B},
        {"hah", 0xCD, 0xCF, 0x9E, 0x9F},   {"khah", 0xCE, 0xD0, 0xA0, 0xA1},
        {"seen", 0xD3, 0xD6, 0xA7, 0xA8},  {"sheen", 0xD4, 0xD8, 0xA9, 0xAA},
        {"sad", 0xD5, 0xD9, 0xAB, 0xAC},   {"dad", 0xD6, 0xDA, 0xAD, 0xAE},
        {"qaf", 0xDE, 0xE1, 0xEA, 0xEB},   {"lam", 0xE1, 0xE4, 0xEF, 0xF0},
        {"meem", 0xE3, 0xE5, 0xF1, 0xF2},  {"noon", 0xE4, 0xE6, 0xF3, 0xF4},
    };
    for (const Letter& l : letters) {
        EXPECT_EQ(kA2DMap[l.arabic_win], l.joining) << "A2D " << l.name;
        EXPECT_EQ(kW2DMap[l.word6], l.non_joining) << "W2D " << l.name;
    }
    // Heh before alef is recognised by its map entry F9.
    ExpectEntries(kA2D, {{0xE5, 0xF9}});
}

// In the printable ASCII range a map between shaped codings is the identity but for the
// few bytes a coding uses for letters or draws as glyphs of its own, so Latin text, digits
// and punctuation pass through.
TEST(ShapedMaps, LetLatinTextThroughBelow80) {
    const std::vector<Entry> erab_marks = {
        {0x01, 0x00}, {0x05, 0x00}, {0x06, 0x00}, {0x0B, 0x00}, {0x0C, 0x00},
        {0x0E, 0x00}, {0x0F, 0x00}, {0x13, 0x00}, {0x14, 0x00}, {0x15, 0x00},
        {0x16, 0x00}, {0x19, 0x00}, {0x1C, 0x00}, {0x1D, 0x00}};
    auto with_marks = [&](std::vector<Entry> rest) {
        std::vector<Entry> all = erab_marks;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    const std::vector<Entry> sayeh_quotes = {{0x21, 0x80}, {0x22, 0x81}};
    const std::vector<Entry> sayeh_punctuation = {
        {0x21, 0x80}, {0x22, 0x81}, {0x25, 0x84}, {0x2F, 0x88}, {0x3A, 0x85}};

    struct Case {
        NamedMap map;
        std::vector<Entry> changes;
    };
    const Case cases[] = {
        // Mended entries keep "{", "|", DEL, the comma, the asterisk, "!" and '"' as they are,
        // as the way through Dalu2 does: E2I, E2K, E2D wrote 7B 7C 7F as ain, I2E and I2K the
        // comma as the multiplication sign, I2D and I2S the asterisk as it, and the
        // converters out of Sayeh "!" and '"' as the bytes of Sayeh's own glyphs for them.
        {{"E2I", &kE2IMap}, with_marks({})},
        {{"E2K", &kE2KMap}, with_marks({})},
        {{"E2D", &kE2DMap}, with_marks({})},
        {{"E2S", &kE2SMap}, with_marks(sayeh_punctuation)},
        {{"I2E", &kI2EMap}, {}},
        {{"I2K", &kI2KMap}, {}},
        {{"I2D", &kI2DMap}, {}},
        {{"I2S", &kI2SMap}, {{0x21, 0x80}, {0x22, 0x81}, {0x25, 0x84}, {0x2F, 0x88}, {0x3A, 0x85}}},
        {{"K2E", &kK2EMap}, {}},
        {{"K2I", &kK2IMap}, {}},
        {{"K2D", &kK2DMap}, {}},
        {{"K2S", &kK2SMap}, sayeh_punctuation},
        {{"D2I", &kD2IMap}, {}},
        {{"D2K", &kD2KMap}, {}},
        {{"D2S", &kD2SMap}, sayeh_quotes},
        {{"S2E", &kS2EMap}, {}},
        {{"S2I", &kS2IMap}, {}},
        {{"S2K", &kS2KMap}, {}},
        {{"S2D", &kS2DMap}, {}},
    };
    for (const Case& c : cases) ExpectBelow80(c.map, c.changes);
}

TEST(ShapedMaps, TellingEntriesOfTheLetterRange) {
    // The Dalu lam-alef ligatures become the Kateb alef forms; the rule writes lam before them.
    ExpectEntries({"D2K", &kD2KMap}, {{0xB8, 0x86}, {0xB9, 0x81}, {0xC1, 0x88}});
    // Dalu's separate tails vanish; the letter before carries the tail in IranSystem.
    ExpectEntries({"D2I", &kD2IMap}, {{0x8E, 0x00}, {0x8F, 0x00}});
}

}  // namespace
}  // namespace dalu
